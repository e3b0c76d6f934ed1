#pragma once

#include <QByteArray>
#include <QString>

// QSettings reads "Vorenda.conf" byte by byte, as Latin-1 with escapes of its own for
// other characters. A file an editor saved in UTF-16 or UTF-32 would read as keys like
// "%00L%00a…", and the next write would keep only those: every setting lost. Such a
// file, or one a UTF-8 byte-order mark starts, is converted before anything reads it,
// and the file as it was is kept beside it.
class SettingsFileEncoding
{
public:
    struct Mended
    {
        // The encoding the file was converted from, and where it is kept as it was;
        // both empty when nothing was converted.
        QString from;
        QString kept;
    };

    // Converts the settings file at `path` when a byte-order mark names its encoding.
    static Mended mend(const QString& path);
    // What the last mend() converted.
    static const Mended& lastMended() { return last; }
    // `text` written as QSettings reads an INI file.
    static QByteArray iniBytes(const QString& text);

private:
    inline static Mended last;
};
