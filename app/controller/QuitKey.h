#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QAction;

// The quit key in every window of the program: a press of it, wherever the focus is,
// triggers the quit action on the next turn of the event loop, as the status icon's
// menu does. Installed on the application, it sees a key before any window does; a
// field that records keys (a hotkey field) keeps it, as it keeps Qt's shortcuts from it.
class QuitKey : public QObject
{
    Q_OBJECT

public:
    QuitKey(const QKeySequence& key, QAction* quit, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeySequence key;
    QPointer<QAction> quit;
};
