// Writes the pictures of the dialogs and panels into <source>/Resources/Images.
// Usage: dialogimages <source folder>
#include "KeyImage.h"
#include "MouseImage.h"
#include "WizardImages.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool write(const QImage& image, const QString& path)
{
    // Straight alpha keeps the PNG's edge pixels exact.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialogimages <source folder>\n");
        return 2;
    }
    const QDir images(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Resources/Images")));
    if (!QDir().mkpath(images.filePath(QStringLiteral("mac"))))
        return 1;
    bool ok = true;
    // Each picture also drawn at twice its size, which a sharp screen shows in its place.
    for (const int scale : {1, 2}) {
        const int size = 48 * scale;
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        ok = write(KeyImage::key(size), images.filePath(QStringLiteral("mac/key48") + suffix)) && ok;
        ok = write(WizardImages::desktopFolder(size), images.filePath(QStringLiteral("mac/DesktopFolderIcon") + suffix))
            && ok;
        ok = write(WizardImages::applicationsFolder(size), images.filePath(QStringLiteral("mac/AppsFolderIcon") + suffix))
            && ok;
        ok = write(MouseImage::mouse(size), images.filePath(QStringLiteral("mac/mouse") + suffix)) && ok;
        ok = write(WizardImages::customize(size), images.filePath(QStringLiteral("customize") + suffix)) && ok;
    }
    return ok ? 0 : 1;
}
