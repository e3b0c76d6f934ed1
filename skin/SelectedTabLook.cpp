/*
 * Restyles the buttons of a button group as they toggle: bold text and the parent's highlight
 * colours for the checked one, the parent's plain button colours otherwise.
 */
#include "SelectedTabLook.h"

#include <QAbstractButton>
#include <QButtonGroup>

// Owned by the group, so it is deleted with it; buttons present now are styled at once, later ones
// only when they first toggle.
SelectedTabLook::SelectedTabLook(QButtonGroup* group)
    : QObject(group)
{
    connect(group, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this, &SelectedTabLook::show);
    const QList<QAbstractButton*> buttons = group->buttons();
    for (QAbstractButton* button : buttons)
        show(button, button->isChecked());
}

void SelectedTabLook::apply(QButtonGroup* group)
{
    new SelectedTabLook(group);
}

void SelectedTabLook::show(QAbstractButton* button, bool selected)
{
    QFont font = button->font();
    font.setBold(selected);
    button->setFont(font);
    QPalette palette = button->palette();
    const QPalette base = button->parentWidget() ? button->parentWidget()->palette() : QPalette();
    palette.setColor(QPalette::Button, selected ? base.color(QPalette::Highlight) : base.color(QPalette::Button));
    palette.setColor(QPalette::ButtonText,
                     selected ? base.color(QPalette::HighlightedText) : base.color(QPalette::ButtonText));
    button->setPalette(palette);
}
