/*
 * Asks for a new password twice and on OK, only when both entries match, keeps an MD5 hash of it,
 * or an empty hash when both are blank. Editing either field brings back the hint and clears the
 * mismatch mark.
 */
#include "SetPasswordDialog.h"

#include "CopyOnlyDrops.h"
#include "PasswordFieldStyle.h"
#include "ScreenFunctions.h"
#include "SharpPixmap.h"
#include "TextFunctions.h"

SetPasswordDialog::SetPasswordDialog(QWidget* parent)
    : ModalWindow(parent)
{
    setupUi(this);
    keyIcon->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/mac/key48.png")));
    CopyOnlyDrops::installOnTextFields(this);
    hiddenButton = new QPushButton(this);
    hiddenButton->hide();
    connect(hiddenButton, &QPushButton::clicked, this, &SetPasswordDialog::reject);
    connect(cancelButton, &QPushButton::clicked, this, &SetPasswordDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &SetPasswordDialog::accept);
    connect(passwordLineEdit, &QLineEdit::textChanged, this, &SetPasswordDialog::passwordChanged);
    connect(confirmLineEdit, &QLineEdit::textChanged, this, &SetPasswordDialog::passwordChanged);
    // Run once by hand to set the starting hint.
    passwordChanged(QString());
    passwordLineEdit->setFocus();
    centerOnScreen(this);
}

int SetPasswordDialog::exec(const QString& title)
{
    setWindowTitle(title);
    return run();
}

void SetPasswordDialog::accept()
{
    const QString password = passwordLineEdit->text();
    // On a mismatch the dialog stays open with the confirm field marked until the next edit.
    if (confirmLineEdit->text() != password) {
        infoLabel->setText(tr("The passwords didn't match. Please try again."));
        markFieldInvalid(confirmLineEdit);
        return;
    }
    // Blank fields give an empty newHash, which the hint presents as removing the password.
    newHash = password.isEmpty() ? QString() : getHash(password, QCryptographicHash::Md5);
    finish(1);
}

void SetPasswordDialog::passwordChanged(const QString&)
{
    infoLabel->setText(tr("To remove the password leave both fields blank."));
    clearFieldMark(confirmLineEdit);
}

void SetPasswordDialog::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Set after the base class has shown the dialog, so the size chosen at show time can no longer
    // change.
    setFixedSize(size());
}
