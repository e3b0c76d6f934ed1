/*
 * Runs a first-start wizard that fills a cabinet with three categories, Desktop, Applications and
 * Utilities, and lets the user change the cabinet's style while it runs. exec() records the
 * cabinet and runs the window, and Start begins the steps. currentOperation counts the steps from
 * 0 to 2; 3 or more means the steps are done or were stopped. Each step adds its category and
 * starts a RecurseDirThread walk, over the desktop folder for step 0 and over ApplicationWalk jobs
 * for steps 1 and 2. The handlers add each reported entry as an item and call next() to keep the
 * walk going, and the finished handler reports the count, saves the cabinet and starts the next
 * step.
 */
#include "WelcomeDialog.h"

#include "AnswerKeys.h"
#include "CategoryHeaderItem.h"
#include "HelpWidget.h"
#include "ListIteratorThread.h"
#include "MyThumbnailItem.h"
#include "PathFunctions.h"
#include "RecurseDirThread.h"
#include "ScreenFunctions.h"
#include "SharpPixmap.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSystemTrayIcon>

WelcomeDialog::WelcomeDialog(QWidget* parent)
    : ModalWindow(parent)
{
    setupUi(this);
    thumbDesktop->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/mac/DesktopFolderIcon.png")));
    thumbQuickLaunch->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/mac/AppsFolderIcon.png")));
    label->setPixmap(sharpPixmap(QStringLiteral(":/Resources/Images/customize.png")));
    setWindowIcon(QIcon());
    // Where the desktop shows no status icon, there is none to right-click.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        hintLabel->setText(tr("You can fully personalize cabinets and change preferences by using the shortcut "
                              "menus displayed when right-clicking on a cabinet, category or item."));
    connect(startButton, &QPushButton::clicked, this, &WelcomeDialog::start);
    connect(finishButton, &QPushButton::clicked, this, &WelcomeDialog::finish);

    // A style whose name is listed already takes over that entry.
    for (auto style = VorendaGlobal::shelfStyles.cbegin(); style != VorendaGlobal::shelfStyles.cend(); ++style) {
        const int index = styleComboBox->findText(style->name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index == -1)
            styleComboBox->addItem(style->name, style.key());
        else
            styleComboBox->setItemData(index, style.key());
    }
    // Tall enough to list every style without scrolling, and never below 1 when the list is empty.
    styleComboBox->setMaxVisibleItems(qMax(1, styleComboBox->count()));
    connect(styleComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WelcomeDialog::onCurrentStyleChanged);

    recurseDirThread = new RecurseDirThread(this);
    listIteratorThread = new ListIteratorThread(this);
    connect(listIteratorThread, &ListIteratorThread::finished, this, &WelcomeDialog::onListIteratorThreadFinished);
    connect(listIteratorThread, &ListIteratorThread::itemFound, this, &WelcomeDialog::onItemFound);
    connect(recurseDirThread, &RecurseDirThread::finished, this, &WelcomeDialog::onRecurseDirThreadFinished);
    connect(recurseDirThread, &RecurseDirThread::fileFound, this, &WelcomeDialog::onFileFound);
    connect(recurseDirThread, &RecurseDirThread::dirFound, this, &WelcomeDialog::onDirFound);
    centerOnScreen(this);
    currentOperation = 0;
}

WelcomeDialog::~WelcomeDialog()
{
    // Each waits for its worker to end.
    delete recurseDirThread;
    delete listIteratorThread;
}

int WelcomeDialog::exec(VorendaShelf* shelf)
{
    // A null cabinet still runs the wizard; the steps then count entries but add nothing.
    cabinet = shelf;
    if (cabinet) {
        const int index = styleComboBox->findData(cabinet->style.key);
        if (index != -1) {
            // Signals are blocked so that selecting the cabinet's own style does not apply it
            // again through onCurrentStyleChanged.
            const QSignalBlocker quiet(styleComboBox);
            styleComboBox->setCurrentIndex(index);
        }
    }
    return run();
}

void WelcomeDialog::start()
{
    // Start is used only once; the other button now aborts, and it reads Finish again when the
    // last step ends.
    startButton->setEnabled(false);
    startButton->hide();
    finishButton->setText(tr("Abort"));
    currentOperation = 0;
    doOperation();
}

void WelcomeDialog::finish()
{
    // With the step count at 3, a walker report that arrives later skips the status rows and the
    // directory reports, and doOperation starts no further step; processEvents delivers the
    // reports already queued before the wizard ends and the guide opens.
    currentOperation = 3;
    stopWalks();
    QCoreApplication::processEvents();
    ModalWindow::finish(0);
    help();
}

void WelcomeDialog::help()
{
    HelpWidget::instance()->show();
}

void WelcomeDialog::stopWalks()
{
    recurseDirThread->abort();
    listIteratorThread->abort();
}

void WelcomeDialog::onCurrentStyleChanged(int index)
{
    // A cabinet locked meanwhile keeps its style; its items are refused by the cabinet.
    if (index == -1 || !cabinet || cabinet->kiosk)
        return;
    // A key that is missing from shelfStyles gives a default-built ShelfStyle from value().
    const ShelfStyle style = VorendaGlobal::shelfStyles.value(styleComboBox->itemData(index).toInt());
    cabinet->onApplyStyle(style, AllElements);
    cabinet->onApplyStyleChange(style);
}

void WelcomeDialog::doOperation()
{
    // Steps run from 0 to 2; past them, only the button text is reset.
    if (currentOperation >= 3) {
        finishButton->setText(tr("Finish"));
        return;
    }
    static const char* const categoryNames[] = {QT_TR_NOOP("Desktop"), QT_TR_NOOP("Applications"),
                                                QT_TR_NOOP("Utilities")};
    // Without a cabinet, or when the category cannot be added, -1 goes to the walker as the
    // category key.
    QVariant data = -1;
    if (cabinet) {
        if (CategoryHeaderItem* category = cabinet->addCategory(tr(categoryNames[currentOperation]), -1))
            data = category->getKey();
    }
    // Each step starts with fresh application bookkeeping for take().
    applicationWalk.clear();
    // The second row counts the applications and the utilities together.
    if (currentOperation < 2)
        addedToRow = 0;
    if (currentOperation == 0) {
        // The desktop may hold whole folders the user keeps there; they become items.
        recurseDirThread->start(getStorageLocation(QStandardPaths::DesktopLocation), data,
                                RecurseDirThread::EmitDirFound | RecurseDirThread::EmitEmptyDirs
                                    | RecurseDirThread::DirAsFile);
        return;
    }
    // There is no folder of programs here: the menus' entries stand for them.
    const auto selection = currentOperation == 1 ? ApplicationWalk::NotInCategory : ApplicationWalk::InCategory;
    // The selection splits the entries by the Utility category: step 1 takes the entries outside
    // it, step 2 those inside it.
    QList<RecurseDirThread::Data*> jobs = ApplicationWalk::jobs(data, selection, QStringLiteral("Utility"));
    // With nothing to walk, the finished handler is called directly so that the chain moves on to
    // the next step.
    if (jobs.isEmpty()) {
        onRecurseDirThreadFinished(0, 0, false);
        return;
    }
    recurseDirThread->start(jobs, QThread::InheritPriority);
}

QLabel* WelcomeDialog::statusLabel() const
{
    // Steps 1 and 2 share the second row: 12 applications followed by 5 utilities end with that
    // row showing 17 items added.
    return currentOperation == 0 ? statusDesktop : statusQuickLaunch;
}

void WelcomeDialog::addFound(const QString& name, const QString& path, const QVariant& data)
{
    // Counted before the cabinet check, so a run without a cabinet still reports what it found.
    ++addedToRow;
    if (!cabinet)
        return;
    const QVariant key = ApplicationWalk::callerData(data);
    // The row shows the name the item took in the cabinet; repaint draws it now instead of after
    // the walk.
    if (MyThumbnailItem* item = cabinet->addItem(name, path, QPixmap(), key.toInt(), GenericPath)) {
        statusLabel()->setText(item->properties.name);
        statusLabel()->repaint();
    }
}

void WelcomeDialog::onFileFound(QString name, QString path, QVariant data)
{
    if (recurseDirThread->aborted())
        return;
    // Plain file reports are always added; an application report is added only when
    // applicationWalk.take accepts it.
    if (!ApplicationWalk::isApplicationReport(data) || applicationWalk.take(path, data, name))
        addFound(name, path, data);
    // next() follows every report, added or not, so the walk keeps going; after an abort it is no
    // longer called.
    recurseDirThread->next();
}

void WelcomeDialog::onDirFound(QString name, QString path, QVariant data)
{
    // Past the last step, or after an abort, directory reports are dropped.
    if (currentOperation > 2 || recurseDirThread->aborted())
        return;
    addFound(name, path, data);
    // next() gets the flags the desktop walk began with, minus EmitEmptyDirs.
    recurseDirThread->next(data, RecurseDirThread::EmitDirFound | RecurseDirThread::DirAsFile);
}

void WelcomeDialog::onRecurseDirThreadFinished(int, int, bool)
{
    // The walker counts every entry it met; of the application entries only some are programs to list.
    if (currentOperation <= 2) {
        statusLabel()->setText(tr("%n items added", nullptr, addedToRow));
        statusLabel()->repaint();
    }
    if (cabinet) {
        cabinet->updateStatusLabel();
        // What was added is kept even if the program ends before its next save.
        cabinet->save();
    }
    // A stop has already set the count to 3, so this takes it past 3 and doOperation only resets
    // the button text.
    ++currentOperation;
    doOperation();
}

void WelcomeDialog::onItemFound(void* item, QVariant)
{
    // Only a real item moves the iterator on, and nothing does after an abort.
    if (!listIteratorThread->aborted() && item)
        listIteratorThread->next();
}

void WelcomeDialog::onListIteratorThreadFinished(QList<void*>* list, int items, bool)
{
    // The handler takes ownership of the list and frees it here.
    delete list;
    if (currentOperation == 0) {
        statusDesktop->setText(tr("%n items added", nullptr, items));
        statusDesktop->repaint();
    }
    ++currentOperation;
    doOperation();
}

void WelcomeDialog::setThumbnail(QLabel* label, QPixmap pixmap)
{
    // Only shrinks: a 256 by 128 pixmap in a 64 by 64 label becomes 64 by 32, while a smaller
    // pixmap is kept as it is.
    if (pixmap.width() > label->width() || pixmap.height() > label->height())
        pixmap = pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(pixmap);
}

void WelcomeDialog::keyPressEvent(QKeyEvent* event)
{
    // A key that presses the focused button is handled by that button first.
    if (pressFocusedButton(event))
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Before Start, Return begins the steps; after it, Return acts as Abort or Finish.
        if (startButton->isEnabled())
            start();
        else
            finish();
        event->accept();
        break;
    case Qt::Key_Escape:
        // Leaves the wizard as Finish does: what it added stays, and the guide opens.
        finish();
        event->accept();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WelcomeDialog::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Fixed at the size it has once the base handler has shown it.
    setFixedSize(size());
    // The rows are laid out only now: a resize before the first show saw the titles unsized.
    fitStatusLabels();
}

void WelcomeDialog::resizeEvent(QResizeEvent* event)
{
    ModalWindow::resizeEvent(event);
    fitStatusLabels();
}

void WelcomeDialog::fitStatusLabels()
{
    // Each status label takes the width of the title beside it.
    statusDesktop->setFixedWidth(labelDesktop->width());
    statusQuickLaunch->setFixedWidth(labelQuickLaunch->width());
}

void WelcomeDialog::closeEvent(QCloseEvent* event)
{
    // An unfinished run is marked done and its walkers are aborted before the window closes.
    if (!hasEnded()) {
        currentOperation = 3;
        stopWalks();
    }
    ModalWindow::closeEvent(event);
}
