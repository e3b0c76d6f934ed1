/*
 * Checks a panel's hotkey fields against one another and against keys held elsewhere. Each field
 * comes with a callback that gives the keys it must not repeat, and any text change in any field
 * rechecks every field. Freeing or taking one key can change another field's verdict. check marks
 * each refused field through mark, which stores the state in the "hotkeyRefused" property, and
 * shows one reason in the label. acceptable reads that property to choose the field that gets the
 * focus, and clear removes every mark before the panel is shown again.
 */
#include "HotkeyFieldsCheck.h"

#include "HotkeyManager.h"
#include "HotkeyWidget.h"

#include <QLabel>

HotkeyFieldsCheck::HotkeyFieldsCheck(QLabel* errorLabel, QObject* parent)
    : QObject(parent)
    , label(errorLabel)
{
    // The label is dark red and wraps long reasons, and it stays hidden until check has a reason
    // to show.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(190, 0, 0));
    label->setPalette(palette);
    label->setWordWrap(true);
    label->hide();
}

void HotkeyFieldsCheck::addField(HotkeyWidget* field, const TakenKeys& taken)
{
    fields.append({field, taken});
    // Each change may also free or take the key of another field.
    connect(field, &QLineEdit::textChanged, this, &HotkeyFieldsCheck::check);
}

QKeySequence HotkeyFieldsCheck::keyOf(const HotkeyWidget* field)
{
    // Only the first key counts, with its modifier bits masked off. Text of modifiers alone yields
    // no real key, so the field counts as empty, and HotkeyRefusal::reason always lets an empty
    // key be.
    const QKeySequence key = QKeySequence::fromString(field->text(), QKeySequence::NativeText);
    const int first = key.isEmpty() ? 0 : key[0] & ~int(Qt::KeyboardModifierMask);
    if (first == 0 || first == Qt::Key_unknown || HotkeyWidget::isModifier(first))
        return QKeySequence();
    return key;
}

bool HotkeyFieldsCheck::check()
{
    // Two fields with one key are both marked; the reason told is that of the field
    // the user is at.
    QString shown;
    bool allowed = true;
    for (const Field& field : qAsConst(fields)) {
        // A field whose widget was destroyed leaves a null QPointer and is skipped.
        if (!field.widget)
            continue;
        const QKeySequence key = keyOf(field.widget);
        QString reason = HotkeyRefusal::reason(key, field.taken());
        allowed = allowed && reason.isEmpty();
        // A key the system refused stays allowed, but is marked so the user can choose another.
        if (reason.isEmpty() && HotkeyManager::isRefused(key))
            reason = tr("%1 is held by another program, often the window manager, so it does nothing here. "
                        "Choose another key.")
                         .arg(key.toString(QKeySequence::NativeText));
        mark(field.widget, !reason.isEmpty());
        if (!reason.isEmpty() && (shown.isEmpty() || field.widget->hasFocus()))
            shown = reason;
    }
    if (label) {
        label->setText(shown);
        // With no reason left, the label hides, so it takes no room in the panel.
        label->setVisible(!shown.isEmpty());
    }
    return allowed;
}

bool HotkeyFieldsCheck::acceptable()
{
    if (check())
        return true;
    for (const Field& field : qAsConst(fields)) {
        // The first field carrying the mark gets the focus, whichever of the two reasons in check
        // marked it.
        if (field.widget && field.widget->property("hotkeyRefused").toBool()) {
            field.widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return false;
}

void HotkeyFieldsCheck::clear()
{
    for (const Field& field : qAsConst(fields)) {
        if (field.widget)
            mark(field.widget, false);
    }
    if (label) {
        label->clear();
        label->hide();
    }
}

void HotkeyFieldsCheck::mark(HotkeyWidget* field, bool refused)
{
    // An unchanged mark returns at once, so recoloring happens only when the verdict flips and not
    // on every keystroke.
    if (field->property("hotkeyRefused").toBool() == refused)
        return;
    field->setProperty("hotkeyRefused", refused);
    if (!refused) {
        // A default palette sets no colours of its own, so the field takes back its usual look.
        field->setPalette(QPalette());
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(255, 205, 205));
    palette.setColor(QPalette::Text, QColor(120, 0, 0));
    field->setPalette(palette);
}
