/*
 * Drives drag and drop on a thumbnail view by sending drag events through fixtures such as dropAt
 * and centreOf. It checks item order, category keys, itemMoved signals and the counters of a
 * ViewOwner that answers move and URL requests. Each test starts from init, which builds a fresh
 * view of eight items numbered 0 to 7 and attaches its owner; cleanup deletes the view. The
 * internal drag body is a view identity, a count and pairs of category key and index, which body()
 * writes by hand to feed malformed data. Further tests cover Move To commands and the layout of
 * the composed drag image.
 */
#include "TestEnvironment.h"

#include "DragImageComposer.h"
#include "DropIndicatorItem.h"
#include "InteractionFixtures.h"

#include <QDataStream>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

// Drops onto a view: moves by the internal format, URLs from other applications,
// hostile drag data, the drop indicator and the drag image.
class TestViewDragDrop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropMovesWithinACategory_data();
    void dropMovesWithinACategory();
    void dropOntoADraggedItemIsRefused();
    void dropBelowRowsGoesInFrontOfLastCategory();
    void dropOnCollapsedHeaderExpandsIt();
    void refusedMoveLeavesItemInPlace();
    void dropMovesBetweenViews_data();
    void dropMovesBetweenViews();
    void dragBodyNamesKeyAndIndex();
    void hostileDragDataIsRefused_data();
    void hostileDragDataIsRefused();
    void otherDragFormatIsNotRecognised();
    void urlDropIsHandledAfterTheEvent();
    void manyDroppedLinksComeInTheBackground();
    void urlDragRefusedOnEntryButDropAccepted();
    void linksToProgramsLeftOutAreCounted();
    void indicatorStandsBetweenTargetAndSuccessor();
    void moveItemsByCommand();
    void moveByCommandIntoCollapsedHeaderExpandsIt();
    void dragImageGrid_data();
    void dragImageGrid();
    void dragImageOfTwoItems();

private:
    // Builds an internal drag body: the source view's identity, an entry count, then one key/index
    // pair per entry. The default count of -2 means the real number of entries, so a caller can
    // pass another count to make the header disagree with the data.
    QByteArray body(qint64 identity, const QList<QPair<int, int>>& entries, int count = -2) const;

    ThumbnailView* view = nullptr;
    QList<ThumbnailItem*> items;
    // Reassigned in init, so counters such as moveRequests and createdUrls start at zero in each
    // test.
    ViewOwner owner;
};

void TestViewDragDrop::init()
{
    owner = ViewOwner();
    view = new ThumbnailView;
    QVERIFY(showGrid(*view));
    owner.attach(view);
    items = addItems(*view, 8);
}

void TestViewDragDrop::cleanup()
{
    delete view;
    view = nullptr;
    // Cleared so that no later test sees pointers into the deleted view.
    items.clear();
}

QByteArray TestViewDragDrop::body(qint64 identity, const QList<QPair<int, int>>& entries, int count) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // A count of -2 selects entries.count(). For example, body(self, {{-1, 1}}, 3) writes a count
    // of 3 followed by only one pair, which makes a truncated body.
    stream << identity << qint32(count == -2 ? entries.count() : count);
    for (const auto& entry : entries)
        stream << qint32(entry.first) << qint32(entry.second);
    return bytes;
}

// Each row drags the listed items onto one target, to its right or left half, and gives the full
// order afterwards. Dragged items keep the order in which they were dragged: in the last row 0, 6
// and 2 follow item 4 in that order, not in the order they stood.
void TestViewDragDrop::dropMovesWithinACategory_data()
{
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("second onto right half of fourth") << QList<int>{1} << 3 << true
                                                      << QList<int>{0, 2, 3, 1, 4, 5, 6, 7};
    QTest::newRow("onto left half goes before") << QList<int>{1} << 3 << false
                                                << QList<int>{0, 2, 1, 3, 4, 5, 6, 7};
    QTest::newRow("three keep their order after the target") << QList<int>{5, 6, 7} << 1 << true
                                                             << QList<int>{0, 1, 5, 6, 7, 2, 3, 4};
    QTest::newRow("three from both sides") << QList<int>{0, 6, 2} << 4 << true
                                           << QList<int>{1, 3, 4, 0, 6, 2, 5, 7};
}

void TestViewDragDrop::dropMovesWithinACategory()
{
    QFETCH(QList<int>, dragged);
    QFETCH(int, target);
    QFETCH(bool, rightHalf);
    QFETCH(QList<int>, order);
    QList<AbstractThumbnailItem*> drag;
    for (int i : dragged)
        drag << items[i];
    // The test owns the returned data and frees it at the end of the scope.
    QScopedPointer<QMimeData> data(view->getDragMimeData(drag));
    QSignalSpy moved(view, &AbstractThumbnailView::itemMoved);
    // Twelve pixels off the centre lands on one half of the target: the right half inserts after
    // it, the left half before it.
    const QPoint pos = centreOf(*view, items[target]) + QPoint(rightHalf ? 12 : -12, 0);
    QVERIFY(dropAt(*view, pos, data.data()));
    QCOMPARE(numbers(view->getList(-1)), order);
    QCOMPARE(moved.count(), dragged.count());
    // Each move reports where the item was and where it went; the last one stays put.
    const QList<QVariant> first = moved.first();
    // Argument 3 is the index the item had and argument 2 the source view. Argument 6 of the last
    // signal is the final index: in the first row item 1 ends at position 3 of 0, 2, 3, 1.
    QCOMPARE(first.at(3).toInt(), dragged.first());
    QCOMPARE(first.at(2).value<AbstractThumbnailView*>(), view);
    QCOMPARE(moved.last().at(6).toInt(), order.indexOf(dragged.last()));
}

void TestViewDragDrop::dropOntoADraggedItemIsRefused()
{
    QScopedPointer<QMimeData> data(view->getDragMimeData({items[1], items[2]}));
    // A drop onto an item that is itself being dragged is refused before the owner is asked, so
    // moveRequests stays at zero.
    QVERIFY(!dropAt(*view, centreOf(*view, items[2]), data.data()));
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(owner.moveRequests, 0);
}

void TestViewDragDrop::dropBelowRowsGoesInFrontOfLastCategory()
{
    ThumbnailView grid;
    ViewOwner gridOwner;
    gridOwner.attach(&grid);
    QVERIFY(showGrid(grid));
    grid.setCategoryHeader(1, makeTextHeader(QStringLiteral("one")), -1, -1, false);
    grid.setCategoryHeader(2, makeTextHeader(QStringLiteral("two")), -1, -1, false);
    const QList<ThumbnailItem*> one = addItems(grid, 3, 1);
    const QList<ThumbnailItem*> two = addItems(grid, 3, 2);
    // The first item of the last category is filtered out: the drop goes before the first shown one.
    QList<AbstractThumbnailItem*> shown{one[0], one[1], one[2], two[1], two[2]};
    grid.filterItems(shown);
    QScopedPointer<QMimeData> data(grid.getDragMimeData({one[1]}));
    // The point (100, 390) lies below every row of the grid, and such a drop files the item into
    // the last category.
    QVERIFY(dropAt(grid, QPoint(100, 390), data.data()));
    // The filtered-out two[0] keeps first place, and one[1], also numbered 1, lands before two[1],
    // giving 0, 1, 1, 2. The next check tells the two 1s apart.
    QCOMPARE(numbers(grid.getList(2)), (QList<int>{0, 1, 1, 2}));
    QCOMPARE(grid.getList(2).at(1), static_cast<AbstractThumbnailItem*>(one[1]));
    QCOMPARE(one[1]->getCategoryKey(), 2);
    QCOMPARE(grid.getList(1).count(), 2);
}

void TestViewDragDrop::dropOnCollapsedHeaderExpandsIt()
{
    ThumbnailView grid;
    ViewOwner gridOwner;
    gridOwner.attach(&grid);
    QVERIFY(showGrid(grid));
    grid.setCategoryHeader(1, makeTextHeader(QStringLiteral("one")), -1, -1, false);
    grid.setCategoryHeader(2, makeTextHeader(QStringLiteral("two")), -1, -1, false);
    const QList<ThumbnailItem*> one = addItems(grid, 2, 1);
    addItems(grid, 2, 2);
    CategoryHeaderItem* header = grid.getCategoryHeader(2);
    header->setExpanded(false);
    QScopedPointer<QMimeData> data(grid.getDragMimeData({one[0]}));
    // Sixty pixels left of the header's centre is still on the header. The drop puts the item
    // first in that category and unfolds the header so the item shows.
    QVERIFY(dropAt(grid, centreOf(grid, header) + QPoint(-60, 0), data.data()));
    QVERIFY(header->isExpanded());
    QCOMPARE(grid.getList(2).first(), static_cast<AbstractThumbnailItem*>(one[0]));
    QVERIFY(one[0]->isVisible());
}

void TestViewDragDrop::refusedMoveLeavesItemInPlace()
{
    // The owner now refuses every move. The view still asks once per dragged item, yet nothing
    // moves and no itemMoved is sent.
    owner.allowMoves = false;
    QScopedPointer<QMimeData> data(view->getDragMimeData({items[1], items[2]}));
    QSignalSpy moved(view, &AbstractThumbnailView::itemMoved);
    QVERIFY(dropAt(*view, centreOf(*view, items[6]) + QPoint(12, 0), data.data()));
    QCOMPARE(owner.moveRequests, 2);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void TestViewDragDrop::dropMovesBetweenViews_data()
{
    QTest::addColumn<bool>("sourceLocked");
    QTest::newRow("moved") << false;
    // A drag that began before its view turned read-only (its cabinet locked).
    QTest::newRow("source read-only meanwhile") << true;
}

void TestViewDragDrop::dropMovesBetweenViews()
{
    QFETCH(bool, sourceLocked);
    ThumbnailView target;
    ViewOwner targetOwner;
    targetOwner.attach(&target);
    QVERIFY(showGrid(target));
    const QList<ThumbnailItem*> theirs = addItems(target, 2);
    QScopedPointer<QMimeData> data(view->getDragMimeData({items[2], items[3]}));
    QSignalSpy moved(&target, &AbstractThumbnailView::itemMoved);
    // Read-only is set after the drag data was made, so the drop judges the source by its state at
    // drop time.
    view->setReadOnly(sourceLocked);
    // On the left half of the target's first item, the two moved items go in front, giving 2, 3,
    // 0, 1.
    QCOMPARE(dropAt(target, centreOf(target, theirs[0]) - QPoint(12, 0), data.data()), !sourceLocked);
    if (sourceLocked) {
        QCOMPARE(numbers(target.getList(-1)), (QList<int>{0, 1}));
        QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(items[2]->getView(), view);
        QCOMPARE(targetOwner.moveRequests, 0);
        return;
    }
    QCOMPARE(numbers(target.getList(-1)), (QList<int>{2, 3, 0, 1}));
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 4, 5, 6, 7}));
    QCOMPARE(items[2]->getView(), &target);
    QCOMPARE(items[2]->scene(), target.scene());
    QCOMPARE(moved.count(), 2);
    // Arguments 2 and 5 are the source and destination views.
    QCOMPARE(moved.first().at(2).value<AbstractThumbnailView*>(), view);
    QCOMPARE(moved.first().at(5).value<AbstractThumbnailView*>(), &target);
    // Moves between views are asked of the target's owner, not of the source's.
    QCOMPARE(targetOwner.moveRequests, 2);
    QCOMPARE(owner.moveRequests, 0);
}

void TestViewDragDrop::dragBodyNamesKeyAndIndex()
{
    view->setCategoryHeader(4, makeTextHeader(QStringLiteral("four")));
    auto* filed = makeItem(40, 40, 4);
    view->addItem(filed);
    auto* loose = makeItem(40, 40);
    QSignalSpy owners(view, &AbstractThumbnailView::setMimeData);
    // Three kinds of entry: an uncategorised item of this view, an item in category 4, and an item
    // in no view. The last is deleted right after the call, since the body holds only numbers.
    QScopedPointer<QMimeData> data(view->getDragMimeData({items[5], filed, loose}));
    delete loose;
    // setMimeData is emitted once for the whole drag.
    QCOMPARE(owners.count(), 1);
    // The internal format comes last among the formats.
    QCOMPARE(data->formats().last(), QStringLiteral("application/x-abstractthumbnailview-"));
    QDataStream stream(data->data(view->getDragMimeType()));
    qint64 identity = 0;
    qint32 count = 0;
    stream >> identity >> count;
    // The identity is the address of the source view, widened to 64 bits.
    QCOMPARE(identity, qint64(reinterpret_cast<quintptr>(view)));
    QCOMPARE(count, 3);
    QList<qint32> pairs;
    for (int i = 0; i < 6; ++i) {
        qint32 value = 0;
        stream >> value;
        pairs << value;
    }
    // Pairs are category key, then index: items[5] is (-1, 5), filed is (4, 0) as the only item of
    // category 4, and loose, in no view, is (-1, -1).
    QCOMPARE(pairs, (QList<qint32>{-1, 5, 4, 0, -1, -1}));
    QVERIFY(stream.atEnd());
}

void TestViewDragDrop::hostileDragDataIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("negative count") << "negative";
    QTest::newRow("huge count") << "huge";
    QTest::newRow("truncated entries") << "truncated";
    QTest::newRow("zero identity") << "zero";
    QTest::newRow("identity of no live view") << "unknown";
    QTest::newRow("three bytes") << "short";
    QTest::newRow("empty") << "empty";
}

void TestViewDragDrop::hostileDragDataIsRefused()
{
    QFETCH(QString, kind);
    const qint64 self = qint64(reinterpret_cast<quintptr>(view));
    QByteArray bytes;
    // Each row builds a body that must be rejected without asking the owner or showing the
    // indicator. The bodies are a count below zero, a count of 0x7fffffff far beyond the data, a
    // count of 3 with one pair, an identity of zero, and self + 4096, which is not a live view
    // here. The last two are three bytes too short for the header and, because no branch matches
    // the empty row, an empty body.
    if (kind == QLatin1String("negative"))
        bytes = body(self, {{-1, 1}}, -5);
    else if (kind == QLatin1String("huge"))
        bytes = body(self, {{-1, 1}}, 0x7fffffff);
    else if (kind == QLatin1String("truncated"))
        bytes = body(self, {{-1, 1}}, 3);
    else if (kind == QLatin1String("zero"))
        bytes = body(0, {{-1, 1}});
    else if (kind == QLatin1String("unknown"))
        bytes = body(self + 4096, {{-1, 1}});
    else if (kind == QLatin1String("short"))
        bytes = QByteArray("\x01\x02\x03", 3);
    QMimeData data;
    data.setData(view->getDragMimeType(), bytes);
    QVERIFY(!dropAt(*view, centreOf(*view, items[5]), &data));
    QCOMPARE(owner.moveRequests, 0);
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(!view->getDropIndicator()->isVisible());
}

void TestViewDragDrop::otherDragFormatIsNotRecognised()
{
    ThumbnailView other;
    other.setDragFormatName(QStringLiteral("panel"));
    QScopedPointer<QMimeData> data(other.getDragMimeData({}));
    // The other view's body is stored under this view's type with an extra "x" appended. The two
    // formats then differ by one character, and the view must not accept it.
    data->setData(view->getDragMimeType().append(QLatin1String("x")), data->data(other.getDragMimeType()));
    QVERIFY(!dropAt(*view, centreOf(*view, items[1]), data.data()));
    QCOMPARE(owner.moveRequests, 0);
}

void TestViewDragDrop::urlDropIsHandledAfterTheEvent()
{
    // The owner's answer may run a dialog; it must not run inside the drop event.
    bool inDrop = false;
    bool askedInDrop = false;
    int dialogs = 0;
    // The slot spins a nested event loop for 20 ms, as a modal dialog would. It records whether it
    // was reached while the drop event was still being delivered.
    connect(view, QOverload<QUrl, QString, int, AbstractThumbnailItem**>::of(&AbstractThumbnailView::createItem), view,
            [&](QUrl, QString, int, AbstractThumbnailItem**) {
                askedInDrop = askedInDrop || inDrop;
                QEventLoop dialog;
                QTimer::singleShot(20, &dialog, &QEventLoop::quit);
                dialog.exec();
                ++dialogs;
            });
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.com/a")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});
    // One name per line, in the order of the URLs, becomes the name of each created item.
    data.setData(QStringLiteral("text/url-name"), QByteArray("Alpha\nBeta"));
    const QPoint pos = centreOf(*view, items[1]) + QPoint(12, 0);
    // The enter event comes first, as in a real drag, so the view has accepted the data before the
    // drop.
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    inDrop = true;
    QApplication::sendEvent(view->viewport(), &drop);
    inDrop = false;
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // Right after the drop nothing has been created yet; the items are made later from the event
    // loop.
    QCOMPARE(owner.createdUrls.count(), 0);
    QTRY_COMPARE(owner.createdUrls.count(), 2);
    QVERIFY(!askedInDrop);
    QCOMPARE(dialogs, 2);
    QCOMPARE(owner.createdNames, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // Both land after the target, in order.
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 1001, 1002, 2, 3, 4, 5, 6, 7}));
}

void TestViewDragDrop::manyDroppedLinksComeInTheBackground()
{
    QList<QUrl> urls;
    // Five times the immediate limit, so the paste runs in the background and ends with one
    // urlPasteFinished.
    for (int i = 0; i < AbstractThumbnailView::immediatePasteLimit * 5; ++i)
        urls << QUrl(QStringLiteral("https://example.com/%1").arg(i));
    QMimeData data;
    data.setUrls(urls);
    QSignalSpy finished(view, &AbstractThumbnailView::urlPasteFinished);
    // Dropped on the right half of an item: after it, in the order of the links.
    QVERIFY(dropAt(*view, centreOf(*view, items[1]) + QPoint(12, 0), &data));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(owner.createdUrls, urls);
    const QList<AbstractThumbnailItem*>& list = view->getList(-1);
    QCOMPARE(list.size(), items.size() + urls.size());
    // With n links, item 1 stays at index 1, the links fill indices 2 to 1 + n in order, and item
    // 2 follows at 2 + n.
    QCOMPARE(list.indexOf(items[1]), 1);
    QCOMPARE(list.at(2)->toolTip(), urls.first().toString());
    QCOMPARE(list.at(1 + urls.size())->toolTip(), urls.last().toString());
    QCOMPARE(list.indexOf(items[2]), 2 + urls.size());
}

void TestViewDragDrop::urlDragRefusedOnEntryButDropAccepted()
{
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://example.com/"))});
    // Refused on entry: the drop never reaches the view.
    owner.acceptUrls = false;
    bool entered = true;
    // entered reports whether the drag was taken on entry; here it stays false.
    QVERIFY(!dropAt(*view, centreOf(*view, items[1]), &data, &entered));
    QVERIFY(!entered);
    // Welcome on entry, refused when the drop is carried out: taken, nothing made.
    owner.acceptUrls = true;
    const QPoint pos = centreOf(*view, items[1]);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // The owner changes its answer between the entry and the drop.
    owner.acceptUrls = false;
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // The count covers both attempts in this test, including the first, refused entry.
    QTRY_COMPARE(owner.urlQuestions, 3);
    QCOMPARE(owner.createdUrls.count(), 0);
    QCOMPARE(view->getList(-1).count(), 8);
}

// A browser's links, one to a desktop entry: the entry is left out, and the view says
// how many were, for the cabinet's bar.
void TestViewDragDrop::linksToProgramsLeftOutAreCounted()
{
    const QString entry = TestEnvironment::instance()->root() + QStringLiteral("/dropped.desktop");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A real desktop entry on disk, which the view leaves out as a link to a program.
    file.write("[Desktop Entry]\nType=Application\nName=Dropped\nExec=touch ran\n");
    file.close();
    const QUrl web(QStringLiteral("https://example.com/page"));
    const QString lines = QUrl::fromLocalFile(entry).toString() + QStringLiteral("\nEntry\n") + web.toString()
        + QStringLiteral("\nPage\n");
    QMimeData data;
    // The format carries UTF-16 text of alternating URL and title lines, so the raw utf16() bytes
    // are written, two per character.
    data.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(lines.utf16()), lines.size() * 2));
    QSignalSpy leftOut(view, &AbstractThumbnailView::programLinksLeftOut);
    QVERIFY(dropAt(*view, centreOf(*view, items[1]) + QPoint(12, 0), &data));
    QTRY_COMPARE(owner.createdUrls, QList<QUrl>{web});
    QCOMPARE(leftOut.count(), 1);
    QCOMPARE(leftOut.first().first().toInt(), 1);
}

void TestViewDragDrop::indicatorStandsBetweenTargetAndSuccessor()
{
    QScopedPointer<QMimeData> data(view->getDragMimeData({items[7]}));
    const QPoint pos = centreOf(*view, items[1]) + QPoint(12, 0);
    QDragEnterEvent enter(pos, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    // A move event after the enter places and shows the marker.
    QDragMoveEvent move(pos, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QVERIFY(move.isAccepted());
    DropIndicatorItem* marker = view->getDropIndicator();
    QVERIFY(marker->isVisible());
    // Item 1 ends at 95, item 2 starts at 105: the marker stands at 100.
    QCOMPARE(marker->pos(), QPointF(100, 0));
    QCOMPARE(marker->getHeight(), 40.0);
    QCOMPARE(marker->zValue(), 10.0);
    // Over a dragged item of its own view the marker goes away.
    const QPoint onDragged = centreOf(*view, items[7]);
    QDragMoveEvent again(onDragged, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &again);
    QVERIFY(!marker->isVisible());
    // A drop at the earlier valid position leaves the marker hidden afterwards.
    QDropEvent drop(pos, Qt::CopyAction, data.data(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(!marker->isVisible());
}

void TestViewDragDrop::moveItemsByCommand()
{
    view->setCategoryHeader(3, makeTextHeader(QStringLiteral("three")));
    QSignalSpy moved(view, &AbstractThumbnailView::itemMoved);
    // The null entry is skipped: only two items move and two signals arrive.
    view->moveItems({items[2], nullptr, items[4]}, 3);
    QCOMPARE(numbers(view->getList(3)), (QList<int>{2, 4}));
    QCOMPARE(moved.count(), 2);
    // By the time items[4] moves it is at index 3, since items[2] has already left the list, and
    // it lands at index 1 of category 3.
    QCOMPARE(moved.at(1).at(3).toInt(), 3);
    QCOMPARE(moved.at(1).at(6).toInt(), 1);
    owner.allowMoves = false;
    view->moveItems({items[5]}, 3);
    // With moves refused, items[5] stays in the uncategorised list, which still lacks 2 and 4.
    QCOMPARE(numbers(view->getList(-1)), (QList<int>{0, 1, 3, 5, 6, 7}));
}

// Move To brings the items into sight as a drop does; a refused move unfolds nothing.
void TestViewDragDrop::moveByCommandIntoCollapsedHeaderExpandsIt()
{
    ThumbnailView grid;
    ViewOwner gridOwner;
    gridOwner.attach(&grid);
    QVERIFY(showGrid(grid));
    grid.setCategoryHeader(1, makeTextHeader(QStringLiteral("one")), -1, -1, false);
    grid.setCategoryHeader(2, makeTextHeader(QStringLiteral("two")), -1, -1, false);
    const QList<ThumbnailItem*> one = addItems(grid, 2, 1);
    addItems(grid, 2, 2);
    CategoryHeaderItem* header = grid.getCategoryHeader(2);
    header->setExpanded(false);
    gridOwner.allowMoves = false;
    grid.moveItems({one[0]}, 2, true);
    QVERIFY(!header->isExpanded());
    gridOwner.allowMoves = true;
    grid.moveItems({one[0]}, 2, true);
    QVERIFY(header->isExpanded());
    // The command appends: one[0] becomes the last item of category 2, whereas a drop on the
    // header put it first.
    QCOMPARE(grid.getList(2).last(), static_cast<AbstractThumbnailItem*>(one[0]));
    QVERIFY(one[0]->isVisible());
}

void TestViewDragDrop::dragImageGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("imageSide");
    // The grid grows with the count; past 1024 pixels the same layout is scaled down.
    QTest::newRow("two") << 2 << 128 << 2 << 124 << 259;
    QTest::newRow("nine") << 9 << 128 << 3 << 81 << 258;
    QTest::newRow("nine hundred") << 900 << 128 << 30 << 32 << 1024;
    QTest::newRow("small pictures") << 4 << 20 << 2 << 20 << 50;
}

void TestViewDragDrop::dragImageGrid()
{
    QFETCH(int, count);
    QFETCH(int, side);
    QFETCH(int, columns);
    QFETCH(int, cell);
    QFETCH(int, imageSide);
    QPixmap picture(side, side);
    picture.fill(Qt::blue);
    QList<AbstractThumbnailItem*> many;
    for (int i = 0; i < count; ++i) {
        auto* item = makeItem(side, side);
        item->setImage(picture);
        many << item;
    }
    const DragImageComposer::Grid grid = DragImageComposer::grid(many, many.first());
    QCOMPARE(grid.columns, columns);
    QCOMPARE(grid.cellWidth, cell);
    const QImage image = DragImageComposer::compose(many, many.first());
    QCOMPARE(image.width(), imageSide);
    QCOMPARE(image.height(), imageSide);
    // The first cell carries the picture at 80 % of its opacity; the gap stays clear.
    QCOMPARE(image.pixelColor(2, 2).alpha(), 204);
    QCOMPARE(image.pixelColor(2, 2).blue(), 255);
    // A point 2 pixels into the gap after the first cell, multiplied by the scale so that it also
    // holds when the image was shrunk.
    const int gapX = int((grid.cellWidth + 2) * grid.scale);
    QCOMPARE(image.pixelColor(gapX, 2).alpha(), 0);
    // These items belong to no view, so the test deletes them.
    qDeleteAll(many);
}

void TestViewDragDrop::dragImageOfTwoItems()
{
    // Two items: two columns with 5-pixel gaps; the second picture starts after the gap.
    QPixmap red(64, 64);
    red.fill(Qt::red);
    QList<AbstractThumbnailItem*> two;
    for (int i = 0; i < 2; ++i) {
        auto* item = makeItem(64, 64);
        item->setImage(red);
        two << item;
    }
    const QImage image = DragImageComposer::compose(two, two.first());
    QCOMPARE(image.size(), QSize(124 + 10, 124 + 10));
    QCOMPARE(image.pixelColor(10, 10).alpha(), 204);
    // x = 63 falls in the gap between the cells, x = 70 inside the second picture, and y = 70 in
    // the second row, which two items leave empty.
    QCOMPARE(image.pixelColor(63, 10).alpha(), 0);
    QCOMPARE(image.pixelColor(70, 10).alpha(), 204);
    QCOMPARE(image.pixelColor(10, 70).alpha(), 0);
    qDeleteAll(two);
}

VORENDA_TEST_MAIN(TestViewDragDrop)
#include "tst_viewdragdrop.moc"
