/*
 * Reads the "[Desktop Entry]" group once into a hash of raw values. Each accessor then unescapes
 * its key on every call through value(). Reading that fails leaves valid false and the hash empty,
 * so every type test answers false and every value is empty. Localized names are found by trying
 * locale keys from the most to the least specific.
 */
#include "DesktopEntry.h"

#include "IniGroup.h"
#include "RegularFile.h"

#include <QLocale>
#include <QUrl>

namespace {

// Locale keys of `locale` ("de_DE@euro") from the most to the least specific:
// lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
QStringList localeKeys(QString name)
{
    // Example: "de_DE@euro" gives de_DE@euro, de_DE, de@euro, de. Plain "de" gives "de" twice, and
    // removeDuplicates leaves one.
    QString modifier;
    const int at = name.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = name.mid(at);
        name.truncate(at);
    }
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    QStringList keys;
    if (!modifier.isEmpty())
        keys << name + modifier;
    keys << name;
    if (!modifier.isEmpty())
        keys << language + modifier;
    keys << language;
    keys.removeDuplicates();
    return keys;
}

} // namespace

// Example: "a\sb" becomes "a b", and "\;" becomes ";", or stays "\;" with keepOthers. A backslash
// at the very end is kept as it is.
QString DesktopEntry::unescape(const QString& value, bool keepOthers)
{
    QString text;
    text.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': text += QLatin1Char(' '); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 't': text += QLatin1Char('\t'); break;
        case 'r': text += QLatin1Char('\r'); break;
        case '\\': text += QLatin1Char('\\'); break;
        default:
            if (keepOthers)
                text += c;
            text += next;
            break;
        }
    }
    return text;
}

bool DesktopEntry::hasDesktopSuffix(const QString& path)
{
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

// A file readRegularFile refuses leaves the entry invalid.
DesktopEntry::DesktopEntry(const QString& path)
{
    QByteArray contents;
    if (readRegularFile(path, MAX_ENTRY_BYTES, contents))
        read(contents);
}

DesktopEntry DesktopEntry::fromContents(const QByteArray& contents)
{
    DesktopEntry entry;
    // Text above the same size limit as a file leaves the entry invalid.
    if (contents.size() <= MAX_ENTRY_BYTES)
        entry.read(contents);
    return entry;
}

void DesktopEntry::read(const QByteArray& contents)
{
    // An empty optional means no usable group was found.
    std::optional<QHash<QString, QString>> keys = readIniGroup(contents, QStringLiteral("Desktop Entry"));
    valid = keys.has_value();
    if (!valid)
        return;
    group = std::move(*keys);
    type = value(QStringLiteral("Type"));
}

QString DesktopEntry::iconThemeName() const
{
    const QString icon = iconName();
    return isThemeIconName(icon) ? icon : QString();
}

QString DesktopEntry::iconFile() const
{
    const QString icon = iconName();
    return icon.startsWith(QLatin1Char('/')) ? icon : QString();
}

bool DesktopEntry::isThemeIconName(const QString& name)
{
    // A NUL character is refused too, since it would cut a file name short.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))
        && !name.contains(QChar(0));
}

QString DesktopEntry::value(const QString& key) const
{
    return unescape(group.value(key));
}

QString DesktopEntry::firstName(const QStringList& locales) const
{
    // A localized key present but empty falls through to the next key.
    for (const QString& locale : locales) {
        const QString localName = value(QStringLiteral("Name[%1]").arg(locale));
        if (!localName.isEmpty())
            return localName;
    }
    return value(QStringLiteral("Name"));
}

QString DesktopEntry::url() const
{
    const QString url = value(QStringLiteral("URL"));
    if (url.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(url).toString(QUrl::FullyEncoded);
    return url;
}

QString DesktopEntry::name() const
{
    return firstName(localeKeys(QLocale().name()));
}

// Example: with locale "de_DE", language "de" tries Name[de_DE], Name[de], then Name. With locale
// "en_US" it tries only Name[de], then Name, and an empty language reads Name alone. The '_' or
// '@' after the language keeps "de" from matching a locale that only starts with those letters.
QString DesktopEntry::name(const QString& language) const
{
    const QString locale = QLocale().name();
    if (locale == language || locale.startsWith(language + QLatin1Char('_'))
        || locale.startsWith(language + QLatin1Char('@')))
        return firstName(localeKeys(locale));
    return firstName(language.isEmpty() ? QStringList() : QStringList{language});
}

bool DesktopEntry::isHidden() const
{
    // Only the exact lowercase "true" hides the entry.
    return value(QStringLiteral("NoDisplay")) == QLatin1String("true")
        || value(QStringLiteral("Hidden")) == QLatin1String("true");
}

QStringList DesktopEntry::categories() const
{
    // SkipEmptyParts drops the empty item that a trailing ';' would leave.
    return value(QStringLiteral("Categories")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
