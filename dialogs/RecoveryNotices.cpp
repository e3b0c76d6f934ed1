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
    QuestionStacking::placeAbove(box, nullptr);
    // Beside the notice still open before it, not exactly over it: each can be read.
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (*it && (*it)->isVisible()) {
            box->move(cascadedTopLeft((*it)->frameGeometry(), box->sizeHint()));
            break;
        }
    }
    open.removeAll(nullptr);
    open.append(box);
    // A notice still open when the session ends goes with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    box->show();
}
