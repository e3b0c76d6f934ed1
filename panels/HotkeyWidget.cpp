/*
 * Records one key combination in a line edit. A press builds a sequence from the key and its kept
 * modifiers and shows it at once, and the release validates that sequence and ends the recording.
 * Two flags drive it: recording, which startRecording sets and stopRecording clears around
 * HotkeyManager::suspend and resume, and capturing, which lasts from a press to its release, the
 * focus leaving, or setText. Both calls return early when already in their state, so suspend and
 * resume alternate. The release, Escape, focus out, hide and the destructor each call
 * stopRecording.
 */
#include "HotkeyWidget.h"

#include "HotkeyManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Clears the modifier bits of a combined value and leaves the key code alone.
constexpr int keyMask = ~int(Qt::KeyboardModifierMask);
// The keypad and group-switch flags are left out, so the same key gives the same hotkey wherever
// it was pressed.
constexpr int hotkeyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

QChar lowCharacter(int key)
{
    // Qt gives a printable key its character's code, so Qt::Key_A (0x41) reads as 'A' here.
    return QChar(ushort(key & 0xffff));
}

} // namespace

HotkeyWidget::HotkeyWidget(QWidget* parent)
    : QLineEdit(parent)
    , placeholder(tr("None"))
{
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

HotkeyWidget::~HotkeyWidget()
{
    stopRecording();
}

void HotkeyWidget::setEmptyText(const QString& text)
{
    placeholder = text;
    update();
}

void HotkeyWidget::setText(const QString& text)
{
    sequence = QKeySequence();
    capturing = false;
    QLineEdit::setText(text);
}

bool HotkeyWidget::isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Menu:
    case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

bool HotkeyWidget::isValidKey(int key)
{
    // Zero and -1 stand for no key at all.
    return key != 0 && key != -1 && key != Qt::Key_unknown && !isModifier(key);
}

bool HotkeyWidget::isShiftAllowed(int key)
{
    if (lowCharacter(key).isLetter())
        return true;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

QKeySequence HotkeyWidget::validate(QKeyEvent* event)
{
    // A modifier pressed alone gives key 0, so Ctrl on its own yields
    // QKeySequence(Qt::ControlModifier) and shows as the modifier only.
    const int key = isValidKey(event->key()) ? event->key() : 0;
    int modifiers = int(event->modifiers()) & hotkeyModifiers;
    // Shift is dropped where the reported key already carries it in its character. Ctrl+Shift+A
    // keeps Shift because A is a letter.
    if (key != 0 && !isShiftAllowed(key))
        modifiers &= ~int(Qt::ShiftModifier);
    return QKeySequence(modifiers | key);
}

QKeySequence HotkeyWidget::validate(const QKeySequence& sequence)
{
    // Only the first key of the sequence is looked at.
    const int first = sequence.isEmpty() ? 0 : sequence[0];
    const int key = first & keyMask;
    const int modifiers = first & int(Qt::KeyboardModifierMask);
    // A sequence of modifiers alone has key 0 and is refused here when the keys are released.
    if (key < 1)
        return QKeySequence();
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Delete:
    case Qt::Key_unknown:
        return QKeySequence();
    default:
        break;
    }
    // A key that types a character needs a modifier besides Shift, or it would
    // swallow that character everywhere.
    if (lowCharacter(key).isPrint() && (modifiers == 0 || modifiers == int(Qt::ShiftModifier)))
        return QKeySequence();
    return sequence;
}

void HotkeyWidget::showSequence()
{
    // This calls QLineEdit::setText directly, so the overridden setText does not reset sequence
    // and capturing.
    QLineEdit::setText(sequence.toString(QKeySequence::NativeText));
}

bool HotkeyWidget::isCancelKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier);
}

bool HotkeyWidget::isStartKey(const QKeyEvent* event)
{
    const int key = event->key();
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
           && !(event->modifiers() & ~Qt::KeypadModifier);
}

bool HotkeyWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* press = static_cast<QKeyEvent*>(event);
        // Tab with a modifier is never a hotkey: it stays the panel's (Ctrl+Tab turns the page).
        const bool tab = press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab;
        // Accepting the override turns the press into a keyPressEvent instead of a shortcut. While
        // not recording, only the start keys and the Escape that undoes are taken, so every other
        // Escape still reaches the panel.
        const bool taken = recording ? (!tab && (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier
                                                                      | Qt::MetaModifier)))
                                           || isCancelKey(press)
                                     : isStartKey(press) || undoesRecording(press);
        if (taken) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotkeyWidget::keyPressEvent(QKeyEvent* event)
{
    if (!recording) {
        const int key = event->key();
        if (isStartKey(event)) {
            startRecording();
        } else if (undoesRecording(event)) {
            setText(recordedFrom);
        } else if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !(event->modifiers() & ~Qt::KeypadModifier)) {
            setText(QString());
        } else {
            // The panel's: Escape, access letters, its page keys.
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    if (isCancelKey(event)) {
        setText(recordedFrom);
        stopRecording();
        event->accept();
        return;
    }
    // Only the first press of a sequence notes the text, so that focusOutEvent can bring it back.
    // Further presses replace the sequence: Ctrl shows the modifier alone, then A makes it Ctrl+A.
    if (!capturing)
        beforeCapture = QLineEdit::text();
    capturing = true;
    sequence = validate(event);
    showSequence();
    event->accept();
}

void HotkeyWidget::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // The release of a key pressed before the field had the focus, or of Escape,
    // completes nothing.
    if (!capturing)
        return;
    capturing = false;
    // Whichever key is released first completes the sequence. A sequence that validate refuses is
    // shown as an empty field.
    sequence = validate(sequence);
    showSequence();
    // The first key ends the recording.
    stopRecording();
}

bool HotkeyWidget::undoesRecording(const QKeyEvent* event) const
{
    // When the text is still what it was, Escape is not the field's and goes on to close the
    // panel.
    return isCancelKey(event) && QLineEdit::text() != recordedFrom;
}

void HotkeyWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // What Escape brings back while the focus stays; the focus records nothing.
    recordedFrom = QLineEdit::text();
}

void HotkeyWidget::startRecording()
{
    if (recording)
        return;
    recording = true;
    capturing = false;
    // Setting this at each start means Escape undoes only the latest recording.
    recordedFrom = QLineEdit::text();
    HotkeyManager::suspend();
    // Selected, the hotkey reads as the one the next key replaces.
    selectAll();
}

void HotkeyWidget::stopRecording()
{
    if (!recording)
        return;
    recording = false;
    capturing = false;
    deselect();
    HotkeyManager::resume();
}

void HotkeyWidget::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The base handler has just placed the cursor, so the text is selected again even when a
    // recording is already running and startRecording returns early.
    if (event->button() == Qt::LeftButton && hasFocus()) {
        startRecording();
        selectAll();
    }
}

void HotkeyWidget::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Keys still held when the focus went count as released; modifiers alone (Ctrl of
    // Ctrl+Tab, which turns the page) leave the hotkey as it was.
    if (capturing) {
        capturing = false;
        sequence = validate(sequence);
        // If Ctrl is held and Tab pressed, the focus leaves with only Ctrl in the sequence, which
        // is refused, so the hotkey from before that press comes back.
        if (sequence.isEmpty())
            setText(beforeCapture);
        else
            showSequence();
    }
    stopRecording();
}

void HotkeyWidget::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    stopRecording();
}

void HotkeyWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void HotkeyWidget::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // The placeholder is drawn only over an empty, unfocused field and only when a placeholder is
    // set.
    if (placeholder.isEmpty() || !QLineEdit::text().isEmpty() || hasFocus())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    area = area.marginsRemoved(textMargins());
    area.setLeft(area.left() + 3);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.drawText(area, int(alignment()), placeholder);
}
