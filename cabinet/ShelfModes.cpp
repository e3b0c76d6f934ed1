/*
 * Handles the cabinet's display settings and window modes: which bars and labels show, how
 * category headers look, kiosk mode, stay-on-top, auto-hide, full screen and docking. ShelfModes
 * holds only a reference to a VorendaShelf, and each VorendaShelf entry point at the end builds a
 * temporary one for a single call, so all state lives in the shelf's own fields. A command flips a
 * shelf flag, calls settingChanged to refresh an open personalization panel and schedule a save,
 * then calls updateFrames or walks the category headers to bring widgets and menu texts into line.
 * applySettings is the full pass run when settings are applied. Kiosk mode blocks most commands,
 * and leaving it asks for a password.
 */
#include "ShelfModes.h"

#include "ButtonItem.h"
#include "CabinetShownName.h"
#include "CabinetPanels.h"
#include "CategoryHeaderItem.h"
#include "DockOption.h"
#include "DockOptionActions.h"
#include "DockableWidget.h"
#include "GetPasswordDialog.h"
#include "ItemPropertiesDialog.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "PersonalizationLink.h"
#include "ScreenFunctions.h"
#include "ShelfActions.h"
#include "ShelfParts.h"
#include "SkinWidget.h"
#include "SkinWindow.h"
#include "SkinWindowResizeHandler.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScrollBar>

namespace {

// Translated in VorendaShelf's context, so the word in the status messages follows the interface
// language.
QString onOff(bool on)
{
    return on ? VorendaShelf::tr("ON") : VorendaShelf::tr("OFF");
}

// The entry names what a click would do, not the current state: for Hide Top Bar, hidetopbar true
// gives "Show Top Bar". A null action is skipped.
void setToggleText(QAction* action, bool on, const QString& offText, const QString& onText)
{
    if (action)
        action->setText(on ? onText : offText);
}

// The message for a cabinet docked to an edge of another screen than its own; %1 is
// that screen.
QString dockedElsewhereMessage(DockableWidget::Mode mode)
{
    // The default branch serves DockedLeft; dockTo only calls this for a docked mode, because
    // Undocked yields no edge screen there.
    switch (mode) {
    case DockableWidget::DockedTop:
        return VorendaShelf::tr("The cabinet is now docked to the TOP edge of screen %1!");
    case DockableWidget::DockedRight:
        return VorendaShelf::tr("The cabinet is now docked to the RIGHT edge of screen %1!");
    case DockableWidget::DockedBottom:
        return VorendaShelf::tr("The cabinet is now docked to the BOTTOM edge of screen %1!");
    default:
        return VorendaShelf::tr("The cabinet is now docked to the LEFT edge of screen %1!");
    }
}

} // namespace

// Keeps a reference only, so the shelf must outlive this helper, which the entry points below
// guarantee by using it within one statement.
ShelfModes::ShelfModes(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// ---- Applying the settings

void ShelfModes::applySettings()
{
    // Kiosk locks are set before the frames, because updateFrames reads kiosk to hide the close
    // and menu frames, and entering kiosk may end open edits first.
    updateCategoryActionTexts();
    applyKioskLocks();
    updateFrames();

    // Every bar skin gets the same family, checked against the installed fonts once rather than
    // per skin.
    const QString family = barTextFamily();
    const QList<SkinWidget*> skins = barTextSkins();
    for (SkinWidget* skin : skins)
        skin->setTextFamily(family);
    // Resets bold (except on the name label) and shadow before decorating, so switching
    // textdecoration from 3 to 1, for example, removes the bold before adding the shadow.
    for (SkinWidget* skin : skins) {
        if (skin != shelf.nameLabelSkin)
            skin->setTextBold(false);
        skin->setTextShadow(false, false);
    }
    for (SkinWidget* skin : skins) {
        // 1 and 2 both turn the shadow on and differ in its second argument; 3 makes the text
        // bold; 0 or any other value leaves the text plain after the reset.
        switch (shelf.textdecoration) {
        case 1:
            skin->setTextShadow(true, false);
            break;
        case 2:
            skin->setTextShadow(true, true);
            break;
        case 3:
            // The name label keeps its own weight.
            if (skin != shelf.nameLabelSkin)
                skin->setTextBold(true);
            break;
        default:
            break;
        }
    }

    // Each header gets the current style, kiosk restrictions and display flags; null entries in
    // the list are skipped.
    const QList<CategoryHeaderItem*> headers = shelf.view->getCategoryHeaderList(-1, true);
    for (CategoryHeaderItem* header : headers) {
        if (!header)
            continue;
        shelf.onApplyStyle(shelf.style, header);
        header->canBeToggled(!shelf.kiosk);
        header->setEditable(!shelf.kiosk);
        header->setShowPath(shelf.showcatfullpath);
        header->setShowItems(shelf.showcatnumberofitems);
        header->setShowMatches(shelf.showcatnumberofmatches);
        // A hidden status button is also disabled. Clearing hidecatstatusbutton enables the button
        // again but does not make it visible here.
        if (ButtonItem* button = header->getStateButton()) {
            button->setEnabled(!shelf.hidecatstatusbutton);
            if (shelf.hidecatstatusbutton && button->isVisible())
                button->setVisible(false);
        }
    }

    // Item animation flags are applied last, over every item currently in the view.
    applyPreferences();
}

void ShelfModes::updateFrames()
{
    // A bar with nothing left in it is forced hidden. The rule only ever sets these flags and
    // never clears them; the bar toggles below clear the contents' flags instead.
    if (shelf.hidesearchbox && shelf.hidename)
        shelf.hidetopbar = true;
    if (shelf.hidecabinetinfo && shelf.hidethumbsizeslider)
        shelf.hidebottombar = true;

    // Each menu entry's text is refreshed from its flag, so the menus match the frames after any
    // toggle or settings pass.
    setToggleText(shelf.topBarAction, shelf.hidetopbar, VorendaShelf::tr("Hide Top Bar"),
                  VorendaShelf::tr("Show Top Bar"));
    setToggleText(shelf.menuBarAction, shelf.hidemenubar, VorendaShelf::tr("Hide Menu Bar"),
                  VorendaShelf::tr("Show Menu Bar"));
    setToggleText(shelf.bottomBarAction, shelf.hidebottombar, VorendaShelf::tr("Hide Bottom Bar"),
                  VorendaShelf::tr("Show Bottom Bar"));
    setToggleText(shelf.cabinetNameAction, shelf.hidename, VorendaShelf::tr("Hide Cabinet Name"),
                  VorendaShelf::tr("Show Cabinet Name"));
    setToggleText(shelf.searchBoxAction, shelf.hidesearchbox, VorendaShelf::tr("Hide Search Box"),
                  VorendaShelf::tr("Show Search Box"));
    setToggleText(shelf.cabinetInfoAction, shelf.hidecabinetinfo, VorendaShelf::tr("Hide Cabinet Information"),
                  VorendaShelf::tr("Show Cabinet Information"));
    setToggleText(shelf.thumbSizeSliderAction, shelf.hidethumbsizeslider,
                  VorendaShelf::tr("Hide Thumbnail Size Slider"),
                  VorendaShelf::tr("Show Thumbnail Size Slider"));
    setToggleText(shelf.nameWithHotkeyAction, shelf.shownamewithhotkey, VorendaShelf::tr("Add Hotkey To Cabinet Name"),
                  VorendaShelf::tr("Remove Hotkey From Cabinet Name"));

    // The name label and the status label are refreshed here because a toggle can change what they
    // show, for example adding or removing the hotkey.
    shelf.nameLabel->setText(nameLabelText());
    shelf.updateStatusLabel();

    // A hidden widget is disabled as well as hidden, so it takes no input while it is out of
    // sight.
    const auto showAndEnable = [](QWidget* widget, bool on) {
        widget->setEnabled(on);
        widget->setVisible(on);
    };
    showAndEnable(shelf.searchBox, !shelf.hidesearchbox);
    // A slider with no room to move stays hidden, as the window was built.
    showAndEnable(shelf.thumbSizeFrame, !shelf.hidethumbsizeslider && VorendaGlobal::SHELF_MAXTHUMBSIZE > 32);
    // In kiosk mode the close frame and the menu frame hide regardless of their own flags;
    // hidemenubar still decides once kiosk is off.
    showAndEnable(shelf.closeFrame, !shelf.kiosk);
    showAndEnable(shelf.topFrame, !shelf.hidetopbar);
    showAndEnable(shelf.menuFrame, !shelf.hidemenubar && !shelf.kiosk);
    showAndEnable(shelf.bottomFrame, !shelf.hidebottombar);
}

QString ShelfModes::nameLabelText() const
{
    // With the name hidden, the label gets an empty string rather than being hidden itself.
    if (shelf.hidename)
        return QString();
    // A cabinet without a name is called as it is everywhere else; without a hotkey it
    // shows no empty brackets.
    if (!shelf.shownamewithhotkey)
        return cabinetShownName(shelf);
    // The frame's show hotkey is converted to native text, then passed through getKeyName; an
    // empty result means no hotkey is set.
    const QString key = VorendaGlobal::getKeyName(shelf.frame->showHotkey().toString(QKeySequence::NativeText));
    if (key.isEmpty())
        return cabinetShownName(shelf);
    // For a cabinet named "Tools" with hotkey F9, the label reads "Tools  (F9)", with two spaces
    // before the bracket.
    return QStringLiteral("%1  (%2)").arg(cabinetShownName(shelf), key);
}

QString ShelfModes::barTextFamily() const
{
    // The stored font name matches the installed families without regard to case, and the stored
    // spelling is returned; an empty or uninstalled name falls back to Verdana.
    if (!shelf.textfont.isEmpty()) {
        const QStringList families = QFontDatabase().families();
        for (const QString& family : families) {
            if (family.compare(shelf.textfont, Qt::CaseInsensitive) == 0)
                return shelf.textfont;
        }
    }
    return QStringLiteral("Verdana");
}

QList<SkinWidget*> ShelfModes::barTextSkins() const
{
    QList<SkinWidget*> skins;
    // Collects the six menu-button skins and three label skins, dropping any null ones so callers
    // need not check.
    for (SkinWidget* skin : {shelf.cabinetMenuButtonSkin, shelf.categoriesMenuButtonSkin, shelf.itemsMenuButtonSkin,
                             shelf.viewMenuButtonSkin, shelf.personalizeMenuButtonSkin, shelf.helpMenuButtonSkin,
                             shelf.nameLabelSkin, shelf.matchesLabelSkin, shelf.statusLabelSkin}) {
        if (skin)
            skins.append(skin);
    }
    return skins;
}

void ShelfModes::updateCategoryActionTexts()
{
    // These flags mean "show", so their sense is the reverse of the bar toggles: showcatfullpath
    // true gives "Hide Category Full Path", and kiosk true gives "Exit Kiosk Mode".
    setToggleText(shelf.catFullPathAction, shelf.showcatfullpath, VorendaShelf::tr("Show Category Full Path"),
                  VorendaShelf::tr("Hide Category Full Path"));
    setToggleText(shelf.catNumberOfItemsAction, shelf.showcatnumberofitems,
                  VorendaShelf::tr("Show Number Of Items In Category"),
                  VorendaShelf::tr("Hide Number Of Items In Category"));
    setToggleText(shelf.catNumberOfMatchesAction, shelf.showcatnumberofmatches,
                  VorendaShelf::tr("Show Number Of Matches In Category"),
                  VorendaShelf::tr("Hide Number Of Matches In Category"));
    setToggleText(shelf.kioskModeAction, shelf.kiosk, VorendaShelf::tr("Show In Kiosk Mode"),
                  VorendaShelf::tr("Exit Kiosk Mode"));
}

// What kiosk mode and a maximised frame lock: drops and drags, edits in place and the
// windows open on the cabinet, the thumbnail-size slider, resizing and moving with the
// mouse, staying on top, and the mode commands.
void ShelfModes::applyKioskLocks()
{
    // In kiosk mode the view takes no drops or drags and becomes read-only.
    shelf.view->setAcceptDrops(!shelf.kiosk);
    shelf.view->setAcceptDrags(!shelf.kiosk);
    shelf.view->setReadOnly(shelf.kiosk);
    // Edits are ended only while kiosk is on; leaving kiosk reopens nothing.
    if (shelf.kiosk)
        endEditing();
    // The slider resizes items and sets the size new items get.
    shelf.thumbSizeSlider->setEnabled(!shelf.kiosk && VorendaGlobal::SHELF_MAXTHUMBSIZE > 32);

    // Resizing and moving with the mouse need both kiosk off and a frame that is not maximised.
    // With no skin or no resize handler, nothing is set.
    const bool free = !shelf.kiosk && !shelf.frame->isMaximized();
    if (SkinWindowResizeHandler* handler = shelf.skin ? shelf.skin->getResizeHandler() : nullptr) {
        handler->setResizeEnabled(free, 0);
        handler->setMovingEnabled(free);
    }

    // The check mark keeps the wish, so leaving kiosk mode puts the window on top again.
    shelf.frame->stayOnTop(!shelf.kiosk && shelf.stayOnTopAction && shelf.stayOnTopAction->isChecked());

    // Kiosk mode ignores these commands; disabled, their entries and check marks
    // cannot be switched into a state the window does not have.
    for (QAction* action : {shelf.stayOnTopAction, shelf.autoHideAction, shelf.fullScreenAction, shelf.dockTopAction,
                            shelf.dockRightAction, shelf.dockBottomAction, shelf.dockLeftAction,
                            shelf.dockTopMaximizedAction, shelf.dockRightMaximizedAction,
                            shelf.dockBottomMaximizedAction, shelf.dockLeftMaximizedAction, shelf.undockAction}) {
        // Null actions are skipped; each existing one is enabled exactly when kiosk is off.
        if (action)
            action->setEnabled(!shelf.kiosk);
    }
}

// Whatever was opened on the cabinet before it was locked ends without writing: the
// edits in place (the read-only view cancels them), the item properties, the
// personalization panel, and the walks, imports and pastes still adding to it.
void ShelfModes::endEditing()
{
    // All three steps discard work rather than saving it, as the comment above states; the walks
    // are found through the shelf's ShelfParts.
    ItemPropertiesDialog::closeFor(shelf.view);
    if (PersonalizationLink* personalization = PersonalizationLink::installed())
        personalization->cabinetLocked(&shelf);
    ShelfParts::of(shelf).walks.abort();
}

void ShelfModes::refreshPersonalization() const
{
    // The panel is refreshed only when it is editing this shelf; another cabinet's open panel is
    // left alone.
    PersonalizationLink* personalization = PersonalizationLink::installed();
    if (personalization && personalization->editedShelf() == &shelf)
        personalization->updateSettings();
}

void ShelfModes::settingChanged() const
{
    // Every setting change goes through here, and saving is scheduled through the data file rather
    // than written immediately.
    refreshPersonalization();
    ShelfParts::of(shelf).dataFile.scheduleSave();
}


// ---- Bar, label and header toggles

void ShelfModes::toggle(bool VorendaShelf::*setting)
{
    // A generic flip through a pointer to the shelf's member; updateFrames may then force a bar
    // hidden. For example, with hidename already true, turning hidesearchbox on also sets
    // hidetopbar.
    shelf.*setting = !(shelf.*setting);
    settingChanged();
    updateFrames();
}

void ShelfModes::toggleTopBar()
{
    // In kiosk mode the command does nothing, so the bar stays as it is.
    if (shelf.kiosk)
        return;
    shelf.hidetopbar = !shelf.hidetopbar;
    // Shown again, the bar needs something to show, or the consistency rule hides it again.
    if (!shelf.hidetopbar) {
        shelf.hidesearchbox = false;
        shelf.hidename = false;
    }
    settingChanged();
    updateFrames();
}

void ShelfModes::toggleMenuBar()
{
    // Outside kiosk mode this uses the generic flip; the menu bar has no contents rule to repair.
    if (!shelf.kiosk)
        toggle(&VorendaShelf::hidemenubar);
}

void ShelfModes::toggleBottomBar()
{
    if (shelf.kiosk)
        return;
    shelf.hidebottombar = !shelf.hidebottombar;
    // Showing the bottom bar clears both of its contents' flags; otherwise updateFrames would set
    // hidebottombar again at once.
    if (!shelf.hidebottombar) {
        shelf.hidecabinetinfo = false;
        shelf.hidethumbsizeslider = false;
    }
    settingChanged();
    updateFrames();
}

void ShelfModes::toggleHeaders(bool VorendaShelf::*setting, void (CategoryHeaderItem::*show)(bool))
{
    // Flips a header flag, renames the menu entries, saves, then pushes the new value to every
    // header through the given setter. No frame update is needed, since only headers change.
    shelf.*setting = !(shelf.*setting);
    updateCategoryActionTexts();
    settingChanged();
    const QList<CategoryHeaderItem*> headers = shelf.view->getCategoryHeaderList(-1, true);
    for (CategoryHeaderItem* header : headers) {
        if (header)
            (header->*show)(shelf.*setting);
    }
}

// ---- Modes

void ShelfModes::toggleKioskMode()
{
    // Only leaving kiosk mode asks for the password, checked against the stored hash. Any result
    // other than 1 (cancelled or wrong) keeps kiosk mode on. Entering it needs no password.
    if (shelf.kiosk) {
        GetPasswordDialog dialog;
        if (dialog.exec(VorendaShelf::tr("Enter Kiosk Password"), VorendaGlobal::kioskPasswordHash) != 1)
            return;
    }
    // The flag is flipped and saved before the locks and frames are rebuilt from it.
    shelf.kiosk = !shelf.kiosk;
    settingChanged();

    updateCategoryActionTexts();
    applyKioskLocks();
    shelf.activateWindow();
    updateFrames();

    // In kiosk mode headers can be neither toggled nor edited; this restores or removes both.
    const QList<CategoryHeaderItem*> headers = shelf.view->getCategoryHeaderList(-1, true);
    for (CategoryHeaderItem* header : headers) {
        if (!header)
            continue;
        header->canBeToggled(!shelf.kiosk);
        header->setEditable(!shelf.kiosk);
    }
    shelf.showStatusMessage(VorendaShelf::tr("Kiosk mode is now %1!").arg(onOff(shelf.kiosk)));
}

void ShelfModes::stayOnTop(bool on)
{
    // In kiosk mode nothing changes and no message is shown; only a check mark that no longer
    // matches the ignored request is flipped back.
    if (shelf.kiosk) {
        // Ignored: a check mark the action just flipped goes back.
        if (shelf.stayOnTopAction && shelf.stayOnTopAction->isChecked() == on)
            ShelfActions::showChecked(shelf.stayOnTopAction, !on);
        return;
    }
    shelf.frame->stayOnTop(on);
    ShelfActions::showChecked(shelf.stayOnTopAction, on);
    shelf.activateWindow();
    settingChanged();
    shelf.showStatusMessage(VorendaShelf::tr("Stay On Top mode is now %1!").arg(onOff(on)));
}

void ShelfModes::autoHide(bool on)
{
    if (shelf.kiosk) {
        // The check mark is reset to the frame's real auto-hide state, whatever the request was.
        ShelfActions::showChecked(shelf.autoHideAction, shelf.frame->isAutoHide());
        return;
    }
    shelf.frame->setAutoHide(on);
    ShelfActions::showChecked(shelf.autoHideAction, on);
    settingChanged();
    shelf.showStatusMessage(VorendaShelf::tr("Auto Hide mode is now %1!").arg(onOff(on)));
}

void ShelfModes::toggleFullScreen()
{
    if (shelf.kiosk)
        return;
    // Full screen here means maximised. The message reads isMaximized after the switch, so it
    // reports the state the frame actually reached.
    if (shelf.frame->isMaximized())
        shelf.frame->showNormal();
    else
        shelf.frame->showMaximized();
    settingChanged();
    shelf.showStatusMessage(VorendaShelf::tr("Full Screen mode is now %1!").arg(onOff(shelf.frame->isMaximized())));
}

// ---- Docking

void ShelfModes::dockTo(int option)
{
    // Kiosk mode and option numbers that DockOption rejects are ignored without a message.
    if (shelf.kiosk || !DockOption::isValid(option))
        return;
    const DockOption docking = DockOption::of(option);
    // The screen holding the cabinet is found before setMode moves it. It uses the frame geometry
    // when the frame is shown, otherwise the frame's shownRect.
    const QScreen* ownScreen = screenHolding(shelf.frame->isShown() ? shelf.frameGeometry() : shelf.frame->shownRect());
    // The shelf stores the option number (0 to 8), not the DockableWidget mode, so the maximised
    // variants are kept apart.
    shelf.mode = option;
    shelf.frame->setMode(docking.mode, docking.wholeEdge);
    DockOptionActions::showCurrent(shelf);
    settingChanged();

    // Docking goes to the desktop's outer edge, which the pointer can touch; when that
    // is another screen's, the user is told which, or the cabinet seems to have vanished.
    const QScreen* edgeScreen = docking.mode == DockableWidget::Undocked
                                    ? nullptr
                                    : QGuiApplication::screens().value(shelf.frame->screenNumber());
    // If either screen is unknown, or both are the same, the plain message below is used.
    // Otherwise the message names the edge's screen; for example, a cabinet on one screen docked
    // right ends up on the screen whose right edge is the desktop's.
    if (edgeScreen && ownScreen && edgeScreen != ownScreen) {
        shelf.showStatusMessage(dockedElsewhereMessage(docking.mode).arg(screenLabel(edgeScreen)));
        return;
    }
    // Any mode other than the four edges, including Undocked, is reported as floating.
    QString message;
    switch (docking.mode) {
    case DockableWidget::DockedTop:
        message = VorendaShelf::tr("The cabinet is now docked to the TOP edge!");
        break;
    case DockableWidget::DockedRight:
        message = VorendaShelf::tr("The cabinet is now docked to the RIGHT edge!");
        break;
    case DockableWidget::DockedBottom:
        message = VorendaShelf::tr("The cabinet is now docked to the BOTTOM edge!");
        break;
    case DockableWidget::DockedLeft:
        message = VorendaShelf::tr("The cabinet is now docked to the LEFT edge!");
        break;
    default:
        message = VorendaShelf::tr("The cabinet is now FLOATING!");
        break;
    }
    shelf.showStatusMessage(message);
}

// ---- Auto hide and preferences

// Everything that keeps the cabinet shown, in the order it is asked.
bool ShelfModes::mayAutoHide() const
{
    // Any one of these keeps the cabinet shown; auto-hide is allowed only when every check below
    // also passes.
    if (shelf.menuOpen || shelf.dialogOpen || shelf.isActiveWindow() || shelf.kiosk)
        return false;
    // Dragging the scroll bar's slider holds the cabinet up for the length of the drag.
    const QScrollBar* scrollBar = shelf.view->verticalScrollBar();
    if (scrollBar && scrollBar->isSliderDown())
        return false;
    // The last check asks CabinetPanels whether work is running on this shelf; if so, it stays
    // shown.
    return !CabinetPanels::workOn(shelf);
}

void ShelfModes::applyPreferences()
{
    // Only items that cast to MyThumbnailItem get the global hover and click animation flags;
    // other kinds of item are skipped.
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    for (AbstractThumbnailItem* item : items) {
        if (auto* thumbnail = qobject_cast<MyThumbnailItem*>(item)) {
            thumbnail->enableHoverAnimation(VorendaGlobal::animHover);
            thumbnail->enableClickAnimation(VorendaGlobal::animClick);
        }
    }
}

// ---- The cabinet's entry points

void VorendaShelf::onApplySettings()
{
    // Each entry point builds a fresh ShelfModes on this shelf, so nothing carries over between
    // calls.
    ShelfModes(*this).applySettings();
}

void VorendaShelf::updateFrames()
{
    ShelfModes(*this).updateFrames();
}

void VorendaShelf::onPersonalize(int panel, StyleElement element)
{
    // Without an installed personalization link, the request does nothing.
    if (PersonalizationLink* personalization = PersonalizationLink::installed())
        personalization->show(this, panel, element);
}

void VorendaShelf::onShowTopBar()
{
    ShelfModes(*this).toggleTopBar();
}

void VorendaShelf::onShowMenuBar()
{
    ShelfModes(*this).toggleMenuBar();
}

void VorendaShelf::onShowBottomBar()
{
    ShelfModes(*this).toggleBottomBar();
}

void VorendaShelf::onShowCabinetName()
{
    // Name, hotkey, search box, cabinet info and slider toggles use the generic flip directly,
    // with no kiosk check here.
    ShelfModes(*this).toggle(&VorendaShelf::hidename);
}

void VorendaShelf::onShowNameWithHotkey()
{
    ShelfModes(*this).toggle(&VorendaShelf::shownamewithhotkey);
}

void VorendaShelf::onShowSearchBox()
{
    ShelfModes(*this).toggle(&VorendaShelf::hidesearchbox);
}

void VorendaShelf::onShowCabinetInfo()
{
    ShelfModes(*this).toggle(&VorendaShelf::hidecabinetinfo);
}

void VorendaShelf::onShowThumbSizeSlider()
{
    ShelfModes(*this).toggle(&VorendaShelf::hidethumbsizeslider);
}

void VorendaShelf::onShowCatFullPath()
{
    ShelfModes(*this).toggleHeaders(&VorendaShelf::showcatfullpath, &CategoryHeaderItem::setShowPath);
}

void VorendaShelf::onShowCatNumberOfItems()
{
    ShelfModes(*this).toggleHeaders(&VorendaShelf::showcatnumberofitems, &CategoryHeaderItem::setShowItems);
}

void VorendaShelf::onShowCatNumberOfMatches()
{
    ShelfModes(*this).toggleHeaders(&VorendaShelf::showcatnumberofmatches, &CategoryHeaderItem::setShowMatches);
}

void VorendaShelf::onToggleKioskMode()
{
    ShelfModes(*this).toggleKioskMode();
}

void VorendaShelf::onStayOnTop(bool on)
{
    ShelfModes(*this).stayOnTop(on);
}

void VorendaShelf::onAutoHide(bool on)
{
    ShelfModes(*this).autoHide(on);
}

void VorendaShelf::onToggleFullScreen()
{
    ShelfModes(*this).toggleFullScreen();
}

void VorendaShelf::onUndockWindow()
{
    // The docking entry points pass fixed options: 0 undocks, 1 to 4 are the top, right, bottom
    // and left edges, and 5 to 8 are the same edges maximised.
    ShelfModes(*this).dockTo(0);
}

void VorendaShelf::onDockToTopScreenEdge()
{
    ShelfModes(*this).dockTo(1);
}

void VorendaShelf::onDockToRightScreenEdge()
{
    ShelfModes(*this).dockTo(2);
}

void VorendaShelf::onDockToBottomScreenEdge()
{
    ShelfModes(*this).dockTo(3);
}

void VorendaShelf::onDockToLeftScreenEdge()
{
    ShelfModes(*this).dockTo(4);
}

void VorendaShelf::onDockMaximizedToTopScreenEdge()
{
    ShelfModes(*this).dockTo(5);
}

void VorendaShelf::onDockMaximizedToRightScreenEdge()
{
    ShelfModes(*this).dockTo(6);
}

void VorendaShelf::onDockMaximizedToBottomScreenEdge()
{
    ShelfModes(*this).dockTo(7);
}

void VorendaShelf::onDockMaximizedToLeftScreenEdge()
{
    ShelfModes(*this).dockTo(8);
}

void VorendaShelf::onAutoHideRequest(bool* ok)
{
    // A null pointer gets no answer; otherwise the pointer receives the result of the mayAutoHide
    // checks.
    if (ok)
        *ok = ShelfModes(*this).mayAutoHide();
}

void VorendaShelf::onApplyPreferences()
{
    ShelfModes(*this).applyPreferences();
}
