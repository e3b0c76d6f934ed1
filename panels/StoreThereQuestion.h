#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Asks before a folder that holds a store of its own becomes the Store Folder: from the
// next start its cabinets are shown in place of the ones shown now, which stay where
// they are. The question says when that store's list was last saved and how many
// cabinets it names, read off the GUI thread.
class StoreThereQuestion
{
    Q_DECLARE_TR_FUNCTIONS(StoreThereQuestion)

public:
    // How long the list may take to be read before the question says its drive does
    // not answer.
    static constexpr int readingMs = 5000;

    // True when the user chose to use the store in `chosen` instead of `current`.
    static bool ask(QWidget* parent, const QString& current, const QString& chosen);
};
