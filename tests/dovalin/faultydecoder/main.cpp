// dovalin-faultydecoder JOBFILE: Dovalin with two faulty decoders of its own.
// Its eighth-scale decoder is replaced by one that fails as FAULTY_DECODER says: "abort"
// ends its process as a failed check or an uncaught exception would, "hang" never
// returns (the decoder's deadline is 1.5 s here). And it reads pictures of a format of
// its own, "fault", through an image plug-in built in, as an outside plug-in of uneven
// strength: a file "FAULT <how>" is 40 x 30 pixels by its header, and decoding it aborts
// ("abort"), crashes ("crash"), never returns ("hang"), takes memory until none is left
// ("grow") or gives a green picture (anything else). A picture's child has 15 s here:
// time enough for the ordinary pictures of a batch on a loaded machine.
// Everything else, the decoder's switch in the environment included, is Dovalin's own.
#include "DovalinProgram.h"
#include "ImagePluginAllowList.h"

#include <QGuiApplication>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QVariant>
#include <QtPlugin>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

class FaultHandler : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        if (!device() || device()->peek(6) != "FAULT ")
            return false;
        setFormat("fault");
        return true;
    }

    bool read(QImage* image) override
    {
        const QByteArray how = device()->readAll().mid(6).trimmed();
        if (how == "abort")
            std::abort();
        if (how == "crash")
            ::raise(SIGSEGV);
        while (how == "hang")
            ::pause();
        while (how == "grow") {
            const size_t block = 64 << 20;
            std::memset(new char[block], 1, block);
        }
        *image = QImage(40, 30, QImage::Format_RGB32);
        image->fill(Qt::green);
        return true;
    }

    bool supportsOption(ImageOption option) const override { return option == Size; }
    QVariant option(ImageOption option) const override
    {
        return option == Size ? QVariant(QSize(40, 30)) : QVariant();
    }
};

class FaultPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "fault.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (format == "fault")
            return CanRead;
        return format.isEmpty() && device && device->peek(6) == "FAULT " ? CanRead : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new FaultHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

} // namespace

Q_IMPORT_PLUGIN(FaultPlugin)

int main(int argc, char** argv)
{
    // A desktop's platform theme (its plug-in chosen in the environment) may start
    // threads, and the helper forks its children only while it runs none.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    ImagePluginAllowList::apply();
    QGuiApplication app(argc, argv);
    ImagePluginAllowList::applyAgain();
    const bool hang = qgetenv("FAULTY_DECODER") == "hang";
    const auto decoder = [hang](const QByteArray&, const QSize&, int) -> QImage {
        while (hang)
            ::pause();
        std::abort();
    };
    return runDovalin(app.arguments(), EighthScaleDecoding::fromEnvironment(decoder, 1500), 15000);
}

#include "main.moc"
