/*
 * Builds the single notice for a converted settings file. It has one sentence on the encoding the
 * file was found in, one on replaced characters when there were any, and one on where the file now
 * stands or why changes are not saved. Any state but Converted yields an empty string, so callers
 * show nothing.
 */
#include "SettingsFileNotice.h"

#include <QDir>

QString SettingsFileNotice::text(const SettingsFileCheck::Result& file)
{
    if (file.state != SettingsFileCheck::Converted)
        return QString();
    const QString path = QDir::toNativeSeparators(file.path);
    // UTF-8 and Latin-1 are the editors' own: only another encoding is one the file
    // "cannot be read" in.
    QString text;
    if (file.from != QLatin1String("UTF-8")) {
        text = tr("The settings file %1 was saved as %2, in which it cannot be read. It was converted so that every "
                  "setting in it is read.")
                   .arg(path, file.from);
    } else if (file.asLatin1 > 0) {
        text = tr("The settings file %1 was saved in Latin-1, as an older text editor saves it. Every setting in it "
                  "was read as Latin-1.")
                   .arg(path);
    } else {
        text = tr("The settings file %1 was saved in UTF-8, as a text editor saves it. Every setting in it was "
                  "read.")
                   .arg(path);
    }
    if (file.replaced > 0)
        text += QLatin1Char(' ') + tr("Some of its characters could not be read and were replaced.");
    // A session copy wins over the other two endings. With no kept copy, the file was rewritten
    // where it was; otherwise the sentence names the old file's new path.
    if (file.sessionCopy)
        text += QLatin1Char(' ')
            + tr("It could not be written again in the form Vorenda reads, so what you change in the settings is "
                 "not saved in this session.");
    else if (file.kept.isEmpty())
        text += QLatin1Char(' ') + tr("It is now stored in the form Vorenda reads and writes.");
    else
        text += QLatin1Char(' ')
            + tr("It is now stored in the form Vorenda reads and writes; the file as it was is kept as %1.")
                  .arg(QDir::toNativeSeparators(file.kept));
    return text;
}
