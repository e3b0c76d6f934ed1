#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The clipboard-owner program (clipboardowner/main.cpp) holding the CLIPBOARD with
// exactly the targets given, as a browser, a file manager or a hung program does. It
// ends with this object, or when another client takes the clipboard.
class ClipboardOwnerRun
{
public:
    // A target's name and its bytes.
    using Targets = QList<QPair<QString, QByteArray>>;

    ClipboardOwnerRun() = default;
    ~ClipboardOwnerRun();
    ClipboardOwnerRun(const ClipboardOwnerRun&) = delete;
    ClipboardOwnerRun& operator=(const ClipboardOwnerRun&) = delete;

    // Starts an owner of `targets` with the owner's `options` ("--silent" ...) and waits
    // until it owns the clipboard; the owner started before by this object has ended by
    // then, the new one having taken the clipboard from it.
    bool start(const Targets& targets, const QStringList& options = {});
    // Starts a hung owner ("--silent") of a text that names an existing file, one a
    // paste would take; `offeredPath` gets that file's path.
    bool startSilent(QString* offeredPath = nullptr);
    // Waits until the owner has said `line` (without its line feed).
    bool waitForLine(const QByteArray& line, int timeout = 20000);
    // The lines the owner has said so far.
    QList<QByteArray> lines();
    // Ends the owner.
    void stop();

    // The columns "language" and "told" with a row for each language: what a paste
    // says when the owner does not answer.
    static void addSilentOwnerRows();

private:
    std::unique_ptr<QProcess> owner;
    QByteArray said;
    QTemporaryDir files;
    int offered = 0;
};
