/*
 * Runs the single panel that edits one cabinet's settings and style. show() ties the panel to a
 * cabinet: it reconnects the three signals to that cabinet, loads the controls from it and copies
 * its style. Style edits go to the cabinet at once through styleChanged. OK runs writeSettings,
 * which is refused while the cabinet is locked, then saves the cabinet and the style and emits
 * accepted; Cancel and the title bar's close emit rejected. Closing only hides the panel. The
 * applying and answering flags let the cabinet's callbacks and closeEvent tell when the panel's
 * own OK or Cancel is at work.
 */
#include "PersonalizationWidget.h"

#include "AnswerKeys.h"
#include "ControllerLink.h"
#include "CopyOnlyDrops.h"
#include "DockOption.h"
#include "DockableWidget.h"
#include "GetPasswordDialog.h"
#include "HotkeyFieldsCheck.h"
#include "PersonalizationLink.h"
#include "QuestionStacking.h"
#include "QuickStartDialog.h"
#include "ScreenFunctions.h"
#include "SelectedTabLook.h"
#include "SetPasswordDialog.h"
#include "ShowCabinetEntry.h"
#include "SlidingPages.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIntValidator>

#include <algorithm>

// Set on the first instance() call and cleared by the destructor, so the next instance() call
// builds a new panel.
PersonalizationWidget* PersonalizationWidget::widgetInstance = nullptr;

namespace {

// Upper bound, in whole seconds, of the show delay. The field's validator and writeSettings both
// clamp to it.
const int maxShowDelay = 99;

// A modifier's name as the desktop writes it ("Ctrl", "Meta", "Alt", "Shift").
QString modifierName(int modifier)
{
    // The text of a lone modifier can end in '+'; when it does, the '+' is dropped, so "Ctrl+"
    // becomes "Ctrl".
    QString name = QKeySequence(modifier).toString(QKeySequence::NativeText);
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}

// "Width x height" from the form's size label; the default where it is unreadable.
QSize sizeFromLabel(const QString& text, const QSize& fallback)
{
    // For "420x530", x is 3, the left part is "420" and the part after the 'x' is "530". Text with
    // no 'x' gives x = -1 and so the fallback.
    const int x = text.indexOf(QLatin1Char('x'));
    bool widthOk = false;
    bool heightOk = false;
    const int width = text.left(x).toInt(&widthOk);
    const int height = text.mid(x + 1).toInt(&heightOk);
    // Zero or negative sizes are refused as well, so "0x530" also gives the fallback.
    if (x < 0 || !widthOk || !heightOk || width <= 0 || height <= 0)
        return fallback;
    return QSize(width, height);
}

} // namespace

PersonalizationWidget::PersonalizationWidget(QWidget* parent)
    : QWidget(parent)
{
    // add() reads and writes its PatternDir key inside this group.
    settings.beginGroup(QStringLiteral("Personalization"));
    setupUi(this);
    // A drop gives its text; the hotkey field takes none.
    CopyOnlyDrops::installOnTextFields(this);
    // showPanel picks the Style page's focus from listMode, and onCurrentElementChanged compares
    // against it. With -1 the first element chosen always switches to a list.
    listMode = -1;

    // The hidden label's text holds the size the form was laid out for. Members pageWidth and
    // pageHeight (420 x 530) are used when that text cannot be read.
    widgetSizeLabel->hide();
    const QSize size = sizeFromLabel(widgetSizeLabel->text(), QSize(pageWidth, pageHeight));
    pageWidth = size.width();
    pageHeight = size.height();

    setWindowIcon(QIcon());
    // The dialog of the window that opens it (QuestionStacking), above that window only.
    setWindowFlags(Qt::Dialog);

    // The radio buttons carry the desktop's names of their keys.
    CtrlRadioButton->setText(modifierName(Qt::META));
    AltRadioButton->setText(modifierName(Qt::ALT));
    ShiftRadioButton->setText(modifierName(Qt::SHIFT));
    CmdRadioButton->setText(modifierName(Qt::CTRL));

    // The ids are the page indices that showPanel and SlidingPages use.
    buttonGroup->setId(generalButton, 0);
    buttonGroup->setId(appearanceButton, 1);
    buttonGroup->setId(styleButton, 2);
    SelectedTabLook::apply(buttonGroup);

    connect(okButton, &QPushButton::clicked, this, qOverload<>(&PersonalizationWidget::accept));
    connect(cancelButton, &QPushButton::clicked, this, &PersonalizationWidget::reject);
    connect(addButton, &QPushButton::clicked, this, &PersonalizationWidget::add);
    connect(applyRelatedButton, &QPushButton::clicked, this, &PersonalizationWidget::onApplyToRelated);
    // Pressing a page button slides to that page with animation.
    connect(buttonGroup, qOverload<int>(&QButtonGroup::buttonPressed), this,
            qOverload<int>(&PersonalizationWidget::showPanel));
    connect(mousePointerCheckBox, &QCheckBox::toggled, this, &PersonalizationWidget::mousePointerCheckBoxToggled);
    connect(butOnlyCheckBox, &QCheckBox::toggled, this, &PersonalizationWidget::butOnlyCheckBoxToggled);
    connect(kioskCheckBox, &QCheckBox::clicked, this, &PersonalizationWidget::kioskCheckBoxClicked);
    connect(setKioskPasswordButton, &QPushButton::clicked, this, &PersonalizationWidget::setKioskPassword);

    // Both set-ups fill their combo boxes before connecting them, so filling calls no handler.
    setUpDockOptions();
    setUpStyleEditor();

    // Left empty here. show() fills it on first use, when its count is 0.
    textFontComboBox->clear();
    textFontComboBox->setCurrentIndex(-1);
    // Whole seconds from 0 to 99. writeSettings turns them into milliseconds.
    showDelayLineEdit->setValidator(new QIntValidator(0, maxShowDelay, showDelayLineEdit));
    setUpHotkeyCheck();

    // Must come before SlidingPages is built, so the pages already have their final widths.
    fitPages();
    pages = new SlidingPages(panelFrame, panelsFrame, {generalFrame, appearanceFrame, styleFrame}, buttonGroup);
    connect(pages, &SlidingPages::pageRequested, this, qOverload<int>(&PersonalizationWidget::showPanel));

    // currentPanel is still -1, so this call goes through, and it does not animate while the
    // window is being built.
    showPanel(0, false);
    centerOnScreen(this);
}

PersonalizationWidget::~PersonalizationWidget()
{
    widgetInstance = nullptr;
}

PersonalizationWidget* PersonalizationWidget::instance()
{
    // The panel is made lazily, hidden and without a parent.
    if (!widgetInstance)
        widgetInstance = new PersonalizationWidget();
    return widgetInstance;
}

bool PersonalizationWidget::visible()
{
    // May build the panel just to answer the question.
    return instance()->isVisible();
}

// Only opening the panel makes it; the questions leave a panel that is not there alone.
class PersonalizationWidget::PanelLink : public PersonalizationLink
{
public:
    void show(VorendaShelf* shelf, int panel, StyleElement element) override { instance()->show(shelf, panel, element); }
    VorendaShelf* editedShelf() const override
    {
        // While the panel is hidden this gives null, even if shelf is still set.
        return widgetInstance && widgetInstance->isVisible() ? widgetInstance->shelf.data() : nullptr;
    }
    void updateSettings() override
    {
        if (widgetInstance)
            widgetInstance->updateSettings();
    }
    void cabinetLocked(VorendaShelf* locked) override
    {
        // The panel's own OK may be what locks the cabinet; it then ends by itself.
        if (widgetInstance && widgetInstance->isVisible() && locked && widgetInstance->shelf == locked
            && !widgetInstance->applying)
            widgetInstance->reject();
    }
    void raise() override
    {
        if (widgetInstance && widgetInstance->isVisible())
            widgetInstance->raise();
    }
};

void PersonalizationWidget::installCabinetLink()
{
    // A function-local static, so the link lives for the whole program; the same object is
    // installed on every call.
    static PanelLink link;
    PersonalizationLink::install(&link);
}

void PersonalizationWidget::fitPages()
{
    // The size label gives the size; a desktop font wider or taller than the one it
    // was made for gets the room its texts need, so nothing is cut off.
    const QList<QFrame*> pages{generalFrame, appearanceFrame, styleFrame};
    // Example: if the label says 420 and one page needs 460, every page gets 460 and panelsFrame
    // gets 1380.
    int pagesHeight = 0;
    for (QFrame* page : pages) {
        const QSize needed = page->layout()->minimumSize();
        pageWidth = qMax(pageWidth, needed.width());
        pagesHeight = qMax(pagesHeight, needed.height());
    }
    for (QFrame* page : pages)
        page->setFixedWidth(pageWidth);
    // The three pages sit side by side in panelsFrame, and panelFrame shows one page's width of
    // it.
    panelsFrame->setFixedWidth(3 * pageWidth);
    panelFrame->setMinimumWidth(pageWidth);
    panelFrame->setMinimumHeight(qMax(panelFrame->minimumHeight(), pagesHeight));
    // The panel holds the pages whole beside its margins.
    const QSize needed = layout()->minimumSize();
    pageHeight = qMax(pageHeight, needed.height());
    pageWidth = qMax(pageWidth, needed.width());
    setFixedSize(pageWidth, pageHeight);
}

void PersonalizationWidget::setUpHotkeyCheck()
{
    // The list of taken keys is rebuilt on each check, so it always follows the cabinet currently
    // in shelf.
    hotkeyCheck = new HotkeyFieldsCheck(hotkeyErrorLabel, this);
    // The program's hotkeys and the other cabinets' keys.
    hotkeyCheck->addField(hotkeyLineEdit, [this] {
        QList<HotkeyRefusal::Taken> taken;
        // Without an installed controller link, only the other cabinets' keys count as taken.
        if (ControllerLink* link = ControllerLink::installed()) {
            const ControllerPreferences keys = link->preferences(VorendaGlobal::main);
            taken = HotkeyRefusal::commands(keys.showAllKey, keys.hideAllKey, keys.quickSearchKey);
        }
        // Run on every check against the cabinet being edited, so its own current key is judged
        // relative to it.
        return taken + HotkeyRefusal::cabinets(shelf);
    });
}

void PersonalizationWidget::setUpDockOptions()
{
    dockOptionComboBox->clear();
    // Sized by DockOption::count. Each item's data is the option number, which later lookups use.
    const QString texts[DockOption::count] = {tr("None (Floating)"),   tr("Top"),
                                              tr("Right"),             tr("Bottom"),
                                              tr("Left"),              tr("Top (Maximized)"),
                                              tr("Right (Maximized)"), tr("Bottom (Maximized)"),
                                              tr("Left (Maximized)")};
    for (int option = 0; option < DockOption::count; ++option) {
        dockOptionComboBox->addItem(texts[option], option);
        // Separators go after None and after Left. Combo indices therefore differ from option
        // numbers: option 5, "Top (Maximized)", sits at index 7. For this reason the code always
        // goes through findData and itemData.
        if (option == 0 || option == 4)
            dockOptionComboBox->insertSeparator(dockOptionComboBox->count());
    }
    dockOptionComboBox->setCurrentIndex(-1);
    // The count includes the separators, so the whole list shows without scrolling.
    dockOptionComboBox->setMaxVisibleItems(dockOptionComboBox->count());
    connect(dockOptionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PersonalizationWidget::onDockOptionChanged);
}

// ---- Pages

void PersonalizationWidget::showPanel(int index)
{
    showPanel(index, true);
}

void PersonalizationWidget::showPanel(int index, bool animate)
{
    // Asking for the page already shown does nothing, not even a refocus.
    if (index == currentPanel)
        return;
    currentPanel = index;
    QWidget* focus = nullptr;
    switch (index) {
    case 0:
        focus = nameLineEdit;
        break;
    case 1:
        focus = hideTopBarCheckBox;
        break;
    case 2:
        // With no list shown yet (listMode -1), the Style page gets no focus widget.
        if (listMode == 0)
            focus = viewColors;
        else if (listMode == 1)
            focus = viewPatterns;
        break;
    default:
        break;
    }
    pages->slideTo(index, animate, focus);
}

// ---- Showing for a cabinet

void PersonalizationWidget::show(VorendaShelf* target, int panel, StyleElement element)
{
    if (!target)
        return;
    // Cleared here in case an earlier accept left it set. While it is true, updateSettings and
    // cabinetLocked ignore the cabinet.
    applying = false;
    if (textFontComboBox->count() == 0)
        fillFontList();

    if (shelf != target) {
        // Still editing another cabinet: that one keeps what the user did.
        if (isVisible() && shelf)
            accept(false);
        // Resetting both combos to -1 makes loadSettings and setCurrentElement change the index,
        // and so run their handlers, even when the new value sits at the same index as before.
        connectToShelf(target);
        elementComboBox->setCurrentIndex(-1);
        dockOptionComboBox->setCurrentIndex(-1);
        loadSettings();
    }
    updatePasswordButton();

    // Taken from the cabinet on every show. If the style combo then lands on a style equal to this
    // one, onCurrentStyleChanged emits nothing.
    style = target->style;
    styleComboBox->setCurrentIndex(styleComboBox->findData(style.key));
    setSlidersFromStyle();
    // Runs onCurrentElementChanged, which shows the matching swatch list and selects the style's
    // value in it.
    setCurrentElement(element);
    showPanel(panel, true);

    pages->fitPanel(QSize(pageWidth, pageHeight));
    QuestionStacking::placePanel(this, target);
    pages->fitPanel(QSize(pageWidth, pageHeight));
    QWidget::show();
    raise();
    activateWindow();
}

void PersonalizationWidget::connectToShelf(VorendaShelf* target)
{
    // Resetting unlocked means a kiosk password given for the previous cabinet does not unlock
    // this one.
    shelf = target;
    unlocked = false;
    // Drops every receiver of the three signals, so only the new cabinet gets previews, commits
    // and undos.
    disconnect(this, &PersonalizationWidget::styleChanged, nullptr, nullptr);
    disconnect(this, &PersonalizationWidget::accepted, nullptr, nullptr);
    disconnect(this, &PersonalizationWidget::rejected, nullptr, nullptr);
    // The target is the context object, so the connection ends if that cabinet is destroyed.
    connect(this, &PersonalizationWidget::styleChanged, target,
            [target](const ShelfStyle& edited, StyleElement element) { target->onApplyStyle(edited, element); });
    connect(this, &PersonalizationWidget::accepted, target, &VorendaShelf::onApplyStyleChange);
    connect(this, &PersonalizationWidget::rejected, target, &VorendaShelf::onIgnoreStyleChange);
}

void PersonalizationWidget::fillFontList()
{
    // Names that do not survive Latin-1 and the hidden system families are left out.
    QStringList names;
    const QStringList families = QFontDatabase().families();
    for (const QString& family : families) {
        // The Latin-1 round trip turns characters Latin-1 cannot hold into '?', so the '?' test
        // drops those names.
        const QString name = QString::fromLatin1(family.toLatin1());
        if (name.isEmpty() || name.contains(QLatin1Char('?')) || name.startsWith(QLatin1Char('.')))
            continue;
        names.append(name);
    }
    // Plain code-point order, not locale order.
    std::sort(names.begin(), names.end());
    textFontComboBox->addItems(names);
}

void PersonalizationWidget::loadSettings()
{
    const DockableWidget* frame = shelf->frame;
    textDecorationComboBox->setCurrentIndex(shelf->textdecoration);
    // A font that is not in the list leaves index -1, an empty selection. writeSettings then
    // stores the empty text.
    textFontComboBox->setCurrentIndex(
        textFontComboBox->findText(shelf->textfont, Qt::MatchExactly | Qt::MatchCaseSensitive));
    nameLineEdit->setText(shelf->name);
    hotkeyLineEdit->setText(frame->showHotkey().toString(QKeySequence::NativeText));
    hotkeyCheck->check();
    mousePointerCheckBox->setChecked(frame->showsByMouse());
    // Integer division drops the fraction: 1500 ms shows as "1".
    showDelayLineEdit->setText(QString::number(frame->showDelay() / 1000));

    // The radio buttons exclude each other: with several modifiers the last one set wins.
    butOnlyCheckBox->setChecked(false);
    // The default when the cabinet has no modifier. With Shift|Meta, Shift is set first and Ctrl
    // (Meta) last, so Ctrl ends up checked.
    CtrlRadioButton->setChecked(true);
    const Qt::KeyboardModifiers modifiers = frame->showModifiers();
    if (modifiers != Qt::NoModifier) {
        butOnlyCheckBox->setChecked(true);
        ShiftRadioButton->setChecked(modifiers & Qt::ShiftModifier);
        AltRadioButton->setChecked(modifiers & Qt::AltModifier);
        CmdRadioButton->setChecked(modifiers & Qt::ControlModifier);
        CtrlRadioButton->setChecked(modifiers & Qt::MetaModifier);
    }

    selectDockOption(shelf->mode);
    autoHideCheckBox->setChecked(frame->isAutoHide());
    keepVisibleCheckBox->setChecked(frame->staysOnTop());
    fullScreenCheckBox->setChecked(frame->isMaximized());
    // A working copy. The global hash changes only in writeSettings.
    kioskHash = VorendaGlobal::kioskPasswordHash;
    loadSwitches();
}

void PersonalizationWidget::loadSwitches()
{
    kioskCheckBox->setChecked(shelf->kiosk);
    hideNameCheckBox->setChecked(shelf->hidename);
    hideSearchboxCheckBox->setChecked(shelf->hidesearchbox);
    hideInfoCheckBox->setChecked(shelf->hidecabinetinfo);
    hideThumbSliderCheckBox->setChecked(shelf->hidethumbsizeslider);
    hideStatusButtonCheckBox->setChecked(shelf->hidecatstatusbutton);
    showFullPathCheckBox->setChecked(shelf->showcatfullpath);
    showNumberOfItemsCheckBox->setChecked(shelf->showcatnumberofitems);
    showNumberOfMatchesCheckBox->setChecked(shelf->showcatnumberofmatches);
    hideTopBarCheckBox->setChecked(shelf->hidetopbar);
    hideMenuBarCheckBox->setChecked(shelf->hidemenubar);
    hideBottomBarCheckBox->setChecked(shelf->hidebottombar);
    showNameWithHotkeyCheckBox->setChecked(shelf->shownamewithhotkey);
}

void PersonalizationWidget::selectDockOption(int option)
{
    // An option number not in the list falls back to option 0, floating.
    int index = dockOptionComboBox->findData(option);
    if (index < 0)
        index = dockOptionComboBox->findData(0);
    dockOptionComboBox->setCurrentIndex(index);
}

void PersonalizationWidget::updatePasswordButton()
{
    setKioskPasswordButton->setText(kioskHash.isEmpty() ? tr("Set &Password...") : tr("Change &Password..."));
}

void PersonalizationWidget::updateSettings()
{
    // During the panel's own accept, the cabinet's slots call back here. Skipping them keeps the
    // controls from being reloaded in the middle of writing.
    if (!shelf || applying)
        return;
    const DockableWidget* frame = shelf->frame;
    selectDockOption(shelf->mode);
    autoHideCheckBox->setChecked(frame->isAutoHide());
    keepVisibleCheckBox->setChecked(frame->staysOnTop());
    fullScreenCheckBox->setChecked(frame->isMaximized());
    loadSwitches();
}

// ---- Enabling rules

void PersonalizationWidget::onDockOptionChanged(int index)
{
    if (index < 0)
        return;
    // Option 0 (floating) has data 0. Any other option counts as docked.
    const bool docked = dockOptionComboBox->itemData(index).toInt() != 0;
    whenDockedLabel->setEnabled(docked);
    mousePointerCheckBox->setEnabled(docked);
    // Passes the effective state, not the box's own state, so the widgets that depend on the box
    // are disabled when it is checked but disabled.
    mousePointerCheckBoxToggled(mousePointerCheckBox->isEnabled() && mousePointerCheckBox->isChecked());
}

void PersonalizationWidget::mousePointerCheckBoxToggled(bool checked)
{
    for (QWidget* widget : {static_cast<QWidget*>(butOnlyCheckBox), static_cast<QWidget*>(showDelayLabel),
                            static_cast<QWidget*>(showDelayLineEdit), static_cast<QWidget*>(secondsLabel)})
        widget->setEnabled(checked);
    // Chains on to the radio buttons in the same way.
    butOnlyCheckBoxToggled(butOnlyCheckBox->isEnabled() && butOnlyCheckBox->isChecked());
}

void PersonalizationWidget::butOnlyCheckBoxToggled(bool checked)
{
    for (QRadioButton* button : {CtrlRadioButton, ShiftRadioButton, AltRadioButton, CmdRadioButton})
        button->setEnabled(checked);
}

// ---- Committing

void PersonalizationWidget::accept()
{
    accept(true);
}

void PersonalizationWidget::accept(bool close)
{
    // The hotkey check runs only when a cabinet is being edited.
    if (shelf && !hotkeyCheck->check()) {
        // A refused hotkey keeps the panel open, its reason beside the field; a panel
        // that moves on to another cabinet keeps this one's key as it was.
        if (close) {
            // The page first: a field on a page not shown cannot take the focus.
            showPanel(0, true);
            // Return here leaves the panel open, and writes and emits nothing.
            hotkeyCheck->acceptable();
            return;
        }
        // When switching cabinets, the field is reset to the old cabinet's current key, so the
        // rest of its settings still commit.
        hotkeyLineEdit->setText(shelf->frame->showHotkey().toString(QKeySequence::NativeText));
    }
    if (shelf) {
        // The cabinet's own slots run by the changes below leave the controls alone.
        applying = true;
        const bool written = writeSettings();
        if (written) {
            shelf->onApplySettings();
            shelf->save();
        }
        applying = false;
        if (!written) {
            // A locked cabinet keeps what it has, its style too: the panel ends as Cancel.
            if (close)
                reject();
            else
                emit rejected();
            return;
        }
        // Skipped when nothing was written.
        QuickStartDialog::instance()->onShelvesChanged();
    }
    // Saving may ask a question, which lets everything run, the panel's end included.
    const QPointer<PersonalizationWidget> self(this);
    // Can replace style's key, name, id and file with those of a new "(Modified)" style before
    // accepted is emitted with it.
    saveCurrentStyle();
    if (!self)
        return;
    emit accepted(style);
    if (close) {
        // Tells closeEvent that OK did the closing, so it does not emit rejected as well.
        answering = true;
        this->close();
        answering = false;
    }
}

bool PersonalizationWidget::writeSettings()
{
    // Only who gave the kiosk password here changes a locked cabinet.
    if (shelf->kiosk && !unlocked) {
        VorendaGlobal::addToLog(
            QStringLiteral("PersonalizationWidget: Cabinet '%1' is locked; its settings are kept").arg(shelf->name));
        return false;
    }
    DockableWidget* frame = shelf->frame;
    shelf->name = nameLineEdit->text();
    // The combo's data is the option number, not its index.
    shelf->mode = dockOptionComboBox->currentData().toInt();
    frame->setShowHotkey(QKeySequence::fromString(hotkeyLineEdit->text(), QKeySequence::NativeText));
    frame->setShowByMouse(mousePointerCheckBox->isChecked());
    bool isNumber = false;
    const double delay = showDelayLineEdit->text().toDouble(&isNumber);
    // Example: "7" becomes 7000 ms. Text that is not a number gives 0, and any value is clamped to
    // 0..99 seconds first.
    frame->setShowDelay(qRound(qBound(0.0, isNumber ? delay : 0.0, double(maxShowDelay)) * 1000.0));
    writeShowModifiers();
    // Comes after the name and mode are written, because the entry's text is built from the
    // updated cabinet.
    if (shelf->showCabinetEntry)
        shelf->showCabinetEntry->setText(ShowCabinetEntry::text(*shelf));

    const DockOption docking = DockOption::of(shelf->mode);
    frame->setMode(docking.mode, docking.wholeEdge);
    // The actions run the cabinet's own handlers when their state changes.
    frame->stayOnTop(keepVisibleCheckBox->isChecked());
    if (shelf->stayOnTopAction)
        shelf->stayOnTopAction->setChecked(keepVisibleCheckBox->isChecked());
    frame->setAutoHide(autoHideCheckBox->isChecked());
    if (shelf->autoHideAction)
        shelf->autoHideAction->setChecked(autoHideCheckBox->isChecked());
    // Only a change of state: either call also shows and raises the window.
    if (fullScreenCheckBox->isChecked() && !frame->isMaximized())
        frame->showMaximized();
    else if (!fullScreenCheckBox->isChecked() && frame->isMaximized())
        frame->showNormal();
    // Copies the panel's working hash back to the global hash, changed or not.
    VorendaGlobal::kioskPasswordHash = kioskHash;

    shelf->textfont = textFontComboBox->currentText();
    shelf->textdecoration = textDecorationComboBox->currentIndex();
    shelf->kiosk = kioskCheckBox->isChecked();
    shelf->hidename = hideNameCheckBox->isChecked();
    shelf->hidesearchbox = hideSearchboxCheckBox->isChecked();
    shelf->hidecabinetinfo = hideInfoCheckBox->isChecked();
    shelf->hidethumbsizeslider = hideThumbSliderCheckBox->isChecked();
    shelf->hidecatstatusbutton = hideStatusButtonCheckBox->isChecked();
    shelf->showcatfullpath = showFullPathCheckBox->isChecked();
    shelf->showcatnumberofitems = showNumberOfItemsCheckBox->isChecked();
    shelf->showcatnumberofmatches = showNumberOfMatchesCheckBox->isChecked();
    shelf->shownamewithhotkey = showNameWithHotkeyCheckBox->isChecked();
    shelf->hidetopbar = hideTopBarCheckBox->isChecked();
    shelf->hidemenubar = hideMenuBarCheckBox->isChecked();
    shelf->hidebottombar = hideBottomBarCheckBox->isChecked();
    return true;
}

void PersonalizationWidget::writeShowModifiers()
{
    // Exactly one modifier, or none.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (butOnlyCheckBox->isChecked()) {
        // Checked in turn, and the last match wins; the buttons exclude each other, so at most one
        // matches.
        if (CmdRadioButton->isChecked())
            modifiers = Qt::ControlModifier;
        if (CtrlRadioButton->isChecked())
            modifiers = Qt::MetaModifier;
        if (ShiftRadioButton->isChecked())
            modifiers = Qt::ShiftModifier;
        if (AltRadioButton->isChecked())
            modifiers = Qt::AltModifier;
    }
    shelf->frame->setShowModifiers(modifiers);
}

void PersonalizationWidget::reject()
{
    // Emitted before the close. With answering set, closeEvent does not emit it a second time.
    emit rejected();
    answering = true;
    close();
    answering = false;
}

// ---- Kiosk password

void PersonalizationWidget::setKioskPassword()
{
    // Only who knows the password may change or remove it.
    // The questions let everything run, the panel's end included.
    const QPointer<PersonalizationWidget> self(this);
    if (!kioskHash.isEmpty()) {
        GetPasswordDialog check;
        // exec returns 1 for the right password. The QPointer check stops if the panel was
        // destroyed while the dialog ran.
        if (check.exec(tr("Enter Kiosk Password"), kioskHash) != 1 || !self)
            return;
    }
    SetPasswordDialog dialog;
    if (dialog.exec(tr("Set Kiosk Password")) != 1 || !self)
        return;
    // The new hash stays in the panel until OK writes it to the global hash.
    kioskHash = dialog.hash();
    updatePasswordButton();
}

void PersonalizationWidget::kioskCheckBoxClicked(bool checked)
{
    // Acts only when the user clears the box of a cabinet that is in kiosk mode. clicked is not
    // emitted by setChecked, so loadSwitches never runs this.
    if (checked || !shelf || !shelf->kiosk)
        return;
    const QPointer<PersonalizationWidget> self(this);
    GetPasswordDialog check;
    // Checked against the global hash, not the panel's working copy. A password changed on the
    // panel but not yet accepted is not the one asked for.
    const bool right = check.exec(tr("Enter Kiosk Password"), VorendaGlobal::kioskPasswordHash) == 1;
    if (!self)
        return;
    if (right)
        unlocked = true;
    else
        kioskCheckBox->setChecked(true);
}

// ---- Window events

void PersonalizationWidget::keyPressEvent(QKeyEvent* event)
{
    // The answer keys run OK (with closing) or Cancel. Any other key goes to the base class.
    if (!handleAnswerKey(event, [this] { accept(true); }, [this] { reject(); }))
        QWidget::keyPressEvent(event);
}

void PersonalizationWidget::closeEvent(QCloseEvent* event)
{
    // A close that is neither OK nor Cancel undoes the style preview, but only while a cabinet is
    // being edited.
    if (!answering && shelf)
        emit rejected();
    shelf = nullptr;
    unlocked = false;
    hide();
    // Ignoring the event keeps the widget alive. The panel is only hidden, so instance() keeps
    // returning it.
    event->ignore();
}

void PersonalizationWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Locks the panel at whatever size it was shown at.
    setFixedSize(size());
}
