#pragma once

#include <QKeySequence>
#include <QLineEdit>

// The field in which the user sets a shortcut by pressing it: it captures one key
// sequence (modifiers plus one key), shows it in the platform's notation and drops
// combinations that make no sense as a hotkey. While it is empty and unfocused it shows
// a grey placeholder. The panels read the result with text() and fill it with setText().
// It takes keys only: no drop, paste or input method puts text into it, which would
// leave a hotkey that no longer reads as one.
//
// Recording is a mode the user starts: a click, Space or Return on the field. While it
// records, the program's global hotkeys are let go, so that every key reaches the field
// (one already in use then shows, and the panel says why it is refused); the first key
// ends the recording, and so do Escape, which brings back the hotkey the field had, and
// the focus leaving. The focus alone records nothing: a window manager that gives the
// focus back to the panel leaves the program's hotkeys working. Not recording, Escape
// still undoes the last recording while the focus stays, Backspace or Delete clears the
// field and Tab moves on.
class HotkeyWidget : public QLineEdit
{
    Q_OBJECT

public:
    explicit HotkeyWidget(QWidget* parent = nullptr);
    ~HotkeyWidget() override;

    void setEmptyText(const QString& text);
    QString emptyText() const { return placeholder; }

    QString text() const { return QLineEdit::text(); }
    // Shows `text` as the field's hotkey. It also ends any capture in progress, so a
    // sequence pressed before cannot come back when the field loses the focus.
    void setText(const QString& text);

    static bool isModifier(int key);
    static bool isValidKey(int key);
    // Whether Shift may stay with `key`: letters, Space and the named keys.
    static bool isShiftAllowed(int key);
    // The sequence a key press makes: modifiers alone while no other key is down.
    static QKeySequence validate(QKeyEvent* event);
    // The sequence kept when the keys are released; empty when it is refused.
    static QKeySequence validate(const QKeySequence& sequence);

protected:
    // A combination with Ctrl, Alt or Meta is the field's to record, before any shortcut
    // of the program (Ctrl+Q, which would quit) takes it.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The middle button would paste the X11 selection.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showSequence();
    // Lets go of the program's hotkeys until stopRecording().
    void startRecording();
    void stopRecording();
    // Escape alone cancels the recording instead of being recorded.
    static bool isCancelKey(const QKeyEvent* event);
    // Space, Return or Enter alone start a recording.
    static bool isStartKey(const QKeyEvent* event);
    // Escape after a recording, the focus still here, brings back the hotkey from before it.
    bool undoesRecording(const QKeyEvent* event) const;

    QKeySequence sequence;
    QString placeholder;
    // The hotkey when the focus came or the recording began, which Escape brings back.
    QString recordedFrom;
    // The hotkey when the sequence being pressed began.
    QString beforeCapture;
    // A key press began a sequence that its release completes.
    bool capturing = false;
    bool recording = false;
};
