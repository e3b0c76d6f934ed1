#include "StoreListSummary.h"

#include "ReadableXml.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QXmlStreamReader>

#include <memory>
#include <system_error>
#include <thread>

namespace {

// A list far larger than any user's is not read.
constexpr qint64 largestList = qint64(64) << 20;

// The Cabinet elements in Root's Cabinets, up to the first fault of the markup.
int countCabinets(const QByteArray& bytes)
{
    QXmlStreamReader xml(ReadableXml::of(bytes).bytes);
    int count = 0;
    int depth = 0;
    bool inCabinets = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2 && xml.name() == QLatin1String("Cabinets"))
                inCabinets = true;
            else if (depth == 3 && inCabinets && xml.name() == QLatin1String("Cabinet"))
                ++count;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2)
                inCabinets = false;
            --depth;
        }
    }
    return count;
}

} // namespace

StoreListSummary StoreListSummary::of(const QString& folder)
{
    StoreListSummary summary;
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("Vorenda.dat"));
    QByteArray bytes;
    if (!readRegularFile(path, largestList, bytes, &summary.error))
        return summary;
    summary.read = true;
    summary.saved = QFileInfo(path).lastModified();
    summary.cabinets = countCabinets(bytes);
    return summary;
}

void StoreListSummary::readLater(const QString& folder, QObject* receiver,
                                 std::function<void(const StoreListSummary&)> done)
{
    // The receiver is looked at on the GUI thread alone; the reading thread only hands
    // the answer over, through the application object, which outlives every window.
    const QPointer<QObject> guard(receiver);
    const auto deliver = std::make_shared<std::function<void(const StoreListSummary&)>>(
        [guard, done](const StoreListSummary& summary) {
            if (guard)
                done(summary);
        });
    const auto post = [deliver](const StoreListSummary& summary) {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, [deliver, summary] { (*deliver)(summary); }, Qt::QueuedConnection);
    };
    try {
        // Detached: a read that never ends must not hold up the program's end either.
        std::thread([folder, post] { post(of(folder)); }).detach();
    } catch (const std::system_error& error) {
        StoreListSummary summary;
        summary.error = QString::fromLocal8Bit(error.code().message().c_str());
        post(summary);
    }
}
