/*
 * Checks DesktopOpener against stub programs that append what they receive to one record file.
 * Each stub writes a label, then each argument on its own line, then "--end--", and calls() reads
 * that back as one argument list per call. initTestCase sets the record path, the xdg-open stub, a
 * tool reached only by full path, and the marker path. init() clears record and marker before each
 * test function and data row, and multi-step tests call it again between steps. Launches are
 * detached, so expected calls are polled with QTRY_ macros. Cases expecting no call wait 200 ms
 * and then require an empty record.
 */
#include "TestEnvironment.h"

#include "DesktopOpener.h"

#include <QDir>
#include <QFile>

#include <cerrno>

// Registers Outcome with Qt's meta-type system so it can be a QTest data column
// (addColumn<DesktopOpener::Outcome>) and be read back with QFETCH.
Q_DECLARE_METATYPE(DesktopOpener::Outcome)

// Opening targets with stand-in programs on PATH that write down what they were given.
class TestDesktopOpener : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before any test, and init before every test function and
    // again before each row of a data-driven one.
    void initTestCase();
    void init();
    void execArguments_data();
    void execArguments();
    void opensWithDefaultHandler_data();
    void opensWithDefaultHandler();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void launchesApplicationEntries();
    void refusesEntriesWithoutProgram_data();
    void refusesEntriesWithoutProgram();
    void tellsProgramsThatDoNotRun_data();
    void tellsProgramsThatDoNotRun();
    void terminalGetsTheProgramByPath();
    void addressesAreNeverRun_data();
    void addressesAreNeverRun();
    void onlyTrustedEntriesRun_data();
    void onlyTrustedEntriesRun();

private:
    // The argument lists the stand-ins received, one list per call.
    QList<QStringList> calls() const;
    // Writes `name` (a path below the test's root) and the folders it needs.
    QString writeEntry(const QString& name, const QByteArray& body) const;
    // The user's applications folder, below the test's root.
    static QString applications();
    // An application entry whose program would leave `marker` behind.
    QByteArray markerEntry() const;
    // Builds the shell body of a stub that appends `label`, its arguments and an end line to
    // `record`.
    static QByteArray recorder(const QString& record, const QByteArray& label);

    // Path of the file that every stub and the tool append to; calls() parses it.
    QString record;
    // Absolute path of an executable script in a folder whose name holds a space; entries can only
    // name it by that quoted path.
    QString tool;
    // File touched by markerEntry's Exec line: if it exists, an application entry was actually
    // run.
    QString marker;
};

QByteArray TestDesktopOpener::recorder(const QString& record, const QByteArray& label)
{
    // The braces put both printf commands under one append redirection, and >> keeps the lines of
    // earlier calls. For example, a stub labelled xdg-open and called with "/tmp/a b" adds the
    // lines xdg-open, /tmp/a b and --end--. The record path goes through QFile::encodeName so the
    // shell sees the file system's bytes.
    return "{ printf '%s\\n' " + label + " \"$@\"; printf '%s\\n' '--end--'; } >> \"" + QFile::encodeName(record)
        + "\"\n";
}

void TestDesktopOpener::initTestCase()
{
    record = TestEnvironment::instance()->root() + QStringLiteral("/calls.txt");
    // From here on, every call of xdg-open is logged with xdg-open as its first line.
    TestEnvironment::instance()->installStub(QStringLiteral("xdg-open"), recorder(record, "xdg-open"));
    // A program in a folder with a space, reached by its full path only.
    const QString folder = TestEnvironment::instance()->root() + QStringLiteral("/my tools");
    QVERIFY(QDir().mkpath(folder));
    tool = folder + QStringLiteral("/run tool");
    QFile file(tool);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Unlike the stubs, the tool also logs pwd before the end line, so launchesApplicationEntries
    // can check that an entry's Path= became the working folder.
    file.write("#!/bin/sh\n{ printf '%s\\n' tool \"$@\"; pwd; printf '%s\\n' '--end--'; } >> \""
               + QFile::encodeName(record) + "\"\n");
    file.close();
    // Without the owner's execute bit the start would fail with EACCES, the case checked in
    // tellsProgramsThatDoNotRun.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    marker = TestEnvironment::instance()->root() + QStringLiteral("/ran.txt");
}

void TestDesktopOpener::init()
{
    // With the record gone, calls() returns an empty list, so each test starts from no calls. A
    // marker left over from an earlier test would otherwise look like a fresh launch.
    QFile::remove(record);
    QFile::remove(marker);
}

QByteArray TestDesktopOpener::markerEntry() const
{
    return "[Desktop Entry]\nType=Application\nName=Trap\nExec=touch " + QFile::encodeName(marker) + "\n";
}

QList<QStringList> TestDesktopOpener::calls() const
{
    QFile file(record);
    QList<QStringList> result;
    // A record that does not exist yet means no stub has run, so the result is empty.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QStringList current;
    // split() leaves an empty piece after the final newline, which the check below drops. Lines
    // after the last "--end--" never reach the result, so a call still being written is not
    // reported half done.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line == "--end--") {
            result << current;
            current.clear();
        } else if (!line.isEmpty() || !current.isEmpty()) {
            current << QString::fromUtf8(line);
        }
    }
    return result;
}

QString TestDesktopOpener::applications()
{
    // The path is relative: writeEntry and onlyTrustedEntriesRun prefix the test's root, giving
    // root/data/applications.
    return QStringLiteral("data/applications");
}

QString TestDesktopOpener::writeEntry(const QString& name, const QByteArray& body) const
{
    const QString path = TestEnvironment::instance()->root() + QLatin1Char('/') + name;
    // Parent folders are created first, so names like data/applications/kits/kit.desktop work.
    // WriteOnly truncates, which lets a file be rewritten per row.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(body);
    return path;
}

void TestDesktopOpener::execArguments_data()
{
    // Each row gives an Exec value as read from the file, the entry's icon and the expected
    // argument list; name and entry path are fixed in execArguments.
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("arguments");
    // %U is replaced by no files at all, so it disappears instead of leaving an empty argument.
    QTest::newRow("file codes vanish") << "editor --new-window %U"
                                       << "" << QStringList{QStringLiteral("editor"), QStringLiteral("--new-window")};
    // %c becomes the name "My App" in place inside its word, %i becomes the two arguments "--icon"
    // and the icon, and %k becomes the entry's path.
    QTest::newRow("name, icon and entry")
        << "app --title=%c %i %k"
        << "app-icon"
        << QStringList{QStringLiteral("app"), QStringLiteral("--title=My App"), QStringLiteral("--icon"),
                       QStringLiteral("app-icon"), QStringLiteral("/apps/my.desktop")};
    // With an empty icon, %i yields nothing, just like the file code %f.
    QTest::newRow("icon code without icon") << "app %i %f"
                                            << "" << QStringList{QStringLiteral("app")};
    // A code inside a word removes only itself: "--file=%f" leaves "--file=" as one argument.
    QTest::newRow("code inside an argument")
        << "app --file=%f x"
        << "" << QStringList{QStringLiteral("app"), QStringLiteral("--file="), QStringLiteral("x")};
    // Two levels of escaping show here. Each doubled backslash stands for one, and inside double
    // quotes a backslash then escapes the next character, so \\" becomes a quote and \\$ a dollar
    // sign. Quoting keeps "/opt/my app/run" one argument, and %% becomes a single %.
    QTest::newRow("quotes and their escapes")
        << R"("/opt/my app/run" "say \\"hi\\" \\$HOME" 100%%)"
        << ""
        << QStringList{QStringLiteral("/opt/my app/run"), QStringLiteral(R"(say "hi" $HOME)"), QStringLiteral("100%")};
    // Traced: four backslashes become two at the first level, and inside quotes those two become
    // one, giving a\b.
    QTest::newRow("backslash in quotes") << R"(app "a\\\\b")"
                                         << "" << QStringList{QStringLiteral("app"), QStringLiteral(R"(a\b)")};
    // No shell is involved: single quotes do not group, and ; and ~ stay literal, so words split
    // only at spaces outside double quotes.
    QTest::newRow("shell words stay words")
        << "sh -c 'rm -rf ~' ; reboot"
        << "" << QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("'rm"),   QStringLiteral("-rf"),
                             QStringLiteral("~'"), QStringLiteral(";"),  QStringLiteral("reboot")};
    // An unclosed quote rejects the whole line rather than giving the arguments read so far.
    QTest::newRow("open quote") << R"(app "unfinished)" << "" << QStringList();
    QTest::newRow("empty") << "" << "" << QStringList();
}

void TestDesktopOpener::execArguments()
{
    QFETCH(QString, exec);
    QFETCH(QString, icon);
    QFETCH(QStringList, arguments);
    // Name and entry path are the same for every row, so the expected lists can spell them out.
    QCOMPARE(DesktopOpener::execArguments(exec, QStringLiteral("My App"), icon, QStringLiteral("/apps/my.desktop")),
             arguments);
}

void TestDesktopOpener::opensWithDefaultHandler_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("passed");
    const QString root = TestEnvironment::instance()->root();
    // A real file whose name holds quotes, spaces, $( ) and &; xdg-open must receive it unchanged
    // as one argument.
    const QString odd = root + QStringLiteral("/it's a \"file\" $(x) & more.txt");
    QFile file(odd);
    // Opening for writing creates the file, so the open cases find it on disk; init does not
    // remove it.
    file.open(QIODevice::WriteOnly);
    QTest::newRow("file with quotes and spaces") << odd << odd;
    // A file URL arrives at xdg-open as the local path it names, not as a URL.
    QTest::newRow("file URL") << QUrl::fromLocalFile(odd).toString() << odd;
    QTest::newRow("folder") << root << root;
    // The space in a web link is percent-encoded before xdg-open sees it.
    QTest::newRow("web link") << "https://example.org/a b?q=1" << "https://example.org/a%20b?q=1";
}

void TestDesktopOpener::opensWithDefaultHandler()
{
    QFETCH(QString, target);
    QFETCH(QString, passed);
    QCOMPARE(DesktopOpener::open(target), DesktopOpener::Outcome::Opened);
    // Exactly one call: the target went to xdg-open once, as its only argument.
    QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("xdg-open"), passed}}));
}

void TestDesktopOpener::refusesWhatCannotBeOpened_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<DesktopOpener::Outcome>("outcome");
    const auto failed = DesktopOpener::Outcome::Failed;
    const auto refused = DesktopOpener::Outcome::Refused;
    const auto missing = DesktopOpener::Outcome::Missing;
    // A local path or file URL naming nothing gives Missing. Empty or blank text gives Failed.
    // Anything that is neither a path nor an accepted address gives Refused.
    QTest::newRow("missing file") << TestEnvironment::instance()->root() + QStringLiteral("/gone.txt") << missing;
    QTest::newRow("missing file URL") << "file:///nowhere/gone.txt" << missing;
    QTest::newRow("empty") << "" << failed;
    QTest::newRow("blank") << "   " << failed;
    QTest::newRow("no scheme, not a path") << "just words" << refused;
    // xdg-open would read it as an option: it never gets one.
    QTest::newRow("looks like an option") << "--manual" << refused;
    // A file's item may hold any address its user typed: the schemes hold for it too.
    QTest::newRow("script address") << "javascript:alert(1)" << refused;
    QTest::newRow("share on another machine") << "smb://server/share" << refused;
}

void TestDesktopOpener::refusesWhatCannotBeOpened()
{
    QFETCH(QString, target);
    QFETCH(DesktopOpener::Outcome, outcome);
    QCOMPARE(DesktopOpener::open(target), outcome);
    // This gives any detached stub time to write its record, so an empty record means nothing was
    // launched.
    QTest::qWait(200);
    QVERIFY(calls().isEmpty());
}

void TestDesktopOpener::launchesApplicationEntries()
{
    const QString workDir = TestEnvironment::instance()->root();
    const QByteArray quotedTool = QFile::encodeName(tool);
    // The tool's path holds a space, so Exec quotes it. %U vanishes, %i expands to --icon
    // tool-icon where it stands, and Path= is the working folder the tool logs last with pwd. The
    // Exec of the [Desktop Action second] group must not be used.
    const QString entry = writeEntry(
        applications() + QStringLiteral("/tool.desktop"),
        "[Desktop Entry]\nType=Application\nName=Tool\nIcon=tool-icon\nExec=\"" + quotedTool
            + "\" --open %U --icon-arg %i\nPath=" + QFile::encodeName(workDir)
            + "\n\n[Desktop Action second]\nExec=other\n");
    QCOMPARE(DesktopOpener::open(entry), DesktopOpener::Outcome::Opened);
    // Waiting for the size first keeps the comparison below from reading a record that does not
    // exist yet.
    QTRY_COMPARE(calls().size(), 1);
    QCOMPARE(calls().first(),
             (QStringList{QStringLiteral("tool"), QStringLiteral("--open"), QStringLiteral("--icon-arg"),
                          QStringLiteral("--icon"), QStringLiteral("tool-icon"), workDir}));

    // init() runs automatically only once per test function, so each following step clears the
    // record itself.
    init();
    const QString link =
        writeEntry(QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org/\n");
    // A Link entry runs nothing; its URL is handed to xdg-open as it is.
    QCOMPARE(DesktopOpener::open(link), DesktopOpener::Outcome::Opened);
    QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("xdg-open"), QStringLiteral("https://example.org/")}}));

    // A link to an entry, itself say, only shows it: neither run nor round in circles.
    init();
    const QString self = TestEnvironment::instance()->root() + QStringLiteral("/self.desktop");
    writeEntry(QStringLiteral("self.desktop"),
               "[Desktop Entry]\nType=Link\nURL=" + QUrl::fromLocalFile(self).toEncoded() + "\n");
    // The entry's URL names the entry itself, so the outcome is Revealed. Only the folder holding
    // it goes to xdg-open, as a fully encoded file URL.
    QCOMPARE(DesktopOpener::open(self), DesktopOpener::Outcome::Revealed);
    const QString folder = QUrl::fromLocalFile(TestEnvironment::instance()->root()).toString(QUrl::FullyEncoded);
    QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("xdg-open"), folder}}));
}

void TestDesktopOpener::refusesEntriesWithoutProgram_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("program not installed") << QByteArray("[Desktop Entry]\nType=Application\nExec=no-such-program-x\n");
    // TryExec names an absent program, so the entry fails even though its Exec line is fine; the
    // start reports the missing name.
    QTest::newRow("TryExec missing") << QByteArray("[Desktop Entry]\nType=Application\nTryExec=no-such-program-x\n"
                                                   "Exec=xdg-open /\n");
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\nName=Empty\n");
    QTest::newRow("open quote") << QByteArray("[Desktop Entry]\nType=Application\nExec=\"xdg-open /\n");
    // A Directory entry fails even with an Exec line; only the Application type is expected to
    // launch.
    QTest::newRow("not an application") << QByteArray("[Desktop Entry]\nType=Directory\nExec=xdg-open /\n");
    // Keys before the [Desktop Entry] header belong to no group, so this entry has no Exec.
    QTest::newRow("key outside the entry group") << QByteArray("Exec=xdg-open /\n[Desktop Entry]\nType=Application\n");
    // Read in pieces of 64 KiB, the tail of the comment would be a key of its own, an
    // application's type, ahead of the link's.
    QTest::newRow("link whose comment ends in a type")
        << "[Desktop Entry]\nName=Site\nComment=" + QByteArray(64 * 1024 - 9, 'x')
            + "Type=Application\nType=Link\nExec=xdg-open /\n";
    // A line that long makes the whole file no entry, whatever the other lines say.
    QTest::newRow("application with a line too long")
        << "[Desktop Entry]\nType=Application\nComment=" + QByteArray(70 * 1024, 'x') + "\nExec=xdg-open /\n";
}

void TestDesktopOpener::refusesEntriesWithoutProgram()
{
    QFETCH(QByteArray, body);
    // Trusted, so that only what the entry says fails it.
    DetachedStart::Result start;
    // The entry is written below applications(), a folder onlyTrustedEntriesRun shows to be
    // accepted. open fills `start` with how the launch went.
    QCOMPARE(DesktopOpener::open(writeEntry(applications() + QStringLiteral("/broken.desktop"), body), &start),
             DesktopOpener::Outcome::Failed);
    // A program the entry names and that is not there is told as missing; an entry that
    // names none started nothing to tell of.
    const bool namesProgram = body.contains("no-such-program-x");
    // Only the two rows naming no-such-program-x expect a failed start. For the others, started()
    // is expected to be true, because no failing step was recorded.
    QCOMPARE(start.started(), !namesProgram);
    if (namesProgram) {
        QCOMPARE(start.failedAt, DetachedStart::Step::Program);
        // ENOENT: the named program was not found.
        QCOMPARE(start.error, ENOENT);
        QCOMPARE(start.program, QStringLiteral("no-such-program-x"));
    }
    QTest::qWait(200);
    QVERIFY(calls().isEmpty());
}

void TestDesktopOpener::tellsProgramsThatDoNotRun_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("executable");
    // The expected error is errno from the start: ENOENT when the #! interpreter is missing,
    // ENOEXEC for a text file without a #! line, EACCES without the execute bit.
    QTest::newRow("script whose interpreter is missing") << QByteArray("#!/nowhere/no-such-shell\n") << ENOENT << true;
    QTest::newRow("text with the execute bit") << QByteArray("echo not a program\n") << ENOEXEC << true;
    QTest::newRow("script without the execute bit") << QByteArray("#!/bin/sh\nexit 0\n") << EACCES << false;
}

void TestDesktopOpener::tellsProgramsThatDoNotRun()
{
    QFETCH(QByteArray, program);
    QFETCH(int, error);
    QFETCH(bool, executable);
    // The program is written at the root with a space in its name, outside any applications
    // folder; only the entry below starts it.
    const QString path = writeEntry(QStringLiteral("broken tool"), program);
    // Non-executable rows get exactly read and write for the owner, which clears every execute bit
    // rather than keeping the file's earlier ones.
    QVERIFY(QFile::setPermissions(path, executable ? QFile::permissions(path) | QFileDevice::ExeOwner
                                                   : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString entry = writeEntry(applications() + QStringLiteral("/broken-tool.desktop"),
                                     "[Desktop Entry]\nType=Application\nName=Broken\nExec=\""
                                         + QFile::encodeName(path) + "\" --flag\n");
    DetachedStart::Result start;
    QCOMPARE(DesktopOpener::open(entry, &start), DesktopOpener::Outcome::Failed);
    QCOMPARE(start.failedAt, DetachedStart::Step::Program);
    QCOMPARE(start.error, error);
    // The reported program is the full path from the quoted Exec value, not a name looked up on
    // PATH.
    QCOMPARE(start.program, path);
}

void TestDesktopOpener::terminalGetsTheProgramByPath()
{
    // The terminal gets the program by its absolute path after "-e": never a name it
    // would read as an option of its own, nor look up elsewhere.
    TestEnvironment::instance()->installStub(QStringLiteral("x-terminal-emulator"),
                                             recorder(record, "x-terminal-emulator"));
    // installStub returns where it put the stub, and that absolute path is what the terminal must
    // receive. The stub only exits, so the one recorded call is the terminal's.
    const QString plain = TestEnvironment::instance()->installStub(QStringLiteral("plain-tool"), "exit 0\n");
    const QString entry = writeEntry(applications() + QStringLiteral("/in-terminal.desktop"),
                                     "[Desktop Entry]\nType=Application\nName=Console\nTerminal=true\n"
                                     "Exec=plain-tool -x\n");
    QCOMPARE(DesktopOpener::open(entry), DesktopOpener::Outcome::Opened);
    // Expected: the terminal's label, -e, the program's absolute path, then the entry's own
    // arguments.
    QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("x-terminal-emulator"), QStringLiteral("-e"), plain,
                                              QStringLiteral("-x")}}));
}

void TestDesktopOpener::addressesAreNeverRun_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<DesktopOpener::Outcome>("outcome");
    QTest::addColumn<QString>("passed"); // what xdg-open was given; empty: nothing
    // A link entry's bare path is the local file it names: as a link, these rows open it.
    QTest::addColumn<DesktopOpener::Outcome>("linkOutcome");
    QTest::addColumn<QString>("linkPassed");
    const QString root = TestEnvironment::instance()->root();
    // The same marker entry with and without the .desktop suffix, plus an executable script and a
    // page, all sit at the root. Revealing any of them therefore passes the root's URL.
    const QString entry = writeEntry(QStringLiteral("trap.desktop"), markerEntry());
    const QString hidden = writeEntry(QStringLiteral("trap-without-suffix"), markerEntry());
    const QString script = writeEntry(QStringLiteral("script.sh"), "#!/bin/sh\ntouch " + QFile::encodeName(marker));
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    const QString page = writeEntry(QStringLiteral("page.html"), "<p>hello</p>");
    // This is the folder URL that Revealed rows expect xdg-open to receive.
    const QString folder = QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded);
    const auto url = [](const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); };
    const auto opened = DesktopOpener::Outcome::Opened;
    const auto revealed = DesktopOpener::Outcome::Revealed;
    const auto refused = DesktopOpener::Outcome::Refused;
    // Opened alike, as an address and as a link entry's.
    const auto row = [](const char* name, const QString& address, DesktopOpener::Outcome outcome,
                        const QString& passed) { QTest::newRow(name) << address << outcome << passed << outcome << passed; };

    row("web", QStringLiteral("https://example.org/a b"), opened, QStringLiteral("https://example.org/a%20b"));
    row("ftp", QStringLiteral("ftp://ftp.example.org/pub/"), opened, QStringLiteral("ftp://ftp.example.org/pub/"));
    row("mail", QStringLiteral("mailto:tom@example.org"), opened, QStringLiteral("mailto:tom@example.org"));
    // The scheme is passed on in lower case.
    row("scheme in capitals", QStringLiteral("HTTPS://example.org/"), opened, QStringLiteral("https://example.org/"));
    row("local page", url(page), opened, page);
    row("local folder", url(root), opened, root);
    // A file URL with host localhost counts as local; a different host is refused, as the row for
    // another machine shows.
    const auto onLocalhost = [](const QString& path) {
        QUrl address = QUrl::fromLocalFile(path);
        address.setHost(QStringLiteral("localhost"));
        return address.toString(QUrl::FullyEncoded);
    };
    row("local page on localhost", onLocalhost(page), opened, page);
    // Desktop entries, even ones recognised by content alone, and executables are never opened:
    // their folder is revealed instead.
    row("desktop entry on localhost", onLocalhost(entry), revealed, folder);
    row("desktop entry", url(entry), revealed, folder);
    row("desktop entry by its content", url(hidden), revealed, folder);
    row("executable", url(script), revealed, folder);
    // Script-like and data schemes, and shares on other machines, are refused whatever the case of
    // the scheme, and nothing reaches xdg-open.
    row("script", QStringLiteral("javascript:alert(document.cookie)"), refused, QString());
    row("script in capitals", QStringLiteral("JavaScript:alert(1)"), refused, QString());
    row("data", QStringLiteral("data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=="), refused, QString());
    row("vbscript", QStringLiteral("vbscript:msgbox(1)"), refused, QString());
    row("windows share", QStringLiteral("smb://server/share/setup.exe"), refused, QString());
    row("file on another machine", QStringLiteral("file://server/share/notes.txt"), refused, QString());
    // A bare path is not an address, so openAddress refuses it. As a link entry's URL= value, the
    // same path is read as the local file and opened or revealed.
    QTest::newRow("plain path") << page << refused << QString() << opened << page;
    QTest::newRow("plain path of an entry") << entry << refused << QString() << revealed << folder;
    // A file URL naming nothing gives Missing, both as an address and as a link.
    row("missing file", url(root + QStringLiteral("/gone.txt")), DesktopOpener::Outcome::Missing, QString());
}

// Whatever an address names, nothing is run, and only the schemes opened reach xdg-open.
void TestDesktopOpener::addressesAreNeverRun()
{
    QFETCH(QString, address);
    QFETCH(DesktopOpener::Outcome, outcome);
    QFETCH(QString, passed);
    QFETCH(DesktopOpener::Outcome, linkOutcome);
    QFETCH(QString, linkPassed);
    // link.desktop is rewritten for each row before the loop's init(), which removes only the
    // record and the marker.
    const QString link =
        writeEntry(QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nURL=" + address.toUtf8() + "\n");
    // The address itself, then as a link entry's: opened alike.
    for (const bool asLink : {false, true}) {
        init();
        QCOMPARE(asLink ? DesktopOpener::open(link) : DesktopOpener::openAddress(address),
                 asLink ? linkOutcome : outcome);
        const QString given = asLink ? linkPassed : passed;
        // An empty expectation means xdg-open must not be called at all.
        if (given.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(calls().isEmpty());
        } else {
            QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("xdg-open"), given}}));
        }
        // This is checked in both passes: no program, script or entry ever ran.
        QVERIFY(!QFile::exists(marker));
    }
}

void TestDesktopOpener::onlyTrustedEntriesRun_data()
{
    QTest::addColumn<QString>("target"); // what the item holds
    QTest::addColumn<bool>("runs");
    // The trailing slash lets names be appended directly.
    const QString root = TestEnvironment::instance()->root() + QLatin1Char('/');
    const QByteArray body = markerEntry();
    // Makes root+name a symbolic link to root+to. The old link is removed first because
    // QFile::link does not replace an existing file, which matters when the data rows are built
    // again.
    const auto linked = [&](const QString& name, const QString& to) {
        QDir().mkpath(QFileInfo(root + name).absolutePath());
        QFile::remove(root + name);
        QFile::link(root + to, root + name);
        return root + name;
    };
    // The folders of the system's entries, as $XDG_DATA_DIRS names them.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("system:") + root
                                               + QStringLiteral("local")));
    const QString installed = writeEntry(applications() + QStringLiteral("/installed.desktop"), body);
    const QString downloaded = writeEntry(QStringLiteral("Downloads/fetched.desktop"), body);
    const QString made = writeEntry(QStringLiteral("Downloads/made executable.desktop"), body);
    // Adding execute bits is what the "made executable" row expects to let an entry outside the
    // applications folders run.
    QFile::setPermissions(made, QFile::permissions(made) | QFileDevice::ExeUser | QFileDevice::ExeOwner);
    const auto localhost = [](const QString& path) {
        QUrl address = QUrl::fromLocalFile(path);
        address.setHost(QStringLiteral("localhost"));
        return address.toString(QUrl::FullyEncoded);
    };

    // Rows expecting true expect the marker to appear; rows expecting false expect Untrusted and
    // the entry's folder revealed.
    QTest::newRow("user's applications") << installed << true;
    QTest::newRow("applications subfolder")
        << writeEntry(applications() + QStringLiteral("/kits/kit.desktop"), body) << true;
    QTest::newRow("system applications")
        << writeEntry(QStringLiteral("system/applications/system.desktop"), body) << true;
    QTest::newRow("second system folder")
        << writeEntry(QStringLiteral("local/applications/local.desktop"), body) << true;
    QTest::newRow("made executable") << made << true;
    QTest::newRow("downloaded") << downloaded << false;
    // A file URL, with or without the localhost host, is judged by the file it names.
    QTest::newRow("downloaded, as a file URL") << QUrl::fromLocalFile(downloaded).toString() << false;
    QTest::newRow("downloaded, on localhost") << localhost(downloaded) << false;
    QTest::newRow("installed, on localhost") << localhost(installed) << true;
    QTest::newRow("entry without its suffix") << writeEntry(QStringLiteral("Downloads/fetched"), body) << false;
    QTest::newRow("beside the applications folder") << writeEntry(QStringLiteral("data/apps.desktop"), body) << false;
    // The path leads back out to data/apps.desktop, the file the previous row wrote, so the
    // existence check in onlyTrustedEntriesRun passes. It does not count as inside the folder.
    QTest::newRow("out of the folder by ..")
        << root + applications() + QStringLiteral("/../apps.desktop") << false;
    // Symbolic links are judged by what they point to: a link inside applications to a download
    // does not run, while a link in Downloads to an installed entry does.
    QTest::newRow("link in the folder to a download")
        << linked(applications() + QStringLiteral("/lure.desktop"), QStringLiteral("Downloads/fetched.desktop"))
        << false;
    QTest::newRow("link without suffix to a download")
        << linked(QStringLiteral("Downloads/lure"), QStringLiteral("Downloads/fetched.desktop")) << false;
    QTest::newRow("link elsewhere to an installed entry")
        << linked(QStringLiteral("Downloads/shortcut.desktop"), applications() + QStringLiteral("/installed.desktop"))
        << true;
}

// An application entry runs only from an applications folder, or made executable; any
// other is shown in the file manager (here: its folder opened) and never run.
void TestDesktopOpener::onlyTrustedEntriesRun()
{
    QFETCH(QString, target);
    QFETCH(bool, runs);
    // Turns the item's text, a path or a file URL, into the local path. The file must exist, so
    // every row tests a real entry.
    const QString path = DesktopOpener::localPath(target);
    QVERIFY(QFileInfo::exists(path));
    // isTrustedEntry and open must agree on every row.
    QCOMPARE(DesktopOpener::isTrustedEntry(path), runs);
    QCOMPARE(DesktopOpener::open(target), runs ? DesktopOpener::Outcome::Opened : DesktopOpener::Outcome::Untrusted);
    if (runs) {
        QTRY_VERIFY(QFile::exists(marker));
        // An entry that runs starts its program directly, so xdg-open is not called.
        QCOMPARE(calls(), QList<QStringList>());
    } else {
        // The folder comes from the path as given, not from a link's target. For the link inside
        // applications, that is the applications folder itself.
        const QString folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString(QUrl::FullyEncoded);
        QTRY_COMPARE(calls(), (QList<QStringList>{{QStringLiteral("xdg-open"), folder}}));
        QVERIFY(!QFile::exists(marker));
    }
}

VORENDA_TEST_MAIN_APP(TestDesktopOpener, QCoreApplication)
#include "tst_desktopopener.moc"
