/*
 * Draws and styles the cabinet's chrome. The small icons (category triangles, thumbnail-size
 * pictures, the close cross and the commands arrow) are painted in code on canvases from
 * sharpCanvas; the triangles are cached per kind and colour in QPixmapCache. The SkinWidget
 * factories give the cabinet's buttons and labels backgrounds, fonts, white text and shadows
 * chosen from its textfont and textdecoration. skinBars applies them to the menu bar and labels
 * and keeps most of the returned skins on the cabinet. The icon functions are static and need no
 * cabinet.
 */
#include "ShelfSkin.h"

#include "DockableWidget.h"
#include "SharpPixmap.h"
#include "SkinWidget.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// The fixed alpha of an icon's outline or fill, whatever the colour's own alpha; only a
// fully transparent colour keeps the whole icon invisible.
int iconAlpha(const QColor& color, int alpha)
{
    // For example, a colour with alpha 10 still gets an outline of alpha 50.
    return color.alpha() == 0 ? 0 : alpha;
}

// The drawing set-up shared by the coloured icons: antialiased, a faint outline of
// the colour and a solid fill.
void prepareIconPainter(QPainter& painter, const QColor& color, const QColor& fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = color;
    outline.setAlpha(iconAlpha(color, 50));
    // A width of 0.0 is Qt's cosmetic pen, one device pixel wide at any scale.
    painter.setPen(QPen(QBrush(outline), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(fill));
}

// Every category header shows one of these: drawn once for each colour and shared.
QPixmap triangleIcon(const char* kind, const QColor& color, int height, const QPolygonF& triangle)
{
    // The key holds the kind and the colour's ARGB as eight hex digits. Height is not in it, so
    // each kind must always be drawn at one height: 10 for collapsed, 9 for expanded.
    const QString key = QStringLiteral("vorenda-%1-%2").arg(QLatin1String(kind)).arg(color.rgba(), 8, 16);
    QPixmap pixmap;
    // A hit is returned without painting; QPixmap copies share their data.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = sharpCanvas(10, height);
    QPainter painter(&pixmap);
    prepareIconPainter(painter, color, color);
    painter.drawPolygon(triangle, Qt::OddEvenFill);
    painter.end();
    // An entry the cache evicts is simply painted again on the next call.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// A framed landscape: a mountain, a sun above it and a one-pixel frame.
QPixmap pictureIcon(const QColor& color, const QSize& size, int bottomInset, int sunShrink, const QColor& fill)
{
    QPixmap pixmap = sharpCanvas(size.width(), size.height());
    // The top three rows stay empty and bottomInset rows are cut at the bottom. The small icon
    // (9×11, inset 1) gets a 9×7 frame from y 3 to 9, with the apex at (4.5, 6.5).
    const QRect frame = QRect(QPoint(0, 0), size).adjusted(0, 3, 0, -bottomInset);
    const double w = frame.width();
    const double h = frame.height();
    QPainter painter(&pixmap);
    prepareIconPainter(painter, color, fill);

    const QPointF apex(frame.left() + w * 0.5, frame.top() + h * 0.5);
    // The mountain runs along the frame's bottom, from 3 pixels in on the left to 2 in on the
    // right, up to the apex at the frame's centre.
    painter.drawPolygon(QPolygonF({QPointF(frame.left() + 3, frame.bottom()), QPointF(frame.right() - 2, frame.bottom()),
                                   apex}),
                        Qt::OddEvenFill);
    // Small icon: 9/2 − 2 = 2 pixels, drawn at (3.5, 5.5). Large icon (14×15, inset 2): 7 − 3 = 4,
    // at (5, 5), just above the apex.
    const int sun = frame.width() / 2 - sunShrink;
    painter.drawEllipse(QRectF(frame.left() + (w - sun) / 2.0, apex.y() + 1 - sun, sun, sun));

    // Without antialiasing, the one-pixel frame lines fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(frame.left(), frame.top(), frame.right(), frame.top());
    // The sides stop a pixel short of each end, so no corner pixel is painted twice.
    painter.drawLine(frame.right(), frame.top() + 1, frame.right(), frame.bottom() - 1);
    painter.drawLine(frame.left(), frame.bottom(), frame.right(), frame.bottom());
    painter.drawLine(frame.left(), frame.top() + 1, frame.left(), frame.bottom() - 1);
    return pixmap;
}

BackgroundPainter topLeftImage(const QPixmap& pixmap)
{
    return BackgroundPainter(ImagePainter(pixmap, ImagePainter::TopLeft));
}

} // namespace

ShelfSkin::ShelfSkin(VorendaShelf& shelf)
    : shelf(shelf)
{
}

// Paints a white cross centred on the pixmap, changing it in place, and returns the painted
// pixmap. For a logical width of 16, cx is 7.5 and the strokes run from 3.5 to 11.5.
QPixmap paintCloseIcon(QPixmap& pixmap)
{
    // The painter draws on a doubled disc in the disc's own measure.
    const double cx = logicalSize(pixmap).width() * 0.5 - 0.5;
    const double cy = logicalSize(pixmap).height() * 0.5 - 0.5;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(Qt::white), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.drawLine(QPointF(cx - 4, cy - 4), QPointF(cx + 4, cy + 4));
    painter.drawLine(QPointF(cx - 4, cy + 4), QPointF(cx + 4, cy - 4));
    painter.end();
    return pixmap;
}

QPixmap ShelfSkin::collapsedIcon(const QColor& color)
{
    // The base is at the top and the point at the bottom, in a 10×10 canvas.
    return triangleIcon("collapsed", color, 10, QPolygonF({QPointF(2, 2), QPointF(9, 2), QPointF(5.5, 8)}));
}

QPixmap ShelfSkin::expandedIcon(const QColor& color)
{
    // The point is at the top here, in a 10×9 canvas.
    return triangleIcon("expanded", color, 9, QPolygonF({QPointF(2, 7), QPointF(9, 7), QPointF(5.5, 1)}));
}

QPixmap ShelfSkin::smallThumbIcon(const QColor& color)
{
    // The small picture fills with the colour itself.
    return pictureIcon(color, QSize(9, 11), 1, 2, color);
}

QPixmap ShelfSkin::largeThumbIcon(const QColor& color)
{
    QColor fill = color;
    // The large picture's fill is always alpha 220, or fully clear for a fully transparent colour.
    fill.setAlpha(iconAlpha(color, 220));
    return pictureIcon(color, QSize(14, 15), 2, 3, fill);
}

SkinWidget* ShelfSkin::menuBarFrame(QFrame* frame)
{
    // One translucent black painter, used three times in the five-state background.
    const BackgroundPainter dark(QColor(0, 0, 0, 80));
    auto* skinWidget = new SkinWidget(frame);
    skinWidget->setBackground(BackgroundProperty(dark, dark, BackgroundPainter(), BackgroundPainter(), dark));
    return skinWidget;
}

SkinWidget* ShelfSkin::menuBarButton(QWidget* button)
{
    // Menu buttons use the large font in the cabinet's chosen face, with a 400 ms hover animation.
    const QFont font = VorendaGlobal::getLargeFont(false, shelf.textfont);
    auto* skinWidget = new SkinWidget(button);
    skinWidget->setBackground(shelf.menuButtonBackground);
    skinWidget->setTextFont(FontProperty(font));
    skinWidget->setTextPen(PenProperty(QPen(Qt::white)));
    skinWidget->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    skinWidget->setTextShadow(false, false);
    skinWidget->setAnimHoverDuration(400);
    skinWidget->setButton(true);
    return skinWidget;
}

SkinWidget* ShelfSkin::cabinetLabel(QLabel* label, int size, bool bold)
{
    QFont font;
    // The size picks the font: 7 small, 10 large, 12 huge, any other value normal.
    switch (size) {
    case 7:
        font = VorendaGlobal::getSmallFont(bold, shelf.textfont);
        break;
    case 10:
        font = VorendaGlobal::getLargeFont(bold, shelf.textfont);
        break;
    case 12:
        font = VorendaGlobal::getHugeFont(bold, shelf.textfont);
        break;
    default:
        font = VorendaGlobal::getNormalFont(bold, shelf.textfont);
    }
    auto* skinWidget = new SkinWidget(label);
    skinWidget->setTextFont(FontProperty(font));
    skinWidget->setTextPen(PenProperty(QPen(Qt::white)));
    skinWidget->setTextAlignment(label->alignment());
    // Decoration 1 gives a shadow, 2 a raised shadow; 0, 3 and any other value get no shadow here.
    switch (shelf.textdecoration) {
    case 1:
        skinWidget->setTextShadow(true, false);
        break;
    case 2:
        skinWidget->setTextShadow(true, true);
        break;
    default:
        skinWidget->setTextShadow(false, false);
    }
    return skinWidget;
}

SkinWidget* ShelfSkin::cabinetCloseButton()
{
    // Both button images get the cross painted on them; paintCloseIcon changes these local pixmaps
    // in place.
    QPixmap normal = sharpPixmap(QStringLiteral(":/Resources/Images/cabinetCloseButtonNormal.png"));
    QPixmap active = sharpPixmap(QStringLiteral(":/Resources/Images/cabinetCloseButtonActive.png"));
    auto* skinWidget = new SkinWidget(shelf.closeButton);
    skinWidget->setBackground(BackgroundProperty(topLeftImage(paintCloseIcon(normal)),
                                                 topLeftImage(paintCloseIcon(active)), BackgroundPainter(),
                                                 BackgroundPainter(), BackgroundPainter()));
    skinWidget->setButton(true);
    return skinWidget;
}

SkinWidget* ShelfSkin::commandsButton(QAbstractButton* button)
{
    // A small arrow beside the text, on a rounded button that darkens under the mouse.
    QPixmap arrow = sharpCanvas(9, 9);
    {
        // The painter lives in its own block so it has finished drawing before the arrow is used
        // as an icon.
        QPainter painter(&arrow);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A chevron pointing right, centred in the 9×9 canvas.
        painter.drawPolyline(QPolygonF({QPointF(3, 1.5), QPointF(6.5, 4.5), QPointF(3, 7.5)}));
    }
    const BorderPainter rounded(1.0, 6.0, QColor(255, 255, 255, 90));
    BackgroundPainter normal(rounded);
    BackgroundPainter hover(rounded);
    // Hover keeps the rounded border and adds a dark fill; pressed is a darker flat fill with no
    // border.
    hover.setFillColor(QColor(0, 0, 0, 80));
    BackgroundPainter pressed(QColor(0, 0, 0, 130));

    auto* skinWidget = new SkinWidget(button);
    // The pressed painter fills the second and fourth states, the plain border the first and
    // fifth.
    skinWidget->setBackground(BackgroundProperty(normal, pressed, hover, pressed, normal));
    skinWidget->setIcon(ImageResource(arrow));
    skinWidget->setIconAlignment(Qt::AlignRight);
    skinWidget->setMargin(MarginProperty(0.0, 6.0, 0.0, 6.0));
    skinWidget->setTextFont(FontProperty(VorendaGlobal::getNormalFont(false, shelf.textfont)));
    skinWidget->setTextPen(PenProperty(QPen(Qt::white)));
    skinWidget->setTextAlignment(Qt::AlignCenter);
    skinWidget->setTextShadow(true, false);
    skinWidget->setAnimHoverDuration(300);
    return skinWidget;
}

void ShelfSkin::skinBars()
{
    // Only the menu bar frame's skin is not kept on the cabinet.
    menuBarFrame(shelf.menuFrame);
    shelf.closeButtonSkin = cabinetCloseButton();
    shelf.cabinetMenuButtonSkin = menuBarButton(shelf.cabinetMenuButton);
    shelf.categoriesMenuButtonSkin = menuBarButton(shelf.categoriesMenuButton);
    shelf.itemsMenuButtonSkin = menuBarButton(shelf.itemsMenuButton);
    shelf.viewMenuButtonSkin = menuBarButton(shelf.viewMenuButton);
    shelf.personalizeMenuButtonSkin = menuBarButton(shelf.personalizeMenuButton);
    shelf.helpMenuButtonSkin = menuBarButton(shelf.helpMenuButton);
    // The close button only hides the cabinet's frame.
    QObject::connect(shelf.closeButtonSkin, &SkinWidget::clicked, shelf.frame, &DockableWidget::hide);
    shelf.nameLabelSkin = cabinetLabel(shelf.nameLabel, 12, true);
    shelf.matchesLabelSkin = cabinetLabel(shelf.matchesLabel, 10, false);
    shelf.statusLabelSkin = cabinetLabel(shelf.statusLabel, 10, false);
}

// ---- The cabinet's entry points

SkinWidget* VorendaShelf::skinMenuBarFrame(QFrame* frame)
{
    // Each entry point builds a ShelfSkin for the one call.
    return ShelfSkin(*this).menuBarFrame(frame);
}

SkinWidget* VorendaShelf::skinMenuBarButton(QWidget* button)
{
    return ShelfSkin(*this).menuBarButton(button);
}

SkinWidget* VorendaShelf::skinCabinetLabel(QLabel* label, int size, bool bold)
{
    return ShelfSkin(*this).cabinetLabel(label, size, bold);
}

SkinWidget* VorendaShelf::skinCabinetCloseButton()
{
    return ShelfSkin(*this).cabinetCloseButton();
}

SkinWidget* VorendaShelf::skinCommandsButton(QAbstractButton* button)
{
    return ShelfSkin(*this).commandsButton(button);
}

QPixmap VorendaShelf::getCollapsedIcon(const QColor& color)
{
    return ShelfSkin::collapsedIcon(color);
}

QPixmap VorendaShelf::getExpandedIcon(const QColor& color)
{
    return ShelfSkin::expandedIcon(color);
}

QPixmap VorendaShelf::getSmallThumbIcon(const QColor& color)
{
    return ShelfSkin::smallThumbIcon(color);
}

QPixmap VorendaShelf::getLargeThumbIcon(const QColor& color)
{
    return ShelfSkin::largeThumbIcon(color);
}
