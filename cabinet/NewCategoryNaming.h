#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CategoryHeaderItem;
class MyThumbnailView;

// Watches the first naming of a category just made: an edit that ends with no name
// given (Escape) takes the category away again, so a cancelled New Category leaves
// no trace. `removed` runs after such a removal.
class NewCategoryNaming : public QObject
{
    Q_OBJECT

public:
    static void watch(MyThumbnailView* view, CategoryHeaderItem* header, std::function<void()> removed);

private:
    NewCategoryNaming(MyThumbnailView* view, int key, std::function<void()> removed);
    void finished();

    QPointer<MyThumbnailView> view;
    int key;
    std::function<void()> removed;
    bool named = false;
};
