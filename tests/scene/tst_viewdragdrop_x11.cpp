#include "DragSourceRun.h"
#include "TestEnvironment.h"

#include "InteractionFixtures.h"

#include <QStandardPaths>
#include <QTemporaryDir>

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

const QRect SourceArea(40, 40, 120, 120);
const QPoint ViewPos(400, 100);

} // namespace

void TestViewDragDropX11::initTestCase()
{
    DragSourceRun::serveIfAsked();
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
    // A Qt client offers text/x-moz-url beside its own URI list: a list of files. A
    // browser offers _NETSCAPE_URL beside its links; a file manager marks its files.
    QTest::newRow("Qt program's launcher") << "unpacked.desktop" << true << uriList << copyOrMove << true << copy;
    QVariantMap browser = uriList;
    browser.insert(QStringLiteral("_NETSCAPE_URL"), QStringLiteral("%1\nUnpacked"));
    QTest::newRow("browser's link to a launcher") << "unpacked.desktop" << true << browser << copyOrMove << false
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
    DragSourceRun::Offer offer;
    for (auto format = formats.cbegin(); format != formats.cend(); ++format)
        offer.formats.insert(format.key(), format.value().toString()
                                               .replace(QStringLiteral("%1"), QString::fromLatin1(url.toEncoded()))
                                               .toUtf8());
    offer.actions = Qt::DropActions(actions);
    offer.proposed = actions & Qt::MoveAction ? Qt::MoveAction : Qt::DropAction(actions);
    offer.area = SourceArea;

    ThumbnailView view;
    ViewOwner owner;
    owner.attach(&view);
    view.setGeometry(QRect(ViewPos, QSize(300, 300)));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    DragSourceRun source;
    QVERIFY(source.start(offer));
    int answered = -1;
    QVERIFY(source.dragTo(ViewPos + QPoint(150, 150), &answered));
    QCOMPARE(answered, answer);
    // A drop's links are added once the drop has returned, while the source still
    // holds its data.
    if (added) {
        QTRY_COMPARE_WITH_TIMEOUT(view.getAllItems().count(), 1, 10000);
        QCOMPARE(owner.createdUrls, QList<QUrl>{url});
        QCOMPARE(view.getAllItems().first()->toolTip(), url.toString());
    } else {
        QCOMPARE(view.getAllItems().count(), 0);
        QCOMPARE(owner.createdUrls, QList<QUrl>());
    }
    QVERIFY(source.finish());
}

VORENDA_TEST_MAIN(TestViewDragDropX11)
#include "tst_viewdragdrop_x11.moc"
