// Writes the cabinet's images into <source>/Resources/Images and
// <source>/Resources/QuickSearch.
// Usage: cabinetimages <source folder>
#include "CabinetImages.h"
#include "NineSlice.h"
#include "../PngFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

bool writePieces(const QImage& frame, int scale, const QDir& folder, const QString& prefix, const QString& suffix)
{
    const QVector<QImage> pieces = NineSlice::cut(frame, CabinetImages::frameCorner, scale);
    bool ok = true;
    for (int i = 0; i < pieces.size(); ++i)
        ok = writePng(pieces[i], folder, prefix + QLatin1String(NineSlice::pieceNames()[i]) + suffix) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cabinetimages <source folder>\n");
        return 2;
    }
    const QDir resources(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Resources")));
    const QDir images(resources.filePath(QStringLiteral("Images")));
    const QDir quickSearch(resources.filePath(QStringLiteral("QuickSearch")));
    // A folder that cannot be made ends the run with 1, apart from the 2 given for wrong usage.
    if (!QDir().mkpath(images.path()) || !QDir().mkpath(quickSearch.path()))
        return 1;

    bool ok = true;
    // Each picture also drawn at twice its size, which a sharp screen shows in its place.
    for (const int scale : {1, 2}) {
        const QString png = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        const auto name = [&png](const char* base) { return QLatin1String(base) + png; };
        ok = writePieces(CabinetImages::searchFrame(scale), scale, images, QStringLiteral("search"), png) && ok;
        ok = writePieces(CabinetImages::innerShadowFrame(scale), scale, images, QStringLiteral("r10InnerShadow"), png)
            && ok;
        ok = writePng(CabinetImages::searchIcon(scale), images, name("search")) && ok;
        ok = writePng(CabinetImages::clearIcon(scale), images, name("clear")) && ok;
        ok = writePng(CabinetImages::closeButton(false, scale), images, name("cabinetCloseButtonNormal")) && ok;
        ok = writePng(CabinetImages::closeButton(true, scale), images, name("cabinetCloseButtonActive")) && ok;
        // Only the search menu icon goes into QuickSearch; every other picture goes into Images.
        ok = writePng(CabinetImages::searchMenuIcon(scale), quickSearch, name("searchMenu")) && ok;
    }
    // Exits with 0 only if every picture and every piece at both scales was written.
    return ok ? 0 : 1;
}
