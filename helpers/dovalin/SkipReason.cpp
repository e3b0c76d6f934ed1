/*
 * Puts a reason code in front of why no thumbnail was made. coded() passes on a reason that
 * already has one and otherwise first checks the file itself, for missing and non-regular files.
 * It then matches words case-insensitively in a fixed order: too-large, too-slow, not-a-picture,
 * and unreadable for the rest. tooLarge() adds the width and height, taken from the words or else
 * from the measured size.
 */
#include "SkipReason.h"

#include "RegularFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString withCode(const QString& code, const QString& reason)
{
    return QLatin1Char('[') + code + QStringLiteral("] ") + reason;
}

bool hasCode(const QString& reason)
{
    // Matches a leading code such as "[too-large 4000 3300] ": lower-case letters and dashes, any
    // numbers each after a space, then "] ".
    static const QRegularExpression code(QStringLiteral("^\\[[a-z-]+( \\d+)*\\] "));
    return code.match(reason).hasMatch();
}

// The words of the decoders and of Dovalin's own bounds, by what they mean to a user.
bool saysAny(const QString& reason, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (reason.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString tooLarge(const QString& reason, const QSize& measured)
{
    // A size stated in the words wins over the measured one: "4000 x 3300 pixels need too much
    // memory to decode" gives "[too-large 4000 3300] ".
    static const QRegularExpression stated(QStringLiteral("(\\d+) x (\\d+) pixels"));
    const QRegularExpressionMatch size = stated.match(reason);
    if (size.hasMatch())
        return withCode(QStringLiteral("too-large %1 %2").arg(size.captured(1), size.captured(2)), reason);
    // An invalid or empty measured size leaves the code without numbers.
    if (measured.isValid() && !measured.isEmpty())
        return withCode(QStringLiteral("too-large %1 %2").arg(measured.width()).arg(measured.height()), reason);
    return withCode(QStringLiteral("too-large"), reason);
}

} // namespace

namespace SkipReason {

QString notSaved(const QString& reason)
{
    return withCode(QStringLiteral("not-saved"), reason);
}

QString coded(const QString& reason, const QString& path, const QSize& measured)
{
    // A reason already coded passes through unchanged, so coding twice never stacks codes.
    if (hasCode(reason))
        return reason;
    const QFileInfo file(path);
    if (!file.exists())
        return withCode(QStringLiteral("missing"), reason);
    if (!isRegularFile(path))
        return withCode(QStringLiteral("not-a-file"), reason);
    if (saysAny(reason, {"too much memory", "too large", "inflates to more than", "no memory for"}))
        return tooLarge(reason, measured);
    if (saysAny(reason, {"not done within"}))
        return withCode(QStringLiteral("too-slow"), reason);
    if (saysAny(reason, {"not an image format", "no picture", "PostScript is not read", "unsupported image format"}))
        return withCode(QStringLiteral("not-a-picture"), reason);
    return withCode(QStringLiteral("unreadable"), reason);
}

} // namespace SkipReason
