#pragma once

#include "SingleInstanceLock.h"

#include <QApplication>

class TerminationSignals;

// The application object of every process of vorenda, the main one and a second start's
// message alike: it loads only the image plug-ins vorenda's own pictures need, gives Qt
// no icon folder to find a user's icon in, takes cursors only from root's folders by a
// plain theme name, uses a session bus only where one exists (none is started for it),
// and ends the process the orderly way on SIGTERM, SIGHUP and SIGINT, all before any
// window can exist. It owns the single-instance lock and keeps a thrown text from ending
// the program.
class MyQApplication : public QApplication
{
    Q_OBJECT

public:
    MyQApplication(int& argc, char** argv);

    // Locked when this process may go on: it holds the lock named `name` (or none is
    // named). Callable before the application object exists, so a second start ends at once.
    static SingleInstanceLock::Result oneInstance(const QString& name);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // A termination signal or the session manager's request to save all came: the program
    // ends through this and the normal quit, which also ends a question's event loop.
    void aboutToEndSession();

private:
    // Qt's constructor loads plug-ins and picks the dialogs: the allowed ones are chosen
    // before it runs.
    static int& withSafeStartState(int& argc);
    void installSessionEndHandlers();
    void endSessionAndQuit();

    TerminationSignals* terminationSignals = nullptr;
    bool endingSession = false;
};
