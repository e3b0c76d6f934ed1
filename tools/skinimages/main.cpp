// Writes the skin's control images into <source>/Resources/Images.
// Usage: skinimages <source folder>
#include "SkinControlImages.h"
#include "../PngFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinimages <source folder>\n");
        return 2;
    }
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Resources/Images")));
    if (!QDir().mkpath(folder.path()))
        return 1;
    bool ok = true;
    // Each picture also drawn at twice its size, which a sharp screen shows in its place.
    for (const int scale : {1, 2}) {
        const QString png = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        const auto name = [&png](const char* base) { return QLatin1String(base) + png; };
        ok = writePng(SkinControlImages::circularButton(false, scale), folder, name("circularButtonNormal")) && ok;
        ok = writePng(SkinControlImages::circularButton(true, scale), folder, name("circularButtonActive")) && ok;
        ok = writePng(SkinControlImages::sliderHandle(false, scale), folder, name("customSliderHandleNormal")) && ok;
        ok = writePng(SkinControlImages::sliderHandle(true, scale), folder, name("customSliderHandleActive")) && ok;
    }
    return ok ? 0 : 1;
}
