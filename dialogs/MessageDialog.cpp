/*
 * Turns the program's message requests into standard message boxes. exec() maps a button role onto
 * standard buttons, and callStandard() builds a box on the heap with the type's icon, stacks it
 * over the asking window and waits through WaitingQuestions. It reads the clicked button only if
 * the box still exists. choose() and chooseLater() share choiceBox(): the first waits for the
 * answer, the second hands it to a callback, and tellLater() is the callback form of a plain
 * notice.
 */
#include "MessageDialog.h"

#include "AccessLetters.h"
#include "QuestionStacking.h"
#include "WaitingQuestions.h"
#include "ScreenFunctions.h"

#include <QPointer>
#include <QPushButton>

MessageDialog::MessageDialog(QWidget* parent)
    : ModalWindow(parent)
{
    setupUi(this);
    // Cancel and OK end the form's own wait through ModalWindow's reject() and accept(), answering
    // 0 and 1.
    connect(cancelButton, &QPushButton::clicked, this, &MessageDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &MessageDialog::accept);
    centerOnScreen(this);
}

bool MessageDialog::exec(QWidget* parent, const QString& text, MessageType type, ButtonsRole role,
                         Consequence consequence)
{
    const bool destroys = consequence == YesDestroys;
    switch (role) {
    case OkButton:
        // A box with one button has one answer, so its result is not read and the call counts as
        // confirmed.
        callStandard(parent, text, type, QMessageBox::Ok);
        return true;
    case CloseButton:
        callStandard(parent, text, type, QMessageBox::Close);
        return true;
    case YesNoButtons:
        // E.g. YesDestroys with YesNoButtons makes No the default, so Return answers false; a box
        // gone with its parent gives NoButton, also false.
        return callStandard(parent, text, type, QMessageBox::Yes | QMessageBox::No,
                            destroys ? QMessageBox::No : QMessageBox::NoButton)
            == QMessageBox::Yes;
    case OkCancelButtons:
        return callStandard(parent, text, type, QMessageBox::Ok | QMessageBox::Cancel,
                            destroys ? QMessageBox::Cancel : QMessageBox::NoButton)
            == QMessageBox::Ok;
    }
    // Reached only for a role value outside the enum: nothing is shown.
    return false;
}

QMessageBox::Icon MessageDialog::iconOf(MessageType type)
{
    switch (type) {
    case Question:
        return QMessageBox::Question;
    case Information:
        return QMessageBox::Information;
    case Warning:
        return QMessageBox::Warning;
    case Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton MessageDialog::callStandard(QWidget* parent, const QString& text, MessageType type,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    const QMessageBox::Icon icon = iconOf(type);
    // No box for an unknown type: NoButton, which exec() reads as false for the questions.
    if (icon == QMessageBox::NoIcon)
        return QMessageBox::NoButton;
    // On the heap: should the parent be deleted while the box waits, it takes the box
    // with it, and the guard tells us so instead of a stack object being freed.
    // The title is the product word in every language.
    QPointer<QMessageBox> box = new QMessageBox(icon, QStringLiteral("Vorenda"), text, buttons, parent);
    // Stacked before it is shown, as placeAbove() expects of a question.
    QuestionStacking::placeAbove(box, parent);
    box->setDefaultButton(defaultButton);
    WaitingQuestions::wait(box);
    // The guard is null when the parent took the box with it during the wait.
    if (!box)
        return QMessageBox::NoButton;
    // Read before the box is deleted, since the clicked button belongs to it.
    const QMessageBox::StandardButton clicked = box->standardButton(box->clickedButton());
    delete box;
    return clicked;
}

QMessageBox* MessageDialog::choiceBox(QWidget* parent, const QString& text, MessageType type,
                                      const QStringList& choices, int escapeChoice, QList<QAbstractButton*>* buttons)
{
    const QMessageBox::Icon icon = iconOf(type);
    // An empty list would leave no first button to make the default.
    if (icon == QMessageBox::NoIcon || choices.isEmpty())
        return nullptr;
    auto* box = new QMessageBox(icon, QStringLiteral("Vorenda"), text, QMessageBox::NoButton, parent);
    QuestionStacking::placeAbove(box, parent);
    // Each choice is reached by a letter of its own, in whatever language it speaks.
    QSet<QChar> letters;
    // The set carries the letters already taken through the loop, so each button gets one that no
    // earlier button has. Only the escape choice takes RejectRole: choices A, B, C with
    // escapeChoice 1 give Action, Reject, Action.
    for (int i = 0; i < choices.size(); ++i)
        buttons->append(box->addButton(AccessLetters::withLetter(choices.at(i), letters),
                                       i == escapeChoice ? QMessageBox::RejectRole : QMessageBox::ActionRole));
    box->setDefaultButton(qobject_cast<QPushButton*>(buttons->first()));
    // An out-of-range escapeChoice, such as the default -1, sets no escape button.
    if (escapeChoice >= 0 && escapeChoice < buttons->size())
        box->setEscapeButton(buttons->at(escapeChoice));
    return box;
}

int MessageDialog::choose(QWidget* parent, const QString& text, MessageType type, const QStringList& choices,
                          int escapeChoice)
{
    QList<QAbstractButton*> buttons;
    QPointer<QMessageBox> box = choiceBox(parent, text, type, choices, escapeChoice, &buttons);
    if (!box)
        return -1;
    WaitingQuestions::wait(box);
    if (!box)
        return -1;
    // indexOf() maps the clicked button back to its choice; a button not in the list gives -1.
    const int chosen = buttons.indexOf(box->clickedButton());
    delete box;
    return chosen;
}

void MessageDialog::chooseLater(QWidget* parent, const QString& text, MessageType type, const QStringList& choices,
                                int escapeChoice, std::function<void(int)> answered)
{
    QList<QAbstractButton*> buttons;
    QMessageBox* box = choiceBox(parent, text, type, choices, escapeChoice, &buttons);
    if (!box) {
        // The caller still hears -1, at once, when no box could be made.
        answered(-1);
        return;
    }
    // The button list is captured by value, as the local one ends with this call; a null box in
    // the callback answers -1.
    WaitingQuestions::ask(box, [buttons, answered = std::move(answered)](QMessageBox* box) {
        answered(box ? int(buttons.indexOf(box->clickedButton())) : -1);
    });
}

void MessageDialog::tellLater(QWidget* parent, const QString& text, MessageType type, std::function<void()> read)
{
    const QMessageBox::Icon icon = iconOf(type);
    if (icon == QMessageBox::NoIcon) {
        // Nothing to show: the reader is told at once.
        read();
        return;
    }
    auto* box = new QMessageBox(icon, QStringLiteral("Vorenda"), text, QMessageBox::Ok, parent);
    QuestionStacking::placeAbove(box, parent);
    WaitingQuestions::ask(box, [read = std::move(read)](QMessageBox*) { read(); });
}

void MessageDialog::showEvent(QShowEvent* event)
{
    // The size it has when shown becomes its fixed size.
    setFixedSize(size());
    ModalWindow::showEvent(event);
}

void MessageDialog::resizeEvent(QResizeEvent* event)
{
    ModalWindow::resizeEvent(event);
    // Centred again after each resize, so the form stays in the middle of the screen whatever its
    // size.
    centerOnScreen(this);
}
