/*
 * Tests exercise the help window through its single instance: HelpWidget::instance() returns the
 * same window on every call, and cleanup deletes it, so the next test builds a new window and
 * loads its guide again. A GuideTranslator is installed only around the instance() call. The tests
 * rely on the guide being chosen while the window is built, from the HelpWidget context's
 * translation of the English guide's path. partsOf walks a QTextDocument and collects its anchor
 * names, internal links and picture names. The guide tests compare these lists across languages,
 * check that each link has a target, and check that each picture can be loaded or drawn at one and
 * two device pixels per pixel.
 */
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "HelpWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTranslator>

namespace {

// Names the guide of another language, as a translation of the program does.
class GuideTranslator : public QTranslator
{
public:
    // Holds the path to hand back for the English guide's path; it is kept as given, empty
    // included.
    explicit GuideTranslator(const QString& path)
        : path(path)
    {
    }
    // With no catalogue loaded, the base class would call itself empty; this translator answers
    // one string, so it reports that it is not empty.
    bool isEmpty() const override { return false; }
    // Only the English guide's path in the HelpWidget context is replaced; every other text gets a
    // null QString, which QCoreApplication treats as no translation, so it keeps its source text.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QLatin1String(context) == QLatin1String("HelpWidget")
            && QLatin1String(source) == QLatin1String(":/Resources/Help/mac/en/gettingstarted.txt"))
            return path;
        return QString();
    }

private:
    QString path;
};

// For example, "de" gives ":/Resources/Help/mac/de/gettingstarted.txt", the same form as the
// source string GuideTranslator matches.
QString guideFile(const QString& language)
{
    return QStringLiteral(":/Resources/Help/mac/%1/gettingstarted.txt").arg(language);
}

// The guide's anchor names, its internal links and its pictures.
struct GuideParts
{
    QStringList anchors;
    QStringList links;
    QStringList pictures;
};

// Entries keep the document's order and any duplicates, so comparing two GuideParts also checks
// the order of chapters and pictures. Anchor names come from every fragment; a link is taken only
// from an anchor format with a non-empty href, and a picture only from an image format.
GuideParts partsOf(const QTextDocument& document)
{
    GuideParts parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            parts.anchors << format.anchorNames();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                parts.links << format.anchorHref();
            if (format.isImageFormat())
                parts.pictures << format.toImageFormat().name();
        }
    }
    return parts;
}

} // namespace

// The help window: one window along the right screen edge, the guide in the user's
// language, its links, and the guides themselves.
class TestHelpWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::instance()->initializeGlobals(); }
    // Deleting the single instance makes the next instance() build a new window, with the guide of
    // whatever translator is installed at that moment.
    void cleanup() { delete HelpWidget::instance(); }

    void oneWindowAlongTheRightEdge();
    void linksScrollOrClose();
    void keys();
    void guideOfTheLanguage_data();
    void guideOfTheLanguage();
    void guideIsWhole_data();
    void guideIsWhole();
    void picturesForTheScreen_data();
    void picturesForTheScreen();
};

void TestHelpWidget::oneWindowAlongTheRightEdge()
{
    HelpWidget* help = HelpWidget::instance();
    QCOMPARE(HelpWidget::instance(), help);
    QVERIFY(!HelpWidget::visible());
    help->show();
    // The second show must neither open a second window nor replace the instance.
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(HelpWidget::visible());
    QCOMPARE(HelpWidget::instance(), help);
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help->windowIcon().isNull());

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame, not the client area, must touch the available area's right edge and cover its
    // full height.
    QCOMPARE(help->frameGeometry().right(), available.right());
    QCOMPARE(help->frameGeometry().top(), available.top());
    QCOMPARE(help->frameGeometry().height(), available.height());
    QCOMPARE(help->width(), 662);

    // Closing only hides: the same window comes back.
    QPointer<HelpWidget> kept(help);
    closeFromTitleBar(help);
    QTRY_VERIFY(!help->isVisible());
    // The QPointer would be null if closing had deleted the window.
    QVERIFY(kept);
    QCOMPARE(HelpWidget::instance(), help);
}

void TestHelpWidget::linksScrollOrClose()
{
    HelpWidget* help = HelpWidget::instance();
    // The height is fixed so that the guide is taller than the view; otherwise the jump to
    // "#shortcuts" could not move the scroll bar above 0.
    help->resize(662, 500);
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QScrollBar* scroll = help->textBrowser->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);

    // Called directly on the window; the "#close" link further down instead goes through the text
    // browser's signal, so it also checks the connection.
    help->anchorClicked(QUrl(QStringLiteral("#shortcuts")));
    QVERIFY(scroll->value() > 0);
    help->anchorClicked(QUrl(QStringLiteral("#contents")));
    // The contents stand right under the window's top.
    QVERIFY(scroll->value() < 20);
    QVERIFY(help->isVisible());

    // The link as the reader clicks it in the page.
    emit help->textBrowser->anchorClicked(QUrl(QStringLiteral("#close")));
    QVERIFY(!help->isVisible());
}

void TestHelpWidget::keys()
{
    HelpWidget* help = HelpWidget::instance();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    // Neither an ordinary letter nor Return closes the window; only Escape hides it.
    QTest::keyClick(help, Qt::Key_A);
    QTest::keyClick(help, Qt::Key_Return);
    QVERIFY(help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

void TestHelpWidget::guideOfTheLanguage_data()
{
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QString>("heading");
    QTest::newRow("no translation") << QString() << "Vorenda Quick Start Guide";
    QTest::newRow("German") << guideFile(QStringLiteral("de")) << "Vorenda – Erste Schritte";
    QTest::newRow("Spanish") << guideFile(QStringLiteral("es")) << "Guía de inicio rápido de Vorenda";
    // A guide path that does not exist leaves the browser empty, so the expected heading is empty
    // too.
    QTest::newRow("no such file") << QStringLiteral(":/Resources/Help/mac/xx/gettingstarted.txt") << "";
}

void TestHelpWidget::guideOfTheLanguage()
{
    QFETCH(QString, translated);
    QFETCH(QString, heading);
    GuideTranslator translator(translated);
    // For the "no translation" row the translator is never installed, and the English guide is
    // loaded.
    if (!translated.isEmpty())
        QCoreApplication::installTranslator(&translator);

    HelpWidget* help = HelpWidget::instance();
    // The translator is removed right after the window is built, so the text checked below must
    // come from the guide that was loaded at construction.
    QCoreApplication::removeTranslator(&translator);
    const QString text = help->textBrowser->toPlainText().trimmed();
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0).trimmed(), heading);
    if (heading.isEmpty()) {
        QVERIFY(text.isEmpty());
        return;
    }
    // The guide's pictures are found beside it.
    const GuideParts parts = partsOf(*help->textBrowser->document());
    QVERIFY(!parts.pictures.isEmpty());
    for (const QString& picture : parts.pictures) {
        const QVariant image = help->textBrowser->loadResource(QTextDocument::ImageResource, QUrl(picture));
        // loadResource may return a QImage, a QPixmap or raw file bytes inside the QVariant; any
        // one of these that is not empty counts as found.
        QVERIFY2(!image.value<QImage>().isNull() || !image.value<QPixmap>().isNull() || !image.toByteArray().isEmpty(),
                 qPrintable(picture));
    }
}

void TestHelpWidget::guideIsWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("quitKey");
    QTest::newRow("en") << "en" << "Ctrl+Q";
    QTest::newRow("de") << "de" << "Strg+Q";
    // As Qt's own Spanish names the key in the program's titles and menus.
    QTest::newRow("es") << "es" << "Control+Q";
}

void TestHelpWidget::guideIsWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, quitKey);
    // The guide files are read directly from the resources, not through the window, so each
    // language is checked no matter which translator is installed.
    QFile file(guideFile(language));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));

    QFile english(guideFile(QStringLiteral("en")));
    QVERIFY(english.open(QIODevice::ReadOnly));
    QTextDocument englishDocument;
    englishDocument.setHtml(QString::fromUtf8(english.readAll()));

    const GuideParts parts = partsOf(document);
    QVERIFY(parts.anchors.contains(QStringLiteral("contents")));
    QVERIFY(parts.links.contains(QStringLiteral("#close")));
    // Every link of the contents leads to a chapter of this guide.
    for (const QString& link : parts.links) {
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
        if (link != QLatin1String("#close"))
            QVERIFY2(parts.anchors.contains(link.mid(1)), qPrintable(link));
    }
    // The translations have every chapter and picture of the English guide.
    const GuideParts englishParts = partsOf(englishDocument);
    // The anchors and the pictures must match the English lists in the same order, not merely as
    // sets.
    QCOMPARE(parts.anchors, englishParts.anchors);
    QCOMPARE(parts.pictures, englishParts.pictures);
    for (const QString& picture : parts.pictures)
        QVERIFY2(QFile::exists(QStringLiteral(":/Resources/Help/mac/%1/%2").arg(language, picture)), qPrintable(picture));
    // The table of shortcuts has the quit key, which no menu shows where there is no status area.
    QVERIFY(document.toPlainText().contains(quitKey));
    // The Control key has one name throughout, the one the program's labels use.
    const QString control = quitKey.chopped(1);
    for (const QString& other : {QStringLiteral("Ctrl+"), QStringLiteral("Strg+"), QStringLiteral("Control+")}) {
        if (other != control)
            QVERIFY2(!document.toPlainText().contains(other), qPrintable(other));
    }
}

void TestHelpWidget::picturesForTheScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("ratio");
    // Six rows: each language at ratio 1 and ratio 2.
    for (const char* language : {"en", "de", "es"}) {
        QTest::addRow("%s 1x", language) << language << 1;
        QTest::addRow("%s 2x", language) << language << 2;
    }
}

// Each picture of the guide takes the place of its plain screenshot, and a screen of twice
// the pixels shows the doubled one pixel for pixel, not the plain one stretched.
void TestHelpWidget::picturesForTheScreen()
{
    QFETCH(QString, language);
    QFETCH(int, ratio);
    GuideTranslator translator(guideFile(language));
    QCoreApplication::installTranslator(&translator);
    HelpWidget* help = HelpWidget::instance();
    QCoreApplication::removeTranslator(&translator);

    QTextDocument* document = help->textBrowser->document();
    // The layout's handler for image objects is the code that draws each picture in the browser,
    // so drawing through it shows what the reader sees.
    QTextObjectInterface* pictures = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    QVERIFY(pictures);
    const GuideParts parts = partsOf(*document);
    // Each guide must name exactly three pictures.
    QCOMPARE(parts.pictures.size(), 3);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            // Only the file name is taken from the document, so the picture is always looked up in
            // the folder of the language under test.
            const QString plain = QStringLiteral(":/Resources/Help/mac/%1/%2")
                                      .arg(language, QFileInfo(format.name()).fileName());
            const QString shown =
                ratio == 1 ? plain : QString(plain).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
            const QImage expected = QImage(shown).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!expected.isNull(), qPrintable(shown));

            // Drawn in the place the plain screenshot covers.
            const QSize size = QImage(plain).size();
            // The canvas has ratio times as many device pixels as the plain screenshot, while its
            // logical size, set through the device pixel ratio, equals the plain size passed as
            // the drawing rectangle.
            QImage canvas(size * ratio, QImage::Format_RGB32);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            pictures->drawObject(&painter, QRectF(QPointF(0, 0), QSizeF(size)), document, fragment.position(), format);
            painter.end();
            // The ratio is set back to 1 so that the canvas is compared as plain device pixels
            // with the expected image, which was loaded at ratio 1.
            canvas.setDevicePixelRatio(1);
            QVERIFY2(canvas == expected, qPrintable(shown));
        }
    }
}

VORENDA_TEST_MAIN(TestHelpWidget)
#include "tst_helpwidget.moc"
