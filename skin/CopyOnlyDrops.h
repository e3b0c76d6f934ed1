#pragma once

#include <QObject>

class QWidget;

// Makes a text field answer Copy to a drop from elsewhere, as the shelves do: Qt's text
// fields take the action the source proposes, and a Move makes the source delete what
// it gave (an editor's text, a file manager's file, of which the field keeps only the
// path). A source that offers neither Copy nor Link is refused. A move of the field's own
// text inside it stays a move.
class CopyOnlyDrops : public QObject
{
    Q_OBJECT

public:
    // Installs it on `field`; on the viewport of a scrolling text field, which gets the drops.
    static void install(QWidget* field);
    // Installs it on every text field inside `window` that takes drops at all.
    static void installOnTextFields(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CopyOnlyDrops(QObject* parent);

    bool forwarding = false;
};
