#pragma once

#include <QString>

class VorendaShelf;

// The cabinet's bottom bar: the status label, which counts the categories and items
// (and the search's share of them) or shows a passing confirmation, and the slider
// that resizes the selected items around an item kept in view.
class ShelfStatusBar
{
public:
    explicit ShelfStatusBar(VorendaShelf& shelf);

    void update();
    // As update(), but a passing message stays: the counts changed without the user
    // doing anything, and the message may not have been read yet.
    void updateCounts();
    // On a dark rounded background, until the next update(); after the reason while the
    // cabinet's file is not saved.
    void showMessage(const QString& text);
    // As showMessage(), for news the user did not wait for at the window (a helper's
    // answer, a refusal found at the start or as a file dialog closes): shown while the
    // window is not active, it stays through the activation that brings it to the user.
    // A bar too narrow shortens `fileName`, a part of `text`, before it cuts the end.
    void showMessageUntilSeen(const QString& text, const QString& fileName = QString());
    // Says that `count` links to programs were left out of a paste or drop, and why.
    void tellProgramLinksLeftOut(int count);
    // The slider lost the focus: the next resize finds its anchor afresh.
    void sliderLeft();
    // Resizes the selected items to the slider's value.
    void resizeSelection();
    // A locked cabinet's slider stays where it is, whatever moves it (keys, the
    // mouse, a focus kept from before the lock).
    void refuseMoveWhileLocked();

private:
    // Why the cabinet's last save failed; empty while its file is saved.
    QString saveFailure() const;
    void showDark(const QString& text, const QString& fileName = QString());

    VorendaShelf& shelf;
};
