#include "TestEnvironment.h"

#include "InteractionFixtures.h"

#include <QDir>
#include <QDrag>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

// Real drags between two X clients: this test program, started a second time, offers
// data and xdotool drives the pointer from its window onto a view of the first. The view
// judges the data by the types the other client offered, and answers Copy, never Move:
// the source would delete what it gave.
class TestViewDragDropX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dragFromAnotherClient_data();
    void dragFromAnotherClient();
};

namespace {

// The second client's data: {"formats": {name: text}, "actions": n, "proposed": n}.
const char* const SourceVariable = "VORENDA_DRAG_SOURCE";
const QPoint SourcePos(40, 40);
const QPoint ViewPos(400, 100);

// The second client: a small window that starts a drag of its data when the pointer
// moves with the button down, and reports the drag's result.
class DragSource : public QWidget
{
public:
    explicit DragSource(const QJsonObject& spec)
        : spec(spec)
    {
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || dragging)
            return;
        dragging = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        const QJsonObject formats = spec.value(QStringLiteral("formats")).toObject();
        for (auto format = formats.begin(); format != formats.end(); ++format)
            data->setData(format.key(), format.value().toString().toUtf8());
        drag->setMimeData(data);
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::darkCyan);
        drag->setPixmap(pixmap);
        const Qt::DropAction action = drag->exec(Qt::DropActions(spec.value(QStringLiteral("actions")).toInt()),
                                                 Qt::DropAction(spec.value(QStringLiteral("proposed")).toInt()));
        std::printf("drag-source-result %d\n", int(action));
        std::fflush(stdout);
        // The target fetches the data after the drop: the source must outlive it a while.
        QTimer::singleShot(3000, [] { QCoreApplication::exit(0); });
    }

private:
    QJsonObject spec;
    bool dragging = false;
};

[[noreturn]] void runDragSource(const QJsonObject& spec)
{
    int code = 2;
    {
        DragSource source(spec);
        source.setGeometry(QRect(SourcePos, QSize(120, 120)));
        source.show();
        if (QTest::qWaitForWindowExposed(&source)) {
            std::printf("drag-source-ready\n");
            std::fflush(stdout);
            code = QCoreApplication::exec();
        }
    }
    // This process only serves the other one: no test report, no leak report of the
    // half-run test framework, and its private home goes with it.
    QDir(TestEnvironment::instance()->root()).removeRecursively();
    std::fflush(stdout);
    _exit(code);
}

} // namespace

void TestViewDragDropX11::initTestCase()
{
    const QByteArray spec = qgetenv(SourceVariable);
    if (!spec.isEmpty())
        runDragSource(QJsonDocument::fromJson(spec).object());
}

void TestViewDragDropX11::dragFromAnotherClient_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("executable");
    // The formats besides the file's URI list; "%1" stands for the URI.
    QTest::addColumn<QVariantMap>("formats");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("answer");

    const QVariantMap uriList{{QStringLiteral("text/uri-list"), QStringLiteral("%1\r\n")}};
    const int copy = Qt::CopyAction;
    const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
    QTest::newRow("file, copy") << "dropped file.txt" << false << uriList << copy << true << copy;
    QTest::newRow("file, copy or move") << "dropped file.txt" << false << uriList << copyOrMove << true << copy;
    QTest::newRow("file, link or move") << "dropped file.txt" << false << uriList
                                        << int(Qt::LinkAction | Qt::MoveAction) << true << int(Qt::LinkAction);
    QTest::newRow("file, move alone") << "dropped file.txt" << false << uriList << int(Qt::MoveAction) << false
                                      << int(Qt::IgnoreAction);
    QTest::newRow("web address as text, copy or move")
        << QString() << false << QVariantMap{{QStringLiteral("text/plain"), QStringLiteral("https://example.com/x")}}
        << copyOrMove << true << copy;
    // A Qt client offers text/x-moz-url beside a URI list as a browser does; a file
    // manager marks its list of files.
    QTest::newRow("browser's link to a launcher") << "unpacked.desktop" << true << uriList << copyOrMove << false
                                                  << int(Qt::IgnoreAction);
    QVariantMap fileManager = uriList;
    fileManager.insert(QStringLiteral("x-special/gnome-icon-list"), QStringLiteral("%1\r\n"));
    QTest::newRow("file manager's launcher") << "unpacked.desktop" << true << fileManager << copyOrMove << true
                                             << copy;
}

void TestViewDragDropX11::dragFromAnotherClient()
{
    QFETCH(QString, fileName);
    QFETCH(bool, executable);
    QFETCH(QVariantMap, formats);
    QFETCH(int, actions);
    QFETCH(bool, added);
    QFETCH(int, answer);
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QUrl url = QUrl(formats.value(QStringLiteral("text/plain")).toString());
    if (!fileName.isEmpty()) {
        const QString path = dir.filePath(fileName);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(executable ? "[Desktop Entry]\nType=Application\nName=Unpacked\nExec=true\n" : "content");
        file.close();
        if (executable)
            QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
        url = QUrl::fromLocalFile(path);
    }
    QJsonObject sourceFormats;
    for (auto format = formats.cbegin(); format != formats.cend(); ++format)
        sourceFormats.insert(format.key(), format.value().toString().replace(QStringLiteral("%1"),
                                                                             QString::fromLatin1(url.toEncoded())));
    const QJsonObject spec{{QStringLiteral("formats"), sourceFormats},
                           {QStringLiteral("actions"), actions},
                           {QStringLiteral("proposed"), actions & Qt::MoveAction ? int(Qt::MoveAction) : actions}};

    ThumbnailView view;
    ViewOwner owner;
    owner.attach(&view);
    view.setGeometry(QRect(ViewPos, QSize(300, 300)));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QProcess source;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SourceVariable),
                       QString::fromUtf8(QJsonDocument(spec).toJson(QJsonDocument::Compact)));
    source.setProcessEnvironment(environment);
    source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    source.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(source.waitForStarted(10000));
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += source.readAllStandardOutput()).contains("drag-source-ready"), 20000);

    // Press in the source window, move past the drag distance, travel onto the view
    // in steps (each one an XDND position message), and release there.
    const QPoint press = SourcePos + QPoint(60, 60);
    const QPoint drop = ViewPos + QPoint(150, 150);
    QStringList script{QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y()),
                       QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
                       QStringLiteral("sleep"), QStringLiteral("0.3")};
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = press + (drop - press) * step / 8;
        script << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
               << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    script << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess pointer;
    pointer.start(xdotool, script);
    QVERIFY(pointer.waitForStarted(5000));

    // Both programs keep running their event loops while the pointer travels; the
    // source ends a while after its drag, whatever the answer.
    QTRY_COMPARE_WITH_TIMEOUT(pointer.state(), QProcess::NotRunning, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(source.state(), QProcess::NotRunning, 30000);
    output += source.readAllStandardOutput();
    QCOMPARE(source.exitCode(), 0);
    QVERIFY2(output.contains("drag-source-result " + QByteArray::number(answer)), output.constData());
    // A drop's links are added once the drop has returned.
    QTest::qWait(0);
    if (added) {
        QTRY_COMPARE_WITH_TIMEOUT(view.getAllItems().count(), 1, 10000);
        QCOMPARE(owner.createdUrls, QList<QUrl>{url});
        QCOMPARE(view.getAllItems().first()->toolTip(), url.toString());
    } else {
        QCOMPARE(view.getAllItems().count(), 0);
        QCOMPARE(owner.createdUrls, QList<QUrl>());
    }
}

VORENDA_TEST_MAIN(TestViewDragDropX11)
#include "tst_viewdragdrop_x11.moc"
