#pragma once

#include <QByteArray>
#include <QObject>

class QLocalServer;
class QLocalSocket;

// The running program's ear for later starts: a socket beside the single-instance lock
// in the user's private runtime folder. Each start that finds the program running
// connects there (ShowRequest), says "show" with its launcher's start-up token, and ends;
// the program then brings its cabinets to the front, as single-instance programs do when
// started again.
class ShowRequestListener : public QObject
{
    Q_OBJECT

public:
    explicit ShowRequestListener(QObject* parent = nullptr);

    // Listens on the socket `name`; only the holder of the single-instance lock may, so
    // a socket left there by an ended run is replaced. False, with a log line, when it
    // cannot listen: later starts then end without showing anything.
    bool listen(const QString& name);

    // Requests that came before this wait for it, and later ones are told at once: the
    // program listens from its first moments on, so that a start while it still asks a
    // question (before its cabinets are made) reaches it too.
    void deliver();

    // The start-up token of a request line ("show TOKEN"); empty for none or one that
    // cannot be passed on.
    static QByteArray tokenOf(const QByteArray& line);

signals:
    // `token` is the later start's start-up token, empty for none.
    void showRequested(const QByteArray& token);

private:
    void onNewConnection();
    // Answers the request on `socket` once its line is whole or the other side has gone.
    void answer(QLocalSocket* socket);

    QLocalServer* server = nullptr;
    bool delivering = false;
    bool pending = false;
    QByteArray pendingToken;
};
