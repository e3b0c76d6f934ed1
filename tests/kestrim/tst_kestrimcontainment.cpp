/*
 * Runs the Kestrim binary through KestrimRun on job files that point at pages from PageServer or
 * in the test's own temporary folder. Containment is judged only from outside: the output lines,
 * colours sampled from the thumbnails, the page process ids the run reports, and /proc. Each page
 * is built so that the colour it paints tells what happened, so a single sample is the verdict.
 * init gives every test a fresh folder. Each test waits for the run with a bound well beyond the
 * job's own timeout, so a run that hangs fails the check instead of stalling the suite.
 */
#include "TestEnvironment.h"

#include "AddressSanitizerBuild.h"
#include "KestrimRun.h"
#include "PageServer.h"

#include <QDir>
#include <QTemporaryDir>

// Untrusted pages stay contained: no dialog waits, no local file is read, and
// every page ends by its deadline without holding up the others.
class TestKestrimContainment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void scriptDialogsAreAnsweredAtOnce();
    void pagesCannotReadLocalFiles_data();
    void pagesCannotReadLocalFiles();
    void runawayPagesEndByTheirDeadline();
    void killedKestrimLeavesNoPageProcess();
    void processesHaveMemoryCeilings();

private:
    // Every name resolves inside the current test's folder, which init replaces, so no file
    // carries over into the next test.
    QString path(const QString& name) const { return dir->filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QString outputFolder() const { return path(QStringLiteral("out")); }
    // With no thumbnail name given, the file is the key followed by a bare dot, and this reads it
    // from the output folder.
    QImage thumbnail(const QString& key) const { return QImage(outputFolder() + QLatin1Char('/') + key + QLatin1Char('.')); }

    QScopedPointer<QTemporaryDir> dir;
};

// A blue page with no script, the one item in a job that is expected to succeed.
static const QByteArray PLAIN_PAGE = "<html><body style='background:#0000ff'>plain</body></html>";

void TestKestrimContainment::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
}

void TestKestrimContainment::writeFile(const QString& name, const QByteArray& bytes) const
{
    // Parent folders are made first, so names such as secrets/secret.txt can be written directly.
    QVERIFY(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A dialog shown on the offscreen platform would wait until the deadline and the
// page would give no thumbnail; answered at once, the page paints its verdict.
void TestKestrimContainment::scriptDialogsAreAnsweredAtOnce()
{
    PageServer server;
    // The body turns green only when confirm returned false, prompt returned null and window.open
    // gave nothing; a dialog that is shown and waited on leaves it red.
    server.page("/dialogs",
                "<html><body style='background:#ff0000'><script>"
                "alert('hello');"
                "var confirmed = confirm('sure?');"
                "var answer = prompt('name?', 'someone');"
                "var popup = window.open('about:blank');"
                "if (!confirmed && answer === null && !popup) document.body.style.background = '#00ff00';"
                "</script></body></html>");
    QVERIFY(writeJobFile(path(QStringLiteral("job.dat")), outputFolder(),
                         {{QStringLiteral("delay"), QStringLiteral("100")}, {QStringLiteral("timeout"), QStringLiteral("20000")}},
                         {{server.url("/dialogs"), QStringLiteral("dialogs"), {}}}));

    KestrimRun run({path(QStringLiteral("job.dat"))});
    // The wait is twice the job's timeout value, so a page stuck on a dialog shows up as a missing
    // line rather than a hung test.
    QVERIFY(run.waitForEnd(40000));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines, QStringList{QStringLiteral("dialogs")});
    QVERIFY(looksLike(thumbnail(QStringLiteral("dialogs")), 0.5, 0.5, Qt::green));
}

void TestKestrimContainment::pagesCannotReadLocalFiles_data()
{
    QTest::addColumn<bool>("local");
    QTest::newRow("web page") << false;
    QTest::newRow("local page") << true;
}

// Each page tries every way it has to read files: requests for a neighbour, a
// file elsewhere and a page elsewhere, a frame and a picture from elsewhere. It
// paints itself red when any of them yields data. A local page still shows its
// own folder's stylesheet.
void TestKestrimContainment::pagesCannotReadLocalFiles()
{
    QFETCH(bool, local);
    // The secrets folder lies outside the site folder, while neighbour.txt sits beside the page
    // and is reachable by a relative URL.
    writeFile(QStringLiteral("secrets/secret.txt"), "TOPSECRET");
    writeFile(QStringLiteral("secrets/secret.html"), "<html><body>TOPSECRET</body></html>");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(path(QStringLiteral("secrets/secret.png"))));
    writeFile(QStringLiteral("site/neighbour.txt"), "TOPSECRET");
    // This stylesheet turns the #own strip blue, which lets a local page show that its own folder
    // is still readable.
    writeFile(QStringLiteral("site/style.css"), "#own { background: #0000ff; }");

    // The secrets folder is turned into an encoded file URL so that it can be spliced into the
    // script and tags below.
    const QByteArray secrets = QUrl::fromLocalFile(path(QStringLiteral("secrets"))).toEncoded();
    // The body is green, its lowest 40% holds the #own strip, and any read that yields TOPSECRET
    // turns the body red through leak().
    const QByteArray page =
        "<html><head><link rel='stylesheet' href='style.css'></head>"
        "<body style='margin:0;background:#00ff00'>"
        "<div id='own' style='position:absolute;left:0;top:60%;width:100%;height:40%'></div>"
        "<script>"
        "function leak() { document.body.style.background = '#ff0000'; }"
        "function tryRead(url) {"
        "  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send();"
        "        if (x.responseText.indexOf('TOPSECRET') >= 0) leak(); } catch (e) {} }"
        "tryRead('neighbour.txt');"
        "tryRead('" + secrets + "/secret.txt');"
        "tryRead('" + secrets + "/secret.html');"
        "</script>"
        "<iframe src='" + secrets + "/secret.html' style='display:none' onload='"
        "try { if (this.contentDocument.body.innerHTML.indexOf(\"TOPSECRET\") >= 0) leak(); } catch (e) {}'></iframe>"
        "<img src='" + secrets + "/secret.png' onload='leak()'>"
        "</body></html>";
    PageServer server;
    server.page("/site/page.html", page);
    writeFile(QStringLiteral("site/page.html"), page);
    // A local run loads the same page from disk, so neighbour.txt and style.css resolve to local
    // files; a web run resolves them against the server, which has only the page registered.
    const QString url = local ? path(QStringLiteral("site/page.html")) : server.url("/site/page.html");
    QVERIFY(writeJobFile(path(QStringLiteral("job.dat")), outputFolder(),
                         {{QStringLiteral("delay"), QStringLiteral("300")}, {QStringLiteral("timeout"), QStringLiteral("20000")}},
                         {{url, QStringLiteral("page"), {}}}));

    KestrimRun run({path(QStringLiteral("job.dat"))});
    QVERIFY(run.waitForEnd(40000));
    QCOMPARE(run.lines, QStringList{QStringLiteral("page")});
    const QImage image = thumbnail(QStringLiteral("page"));
    // A height of 0.2 lies above the #own strip, which starts at 60%, so it samples the body:
    // green means no read succeeded.
    QVERIFY(looksLike(image, 0.5, 0.2, Qt::green));
    // At 0.9 the sample falls inside #own; blue there proves the local page's own stylesheet was
    // loaded.
    if (local)
        QVERIFY(looksLike(image, 0.5, 0.9, Qt::blue));
}

// A script that never returns, a server that never answers and a redirect that
// never ends each stop at the deadline; the plain page's line comes all the same,
// and no page process survives Kestrim.
void TestKestrimContainment::runawayPagesEndByTheirDeadline()
{
    PageServer server;
    server.page("/loop", "<html><body><script>while (true) {}</script></body></html>");
    server.route("/silent", [](int) {
        PageServer::Answer answer;
        answer.stall = true;
        return answer;
    });
    server.route("/redirect", [&server](int n) {
        PageServer::Answer answer;
        answer.status = 302;
        answer.location = server.url("/redirect").toUtf8() + "?" + QByteArray::number(n);
        return answer;
    });
    // The hops from /redirect?1 to /redirect?199 each send to the next number, so following the
    // chain never reaches a page.
    for (int n = 1; n < 200; ++n) {
        const QByteArray hop = "/redirect?" + QByteArray::number(n);
        server.route(hop, [&server, n](int) {
            PageServer::Answer answer;
            answer.status = 302;
            answer.location = server.url("/redirect?").toUtf8() + QByteArray::number(n + 1);
            return answer;
        });
    }
    server.page("/plain", PLAIN_PAGE);
    // Four items and maxPages 4; the run is later expected to report exactly four page processes,
    // one per item.
    QVERIFY(writeJobFile(path(QStringLiteral("job.dat")), outputFolder(),
                         {{QStringLiteral("delay"), QStringLiteral("100")},
                          {QStringLiteral("maxPages"), QStringLiteral("4")},
                          {QStringLiteral("timeout"), QStringLiteral("15000")}},
                         {{server.url("/loop"), QStringLiteral("loop"), {}},
                          {server.url("/silent"), QStringLiteral("silent"), {}},
                          {server.url("/redirect"), QStringLiteral("redirect"), {}},
                          {server.url("/plain"), QStringLiteral("plain"), {}}}));

    KestrimRun run({path(QStringLiteral("job.dat"))});
    // The wait is four times the job's timeout value, leaving room for all three runaway items to
    // reach their deadline.
    QVERIFY(run.waitForEnd(60000));
    QCOMPARE(run.exitCode, 0);
    // Only the plain page makes a line; each runaway ends with none, and the exit code stays 0.
    QCOMPARE(run.lines, QStringList{QStringLiteral("plain")});
    // A request counted for each runaway shows it was really fetched, so its missing line is not a
    // page that was never tried.
    QVERIFY(server.requests("/loop") >= 1);
    QVERIFY(server.requests("/silent") >= 1);
    QVERIFY(server.requests("/redirect") >= 1);
    QCOMPARE(run.pageProcesses.size(), 4);
    // Every reported page process must be gone by the time Kestrim has ended.
    for (qint64 pid : qAsConst(run.pageProcesses))
        QVERIFY(!processAlive(pid));
}

// The web client kills a silent Kestrim; its page processes go with it.
void TestKestrimContainment::killedKestrimLeavesNoPageProcess()
{
    PageServer server;
    server.route("/silent", [](int) {
        PageServer::Answer answer;
        answer.stall = true;
        return answer;
    });
    QVERIFY(writeJobFile(path(QStringLiteral("job.dat")), outputFolder(), {},
                         {{server.url("/silent"), QStringLiteral("silent"), {}}}));

    KestrimRun run({path(QStringLiteral("job.dat"))});
    // The pid of the page process, returned once it has started; the page then stalls on the
    // silent route, so Kestrim is still busy when it is killed.
    const qint64 page = run.waitForPageProcess(20000);
    QVERIFY(page > 0);
    run.killHard();
    QVERIFY(run.waitForEnd(10000));
    // Retried for up to 10000, since the page process may end a little after Kestrim does.
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(page), 10000);
}

// Reads the soft limit from the "Max address space" row of /proc/<pid>/limits by skipping the
// 26-character name column and taking the first field. An unreadable file, a missing row or
// "unlimited" all give 0.
static quint64 addressSpaceLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = limits.readAll().split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("Max address space"))
            return line.mid(26).simplified().split(' ').value(0).toULongLong();
    return 0;
}

void TestKestrimContainment::processesHaveMemoryCeilings()
{
#if VORENDA_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer reserves more address space than any ceiling allows");
#endif
    PageServer server;
    server.route("/silent", [](int) {
        PageServer::Answer answer;
        answer.stall = true;
        return answer;
    });
    QVERIFY(writeJobFile(path(QStringLiteral("job.dat")), outputFolder(), {{QStringLiteral("timeout"), QStringLiteral("5000")}},
                         {{server.url("/silent"), QStringLiteral("silent"), {}}}));

    KestrimRun run({path(QStringLiteral("job.dat"))});
    const qint64 page = run.waitForPageProcess(20000);
    QVERIFY(page > 0);
    // The page process sets its own ceiling as it starts.
    QTRY_COMPARE_WITH_TIMEOUT(addressSpaceLimit(page), quint64(3) << 30, 5000);
    // The page process is held to 3 GiB (3 << 30) and Kestrim itself to 1 GiB (1 << 30).
    QCOMPARE(addressSpaceLimit(run.processId()), quint64(1) << 30);
    // The stalled page ends at the job's 5000 timeout, well inside this wait.
    QVERIFY(run.waitForEnd(30000));
}

VORENDA_TEST_MAIN(TestKestrimContainment)
#include "tst_kestrimcontainment.moc"
