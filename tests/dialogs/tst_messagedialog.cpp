/*
 * Exercises MessageDialog's blocking exec and choose, its callback-driven chooseLater, and its own
 * form. Each blocking test hands a QuestionDriver two things: shownBox to find the box, and a
 * lambda that presses keys or buttons on it. The test then compares what the waiting call returned
 * and uses ran() to confirm the lambda acted. Data rows pass enum values as ints, so a row can
 * also carry values outside the enums. The interleaving test instead polls all top-level windows
 * on a timer and answers two open questions in a chosen order.
 */
#include "QuestionDriver.h"
#include "TestEnvironment.h"

#include "MessageDialog.h"
#include "WaitingQuestions.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

namespace {

// Null unless the active modal widget is a QMessageBox. This lets the drivers' lambdas static_cast
// what they receive, and it makes a false check after a call mean no box was left open.
QWidget* shownBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// The box shown with `text`, null while there is none.
QMessageBox* boxSaying(const QString& text)
{
    // Scans every top-level window rather than only the modal one, because the interleaving test
    // has two boxes open at once and either may be the active one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible() && box->text() == text)
            return box;
    }
    return nullptr;
}

// Clicks the button of `box` named `name` (its access letter aside).
void press(QMessageBox* box, const QString& name)
{
    // Texts are compared with their ampersands removed, so "Yes" matches "&Yes". Every matching
    // button is clicked, not only the first.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text().remove(QLatin1Char('&')) == name)
            button->click();
    }
}

} // namespace

class TestMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::instance()->initializeGlobals(); }
    void answers_data();
    void answers();
    void returnKeepsWhatYesWouldDestroy_data();
    void returnKeepsWhatYesWouldDestroy();
    void boxOfEachType_data();
    void boxOfEachType();
    void outOfRangeShowsNothing_data();
    void outOfRangeShowsNothing();
    void parentGoneWhileWaiting();
    void chooseTellsTheButtonPressed_data();
    void chooseTellsTheButtonPressed();
    void eachCallerGoesOnWhenItsQuestionIsAnswered_data();
    void eachCallerGoesOnWhenItsQuestionIsAnswered();
    void ownFormFollowsTheQuestionPattern();
};

void TestMessageDialog::answers_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<bool>("result");
    // As the rows show, Escape answers true on the single-button roles and false on both
    // two-button roles.
    QTest::newRow("OK") << int(MessageDialog::OkButton) << int(QMessageBox::Ok) << true;
    QTest::newRow("OK box, Escape") << int(MessageDialog::OkButton) << 0 << true;
    QTest::newRow("Close") << int(MessageDialog::CloseButton) << int(QMessageBox::Close) << true;
    QTest::newRow("Close box, Escape") << int(MessageDialog::CloseButton) << 0 << true;
    QTest::newRow("Yes") << int(MessageDialog::YesNoButtons) << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(MessageDialog::YesNoButtons) << int(QMessageBox::No) << false;
    QTest::newRow("Yes/No, Escape") << int(MessageDialog::YesNoButtons) << 0 << false;
    QTest::newRow("OK of OK/Cancel") << int(MessageDialog::OkCancelButtons) << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel") << int(MessageDialog::OkCancelButtons) << int(QMessageBox::Cancel) << false;
    QTest::newRow("OK/Cancel, Escape") << int(MessageDialog::OkCancelButtons) << 0 << false;
}

void TestMessageDialog::answers()
{
    QFETCH(int, role);
    QFETCH(int, press);
    QFETCH(bool, result);

    MessageDialog dialog;
    QuestionDriver driver(shownBox, [&](QWidget* window) {
        // The cast holds because shownBox only yields message boxes. A role lacking the expected
        // standard button fails the row through the QVERIFY inside the lambda.
        auto* box = static_cast<QMessageBox*>(window);
        if (press == 0) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            QAbstractButton* button = box->button(QMessageBox::StandardButton(press));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    QCOMPARE(dialog.exec(nullptr, QStringLiteral("Go on?"), MessageDialog::Question, MessageDialog::ButtonsRole(role)),
             result);
    QVERIFY(driver.ran());
    // The box must be gone once exec returns, however it was answered.
    QVERIFY(!shownBox());
}

void TestMessageDialog::returnKeepsWhatYesWouldDestroy_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("destroys");
    QTest::addColumn<bool>("result");
    // With YesKeeps, Return takes the affirmative button and exec gives true. With YesDestroys the
    // default is the keeping button, No or Cancel, so the same key gives false.
    QTest::newRow("Yes/No") << int(MessageDialog::YesNoButtons) << false << true;
    QTest::newRow("Yes/No, Yes destroys") << int(MessageDialog::YesNoButtons) << true << false;
    QTest::newRow("OK/Cancel") << int(MessageDialog::OkCancelButtons) << false << true;
    QTest::newRow("OK/Cancel, OK destroys") << int(MessageDialog::OkCancelButtons) << true << false;
}

// Return answers with the default button: the platform's, or the one that keeps.
void TestMessageDialog::returnKeepsWhatYesWouldDestroy()
{
    QFETCH(int, role);
    QFETCH(bool, destroys);
    QFETCH(bool, result);

    MessageDialog dialog;
    QuestionDriver driver(shownBox, [&](QWidget* window) { QTest::keyClick(window, Qt::Key_Return); });
    QCOMPARE(dialog.exec(nullptr, QStringLiteral("Delete it?"), MessageDialog::Question,
                         MessageDialog::ButtonsRole(role),
                         destroys ? MessageDialog::YesDestroys : MessageDialog::YesKeeps),
             result);
    QVERIFY(driver.ran());
}

void TestMessageDialog::boxOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("icon");
    QTest::newRow("question") << int(MessageDialog::Question) << int(QMessageBox::Question);
    QTest::newRow("information") << int(MessageDialog::Information) << int(QMessageBox::Information);
    QTest::newRow("warning") << int(MessageDialog::Warning) << int(QMessageBox::Warning);
    QTest::newRow("critical") << int(MessageDialog::Critical) << int(QMessageBox::Critical);
}

void TestMessageDialog::boxOfEachType()
{
    QFETCH(int, type);
    QFETCH(int, icon);

    // Text with markup-like characters and line breaks is shown as given.
    const QString text = QStringLiteral("The folder \"a & b\"\ncould not be read.");
    QWidget parent;
    parent.show();
    MessageDialog dialog;
    // The box must take this widget as its parent and carry the fixed title. Its icon must follow
    // the message type one to one, and Yes and No must be its only standard buttons.
    QuestionDriver driver(shownBox, [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        QCOMPARE(box->windowTitle(), QStringLiteral("Vorenda"));
        QCOMPARE(box->text(), text);
        QCOMPARE(int(box->icon()), icon);
        QCOMPARE(box->parentWidget(), &parent);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    // Clicking Yes makes exec return true for every message type.
    QVERIFY(dialog.exec(&parent, text, MessageDialog::MessageType(type), MessageDialog::YesNoButtons));
    QVERIFY(driver.ran());
}

void TestMessageDialog::outOfRangeShowsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("result");
    // Rows out of range on either axis expect no box at all. The result still follows the role the
    // way Escape does in answers: true for OK and Close, false for the two-button roles and for an
    // unknown role.
    QTest::newRow("role 4") << int(MessageDialog::Information) << 4 << false;
    QTest::newRow("role -1") << int(MessageDialog::Warning) << -1 << false;
    QTest::newRow("type 4, OK") << 4 << int(MessageDialog::OkButton) << true;
    QTest::newRow("type 4, Close") << 4 << int(MessageDialog::CloseButton) << true;
    QTest::newRow("type -1, Yes/No") << -1 << int(MessageDialog::YesNoButtons) << false;
    QTest::newRow("type 9, OK/Cancel") << 9 << int(MessageDialog::OkCancelButtons) << false;
}

void TestMessageDialog::outOfRangeShowsNothing()
{
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(bool, result);

    MessageDialog dialog;
    bool shown = false;
    // Any box that does appear is closed, so a failing row ends instead of waiting forever; shown
    // records that it appeared.
    QuestionDriver driver(shownBox, [&](QWidget* window) {
        shown = true;
        window->close();
    });
    QCOMPARE(dialog.exec(nullptr, QStringLiteral("Hello"), MessageDialog::MessageType(type),
                         MessageDialog::ButtonsRole(role)),
             result);
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

void TestMessageDialog::parentGoneWhileWaiting()
{
    auto* parent = new QWidget;
    parent->show();
    MessageDialog dialog;
    // Deleting the parent while its box waits must end exec with false and take the box with it.
    // The lambda owns the delete, so nothing is left to free afterwards.
    QuestionDriver driver(shownBox, [&](QWidget*) { delete parent; });
    QVERIFY(!dialog.exec(parent, QStringLiteral("Remove?"), MessageDialog::Question, MessageDialog::YesNoButtons));
    QVERIFY(driver.ran());
    QVERIFY(!shownBox());
}

void TestMessageDialog::chooseTellsTheButtonPressed_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    // choose returns the index in the list it was given: 0 for "Try Again", 1 for "Quit Anyway".
    // It returns -1 when the parent is deleted while the box waits.
    QTest::newRow("first") << QStringLiteral("first") << 0;
    QTest::newRow("second") << QStringLiteral("second") << 1;
    QTest::newRow("Return takes the first") << QStringLiteral("return") << 0;
    // No choice is the escape: the box waits for a button.
    QTest::newRow("Escape, then the second") << QStringLiteral("escape") << 1;
    QTest::newRow("parent gone") << QStringLiteral("parent gone") << -1;
    // Each choice has a letter of its own.
    QTest::newRow("access letter of the second") << QStringLiteral("letter") << 1;
}

void TestMessageDialog::chooseTellsTheButtonPressed()
{
    QFETCH(QString, press);
    QFETCH(int, result);

    auto* parent = new QWidget;
    parent->show();
    MessageDialog dialog;
    QStringList texts;
    QuestionDriver driver(shownBox, [&](QWidget* window) {
        auto* box = static_cast<QMessageBox*>(window);
        QCOMPARE(box->text(), QStringLiteral("Try again?"));
        QCOMPARE(int(box->icon()), int(QMessageBox::Warning));
        // Button texts are gathered in the box's own order and sorted later. Each choice must
        // carry its first letter as access key, which is why Alt+Q presses the second.
        for (QAbstractButton* button : box->buttons())
            texts << button->text();
        if (press == QLatin1String("parent gone")) {
            delete parent;
            // Nulled so the delete at the end of the test does nothing in this row.
            parent = nullptr;
        } else if (press == QLatin1String("return")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (press == QLatin1String("letter")) {
            // A letter works in the active window and clicks its button a moment later. A
            // busy machine may hand the activation on late: the letter is pressed again until
            // it took, and a box that never takes it is closed, so that the test fails
            // instead of waiting.
            const bool taken = QTest::qWaitFor(
                [box] {
                    // Each try activates the box, sends Alt+Q only once the box is active, and
                    // then waits up to 1 s for it to hide. The outer wait keeps trying for up to
                    // 30 s.
                    box->activateWindow();
                    if (box->isActiveWindow())
                        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
                    return QTest::qWaitFor([box] { return !box->isVisible(); }, 1000);
                },
                30000);
            if (!taken)
                box->reject();
            QVERIFY2(taken, "the question did not take its letter");
        } else if (press == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
            // Escape must leave the box open, since no choice acts as escape. The second button is
            // then clicked to end it.
            QVERIFY(box->isVisible());
            QTest::mouseClick(box->buttons().at(1), Qt::LeftButton);
        } else {
            QTest::mouseClick(box->buttons().at(press == QLatin1String("first") ? 0 : 1), Qt::LeftButton);
        }
    });
    QCOMPARE(dialog.choose(parent, QStringLiteral("Try again?"), MessageDialog::Warning,
                           {QStringLiteral("Try Again"), QStringLiteral("Quit Anyway")}),
             result);
    QVERIFY(driver.ran());
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Quit Anyway"), QStringLiteral("&Try Again")}));
    QVERIFY(!shownBox());
    // Frees the parent in every row but "parent gone", where the pointer is already null.
    delete parent;
}

void TestMessageDialog::eachCallerGoesOnWhenItsQuestionIsAnswered_data()
{
    QTest::addColumn<bool>("firstAnsweredFirst");
    QTest::newRow("the first answered first") << true;
    QTest::newRow("the second answered first") << false;
}

// The user is asked something (the first caller waits), and a question nobody asked for
// just then comes meanwhile (the store taken by another session): each caller goes on
// when its own question is answered, whichever is answered first.
void TestMessageDialog::eachCallerGoesOnWhenItsQuestionIsAnswered()
{
    QFETCH(bool, firstAnsweredFirst);
    const QString first = QStringLiteral("Remove the cabinet?");
    const QString second = QStringLiteral("The store is another session's.");
    bool firstReturned = false;
    bool asked = false;
    int secondAnswer = -2; // -2 while it waits
    bool firstWaitedForTheSecond = false;
    // The user, answering as the boxes come; a caller that does not go on is given up on
    // after a while, so that the test fails instead of waiting.
    QDeadlineTimer givingUp;
    QTimer user;
    user.setInterval(10);
    // Runs every 10 ms while exec below blocks. Both slots connected to timeout run on each tick,
    // this one first.
    connect(&user, &QTimer::timeout, [&] {
        QMessageBox* firstBox = boxSaying(first);
        QMessageBox* secondBox = boxSaying(second);
        if (!asked && firstBox) {
            // Asked from an event of its own: the user's presses go on, however it waits.
            asked = true;
            // The second question is posted through a zero-delay timer, so it starts from an event
            // of its own while the first exec waits. The return leaves all answering to later
            // ticks.
            QTimer::singleShot(0, &user, [&] {
                MessageDialog::chooseLater(nullptr, second, MessageDialog::Warning,
                                           {QStringLiteral("Keep a Copy"), QStringLiteral("Quit")}, -1, [&](int answer) {
                                               secondAnswer = answer;
                                               // True only when this callback runs before the first
                                               // exec has returned.
                                               firstWaitedForTheSecond = !firstReturned;
                                           });
            });
            return;
        }
        if (!secondBox)
            return;
        if (firstAnsweredFirst) {
            // The second once the first caller went on.
            if (firstBox) {
                press(firstBox, QStringLiteral("No"));
                // From here the first caller has up to 10 s to return. After that Keep a Copy is
                // pressed anyway, so a stuck caller shows up as a failed check rather than a hang.
                givingUp.setRemainingTime(10000);
            } else if (firstReturned || givingUp.hasExpired()) {
                press(secondBox, QStringLiteral("Keep a Copy"));
            }
        } else if (firstBox) {
            // The second question is answered while the first box is still shown. The other slot
            // then answers Yes to the first once secondAnswer has been set.
            press(secondBox, QStringLiteral("Keep a Copy"));
        }
    });
    connect(&user, &QTimer::timeout, [&] {
        // The first question, once the second has been answered.
        QMessageBox* firstBox = boxSaying(first);
        if (!firstAnsweredFirst && secondAnswer != -2 && firstBox)
            press(firstBox, QStringLiteral("Yes"));
    });
    user.start();
    // Blocks here while the timer slots answer. removed is true only when Yes was pressed, which
    // happens only in the order where the second question is answered first.
    const bool removed = MessageDialog().exec(nullptr, first, MessageDialog::Question, MessageDialog::YesNoButtons);
    firstReturned = true;
    // Taken right after exec returns. In the first-answered-first order it must still be -2,
    // proving the first caller went on without waiting for the second.
    const int secondAnswerWhenFirstReturned = secondAnswer;
    QVERIFY(QTest::qWaitFor([&] { return secondAnswer != -2; }, 15000));
    QCOMPARE(removed, !firstAnsweredFirst);
    // 0 is the index of "Keep a Copy" in the choices given to chooseLater.
    QCOMPARE(secondAnswer, 0);
    if (firstAnsweredFirst)
        QCOMPARE(secondAnswerWhenFirstReturned, -2);
    else
        QVERIFY(firstWaitedForTheSecond);
    // Afterwards WaitingQuestions::any() must report none within 5 s, so no question stays
    // registered once both are answered.
    QVERIFY(QTest::qWaitFor([] { return !WaitingQuestions::any(); }, 5000));
}

void TestMessageDialog::ownFormFollowsTheQuestionPattern()
{
    MessageDialog dialog;
    QVERIFY(isOwnedDialogWindow(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorenda"));
    // Checks the dialog's own form: its fixed size, its button texts and its word-wrapped message
    // label.
    QCOMPARE(dialog.size(), QSize(484, 114));
    QCOMPARE(dialog.okButton->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog.messageLabel->wordWrap());
}

VORENDA_TEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
