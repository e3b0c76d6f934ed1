#pragma once

#include <QObject>

#include <functional>

class SearchBox;

// Reaches the quick search's provider list by keyboard: Tab stops on the search
// button beside the text, which draws a frame while it has the focus; Alt+Down, F4 or
// Down in the text, and those keys, Space or Return on the button, open the list.
class ProviderMenuKeys : public QObject
{
    Q_OBJECT

public:
    ProviderMenuKeys(SearchBox* box, std::function<void()> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchBox* box;
    std::function<void()> open;
};
