/*
 * Sets the message and the items, then runs the dialog and returns what run() answers. Return and
 * Enter are handled here, so only a focused OK button can confirm the removal.
 */
#include "RemoveWarningDialog.h"

#include "ScreenFunctions.h"

#include <QKeyEvent>

RemoveWarningDialog::RemoveWarningDialog(QWidget* parent)
    : ModalWindow(parent)
{
    setupUi(this);
    connect(cancelButton, &QPushButton::clicked, this, &RemoveWarningDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &RemoveWarningDialog::accept);
    centerOnScreen(this);
}

int RemoveWarningDialog::exec(const QString& message, const QStringList& items)
{
    questionLabel->setText(message);
    listWidget->addItems(items);
    return run();
}

void RemoveWarningDialog::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Once laid out and shown, the dialog is fixed at that size and cannot be resized.
    setFixedSize(size());
}

void RemoveWarningDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        ModalWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    // The base class never sees Return, so no default button can act: any focus but OK, including
    // none, keeps.
    if (focusWidget() == okButton)
        accept();
    else
        reject();
}
