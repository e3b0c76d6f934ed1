#include "PreferencesWidget.h"

#include "AnswerKeys.h"
#include "CabinetLink.h"
#include "ControllerLink.h"
#include "CopyOnlyDrops.h"
#include "FailedSaves.h"
#include "FailedSavesHold.h"
#include "FileErrorText.h"
#include "HotkeyFieldsCheck.h"
#include "MessageDialog.h"
#include "PathFunctions.h"
#include "QuestionStacking.h"
#include "ScreenFunctions.h"
#include "SelectedTabLook.h"
#include "SlidingPages.h"
#include "StoreFolderCopy.h"
#include "StoreFolderCopyDialog.h"
#include "StoreFolderCopyThread.h"
#include "StoreOwner.h"
#include "StoreThereQuestion.h"
#include "StorePaths.h"
#include "VorendaGlobal.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIntValidator>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <iterator>

PreferencesWidget* PreferencesWidget::widgetInstance = nullptr;

namespace {

constexpr int smallestThumbSize = 32;
constexpr int largestThumbSize = 256;
// The entries of the language list and the languages they stand for.
const char* const listedLanguages[] = {"en", "es", "de"};

// Every cabinet, null entries skipped, with the link that reaches it.
template<typename Call>
void forEachShelf(Call call)
{
    CabinetLink* link = CabinetLink::installed();
    if (!link)
        return;
    for (VorendaShelf* shelf : qAsConst(VorendaGlobal::shelves)) {
        if (shelf)
            call(link, shelf);
    }
}

} // namespace

PreferencesWidget::PreferencesWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    // A drop gives its text; the hotkey fields take none.
    CopyOnlyDrops::installOnTextFields(this);
    // The list opens as wide as its widest entry: it draws its entries as a menu does,
    // wider than the box measures them, and cut the names short ("Es…ol").
    QAbstractItemView* languages = languageComboBox->view();
    languages->setMinimumWidth(languages->sizeHintForColumn(0) + 2 * languages->frameWidth());

    widgetSizeLabel->hide();
    QSize panelSize = sizeFromText(widgetSizeLabel->text());
    if (panelSize.width() <= 0 || panelSize.height() <= 0)
        panelSize = sizeHint();

    if (VorendaGlobal::appLanguage == QLatin1String("de"))
        addingItemsLabel->setWordWrap(true);
    setWindowIcon(QIcon());
    // The dialog of the window that opens it (QuestionStacking), above that window only.
    setWindowFlags(Qt::Dialog);

    busyButton = new QPushButton(this);
    busyButton->hide();

    const QString selectKey = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);
    singleClickRadioButton->setText(
        singleClickRadioButton->text().arg(selectKey).replace(QLatin1String("++"), QLatin1String("+")));

    buttonGroup->setId(generalButton, 0);
    buttonGroup->setId(cabinetsButton, 1);
    SelectedTabLook::apply(buttonGroup);
    connect(cancelButton, &QPushButton::clicked, this, &PreferencesWidget::reject);
    connect(okButton, &QPushButton::clicked, this, &PreferencesWidget::accept);
    connect(buttonGroup, &QButtonGroup::idPressed, this, qOverload<int>(&PreferencesWidget::showPanel));
    connect(showStoreFolderButton, &QPushButton::clicked, this, &PreferencesWidget::onShowStoreFolder);
    connect(changeStoreFolderButton, &QPushButton::clicked, this, &PreferencesWidget::onChangeStoreFolder);

    maxThumbSizeLineEdit->setValidator(new QIntValidator(smallestThumbSize, largestThumbSize, this));
    setUpHotkeyCheck();

    const int width = panelSize.width();
    cabinetsFrame->setFixedWidth(width);
    generalFrame->setFixedWidth(width);
    panelsFrame->setFixedWidth(2 * width);
    panelFrame->setMinimumWidth(width);
    // The panel holds the pages whole beside its margins.
    panelSize = panelSize.expandedTo(layout()->minimumSize());
    setFixedSize(panelSize);
    naturalSize = panelSize;
    layout()->activate();
    pages = new SlidingPages(panelFrame, panelsFrame, {generalFrame, cabinetsFrame}, buttonGroup);
    connect(pages, &SlidingPages::pageRequested, this, qOverload<int>(&PreferencesWidget::showPanel));

    showPanel(0, false);
    centerOnScreen(this);
}

PreferencesWidget::~PreferencesWidget()
{
    if (widgetInstance == this)
        widgetInstance = nullptr;
}

PreferencesWidget* PreferencesWidget::instance()
{
    if (!widgetInstance)
        widgetInstance = new PreferencesWidget();
    return widgetInstance;
}

bool PreferencesWidget::visible()
{
    return instance()->isVisible();
}

bool PreferencesWidget::isBusy() const
{
    return !busyButton->isEnabled();
}

void PreferencesWidget::setBusy(bool busy)
{
    for (QPushButton* button : {okButton, cancelButton, busyButton})
        button->setEnabled(!busy);
}

void PreferencesWidget::setUpHotkeyCheck()
{
    hotkeyCheck = new HotkeyFieldsCheck(hotkeyErrorLabel, this);
    const QList<HotkeyWidget*> fields{showAllLineEdit, hideAllLineEdit, quickSearchLineEdit};
    for (HotkeyWidget* field : fields) {
        // The other two fields as they stand, and every cabinet's key.
        hotkeyCheck->addField(field, [this, fields, field] {
            QList<HotkeyRefusal::Taken> taken =
                HotkeyRefusal::commands(HotkeyFieldsCheck::keyOf(showAllLineEdit),
                                        HotkeyFieldsCheck::keyOf(hideAllLineEdit),
                                        HotkeyFieldsCheck::keyOf(quickSearchLineEdit));
            taken.removeAt(int(std::distance(fields.begin(), std::find(fields.begin(), fields.end(), field))));
            return taken + HotkeyRefusal::cabinets();
        });
    }
}

void PreferencesWidget::show(VorendaMain* shownFor, int panel, QWidget* over)
{
    okButton->setText(tr("OK"));
    okButton->repaint();
    setBusy(false);
    maxThumbSizeLineEdit->setText(QString::number(VorendaGlobal::SHELF_MAXTHUMBSIZE));

    controller = shownFor;
    hotkeyCheck->clear();
    if (controller) {
        fillFromController();
        // A key another program holds is marked from the start.
        hotkeyCheck->check();
    }

    showPanel(panel, true);
    pages->fitPanel(naturalSize);
    // The window active now may not be the cabinet yet: the menu it was chosen from can
    // still hold the focus.
    QuestionStacking::placePanel(this, over);
    pages->fitPanel(naturalSize);
    QWidget::show();
    raise();
    activateWindow();
}

void PreferencesWidget::fillFromController()
{
    if (ControllerLink* link = ControllerLink::installed()) {
        const ControllerPreferences preferences = link->preferences(controller);
        startupCheckBox->setChecked(preferences.runAtStartup);
        updatesCheckBox->setChecked(preferences.autoUpdates);
        showKioskCheckBox->setChecked(preferences.showKiosk);
        showAllLineEdit->setText(preferences.showAllKey.toString(QKeySequence::NativeText));
        hideAllLineEdit->setText(preferences.hideAllKey.toString(QKeySequence::NativeText));
        quickSearchLineEdit->setText(preferences.quickSearchKey.toString(QKeySequence::NativeText));
    }

    // A language the list does not offer leaves it without a current entry.
    int language = -1;
    for (int entry = 0; entry < int(std::size(listedLanguages)); ++entry) {
        if (VorendaGlobal::appLanguage == QLatin1String(listedLanguages[entry]))
            language = entry;
    }
    const bool known = VorendaGlobal::appLanguage == QLatin1String("fr");
    languageComboBox->setCurrentIndex(language >= 0 ? language : (known ? -1 : 0));

    singleClickRadioButton->setChecked(VorendaGlobal::singleClickOpen);
    doubleClickRadioButton->setChecked(!VorendaGlobal::singleClickOpen);
    showLabelComboBox->setCurrentIndex(VorendaGlobal::showLabelMode);
    mostRecentRadioButton->setChecked(VorendaGlobal::searchBoxOption == 0);
    clearSearchRadioButton->setChecked(VorendaGlobal::searchBoxOption == 1);
    lastSearchButton->setChecked(VorendaGlobal::searchBoxOption == 2);
    animateHoveringCheckBox->setChecked(VorendaGlobal::animHover);
    animateOpeningCheckBox->setChecked(VorendaGlobal::animClick);
}

void PreferencesWidget::showPanel(int index)
{
    showPanel(index, true);
}

void PreferencesWidget::showPanel(int index, bool animate)
{
    if (index == currentPanel || !buttonGroup->button(index))
        return;
    currentPanel = index;
    pages->slideTo(index, animate, index == 0 ? static_cast<QWidget*>(startupCheckBox) : singleClickRadioButton);
}

void PreferencesWidget::accept()
{
    // A second OK while the first still applies a larger size does nothing.
    if (isBusy())
        return;
    // A refused hotkey keeps the panel open, its reason beside the field.
    if (controller && !hotkeyCheck->check()) {
        // The page first: a field on a page not shown cannot take the focus.
        showPanel(0, true);
        hotkeyCheck->acceptable();
        return;
    }
    if (controller) {
        applyMaxThumbSize();
        VorendaGlobal::singleClickOpen = singleClickRadioButton->isChecked();
        VorendaGlobal::showLabelMode = showLabelComboBox->currentIndex();
        VorendaGlobal::animHover = animateHoveringCheckBox->isChecked();
        VorendaGlobal::animClick = animateOpeningCheckBox->isChecked();
        if (mostRecentRadioButton->isChecked())
            VorendaGlobal::searchBoxOption = 0;
        else if (clearSearchRadioButton->isChecked())
            VorendaGlobal::searchBoxOption = 1;
        else if (lastSearchButton->isChecked())
            VorendaGlobal::searchBoxOption = 2;
        VorendaGlobal::setRunAtStartup(startupCheckBox->isChecked());
        applyToController();
        applyLanguage();
        forEachShelf([](CabinetLink* link, VorendaShelf* shelf) { link->applyPreferences(shelf); });
        if (ControllerLink* link = ControllerLink::installed())
            link->save(controller);
    }
    close();
}

void PreferencesWidget::applyMaxThumbSize()
{
    const int size = qBound(smallestThumbSize, maxThumbSizeLineEdit->text().toInt(), largestThumbSize);
    if (size == VorendaGlobal::SHELF_MAXTHUMBSIZE)
        return;
    if (size > VorendaGlobal::SHELF_MAXTHUMBSIZE) {
        // Larger pictures are read again from their files, which takes a while.
        okButton->setText(tr("Wait"));
        okButton->repaint();
        setBusy(true);
    }
    VorendaGlobal::SHELF_MAXTHUMBSIZE = size;
    forEachShelf([](CabinetLink* link, VorendaShelf* shelf) { link->applyMaxThumbSize(shelf); });
}

void PreferencesWidget::applyToController()
{
    ControllerLink* link = ControllerLink::installed();
    if (!link)
        return;
    const auto keyOf = [](const HotkeyWidget* field) {
        return QKeySequence::fromString(field->text(), QKeySequence::NativeText);
    };
    ControllerPreferences preferences;
    preferences.runAtStartup = startupCheckBox->isChecked();
    preferences.autoUpdates = updatesCheckBox->isChecked();
    preferences.showKiosk = showKioskCheckBox->isChecked();
    preferences.showAllKey = keyOf(showAllLineEdit);
    preferences.hideAllKey = keyOf(hideAllLineEdit);
    preferences.quickSearchKey = keyOf(quickSearchLineEdit);
    link->setPreferences(controller, preferences);
}

void PreferencesWidget::applyLanguage()
{
    // Without a current entry the list shows none of its languages: the stored one stays.
    const int entry = languageComboBox->currentIndex();
    const QString language = entry >= 0 && entry < int(std::size(listedLanguages))
        ? QLatin1String(listedLanguages[entry])
        : VorendaGlobal::appLanguage;
    if (language == VorendaGlobal::appLanguage)
        return;
    VorendaGlobal::appLanguage = language;
    MessageDialog message;
    message.exec(this, tr("Please restart the program to apply the new language."), MessageDialog::Warning,
                 MessageDialog::OkButton);
}

void PreferencesWidget::reject()
{
    if (!isBusy())
        close();
}

void PreferencesWidget::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

void PreferencesWidget::showEvent(QShowEvent* event)
{
    setFixedSize(size());
    QWidget::showEvent(event);
}

void PreferencesWidget::keyPressEvent(QKeyEvent* event)
{
    handleAnswerKey(event, [this] { accept(); }, [this] { reject(); });
    event->accept();
}

void PreferencesWidget::onShowStoreFolder()
{
    const QString folder = QFileInfo(VorendaGlobal::getRootLocation()).absoluteFilePath();
    // A store not made yet is made to be shown; one that went away is not made again.
    if (StoreOwner::ofProcess().makeFolder(folder))
        VorendaGlobal::locateItem(folder, false);
}

void PreferencesWidget::onChangeStoreFolder()
{
    if (copyDialog || askingAboutStore)
        return;
    const QString oldRoot = VorendaGlobal::getRootLocation();
    const QString chosen =
        QFileDialog::getExistingDirectory(this, tr("Select Folder"), oldRoot,
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    const QString target = addTrailingSeparator(chosen);
    // A copy into the store folder itself would copy what it has just copied.
    if (StoreFolderCopy::isWithin(target, oldRoot)) {
        MessageDialog message;
        message.exec(this,
                     tr("The Store Folder cannot be moved into itself. Please select a folder outside the "
                        "current Store Folder."),
                     MessageDialog::Warning, MessageDialog::OkButton);
        return;
    }
    if (!QDir().mkpath(QFileInfo(target).absoluteFilePath()))
        return;
    const QString newRoot = addTrailingSeparator(QFileInfo(target).absoluteFilePath());

    // A folder holding a store of its own (a copy's counts once the settings named it)
    // is taken as it stands from the next start, once the user knows what it holds;
    // nothing is copied over it, and this run keeps saving into the old folder.
    if (StoreFolderCopy::holdsStore(newRoot)) {
        const QScopedValueRollback<bool> asking(askingAboutStore, true);
        if (!StoreThereQuestion::ask(this, oldRoot, newRoot)) {
            VorendaGlobal::addToLog(
                QStringLiteral("PreferencesWidget: \"%1\" holds a store folder; the user kept the current one")
                    .arg(newRoot));
            return;
        }
        if (!recordStoreFolder(oldRoot, newRoot))
            return;
        VorendaGlobal::addToLog(
            QStringLiteral("PreferencesWidget: \"%1\" holds a store folder; it is used from the next start").arg(newRoot));
        QString text = tr("Please restart the application to use the configuration from the selected Store Folder.");
        // Changes still waiting for their save belong to the folder left behind: a quit
        // before they are saved loses them, which the user must know before restarting.
        FailedSaves& failures = FailedSaves::instance();
        if (!failures.isEmpty()) {
            text += QStringLiteral("\n\n")
                + tr("These files of the current Store Folder could not be saved:\n\n%1\n\nTheir latest changes are "
                     "not on the disk yet. Vorenda saves them into the current Store Folder by itself once the cause "
                     "is removed; if you quit before, they are lost.")
                      .arg(failures.describe().join(QLatin1Char('\n')));
            failures.markAllTold();
        }
        MessageDialog message;
        message.exec(this, text, MessageDialog::Warning, MessageDialog::OkButton);
        return;
    }
    // A copy a kill cut short before the settings named it holds the store as it was
    // then: it is copied over, never taken.
    if (StoreFolderCopy::holdsUnfinishedCopy(newRoot)) {
        VorendaGlobal::addToLog(
            QStringLiteral("PreferencesWidget: \"%1\" holds an unfinished copy of a store folder; it is copied again")
                .arg(newRoot));
    }
    copyStoreFolder(oldRoot, newRoot);
}

bool PreferencesWidget::recordStoreFolder(const QString& oldRoot, const QString& newRoot)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Main/StoreFolder"), newRoot);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    VorendaGlobal::addToLog(
        QStringLiteral("PreferencesWidget: The new store folder \"%1\" could not be written into the settings \"%2\"")
            .arg(newRoot, settings.fileName()));
    settings.setValue(QStringLiteral("Main/StoreFolder"), oldRoot);
    MessageDialog message;
    message.exec(this,
                 tr("The new Store Folder could not be recorded in the settings.\n\nThe current Store Folder "
                    "stays in use."),
                 MessageDialog::Critical, MessageDialog::OkButton);
    return false;
}

void PreferencesWidget::copyStoreFolder(const QString& oldRoot, const QString& newRoot)
{
    auto* dialog = new StoreFolderCopyDialog(this);
    copyDialog = dialog;
    connect(dialog, &StoreFolderCopyDialog::copyEnded, this, [this, dialog, oldRoot, newRoot](bool complete) {
        finishStoreFolderCopy(*dialog->copier(), complete, oldRoot, newRoot);
        dialog->deleteLater();
        copyDialog = nullptr;
        emit storeFolderCopyEnded();
    });
    startCopyOncePicturesWritten(dialog, removeTrailingSeparator(oldRoot), newRoot);
}

void PreferencesWidget::startCopyOncePicturesWritten(StoreFolderCopyDialog* dialog, const QString& from,
                                                     const QString& to)
{
    bool writing = false;
    forEachShelf([&writing](CabinetLink* link, VorendaShelf* shelf) {
        writing = writing || link->isWritingPictures(shelf);
    });
    if (!writing) {
        dialog->start(from, to);
        return;
    }
    // Polled rather than waited for: the writes go to a disk that may be slow.
    QTimer::singleShot(20, dialog, [this, dialog, from, to] { startCopyOncePicturesWritten(dialog, from, to); });
}

void PreferencesWidget::finishStoreFolderCopy(const StoreFolderCopyThread& copier, bool complete,
                                              const QString& oldRoot, const QString& newRoot)
{
    const StoreFolderCopy& copy = *copier.copy();
    if (!complete && copier.wasCancelled() && copy.failed().isEmpty()) {
        VorendaGlobal::addToLog(
            QStringLiteral("PreferencesWidget: The copy of the store folder to \"%1\" was cancelled").arg(newRoot));
        return;
    }
    if (!complete) {
        const QStringList failed = copy.failed();
        VorendaGlobal::addToLog(QStringLiteral("PreferencesWidget: The store folder was not copied to \"%1\": %2")
                                    .arg(newRoot, copy.reason()));
        for (const QString& path : failed)
            VorendaGlobal::addToLog(QStringLiteral("PreferencesWidget: Could not copy to \"%1\"").arg(path));
        // A quit stopped it: nobody is left to read a message.
        if (VorendaGlobal::quitting)
            return;
        MessageDialog message;
        message.exec(this,
                     tr("The Store Folder could not be moved to the new location. Items that could not be "
                        "copied: %1.\n\nReason: %2\n\nThe current Store Folder stays in use.")
                         .arg(failed.size())
                         .arg(FileErrorText::translated(copy.reason())),
                     MessageDialog::Critical, MessageDialog::OkButton);
        return;
    }

    // Only a complete copy becomes the store folder, from the next start on and for
    // everything saved from now on; its mark of an unfinished copy goes last.
    if (!recordStoreFolder(oldRoot, newRoot))
        return;
    StoreFolderCopy::adopted(newRoot);

    VorendaGlobal::storeFolder = newRoot;
    // The styles the user made lie in the folder's "Styles": their new copies are used from now on.
    const QString oldFolder = addTrailingSeparator(QFileInfo(oldRoot).absoluteFilePath());
    StorePaths::rebaseGlobals(oldFolder, newRoot);
    forEachShelf([&](CabinetLink* link, VorendaShelf* shelf) { link->rebaseStyles(shelf, oldFolder, newRoot); });
    // The copy holds what was on the disk: changes whose saves were waiting or failing
    // are saved into the new folder now, and what still fails is said here.
    FailedSaves& failures = FailedSaves::instance();
    QStringList unsaved;
    {
        const FailedSavesHold hold;
        if (ControllerLink* link = ControllerLink::installed())
            link->storeMoved(controller, oldFolder, newRoot);
        unsaved = failures.describe();
        failures.markAllTold();
    }
    MessageDialog message;
    if (unsaved.isEmpty()) {
        message.exec(this, tr("The Store Folder was successfully moved to the new location!"),
                     MessageDialog::Information, MessageDialog::OkButton);
        return;
    }
    VorendaGlobal::addToLog(QStringLiteral("PreferencesWidget: Not saved into the new store folder: %1")
                                .arg(unsaved.join(QStringLiteral("; "))));
    message.exec(this,
                 tr("The Store Folder was moved to the new location, but these files could not be saved "
                    "there:\n\n%1\n\nTheir latest changes are not on the disk yet. Vorenda saves them by itself "
                    "once the cause is removed.")
                     .arg(unsaved.join(QLatin1Char('\n'))),
                 MessageDialog::Warning, MessageDialog::OkButton);
}
