#pragma once

#include <QAccessibleWidget>

class AbstractThumbnailView;
class QGraphicsItem;

// A scene view for the accessibility tools: a list whose entries are its items and
// category headers (SceneItemAccessible), after the view's own scroll bars.
class SceneViewAccessible : public QAccessibleWidget
{
public:
    explicit SceneViewAccessible(AbstractThumbnailView* view);

    // The items and headers of `view` as its entries.
    static QList<QGraphicsItem*> entriesOf(const AbstractThumbnailView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    AbstractThumbnailView* view() const;
};
