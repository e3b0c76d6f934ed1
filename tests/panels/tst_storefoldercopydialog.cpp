#include "TestEnvironment.h"

#include "HeldStoreCopy.h"
#include "StoreCopyFixtures.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

namespace {

bool waitForEnd(StoreFolderCopyDialog& dialog)
{
    bool complete = false;
    QEventLoop copying;
    QObject::connect(&dialog, &StoreFolderCopyDialog::copyEnded, &copying, [&](bool result) {
        complete = result;
        copying.quit();
    });
    copying.exec();
    return complete;
}

} // namespace

// The window of a store folder copy: the copy runs on its worker thread while the GUI
// thread shows its progress, and Cancel or a quit of the program takes it back.
class TestStoreFolderCopyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void progressReachesTheWindowWhileTheCopyRuns_data();
    void progressReachesTheWindowWhileTheCopyRuns();
    void cancelAtAFileUndoesTheCopy();
    // Last: the application's quit comes once.
    void quitDuringTheCopyUndoesIt();

private:
    QString from;
    QString to;
};

void TestStoreFolderCopyDialog::initTestCase()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TestStoreFolderCopyDialog::init()
{
    from = TestEnvironment::instance()->root() + QStringLiteral("/store");
    to = TestEnvironment::instance()->root() + QStringLiteral("/new store");
    QDir(from).removeRecursively();
    QDir(to).removeRecursively();
    QVERIFY(writeFile(from + QStringLiteral("/Vorenda.dat"), "main list"));
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})
        QVERIFY(writeFile(from + QStringLiteral("/Data/%1.dat").arg(name), name.toUtf8()));
    QVERIFY(writeFile(to + QStringLiteral("/Data/a.dat"), "older a"));
    QVERIFY(writeFile(to + QStringLiteral("/notes.txt"), "notes"));
}

void TestStoreFolderCopyDialog::progressReachesTheWindowWhileTheCopyRuns_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("count");
    QTest::newRow("English") << "en" << "Moving the Store Folder" << "5 of 5 files copied";
    QTest::newRow("German") << "de" << "Ablageordner wird verschoben" << "5 von 5 Dateien kopiert";
    QTest::newRow("Spanish") << "es" << "Moviendo la carpeta de almacenamiento" << "5 de 5 archivos copiados";
}

void TestStoreFolderCopyDialog::progressReachesTheWindowWhileTheCopyRuns()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, count);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/Translations/Vorenda_%1.qm").arg(language)));
    QApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&] { QApplication::removeTranslator(&translator); });

    StoreFolderCopyDialog dialog;
    bool shownModal = false;
    HeldStoreCopy held(dialog, 1, [&] { shownModal = dialog.isVisible() && dialog.isModal(); });
    dialog.start(from, to);
    QVERIFY(waitForEnd(dialog));

    QVERIFY(!held.onGuiThread);
    QVERIFY(held.stepped);
    QVERIFY(shownModal);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.progressBar->maximum(), 5);
    QCOMPARE(dialog.progressBar->value(), 5);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.countLabel->text(), count);
    // Unfinished until the settings name the folder, which the preferences do.
    QVERIFY(StoreFolderCopy::holdsUnfinishedCopy(to));
    StoreFolderCopy::adopted(to);
    QMap<QString, QByteArray> expected = filesBelow(from);
    expected.insert(QStringLiteral("notes.txt"), "notes");
    QCOMPARE(filesBelow(to), expected);
}

void TestStoreFolderCopyDialog::cancelAtAFileUndoesTheCopy()
{
    const QMap<QString, QByteArray> source = filesBelow(from);
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QStringList targetEntries = entriesBelow(to);

    StoreFolderCopyDialog dialog;
    HeldStoreCopy held(dialog, 3, [&] {
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        QVERIFY(!dialog.cancelButton->isEnabled());
        QVERIFY(dialog.stepLabel->text().startsWith(QStringLiteral("Cancelling")));
    });
    dialog.start(from, to);
    QVERIFY(!waitForEnd(dialog));

    QVERIFY(held.stepped);
    QVERIFY(dialog.copier()->wasCancelled());
    QVERIFY(dialog.copier()->copy()->failed().isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(filesBelow(to), target);
    QCOMPARE(entriesBelow(to), targetEntries);
    QCOMPARE(filesBelow(from), source);
}

// The program's event loop ends (Ctrl+Q, SIGTERM) while the copy is at its second file.
// The copy is let go only when the quit has begun, so it may end at any point after;
// whatever it did is taken back before the quit goes on.
void TestStoreFolderCopyDialog::quitDuringTheCopyUndoesIt()
{
    const QMap<QString, QByteArray> source = filesBelow(from);
    const QMap<QString, QByteArray> target = filesBelow(to);
    const QStringList targetEntries = entriesBelow(to);

    std::unique_ptr<HeldStoreCopy> held;
    // Connected before the copy's own, so it runs first.
    const QMetaObject::Connection letGo =
        connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { held->release(); });
    StoreFolderCopyDialog dialog;
    held = std::make_unique<HeldStoreCopy>(dialog, 2, [] { QCoreApplication::quit(); });
    QSignalSpy ended(&dialog, &StoreFolderCopyDialog::copyEnded);
    dialog.start(from, to);
    QCoreApplication::exec();
    disconnect(letGo);

    QVERIFY(held->stepped);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    // The copy may have reached its last file meanwhile: cancelled all the same, and undone.
    QVERIFY(dialog.copier()->wasCancelled());
    QCOMPARE(filesBelow(to), target);
    QCOMPARE(entriesBelow(to).filter(QRegularExpression(QStringLiteral("^(?!\\.vorenda-copy-)"))), targetEntries);
    QCOMPARE(filesBelow(from), source);
}

VORENDA_TEST_MAIN(TestStoreFolderCopyDialog)

#include "tst_storefoldercopydialog.moc"
