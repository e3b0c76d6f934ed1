#pragma once

#include <QByteArray>
#include <QString>

// QSettings reads "Vorenda.conf" byte by byte, as Latin-1 with escapes of its own for
// other characters ("\xe9" in a value, "%U00e9" in a key), and writes it so. A file an
// editor saved otherwise, in UTF-16 or UTF-32 (with a byte-order mark or without one),
// or in UTF-8 with characters beyond ASCII, would read as junk: a path to a folder
// named in any language beyond English would name another folder. Such a file is
// decoded as the stored files are and written again in the form QSettings reads, the
// escapes it holds kept as they are.
struct SettingsFileEncoding
{
    // The file's bytes `data` in the form QSettings reads.
    static SettingsFileEncoding of(const QByteArray& data);
    // `text` written as QSettings reads an INI file.
    static QByteArray iniBytes(const QString& text);

    // True when `ini` differs from the file: it must be written before QSettings reads it.
    bool changed = false;
    QByteArray ini;
    // The encoding the file was decoded from: "UTF-8" for one that held characters
    // beyond ASCII or a byte-order mark, "UTF-16LE" and the like.
    QString from;
    // Characters that could not be decoded, read as U+FFFD; bytes that were not UTF-8
    // in a file that holds no UTF-8 beyond ASCII, read as Latin-1.
    int replaced = 0;
    int asLatin1 = 0;
};
