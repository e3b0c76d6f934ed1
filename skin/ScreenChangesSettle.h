#pragma once

#include <QObject>
#include <QTimer>

class QScreen;

// Tells when the screens have stood still: a while after the last screen came, went, moved,
// changed its resolution or became the primary. Monitors change in bursts: one command of a
// display tool switches its outputs one after another, a dock or a driver probes them again,
// and each step is told on its own. A layout seen only within a burst is none the user made,
// so whatever places windows by the screens waits for settled().
class ScreenChangesSettle : public QObject
{
    Q_OBJECT

public:
    // How long the screens must stay as they are, in milliseconds.
    static constexpr int settleMs = 750;

    explicit ScreenChangesSettle(QObject* parent = nullptr);

    // A change was seen and the screens have not stood still since.
    bool isSettling() const { return quiet.isActive(); }
    // Takes the screens as they stand now, while settling: the user wants a window on what
    // the screens show, not on what they showed before the change.
    void settleNow();

signals:
    void settled();

private:
    void watch(QScreen* screen);
    void changed();

    QTimer quiet;
};
