/*
 * Asks for a password and accepts only when the MD5 hash of what was typed, produced by getHash,
 * matches the expected hash in either letter case. exec returns 1 without showing anything when
 * the expected hash is empty; otherwise it runs the modal window. A wrong password keeps the
 * window open with a message and a marked field, and the next keystroke puts the hint back and
 * clears the mark.
 */
#include "GetPasswordDialog.h"

#include "CopyOnlyDrops.h"
#include "PasswordFieldStyle.h"
#include "ScreenFunctions.h"
#include "SharpPixmap.h"
#include "TextFunctions.h"

GetPasswordDialog::GetPasswordDialog(QWidget* parent)
    : ModalWindow(parent)
{
    setupUi(this);
    keyIcon->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/mac/key48.png")));
    CopyOnlyDrops::installOnTextFields(this);
    hiddenButton = new QPushButton(this);
    hiddenButton->hide();
    connect(hiddenButton, &QPushButton::clicked, this, &GetPasswordDialog::reject);
    connect(cancelButton, &QPushButton::clicked, this, &GetPasswordDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &GetPasswordDialog::accept);
    connect(passwordLineEdit, &QLineEdit::textChanged, this, &GetPasswordDialog::passwordChanged);
    // Called once by hand so the hint text and an unmarked field are there before the first
    // keystroke.
    passwordChanged(QString());
    passwordLineEdit->setFocus();
    centerOnScreen(this);
}

int GetPasswordDialog::exec(const QString& title, const QString& hash)
{
    if (hash.isEmpty())
        return 1;
    setWindowTitle(title);
    expectedHash = hash;
    return run();
}

void GetPasswordDialog::accept()
{
    const QString hash = getHash(passwordLineEdit->text(), QCryptographicHash::Md5);
    // Comparing without case lets a stored hash written in capitals or in small letters match the
    // one computed here.
    if (hash.compare(expectedHash, Qt::CaseInsensitive) == 0) {
        finish(1);
        return;
    }
    infoLabel->setText(tr("The password is incorrect. Please try again."));
    markFieldInvalid(passwordLineEdit);
}

void GetPasswordDialog::passwordChanged(const QString&)
{
    infoLabel->setText(tr("Remember the password is case sensitive."));
    clearFieldMark(passwordLineEdit);
}

void GetPasswordDialog::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // The size the layout gives at the first showing becomes fixed, so the window cannot be
    // resized.
    setFixedSize(size());
}
