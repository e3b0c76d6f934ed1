#include "StoreCopyWait.h"

#include "AccessLetters.h"
#include "QuestionStacking.h"
#include "VorendaGlobal.h"

#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// What the copy's thread hands back; it outlives the wait when the user quits.
struct Outcome {
    QString kept;
    QString error;
    std::atomic<int> written{0};
    std::atomic<bool> finished{false};
};

// Escape and the window's close button would press the one button there is: they do
// nothing here, the window stays and the copy goes on.
class KeepOpen : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

QString progressText(const QString& store, int written, int total)
{
    return StoreCopyWait::tr("Keeping your cabinets in a new folder beside the Store Folder %1 \u2014 %2 of %3 "
                             "written.\n\nIf you quit now, their latest changes are lost.",
                             "the store folder, cabinets written, all cabinets")
        .arg(QDir::toNativeSeparators(store))
        .arg(written)
        .arg(total);
}

} // namespace

StoreCopyWait::Answer StoreCopyWait::keep(const QString& store, const QString& host,
                                          const StoreCopyBeside::Contents& contents, QString* kept, QString* error)
{
    auto outcome = std::make_shared<Outcome>();
    QThread* worker = QThread::create([outcome, store, host, contents] {
        outcome->kept = StoreCopyBeside::write(store, host, contents, &outcome->error, &outcome->written);
        outcome->finished = true;
    });
    worker->setObjectName(QStringLiteral("StoreCopyBeside"));
    // Ends by itself, also after the user quit without it.
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);

    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    const int total = contents.cabinets.size();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Vorenda"), progressText(store, 0, total),
                                QMessageBox::NoButton);
    const std::unique_ptr<QMessageBox> owned(box);
    // The cabinets stay as the copy takes them.
    box->setWindowModality(Qt::ApplicationModal);
    QuestionStacking::placeAbove(box, nullptr);
    QSet<QChar> letters;
    QPushButton* quit = box->addButton(AccessLetters::withLetter(tr("Quit Anyway"), letters), QMessageBox::ActionRole);
    // Enter presses nothing either: only the button itself quits.
    quit->setAutoDefault(false);
    KeepOpen keepOpen;
    box->installEventFilter(&keepOpen);
    bool quitChosen = false;
    QObject::connect(box, &QMessageBox::finished, &loop, [&] {
        quitChosen = box->clickedButton() == quit;
        loop.quit();
    });
    QTimer refresh;
    refresh.setInterval(250);
    QObject::connect(&refresh, &QTimer::timeout, box,
                     [box, outcome, store, total] { box->setText(progressText(store, outcome->written, total)); });
    refresh.start();
    worker->start();
    // Shown, not opened: open() would make it modal to a parent it does not have.
    box->show();
    // Left also when the program quits (QCoreApplication::quit() ends every loop).
    loop.exec();
    if (quitChosen && !outcome->finished) {
        VorendaGlobal::addToLog(
            QStringLiteral("StoreCopyWait: Quit without waiting for the copy beside \"%1\"").arg(store));
        VorendaGlobal::quitting = true;
        QCoreApplication::quit();
        return QuitAnyway;
    }
    if (!outcome->finished)
        return Unfinished;
    *kept = outcome->kept;
    *error = outcome->error;
    return kept->isEmpty() ? Failed : Kept;
}
