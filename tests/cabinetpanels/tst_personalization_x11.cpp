#include "RunningVorenda.h"
#include "TestEnvironment.h"
#include "TextProbe.h"

#include "PanelWindowsX11.h"
#include "PersonalizationFixtures.h"

#include <QDir>
#include <QXmlStreamReader>

// The real program on a real X server: the cabinet's Personalize menu opens the
// panel; a style chosen on the Style page is previewed on the cabinet, Cancel leaves
// the saved style alone and OK makes the cabinet's data file name the new style.
// Each page is kept as a screenshot.
class TestPersonalizationX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void cancelKeepsAndOkChangesTheSavedStyle();

private:
    QString savedStyle() const;
    static void keepScreenshot(const QString& window, const QString& name);
    // Waits until the panel `window` shows the page `frame` of the model whole: a label
    // of it stands where the model places it, the slide to it over.
    bool waitForPage(const QString& window, QWidget* frame) const;
    // Waits until the list of the style box is open (`open`) or closed.
    bool waitForStyleList(bool open) const;

    RunningVorenda vorenda;
    TextProbe probe;
    QString cabinetId;
};

void TestPersonalizationX11::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X server (run under xvfb-run)");
    warmUpJpegDecoder();
    TestEnvironment::instance()->initializeGlobals();
    VorendaGlobal::load();
    QVERIFY(vorenda.configure());
}

void TestPersonalizationX11::cleanupTestCase()
{
    delete PersonalizationWidget::instance();
}

void TestPersonalizationX11::cleanup()
{
    vorenda.stop();
    vorenda.useTextProbe(nullptr);
}

QString TestPersonalizationX11::savedStyle() const
{
    QFile file(vorenda.dataFile(cabinetId));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no data file>");
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Personalization"))
            return xml.attributes().value(QStringLiteral("style")).toString();
    }
    return QStringLiteral("<no style>");
}

void TestPersonalizationX11::keepScreenshot(const QString& window, const QString& name)
{
    QVERIFY(RunningVorenda::saveScreenshot(RunningVorenda::grabWindow(window), name));
}

bool TestPersonalizationX11::waitForPage(const QString& window, QWidget* frame) const
{
    // Where the model places one of the page's labels with the page in view.
    PersonalizationWidget* model = PersonalizationWidget::instance();
    const QList<QWidget*> pages{model->generalFrame, model->appearanceFrame, model->styleFrame};
    // Only the page shown is laid out.
    model->showPanel(pages.indexOf(frame), false);
    const QLabel* label = nullptr;
    for (const QLabel* shown : frame->findChildren<QLabel*>()) {
        if (!shown->text().isEmpty() && shown->isVisibleTo(frame)) {
            label = shown;
            break;
        }
    }
    if (!label)
        return false;
    const QRect at(RunningVorenda::windowGeometry(window).topLeft() + label->mapTo(model, QPoint()), label->size());
    const bool shown = QTest::qWaitFor(
        [&] { return probe.window(QString(), label->text()).rectOf(label->text()) == at; }, 15000);
    if (!shown)
        qWarning("the page with \"%s\" did not come into view", qPrintable(label->text()));
    return shown;
}

bool TestPersonalizationX11::waitForStyleList(bool open) const
{
    // The list open is a window of its own, without a title, that names the styles.
    const auto listed = [&] {
        for (const TextProbe::Window& window : probe.windows()) {
            const QStringList names = window.names();
            if (window.title().isEmpty() && names.contains(QStringLiteral("Wood #2"))
                && names.contains(QStringLiteral("Wood #3")))
                return true;
        }
        return false;
    };
    const bool done = QTest::qWaitFor([&] { return listed() == open; }, 15000);
    if (!done)
        qWarning("the list of styles did not %s", open ? "open" : "close");

    return done;
}

void TestPersonalizationX11::cancelKeepsAndOkChangesTheSavedStyle()
{
    PersonalizationWidget* model = PersonalizationWidget::instance();
    model->setAttribute(Qt::WA_DontShowOnScreen);
    model->QWidget::show();

    vorenda.useTextProbe(&probe);
    QVERIFY(vorenda.start());
    QString cabinet = vorenda.waitForCabinet();
    QVERIFY(!cabinet.isEmpty());
    // The first run's windows could cover the cabinet.
    QVERIFY(RunningVorenda::dismissFirstRunWindows());
    QTRY_COMPARE_WITH_TIMEOUT(vorenda.listedIds().size(), 1, 10000);
    cabinetId = vorenda.listedIds().first();
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Personalize")).isNull());

    QString panel = openPersonalizationPanel(cabinet);
    QVERIFY(!panel.isEmpty());
    QVERIFY(waitForPage(panel, model->generalFrame));
    keepScreenshot(panel, QStringLiteral("personalization-general.png"));
    QVERIFY(clickInPanel(panel, model->appearanceButton));
    QVERIFY(waitForPage(panel, model->appearanceFrame));
    keepScreenshot(panel, QStringLiteral("personalization-appearance.png"));
    QVERIFY(clickInPanel(panel, model->styleButton));
    QVERIFY(waitForPage(panel, model->styleFrame));
    keepScreenshot(panel, QStringLiteral("personalization-style.png"));

    // Another built-in style, the one after the cabinet's, previewed at once.
    const QImage before = RunningVorenda::grabWindow(cabinet);
    QVERIFY(clickInPanel(panel, model->styleComboBox));
    QVERIFY(waitForStyleList(true));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QVERIFY(waitForStyleList(false));
    QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::grabWindow(cabinet) != before, 30000);
    keepScreenshot(panel, QStringLiteral("style-editor.png"));
    // Moved aside, the panel shows the whole cabinet in the previewed style, once the
    // cabinet has drawn what the panel uncovered (where it covered any).
    const QImage covered = RunningVorenda::grabWindow(cabinet);
    QVERIFY(RunningVorenda::xdotool(
        {QStringLiteral("windowmove"), QStringLiteral("--sync"), panel, QStringLiteral("0"), QStringLiteral("0")}));
    const bool uncovered = QTest::qWaitFor([&] { return RunningVorenda::grabWindow(cabinet) != covered; }, 3000);
    Q_UNUSED(uncovered)
    keepScreenshot(cabinet, QStringLiteral("style-editor-preview.png"));

    // Cancel: the cabinet goes back and saves the style it had.
    QVERIFY(clickInPanel(panel, model->cancelButton));
    QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::visibleWindows(QStringLiteral("^Vorenda Personalization$")).isEmpty(),
                             30000);
    QVERIFY(vorenda.terminate());
    QCOMPARE(savedStyle(), QStringLiteral("Wood #2"));

    // OK: the data file names the new style.
    QVERIFY(vorenda.start());
    QVERIFY(RunningVorenda::showCabinetByHotkey());
    cabinet = RunningVorenda::cabinetWindows().value(0);
    QVERIFY(!probe.waitForWindow(QString(), QStringLiteral("Personalize")).isNull());
    panel = openPersonalizationPanel(cabinet);
    QVERIFY(!panel.isEmpty());
    QVERIFY(waitForPage(panel, model->generalFrame));
    QVERIFY(clickInPanel(panel, model->styleButton));
    QVERIFY(waitForPage(panel, model->styleFrame));
    QVERIFY(clickInPanel(panel, model->styleComboBox));
    QVERIFY(waitForStyleList(true));
    QVERIFY(RunningVorenda::xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QVERIFY(waitForStyleList(false));
    QVERIFY(clickInPanel(panel, model->okButton));
    QTRY_VERIFY_WITH_TIMEOUT(RunningVorenda::visibleWindows(QStringLiteral("^Vorenda Personalization$")).isEmpty(),
                             30000);
    QVERIFY(vorenda.terminate());
    QCOMPARE(savedStyle(), QStringLiteral("Wood #3"));
}

VORENDA_TEST_MAIN(TestPersonalizationX11)
#include "tst_personalization_x11.moc"
