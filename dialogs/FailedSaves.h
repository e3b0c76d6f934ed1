#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The files whose last save failed, each with the reason the system gave, until a save
// of it succeeds. The user is told of each in a message once, as soon as the program
// is idle again, and not again until that file has been saved; the question at quit
// lists those still failing.
class FailedSaves : public QObject
{
    Q_OBJECT

public:
    static FailedSaves& instance();

    // `what` names the file for the user, to follow "could not save" (as "the cabinet
    // "Work""); `reason` is what the system said. Its error number is taken now, while
    // the system's words are those of this moment; the user's words for it are made
    // each time it is shown. The message is shown over `window` (null: over no window).
    // `listedAs` names it in the list of describe(), where a language may need another
    // case of the words; empty for `what`.
    void failed(const QString& path, const QString& what, const QString& reason, QWidget* window = nullptr,
                const QString& listedAs = QString());
    // As failed(), for a save held back for a cause that is told by a message of its own
    // (the store folder gone): noted and listed, but told by no message here.
    void withheld(const QString& path, const QString& what, const QString& reason, QWidget* window = nullptr,
                  const QString& listedAs = QString());
    // `path` was saved, or needs no saving any more.
    void saved(const QString& path);
    // The store folder moved from `from` to `to` (both ending with a separator): the
    // files failing below it are now those at the same places below `to`.
    void storeMoved(const QString& from, const QString& to);

    bool isEmpty() const { return failures.isEmpty(); }
    bool contains(const QString& path) const;
    // Why the last save of `path` failed, in the user's language; empty while it is not
    // failing.
    QString reason(const QString& path) const;
    // The error numbers of every failing file, in the order they first failed; 0 for a
    // reason that has none (a folder not made, a file cut short).
    QList<int> errorNumbers() const;
    // One line per failing file: what it is and why it failed.
    QStringList describe() const;

    // What is noted now needs no message of its own any more.
    void markAllTold();

    // The reason given when the folder of a file cannot be made.
    static QString folderNotMade(const QString& folder);

private:
    // While a FailedSavesHold lives, failures are only noted.
    friend class FailedSavesHold;

    struct Failure
    {
        QString path;
        QString what;
        QString listedAs;
        QString systemReason; // as the system said it
        int errorNumber = 0;
        QPointer<QWidget> window;
        bool told = false;

        // The reason in the user's language of now.
        QString reason() const;
    };

    FailedSaves() = default;
    int indexOf(const QString& path) const;
    void scheduleMessages();
    // Shows the pending messages one after another.
    void tellPending();

    QList<Failure> failures;
    int holds = 0;
    bool scheduled = false;
    bool telling = false;
};
