/*
 * Takes the guide's screenshots. run() writes sample files into a temporary home, shows a backdrop
 * over the primary screen, builds the cabinet and fills it with items pointing at those files,
 * then waits for the photographs' thumbnails. It then grabs three PNGs: the cabinet, the cabinet
 * with search text, and the properties dialog of the first photograph. settle() pumps the event
 * loop between steps so that layout and painting are done before each grab. makeFiles must run
 * before fillCabinet, and makeCabinet before both fillCabinet and itemNamed, which reach into the
 * cabinet. The session holds the backdrop and the cabinet in unique pointers.
 */
#include "ScreenshotSession.h"

#include "CategoryHeaderItem.h"
#include "DockableWidget.h"
#include "ItemPropertiesDialog.h"
#include "MyThumbnailItem.h"
#include "TagItem.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QThread>

#include <cstdio>

namespace {

// A calm desktop behind the windows, so their rounded corners and shadows show.
class Backdrop : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The gradient runs diagonally, from the top-left to 30% across the bottom edge.
        QLinearGradient fill(0.0, 0.0, width() * 0.3, height());
        fill.setColorAt(0.0, QColor(86, 112, 140));
        fill.setColorAt(1.0, QColor(44, 62, 84));
        painter.fillRect(rect(), fill);
    }
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Counts as written only if the file opened and every byte went out.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Space around a window in its screenshot.
constexpr int MARGIN = 14;

// The width of a line of an item's name tag, as the cabinet lays the tag out: the tag
// spans the picture or the label width, less its padding on both sides.
int tagLineWidth(const MyThumbnailItem* item)
{
    // The padding is 8 pixels on each side: a 72-pixel picture with a 60-pixel label leaves a line
    // of 56.
    return qMax(item->getImageSize().width(), item->getLabelWidth()) - 2 * 8;
}

// The names of `items` with a word wider than a line of their tag: the cabinet breaks
// such a word in two, which a guide should not show.
QStringList namesWithBrokenWords(const QList<AbstractThumbnailItem*>& items)
{
    QStringList broken;
    for (AbstractThumbnailItem* entry : items) {
        const auto* item = static_cast<const MyThumbnailItem*>(entry);
        const QFontMetricsF metrics(item->getTextFont()[LookState::Normal]);
        // Words are split on spaces only, so a long word joined by other marks is measured whole.
        const QStringList words = item->getText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            if (metrics.horizontalAdvance(word) > tagLineWidth(item)) {
                broken << item->getText();
                // Stops at the first wide word, so each name is listed once.
                break;
            }
        }
    }
    return broken;
}

} // namespace

ScreenshotSession::ScreenshotSession(const QString& home, const QDir& output, const GuideSamples& samples)
    : home(home)
    , output(output)
    , samples(samples)
{
}

// The properties dialog's instance is deleted before the cabinet is released.
ScreenshotSession::~ScreenshotSession()
{
    delete ItemPropertiesDialog::instance();
    cabinet.reset();
}

// Keeps handling events, up to 20 ms per pass with a 10 ms sleep between passes, until at least
// `ms` milliseconds have passed.
void ScreenshotSession::settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool ScreenshotSession::makeFiles()
{
    const QDir root(home);
    bool ok = root.mkpath(samples.desktopFolder) && root.mkpath(samples.picturesFolder)
        && root.mkpath(QStringLiteral("Applications"));
    for (const QString& name : qAsConst(samples.desktopFiles)) {
        const QString path = root.filePath(samples.desktopFolder + QLatin1Char('/') + name);
        // `ok &&` makes the first failure skip all later writes.
        ok = ok && (name.endsWith(QLatin1Char('/')) ? root.mkpath(path) : writeFile(path, "\n"));
    }
    for (int i = 0; i < samples.photoNames.size(); ++i)
        ok = ok && GuideSamples::photograph(i, QSize(1200, 800)).save(photoPath(i), "JPEG", 90);
    for (int i = 0; i < samples.programs.size(); ++i) {
        const QStringList parts = samples.programs.at(i).split(QLatin1Char('|'));
        // A minimal desktop entry whose Exec is `true`, carrying the sample name and theme icon.
        const QByteArray entry = "[Desktop Entry]\nType=Application\nExec=true\nName=" + parts.at(0).toUtf8()
            + "\nIcon=" + parts.at(1).toUtf8() + "\n";
        ok = ok && writeFile(root.filePath(QStringLiteral("Applications/program%1.desktop").arg(i)), entry);
    }
    return ok;
}

// Rewrites a path under the temporary home as under /home/<user>: ".../home/anna/Pictures/x.jpg"
// becomes "/home/anna/Pictures/x.jpg". Paths outside the home, and the home itself without a
// trailing slash, come back unchanged.
QString ScreenshotSession::shownPath(const QString& path) const
{
    if (!path.startsWith(home + QLatin1Char('/')))
        return path;
    return QStringLiteral("/home/") + samples.userName + path.mid(home.size());
}

QString ScreenshotSession::photoPath(int index) const
{
    // `index` must be a valid position in photoNames.
    return QDir(home).filePath(samples.picturesFolder + QLatin1Char('/') + samples.photoNames.at(index)
                               + QStringLiteral(".jpg"));
}

void ScreenshotSession::makeCabinet()
{
    // The preferences' largest picture size, small enough for the whole cabinet to fit.
    VorendaGlobal::SHELF_MAXTHUMBSIZE = 72;
    cabinet = std::make_unique<VorendaShelf>();
    cabinet->id = QStringLiteral("guide");
    cabinet->fileName = QStringLiteral("guide.dat");
    cabinet->name = samples.cabinetName;
    const QString woodName = ShelfStyle::translatedName(QStringLiteral("Wood #2"));
    // The style is looked up by its translated name; if none matches, the cabinet keeps its
    // default style.
    for (const ShelfStyle& style : qAsConst(VorendaGlobal::shelfStyles)) {
        if (style.name == woodName)
            cabinet->style = style;
    }
    cabinet->initialize();
    cabinet->frame->setAutoHide(false);
    cabinet->frame->setShowHotkey(QKeySequence(QStringLiteral("Ctrl+1")));
    cabinet->onApplySettings();
}

bool ScreenshotSession::fillCabinet()
{
    const QDir root(home);
    // Gives −1 when addCategory returns null.
    const auto key = [this](const QString& name) {
        CategoryHeaderItem* category = cabinet->addCategory(name, -1);
        return category ? category->getKey() : -1;
    };
    const int desktop = key(samples.desktopCategory);
    for (QString name : qAsConst(samples.desktopFiles)) {
        if (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        cabinet->addItem(QString(), root.filePath(samples.desktopFolder + QLatin1Char('/') + name), QPixmap(), desktop,
                         GenericPath);
    }
    const int photos = key(samples.photosCategory);
    for (int i = 0; i < samples.photoNames.size(); ++i)
        cabinet->addItem(samples.photoNames.at(i), photoPath(i), QPixmap(), photos, GenericPath);
    const int programs = key(samples.applicationsCategory);
    for (int i = 0; i < samples.programs.size(); ++i) {
        cabinet->addItem(samples.programs.at(i).section(QLatin1Char('|'), 0, 0),
                         root.filePath(QStringLiteral("Applications/program%1.desktop").arg(i)), QPixmap(), programs,
                         GenericPath);
    }
    // Labels are shown and the layout updated before the name check measures the tags.
    for (AbstractThumbnailItem* item : cabinet->view->getAllItems())
        static_cast<MyThumbnailItem*>(item)->showItemLabel(true, false);
    cabinet->view->updateLayout();
    cabinet->updateStatusLabel();
    const QStringList broken = namesWithBrokenWords(cabinet->view->getAllItems());
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "these sample names have a word too long for a name tag: %s\n",
                     qPrintable(broken.join(QStringLiteral(", "))));
        return false;
    }
    // Succeeds only if every sample became an item; an add that was refused leaves the count
    // short.
    return cabinet->view->getAllItems().size()
        == samples.desktopFiles.size() + samples.photoNames.size() + samples.programs.size();
}

MyThumbnailItem* ScreenshotSession::itemNamed(const QString& name) const
{
    // Returns the first item whose name matches, or null if none does.
    for (AbstractThumbnailItem* item : cabinet->view->getAllItems()) {
        auto* cabinetItem = static_cast<MyThumbnailItem*>(item);
        if (cabinetItem->properties.name == name)
            return cabinetItem;
    }
    return nullptr;
}

bool ScreenshotSession::grab(const QRect& area, const QString& fileName) const
{
    // The 14-pixel margin on every side keeps the window's shadow and rounded corners in the shot.
    const QRect shot = area.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN);
    const QPixmap pixels =
        QGuiApplication::primaryScreen()->grabWindow(0, shot.x(), shot.y(), shot.width(), shot.height());
    // A screen of twice the pixels gives the drawing a sharp screen loads in place of the
    // plain one, by its "@2x" name.
    const qreal ratio = pixels.devicePixelRatioF();
    if (ratio != 1.0 && ratio != 2.0) {
        std::fprintf(stderr, "cannot name a screenshot at %g times the pixels\n", ratio);
        return false;
    }
    const QImage image = pixels.toImage();
    const QFileInfo name(fileName);
    const QString path = output.filePath(
        ratio == 2.0 ? name.completeBaseName() + QStringLiteral("@2x.") + name.suffix() : fileName);
    if (image.isNull() || !image.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool ScreenshotSession::run()
{
    if (!makeFiles()) {
        std::fprintf(stderr, "could not write the sample files below %s\n", qPrintable(home));
        return false;
    }
    backdrop = std::make_unique<Backdrop>();
    // Kept under every other window, filling the primary screen.
    backdrop->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
    backdrop->show();

    makeCabinet();
    cabinet->show();
    cabinet->setGeometry(QRect(80, 60, 560, 580));
    // The cabinet is shown and settled before items are added.
    settle(300);
    if (!fillCabinet()) {
        std::fprintf(stderr, "the cabinet did not take every sample\n");
        return false;
    }
    // The image helper makes the photographs' thumbnails, in their own proportions
    // where the file's icon was square.
    QElapsedTimer waited;
    waited.start();
    const auto photosDone = [this] {
        for (const QString& name : qAsConst(samples.photoNames)) {
            const MyThumbnailItem* item = itemNamed(name);
            // A photograph counts as done once its image is no longer square.
            if (!item || item->getImage().width() == item->getImage().height())
                return false;
        }
        return true;
    };
    // Polls every 100 ms for up to 30 seconds; a timeout only prints a warning, and the shots are
    // still taken.
    while (!photosDone() && waited.elapsed() < 30000)
        settle(100);
    if (!photosDone())
        std::fprintf(stderr, "the photographs' thumbnails did not arrive; their icons are shown\n");
    cabinet->view->updateLayout();
    // Scrolled to the top so the shot starts at the first category.
    cabinet->view->verticalScrollBar()->setValue(0);
    settle(800);
    if (!grab(cabinet->frameGeometry(), QStringLiteral("cabinet.png")))
        return false;

    cabinet->searchBox->setText(samples.searchText);
    settle(800);
    if (!grab(cabinet->frameGeometry(), QStringLiteral("search.png")))
        return false;
    // The search text is cleared again so the properties shot shows the full cabinet.
    cabinet->searchBox->clear();
    settle(300);

    MyThumbnailItem* photo = itemNamed(samples.photoNames.first());
    if (!photo)
        return false;
    // The global tag list gets all six sample tags; the photograph carries the first three.
    VorendaGlobal::tags = samples.tags;
    photo->properties.tags = samples.tags.mid(0, 3);
    photo->properties.notes = samples.editedPhotoNotes;
    // Leaves the photograph as the only selected item.
    cabinet->view->scene()->clearSelection();
    photo->setSelected(true);
    ItemPropertiesDialog* dialog = ItemPropertiesDialog::instance();
    dialog->show(photo);
    // The samples lie in a temporary home; the picture shows the path they would have
    // in the user's own.
    dialog->targetLineEdit->setText(shownPath(photo->properties.target));
    // Moves the cursor to the start so the beginning of the path is in view.
    dialog->targetLineEdit->setCursorPosition(0);
    // Beside the cabinet, on the backdrop.
    dialog->move(cabinet->frameGeometry().topRight() + QPoint(60, 40));
    settle(800);
    return grab(dialog->frameGeometry(), QStringLiteral("properties.png"));
}
