/*
 * Maps the error texts a save meets back to error numbers and into the program's translated words.
 * A fixed table pairs each known error number with English text marked for translation. A reason
 * counts as one of these when it matches, ignoring case and after trimming, Qt's wording, the C
 * library's wording in the current locale, or its wording in the C locale. translated() checks the
 * save functions' own reasons, exactly, before any of that.
 */
#include "FileErrorText.h"

#include "SaveFileCommit.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

// The error numbers a save meets, each with its words in English.
struct Known
{
    int code;
    const char* text;
};

// Only these numbers are recognised in a reason; any other text passes through translated()
// unchanged and gives 0 from codeOf().
const Known knownCodes[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("FileErrorText", "No space left on device")},
    {EDQUOT, QT_TRANSLATE_NOOP("FileErrorText", "Disk quota exceeded")},
    {EROFS, QT_TRANSLATE_NOOP("FileErrorText", "Read-only file system")},
    {EACCES, QT_TRANSLATE_NOOP("FileErrorText", "Permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("FileErrorText", "Operation not permitted")},
    {ENOENT, QT_TRANSLATE_NOOP("FileErrorText", "No such file or directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileErrorText", "Not a directory")},
    {EISDIR, QT_TRANSLATE_NOOP("FileErrorText", "Is a directory")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileErrorText", "File name too long")},
    {EIO, QT_TRANSLATE_NOOP("FileErrorText", "Input/output error")},
    {EFBIG, QT_TRANSLATE_NOOP("FileErrorText", "File too large")},
    {EMFILE, QT_TRANSLATE_NOOP("FileErrorText", "Too many open files")},
    {ENFILE, QT_TRANSLATE_NOOP("FileErrorText", "Too many open files in system")},
    {ENOMEM, QT_TRANSLATE_NOOP("FileErrorText", "Cannot allocate memory")},
    {ELOOP, QT_TRANSLATE_NOOP("FileErrorText", "Too many levels of symbolic links")},
    {EBUSY, QT_TRANSLATE_NOOP("FileErrorText", "Device or resource busy")},
    {ETXTBSY, QT_TRANSLATE_NOOP("FileErrorText", "Text file busy")},
    {ESTALE, QT_TRANSLATE_NOOP("FileErrorText", "Stale file handle")},
};

// The C library's words for `code` in its own locale ("C"), whatever the system's is.
QString untranslatedSystemText(int code)
{
    // Made once and kept for the program's life; when it cannot be made, strerror_l is not called
    // and an empty text is returned instead.
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return plain ? QString::fromLocal8Bit(strerror_l(code, plain)) : QString();
}

// Whether `said` (trimmed) is the system's text for `code`, in any of its wordings.
bool says(const QString& said, int code)
{
    return said.compare(qt_error_string(code), Qt::CaseInsensitive) == 0
        || said.compare(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive) == 0
        || said.compare(untranslatedSystemText(code), Qt::CaseInsensitive) == 0;
}

} // namespace

QString FileErrorText::forCode(int code)
{
    for (const Known& known : knownCodes) {
        if (known.code == code)
            return tr(known.text);
    }
    // A number missing from the table still gets words, but in the C library's language rather
    // than the program's.
    return QString::fromLocal8Bit(std::strerror(code));
}

QString FileErrorText::translated(const QString& reason)
{
    const QString said = reason.trimmed();
    if (said == QLatin1String(SaveFileReasons::cutShort))
        return tr("The file was cut short.");
    if (said == QLatin1String(SaveFileReasons::notOpen))
        return tr("The file is not open.");
    for (const Known& known : knownCodes) {
        if (says(said, known.code))
            return tr(known.text);
    }
    // The untrimmed original is returned, so an unknown reason shows exactly as the system gave
    // it.
    return reason;
}

int FileErrorText::codeOf(const QString& reason)
{
    const QString said = reason.trimmed();
    if (said.isEmpty())
        return 0;
    for (const Known& known : knownCodes) {
        if (says(said, known.code))
            return known.code;
    }
    return 0;
}
