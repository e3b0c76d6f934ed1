/*
 * Turns the helper's coded refusal lines and the file system's answer into PictureRefusal values,
 * and gives each reason a translated sentence for the user. fromHelper strips a bracketed code and
 * its optional numbers off the front, maps the code through a fixed table, and keeps the rest as
 * the helper's words. ofFileState asks stat alone and opens nothing.
 */
#include "PictureRefusal.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// The codes as Dovalin writes them.
PictureRefusal::Reason reasonOf(const QString& code)
{
    using Reason = PictureRefusal::Reason;
    static const QHash<QString, Reason> codes{
        {QStringLiteral("missing"), Reason::Missing},          {QStringLiteral("not-a-file"), Reason::NotAFile},
        {QStringLiteral("not-a-picture"), Reason::NotAPicture}, {QStringLiteral("too-large"), Reason::TooLarge},
        {QStringLiteral("too-slow"), Reason::TooSlow},          {QStringLiteral("not-saved"), Reason::NotSaved},
        {QStringLiteral("unreadable"), Reason::Unreadable}};
    // Any code missing from the table, even a well-formed new one, becomes Unreadable.
    return codes.value(code, Reason::Unreadable);
}

} // namespace

PictureRefusal::PictureRefusal(Reason reason, const QString& detail, const QSize& size)
    : reason(reason)
    , words(detail)
    , size(size)
{
}

PictureRefusal PictureRefusal::fromHelper(const QString& reported)
{
    // This matches a leading "[code n n]" plus one optional space. For example, "[too-large 4000
    // 3300] big" gives the code too-large, the numbers " 4000 3300" and the words "big".
    static const QRegularExpression coded(QStringLiteral("^\\[([a-z-]+)((?: \\d+)*)\\] ?"));
    const QRegularExpressionMatch match = coded.match(reported);
    if (!match.hasMatch())
        return PictureRefusal(Reason::Unreadable, reported);
    const Reason reason = reasonOf(match.captured(1));
    const QStringList numbers = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QSize size;
    // The numbers count only for too-large and only as a pair; any other count leaves the size
    // invalid.
    if (reason == Reason::TooLarge && numbers.size() == 2)
        size = QSize(numbers.at(0).toInt(), numbers.at(1).toInt());
    return PictureRefusal(reason, reported.mid(match.capturedLength()), size);
}

PictureRefusal PictureRefusal::ofFileState(const QString& path)
{
    // Asked of the file system only: a FIFO is never opened.
    struct stat status {};
    // stat follows links, so a link to a regular file passes, while a dangling link fails here and
    // is reported as Missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return PictureRefusal(Reason::Missing, QStringLiteral("there is no such file"));
    if (!S_ISREG(status.st_mode))
        return PictureRefusal(Reason::NotAFile, QStringLiteral("not a regular file"));
    return PictureRefusal();
}

QString PictureRefusal::text() const
{
    switch (reason) {
    case Reason::None:
        return QString();
    case Reason::Missing:
        return tr("there is no such file");
    case Reason::NotAFile:
        return tr("it is not a file that holds a picture");
    case Reason::NotAPicture:
        return tr("it is not a picture Vorenda can read");
    case Reason::TooLarge:
        // A missing size, or one with a zero or negative side, falls back to the plain sentence.
        if (size.isValid() && !size.isEmpty())
            return tr("it is too large (%1 × %2 pixels)").arg(size.width()).arg(size.height());
        return tr("it is too large");
    case Reason::TooSlow:
        return tr("reading it took too long");
    case Reason::NotSaved:
        return tr("its thumbnail could not be saved");
    // Unreadable leaves the switch and shares the final sentence with any value outside the enum.
    case Reason::Unreadable:
        break;
    }
    return tr("it could not be read");
}
