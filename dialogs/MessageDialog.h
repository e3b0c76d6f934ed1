#pragma once

#include "ModalWindow.h"
#include "ui_MessageDialog.h"

#include <QMessageBox>

#include <functional>

// The program's one message box. A caller keeps it on its stack, calls exec() once
// and reads a single yes-or-no answer. exec() shows the platform's standard box; the
// own form only follows the common question-window pattern and is never shown by it.
class MessageDialog : public ModalWindow, public Ui_MessageDialogClass
{
    Q_OBJECT

public:
    enum MessageType { Question = 0, Information = 1, Warning = 2, Critical = 3 };
    enum ButtonsRole { OkButton = 0, CloseButton = 1, YesNoButtons = 2, OkCancelButtons = 3 };
    // What the Yes (or OK) of a question does: a question whose Yes destroys something
    // has No (or Cancel) as its default, so that Return keeps what it is about.
    enum Consequence { YesKeeps, YesDestroys };

    explicit MessageDialog(QWidget* parent = nullptr);

    // Shows `text` in the standard box of `type`, modal to `parent`'s window alone (null
    // allowed: to none), and waits for the answer (WaitingQuestions). True for OK, Close
    // or Yes; false for No, Cancel and for a role outside 0-3, which shows nothing. A type outside 0-3 shows nothing either.
    bool exec(QWidget* parent, const QString& text, MessageType type, ButtonsRole role,
              Consequence consequence = YesKeeps);
    // Shows `text` in the standard box of `type` with a button for each of `choices`,
    // the first the default. The index of the button pressed; -1 when the box went
    // with its parent. Escape and the window's close button choose `escapeChoice`;
    // with more than one choice and none given (-1), only a button closes the box.
    int choose(QWidget* parent, const QString& text, MessageType type, const QStringList& choices,
               int escapeChoice = -1);
    // The same question, asked without waiting (WaitingQuestions::ask): the caller goes on at
    // once, and `answered` gets the index of the button pressed (-1 as above) when it is
    // answered, also while another question waits. For questions nobody asked for just then.
    static void chooseLater(QWidget* parent, const QString& text, MessageType type, const QStringList& choices,
                            int escapeChoice, std::function<void(int)> answered);
    // `text` with an OK button, without waiting: `read` runs once it is answered or closed.
    static void tellLater(QWidget* parent, const QString& text, MessageType type, std::function<void()> read);

protected:
    // The button that closed the standard box, or NoButton when none was shown or
    // the box went with its parent.
    // `defaultButton` NoButton leaves the default to the platform.
    QMessageBox::StandardButton callStandard(QWidget* parent, const QString& text, MessageType type,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::Icon iconOf(MessageType type);
    // The box of choose(), its buttons in `buttons`; null for no icon or no choices.
    static QMessageBox* choiceBox(QWidget* parent, const QString& text, MessageType type, const QStringList& choices,
                                  int escapeChoice, QList<QAbstractButton*>* buttons);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
