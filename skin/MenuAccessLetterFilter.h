#pragma once

#include <QObject>

// Gives every menu of the application its access letters as it opens, so that each entry
// can be chosen from the keyboard in every language, menus built on the fly included.
class MenuAccessLetterFilter : public QObject
{
public:
    // Installs the one filter on the application; later calls do nothing.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
