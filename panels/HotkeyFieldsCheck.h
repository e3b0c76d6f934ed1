#pragma once

#include "HotkeyRefusal.h"

#include <QObject>
#include <QPointer>

#include <functional>

class HotkeyWidget;
class QLabel;

// Checks a panel's hotkey fields as the user sets them: a key that HotkeyRefusal
// refuses turns its field red, and the reason stands in the panel's error label until
// the key is changed. The panel asks acceptable() before OK takes the keys.
class HotkeyFieldsCheck : public QObject
{
    Q_OBJECT

public:
    using TakenKeys = std::function<QList<HotkeyRefusal::Taken>()>;

    HotkeyFieldsCheck(QLabel* errorLabel, QObject* parent);

    // `taken` gives, at each check, the hotkeys the field's key must not repeat.
    void addField(HotkeyWidget* field, const TakenKeys& taken);
    // The key a field holds; none while it shows modifiers alone.
    static QKeySequence keyOf(const HotkeyWidget* field);
    // Checks every field again and marks them; true when all may be kept.
    bool check();
    // As check(); a refused field gets the focus, so the user sees what to change.
    bool acceptable();
    // Forgets the marks, for the panel's next showing.
    void clear();

private:
    struct Field
    {
        QPointer<HotkeyWidget> widget;
        TakenKeys taken;
    };
    static void mark(HotkeyWidget* field, bool refused);

    QList<Field> fields;
    QPointer<QLabel> label;
};
