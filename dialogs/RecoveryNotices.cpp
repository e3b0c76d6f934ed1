#include "RecoveryNotices.h"

#include "QuestionStacking.h"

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
    // A notice still open when the session ends goes with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    box->show();
}
