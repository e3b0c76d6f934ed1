/*
 * Skins a widget from outside by acting as its event filter. Paint events are drawn here in
 * layers: the state's background, a focus ring, the icon, then fitted and optionally shadowed
 * text, with the state picked by paintState() from enabled, checked or pressed, and hover. Hover
 * enter and leave drive a QTimeLine whose value becomes the hover background's opacity, so the
 * look fades in and back out. In button mode a left press followed by a release inside emits
 * clicked(); keyboard buttons also answer Space, Return, Enter and the arrows.
 */
#include "SkinWidget.h"

#include "SharpPixmap.h"
#include "TextFunctions.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

namespace {

// A hover fade lasts 700 ms with a frame every 20 ms, about 35 repaints.
constexpr int hoverDuration = 700;
constexpr int hoverInterval = 20;

} // namespace

SkinWidget::SkinWidget(QWidget* widget)
    : QObject(widget)
    , widget(widget)
    , timeLine(new QTimeLine(hoverDuration, this))
{
    timeLine->setUpdateInterval(hoverInterval);
    timeLine->setCurveShape(QTimeLine::EaseInOutCurve);
    connect(timeLine, &QTimeLine::valueChanged, this, &SkinWidget::animateHover);
    if (widget)
        widget->installEventFilter(this);
}

SkinWidget::~SkinWidget()
{
    timeLine->stop();
    delete timeLine;
}

void SkinWidget::repaint()
{
    if (widget)
        widget->update();
}

// Snaps hoverValue to 1 under the cursor or 0 away from it; with no fade running, paintState()
// then shows the hover look by underMouse alone.
void SkinWidget::settleHover()
{
    timeLine->stop();
    underMouse = isUnderCursor();
    timeLine->setDirection(underMouse ? QTimeLine::Backward : QTimeLine::Forward);
    hoverValue = underMouse ? 1.0 : 0.0;
}

// From idle, QTimeLine starts a Forward run at 0 and a Backward run at 1, so a fade-out from rest
// goes from the full hover look down.
void SkinWidget::runHover(QTimeLine::Direction direction)
{
    // A running fade turns round from where it is.
    timeLine->setDirection(direction);
    if (timeLine->state() != QTimeLine::Running)
        timeLine->start();
}

void SkinWidget::applyNormalFont()
{
    if (widget) {
        widget->setFont(textFont[FontProperty::Normal]);
        repaint();
    }
}

// A new background also drops any pressed state and any half-done fade, so the new look shows at
// once in the right state.
void SkinWidget::setBackground(const BackgroundProperty& background)
{
    this->background = background;
    if (!widget)
        return;
    pressed = false;
    settleHover();
    repaint();
}

void SkinWidget::setMargin(const MarginProperty& margin)
{
    this->margin = margin;
    repaint();
}

void SkinWidget::setSpacing(int spacing)
{
    this->spacing = spacing;
    repaint();
}

void SkinWidget::setTextPen(const PenProperty& pen)
{
    textPen = pen;
    repaint();
}

void SkinWidget::setTextAlignment(Qt::Alignment alignment)
{
    textAlignment = alignment;
    repaint();
}

void SkinWidget::setIconAlignment(Qt::Alignment alignment)
{
    iconAlignment = alignment;
    repaint();
}

void SkinWidget::setPushEffect(bool on)
{
    pushEffect = on;
    repaint();
}

void SkinWidget::setFilterPaint(bool on)
{
    filterPaint = on;
    repaint();
}

void SkinWidget::setTextShadow(bool shadow, bool up)
{
    textShadow = shadow;
    textShadowUp = up;
    repaint();
}

void SkinWidget::setTextFont(const FontProperty& font)
{
    textFont = font;
    applyNormalFont();
}

// Every state's font changes, but only the normal one becomes the widget's own font; paintEvent()
// draws with the font of the current state.
void SkinWidget::setTextFamily(const QString& family)
{
    for (int state = 0; state < LookState::StateCount; ++state)
        textFont[FontProperty::State(state)].setFamily(family);
    applyNormalFont();
}

void SkinWidget::setTextBold(bool bold)
{
    for (int state = 0; state < LookState::StateCount; ++state)
        textFont[FontProperty::State(state)].setWeight(bold ? QFont::Bold : QFont::Normal);
    applyNormalFont();
}

// The minimum size only grows: a 16x16 icon with margins of 4 on each side asks for 24x24, and a
// widget already 30 wide keeps 30. Margins are truncated to int.
void SkinWidget::setIcon(const ImageResource& icon)
{
    this->icon = icon;
    if (!widget)
        return;
    const QSize normal = iconSize();
    const int width = int(normal.width() + margin[MarginProperty::Left] + margin[MarginProperty::Right]);
    const int height = int(normal.height() + margin[MarginProperty::Top] + margin[MarginProperty::Bottom]);
    if (width > widget->minimumWidth())
        widget->setMinimumWidth(width);
    if (height > widget->minimumHeight())
        widget->setMinimumHeight(height);
    repaint();
}

void SkinWidget::setButton(bool on)
{
    button = on;
    if (!widget)
        return;
    widget->setContextMenuPolicy(Qt::PreventContextMenu);
    // WA_Hover makes Qt send the HoverEnter and HoverLeave events the filter fades on.
    widget->setAttribute(Qt::WA_Hover, on);
    repaint();
}

void SkinWidget::setKeyboardButton(bool on)
{
    keyboardButton = on;
    if (!widget)
        return;
    widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    repaint();
}

bool SkinWidget::handleKey(const QKeyEvent* key)
{
    // Any modifier except the keypad flag leaves the key to the widget.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key repeats but clicks only once, while the repeats are still consumed.
        if (!key->isAutoRepeat())
            emit clicked();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right: {
        const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
        if (QWidget* next = nextKeyboardButton(back))
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        // Arrows are consumed even when no other keyboard button exists, so they never reach the
        // widget.
        return true;
    }
    default:
        return false;
    }
}

// Walks the focus chain until it ends or wraps back to this widget, skipping widgets of other
// windows and hidden or disabled ones; a widget qualifies only when one of its direct child
// SkinWidgets skins it in keyboard-button mode.
QWidget* SkinWidget::nextKeyboardButton(bool back) const
{
    for (QWidget* next = back ? widget->previousInFocusChain() : widget->nextInFocusChain(); next && next != widget;
         next = back ? next->previousInFocusChain() : next->nextInFocusChain()) {
        if (next->window() != widget->window() || !next->isVisible() || !next->isEnabled())
            continue;
        const QList<SkinWidget*> skins = next->findChildren<SkinWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const SkinWidget* skin : skins) {
            if (skin->widget == next && skin->keyboardButton)
                return next;
        }
    }
    return nullptr;
}

// Turning the animation off resets the fade to 0; hover then switches instantly through
// underMouse.
void SkinWidget::enableHoverAnimation(bool on)
{
    hoverAnimation = on;
    if (!on) {
        timeLine->stop();
        timeLine->setDirection(QTimeLine::Forward);
        hoverValue = 0.0;
    }
}

void SkinWidget::setAnimHoverDuration(int ms)
{
    timeLine->setDuration(qMax(1, ms));
}

void SkinWidget::setAnimHoverCurveShape(QTimeLine::CurveShape shape)
{
    timeLine->setCurveShape(shape);
}

bool SkinWidget::isUnderCursor() const
{
    return widget && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

void SkinWidget::animateHover(qreal value)
{
    hoverValue = value;
    repaint();
}

bool SkinWidget::hoverShown() const
{
    // A fade-out still shows the hover look.
    return underMouse || (hoverAnimation && timeLine->state() == QTimeLine::Running);
}

// Disabled wins over everything. A QAbstractButton counts as selected while checked or held down;
// any other widget only in button mode between a left press and its release. A checked button
// under the mouse, or one still fading out, gives SelectedHover.
int SkinWidget::paintState() const
{
    if (!widget)
        return LookState::Normal;
    if (widget->testAttribute(Qt::WA_Disabled))
        return LookState::Disabled;
    bool selected;
    if (auto* abstractButton = qobject_cast<QAbstractButton*>(widget))
        selected = abstractButton->isChecked() || abstractButton->isDown();
    else
        selected = button && pressed;
    if (selected)
        return hoverShown() ? LookState::SelectedHover : LookState::Selected;
    return hoverShown() ? LookState::Hover : LookState::Normal;
}

// Swallowed here: presses and releases in button mode; Space, Return, Enter and the arrows for
// enabled keyboard buttons; paint events when filterPaint is set; and tooltips that
// showWholeText() shows. Hover and focus events always go on to the widget.
bool SkinWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!widget)
        return false;
    if (watched != widget)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Qt hands a disabled widget's mouse events to its filters too; it does not click.
        if (!widget->isEnabled())
            return false;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            settleHover();
            pressed = true;
            repaint();
        }
        // In button mode the widget itself never sees the press, whichever mouse button it was.
        return button;
    }
    case QEvent::MouseButtonRelease: {
        if (!widget->isEnabled())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // One click: a left press and a left release, both on the widget.
            const bool click = pressed && widget->rect().contains(mouse->pos());
            settleHover();
            pressed = false;
            repaint();
            if (click)
                emit clicked();
        }
        return button;
    }
    case QEvent::KeyPress:
        if (keyboardButton && widget->isEnabled() && handleKey(static_cast<QKeyEvent*>(event)))
            return true;
        return static_cast<QObject*>(widget)->eventFilter(watched, event);
    case QEvent::FocusOut:
        // Losing focus also ends the hover look, fading it out as a leave does.
        if (underMouse && widget->isEnabled()) {
            underMouse = false;
            if (hoverAnimation)
                runHover(QTimeLine::Backward);
            repaint();
        }
        return false;
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent*>(event));
        // With filterPaint false the widget's own paintEvent() still runs and draws over this
        // layer.
        return filterPaint;
    case QEvent::ToolTip:
        return showWholeText(static_cast<QHelpEvent*>(event));
    case QEvent::EnabledChange:
        // A fade in progress is dropped to 0 rather than finished, and a press held across the
        // change is forgotten, so no click follows the next release.
        if (timeLine->state() == QTimeLine::Running) {
            timeLine->stop();
            timeLine->setDirection(QTimeLine::Forward);
            hoverValue = 0.0;
        }
        // Hover events were ignored while disabled, so where the mouse is must be read again.
        underMouse = widget->isEnabled() && isUnderCursor();
        pressed = false;
        return false;
    case QEvent::HoverEnter:
        // Hover is entered only if the cursor really lies inside at this moment.
        if (widget->isEnabled() && isUnderCursor()) {
            underMouse = true;
            if (hoverAnimation)
                runHover(QTimeLine::Forward);
            repaint();
        }
        return false;
    case QEvent::HoverLeave:
        if (widget->isEnabled() && underMouse) {
            underMouse = false;
            if (hoverAnimation)
                runHover(QTimeLine::Backward);
            repaint();
        }
        return false;
    default:
        return static_cast<QObject*>(widget)->eventFilter(watched, event);
    }
}

QSize SkinWidget::iconSize() const
{
    // A doubled drawing takes the room of its own.
    return logicalSize(icon[ImageResource::Normal]).toSize();
}

// Only left or right icons take width; top, bottom and centred ones share the text's room. Width
// 100, a 16-wide icon, spacing 4 and margins of 2 give a left icon the first 20 pixels and the
// text x 22 to 97, 76 wide.
QRect SkinWidget::textArea() const
{
    QRect r = widget->rect();
    if (!icon[ImageResource::Normal].isNull()) {
        if (iconAlignment == Qt::AlignLeft)
            r.setLeft(r.left() + iconSize().width() + spacing);
        else if (iconAlignment == Qt::AlignRight)
            r.setRight(r.right() - iconSize().width() - spacing);
    }
    return r.adjusted(int(margin[MarginProperty::Left]), int(margin[MarginProperty::Top]),
                      -int(margin[MarginProperty::Right]), -int(margin[MarginProperty::Bottom]));
}

void SkinWidget::setShortenedPart(const QString& part)
{
    if (part == shortenedPart)
        return;
    shortenedPart = part;
    repaint();
}

bool SkinWidget::isTextElided() const
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label || label->text().isEmpty())
        return false;
    const QFont font = textFont[FontProperty::Normal];
    // Both sides go through the same text helpers, the right one with an unbounded width, so the
    // result is true only when the label's width forces a cut; only the normal font is measured.
    return getTextShorteningPart(label->text(), shortenedPart, font, textArea().width())
        != getElidedText(label->text(), font, Qt::ElideRight, QWIDGETSIZE_MAX);
}

bool SkinWidget::showWholeText(const QHelpEvent* help) const
{
    auto* label = qobject_cast<QLabel*>(widget);
    // A tooltip of the label's own takes precedence; returning false lets Qt's usual tooltip
    // handling run.
    if (!label || !label->toolTip().isEmpty() || !isTextElided())
        return false;
    QToolTip::showText(help->globalPos(), label->text(), label);
    return true;
}

void SkinWidget::paintEvent(QPaintEvent*)
{
    if (!widget)
        return;
    const int state = paintState();
    const auto lookState = LookState::State(state);
    QRect r = widget->rect();
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);

    // The layer the hover look fades in over.
    if (state == LookState::Hover)
        background[LookState::Normal].paint(&painter, QRectF(r));
    else if (state == LookState::SelectedHover)
        background[LookState::Selected].paint(&painter, QRectF(r));
    // While a fade runs, the state's look is drawn over the plain one at hoverValue opacity, so at
    // 0.5 it shows half. After a leave underMouse is already false, yet hoverShown() keeps the
    // hover state until the fade-out ends.
    const bool fading = hoverAnimation && timeLine->state() == QTimeLine::Running;
    if (fading)
        painter.setOpacity(hoverValue);
    background[lookState].paint(&painter, QRectF(r));
    painter.setOpacity(1.0);
    if (keyboardButton && widget->hasFocus())
        paintFocusRing(painter);

    // The push shift moves only the icon and text by one pixel; the background was drawn before
    // it.
    if (pushEffect && (state == LookState::Selected || state == LookState::SelectedHover))
        r.translate(1, 1);

    const QPixmap stateIcon = icon[lookState];
    if (!stateIcon.isNull()) {
        const int iw = iconSize().width();
        const int ih = iconSize().height();
        const double left = margin[MarginProperty::Left];
        const double top = margin[MarginProperty::Top];
        const double right = margin[MarginProperty::Right];
        const double bottom = margin[MarginProperty::Bottom];
        const double centreX = r.left() + (r.width() - iw) / 2.0;
        const double centreY = r.top() + (r.height() - ih) / 2.0;
        // Alignment is matched by equality, so a combined value such as AlignLeft | AlignVCenter
        // places no icon. Left and right icons are centred vertically, top and bottom ones
        // horizontally; each but the centred one takes its size and the spacing out of the text's
        // rectangle.
        if (iconAlignment == Qt::AlignLeft) {
            painter.drawPixmap(QPointF(r.left() + left, centreY), stateIcon);
            r.setLeft(r.left() + iw + spacing);
        } else if (iconAlignment == Qt::AlignRight) {
            painter.drawPixmap(QPointF(r.right() - right - iw, centreY), stateIcon);
            r.setRight(r.right() - iw - spacing);
        } else if (iconAlignment == Qt::AlignTop) {
            painter.drawPixmap(QPointF(centreX, r.top() + top), stateIcon);
            r.setTop(r.top() + ih + spacing);
        } else if (iconAlignment == Qt::AlignBottom) {
            painter.drawPixmap(QPointF(centreX, r.bottom() - bottom - ih), stateIcon);
            r.setBottom(r.bottom() - ih - spacing);
        } else if (iconAlignment == Qt::AlignCenter) {
            painter.drawPixmap(QPointF(centreX, centreY), stateIcon);
        }
    }

    QString text;
    int mnemonicFlag = 0;
    // Buttons draw their text with the mnemonic hidden; a label shows it only when given the
    // accessLetterText property, whose value replaces the label's text.
    if (auto* abstractButton = qobject_cast<QAbstractButton*>(widget)) {
        text = abstractButton->text();
        mnemonicFlag = Qt::TextHideMnemonic;
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label of a bar of menus shows the access letter its owner chose.
        const QVariant lettered = label->property("accessLetterText");
        text = lettered.isValid() ? lettered.toString() : label->text();
        if (lettered.isValid())
            mnemonicFlag = Qt::TextShowMnemonic;
    }
    if (text.isEmpty())
        return;

    painter.setRenderHint(QPainter::TextAntialiasing);
    r.adjust(int(margin[MarginProperty::Left]), int(margin[MarginProperty::Top]),
             -int(margin[MarginProperty::Right]), -int(margin[MarginProperty::Bottom]));
    const QFont font = textFont[lookState];
    // Fitted to the width left after icon and margins, measured in the state's own font.
    const QString elided = getTextShorteningPart(text, shortenedPart, font, r.width());
    const int flags = int(textAlignment) | Qt::TextSingleLine | mnemonicFlag;
    painter.setFont(font);
    if (textShadow) {
        // The shadow is a copy in translucent black, drawn first and offset one pixel up-left or
        // down-right, so the coloured text covers it.
        painter.setPen(QColor(0, 0, 0, 150));
        const int offset = textShadowUp ? -1 : 1;
        painter.drawText(r.translated(offset, offset), flags, elided);
    }
    painter.setPen(textPen[lookState]);
    painter.drawText(r, flags, elided);
}

// Drawn after the background and before the icon and text: a 2-pixel pen inset by 2 with corners
// of radius 8, in the active highlight colour even while the window is inactive.
void SkinWidget::paintFocusRing(QPainter& painter) const
{
    // Inside the outline, in the desktop's selection colour, as the keyboard's mark.
    const double width = 2.0;
    const QRectF ring = QRectF(widget->rect()).adjusted(width, width, -width, -width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(widget->palette().color(QPalette::Active, QPalette::Highlight), width));
    painter.drawRoundedRect(ring, 8.0, 8.0);
    painter.restore();
}
