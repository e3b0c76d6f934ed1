#include "StoreWriterCall.h"

#include "StoreWriter.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

bool StoreWriterCall::run(const QString& key, std::function<void()> work, int silence)
{
    StoreWriter& writer = StoreWriter::ofProcess();
    auto finished = std::make_shared<bool>(false);
    QEventLoop loop;
    // Told through the loop, which is gone when the wait ended without it.
    writer.submit(key, std::move(work), &loop, [finished, &loop] {
        *finished = true;
        loop.quit();
    });
    // A writer not started ran it at once.
    if (*finished)
        return true;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&writer, &StoreWriter::progressed, &quiet, [&quiet, silence] { quiet.start(silence); });
    quiet.start(silence);
    loop.exec();
    return *finished;
}
