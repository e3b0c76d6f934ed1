/*
 * Feeds desktop-entry text, given directly or written to a file, to DesktopEntry and checks its
 * validity and type flags. It covers the line-length limit applied across every group and the pick
 * of a localized Name from the asked language and the default locale. It also covers the two
 * unescaping modes and the split of an Icon value into a theme name or a file.
 */
#include "TestEnvironment.h"

#include "DesktopEntry.h"
#include "IniGroup.h"

// The one reader of desktop entries: what makes a file no entry, which name it gives,
// and whether its icon is a theme's name or a file.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void validity_data();
    void validity();
    void nameForLanguage_data();
    void nameForLanguage();
    void unescapes();
    void iconIsThemeNameOrFile_data();
    void iconIsThemeNameOrFile();
};

void TestDesktopEntry::cleanup()
{
    // nameForLanguage sets the default locale for each row, and putting it back to C keeps later
    // tests from reading names in that locale.
    QLocale::setDefault(QLocale::c());
}

void TestDesktopEntry::validity_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("type");
    // Comment= is eight bytes, so each line built from this is exactly MAX_INI_LINE_BYTES long.
    // The rows below add one byte to cross the limit.
    const QByteArray longest(MAX_INI_LINE_BYTES - 8, 'x'); // "Comment=" and this fill a line
    QTest::newRow("link") << QByteArray("[Desktop Entry]\nType=Link\nURL=https://example.org/\n") << true << "Link";
    QTest::newRow("written on Windows") << QByteArray("[Desktop Entry]\r\nType=Link\r\n") << true << "Link";
    QTest::newRow("line as long as allowed")
        << "[Desktop Entry]\nComment=" + longest + "\nType=Application\n" << true << "Application";
    // The trailing CR makes this line one byte longer than the limit, yet the file stays valid, so
    // a CR before the line end is not counted.
    QTest::newRow("line as long as allowed, then a CR")
        << "[Desktop Entry]\r\nComment=" + longest + "\r\nType=Application\r\n" << true << "Application";
    QTest::newRow("line one byte longer")
        << "[Desktop Entry]\nComment=" + longest + "x\nType=Application\n" << false << "";
    // One overlong line in any group, or at the end of the file without a newline, makes the whole
    // file invalid.
    QTest::newRow("long line in another group")
        << "[Desktop Entry]\nType=Application\n[Desktop Action x]\nComment=" + longest + "x\n" << false << "";
    QTest::newRow("long last line without a line end")
        << "[Desktop Entry]\nType=Application\nComment=" + longest + "x" << false << "";
    QTest::newRow("no entry group") << QByteArray("[Desktop Action x]\nType=Application\n") << false << "";
    QTest::newRow("empty") << QByteArray() << false << "";
}

void TestDesktopEntry::validity()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, valid);
    QFETCH(QString, type);
    const DesktopEntry entry = DesktopEntry::fromContents(contents);
    QCOMPARE(entry.isValid(), valid);
    QCOMPARE(entry.isApplication(), type == QLatin1String("Application"));
    QCOMPARE(entry.isLink(), type == QLatin1String("Link"));

    // Read from a file alike.
    const QString path = TestEnvironment::instance()->root() + QStringLiteral("/entry.desktop");
    QFile file(path);
    // Truncate drops any longer content left from an earlier row of this test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    QCOMPARE(DesktopEntry(path).isValid(), valid);
}

void TestDesktopEntry::nameForLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("the locale's country first") << "de_AT" << "de" << "Österreich";
    QTest::newRow("the language") << "de_DE" << "de" << "Deutsch";
    // Here the asked language is es, not the locale's de, so the locale's Name[de_AT] is passed
    // over for Name[es].
    QTest::newRow("the interface language over the locale's") << "de_AT" << "es" << "Español";
    // No Name[en] exists, and the locale's de_AT name is not used for another language, so the
    // plain Name comes back.
    QTest::newRow("untranslated") << "de_AT" << "en" << "English";
    QTest::newRow("no language") << "C" << "" << "English";
}

void TestDesktopEntry::nameForLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QLocale::setDefault(QLocale(locale));
    const DesktopEntry entry = DesktopEntry::fromContents(
        "[Desktop Entry]\nType=Link\nName=English\nName[de]=Deutsch\nName[de_AT]=Österreich\nName[es]=Español\n"
        "Name[fr]=Français\n");
    QCOMPARE(entry.name(language), name);
}

void TestDesktopEntry::unescapes()
{
    const QString written = QStringLiteral(R"(a\sb\tc\\d\"e\$f)");
    QCOMPARE(DesktopEntry::unescape(written), QStringLiteral("a b\tc\\d\"e$f"));
    QCOMPARE(DesktopEntry::unescape(written, true), QStringLiteral(R"(a b	c\d\"e\$f)"));
    const DesktopEntry entry = DesktopEntry::fromContents("[Desktop Entry]\nName=My\\sApp\nExec=\"a\\\\$b\"\n");
    QCOMPARE(entry.name(), QStringLiteral("My App"));
    // Name is unescaped, turning \s into a space, but execLine here returns the value with both
    // backslashes as they stand in the file.
    QCOMPARE(entry.execLine(), QStringLiteral(R"("a\\$b")"));
}

void TestDesktopEntry::iconIsThemeNameOrFile_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<QString>("file");

    QTest::newRow("theme name") << QByteArray("org.example.Viewer") << "org.example.Viewer" << "";
    QTest::newRow("theme name with a suffix") << QByteArray("viewer.png") << "viewer.png" << "";
    QTest::newRow("absolute path") << QByteArray("/opt/viewer/icon.png") << "" << "/opt/viewer/icon.png";
    // An absolute path comes back as a file with its escapes decoded, here \s becoming a blank.
    QTest::newRow("escaped blank in a path") << QByteArray("/opt/my\\sviewer.png") << "" << "/opt/my viewer.png";
    // A relative path is neither: it would leave the theme's folders.
    QTest::newRow("climbing path") << QByteArray("../../../../../../../../tmp/x/bomb") << "" << "";
    QTest::newRow("relative path") << QByteArray("icons/viewer") << "" << "";
    QTest::newRow("the parent alone") << QByteArray("..") << "" << "";
    QTest::newRow("none") << QByteArray() << "" << "";
}

void TestDesktopEntry::iconIsThemeNameOrFile()
{
    QFETCH(QByteArray, icon);
    QFETCH(QString, themeName);
    QFETCH(QString, file);
    const DesktopEntry entry = DesktopEntry::fromContents("[Desktop Entry]\nType=Application\nIcon=" + icon + "\n");
    QCOMPARE(entry.iconThemeName(), themeName);
    QCOMPARE(entry.iconFile(), file);
}

VORENDA_TEST_MAIN_APP(TestDesktopEntry, QCoreApplication)
#include "tst_desktopentry.moc"
