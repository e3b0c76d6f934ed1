/*
 * Wraps a fresh instance of the current application style and, after the base style has painted a
 * push button, strokes a thin rounded ring inside it when the button has keyboard focus and is not
 * flat.
 */
#include "FocusRingStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

void FocusRingStyle::install()
{
    // A new instance by the same name is created because setStyle deletes the style it replaces,
    // and the proxy takes ownership of its base.
    QStyle* current = QStyleFactory::create(QApplication::style()->objectName());
    QApplication::setStyle(new FocusRingStyle(current));
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // The base drawing comes first, so the ring lies over the button's face.
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !button || (button->features & QStyleOptionButton::Flat)
        || !(option->state & State_HasFocus))
        return;
    const QRectF ring = QRectF(option->rect).adjusted(3.5, 3.5, -3.5, -3.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 1.5));
    painter->drawRoundedRect(ring, 2.0, 2.0);
    painter->restore();
}
