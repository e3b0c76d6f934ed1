/*
 * Applies a ShelfStyle to the cabinet's widgets, view, category headers and items. apply() stores
 * the new style in shelf.style and uses groupsOf() to turn the changed StyleElement into a set of
 * group bits. It then runs only the appliers whose bits are set and, last, tells the jobs which
 * patterns the previous style used. The applyTo() overloads style a single header or item and are
 * also used from outside through the entry points. commit() makes the style the committedStyle and
 * schedules a save; revert() re-applies committedStyle to every element.
 */
#include "ShelfStyling.h"

#include "CategoryHeaderItem.h"
#include "DockableWidget.h"
#include "DropIndicatorItem.h"
#include "ColorFunctions.h"
#include "MyCustomStyle.h"
#include "MyThumbnailItem.h"
#include "MyThumbnailView.h"
#include "SharpPixmap.h"
#include "ShelfParts.h"
#include "SkinWidget.h"
#include "SkinWindow.h"
#include "StylePatternPixmaps.h"
#include "TextItem.h"
#include "VorendaGlobal.h"
#include "VorendaShelf.h"

#include <QCoreApplication>
#include <QScrollBar>

namespace {

// Which groups each element restyles.
enum StyleGroup {
    // Each group is one bit, and GroupAll is the OR of all nine. For example, PerspectiveAngle
    // maps to 0x001 | 0x100 = 0x101.
    GroupShelfGeometry = 0x001,
    GroupBackDarkness = 0x002,
    GroupSidePanel = 0x004,
    GroupBackPanel = 0x008,
    GroupCabinetBody = 0x010,
    GroupShelves = 0x020,
    GroupCategories = 0x040,
    GroupDropIndicator = 0x080,
    GroupItems = 0x100,
    GroupAll = 0x1ff
};

// Any element the switch does not list gets 0, so apply() stores the style but restyles nothing.
int groupsOf(StyleElement element)
{
    switch (element) {
    case AllElements:
        return GroupAll;
    case PerspectiveAngle:
        return GroupShelfGeometry | GroupItems;
    case BackDarkness:
        return GroupBackDarkness;
    case ReflectionLevel:
    case ItemSelectionColor:
    case ToolTipColor:
    case ToolTipTextColor:
        return GroupItems;
    case SidePanelOffset:
        return GroupSidePanel;
    case BackPanelOffset:
        return GroupBackPanel;
    case ShelfPattern:
    case ShelfColor:
        return GroupShelves;
    case CabinetPattern:
    case CabinetColor:
    case CabinetTextColor:
        return GroupCabinetBody;
    case CategoryPattern:
    case CategoryColor:
    case CategoryTextColor:
        return GroupCategories;
    case DropIndicatorColor:
        return GroupDropIndicator;
    }
    return 0;
}

ImagePainter tiled(const QString& pattern)
{
    return ImagePainter(StylePatternPixmaps::pixmap(pattern), ImagePainter::Tile);
}

BackgroundPainter patternPainter(const QColor& color, const QString& pattern)
{
    BackgroundPainter painter(color);
    painter.setImagePainter(tiled(pattern));
    return painter;
}

BorderPainter innerShadowBorder()
{
    // Each piece loads one image named by the suffix, such as "TopLeft". The eight pieces are
    // passed in clockwise order from the top left.
    const auto piece = [](const char* name) {
        return sharpPixmap(QStringLiteral(":/Resources/Images/r10InnerShadow%1.png").arg(QLatin1String(name)));
    };
    BorderPainter border(1.0, 10.0, QColor(0, 0, 0, 100));
    border.setImages(piece("TopLeft"), piece("Top"), piece("TopRight"), piece("Right"), piece("BottomRight"),
                     piece("Bottom"), piece("BottomLeft"), piece("Left"), false);
    return border;
}

// The headers' latest background, shared by every header painted alike: one each was
// much of what thousands of headers held.
BackgroundProperty sharedHeaderBackground(const BackgroundPainter& painter)
{
    // Only the latest painter is kept. Alternating between two painters builds a new property each
    // time, while repeated calls with an equal painter return the cached one.
    struct Latest
    {
        bool made = false;
        BackgroundPainter painter;
        BackgroundProperty background;
    };
    static Latest latest;
    if (!latest.made || !(painter == latest.painter)) {
        // The routine is registered only once, on the first build. It empties the cache while the
        // application object is being destroyed, so the cached pictures are freed before it is
        // gone.
        if (!latest.made)
            // Pictures go before the application object does, not after it.
            qAddPostRoutine([] { latest = Latest(); });
        latest = Latest{true, painter, BackgroundProperty(painter)};
    }
    return latest.background;
}

// Opaque colours are softened; translucent ones are the user's choice and stay.
QColor softened(QColor color, int alpha)
{
    // With alpha 230, an opaque colour becomes alpha 230, while a colour at alpha 128 stays at
    // 128.
    if (color.alpha() == 255)
        color.setAlpha(alpha);
    return color;
}

} // namespace

ShelfStyling::ShelfStyling(VorendaShelf& shelf)
    : shelf(shelf)
{
}

void ShelfStyling::apply(const ShelfStyle& newStyle, StyleElement element, bool force)
{
    // An equal style returns early, before styleChosen(), so the settings see only styles that
    // change something or are forced.
    if (newStyle == shelf.style && !force)
        return;
    // Another style chosen by the user replaces the one whose file was missing.
    ShelfParts::of(shelf).dataFile.settings.styleChosen(newStyle.id);
    // The previous style is kept until the end, so the jobs learn which patterns it used only
    // after the new one is fully applied.
    const ShelfStyle before = shelf.style;
    shelf.style = newStyle;
    const int groups = groupsOf(element);
    if (groups & GroupShelfGeometry)
        applyShelfGeometry();
    if (groups & GroupBackDarkness)
        shelf.view->setBackDarknessLevel(shelf.style.backDarknessLevel);
    if (groups & GroupSidePanel)
        shelf.view->setSidePanelOffset(shelf.style.sidePanelOffset);
    if (groups & GroupBackPanel)
        shelf.view->setBackPanelOffset(shelf.style.backPanelOffset);
    if (groups & GroupCabinetBody)
        applyCabinetBody();
    if (groups & GroupShelves)
        applyShelves();
    if (groups & GroupCategories)
        applyCategoryHeaders();
    if (groups & GroupDropIndicator)
        applyDropIndicator();
    // Only the angle changes an item's geometry (reflection size and base height), so only
    // AllElements and PerspectiveAngle pay for a relayout.
    if (groups & GroupItems)
        applyItems(element == AllElements || element == PerspectiveAngle);
    ShelfParts::of(shelf).jobs.stylePatternsTaken(before);
}

void ShelfStyling::applyShelfGeometry()
{
    const int angle = shelf.style.perspectiveAngle;
    // Angle and height take the same value; false holds back the rebuild until the margin call.
    shelf.view->setShelfAngle(angle, false);
    shelf.view->setShelfHeight(angle, false);
    // Only the margin asks for the shelf pictures to be rebuilt, once for all three.
    shelf.view->setShelfMargin(angle * VorendaGlobal::SHELF_MARGIN / VorendaGlobal::SHELF_ANGLE, true);
    // For example, angle 20 gives side margins of 15, and angle 8 gives 5, the lower bound.
    const double side = qMax(angle - 5, 5);
    shelf.view->setMargin(MarginProperty(0.0, side, 10.0, side), false);
}

void ShelfStyling::applyCabinetBody()
{
    // All three painters share the cabinet colour and pattern; only their borders differ.
    BackgroundPainter navigatorPainter = patternPainter(shelf.style.cabinetColor, shelf.style.cabinetPattern);
    navigatorPainter.setBorderPainter(innerShadowBorder());
    const BackgroundPainter bodyPainter = patternPainter(shelf.style.cabinetColor, shelf.style.cabinetPattern);
    BackgroundPainter skinPainter = patternPainter(shelf.style.cabinetColor, shelf.style.cabinetPattern);
    // The border's second value drops from 10 to 0 while the frame is maximized.
    skinPainter.setBorderPainter(BorderPainter(0.0, shelf.frame->isMaximized() ? 0.0 : 10.0, QColor(0, 0, 0, 140)));

    setPaletteColor(&shelf, QPalette::Window, shelf.style.cabinetColor);
    shelf.customStyle->setBackgroundPainter(bodyPainter);
    shelf.customStyle->setForegroundColor(shelf.style.cabinetTextColor);
    shelf.skin->setSkin(skinPainter, true);
    shelf.view->setCabinetPainter(bodyPainter);
    // The scroll bar and slider are asked to repaint so that they pick up the new style now.
    shelf.view->verticalScrollBar()->update();
    shelf.thumbSizeSlider->update();
    shelf.navigator->setBackgroundPainter(navigatorPainter);

    const PenProperty textPen{QPen(shelf.style.cabinetTextColor)};
    shelf.nameLabelSkin->setTextPen(textPen);
    shelf.matchesLabelSkin->setTextPen(textPen);
    shelf.statusLabelSkin->setTextPen(textPen);
    // update() restores this pen after a dark message, so it must be taken after the new text pen
    // is set.
    shelf.statusPen = shelf.statusLabelSkin->getTextPen();
    shelf.minIcon->setPixmap(VorendaShelf::getSmallThumbIcon(shelf.style.cabinetTextColor));
    shelf.maxIcon->setPixmap(VorendaShelf::getLargeThumbIcon(shelf.style.cabinetTextColor));
}

void ShelfStyling::applyShelves()
{
    shelf.view->setShelfPainter(patternPainter(shelf.style.shelfColor, shelf.style.shelfPattern));
}

void ShelfStyling::applyCategoryHeaders()
{
    const QList<CategoryHeaderItem*> headers = shelf.view->getCategoryHeaderList(-1, true);
    for (CategoryHeaderItem* header : headers)
        applyTo(shelf.style, header);
}

void ShelfStyling::applyDropIndicator()
{
    // The view may have no drop indicator; then there is nothing to colour.
    if (DropIndicatorItem* indicator = shelf.view->getDropIndicator())
        indicator->setColor(softened(shelf.style.dropIndicatorColor, 230));
}

void ShelfStyling::applyItems(bool relayout)
{
    const QList<AbstractThumbnailItem*> items = shelf.view->getAllItems();
    shelf.view->setUpdatesEnabled(false);
    // Items that are not MyThumbnailItem cast to null, and applyTo skips them.
    for (AbstractThumbnailItem* item : items)
        applyTo(shelf.style, qobject_cast<MyThumbnailItem*>(item));
    shelf.view->setUpdatesEnabled(true);
    if (relayout) {
        shelf.view->hideFloatingLabel();
        shelf.view->updateLayout();
    }
}

void ShelfStyling::applyTo(const ShelfStyle& headerStyle, CategoryHeaderItem* header)
{
    if (!header)
        return;
    // The stops go from a dark top edge, through a light band near the top, to a darker bottom
    // edge, laid over the pattern.
    GradientPainter gloss(Qt::black, Qt::white, Qt::Vertical, QGradient::LinearGradient);
    gloss.setColorAt(0.0, QColor(0, 0, 0, 60));
    gloss.setColorAt(0.05, QColor(255, 255, 255, 0));
    gloss.setColorAt(0.12, QColor(255, 255, 255, 60));
    gloss.setColorAt(0.17, QColor(255, 255, 255, 0));
    gloss.setColorAt(0.82, QColor(0, 0, 0, 0));
    gloss.setColorAt(1.0, QColor(0, 0, 0, 120));
    BackgroundPainter painter = patternPainter(headerStyle.categoryColor, headerStyle.categoryPattern);
    painter.setGradientPainter(gloss);
    // Equal painters give every header the same cached property.
    header->setBackground(sharedHeaderBackground(painter));

    header->setStateButtonIcon(ImageResource(VorendaShelf::getCollapsedIcon(headerStyle.categoryTextColor)),
                               ImageResource(VorendaShelf::getExpandedIcon(headerStyle.categoryTextColor)));
    if (TextItem* text = header->getTextItem()) {
        // A textdecoration of 3 picks the font variant, 1 or 2 turns on the shadow, and 2 also
        // sets the shadow's second flag.
        text->setFont(VorendaGlobal::getLargeFont(shelf.textdecoration == 3, shelf.textfont));
        text->setPen(QPen(headerStyle.categoryTextColor));
        text->setShadow(shelf.textdecoration == 1 || shelf.textdecoration == 2, shelf.textdecoration == 2);
    }
    // The header's parts are placed again, since the font and icons may have changed size.
    header->updateItemsPos();
}

void ShelfStyling::applyTo(const ShelfStyle& itemStyle, MyThumbnailItem* item)
{
    if (!item)
        return;
    const int angle = itemStyle.perspectiveAngle;
    item->setInfoColor(softened(itemStyle.toolTipColor, 180));
    item->setBaseColor(itemStyle.itemSelectionColor);
    item->setTextPen(PenProperty(QPen(itemStyle.toolTipTextColor)));
    item->setReflectionOpacity(itemStyle.reflectionLevel);
    // For example, angle 30 gives a reflection size of 20, a base height of 12 and a hover offset
    // of 15.
    item->setReflectionSize(angle - angle / 3);
    item->setBaseHeight(angle / 2 - 3);
    // Integer division runs first: angle 11 gives an offset of 5, which leaves hover animation
    // off, while angle 12 gives 6 and turns it on.
    const double hoverOffset = angle / 2;
    item->setAnimHoverMaxOffset(hoverOffset);
    item->enableHoverAnimation(hoverOffset > 5.0);
}

void ShelfStyling::commit(const ShelfStyle& newStyle)
{
    // Nothing is re-applied here, so the style must already be on screen through apply().
    shelf.style = newStyle;
    shelf.committedStyle = shelf.style;
    // A style saved under a new id reaches the data file soon, not only at the next quit.
    ShelfParts::of(shelf).dataFile.scheduleSave();
}

void ShelfStyling::revert()
{
    // force is false, so if the shown style already equals the committed one, apply() returns at
    // once.
    apply(shelf.committedStyle, AllElements, false);
}

// ---- The cabinet's entry points

void VorendaShelf::onApplyStyle(const ShelfStyle& newStyle, StyleElement element, bool force)
{
    // Each entry point builds a temporary wrapper over this shelf and forwards the call.
    ShelfStyling(*this).apply(newStyle, element, force);
}

void VorendaShelf::onApplyStyle(const ShelfStyle& headerStyle, CategoryHeaderItem* header)
{
    ShelfStyling(*this).applyTo(headerStyle, header);
}

void VorendaShelf::onApplyStyle(const ShelfStyle& itemStyle, MyThumbnailItem* item)
{
    ShelfStyling(*this).applyTo(itemStyle, item);
}

void VorendaShelf::onApplyStyleChange(const ShelfStyle& newStyle)
{
    ShelfStyling(*this).commit(newStyle);
}

void VorendaShelf::onIgnoreStyleChange()
{
    ShelfStyling(*this).revert();
}
