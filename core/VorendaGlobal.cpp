#include "VorendaGlobal.h"

#include "AutostartEntry.h"
#include "FileManagerReveal.h"
#include "OutsidePictures.h"
#include "PathFunctions.h"
#include "SettingsFileCheck.h"
#include "StorePaths.h"
#include "StoredSettings.h"
#include "TextFunctions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSettings>
#include <QTextStream>
#include <QTime>
#include <QUrl>

namespace {

// The platform word in the web site's paths.
const QString platformName = QStringLiteral("linux");

// `url` with the platform and the language filled in, where it still waits for them:
// the store question reads the settings again.
QString filledIn(const QString& url, const QString& language)
{
    return url.contains(QLatin1String("%1")) ? url.arg(platformName, language) : url;
}

QString languageOfSystem(const QLocale& locale, const QString& current)
{
    switch (locale.language()) {
    case QLocale::English: return QStringLiteral("en");
    case QLocale::Spanish: return QStringLiteral("es");
    case QLocale::German: return QStringLiteral("de");
    default: return current;
    }
}

bool isKnownLanguage(const QString& language)
{
    static const QStringList known = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("es"),
                                      QStringLiteral("de")};
    return known.contains(language);
}

} // namespace

void VorendaGlobal::initialize()
{
    initialize(QLocale::system());
}

void VorendaGlobal::initialize(const QLocale& systemLocale)
{
    const QString defaultStore = getStorageLocation(QStandardPaths::AppDataLocation);

    // Before anything reads the settings, or writes them back as what it read.
    const SettingsFileCheck::Result& settingsFile = SettingsFileCheck::prepare();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Main"));
    const QString named = settings.value(QStringLiteral("StoreFolder")).toString();
    storeFolderNamed = !named.isEmpty();
    const QString resolved = storeFolderNamed ? StorePaths::namedStore(named) : defaultStore;
    storeFolderWrittenAs = resolved != named && storeFolderNamed ? named : QString();
    storeFolder = addTrailingSeparator(resolved);
    readOnlyConfig = settings.value(QStringLiteral("ReadOnlyConfig"), false).toBool();
    OutsidePictures::setFolder(&VorendaGlobal::getCacheLocation);
    logEnabled = settings.value(QStringLiteral("EnableLog"), false).toBool();
    if (!storeFolderWrittenAs.isEmpty())
        addToLog(QStringLiteral("VorendaGlobal: The store folder \"%1\" is read as \"%2\"").arg(named, resolved));

    // Only a first start makes its store unasked: a folder the settings name, or settings
    // that could not be read, are confirmed by the user before anything is made.
    const QString absoluteStore = QFileInfo(storeFolder).absoluteFilePath();
    if (!storeFolderNamed && settingsFile.state != SettingsFileCheck::Unreadable && !QDir().mkpath(absoluteStore)) {
        const QString message = QStringLiteral("VorendaGlobal: Cannot create the store folder \"%1\"").arg(absoluteStore);
        qWarning("%s", qPrintable(message));
        addToLog(message);
    }

    sysLanguage = getStringValue(systemLocale.name(), QString(), QStringLiteral("_")).toLower();
    const QString fromSystem = languageOfSystem(systemLocale, appLanguage);
    appLanguage = settings.value(QStringLiteral("Language"), fromSystem).toString();
    if (!isKnownLanguage(appLanguage))
        appLanguage = QStringLiteral("en");

    verCheckUrl = filledIn(settings.value(QStringLiteral("VerCheckUrl"), verCheckUrl).toString(), appLanguage);
    homepageUrl = filledIn(homepageUrl, appLanguage);
    settings.endGroup();

    qRegisterMetaType<QFileInfo>("QFileInfo");
    qRegisterMetaType<QVariant>("QVariant");
    qRegisterMetaType<QList<uint>>("QList<uint>");
    qRegisterMetaTypeStreamOperators<QList<uint>>("QList<uint>");
    qRegisterMetaType<ShelfStyle>("ShelfStyle");
    qRegisterMetaTypeStreamOperators<ShelfStyle>("ShelfStyle");
}

void VorendaGlobal::save()
{
    // Only what differs: every save of the main list comes here, and an unchanged
    // value would rewrite the file.
    StoredSettings settings;
    const QString colorsKey = QStringLiteral("Personalization/UserColors");
    if (!settings.contains(colorsKey) || settings.value(colorsKey).value<QList<uint>>() != userColors)
        settings.setValue(colorsKey, QVariant::fromValue(userColors));
    const QString patternsKey = QStringLiteral("Personalization/UserPatterns");
    if (!settings.contains(patternsKey) || settings.value(patternsKey).toStringList() != userPatterns)
        settings.setValue(patternsKey, userPatterns);
    const QString languageKey = QStringLiteral("Main/Language");
    if (settings.value(languageKey).toString() != appLanguage)
        settings.setValue(languageKey, appLanguage);
}

QString VorendaGlobal::getRootLocation()
{
    return storeFolder;
}

QString VorendaGlobal::getDataLocation()
{
    return storeFolder + QStringLiteral("Data");
}

QString VorendaGlobal::getCacheLocation()
{
    return storeFolder + QStringLiteral("Cache");
}

QString VorendaGlobal::getStylesLocation()
{
    return storeFolder + QStringLiteral("Styles");
}

QString VorendaGlobal::getKeyName(const QString& keySequence)
{
    // Callers pass the native text, already what the user reads ("Strg+F10" in German).
    return keySequence;
}

QString VorendaGlobal::getLogFileName()
{
    return getStorageLocation(QStandardPaths::DesktopLocation)
        + QStringLiteral("vorenda_%1.log").arg(QDate::currentDate().toString(Qt::ISODate));
}

bool VorendaGlobal::containsColor(uint argb)
{
    return colors.contains(argb) || userColors.contains(argb);
}

bool VorendaGlobal::containsPattern(const QString& pattern)
{
    return patterns.contains(pattern, Qt::CaseInsensitive) || userPatterns.contains(pattern, Qt::CaseInsensitive);
}

void VorendaGlobal::addToLog(const QString& message)
{
    if (!logEnabled)
        return;
    QFile file(getLogFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    if (!message.isEmpty())
        out << QTime::currentTime().toString(Qt::ISODate) << " > " << message;
    out << '\n';
    out.flush();
}

void VorendaGlobal::setRunAtStartup(bool on)
{
    const QString program = QCoreApplication::applicationFilePath();
    const QString launcher = AutostartEntry::launcher(program, QStringLiteral(VORENDA_INSTALL_BINDIR));
    if (on && launcher.isEmpty()) {
        addToLog(QStringLiteral("VorendaGlobal: %1 is not the installed program: no autostart entry is written")
                     .arg(program));
        return;
    }
    if (!AutostartEntry::apply(on, launcher))
        addToLog(QStringLiteral("VorendaGlobal: Could not %1 the autostart entry \"%2\"")
                     .arg(on ? QStringLiteral("write") : QStringLiteral("remove"), AutostartEntry::path()));
}

bool VorendaGlobal::locateItem(const QString& pathOrUrl, bool flag)
{
    Q_UNUSED(flag)
    if (pathOrUrl.isEmpty())
        return false;
    QUrl url(pathOrUrl, QUrl::TolerantMode);
    if (pathOrUrl.startsWith(QLatin1Char('/')) || url.scheme().isEmpty())
        url = QUrl::fromLocalFile(pathOrUrl);
    if (!url.isLocalFile())
        return false; // nothing on this machine to show
    const QString localPath = url.toLocalFile();
    if (!QFileInfo::exists(localPath))
        return false;
    return FileManagerReveal::reveal(localPath);
}
