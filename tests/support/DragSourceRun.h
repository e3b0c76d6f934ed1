#pragma once

#include <QByteArray>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>

class QRegularExpression;

// Another X client that drags data onto a window: the test program started a second
// time, whose small window offers the data, and xdotool moving the pointer from that
// window to the target in steps, each an XDND position. The source tells the answer it
// got and stays until finish(), so the target can still fetch the data after the drop.
//
// A test calls serveIfAsked() first thing in initTestCase(): in the second start it
// serves the drag and ends that process there.
class DragSourceRun
{
public:
    struct Offer
    {
        QMap<QString, QByteArray> formats; // the data by MIME type
        Qt::DropActions actions = Qt::CopyAction;
        Qt::DropAction proposed = Qt::CopyAction;
        QRect area = QRect(0, 0, 80, 80); // the source's window on the screen
    };

    DragSourceRun() = default;
    ~DragSourceRun();
    DragSourceRun(const DragSourceRun&) = delete;
    DragSourceRun& operator=(const DragSourceRun&) = delete;

    // In the source's start, serves the drag and ends the process; returns at once in the test's.
    static void serveIfAsked();
    // Starts the source offering `offer` and waits until its window shows.
    bool start(const Offer& offer);
    // Presses in the source's window, drags to `drop` (screen coordinates) and releases
    // there; `answer` gets the drop action the source was given (Qt::IgnoreAction for a
    // refusal). The test's own event loop runs meanwhile, for a target of its own.
    bool dragTo(const QPoint& drop, int* answer);
    // Lets the source go once the target has finished with the drop; true when it ended
    // by itself with code 0.
    bool finish();

private:
    // Waits until the source's output matches `line`, reading it meanwhile.
    bool waitForLine(const QRegularExpression& line, int timeout);
    // Runs xdotool with `arguments`, keeping the event loop going.
    static bool pointer(const QStringList& arguments);

    std::unique_ptr<QProcess> source;
    QByteArray output;
    QRect area;
    bool buttonHeld = false;
};
