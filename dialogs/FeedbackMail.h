#pragma once

#include <QCoreApplication>
#include <QUrl>

class QWidget;

// Help ▸ Send Feedback: a new mail to the program's makers in the user's mail program,
// its subject in the user's language and the program's version in its body.
class FeedbackMail
{
    Q_DECLARE_TR_FUNCTIONS(FeedbackMail)

public:
    // The mailto: address, subject and body percent-encoded.
    static QUrl address();
    // Opens the mail; when no mail program takes it, says so over `window` with the
    // address to write to.
    static void send(QWidget* window);
};
