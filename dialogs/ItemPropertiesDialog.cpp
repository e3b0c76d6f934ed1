/*
 * A single properties window edits one cabinet item at a time: its name, target, notes, whether
 * its label shows, and which tags it carries. The tags are chips in a thumbnail view, one per
 * entry of the vocabulary held in VorendaGlobal::tags. show() binds an item and marks its chips.
 * accept() writes the fields and marked chips back to the item and rebuilds the vocabulary from
 * the chips. Closing hides the window and unbinds the item. A shared link object refreshes the
 * fields when told the bound item was renamed, and deleting a chip strips that tag from every
 * unlocked cabinet.
 */
#include "ItemPropertiesDialog.h"

#include "AnswerKeys.h"
#include "CopyOnlyDrops.h"
#include "ItemPropertiesLink.h"
#include "ItemTextLimits.h"
#include "MessageDialog.h"
#include "MyThumbnailItem.h"
#include "QuestionStacking.h"
#include "ScreenFunctions.h"
#include "TagChipKeys.h"
#include "TagItem.h"
#include "ThumbnailViewRegistry.h"
#include "VorendaGlobal.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QSizeGrip>

#include <algorithm>

// The one instance, made by instance() and cleared by the destructor; shownInstance() and
// closeFor() read it without ever making one.
ItemPropertiesDialog* ItemPropertiesDialog::widgetInstance = nullptr;

class ItemPropertiesDialog::DialogLink : public ItemPropertiesLink
{
public:
    // Refreshes only while the dialog is shown for that very item; updateSettings() itself does
    // nothing while accept() is writing (busy).
    void itemRenamed(MyThumbnailItem* renamed) override
    {
        if (widgetInstance && widgetInstance->isVisible() && widgetInstance->item == renamed)
            widgetInstance->updateSettings();
    }
};

namespace {

// Tags as the tag field and the data files hold them: lower case, trimmed, no empty
// parts, each once.
QStringList parseTags(const QString& text)
{
    QStringList tags;
    // The whole text is lowered before splitting on commas. For example, "Work, ,work , Home"
    // splits to "work", " ", "work " and " home", which trim to "work", "", "work" and "home"; the
    // empty one is dropped and the duplicate removed, giving "work" and "home".
    const QStringList parts = text.trimmed().toLower().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags << tag;
    }
    tags.removeDuplicates();
    return tags;
}

bool containsTag(const QStringList& tags, const QString& tag)
{
    // Only the tag looked for is trimmed; list entries are compared as stored, ignoring case.
    return tags.contains(tag.trimmed(), Qt::CaseInsensitive);
}

// Removes every entry that is the tag in any case; true when one was there.
bool removeTag(QStringList& tags, const QString& tag)
{
    const int before = tags.size();
    // Entries are trimmed before comparing but `tag` is not, so callers pass it as a chip text,
    // which getTagItem() stores already trimmed.
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [&tag](const QString& entry) {
                                  return entry.trimmed().compare(tag, Qt::CaseInsensitive) == 0;
                              }),
               tags.end());
    return tags.size() != before;
}

// Whether the item's cabinet takes no change now (kiosk mode).
bool isLocked(const MyThumbnailItem* item)
{
    const AbstractThumbnailView* view = item ? item->getView() : nullptr;
    return view && view->isReadOnly();
}

} // namespace

ItemPropertiesDialog::ItemPropertiesDialog(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);

    // The hidden label carries the designed minimum size as text of the form WIDTHxHEIGHT: for
    // example, "480x360" gives 480 and 360. With no 'x', left(-1) takes the whole text for the
    // width and the height is 0.
    widgetSizeLabel->hide();
    const QString sizeText = widgetSizeLabel->text();
    const int x = sizeText.indexOf(QLatin1Char('x'));
    const int minimumWidth = sizeText.left(x).toInt();
    const int minimumHeight = x < 0 ? 0 : sizeText.mid(x + 1).toInt();

    setWindowIcon(QIcon());
    // The dialog of the window that opens it (QuestionStacking), above that window only.
    setWindowFlags(Qt::Dialog);

    for (QWidget* field : {static_cast<QWidget*>(nameLineEdit), static_cast<QWidget*>(targetLineEdit),
                           static_cast<QWidget*>(tagLineEdit), static_cast<QWidget*>(descriptionTextEdit)})
        CopyOnlyDrops::install(field);
    tagsView->setAcceptDrags(false);
    // The vocabulary grows only through the tag field, never by a drop or paste.
    tagsView->setAcceptDrops(false);
    tagsView->viewport()->setAcceptDrops(false);
    // A tag is marked through the chip's own state, which onItemClicked() toggles, so the view's
    // own selection is kept to one item.
    tagsView->setAllowMultiSelection(false);
    tagsView->setShowCategories(false);
    tagsView->setMargin(MarginProperty(4, 2, 4, 2), false);
    tagsView->setSpacing(2, 2, false);
    tagsView->setDragMode(QGraphicsView::NoDrag);
    tagsView->setBackgroundBrush(QBrush(Qt::white), AbstractThumbnailView::StretchBackground);
    tagsView->setFrameShape(QFrame::StyledPanel);
    tagsView->setFrameShadow(QFrame::Sunken);

    // Chips start from the vocabulary as it is now, all unmarked; show() adds any tags that appear
    // later.
    if (!VorendaGlobal::tags.isEmpty()) {
        for (const QString& tag : qAsConst(VorendaGlobal::tags))
            tagsView->addItem(getTagItem(tag, false), false);
        sortTags();
    }

    // What the cabinet's data file keeps of an item.
    nameLineEdit->setMaxLength(ItemTextLimits::name);
    targetLineEdit->setMaxLength(ItemTextLimits::target);
    tagLineEdit->setMaxLength(ItemTextLimits::tags);

    connect(tagsView, &AbstractThumbnailView::itemSelected, this, &ItemPropertiesDialog::onItemSelected);
    connect(tagsView, &AbstractThumbnailView::itemClicked, this, &ItemPropertiesDialog::onItemClicked);
    connect(tagsView, &AbstractThumbnailView::deleteRequest, this, &ItemPropertiesDialog::onDeleteTagRequest);
    // Space switches the chip the keyboard is on.
    new TagChipKeys(tagsView);
    connect(cancelButton, &QPushButton::clicked, this, &ItemPropertiesDialog::reject);
    // qOverload picks the parameterless accept(), which closes after writing.
    connect(okButton, &QPushButton::clicked, this, qOverload<>(&ItemPropertiesDialog::accept));
    connect(addTagButton, &QPushButton::clicked, this, &ItemPropertiesDialog::onAddTag);
    connect(tagLineEdit, &QLineEdit::returnPressed, this, &ItemPropertiesDialog::onAddTag);

    // The grip is a child placed by hand, not by the layout, so placeSizeGrip() runs again on each
    // resize.
    setMinimumSize(minimumWidth, minimumHeight);
    sizeGrip = new QSizeGrip(this);
    sizeGrip->resize(sizeGrip->sizeHint());
    placeSizeGrip();
    sizeGrip->show();
    centerOnScreen(this);

    // An item renamed in place refreshes the dialog that edits it.
    static DialogLink link;
    // One link object serves for the program's life; the destructor uninstalls it by installing
    // null.
    ItemPropertiesLink::install(&link);
}

ItemPropertiesDialog::~ItemPropertiesDialog()
{
    ItemPropertiesLink::install(nullptr);
    if (widgetInstance == this)
        widgetInstance = nullptr;
}

ItemPropertiesDialog* ItemPropertiesDialog::instance()
{
    if (!widgetInstance)
        widgetInstance = new ItemPropertiesDialog();
    return widgetInstance;
}

bool ItemPropertiesDialog::visible()
{
    return instance()->isVisible();
}

ItemPropertiesDialog* ItemPropertiesDialog::shownInstance()
{
    return widgetInstance && widgetInstance->isVisible() ? widgetInstance : nullptr;
}

void ItemPropertiesDialog::show(MyThumbnailItem* edited)
{
    // The item of a locked cabinet opens nothing, and a dialog already shown stays as it was.
    if (isLocked(edited))
        return;
    busy = false;
    // Cabinets loaded since the chips were made add their tags to the vocabulary, and
    // an item may carry a tag the vocabulary lost: every one of them gets its chip, so
    // no tag is shown unmarked or dropped from the item by OK.
    const bool addedFromVocabulary = addMissingTags(VorendaGlobal::tags);
    const bool addedFromItem = edited && addMissingTags(edited->properties.tags);
    if (addedFromVocabulary || addedFromItem)
        sortTags();

    // Showing again for the item already bound keeps any unsaved edits in the fields. A different
    // item first has the old item's edits written back, without closing, when the dialog is up.
    if (edited != item) {
        if (isVisible())
            accept(false);
        // closeEvent() clears item, so after a close even the same item counts as a change and the
        // fields are refilled.
        item = edited;
        updateSettings();
        if (item) {
            targetLineEdit->setText(item->properties.target);
            descriptionTextEdit->setPlainText(item->properties.notes.trimmed());
            // Every chip is unmarked first and then marked from the item's tags; addMissingTags()
            // above ensures each of those tags has a chip.
            const QList<TagItem*> chips = tagItems();
            for (TagItem* chip : chips)
                chip->setTagSelected(false);
            for (const QString& tag : qAsConst(item->properties.tags)) {
                if (TagItem* chip = findTag(tag))
                    chip->setTagSelected(true);
            }
            nameLineEdit->setFocus(Qt::OtherFocusReason);
            nameLineEdit->selectAll();
        }
    }

    QuestionStacking::placePanel(this, nullptr);
    QWidget::show();
    raise();
    activateWindow();
}

void ItemPropertiesDialog::updateSettings()
{
    // While accept() is writing to the item (busy), any refresh it causes leaves the fields alone.
    if (!item || busy)
        return;
    nameLineEdit->setText(item->properties.name);
    showLabelCheckBox->setChecked(item->isLabelShown());
    updatePicture();
}

void ItemPropertiesDialog::updatePicture()
{
    if (!item || busy)
        return;
    QPixmap picture = item->getImage();
    // The picture is only ever shrunk: one larger than the label in either direction is scaled to
    // fit, keeping its shape, and a smaller one is shown at its own size.
    if (picture.width() > thumbnail->width() || picture.height() > thumbnail->height())
        picture = picture.scaled(thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    thumbnail->setPixmap(picture);
    // Why the file's picture is missing, while it is.
    const QString refusal = item->pictureRefusal();
    pictureRefusalLabel->setText(tr("not made: %1").arg(refusal));
    pictureLabel->setVisible(!refusal.isEmpty());
    pictureRefusalLabel->setVisible(!refusal.isEmpty());
}

AbstractThumbnailView* ItemPropertiesDialog::getItemView() const
{
    return item ? item->getView() : nullptr;
}

void ItemPropertiesDialog::closeFor(const AbstractThumbnailView* view)
{
    if (widgetInstance && widgetInstance->isVisible() && view && widgetInstance->getItemView() == view)
        widgetInstance->close();
}

void ItemPropertiesDialog::accept(bool close)
{
    // With no item, or a locked cabinet, nothing is written; a close still happens when asked for.
    if (!item || isLocked(item)) {
        if (close)
            this->close();
        return;
    }
    // Stays set until writing is done; updateSettings() and updatePicture() ignore calls in the
    // meantime.
    busy = true;

    const QString target = targetLineEdit->text().trimmed();
    // An empty target leaves the old one in place.
    if (!target.isEmpty())
        item->properties.target = target;
    QString name = nameLineEdit->text().trimmed();
    // An empty name is stored as a single space, so the stored name is never empty.
    if (name.isEmpty())
        name = QStringLiteral(" ");
    item->properties.name = name;
    // Notes are cut to ItemTextLimits::notes first and trimmed after, so the stored text stays
    // within the limit.
    item->properties.notes = descriptionTextEdit->toPlainText().left(ItemTextLimits::notes).trimmed();

    // The chips are the vocabulary in display order; tags a cabinet added while the
    // dialog was open have no chip yet and are kept behind them.
    QStringList vocabulary;
    QStringList itemTags;
    const QList<TagItem*> chips = tagItems();
    for (TagItem* chip : chips) {
        vocabulary << chip->getText();
        if (chip->isTagSelected())
            itemTags << chip->getText();
    }
    // For example, chips "home" and "work" with a global vocabulary of "work" and "trip" give
    // "home", "work", "trip".
    for (const QString& tag : qAsConst(VorendaGlobal::tags)) {
        if (!containsTag(vocabulary, tag))
            vocabulary << tag;
    }
    VorendaGlobal::tags = vocabulary;
    itemTags.removeDuplicates();
    item->properties.tags = itemTags;

    item->setText(name);
    item->showItemLabel(showLabelCheckBox->isChecked(), false);
    if (AbstractThumbnailView* view = item->getView()) {
        view->resetModel();
        // A name shown or hidden changes the item's height.
        view->updateLayout();
    }

    busy = false;
    if (close)
        this->close();
}

void ItemPropertiesDialog::accept()
{
    accept(true);
}

void ItemPropertiesDialog::reject()
{
    close();
}

void ItemPropertiesDialog::onAddTag()
{
    // Each listed tag gets marked: an existing chip matched ignoring case is marked, otherwise a
    // new chip is made already marked.
    const QStringList tags = parseTags(tagLineEdit->text());
    for (const QString& tag : tags) {
        if (TagItem* chip = findTag(tag))
            chip->setTagSelected(true);
        else
            tagsView->addItem(getTagItem(tag, true), false);
    }
    if (!tags.isEmpty())
        sortTags();
    // The field is cleared even when it held only commas or spaces.
    tagLineEdit->clear();
}

void ItemPropertiesDialog::onItemSelected(AbstractThumbnailItem*, bool)
{
}

void ItemPropertiesDialog::onItemClicked(AbstractThumbnailItem* clicked, Qt::KeyboardModifiers)
{
    // Clicks on anything but a tag chip are ignored.
    if (auto* chip = qobject_cast<TagItem*>(clicked))
        chip->setTagSelected(!chip->isTagSelected());
}

// *ok tells the view whether the chip may go; it stays false on every early return.
void ItemPropertiesDialog::onDeleteTagRequest(QList<AbstractThumbnailItem*> items, bool* ok)
{
    *ok = false;
    // Only the chip shown with the keyboard's frame: never one selected out of sight.
    TagItem* chip = TagChipKeys::focusedChip(tagsView);
    if (!chip || !items.contains(chip))
        return;
    const QString tag = chip->getText();
    // The question waits in its own loop; the chip may go meanwhile.
    const QPointer<TagItem> asked(chip);
    MessageDialog question;
    *ok = question.exec(this, tr("Are you sure you want to delete the tag '%1'? This action cannot be undone.").arg(tag),
                        MessageDialog::Question, MessageDialog::YesNoButtons, MessageDialog::YesDestroys)
        && asked;
    if (!*ok)
        return;

    // The tag is taken out of the vocabulary and out of every item of every writable cabinet; only
    // views in which an item changed are reset.
    removeTag(VorendaGlobal::tags, tag);
    const QList<AbstractThumbnailView*> views = ThumbnailViewRegistry::all();
    for (AbstractThumbnailView* view : views) {
        // A locked cabinet keeps its items as they are; the tag stays on them.
        if (view->isReadOnly())
            continue;
        bool changed = false;
        const QList<AbstractThumbnailItem*> viewItems = view->getAllItems();
        for (AbstractThumbnailItem* viewItem : viewItems) {
            if (auto* cabinetItem = qobject_cast<MyThumbnailItem*>(viewItem))
                changed = removeTag(cabinetItem->properties.tags, tag) || changed;
        }
        if (changed)
            view->resetModel();
    }
}

TagItem* ItemPropertiesDialog::getTagItem(const QString& text, bool selected)
{
    auto* chip = new TagItem();
    chip->setToolTip(QString());
    chip->setText(text.trimmed());
    chip->setTextFont(FontProperty(VorendaGlobal::getNormalFont(false, QString())));
    chip->setTextPen(PenProperty(QPen(Qt::black)));
    chip->setSelectedTextPen(PenProperty(QPen(Qt::white)));

    BackgroundPainter normal(QColor(222, 231, 248));
    normal.setBorderPainter(BorderPainter(1, 9, QColor(169, 189, 236)));
    chip->setBackground(BackgroundProperty(normal));
    BackgroundPainter marked(QColor(89, 139, 236));
    marked.setBorderPainter(BorderPainter(0, 9, QColor(89, 139, 236)));
    chip->setSelectedBackground(BackgroundProperty(marked));

    chip->setMargin(MarginProperty(2, 10, 2, 10));
    chip->setTagSelected(selected);
    return chip;
}

// Only the TagItem entries of the view are returned, in the view's own order.
QList<TagItem*> ItemPropertiesDialog::tagItems() const
{
    QList<TagItem*> chips;
    const QList<AbstractThumbnailItem*> items = tagsView->getAllItems();
    for (AbstractThumbnailItem* viewItem : items) {
        if (auto* chip = qobject_cast<TagItem*>(viewItem))
            chips << chip;
    }
    return chips;
}

TagItem* ItemPropertiesDialog::findTag(const QString& tag) const
{
    const QString wanted = tag.trimmed();
    const QList<TagItem*> chips = tagItems();
    for (TagItem* chip : chips) {
        // Chip texts are stored trimmed, so only the search term needs trimming.
        if (chip->getText().compare(wanted, Qt::CaseInsensitive) == 0)
            return chip;
    }
    return nullptr;
}

bool ItemPropertiesDialog::addMissingTags(const QStringList& tags)
{
    bool added = false;
    for (const QString& tag : tags) {
        if (tag.trimmed().isEmpty() || findTag(tag))
            continue;
        // New chips get the lowered, trimmed text, as parseTags() would give it.
        tagsView->addItem(getTagItem(tag.trimmed().toLower(), false), false);
        added = true;
    }
    return added;
}

void ItemPropertiesDialog::sortTags()
{
    tagsView->sortItems(-1, false, Qt::AscendingOrder, true);
}

void ItemPropertiesDialog::placeSizeGrip()
{
    if (!sizeGrip)
        return;
    const int y = height() - sizeGrip->height();
    // The grip sits in the bottom corner on the trailing side: right, or left for right-to-left
    // layouts.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : width() - sizeGrip->width();
    sizeGrip->move(x, y);
    sizeGrip->raise();
}

void ItemPropertiesDialog::keyPressEvent(QKeyEvent* event)
{
    // The tag field turns Return into Add Tag itself.
    const bool tagFieldReturn = tagLineEdit->hasFocus() && event->key() != Qt::Key_Escape;
    if (tagFieldReturn || !handleAnswerKey(event, [this] { accept(true); }, [this] { reject(); }))
        QWidget::keyPressEvent(event);
}

void ItemPropertiesDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSizeGrip();
}

void ItemPropertiesDialog::closeEvent(QCloseEvent* event)
{
    // The event is ignored so the widget is only hidden, and the item is unbound so the next
    // show() refills every field, even for the same item.
    setVisible(false);
    event->ignore();
    item = nullptr;
}

void ItemPropertiesDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}
