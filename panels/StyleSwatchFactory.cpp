/*
 * Makes the style editor's colour and pattern swatches as StyleItems. swatch() gives each one the
 * same font, pens, background, zero margin and 400 ms hover fade. The colour and pattern builders
 * add the picture and store the value and the user flag in the item's data, which colorOf,
 * patternOf and isUserDefined read back. A user pattern whose tile is not made yet is redrawn when
 * OutsidePictures reports it made.
 */
#include "StyleSwatchFactory.h"

#include "BackgroundProperty.h"
#include "GradientPainter.h"
#include "ImagePainter.h"
#include "OutsidePictures.h"
#include "SharpPixmap.h"
#include "StyleItem.h"
#include "StyleSwatchNames.h"
#include "VorendaGlobal.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

const QSize colorPictureSize(40, 25);
const QSize patternPictureSize(40, 30);
const int fadeDuration = 400;
// As the cabinet asks for it, so the two share one picture.
const int patternTileSide = 2048;

// A pattern the user picks may be any picture: the image helper makes it, as for the
// cabinet; the swatch stays empty until then.
QPixmap readPattern(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    // A path starting with ':' names a Qt resource and loads directly. Any other file goes through
    // OutsidePictures at the cabinet's tile side.
    if (path.startsWith(QLatin1Char(':')))
        return sharpPixmap(path);
    return QPixmap::fromImage(OutsidePictures::instance().picture(path, patternTileSide));
}

BackgroundProperty swatchBackground()
{
    // Two looks get painters of their own: a vertical blue gradient, and black at alpha 20 of 255
    // (about 8 percent). The other three are default-constructed.
    const BackgroundPainter selected(
        GradientPainter(QColor(81, 112, 246), QColor(26, 67, 243), Qt::Vertical, QGradient::LinearGradient));
    const BackgroundPainter hover{QColor(0, 0, 0, 20)};
    return BackgroundProperty(BackgroundPainter(), selected, hover, BackgroundPainter(), BackgroundPainter());
}

bool isBuiltInPattern(const QString& path)
{
    // Compared without letter case, so a path that differs only in case still counts as built-in.
    for (const QString& pattern : qAsConst(VorendaGlobal::patterns)) {
        if (pattern.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

StyleItem* StyleSwatchFactory::swatch(const QPixmap& picture, const QString& text)
{
    auto* item = new StyleItem;
    item->setImage(picture);
    item->setImageSize(logicalSize(picture).toSize());
    item->setText(text);
    item->setToolTip(QString());
    item->setTextFont(FontProperty(VorendaGlobal::getNormalFont(false, QString())));
    const QPen black(Qt::black);
    const QPen white(Qt::white);
    item->setTextPen(PenProperty(black, white, black, white, black));
    item->setBackground(swatchBackground());
    item->setMargin(MarginProperty(0.0));
    item->enableHoverAnimation(true);
    item->setAnimHoverDuration(fadeDuration);
    return item;
}

StyleItem* StyleSwatchFactory::colorSwatch(const QColor& color, const QString& name, bool userDefined)
{
    QPixmap picture(colorPictureSize);
    picture.fill(color);
    StyleItem* item = swatch(picture, userDefined ? name : StyleSwatchNames::colorName(name));
    // Kept as the full QRgb with alpha: opaque red is stored as 0xFFFF0000, and colorOf restores
    // it with setRgba.
    item->setData(ValueKey, uint(color.rgba()));
    item->setData(UserDefinedKey, userDefined);
    return item;
}

StyleItem* StyleSwatchFactory::userColorSwatch(const QColor& color)
{
    // name() gives "#rrggbb" without alpha; it is shown in upper case, such as "#1A2B3C".
    return colorSwatch(color, color.name().toUpper(), true);
}

namespace {

// Drawn at the screen's pixel ratio, so a sharp screen shows the pattern's own fine tile.
QPixmap patternPicture(const QPixmap& tile)
{
    // A 40x30 canvas; with a null tile it stays as sharpCanvas made it.
    QPixmap picture = sharpCanvas(patternPictureSize.width(), patternPictureSize.height());
    if (!tile.isNull()) {
        QPainter painter(&picture);
        ImagePainter(tile, ImagePainter::Tile).paint(&painter, QRectF(QPointF(0, 0), logicalSize(picture)),
                                                     QPainterPath());
    }
    return picture;
}

} // namespace

StyleItem* StyleSwatchFactory::patternSwatch(const QString& path)
{
    const QPixmap tile = readPattern(path);
    // The editor's texts are translated together, in its own context.
    const QString text = path.isEmpty() ? QCoreApplication::translate("PersonalizationWidget", "None")
                                        : StyleSwatchNames::patternName(path);
    StyleItem* item = swatch(patternPicture(tile), text);
    item->setData(ValueKey, path);
    item->setData(UserDefinedKey, !isBuiltInPattern(path));
    // Empty and resource paths never wait, so only user files whose tile is not ready yet are
    // connected.
    if (tile.isNull() && !path.isEmpty() && !path.startsWith(QLatin1Char(':'))) {
        // A user's pattern shows once the image helper made its tile.
        QObject::connect(&OutsidePictures::instance(), &OutsidePictures::made, item,
                         [item, path](const QString& source, int box) {
                             // made fires for every picture the helper finishes; only this path at
                             // the 2048 side replaces the picture. Because the item is the context
                             // object, the connection ends when the item is destroyed.
                             if (source == path && box == patternTileSide)
                                 item->setImage(patternPicture(readPattern(path)));
                         });
    }
    return item;
}

QColor StyleSwatchFactory::colorOf(const StyleItem* swatch)
{
    QColor color;
    // A null swatch gives an invalid QColor.
    if (swatch)
        color.setRgba(swatch->data(ValueKey).toUInt());
    return color;
}

QString StyleSwatchFactory::patternOf(const StyleItem* swatch)
{
    return swatch ? swatch->data(ValueKey).toString() : QString();
}

bool StyleSwatchFactory::isUserDefined(const StyleItem* swatch)
{
    return swatch && swatch->data(UserDefinedKey).toBool();
}
