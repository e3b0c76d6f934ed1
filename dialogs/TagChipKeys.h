#pragma once

#include <QObject>

class AbstractThumbnailView;
class TagItem;

// The keys of the tag chips' view: Space switches the chip the keyboard is on, as a
// click does. The arrows, Home and End move as in any scene view.
class TagChipKeys : public QObject
{
    Q_OBJECT

public:
    explicit TagChipKeys(AbstractThumbnailView* view);

    // The chip with the keyboard focus of `view`, null while it has none.
    static TagItem* focusedChip(const AbstractThumbnailView* view);

signals:
    void toggled(TagItem* chip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AbstractThumbnailView* view;
};
