#pragma once

#include <QObject>

class QAbstractButton;
class QButtonGroup;

// The buttons that switch a panel's pages, as tabs: the one of the page shown stands out
// in the desktop's selection colour and bold type. A checked push button alone is drawn
// pressed in, darker than the others, which reads as the one not chosen.
class SelectedTabLook : public QObject
{
    Q_OBJECT

public:
    // Follows the checked button of `group` from now on.
    static void apply(QButtonGroup* group);

private:
    explicit SelectedTabLook(QButtonGroup* group);
    static void show(QAbstractButton* button, bool selected);
};
