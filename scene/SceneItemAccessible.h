#pragma once

#include <QAccessibleObject>

class QGraphicsItem;

// What a screen reader reads of an item or a category header of a scene view: its
// text, where it lies, whether it is shown, marked and has the keyboard focus. The
// items are no widgets, so without this a view is one silent pane.
class SceneItemAccessible : public QAccessibleObject
{
public:
    // `object` is an AbstractThumbnailItem or a CategoryHeaderItem.
    explicit SceneItemAccessible(QObject* object);

    // Lets the accessibility tools find these and SceneViewAccessible; once per program.
    static void install();
    // Tells a screen reader that the keyboard is now on `stop`, an item or a header.
    static void focusMoved(QObject* stop);

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::State state() const override;

private:
    QGraphicsItem* graphicsItem() const;
};
