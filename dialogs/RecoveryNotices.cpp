#include "RecoveryNotices.h"

#include "QuestionStacking.h"
#include "ScreenFunctions.h"

#include <QCoreApplication>
#include <QMessageBox>

RecoveryNotices& RecoveryNotices::instance()
{
    static RecoveryNotices* notices = new RecoveryNotices;
    return *notices;
}

void RecoveryNotices::tell(const QString& text)
{
    if (texts.contains(text))
        return;
    texts.append(text);
    // Nothing waits for the answer: the box stands beside the cabinets, which the
    // program goes on starting and showing. The title is the product word in every
    // language, as in the program's other messages.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Vorenda"), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    QMessageBox* before = nullptr;
    for (auto it = open.crbegin(); it != open.crend() && !before; ++it) {
        if (*it && (*it)->isVisible())
            before = *it;
    }
    // The dialog of the notice still open before it, so that it stays above that one
    // whatever raises the program's windows: the newest is read first, then the others.
    QuestionStacking::placeAbove(box, before);
    open.removeAll(nullptr);
    open.append(box);
    // A notice still open when the session ends goes with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    box->show();
    // Beside the one before, not exactly over it: each can be read. Placed once shown,
    // when the box has wrapped its text: until then a long text stands on one line, too
    // wide to fit beside the other, and the box would go to the screen's edge.
    if (before)
        box->move(cascadedTopLeft(before->frameGeometry(), box->frameGeometry().size()));
}
