/*
 * Tests drive the single ItemPropertiesDialog against fresh ThumbnailView items. init empties the
 * global tag list, VorendaGlobal::tags, and creates a new view. cleanup deletes the dialog and
 * then the view, so each test's chips come from the tag list that test sets up. A test adds items
 * with addItem, opens the dialog on one with show(), and edits its fields. It then ends the edit
 * with OK, accept, Cancel, Escape, reject, the title bar, or by showing another item, and checks
 * what was written into item->properties and the tag list. chips, marked and chip read the
 * dialog's tagsView back, and setReadOnly on an item's view stops anything from being written to
 * that item.
 */
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "ItemPropertiesDialog.h"
#include "ItemPropertiesLink.h"
#include "MyThumbnailItem.h"
#include "TagItem.h"
#include "TextFunctions.h"
#include "ThumbnailItemModel.h"
#include "ThumbnailView.h"
#include "VorendaGlobal.h"

#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>

#include <memory>

// The item properties dialog and its tag chips: fields written back or dropped, the
// tag field, the vocabulary kept in step with the cabinets, and deleting a tag.
class TestItemPropertiesDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noKnownTagsStartsEmpty();
    void tagFieldAddsAndMarks_data();
    void tagFieldAddsAndMarks();
    void clickTogglesMark();
    void returnKey_data();
    void returnKey();
    void keysOnTheButtons_data();
    void keysOnTheButtons();
    void okWritesTheFields();
    void emptyFieldsKeepTargetAndBlankName();
    void closingDropsTheEdits_data();
    void closingDropsTheEdits();
    void anotherItemWritesTheFirstBack();
    void lockedItemIsNeverWritten();
    void tagsAddedSinceGetChips();
    void unchangedItemKeepsEveryTag();
    void okMergesTheVocabulary();
    void tagChipsByKeys_data();
    void tagChipsByKeys();
    void deletingATag_data();
    void deletingATag();
    void picture_data();
    void picture();
    void refusedPictureSaysWhy();
    void renameInPlaceRefreshes();
    void goneItemIsNoItem();
    void chipGeometryAndLook();

private:
    MyThumbnailItem* addItem(ThumbnailView& view, const QString& name, const QStringList& tags = {});
    // Every call goes through instance(), so after cleanup has deleted the dialog, the next test's
    // first call gets a new dialog built from that test's tag list.
    static ItemPropertiesDialog* dialog() { return ItemPropertiesDialog::instance(); }
    static QStringList chips();
    static QStringList marked();
    static TagItem* chip(const QString& text);

    // Reset in cleanup only after the dialog has been deleted, so the dialog goes while the view
    // and its items still exist.
    std::unique_ptr<ThumbnailView> view;
};

void TestItemPropertiesDialog::initTestCase()
{
    TestEnvironment::instance()->initializeGlobals();
}

void TestItemPropertiesDialog::init()
{
    // Without this, tags from an earlier test would become chips in the next test's dialog.
    VorendaGlobal::tags.clear();
    view = std::make_unique<ThumbnailView>();
    view->resize(400, 300);
}

void TestItemPropertiesDialog::cleanup()
{
    // Each test builds the dialog from the vocabulary it sets up.
    delete ItemPropertiesDialog::instance();
    view.reset();
}

MyThumbnailItem* TestItemPropertiesDialog::addItem(ThumbnailView& target, const QString& name, const QStringList& tags)
{
    // The target is the name under /home/user/, for example "Notes" gives "/home/user/Notes", the
    // value several tests expect to survive unchanged.
    auto* item = new MyThumbnailItem;
    item->properties.name = name;
    item->properties.target = QStringLiteral("/home/user/") + name;
    item->properties.tags = tags;
    item->setText(name);
    target.addItem(item);
    return item;
}

// Texts come in the view's order; the expected lists show that order is sorted, for example known
// tags work, zoo, home and admin give admin, home, work, zoo.
QStringList TestItemPropertiesDialog::chips()
{
    QStringList texts;
    for (AbstractThumbnailItem* item : dialog()->tagsView->getAllItems())
        texts << qobject_cast<TagItem*>(item)->getText();
    return texts;
}

// Reads the tag mark, set by clicks, Space or setTagSelected. This is separate from the view
// selection set by setSelected, which deletingATag uses to choose the chip to delete.
QStringList TestItemPropertiesDialog::marked()
{
    QStringList texts;
    for (AbstractThumbnailItem* item : dialog()->tagsView->getAllItems()) {
        if (auto* tag = qobject_cast<TagItem*>(item); tag->isTagSelected())
            texts << tag->getText();
    }
    return texts;
}

// Returns the first chip whose text matches exactly, or nullptr when there is none.
TagItem* TestItemPropertiesDialog::chip(const QString& text)
{
    for (AbstractThumbnailItem* item : dialog()->tagsView->getAllItems()) {
        if (auto* tag = qobject_cast<TagItem*>(item); tag->getText() == text)
            return tag;
    }
    return nullptr;
}

void TestItemPropertiesDialog::noKnownTagsStartsEmpty()
{
    dialog()->show(addItem(*view, QStringLiteral("Notes")));
    QVERIFY(dialog()->tagsView->getAllItems().isEmpty());
    QVERIFY(isOwnedDialogWindow(dialog()));
    QCOMPARE(dialog()->minimumSize(), QSize(450, 450));
    QVERIFY(!dialog()->widgetSizeLabel->isVisible());
}

void TestItemPropertiesDialog::tagFieldAddsAndMarks_data()
{
    QTest::addColumn<QStringList>("known");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expectedChips");
    QTest::addColumn<QStringList>("expectedMarked");
    // Typed text is split at commas, trimmed, lowercased, stripped of empty pieces and
    // deduplicated: "  Work, work ,, HOME " yields home and work.
    QTest::newRow("new tags") << QStringList() << "  Work, work ,, HOME "
                              << QStringList{QStringLiteral("home"), QStringLiteral("work")}
                              << QStringList{QStringLiteral("home"), QStringLiteral("work")};
    // Tags already known get marked rather than added a second time, so the chip list stays at
    // four entries.
    QTest::newRow("known tags are marked, not doubled")
        << QStringList{QStringLiteral("work"), QStringLiteral("zoo"), QStringLiteral("home"), QStringLiteral("admin")}
        << "  Work, work ,, HOME "
        << QStringList{QStringLiteral("admin"), QStringLiteral("home"), QStringLiteral("work"), QStringLiteral("zoo")}
        << QStringList{QStringLiteral("home"), QStringLiteral("work")};
    // Only the ends are trimmed: "two  words" keeps both inner blanks.
    QTest::newRow("inner blanks stay") << QStringList{QStringLiteral("b")} << "two  words,a"
                                       << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                      QStringLiteral("two  words")}
                                       << QStringList{QStringLiteral("a"), QStringLiteral("two  words")};
    // Nothing but commas and blanks adds no chip and marks nothing.
    QTest::newRow("only commas") << QStringList{QStringLiteral("b")} << " , ,, " << QStringList{QStringLiteral("b")}
                                 << QStringList();
}

void TestItemPropertiesDialog::tagFieldAddsAndMarks()
{
    QFETCH(QStringList, known);
    QFETCH(QString, typed);
    QFETCH(QStringList, expectedChips);
    QFETCH(QStringList, expectedMarked);

    VorendaGlobal::tags = known;
    dialog()->show(addItem(*view, QStringLiteral("Notes")));
    dialog()->tagLineEdit->setText(typed);
    dialog()->addTagButton->click();

    QCOMPARE(chips(), expectedChips);
    QCOMPARE(marked(), expectedMarked);
    // Adding tags always empties the field, even when nothing was added.
    QVERIFY(dialog()->tagLineEdit->text().isEmpty());
}

void TestItemPropertiesDialog::clickTogglesMark()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("home"), QStringLiteral("work")};
    dialog()->show(addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work")}));
    QCOMPARE(marked(), QStringList{QStringLiteral("work")});
    // A click toggles a chip's mark whatever modifier is held: Shift on "home" marks it, and a
    // plain click on "work" clears it.
    emit dialog()->tagsView->itemClicked(chip(QStringLiteral("home")), Qt::ShiftModifier);
    emit dialog()->tagsView->itemClicked(chip(QStringLiteral("work")), Qt::NoModifier);
    QCOMPARE(marked(), QStringList{QStringLiteral("home")});
}

void TestItemPropertiesDialog::returnKey_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("confirms");
    // Return in the tag field adds the tag and keeps the dialog open; in the name or target field
    // it confirms like OK.
    QTest::newRow("tag field") << "tagLineEdit" << false;
    QTest::newRow("name field") << "nameLineEdit" << true;
    QTest::newRow("target field") << "targetLineEdit" << true;
}

void TestItemPropertiesDialog::returnKey()
{
    QFETCH(QString, focus);
    QFETCH(bool, confirms);

    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"));
    dialog()->show(item);
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    dialog()->nameLineEdit->setText(QStringLiteral("Renamed"));
    dialog()->tagLineEdit->setText(QStringLiteral("urgent"));
    // The row's text is looked up as an object name, so it must match the field's objectName
    // exactly.
    auto* field = dialog()->findChild<QLineEdit*>(focus);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    typeKey(dialog(), Qt::Key_Return);

    QCOMPARE(dialog()->isVisible(), !confirms);
    QCOMPARE(item->properties.name, confirms ? QStringLiteral("Renamed") : QStringLiteral("Notes"));
    if (!confirms) {
        // Return in the tag field added the tag; Return elsewhere then confirms.
        QCOMPARE(marked(), QStringList{QStringLiteral("urgent")});
        dialog()->nameLineEdit->setFocus();
        QTRY_VERIFY(dialog()->nameLineEdit->hasFocus());
        // Enter, like Return, confirms from the name field, and the tag added earlier is written
        // along with the name.
        typeKey(dialog(), Qt::Key_Enter);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(item->properties.name, QStringLiteral("Renamed"));
        QCOMPARE(item->properties.tags, QStringList{QStringLiteral("urgent")});
    }
}

void TestItemPropertiesDialog::keysOnTheButtons_data()
{
    // Tabs from the tag field; then the key pressed there.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("Return on Add Tag") << 1 << "addTagButton" << int(Qt::Key_Return) << true << "Notes"
                                       << QStringList{QStringLiteral("urgent")};
    QTest::newRow("Return on Cancel") << 2 << "cancelButton" << int(Qt::Key_Return) << false << "Notes"
                                      << QStringList();
    QTest::newRow("Enter on Cancel") << 2 << "cancelButton" << int(Qt::Key_Enter) << false << "Notes"
                                     << QStringList();
    QTest::newRow("Return on OK") << 3 << "okButton" << int(Qt::Key_Return) << false << "Renamed" << QStringList();
    QTest::newRow("Escape on OK") << 3 << "okButton" << int(Qt::Key_Escape) << false << "Notes" << QStringList();
    QTest::newRow("Escape in the tag field") << 0 << "tagLineEdit" << int(Qt::Key_Escape) << false << "Notes"
                                             << QStringList();
}

void TestItemPropertiesDialog::keysOnTheButtons()
{
    QFETCH(int, tabs);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, open);
    QFETCH(QString, name);
    QFETCH(QStringList, marked);

    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"));
    dialog()->show(item);
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    QTRY_VERIFY(dialog()->nameLineEdit->hasFocus());
    // Focus is in the name field on show, so this typed text replaces "Notes" there.
    typeKey(dialog(), Qt::Key_A, QStringLiteral("Renamed"));
    dialog()->tagLineEdit->setFocus();
    QTRY_VERIFY(dialog()->tagLineEdit->hasFocus());
    // Focus is moved by hand to the tag field, and Tab is counted from here.
    typeKey(dialog(), Qt::Key_A, QStringLiteral("urgent"));
    for (int i = 0; i < tabs; ++i)
        typeKey(dialog(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);

    typeKey(dialog(), Qt::Key(key));

    QCOMPARE(dialog()->isVisible(), open);
    QCOMPARE(item->properties.name, name);
    QCOMPARE(this->marked(), marked);
    // Only the Add Tag row leaves the dialog open: the tag is marked but not yet written.
    if (open) {
        // Return on Cancel, reached by Tab, then leaves the item as it was.
        typeKey(dialog(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cancelButton"));
        typeKey(dialog(), Qt::Key_Return);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(item->properties.name, QStringLiteral("Notes"));
        // Cancel drops the added tag together with the renamed name.
        QVERIFY(item->properties.tags.isEmpty());
    }
}

void TestItemPropertiesDialog::okWritesTheFields()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("work"), QStringLiteral("home")};
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work")});
    // Stored with blanks and a line feed; the description field shows it trimmed as "old notes".
    item->properties.notes = QStringLiteral("  old notes \n");
    item->showItemLabel(false, false);
    QSignalSpy reset(view->model(), &QAbstractItemModel::modelReset);

    dialog()->show(item);
    QCOMPARE(dialog()->getItemView(), view.get());
    QCOMPARE(dialog()->targetLineEdit->text(), QStringLiteral("/home/user/Notes"));
    QCOMPARE(dialog()->descriptionTextEdit->toPlainText(), QStringLiteral("old notes"));
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("Notes"));
    QVERIFY(!dialog()->showLabelCheckBox->isChecked());

    dialog()->targetLineEdit->setText(QStringLiteral("  /srv/notes.txt "));
    dialog()->nameLineEdit->setText(QStringLiteral("  Meeting notes  "));
    // The target, the name and the description are all written back trimmed, as the checks below
    // expect.
    dialog()->descriptionTextEdit->setPlainText(QStringLiteral("\n  for Monday  \n"));
    dialog()->showLabelCheckBox->setChecked(true);
    dialog()->tagLineEdit->setText(QStringLiteral("Urgent"));
    dialog()->onAddTag();
    // Clicking "work" clears its mark, so only the added "urgent" remains on the item.
    emit dialog()->tagsView->itemClicked(chip(QStringLiteral("work")), Qt::NoModifier);
    dialog()->okButton->click();

    QVERIFY(!dialog()->isVisible());
    // After OK the dialog no longer refers to any item.
    QVERIFY(!dialog()->item);
    QCOMPARE(item->properties.target, QStringLiteral("/srv/notes.txt"));
    QCOMPARE(item->properties.name, QStringLiteral("Meeting notes"));
    QCOMPARE(item->getText(), QStringLiteral("Meeting notes"));
    QCOMPARE(item->properties.notes, QStringLiteral("for Monday"));
    QVERIFY(item->isLabelShown());
    QCOMPARE(item->properties.tags, QStringList{QStringLiteral("urgent")});
    QCOMPARE(VorendaGlobal::tags,
             (QStringList{QStringLiteral("home"), QStringLiteral("urgent"), QStringLiteral("work")}));
    // Writing back resets the view's model at least once, so the view shows the new name and
    // label.
    QVERIFY(reset.count() > 0);
}

void TestItemPropertiesDialog::emptyFieldsKeepTargetAndBlankName()
{
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"));
    dialog()->show(item);
    dialog()->targetLineEdit->setText(QStringLiteral("   "));
    dialog()->nameLineEdit->clear();
    dialog()->accept();
    // A target of blanks only leaves the old target in place.
    QCOMPARE(item->properties.target, QStringLiteral("/home/user/Notes"));
    // An emptied name is stored as a single blank, not as an empty string.
    QCOMPARE(item->properties.name, QStringLiteral(" "));
}

void TestItemPropertiesDialog::closingDropsTheEdits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("title-bar close") << "titlebar";
}

void TestItemPropertiesDialog::closingDropsTheEdits()
{
    QFETCH(QString, how);
    VorendaGlobal::tags = QStringList{QStringLiteral("work")};
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work")});
    dialog()->show(item);
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    dialog()->nameLineEdit->setText(QStringLiteral("Changed"));
    // Clearing the "work" mark is an edit of its own, and every way of closing must drop it along
    // with the name.
    emit dialog()->tagsView->itemClicked(chip(QStringLiteral("work")), Qt::NoModifier);
    if (how == QLatin1String("cancel"))
        dialog()->cancelButton->click();
    else if (how == QLatin1String("escape"))
        typeKey(dialog(), Qt::Key_Escape);
    else
        closeFromTitleBar(dialog());

    QTRY_VERIFY(!dialog()->isVisible());
    QVERIFY(!dialog()->item);
    QCOMPARE(item->properties.name, QStringLiteral("Notes"));
    QCOMPARE(item->properties.tags, QStringList{QStringLiteral("work")});
    // The next show fills every field again.
    dialog()->show(item);
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("Notes"));
    QCOMPARE(marked(), QStringList{QStringLiteral("work")});
}

void TestItemPropertiesDialog::anotherItemWritesTheFirstBack()
{
    MyThumbnailItem* first = addItem(*view, QStringLiteral("First"));
    MyThumbnailItem* second = addItem(*view, QStringLiteral("Second"));
    dialog()->show(first);
    dialog()->nameLineEdit->setText(QStringLiteral("First, edited"));
    dialog()->tagLineEdit->setText(QStringLiteral("alpha"));
    dialog()->onAddTag();

    // The same item again only raises the window: the edits stay in the fields.
    dialog()->show(first);
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("First, edited"));
    QCOMPARE(first->properties.name, QStringLiteral("First"));

    // Showing another item first writes back the edits to the first item, name and added tag
    // included, and then loads the second item.
    dialog()->show(second);
    QCOMPARE(first->properties.name, QStringLiteral("First, edited"));
    QCOMPARE(first->properties.tags, QStringList{QStringLiteral("alpha")});
    QCOMPARE(dialog()->item.data(), second);
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("Second"));
    QVERIFY(marked().isEmpty());
}

// An item whose cabinet is locked (its view read-only) takes nothing from the dialog:
// not from OK on a dialog opened before the lock, nor through another item's show.
void TestItemPropertiesDialog::lockedItemIsNeverWritten()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("work")};
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work")});
    ThumbnailView otherCabinet;
    MyThumbnailItem* other = addItem(otherCabinet, QStringLiteral("Plan"));

    dialog()->show(item);
    dialog()->targetLineEdit->setText(QStringLiteral("/usr/bin/xterm"));
    dialog()->nameLineEdit->setText(QStringLiteral("Changed"));
    dialog()->tagLineEdit->setText(QStringLiteral("new"));
    dialog()->onAddTag();
    // The lock comes after the edits, so the dialog still holds changes for an item it must no
    // longer write.
    view->setReadOnly(true);
    // Showing another item writes the first one back: not while it is locked.
    dialog()->show(other);
    QCOMPARE(dialog()->item.data(), other);
    QCOMPARE(item->properties.target, QStringLiteral("/home/user/Notes"));
    QCOMPARE(item->properties.name, QStringLiteral("Notes"));
    QCOMPARE(item->getText(), QStringLiteral("Notes"));
    QCOMPARE(item->properties.tags, QStringList{QStringLiteral("work")});

    dialog()->reject();
    view->setReadOnly(false);
    dialog()->show(item);
    dialog()->nameLineEdit->setText(QStringLiteral("Changed"));
    dialog()->tagLineEdit->setText(QStringLiteral("newer"));
    dialog()->onAddTag();
    // The snapshot is taken after the chip was added; the check below shows that OK on a locked
    // item does not change the tag list any further.
    const QStringList vocabulary = VorendaGlobal::tags;
    view->setReadOnly(true);
    dialog()->okButton->click();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(item->properties.name, QStringLiteral("Notes"));
    QCOMPARE(item->properties.tags, QStringList{QStringLiteral("work")});
    QCOMPARE(VorendaGlobal::tags, vocabulary);

    // A locked item opens no dialog; the lock of a cabinet closes only a dialog on its items.
    dialog()->show(item);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(!dialog()->item);
    dialog()->show(other);
    // closeFor closes the dialog only when its item belongs to the given view, so the unrelated
    // cabinet's view leaves it open.
    ItemPropertiesDialog::closeFor(view.get());
    QVERIFY(dialog()->isVisible());
    ItemPropertiesDialog::closeFor(&otherCabinet);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(!dialog()->item);
}

void TestItemPropertiesDialog::tagsAddedSinceGetChips()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("work")};
    // Builds the dialog while the tag list holds only "work"; the next show must still bring in
    // the tags added afterwards.
    dialog();
    // A cabinet loaded later brings its items' tags into the vocabulary.
    VorendaGlobal::tags << QStringLiteral("garden") << QStringLiteral("bills");
    dialog()->show(addItem(*view, QStringLiteral("Notes"), {QStringLiteral("garden")}));
    QCOMPARE(chips(), (QStringList{QStringLiteral("bills"), QStringLiteral("garden"), QStringLiteral("work")}));
    QCOMPARE(marked(), QStringList{QStringLiteral("garden")});
}

void TestItemPropertiesDialog::unchangedItemKeepsEveryTag()
{
    // "orphan" is missing from the vocabulary, "Work" differs in case only.
    VorendaGlobal::tags = QStringList{QStringLiteral("work")};
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("orphan"), QStringLiteral("Work")});
    dialog()->show(item);
    // Tags the item carries that are missing from the tag list or differ only in case show as
    // marked lowercase chips.
    QCOMPARE(marked(), (QStringList{QStringLiteral("orphan"), QStringLiteral("work")}));
    dialog()->accept();
    QCOMPARE(item->properties.tags, (QStringList{QStringLiteral("orphan"), QStringLiteral("work")}));
    // Accepting without changes writes the lowercase forms back and adds "orphan" to the tag list.
    QCOMPARE(VorendaGlobal::tags, (QStringList{QStringLiteral("orphan"), QStringLiteral("work")}));
}

void TestItemPropertiesDialog::okMergesTheVocabulary()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("work")};
    dialog()->show(addItem(*view, QStringLiteral("Notes")));
    // Tags a cabinet brings while the dialog is open have no chip yet; OK keeps them.
    VorendaGlobal::tags << QStringLiteral("late") << QStringLiteral("WORK");
    dialog()->accept();
    // The expected list shows how OK merges: the chips' tags come first, tags added while the
    // dialog was open follow, and a case variant of a chip ("WORK") is dropped.
    QCOMPARE(VorendaGlobal::tags, (QStringList{QStringLiteral("work"), QStringLiteral("late")}));
}

void TestItemPropertiesDialog::tagChipsByKeys_data()
{
    // From the description field: Tab reaches the chips. Keys by name, blank-separated.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("marked");
    // From the description field, Tab reaches the chips with the first chip, "bills", focused, and
    // nothing is toggled yet.
    QTest::newRow("tab shows the first chip") << "" << "bills" << QStringList{QStringLiteral("work")};
    QTest::newRow("space marks") << "space" << "bills" << QStringList{QStringLiteral("bills"), QStringLiteral("work")};
    QTest::newRow("right, space") << "right space" << "garden"
                                  << QStringList{QStringLiteral("garden"), QStringLiteral("work")};
    // Space twice toggles "garden" back, leaving only "work" marked.
    QTest::newRow("space twice") << "right space space" << "garden" << QStringList{QStringLiteral("work")};
    // "work" starts marked, so Space on the last chip clears its mark.
    QTest::newRow("end, space unmarks") << "end space" << "work" << QStringList();
    QTest::newRow("end, left, home") << "end left home space" << "bills"
                                     << QStringList{QStringLiteral("bills"), QStringLiteral("work")};
}

// The chips by keys alone: a frame shows where the keyboard is, Space switches that chip,
// and OK keeps what the keys chose.
void TestItemPropertiesDialog::tagChipsByKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QStringList, marked);
    VorendaGlobal::tags = QStringList{QStringLiteral("bills"), QStringLiteral("garden"), QStringLiteral("work")};
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work")});
    dialog()->show(item);
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    dialog()->descriptionTextEdit->setFocus();
    QTRY_VERIFY(dialog()->descriptionTextEdit->hasFocus());
    typeKey(dialog(), Qt::Key_Tab);
    QTRY_VERIFY(dialog()->tagsView->hasFocus());

    static const QHash<QString, Qt::Key> names{{QStringLiteral("space"), Qt::Key_Space},
                                               {QStringLiteral("right"), Qt::Key_Right},
                                               {QStringLiteral("left"), Qt::Key_Left},
                                               {QStringLiteral("home"), Qt::Key_Home},
                                               {QStringLiteral("end"), Qt::Key_End}};
    // A name missing from the table would give names.value's default, Qt::Key(0).
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        typeKey(dialog(), names.value(key));

    TagItem* focused = chip(focus);
    QTRY_VERIFY(focused->hasFocus());
    QCOMPARE(this->marked(), marked);
    // The frame: the focused chip is drawn otherwise than the same chip without the keys.
    const auto drawn = [focused](QStyle::State state) {
        // The image is two pixels larger than the chip so that a frame drawn at its edge still
        // fits.
        QImage image(focused->boundingRect().size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.state = state;
        focused->paint(&painter, &option, nullptr);
        return image;
    };
    // The chip drawn with focus and without it must differ; that difference is the visible frame.
    QVERIFY(drawn(QStyle::State_HasFocus) != drawn(QStyle::State_None));

    typeKey(dialog(), Qt::Key_Tab);
    // Tab leaves the chips for the tag field, where Return with an empty field keeps the dialog
    // open.
    QTRY_VERIFY(dialog()->tagLineEdit->hasFocus());
    typeKey(dialog(), Qt::Key_Return);
    QVERIFY(dialog()->isVisible());
    dialog()->okButton->setFocus();
    QTRY_VERIFY(dialog()->okButton->hasFocus());
    typeKey(dialog(), Qt::Key_Return);
    QVERIFY(!dialog()->isVisible());
    // OK writes exactly the marks the keys chose.
    QCOMPARE(item->properties.tags, marked);
}

void TestItemPropertiesDialog::deletingATag_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("otherLocked");
    QTest::newRow("No") << false << false;
    QTest::newRow("Yes") << true << false;
    QTest::newRow("Yes, the other cabinet locked") << true << true;
}

void TestItemPropertiesDialog::deletingATag()
{
    QFETCH(bool, yes);
    QFETCH(bool, otherLocked);
    VorendaGlobal::tags = QStringList{QStringLiteral("home"), QStringLiteral("work")};
    ThumbnailView otherCabinet;
    MyThumbnailItem* edited = addItem(*view, QStringLiteral("Notes"), {QStringLiteral("work"), QStringLiteral("home")});
    // An item may still carry the tag in capitals.
    MyThumbnailItem* elsewhere = addItem(otherCabinet, QStringLiteral("Plan"), {QStringLiteral("Work")});
    otherCabinet.setReadOnly(otherLocked);
    dialog()->show(edited);
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));

    QString asked;
    QuestionDriver driver(QuestionDriver::visible<QMessageBox>(), [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        asked = box->text();
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    // Delete acts on the chip selected in the view, not on the marked one.
    chip(QStringLiteral("work"))->setSelected(true);
    dialog()->tagsView->setFocus();
    QTest::keyClick(dialog()->tagsView, Qt::Key_Delete);
    // The driver's callback records the question and clicks Yes or No, so the test checks that the
    // box actually appeared.
    QVERIFY(driver.ran());
    QCOMPARE(asked, QStringLiteral("Are you sure you want to delete the tag 'work'? This action cannot be undone."));

    const QStringList left =
        yes ? QStringList{QStringLiteral("home")} : QStringList{QStringLiteral("home"), QStringLiteral("work")};
    QCOMPARE(chips(), left);
    QCOMPARE(VorendaGlobal::tags, left);
    QCOMPARE(edited->properties.tags,
             yes ? QStringList{QStringLiteral("home")} : (QStringList{QStringLiteral("work"), QStringLiteral("home")}));
    // A locked cabinet's items keep the tag.
    QCOMPARE(elsewhere->properties.tags, yes && !otherLocked ? QStringList() : QStringList{QStringLiteral("Work")});
    // Gone even though the edits are then cancelled.
    dialog()->reject();
    QCOMPARE(edited->properties.tags,
             yes ? QStringList{QStringLiteral("home")} : (QStringList{QStringLiteral("work"), QStringLiteral("home")}));
}

void TestItemPropertiesDialog::picture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // Scaled to fit 83 by 83 with the aspect ratio kept and fractions dropped: 200×100 gives 83×41
    // (41.5 cut down), and 50×300 gives 13×83.
    QTest::newRow("wide") << QSize(200, 100) << QSize(83, 41);
    QTest::newRow("tall") << QSize(50, 300) << QSize(13, 83);
    // A picture smaller than the box is not enlarged, and a null pixmap shows as 0×0.
    QTest::newRow("small") << QSize(40, 40) << QSize(40, 40);
    QTest::newRow("none") << QSize() << QSize(0, 0);
}

void TestItemPropertiesDialog::picture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Photo"));
    QPixmap pixmap(picture);
    if (!pixmap.isNull())
        pixmap.fill(Qt::red);
    item->setImage(pixmap);
    dialog()->show(item);
    QCOMPARE(dialog()->thumbnail->size(), QSize(83, 83));
    QCOMPARE(dialog()->thumbnail->pixmap(Qt::ReturnByValue).size(), shown);
}

// An item whose file the image helper refused says why; one whose picture shows, nothing.
void TestItemPropertiesDialog::refusedPictureSaysWhy()
{
    MyThumbnailItem* refused = addItem(*view, QStringLiteral("Huge"));
    refused->setPictureRefusal(QStringLiteral("it is too large (60000 × 60000 pixels)"), QStringLiteral("tip"));
    MyThumbnailItem* shown = addItem(*view, QStringLiteral("Photo"));
    dialog()->show(refused);
    QVERIFY(!dialog()->pictureRefusalLabel->isHidden());
    // The refusal reason is shown after the prefix "not made: ".
    QCOMPARE(dialog()->pictureRefusalLabel->text(),
             QStringLiteral("not made: it is too large (60000 × 60000 pixels)"));
    dialog()->show(shown);
    // For an item whose picture shows, both the refusal label and the picture label stay hidden.
    QVERIFY(dialog()->pictureRefusalLabel->isHidden());
    QVERIFY(dialog()->pictureLabel->isHidden());
}

void TestItemPropertiesDialog::renameInPlaceRefreshes()
{
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Old"));
    MyThumbnailItem* other = addItem(*view, QStringLiteral("Other"));
    dialog()->show(item);
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    item->properties.name = QStringLiteral("New");
    other->properties.name = QStringLiteral("Other, renamed");
    // The hook may be absent, so the lambda checks it before calling.
    const auto itemRenamed = [](MyThumbnailItem* renamed) {
        if (ItemPropertiesLink* link = ItemPropertiesLink::installed())
            link->itemRenamed(renamed);
    };
    itemRenamed(other);
    // Renaming an item other than the shown one leaves the name field as it was.
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("Old"));
    itemRenamed(item);
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("New"));

    // A closed dialog is left alone, and a deleted one leaves the hook empty.
    dialog()->close();
    item->properties.name = QStringLiteral("Newer");
    itemRenamed(item);
    QCOMPARE(dialog()->nameLineEdit->text(), QStringLiteral("New"));
    delete ItemPropertiesDialog::instance();
    itemRenamed(item);
}

void TestItemPropertiesDialog::goneItemIsNoItem()
{
    MyThumbnailItem* item = addItem(*view, QStringLiteral("Notes"));
    dialog()->show(item);
    // Removing the item from its view clears both the dialog's item and its view.
    view->removeItem(item);
    QVERIFY(!dialog()->item);
    QVERIFY(!dialog()->getItemView());
    dialog()->nameLineEdit->setText(QStringLiteral("Nobody"));
    // With no item left, accept only closes the dialog.
    dialog()->accept();
    QVERIFY(!dialog()->isVisible());
}

void TestItemPropertiesDialog::chipGeometryAndLook()
{
    VorendaGlobal::tags = QStringList{QStringLiteral("a rather long tag that cannot fit into the narrow view"),
                                      QStringLiteral("short"),
                                      QStringLiteral("family"),
                                      QStringLiteral("holiday"),
                                      QStringLiteral("recipes"),
                                      QStringLiteral("finance"),
                                      QStringLiteral("work")};
    // Opening with no item still builds every chip from the tag list.
    dialog()->show(nullptr);
    TagItem* shortChip = chip(QStringLiteral("short"));
    TagItem* longChip = chip(QStringLiteral("a rather long tag that cannot fit into the narrow view"));
    QVERIFY(shortChip && longChip);

    // Without a view: the text in the normal font plus the margins.
    TagItem loose;
    loose.setText(QStringLiteral("short"));
    loose.setTextFont(FontProperty(VorendaGlobal::getNormalFont(false, QString())));
    loose.setMargin(MarginProperty(2, 10, 2, 10));
    const QRect text = QFontMetrics(VorendaGlobal::getNormalFont(false, QString())).boundingRect(QStringLiteral("short"));
    // Outside a view, a chip is its text's bounding rectangle in the normal font plus the margins:
    // 10 and 10 across (+20) and 2 and 2 down (+4).
    QCOMPARE(loose.boundingRect(), QRectF(0, 0, text.width() + 20, text.height() + 4));
    loose.setText(QString());
    // With empty text, a chip has a null bounding rectangle and a null drag image.
    QVERIFY(loose.boundingRect().isNull());
    QVERIFY(loose.getDragImage(true).isNull());

    // A chip that has room shows its whole text.
    const QFont font = VorendaGlobal::getNormalFont(false, QString());
    for (const QString& tag :
         QStringList{QStringLiteral("short"), QStringLiteral("family"), QStringLiteral("holiday"),
                     QStringLiteral("recipes"), QStringLiteral("finance"), QStringLiteral("work")}) {
        // Removing the 20 pixels of side margins leaves the room for the text; eliding to that
        // room must return the whole tag.
        const int room = int(chip(tag)->boundingRect().width()) - 20;
        QCOMPARE(getElidedText(tag, font, Qt::ElideMiddle, room), tag);
    }

    // In the view: no wider than the view has room for.
    AbstractThumbnailView* tags = dialog()->tagsView;
    tags->resize(160, 100);
    QCoreApplication::processEvents();
    // In a view, a chip is capped at the viewport width minus the view's vertical spacing and 4
    // more pixels; the long tag reaches exactly that width and keeps the short chip's height.
    const double room = tags->viewport()->width() - tags->getVerticalSpacing() - 4;
    QCOMPARE(longChip->boundingRect().width(), room);
    QVERIFY(shortChip->boundingRect().width() < room);
    QCOMPARE(longChip->boundingRect().height(), shortChip->boundingRect().height());
    QCOMPARE(shortChip->getGroundPos(), shortChip->viewBoundingRect().center());

    // Unmarked: light fill, black text; marked: blue fill, white text.
    const auto render = [](TagItem* item) {
        QImage image(item->boundingRect().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        item->paint(&painter, &option, nullptr);
        return image;
    };
    QImage plain = render(shortChip);
    // The fill is sampled in the middle of the chip, near its top row, where no text is drawn.
    QCOMPARE(plain.pixelColor(plain.width() / 2, 2), QColor(222, 231, 248));
    shortChip->setTagSelected(true);
    QImage chosen = render(shortChip);
    QCOMPARE(chosen.pixelColor(chosen.width() / 2, 1), QColor(89, 139, 236));
    bool whiteText = false;
    // Scans the middle row inside the side margins for any pixel with lightness above 200, which
    // shows the text is drawn light on the marked fill.
    for (int x = 10; x < chosen.width() - 10 && !whiteText; ++x)
        whiteText = chosen.pixelColor(x, chosen.height() / 2).lightness() > 200;
    QVERIFY(whiteText);
}

VORENDA_TEST_MAIN(TestItemPropertiesDialog)
#include "tst_itempropertiesdialog.moc"
