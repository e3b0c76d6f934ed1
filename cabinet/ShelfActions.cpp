/*
 * Builds the cabinet's actions from one table of rows. For each row, create() makes a QAction with
 * the translated text and gives it its keys, adding it to the window when it has any. It sets the
 * first check mark where the row has one, stores the action in the VorendaShelf member the row
 * points to and connects it through the row's function. Keys resolves a row's keys: a standard key
 * first, then raw codes, then translated texts. showChecked() updates a check mark later without
 * running its slot.
 */
#include "ShelfActions.h"

#include "DockableWidget.h"
#include "MyThumbnailView.h"
#include "RefusedHotkeyNotice.h"
#include "ShelfParts.h"
#include "VorendaShelf.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// Where an action's keys come from.
struct Keys
{
    // Translatable key texts; the second is an alternative.
    const char* text = nullptr;
    // Null when the key has no alternative.
    const char* alternative = nullptr;
    // Any value but UnknownKey wins over codes and texts.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    // Key codes, not translatable.
    int codes = 0;

    // Returns the bindings of the first source that is set; an empty list leaves the action
    // without a key and out of the window.
    QList<QKeySequence> sequences() const
    {
        // The platform's bindings for the standard key: possibly several, or none on a platform
        // that binds none.
        if (standard != QKeySequence::UnknownKey)
            return QKeySequence::keyBindings(standard);
        // A combination such as Qt::CTRL + Qt::Key_Backspace, used as it is in every language.
        if (codes)
            return {QKeySequence(codes)};
        QList<QKeySequence> keys;
        // Translated when the actions are made, so a translation can choose other keys; a null
        // entry is skipped, giving zero, one or two sequences.
        for (const char* key : {text, alternative}) {
            if (key)
                keys.append(QKeySequence(VorendaShelf::tr(key)));
        }
        return keys;
    }
};

// Keys from a translatable key text, with an optional alternative.
constexpr Keys key(const char* text, const char* alternative = nullptr)
{
    return Keys{text, alternative, QKeySequence::UnknownKey, 0};
}

// Keys from the platform's binding for a standard action.
constexpr Keys standardKey(QKeySequence::StandardKey standard)
{
    return Keys{nullptr, nullptr, standard, 0};
}

// Keys from fixed codes, the same in every language.
constexpr Keys keyCodes(int codes)
{
    return Keys{nullptr, nullptr, QKeySequence::UnknownKey, codes};
}

// A menu-only action: no key, not added to the window.
constexpr Keys noKey()
{
    // Every source is empty, so sequences() returns an empty list.
    return Keys{};
}

using Connect = void (*)(VorendaShelf& shelf, QAction* action);

// Connects triggered to a parameterless slot. The slot is a template argument, so each
// instantiation fits the Connect pointer type.
template <void (VorendaShelf::*slot)()>
void triggers(VorendaShelf& shelf, QAction* action)
{
    QObject::connect(action, &QAction::triggered, &shelf, slot);
}

// Connects toggled, passing the new check state to the slot.
template <void (VorendaShelf::*slot)(bool)>
void toggles(VorendaShelf& shelf, QAction* action)
{
    QObject::connect(action, &QAction::toggled, &shelf, slot);
}

// Cut items travel on the clipboard with their pictures: their removal keeps them.
void cuts(VorendaShelf& shelf, QAction* action)
{
    QObject::connect(action, &QAction::triggered, &shelf, [&shelf] {
        // The rollback sets the cabinet's cutting flag for the length of the cut and restores its
        // former value when the lambda returns.
        const QScopedValueRollback<bool> during(ShelfParts::of(shelf).cutting, true);
        shelf.view->cut();
    });
}

void copies(VorendaShelf& shelf, QAction* action)
{
    // Connected straight to the view the cabinet holds when the actions are made.
    QObject::connect(action, &QAction::triggered, shelf.view, &AbstractThumbnailView::copy);
}

// A checkable action's first check mark.
using Checked = bool (*)(const VorendaShelf& shelf);

// Checked when the cabinet's filter type equals the template value; the rows pair 0 with names, 1
// with tags, 2 with descriptions and 3 with all.
template <int type>
bool filterIs(const VorendaShelf& shelf)
{
    return shelf.filtertype == type;
}

// The first check mark follows the frame's current setting.
bool staysOnTop(const VorendaShelf& shelf)
{
    return shelf.frame->staysOnTop();
}

bool autoHides(const VorendaShelf& shelf)
{
    return shelf.frame->isAutoHide();
}

// One action's recipe: the member to fill, the untranslated text, its keys, the function that
// connects it and, for checkable actions, its first check mark.
struct Row
{
    // A pointer to a VorendaShelf member, filled through shelf.*action.
    QAction* VorendaShelf::*action;
    const char* text;
    Keys keys;
    Connect connect;
    // Null for actions that cannot be checked.
    Checked checked = nullptr;
};

using S = VorendaShelf;

// The creation order is the window's: it decides which of two equal keys wins.
const Row rows[] = {
    {&S::stayOnTopAction, QT_TRANSLATE_NOOP("VorendaShelf", "Stay On Top"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+T")), toggles<&S::onStayOnTop>, staysOnTop},
    {&S::autoHideAction, QT_TRANSLATE_NOOP("VorendaShelf", "Auto Hide"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+D")), toggles<&S::onAutoHide>, autoHides},
    {&S::toggleNameAction, QT_TRANSLATE_NOOP("VorendaShelf", "Toggle Name"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+L")), triggers<&S::onShowItemLabel>},
    {&S::fullScreenAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Full Screen"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+F")), triggers<&S::onToggleFullScreen>},
    {&S::kioskModeAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show In Kiosk Mode"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+K")), triggers<&S::onToggleKioskMode>},
    {&S::dockTopAction, QT_TRANSLATE_NOOP("VorendaShelf", "Top"), key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Up")),
        triggers<&S::onDockToTopScreenEdge>},
    {&S::dockRightAction, QT_TRANSLATE_NOOP("VorendaShelf", "Right"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Right")), triggers<&S::onDockToRightScreenEdge>},
    {&S::dockBottomAction, QT_TRANSLATE_NOOP("VorendaShelf", "Bottom"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Down")), triggers<&S::onDockToBottomScreenEdge>},
    {&S::dockLeftAction, QT_TRANSLATE_NOOP("VorendaShelf", "Left"), key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Left")),
        triggers<&S::onDockToLeftScreenEdge>},
    {&S::dockTopMaximizedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Top (Maximized)"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Shift+Up")), triggers<&S::onDockMaximizedToTopScreenEdge>},
    {&S::dockRightMaximizedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Right (Maximized)"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Shift+Right")), triggers<&S::onDockMaximizedToRightScreenEdge>},
    {&S::dockBottomMaximizedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Bottom (Maximized)"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Shift+Down")), triggers<&S::onDockMaximizedToBottomScreenEdge>},
    {&S::dockLeftMaximizedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Left (Maximized)"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Shift+Left")), triggers<&S::onDockMaximizedToLeftScreenEdge>},
    {&S::undockAction, QT_TRANSLATE_NOOP("VorendaShelf", "None (Floating)"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Shift+Esc")), triggers<&S::onUndockWindow>},
    {&S::renameAction, QT_TRANSLATE_NOOP("VorendaShelf", "Rename"), key(QT_TRANSLATE_NOOP("VorendaShelf", "F2")),
        triggers<&S::onRenameItem>},
    {&S::propertiesAction, QT_TRANSLATE_NOOP("VorendaShelf", "Properties..."),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "F3")), triggers<&S::onSetItemProperties>},
    {&S::selectAllAction, QT_TRANSLATE_NOOP("VorendaShelf", "Select All Items"), standardKey(QKeySequence::SelectAll),
        triggers<&S::onSelectAll>},
    {&S::cutAction, QT_TRANSLATE_NOOP("VorendaShelf", "Cut"), standardKey(QKeySequence::Cut), cuts},
    {&S::copyAction, QT_TRANSLATE_NOOP("VorendaShelf", "Copy"), standardKey(QKeySequence::Copy), copies},
    {&S::pasteAction, QT_TRANSLATE_NOOP("VorendaShelf", "Paste"), standardKey(QKeySequence::Paste),
        triggers<&S::onPaste>},
    // The window manager keeps Alt+Tab for itself, so Control with Tab steps as well.
    {&S::nextShelfAction, QT_TRANSLATE_NOOP("VorendaShelf", "Switch between or cycle through cabinets clockwise"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+Tab"), QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Tab")),
        triggers<&S::onNextShelf>},
    {&S::previousShelfAction,
        QT_TRANSLATE_NOOP("VorendaShelf", "Switch between or cycle through cabinets counterclockwise"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+Shift+Tab"), QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+Shift+Tab")),
        triggers<&S::onPreviousShelf>},
    {&S::helpAction, QT_TRANSLATE_NOOP("VorendaShelf", "Quick Start Guide"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "F1")), triggers<&S::onHelp>},
    {&S::quickStartAction, QT_TRANSLATE_NOOP("VorendaShelf", "Quick Start..."),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Ctrl+F1")), triggers<&S::onQuickStart>},
    {&S::clearSearchAction, QT_TRANSLATE_NOOP("VorendaShelf", "Clear Search Box"),
        keyCodes(Qt::CTRL + Qt::Key_Backspace), triggers<&S::onClearSearch>},
    {&S::repeatLastSearchAction, QT_TRANSLATE_NOOP("VorendaShelf", "Repeat Last Search"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+1")), triggers<&S::onRepeatLastSearch>},
    {&S::recentlyOpenedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Recently Opened"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+2")), triggers<&S::onShowRecentlyOpened>},
    {&S::recentlyAddedAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Recently Added"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+3")), triggers<&S::onShowRecentlyAdded>},
    {&S::searchNamesOnlyAction, QT_TRANSLATE_NOOP("VorendaShelf", "Search Names Only"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+4")), triggers<&S::onSearchNamesOnly>, filterIs<0>},
    {&S::searchDescriptionsOnlyAction, QT_TRANSLATE_NOOP("VorendaShelf", "Search Descriptions Only"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+5")), triggers<&S::onSearchDescriptionsOnly>, filterIs<2>},
    {&S::searchTagsOnlyAction, QT_TRANSLATE_NOOP("VorendaShelf", "Search Tags Only"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+6")), triggers<&S::onSearchTagsOnly>, filterIs<1>},
    {&S::searchAllAction, QT_TRANSLATE_NOOP("VorendaShelf", "Search All"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+7")), triggers<&S::onSearchAll>, filterIs<3>},
    // Offered by its key beside the other reserved searches, though no menu lists it.
    {&S::mostPopularAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Most Popular"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+8")), triggers<&S::onShowMostPopular>},
    {&S::topBarAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Top Bar"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+T")), triggers<&S::onShowTopBar>},
    {&S::menuBarAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Menu Bar"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+M")), triggers<&S::onShowMenuBar>},
    {&S::bottomBarAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Bottom Bar"),
        key(QT_TRANSLATE_NOOP("VorendaShelf", "Alt+B")), triggers<&S::onShowBottomBar>},
    {&S::cabinetNameAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Cabinet Name"), noKey(),
        triggers<&S::onShowCabinetName>},
    {&S::nameWithHotkeyAction, QT_TRANSLATE_NOOP("VorendaShelf", "Add Hotkey To Cabinet Name"), noKey(),
        triggers<&S::onShowNameWithHotkey>},
    {&S::searchBoxAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Search Box"), noKey(), triggers<&S::onShowSearchBox>},
    {&S::cabinetInfoAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Cabinet Information"), noKey(),
        triggers<&S::onShowCabinetInfo>},
    {&S::thumbSizeSliderAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Thumbnail Size Slider"), noKey(),
        triggers<&S::onShowThumbSizeSlider>},
    {&S::catFullPathAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Category Full Path"), noKey(),
        triggers<&S::onShowCatFullPath>},
    {&S::catNumberOfItemsAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Number Of Items In Category"), noKey(),
        triggers<&S::onShowCatNumberOfItems>},
    {&S::catNumberOfMatchesAction, QT_TRANSLATE_NOOP("VorendaShelf", "Show Number Of Matches In Category"), noKey(),
        triggers<&S::onShowCatNumberOfMatches>},
    {&S::sendFeedbackAction, QT_TRANSLATE_NOOP("VorendaShelf", "Send Feedback..."), noKey(),
        triggers<&S::onSendFeedback>},
    {&S::homePageAction, QT_TRANSLATE_NOOP("VorendaShelf", "Vorenda Home Page"), noKey(), triggers<&S::onHomePage>},
};

} // namespace

void ShelfActions::create(VorendaShelf& shelf)
{
    for (const Row& row : rows) {
        // Parented to the cabinet, which owns it from then on.
        auto* action = new QAction(VorendaShelf::tr(row.text), &shelf);
        const QList<QKeySequence> keys = row.keys.sequences();
        if (!keys.isEmpty()) {
            // The key works anywhere in the window, with no menu open.
            action->setShortcuts(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            // Not checkable by default; rows with a check mark switch it on just below, so a keyed
            // checkable action still ends up checkable.
            action->setCheckable(false);
            // Only actions with keys join the window's actions; a keyless one serves menus only.
            shelf.addAction(action);
        }
        if (row.checked) {
            action->setCheckable(true);
            // Set before the row connects its slot, so this first mark runs no toggle handler.
            action->setChecked(row.checked(shelf));
        }
        // Stored in the member the row names, replacing whatever pointer that member held.
        shelf.*row.action = action;
        row.connect(shelf, action);
    }
    // A key the window manager holds never comes to the window.
    RefusedHotkeyNotice::checkWindowKeys(shelf.actions());
}

void ShelfActions::showChecked(QAction* action, bool on)
{
    // A null action is ignored.
    if (!action)
        return;
    // The blocker keeps toggled from firing, so updating the mark does not run the slot and change
    // the setting again.
    const QSignalBlocker blocker(action);
    action->setChecked(on);
}
