// A plug-in that the benchmarks load into the program they start (QT_QPA_GENERIC_PLUGINS):
// a timer on the GUI thread that should fire every 10 ms; each time it comes later than
// 50 ms, the time since the program's start and how long the GUI thread was away go as
// a line to the file named by VORENDA_STALL_PROBE. A stall before the event loop first
// runs (the program's start-up) counts from the plug-in's loading.
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>

namespace {

class StallProbe : public QObject
{
public:
    explicit StallProbe(const QString& path)
        : file(path)
    {
        clock.start();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, &StallProbe::tick);
        timer->start(10);
    }

private:
    void tick()
    {
        const qint64 now = clock.elapsed();
        const qint64 away = now - last;
        last = now;
        if (away > 50)
            file.write(QByteArray::number(now) + ' ' + QByteArray::number(away) + '\n');
    }

    QElapsedTimer clock;
    qint64 last = 0;
    QFile file;
};

} // namespace

class StallProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "stallprobe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("vorendastallprobe"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new StallProbe(qEnvironmentVariable("VORENDA_STALL_PROBE"));
    }
};

#include "StallProbePlugin.moc"
