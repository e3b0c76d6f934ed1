/*
 * Runs a drag source in a second start of this same test binary: start passes the offer as JSON in
 * an environment variable, and serveIfAsked in the child decodes it, shows a bypass window and
 * serves the drag. The child reports on stdout with the lines drag-source-ready,
 * drag-source-dragging, drag-source-result N and drag-source-finished, which the parent matches in
 * its gathered `output`. dragTo drives the pointer through xdotool, and finish closes the child's
 * input, which ends the child's event loop.
 */
#include "DragSourceRun.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

const char* const OfferVariable = "VORENDA_DRAG_SOURCE";

void say(const char* line)
{
    std::printf("%s\n", line);
    // stdout to a pipe is block-buffered, so each line is flushed for the test to see it at once.
    std::fflush(stdout);
}

// The source's window: starts the drag of its data when the pointer moves with the
// button down, and tells the answer.
class DragSourceWindow : public QWidget
{
public:
    explicit DragSourceWindow(const DragSourceRun::Offer& offer)
        : offer(offer)
    {
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // One drag per window: moves keep arriving while exec runs its own loop, and without the
        // flag a second drag would start from inside the first.
        if (!(event->buttons() & Qt::LeftButton) || dragging)
            return;
        dragging = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        for (auto format = offer.formats.cbegin(); format != offer.formats.cend(); ++format)
            data->setData(format.key(), format.value());
        drag->setMimeData(data);
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::darkCyan);
        drag->setPixmap(pixmap);
        // The drag object lives on past exec() until the target says it has finished
        // with the data (or the drag is cancelled): only then may the source go.
        QObject::connect(drag, &QObject::destroyed, [] { say("drag-source-finished"); });
        say("drag-source-dragging");
        const Qt::DropAction action = drag->exec(offer.actions, offer.proposed);
        // The action goes out as its integer value, which dragTo reads back as the answer.
        std::printf("drag-source-result %d\n", int(action));
        std::fflush(stdout);
    }

private:
    DragSourceRun::Offer offer;
    bool dragging = false;
};

QByteArray encode(const DragSourceRun::Offer& offer)
{
    // Format bytes travel base64-encoded, since a JSON string holds text, not raw bytes.
    QJsonObject formats;
    for (auto format = offer.formats.cbegin(); format != offer.formats.cend(); ++format)
        formats.insert(format.key(), QString::fromLatin1(format.value().toBase64()));
    const QJsonObject object{{QStringLiteral("formats"), formats},
                             {QStringLiteral("actions"), int(offer.actions)},
                             {QStringLiteral("proposed"), int(offer.proposed)},
                             {QStringLiteral("x"), offer.area.x()},
                             {QStringLiteral("y"), offer.area.y()},
                             {QStringLiteral("width"), offer.area.width()},
                             {QStringLiteral("height"), offer.area.height()}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

DragSourceRun::Offer decode(const QByteArray& bytes)
{
    // Bytes that do not parse give an empty object, so every field reads 0: no formats, no actions
    // and an empty area.
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    DragSourceRun::Offer offer;
    const QJsonObject formats = object.value(QStringLiteral("formats")).toObject();
    for (auto format = formats.begin(); format != formats.end(); ++format)
        offer.formats.insert(format.key(), QByteArray::fromBase64(format.value().toString().toLatin1()));
    offer.actions = Qt::DropActions(object.value(QStringLiteral("actions")).toInt());
    offer.proposed = Qt::DropAction(object.value(QStringLiteral("proposed")).toInt());
    offer.area = QRect(object.value(QStringLiteral("x")).toInt(), object.value(QStringLiteral("y")).toInt(),
                       object.value(QStringLiteral("width")).toInt(), object.value(QStringLiteral("height")).toInt());
    return offer;
}

} // namespace

DragSourceRun::~DragSourceRun()
{
    // A drag cut short leaves no button held for the tests after it.
    if (buttonHeld)
        pointer({QStringLiteral("mouseup"), QStringLiteral("1")});
    // A source still running is killed and reaped, so no child outlives the test.
    if (source && source->state() != QProcess::NotRunning) {
        source->kill();
        source->waitForFinished(10000);
    }
}

void DragSourceRun::serveIfAsked()
{
    const QByteArray offered = qgetenv(OfferVariable);
    if (offered.isEmpty())
        return;
    // Stays 2 when the window is never exposed, so the test sees a failing exit.
    int code = 2;
    {
        // The window and notifier live in this block, so they are destroyed before the home folder
        // goes and the process ends.
        const Offer offer = decode(offered);
        DragSourceWindow window(offer);
        window.setWindowFlags(Qt::X11BypassWindowManagerHint);
        window.setGeometry(offer.area);
        window.show();
        // The test closes the source's input when it has what it needs.
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &input, [&input] {
            char byte = 0;
            // read returns 0 once the test has closed its end of the pipe; the notifier is
            // disabled so it stops firing at end of file, and the loop ends with code 0.
            if (::read(STDIN_FILENO, &byte, 1) <= 0) {
                input.setEnabled(false);
                QCoreApplication::exit(0);
            }
        });
        if (QTest::qWaitForWindowExposed(&window)) {
            say("drag-source-ready");
            code = QCoreApplication::exec();
        }
    }
    // This process only serves the test's: no test report, no leak report of the
    // half-run test framework, and its private home goes with it.
    QDir(TestEnvironment::instance()->root()).removeRecursively();
    std::fflush(stdout);
    // _exit skips atexit handlers and static destructors and does not flush stdio buffers, hence
    // the flush just before.
    _exit(code);
}

bool DragSourceRun::start(const Offer& offer)
{
    area = offer.area;
    output.clear();
    source = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offer reaches the child through its environment, where serveIfAsked finds it.
    environment.insert(QString::fromLatin1(OfferVariable), QString::fromLatin1(encode(offer)));
    source->setProcessEnvironment(environment);
    source->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The same test binary, started with no arguments.
    source->start(QCoreApplication::applicationFilePath(), QStringList());
    if (!source->waitForStarted(10000)) {
        qWarning("the drag source did not start");
        return false;
    }
    // The multiline anchors make the pattern match one whole line anywhere in the gathered output.
    return waitForLine(QRegularExpression(QStringLiteral("^drag-source-ready$"), QRegularExpression::MultilineOption),
                       30000);
}

bool DragSourceRun::waitForLine(const QRegularExpression& line, int timeout)
{
    const auto said = [&] {
        output += source->readAllStandardOutput();
        return line.match(QString::fromLatin1(output)).hasMatch();
    };
    // The wait also ends when the source exits; said() then runs once more to take in output
    // written just before the exit, and that decides the result.
    const bool ended = QTest::qWaitFor([&] { return said() || source->state() == QProcess::NotRunning; }, timeout);
    if (!ended || !said()) {
        qWarning("the drag source did not say \"%s\"; it said: %s", qPrintable(line.pattern()), output.constData());
        return false;
    }
    return true;
}

bool DragSourceRun::pointer(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForStarted(10000))
        return false;
    // Polled with qWaitFor instead of blocking in waitForFinished, so this process keeps handling
    // events, as a drop target of the test's own needs during the drag.
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 60000)
        && xdotool.exitStatus() == QProcess::NormalExit
        && xdotool.exitCode() == 0;
}

bool DragSourceRun::dragTo(const QPoint& drop, int* answer)
{
    if (!source)
        return false;
    const QPoint press = area.center();
    // For the default 80x80 area at the origin, press is (40,40) and past is (60,60), still inside
    // the window.
    const QPoint past = press + QPoint(area.width() / 4, area.height() / 4);
    // The drag starts once the source has seen the button held and the pointer move.
    buttonHeld = true;
    if (!pointer({QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                  QString::number(past.x()), QString::number(past.y())})
        || !waitForLine(QRegularExpression(QStringLiteral("^drag-source-dragging$"),
                                           QRegularExpression::MultilineOption),
                        30000))
        return false;
    // Onto the target in steps, each a position the target answers; the pauses pace the
    // travel as a hand does, and the release comes at the target.
    QStringList script;
    for (int step = 1; step <= 8; ++step) {
        // Step 8 lands exactly on `drop`; from past (60,60) to a drop at (460,260), step 1 is
        // (110,85).
        const QPoint at = past + (drop - past) * step / 8;
        script << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
               << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    script << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    const QRegularExpression result(QStringLiteral("drag-source-result (-?\\d+)\n"));
    if (!pointer(script))
        return false;
    // Cleared only once the release has gone through; if xdotool failed, the destructor still
    // releases the button.
    buttonHeld = false;
    // The first result line in the output gives the action, and the capture admits a negative
    // number.
    if (!waitForLine(result, 30000))
        return false;
    *answer = result.match(QString::fromLatin1(output)).captured(1).toInt();
    return true;
}

bool DragSourceRun::finish()
{
    if (!source)
        return false;
    // The drop returns before the target has fetched the data; ending first would take
    // the data away from under it.
    if (output.contains("drag-source-result")
        && !waitForLine(QRegularExpression(QStringLiteral("^drag-source-finished$"), QRegularExpression::MultilineOption),
                        30000))
        return false;
    // Closing stdin gives the source end of file, its cue to leave its event loop with code 0.
    source->closeWriteChannel();
    const bool ended = QTest::qWaitFor([&] { return source->state() == QProcess::NotRunning; }, 30000);
    return ended && source->exitStatus() == QProcess::NormalExit && source->exitCode() == 0;
}
