#include "QuestionDriver.h"
#include "TestEnvironment.h"
#include "X11Properties.h"

#include "GetPasswordDialog.h"
#include "QuestionStacking.h"
#include "RecoveryNotices.h"
#include "RemoveWarningDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QX11Info>

// What the window manager is told about the question windows on a real X server:
// whose dialogs they are, and above which windows they stay.
class TestQuestionWindowsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::instance()->initializeGlobals();
        if (!QX11Info::isPlatformX11())
            QSKIP("needs an X server");
    }
    void removeConfirmationBelongsToItsCabinet_data();
    void removeConfirmationBelongsToItsCabinet();
    void parentlessQuestionStaysAboveNothing();
    void recoveryNoticesStayAboveNothingAndCascade_data();
    void recoveryNoticesStayAboveNothingAndCascade();
};

namespace {

QVector<quint32> statesOf(QWidget& window)
{
    return X11Properties::property32(xcb_window_t(window.windowHandle()->winId()), "_NET_WM_STATE", XCB_ATOM_ATOM);
}

QVector<quint32> transientForOf(QWidget& window)
{
    return X11Properties::property32(xcb_window_t(window.windowHandle()->winId()), "WM_TRANSIENT_FOR",
                                     XCB_ATOM_WINDOW);
}

} // namespace

void TestQuestionWindowsX11::removeConfirmationBelongsToItsCabinet_data()
{
    QTest::addColumn<bool>("cabinetOnTop");
    QTest::newRow("cabinet among the other windows") << false;
    QTest::newRow("cabinet kept on top") << true;
}

// The question is its cabinet's dialog, modal to it alone, and stays above other
// programs' windows only with a cabinet that does.
void TestQuestionWindowsX11::removeConfirmationBelongsToItsCabinet()
{
    QFETCH(bool, cabinetOnTop);
    QWidget cabinet;
    cabinet.setWindowFlag(Qt::WindowStaysOnTopHint, cabinetOnTop);
    cabinet.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("Add"), &cabinet);
    cabinet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cabinet));
    QSignalSpy clicks(button, &QPushButton::clicked);

    RemoveWarningDialog dialog(&cabinet);
    QVector<quint32> transientFor;
    QVector<quint32> states;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        transientFor = transientForOf(dialog);
        states = statesOf(dialog);
        clickThroughWindow(button);
        typeKey(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(QStringLiteral("Remove the selected items?"), {QStringLiteral("Notes")}), 0);
    QVERIFY(driver.ran());
    QCOMPARE(transientFor, QVector<quint32>{quint32(cabinet.winId())});
    QVERIFY(states.contains(X11Properties::atom("_NET_WM_STATE_MODAL")));
    QCOMPARE(states.contains(X11Properties::atom("_NET_WM_STATE_ABOVE")), cabinetOnTop);
    QCOMPARE(clicks.count(), 0);
}

// A question of the whole program, asked while none of its windows is active, belongs
// to the program and floats over no other program's windows.
void TestQuestionWindowsX11::parentlessQuestionStaysAboveNothing()
{
    GetPasswordDialog dialog;
    QVector<quint32> states;
    QuestionDriver driver(waiting(&dialog), [&](QWidget*) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        states = statesOf(dialog);
        closeFromTitleBar(&dialog);
    });
    QCOMPARE(dialog.exec(QStringLiteral("Enter Kiosk Password"), QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69")), 0);
    QVERIFY(driver.ran());
    QVERIFY(!states.contains(X11Properties::atom("_NET_WM_STATE_ABOVE")));
    QVERIFY(!states.contains(X11Properties::atom("_NET_WM_STATE_MODAL")));
}

void TestQuestionWindowsX11::recoveryNoticesStayAboveNothingAndCascade_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("was read back from a kept copy.");
    // As long as a repair's notice: it wraps only once shown.
    QTest::newRow("long, wrapped")
        << QStringLiteral("was repaired as it was read: it is damaged at line 13; every item before and after the "
                          "damage is kept. 1 item there could not be read whole.\n\nWhen the cabinet is next saved, the "
                          "file as it was is kept beside it, named "
                          "/home/someone/.local/share/Vorenda/Data/0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b.dat followed by "
                          "\".damaged-\" and the date and time.");
}

// Notices told one after another while the program starts: none floats over the
// desktop, each opens a step beside the one before, not hidden under it, and the newest
// stays on top when the program raises its questions, so that they are read in turn.
void TestQuestionWindowsX11::recoveryNoticesStayAboveNothingAndCascade()
{
    QFETCH(QString, text);
    // Closed also when a check fails, so that the next row counts its own.
    const auto closeNotices = qScopeGuard([] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window))
                delete window;
        }
    });
    RecoveryNotices::instance().forget();
    const QStringList told{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    for (const QString& name : told)
        RecoveryNotices::instance().tell(QStringLiteral("The cabinet \"%1\" %2").arg(name, text));
    QList<QMessageBox*> notices;
    QVERIFY(QTest::qWaitFor([&] {
        notices.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                notices << box;
        }
        return notices.size() == told.size();
    }, 10000));
    for (QMessageBox* notice : notices)
        QVERIFY(QTest::qWaitForWindowExposed(notice));
    const auto toldAt = [&told](QMessageBox* notice) {
        return told.indexOf(notice->text().section(QLatin1Char('"'), 1, 1));
    };
    std::sort(notices.begin(), notices.end(), [&](QMessageBox* a, QMessageBox* b) { return toldAt(a) < toldAt(b); });
    const QRect screen = notices.first()->screen()->geometry();
    for (int i = 0; i < notices.size(); ++i) {
        QVERIFY(!statesOf(*notices.at(i)).contains(X11Properties::atom("_NET_WM_STATE_ABOVE")));
        QVERIFY(screen.contains(notices.at(i)->frameGeometry()));
        if (i == 0)
            continue;
        const QPoint step = notices.at(i)->pos() - notices.at(i - 1)->pos();
        QVERIFY2(step.x() > 0 && step.y() > 0, qPrintable(QStringLiteral("%1,%2").arg(step.x()).arg(step.y())));
    }

    // What a cabinet does when it comes to the front.
    QuestionStacking::raiseQuestions();
    QStringList ids;
    for (QMessageBox* notice : notices)
        ids << QString::number(notice->winId());
    // Asked on the connection the raises went out on: the server has taken them.
    const QStringList order = X11Properties::stackingOrder();
    for (int i = 1; i < ids.size(); ++i) {
        QVERIFY2(order.contains(ids.at(i - 1)) && order.indexOf(ids.at(i - 1)) < order.indexOf(ids.at(i)),
                 qPrintable(order.join(QLatin1Char(' '))));
    }
}

VORENDA_TEST_MAIN(TestQuestionWindowsX11)
#include "tst_questionwindows_x11.moc"
