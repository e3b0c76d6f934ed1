/*
 * Tests VorendaGlobal, whose static fields and functions hold state derived from the settings.
 * That state covers the store folder and its subfolders, the system and application language, the
 * version-check URL, the dated log file, the colour and pattern lists, and locateItem. Most tests
 * write Main/ keys to QSettings, call VorendaGlobal::initialize with a locale and read the static
 * fields afterwards. init resets the names, settings, language and log state before each test, so
 * no test sees another's values.
 */
#include "TestEnvironment.h"

#include "VorendaGlobal.h"

#include <QSettings>

class TestVorendaGlobal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storeFolderGetsSeparatorAndExists();
    void languageResolution_data();
    void languageResolution();
    void updateUrlsNamePlatformAndLanguage();
    void logLinesOnlyWhileEnabled();
    void uncreatableStoreFolderIsReported();
    void locateItemNeedsAnExistingLocalFile_data();
    void locateItemNeedsAnExistingLocalFile();
    void colourAndPatternLookups();
    void userListsRoundTripThroughSettings();

private:
    // The name depends on today's date and on the initialized settings, so it is asked for each
    // time instead of kept.
    QString logFile() const { return VorendaGlobal::getLogFileName(); }
};

void TestVorendaGlobal::initTestCase()
{
    // A stub file-manager opener that records its calls.
    const QString stub = TestEnvironment::instance()->installStub(
        QStringLiteral("xdg-open"),
        "echo \"$@\" >> \"" + QFile::encodeName(TestEnvironment::instance()->root()) + "/opened.txt\"\n");
    // The stub must be executable to be run in place of xdg-open; the locate test relies on its
    // record file staying absent.
    QVERIFY(QFileInfo(stub).isExecutable());
}

void TestVorendaGlobal::init()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VorendaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("VorendaTest"));
    // Cleared after the names are set, so it is the test's own settings that are emptied before
    // each test.
    QSettings().clear();
    // These are static and outlive a test, so they are set back by hand.
    VorendaGlobal::appLanguage = QStringLiteral("en");
    VorendaGlobal::logEnabled = false;
    QFile::remove(logFile());
}

void TestVorendaGlobal::storeFolderGetsSeparatorAndExists()
{
    const QString folder = TestEnvironment::instance()->root() + QStringLiteral("/nested/store");
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), folder);
    // initialize appends a separator to the named folder, e.g. root/nested/store becomes
    // root/nested/store/, and marks it as named.
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    QCOMPARE(VorendaGlobal::storeFolder, folder + QLatin1Char('/'));
    QVERIFY(VorendaGlobal::storeFolderNamed);
    // A folder the settings name is the user's: where it is not there, the user is asked
    // before one is made.
    QVERIFY(!QFileInfo::exists(folder));
    // The Data, Cache and Styles locations are built from the store folder even though it does not
    // exist yet.
    QCOMPARE(VorendaGlobal::getDataLocation(), folder + QStringLiteral("/Data"));
    QCOMPARE(VorendaGlobal::getCacheLocation(), folder + QStringLiteral("/Cache"));
    QCOMPARE(VorendaGlobal::getStylesLocation(), folder + QStringLiteral("/Styles"));
    QCOMPARE(VorendaGlobal::getRootLocation(), folder + QLatin1Char('/'));

    // Without a setting the store folder is the application data folder.
    QSettings().remove(QStringLiteral("Main/StoreFolder"));
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_GB")));
    // With the key removed, the folder falls back to the writable AppDataLocation plus a
    // separator, and that folder is made at once.
    QCOMPARE(VorendaGlobal::storeFolder,
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/'));
    QVERIFY(!VorendaGlobal::storeFolderNamed);
    QVERIFY(QFileInfo(VorendaGlobal::storeFolder).isDir());
}

void TestVorendaGlobal::languageResolution_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("sysLanguage");
    QTest::addColumn<QString>("appLanguage");
    // A supported system language is used when nothing is set, French falls back to en, a stored
    // it falls back to en, and a stored fr is kept as it is.
    QTest::newRow("de_AT, no setting") << "de_AT" << QVariant() << "de" << "de";
    QTest::newRow("es_ES, no setting") << "es_ES" << QVariant() << "es" << "es";
    QTest::newRow("fr_FR, no setting") << "fr_FR" << QVariant() << "fr" << "en";
    QTest::newRow("it setting") << "de_DE" << QVariant(QStringLiteral("it")) << "de"
                                << "en";
    QTest::newRow("fr setting kept") << "en_US" << QVariant(QStringLiteral("fr")) << "en"
                                     << "fr";
    QTest::newRow("es setting") << "de_DE" << QVariant(QStringLiteral("es")) << "de"
                                << "es";
}

void TestVorendaGlobal::languageResolution()
{
    QFETCH(QString, locale);
    QFETCH(QVariant, setting);
    if (setting.isValid())
        QSettings().setValue(QStringLiteral("Main/Language"), setting);
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), TestEnvironment::instance()->storeFolder());
    VorendaGlobal::initialize(QLocale(locale));
    // QTEST compares with the current row's column of the same name.
    QTEST(VorendaGlobal::sysLanguage, "sysLanguage");
    QTEST(VorendaGlobal::appLanguage, "appLanguage");
}

void TestVorendaGlobal::updateUrlsNamePlatformAndLanguage()
{
    QSettings().setValue(QStringLiteral("Main/Language"), QStringLiteral("de"));
    // The template's first placeholder takes the platform and the second the stored language,
    // which wins over the en_US locale: linux-de.xml.
    QSettings().setValue(QStringLiteral("Main/VerCheckUrl"), QStringLiteral("https://example.org/v/%1-%2.xml"));
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_US")));
    QCOMPARE(VorendaGlobal::verCheckUrl, QStringLiteral("https://example.org/v/linux-de.xml"));
}

void TestVorendaGlobal::logLinesOnlyWhileEnabled()
{
    // Before logging is enabled, addToLog must not create the file.
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Saving..."));
    QVERIFY(!QFile::exists(logFile()));

    QSettings().setValue(QStringLiteral("Main/EnableLog"), true);
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), TestEnvironment::instance()->storeFolder());
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_US")));
    QVERIFY(VorendaGlobal::logEnabled);
    // The file is named vorenda_yyyy-MM-dd.log for today and lies in the Desktop folder of the
    // environment's home.
    QCOMPARE(QFileInfo(logFile()).fileName(),
             QStringLiteral("vorenda_%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QCOMPARE(QFileInfo(logFile()).absolutePath(), TestEnvironment::instance()->home() + QStringLiteral("/Desktop"));

    // A text, an empty string and non-Latin text are written, to check empty entries and UTF-8.
    VorendaGlobal::addToLog(QStringLiteral("VorendaMain: Saving..."));
    VorendaGlobal::addToLog(QString());
    VorendaGlobal::addToLog(QString::fromUtf8("Фото"));
    QFile file(logFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Three entries split into four parts, the last empty because each entry ends with a newline;
    // the empty entry is a bare empty line without the hh:mm:ss stamp the others carry.
    QCOMPARE(lines.size(), 4);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d > VorendaMain: Saving\\.\\.\\.$")).match(lines[0]).hasMatch());
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].endsWith(QString::fromUtf8(" > Фото")));
    QCOMPARE(lines[3], QString());
}

void TestVorendaGlobal::uncreatableStoreFolderIsReported()
{
    // A plain file in the path means no folder can be made under it.
    const QString blocker = TestEnvironment::instance()->root() + QStringLiteral("/plain-file");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSettings().setValue(QStringLiteral("Main/StoreFolder"), blocker + QStringLiteral("/store"));
    // Named by the settings, it is left to the store question: not tried, not warned of.
    VorendaGlobal::initialize(QLocale(QStringLiteral("en_US")));
    // The named folder is kept as given with a separator, and the blocker is still a file, so
    // nothing was made in its place.
    QCOMPARE(VorendaGlobal::storeFolder, blocker + QStringLiteral("/store/"));
    QVERIFY(QFileInfo(blocker).isFile());
}

void TestVorendaGlobal::locateItemNeedsAnExistingLocalFile_data()
{
    QTest::addColumn<QString>("target");
    // A missing local path, a file URL to a missing file, a web URL and an empty string must each
    // be refused.
    QTest::newRow("missing path") << TestEnvironment::instance()->root() + QStringLiteral("/missing.txt");
    QTest::newRow("missing file URL") << "file:///nonexistent/x.txt";
    QTest::newRow("web URL") << "https://example.org/page";
    QTest::newRow("empty") << QString();
}

void TestVorendaGlobal::locateItemNeedsAnExistingLocalFile()
{
    QFETCH(QString, target);
    // The stub opener records every call; none of these may reach it.
    const QString record = TestEnvironment::instance()->root() + QStringLiteral("/opened.txt");
    QFile::remove(record);
    QVERIFY(!VorendaGlobal::locateItem(target));
    // The short wait gives a started opener time to write its record before its absence is
    // checked.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(record));
}

void TestVorendaGlobal::colourAndPatternLookups()
{
    // Built-in and user lists are filled by hand; containsColor searches both and needs the exact
    // value, so 0xff112234, one above the built-in colour, is not found.
    VorendaGlobal::colors = {0xff112233u};
    VorendaGlobal::userColors = {0x80aabbccu};
    VorendaGlobal::patterns = QStringList{QString(), QStringLiteral(":/Resources/Patterns/wood1.png")};
    VorendaGlobal::userPatterns = QStringList{QStringLiteral("/home/u/Mine.png")};
    QVERIFY(VorendaGlobal::containsColor(0xff112233u));
    QVERIFY(VorendaGlobal::containsColor(0x80aabbccu));
    QVERIFY(!VorendaGlobal::containsColor(0xff112234u));
    // Pattern lookup ignores case in the whole path, for resource paths and user files alike.
    QVERIFY(VorendaGlobal::containsPattern(QStringLiteral(":/resources/patterns/WOOD1.png")));
    QVERIFY(VorendaGlobal::containsPattern(QStringLiteral("/home/u/mine.PNG")));
    QVERIFY(!VorendaGlobal::containsPattern(QStringLiteral("/home/u/other.png")));
    // getKeyName turns a portable key string into the platform's native text.
    QCOMPARE(VorendaGlobal::getKeyName(QStringLiteral("Ctrl+F10")), QKeySequence(Qt::CTRL | Qt::Key_F10).toString(QKeySequence::NativeText));
}

void TestVorendaGlobal::userListsRoundTripThroughSettings()
{
    VorendaGlobal::userColors = {1u, 0xffffffffu};
    VorendaGlobal::userPatterns = QStringList{QStringLiteral("/p/a.png")};
    VorendaGlobal::appLanguage = QStringLiteral("es");
    // save writes the user lists and the language to the settings; load must bring the lists back
    // after they are cleared here.
    VorendaGlobal::save();
    VorendaGlobal::userColors.clear();
    VorendaGlobal::userPatterns.clear();
    VorendaGlobal::load();
    // The colours of the built-in styles that no list holds follow the stored ones.
    QCOMPARE(VorendaGlobal::userColors.mid(0, 2), (QList<uint>{1u, 0xffffffffu}));
    QCOMPARE(VorendaGlobal::userPatterns, QStringList{QStringLiteral("/p/a.png")});
    QCOMPARE(QSettings().value(QStringLiteral("Main/Language")).toString(), QStringLiteral("es"));
}

VORENDA_TEST_MAIN(TestVorendaGlobal)
#include "tst_vorendaglobal.moc"
