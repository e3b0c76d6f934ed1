#include "HostileImages.h"
#include "PictureFormats.h"
#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TestPictures.h"
#include "TextProbe.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <sys/stat.h>

// The real program on a real X server, with the real image helper, wearing a user's
// style whose pattern cannot be used, or given a file as an item's picture that cannot
// be: the cabinet's bar (and the item's properties) tells why once the cabinet shows, in the user's language and in
// words a user understands, while the log keeps the helper's own words.
class TestPictureRefusalsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void patternRefusalIsToldOnTheBar_data();
    void patternRefusalIsToldOnTheBar();
    void customThumbnailRefusalIsToldOnTheBar_data();
    void customThumbnailRefusalIsToldOnTheBar();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    bool writeStyle(const QString& pattern) const;
    // Whether a shown window holds the text `text`.
    bool shows(const QString& text) const;

    RunningVorenda vorenda;
    TextProbe probe;
    QTemporaryDir dir;
};

bool TestPictureRefusalsX11::writeStyle(const QString& pattern) const
{
    QDir().mkpath(vorenda.store() + QStringLiteral("Styles"));
    const QByteArray escaped = pattern.toHtmlEscaped().toUtf8();
    return HostileImages::write(vorenda.store() + QStringLiteral("Styles/refused.xml"),
                                "<?xml version='1.0'?>\n<!DOCTYPE Vorenda-CabinetStyle>\n"
                                "<Style id='Refused' name='Refused'>"
                                "<Cabinet color='#808080' pattern='" + escaped + "'/>"
                                "<Shelf color='#808080'/><Category color='#808080'/></Style>\n");
}

bool TestPictureRefusalsX11::shows(const QString& text) const
{
    for (const TextProbe::Window& window : probe.windows()) {
        if (window.names().contains(text))
            return true;
    }
    return false;
}

void TestPictureRefusalsX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    QVERIFY(dir.isValid());
    QVERIFY(HostileImages::write(path(QStringLiteral("huge.heic")),
                                 HostileImages::withHeifSize(PictureFormats::written(TestPictures::gradient(64, 48),
                                                                                     "heic"),
                                                             QSize(16384, 16384))));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.png"))).constData(), 0600), 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.png"))));
    QVERIFY(HostileImages::write(path(QStringLiteral("text.png")), "plain text, not a picture"));
    // Far more pixels than any camera takes, in a few kilobytes.
    QVERIFY(HostileImages::write(path(QStringLiteral("huge.png")), HostileImages::flatPng(20000)));

    // A first start makes the cabinet; it is then told to wear the user's style.
    QVERIFY(vorenda.configure(true));
    QVERIFY(vorenda.firstCabinetWearing(QStringLiteral("Refused")));
}

void TestPictureRefusalsX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
    vorenda.setLanguage(QStringLiteral("en"));
}

void TestPictureRefusalsX11::patternRefusalIsToldOnTheBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("log"); // what the log line says of it, in the helper's words

    const QString tooMuch = QStringLiteral("too much memory");
    const QString noFile = QStringLiteral("not a regular file");
    const QString noPicture = QStringLiteral("no picture");
    QTest::newRow("en, too large") << "en" << "huge.heic"
                                   << "The pattern huge.heic cannot be used: it is too large (16384 × 16384 pixels)"
                                   << tooMuch;
    QTest::newRow("de, too large") << "de" << "huge.heic"
                                   << "Das Muster huge.heic kann nicht verwendet werden: es ist zu groß "
                                      "(16384 × 16384 Pixel)"
                                   << tooMuch;
    QTest::newRow("es, too large") << "es" << "huge.heic"
                                   << "No se puede usar el patrón huge.heic: es demasiado grande "
                                      "(16384 × 16384 píxeles)"
                                   << tooMuch;
    QTest::newRow("en, FIFO") << "en" << "fifo.png"
                              << "The pattern fifo.png cannot be used: it is not a file that holds a picture"
                              << noFile;
    QTest::newRow("de, link to /dev/zero") << "de" << "zero.png"
                                           << "Das Muster zero.png kann nicht verwendet werden: es ist keine Datei, "
                                              "die ein Bild enthält"
                                           << noFile;
    QTest::newRow("es, FIFO") << "es" << "fifo.png"
                              << "No se puede usar el patrón fifo.png: no es un archivo que contenga una imagen"
                              << noFile;
    QTest::newRow("en, no picture") << "en" << "text.png"
                                    << "The pattern text.png cannot be used: it is not a picture Vorenda can read"
                                    << noPicture;
    QTest::newRow("de, no picture") << "de" << "text.png"
                                    << "Das Muster text.png kann nicht verwendet werden: es ist kein Bild, das "
                                       "Vorenda lesen kann"
                                    << noPicture;
    QTest::newRow("es, no picture") << "es" << "text.png"
                                    << "No se puede usar el patrón text.png: no es una imagen que Vorenda pueda leer"
                                    << noPicture;
}

void TestPictureRefusalsX11::patternRefusalIsToldOnTheBar()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, bar);
    QFETCH(QString, log);

    QVERIFY(writeStyle(path(file)));
    QVERIFY(vorenda.setLanguage(language));
    vorenda.useTextProbe(&probe);
    const int linesBefore = RunningVorenda::logLines().size();
    QVERIFY(vorenda.start());
    // The cabinet of the first start shows on the hotkey, after the refusal may have come.
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    QVERIFY2(QTest::qWaitFor([&] { return shows(bar); }, 60000), qPrintable(bar));
    const QString logged = QStringLiteral("Pattern '%1' not read: ").arg(path(file));
    const QString line = RunningVorenda::logLines().mid(linesBefore).filter(logged).value(0);
    QVERIFY2(line.contains(log), qPrintable(line));
    QVERIFY(vorenda.terminate(30000));
}

void TestPictureRefusalsX11::customThumbnailRefusalIsToldOnTheBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");    // the menu's "Set Custom Thumbnail..."
    QTest::addColumn<QString>("dialog");     // the file dialog's title
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("told");       // what the item's properties say of its picture

    QTest::newRow("en, FIFO") << "en" << "fifo.png" << "Set Custom Thumbnail..." << "Select Image"
                              << "The picture fifo.png cannot be used as a thumbnail: it is not a file that "
                                 "holds a picture"
                              << "not made: it is not a file that holds a picture";
    QTest::newRow("de, link to /dev/zero")
        << "de" << "zero.png" << "Eigenes Vorschaubild festlegen..." << "Bild auswählen"
        << "Das Bild zero.png kann nicht als Vorschaubild verwendet werden: es ist keine Datei, die ein Bild "
           "enthält"
        << "nicht erstellt: es ist keine Datei, die ein Bild enthält";
    QTest::newRow("en, too large") << "en" << "huge.png" << "Set Custom Thumbnail..." << "Select Image"
                                   << "The picture huge.png cannot be used as a thumbnail: it is too large "
                                      "(20000 × 20000 pixels)"
                                   << "not made: it is too large (20000 × 20000 pixels)";
    QTest::newRow("es, no picture") << "es" << "text.png" << "Establecer miniatura propia..."
                                    << "Seleccionar imagen"
                                    << "No se puede usar la imagen text.png como miniatura: no es una imagen "
                                       "que Vorenda pueda leer"
                                    << "no creada: no es una imagen que Vorenda pueda leer";
}

void TestPictureRefusalsX11::customThumbnailRefusalIsToldOnTheBar()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, bar);
    QFETCH(QString, told);

    QVERIFY(writeStyle(QString()));
    QVERIFY(vorenda.setLanguage(language));
    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    const QString cabinet = RunningVorenda::waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    const QString note = path(QStringLiteral("note-%1-%2.txt").arg(language, file));
    QVERIFY(HostileImages::write(note, "a note\n"));
    // Measured where the cabinet stops: one restored to its saved place may still move.
    const QRect geometry = RunningVorenda::waitForPlacedWindow(probe, cabinet);
    QVERIFY(!geometry.isEmpty());
    const QImage before = RunningVorenda::grabScreen(geometry);
    QVERIFY(vorenda.holdOnClipboard({QUrl::fromLocalFile(note)}));
    QVERIFY(RunningVorenda::pasteInto(cabinet));
    // The bar counts the new item, in whatever language; then it stands where the
    // screen changed.
    const QRegularExpression counted(QStringLiteral("^0 \\S+, %1 \\S+$").arg(vorenda.savedItems().size() + 1));
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const TextProbe::Window& window : probe.windows()) {
                if (!window.names().filter(counted).isEmpty())
                    return true;
            }
            return false;
        },
        30000));
    QRect item;
    QVERIFY(QTest::qWaitFor(
        [&] {
            item = RunningVorenda::changedArea(before, RunningVorenda::grabScreen(geometry));
            return !item.isEmpty();
        },
        30000));
    item.translate(geometry.topLeft());

    // The item's menu, and the file typed into the dialog.
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("mousemove"), QString::number(item.center().x()), QString::number(item.center().y())}));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
    QVERIFY(RunningVorenda::clickWhenShown(probe, QStringLiteral("PopupMenu"), command));
    QVERIFY(!probe.waitForWindow(QString(), dialog, 30000).isNull());
    // The dialog's name field has the focus: a whole path there chooses that file.
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                     path(file)}));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Return")}));

    QVERIFY2(QTest::qWaitFor([&] { return shows(bar); }, 60000), qPrintable(bar));
    // Still told once the dialog is gone and the cabinet is active again.
    QVERIFY(QTest::qWaitFor([&] { return probe.window(QString(), dialog).isNull(); }, 30000));
    QVERIFY2(shows(bar), qPrintable(bar));
    // The item's properties (F3 on the item the menu chose) say why its picture stays.
    QVERIFY(RunningVorenda::rightClickUntilMenu([&item] { return std::optional<QPoint>(item.center()); },
                                                [] { return RunningVorenda::waitForMenus(1, 10000); }));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("Escape")}));
    QVERIFY(RunningVorenda::waitForMenus(0));
    QVERIFY(RunningVorenda::pressKeys({QStringLiteral("F3")}));
    QVERIFY2(QTest::qWaitFor([&] { return shows(told); }, 30000), qPrintable(told));
    QVERIFY(vorenda.terminate(30000));
}

VORENDA_TEST_MAIN(TestPictureRefusalsX11)
#include "tst_picturerefusals_x11.moc"
