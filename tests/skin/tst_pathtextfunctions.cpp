/*
 * Checks free helpers for paths, file-name filters, delimited text fields, URL conversion,
 * one-line elided text, 32-character hashes, window placement on screens and a scoped override
 * cursor. Each data-driven slot pairs a _data function that fills rows with a body that fetches
 * the columns and compares one call's result. Geometry tests either build their expectations from
 * the primary screen's geometry, so they hold on any display, or pass explicit screen rectangles
 * so the result does not depend on the display at all. stringToUrl changes the process's current
 * directory and restores it before comparing.
 */
#include "TestEnvironment.h"

#include "OverrideCursor.h"
#include "PathFunctions.h"
#include "ScreenFunctions.h"
#include "TextFunctions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Qt Test runs the private slots in declaration order; each slot named X_data supplies the rows
// for the slot named X.
class TestPathTextFunctions : public QObject
{
    Q_OBJECT

private slots:
    void trailingSeparators_data();
    void trailingSeparators();
    void matchesFilters_data();
    void matchesFilters();
    void stringValueReadsFieldsInTurn();
    void stringValueWithoutEndMarker();
    void stringToUrl_data();
    void stringToUrl();
    void elidedTextIsOneLine();
    void hashes_data();
    void hashes();
    void screenPlacement();
    void cascadedPlacement_data();
    void cascadedPlacement();
    void visibleRect();
    void placeClearOfOthers_data();
    void placeClearOfOthers();
    void overrideCursorRestores();
    void placedOnNearestScreen_data();
    void placedOnNearestScreen();
    void cascadedApart_data();
    void cascadedApart();
};

// The rows show that adding appends a separator only when none ends the path, removing strips
// exactly one ("/home/a//" gives "/home/a/"), and an empty path stays empty both ways.
void TestPathTextFunctions::trailingSeparators_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("removed");
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("without") << "/home/a" << "/home/a/" << "/home/a";
    QTest::newRow("with") << "/home/a/" << "/home/a/" << "/home/a";
    QTest::newRow("two") << "/home/a//" << "/home/a//" << "/home/a/";
}

void TestPathTextFunctions::trailingSeparators()
{
    QFETCH(QString, path);
    QFETCH(QString, added);
    QFETCH(QString, removed);
    QCOMPARE(addTrailingSeparator(path), added);
    QCOMPARE(removeTrailingSeparator(path), removed);
}

// The rows show that an empty name, or an empty filter list, yields emptyResult rather than a
// match: "" against "*" with emptyResult false gives false. A filter must match the whole name
// ("a.jpg.txt" fails "*.jpg"), "?" matches one character, and any one matching filter is enough.
void TestPathTextFunctions::matchesFilters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("emptyResult");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("expected");
    QTest::newRow("case-insensitive") << "Photo.JPG" << QStringList{QStringLiteral("*.jpg")} << false << false << true;
    QTest::newRow("case-sensitive") << "Photo.JPG" << QStringList{QStringLiteral("*.jpg")} << false << true << false;
    QTest::newRow("empty name, true") << "" << QStringList{QStringLiteral("*.jpg")} << true << false << true;
    QTest::newRow("empty name, false") << "" << QStringList{QStringLiteral("*")} << false << false << false;
    QTest::newRow("empty list") << "a.txt" << QStringList{} << true << false << true;
    QTest::newRow("star") << "anything" << QStringList{QStringLiteral("*.png"), QStringLiteral("*")} << false << true
                          << true;
    QTest::newRow("whole name") << "a.jpg.txt" << QStringList{QStringLiteral("*.jpg")} << false << false << false;
    QTest::newRow("second filter") << "b.tmp" << QStringList{QStringLiteral("*.txt"), QStringLiteral("?.tmp")} << false
                                   << false << true;
}

void TestPathTextFunctions::matchesFilters()
{
    QFETCH(QString, name);
    QFETCH(QStringList, filters);
    QFETCH(bool, emptyResult);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, expected);
    // The global qualifier is needed because the slot's own name hides the free function of the
    // same name.
    QCOMPARE(::matchesFilters(name, filters, emptyResult, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive),
             expected);
}

// Each call searches from the stored position and writes back where the raw field starts, before
// its spaces are trimmed. Tracing "(key)(  second  )": the first field starts at index 1; the
// search from 1 finds the next "(" at 5, so the second starts at 6. With no field left the result
// is an empty string and the position stays 6.
void TestPathTextFunctions::stringValueReadsFieldsInTurn()
{
    const QString line = QStringLiteral("(key)(  second  )");
    int position = 0;
    QCOMPARE(getStringValue(line, QStringLiteral("("), QStringLiteral(")"), Qt::CaseSensitive, &position),
             QStringLiteral("key"));
    QCOMPARE(position, 1);
    QCOMPARE(getStringValue(line, QStringLiteral("("), QStringLiteral(")"), Qt::CaseSensitive, &position),
             QStringLiteral("second"));
    QCOMPARE(position, 6);
    QCOMPARE(getStringValue(line, QStringLiteral("("), QStringLiteral(")"), Qt::CaseSensitive, &position), QString());
    QCOMPARE(position, 6);
}

// Without the end marker the rest of the line is taken and trimmed. An empty begin marker reads
// from the start ("de_AT" gives "de"), a missing begin marker gives an empty string, and the case
// flag also applies to the begin marker ("a[" finds "A[").
void TestPathTextFunctions::stringValueWithoutEndMarker()
{
    QCOMPARE(getStringValue(QStringLiteral("name= rest of it  "), QStringLiteral("name="), QStringLiteral(";")),
             QStringLiteral("rest of it"));
    QCOMPARE(getStringValue(QStringLiteral("de_AT"), QString(), QStringLiteral("_")), QStringLiteral("de"));
    QCOMPARE(getStringValue(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("c")), QString());
    QCOMPARE(getStringValue(QStringLiteral("A[b]"), QStringLiteral("a["), QStringLiteral("]"), Qt::CaseInsensitive),
             QStringLiteral("b"));
}

void TestPathTextFunctions::stringToUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("host") << "www.example.com" << "http://www.example.com";
    QTest::newRow("scheme") << "https://example.org/a b" << "https://example.org/a%20b";
    QTest::newRow("address with a port") << "127.0.0.1:8000/page" << "http://127.0.0.1:8000/page";
    QTest::newRow("host name with a port") << "example.com:8080/x" << "http://example.com:8080/x";
    QTest::newRow("host with a port alone") << "localhost:3000" << "http://localhost:3000";
    QTest::newRow("host with a port and a query") << "example.com:81?q=1" << "http://example.com:81?q=1";
    QTest::newRow("scheme with a path") << "mailto:someone@example.com" << "mailto:someone@example.com";
    QTest::newRow("existing relative") << "rel.txt" << "file://RELATIVE";
    QTest::newRow("empty") << "" << "";
}

void TestPathTextFunctions::stringToUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Every row runs in a fresh temporary directory that holds an empty rel.txt, so the
    // relative-name row finds an existing file.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile(QStringLiteral("rel.txt")).open(QIODevice::WriteOnly);
    // The expected text for the local-file row is built here from rel.txt's absolute path, since
    // that path depends on where QTemporaryDir was created.
    if (expected == QLatin1String("file://RELATIVE"))
        expected = QUrl::fromLocalFile(QFileInfo(QStringLiteral("rel.txt")).absoluteFilePath()).toString();
    const QString got = ::stringToUrl(text).toString(QUrl::FullyEncoded);
    // The directory is restored before QCOMPARE, because a failing QCOMPARE returns at once and
    // would otherwise leave the process in a directory QTemporaryDir deletes.
    QDir::setCurrent(previous);
    QCOMPARE(got, expected);
}

// Outer whitespace is trimmed and each line-break character becomes one space, so "\r\n" gives two
// spaces. 1000 px holds these short texts whole; 200 x's in 50 px must end in an ellipsis and fit
// the width.
void TestPathTextFunctions::elidedTextIsOneLine()
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    QCOMPARE(getElidedText(QStringLiteral("  two\nlines  "), font, Qt::ElideRight, 1000), QStringLiteral("two lines"));
    QCOMPARE(getElidedText(QStringLiteral("a\r\nb"), font, Qt::ElideRight, 1000), QStringLiteral("a  b"));
    const QString elided = getElidedText(QString(200, QLatin1Char('x')), font, Qt::ElideRight, 50);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QVERIFY(QFontMetrics(font).horizontalAdvance(elided) <= 50);
}

// Each expected value is a 32-character hexadecimal string; the Cyrillic row's value comes from
// hashing the UTF-8 bytes directly, so it checks that the QString overload hashes UTF-8.
void TestPathTextFunctions::hashes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("md5");
    QTest::newRow("ascii") << "secret" << "5eb65d433a752f20d1da4eb86c784c8a";
    QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
    // UTF-8 bytes of the text: Cyrillic names must not collapse to question marks.
    QTest::newRow("cyrillic") << QString::fromUtf8("/h/Фото.jpg")
                              << getHash(QString::fromUtf8("/h/Фото.jpg").toUtf8());
}

void TestPathTextFunctions::hashes()
{
    QFETCH(QString, text);
    QFETCH(QString, md5);
    QCOMPARE(getHash(text), md5);
    QCOMPARE(getHash(text).size(), 32);
    QCOMPARE(getHash(QString::fromUtf8("/h/Фото.jpg")) == getHash(QString::fromUtf8("/h/Снег.jpg")), false);
}

// Centering uses integer division, e.g. a 31-wide rect on a 1440-wide screen starts at (1440 - 31)
// / 2 = 704. resizeOnScreen takes percentages of the screen: 50 and 25 on 1440 x 900 give 720 x
// 225, centered horizontally at x 360.
void TestPathTextFunctions::screenPlacement()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget widget;
    widget.resize(100, 50);
    centerOnScreen(&widget);
    QCOMPARE(widget.frameGeometry().topLeft(),
             QPoint(screen.left() + (screen.width() - widget.frameGeometry().width()) / 2,
                    screen.top() + (screen.height() - widget.frameGeometry().height()) / 2));

    QRect rect(10, 10, 31, 21);
    centerOnScreen(rect);
    QCOMPARE(rect, QRect(screen.left() + (screen.width() - 31) / 2, screen.top() + (screen.height() - 21) / 2, 31, 21));

    resizeOnScreen(&widget, 50, 25);
    QCOMPARE(widget.geometry().size(), QSize(screen.width() / 2, screen.height() / 4));
    QCOMPARE(widget.geometry().left(), screen.left() + (screen.width() - screen.width() / 2) / 2);

    // Null widgets must be ignored without a crash.
    centerOnScreen(static_cast<QWidget*>(nullptr));
    resizeOnScreen(nullptr, 10);
}

// The rows show a step of 32 px right and down (10 + 32 = 42). A step that would put the 200 x 100
// window past the right or bottom edge resets that coordinate to the screen's left or top, as does
// one still left of the screen (-90 + 32 = -58).
void TestPathTextFunctions::cascadedPlacement_data()
{
    // Places on the primary screen, given by its edges: a window of 200 x 100 beside
    // one at `from` (100 x 100) opens at `expected`.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("expected");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("a step down and right") << QPoint(screen.left() + 10, screen.top() + 20)
                                           << QPoint(screen.left() + 42, screen.top() + 52);
    QTest::newRow("past the right edge") << QPoint(screen.right() - 150, screen.top() + 20)
                                         << QPoint(screen.left(), screen.top() + 52);
    QTest::newRow("past the bottom edge") << QPoint(screen.left() + 10, screen.bottom() - 80)
                                          << QPoint(screen.left() + 42, screen.top());
    QTest::newRow("slid out to the left") << QPoint(screen.left() - 90, screen.top() + 20)
                                          << QPoint(screen.left(), screen.top() + 52);
}

void TestPathTextFunctions::cascadedPlacement()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, expected);
    QCOMPARE(cascadedTopLeft(QRect(from, QSize(100, 100)), QSize(200, 100)), expected);
}

// With false the rect must lie wholly on a screen, with true a part is enough; an invalid rect,
// whose bottom-right lies above and left of its top-left, and one beyond the right edge never
// count.
void TestPathTextFunctions::visibleRect()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(isVisibleRect(screen, false));
    QVERIFY(!isVisibleRect(screen.adjusted(-1, 0, 0, 0), false));
    QVERIFY(isVisibleRect(screen.adjusted(-1, 0, 0, 0), true));
    QVERIFY(!isVisibleRect(QRect(QPoint(10, 10), QPoint(5, 5)), true));
    QVERIFY(!isVisibleRect(QRect(screen.right() + 10, 0, 5, 5), true));
}

// The scope ends the OverrideCursor, whose destructor must leave no override cursor set; this
// assumes none was set before the test.
void TestPathTextFunctions::overrideCursorRestores()
{
    {
        OverrideCursor busy(Qt::BusyCursor);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Worked numbers: the cabinet ends at x 700, so the window moves to 700 + 8 = 708, an 8 px gap.
// Left of a cabinet starting at 500: 500 - 8 - 300 = 192. Below one ending at y 600: 608. Left of
// the cabinet at 300 would give -8, so the window is held at the screen's left edge, 0.
void TestPathTextFunctions::placeClearOfOthers_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QPoint>("place");
    const QRect cabinet(300, 100, 400, 500); // on a screen of 1280 x 800
    QTest::newRow("covers none: stays") << QRect(800, 100, 300, 100) << QList<QRect>{cabinet} << QPoint(800, 100);
    QTest::newRow("over a cabinet: to its right") << QRect(400, 300, 300, 100) << QList<QRect>{cabinet}
                                                  << QPoint(708, 300);
    QTest::newRow("no room right: to its left") << QRect(400, 300, 300, 100) << QList<QRect>{QRect(500, 100, 700, 500)}
                                                << QPoint(192, 300);
    QTest::newRow("no room beside: below") << QRect(400, 300, 300, 100) << QList<QRect>{QRect(100, 100, 1100, 500)}
                                           << QPoint(400, 608);
    QTest::newRow("another right: left, at the screen's edge")
        << QRect(400, 300, 300, 100) << QList<QRect>{cabinet, QRect(700, 0, 580, 800)} << QPoint(0, 300);
    QTest::newRow("others right and left: below") << QRect(400, 300, 300, 100)
                                                  << QList<QRect>{cabinet, QRect(700, 0, 580, 800), QRect(0, 0, 300, 800)}
                                                  << QPoint(400, 608);
    // A cabinet nearly as tall as the screen: the window keeps to the screen's foot,
    // over the cabinet's bottom bar rather than its shelves.
    QTest::newRow("no free place: covers least") << QRect(400, 300, 300, 100) << QList<QRect>{QRect(100, 40, 1100, 720)}
                                                 << QPoint(400, 700);
    QTest::newRow("nowhere free: stays") << QRect(400, 300, 300, 100) << QList<QRect>{QRect(0, 0, 1280, 800)}
                                         << QPoint(400, 300);
}

// A window that would cover others moves beside the one it covers, on the screen, or
// where it covers least of them.
void TestPathTextFunctions::placeClearOfOthers()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, others);
    QFETCH(QPoint, place);
    // The screen is passed explicitly as 1280 x 800, so the expected places hold on any display.
    QCOMPARE(placeClearOf(window, others, QRect(0, 0, 1280, 800)), place);
}

// Worked numbers: 1700 + 512 exceeds the first screen's right edge 1280, so x becomes 1280 - 512 =
// 768 and y is kept. Across both, x 1000 puts 280 px on the first and 232 on the second, so the
// first wins; x 1100 puts 180 and 332, so the second wins at 1280. A window touching no screen
// goes to the nearest one's corner: y 800 - 100 = 700.
void TestPathTextFunctions::placedOnNearestScreen_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed");
    // Two monitors side by side, the second taller; a cabinet of 512 x 600.
    const QRect first(0, 0, 1280, 800);
    const QRect second(1280, 0, 1280, 1024);
    const QList<QRect> both{first, second};
    QTest::newRow("wholly on the second: stays") << QRect(1700, 100, 512, 600) << both << QRect(1700, 100, 512, 600);
    QTest::newRow("second gone: the least way onto the first")
        << QRect(1700, 100, 512, 600) << QList<QRect>{first} << QRect(768, 100, 512, 600);
    QTest::newRow("left by a window manager's rescue")
        << QRect(1229, 100, 512, 600) << QList<QRect>{first} << QRect(768, 100, 512, 600);
    QTest::newRow("across both, more on the first") << QRect(1000, 100, 512, 600) << both << QRect(768, 100, 512, 600);
    QTest::newRow("across both, more on the second")
        << QRect(1100, 100, 512, 600) << both << QRect(1280, 100, 512, 600);
    QTest::newRow("below the shorter first") << QRect(100, 700, 512, 300) << both << QRect(100, 500, 512, 300);
    QTest::newRow("resolution shrunk: up and left")
        << QRect(2000, 1200, 512, 400) << QList<QRect>{QRect(0, 0, 1280, 800)} << QRect(768, 400, 512, 400);
    QTest::newRow("larger than the screen: as large as it")
        << QRect(1500, -50, 1600, 900) << QList<QRect>{first} << first;
    QTest::newRow("touching none: onto the nearest") << QRect(-3000, 2000, 200, 100) << both << QRect(0, 700, 200, 100);
    QTest::newRow("above a monitor placed lower: onto it")
        << QRect(1400, 0, 300, 300) << QList<QRect>{first, QRect(1280, 200, 1024, 768)} << QRect(1400, 200, 300, 300);
    QTest::newRow("no screens: stays") << QRect(1700, 100, 512, 600) << QList<QRect>{} << QRect(1700, 100, 512, 600);
}

// A floating window no screen holds whole comes wholly onto the nearest screen, moved as
// little as it can be.
void TestPathTextFunctions::placedOnNearestScreen()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    QCOMPARE(::placedOnNearestScreen(window, screens), placed);
}

// Only windows with the same top-left count as one place; size does not matter, so the larger
// third one is still stepped. In the "later one's place" row the third window steps from (10, 20),
// finds (42, 52) taken by the second, and steps on to (74, 84).
void TestPathTextFunctions::cascadedApart_data()
{
    // Frames on the primary screen, by their offsets from its top left, in the order placed.
    QTest::addColumn<QList<QRect>>("windows");
    QTest::addColumn<QList<QPoint>>("topLefts");
    const QSize size(200, 100);
    QTest::newRow("apart: stay") << QList<QRect>{QRect(QPoint(10, 20), size), QRect(QPoint(300, 20), size)}
                                 << QList<QPoint>{QPoint(10, 20), QPoint(300, 20)};
    QTest::newRow("two at one place") << QList<QRect>{QRect(QPoint(10, 20), size), QRect(QPoint(10, 20), size)}
                                      << QList<QPoint>{QPoint(10, 20), QPoint(42, 52)};
    QTest::newRow("three at one place, one larger")
        << QList<QRect>{QRect(QPoint(10, 20), size), QRect(QPoint(10, 20), size), QRect(QPoint(10, 20), size * 2)}
        << QList<QPoint>{QPoint(10, 20), QPoint(42, 52), QPoint(74, 84)};
    QTest::newRow("cascaded onto a later one's place")
        << QList<QRect>{QRect(QPoint(10, 20), size), QRect(QPoint(42, 52), size), QRect(QPoint(10, 20), size)}
        << QList<QPoint>{QPoint(10, 20), QPoint(42, 52), QPoint(74, 84)};
    QTest::newRow("overlapping but not at one place: stay")
        << QList<QRect>{QRect(QPoint(10, 20), size), QRect(QPoint(20, 20), size)}
        << QList<QPoint>{QPoint(10, 20), QPoint(20, 20)};
}

// Windows that would come back at one place, one hiding the other, are cascaded.
void TestPathTextFunctions::cascadedApart()
{
    QFETCH(QList<QRect>, windows);
    QFETCH(QList<QPoint>, topLefts);
    // Rows are given relative to the primary screen, so windows and expected points are moved by
    // its top-left to hold on any screen layout.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    for (QRect& window : windows)
        window.translate(origin);
    for (QPoint& topLeft : topLefts)
        topLeft += origin;
    // The global qualifier reaches the free function that the slot of the same name hides.
    QCOMPARE(::cascadedApart(windows), topLefts);
}

VORENDA_TEST_MAIN(TestPathTextFunctions)
#include "tst_pathtextfunctions.moc"
