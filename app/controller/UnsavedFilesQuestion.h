#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

// Before a quit the user asked for, every file is saved once more. While some still
// fail, the user chooses: try again (after making room or removing the cause), quit
// and lose their latest changes, or cancel the quit and go on working.
class UnsavedFilesQuestion
{
    Q_DECLARE_TR_FUNCTIONS(UnsavedFilesQuestion)

public:
    // `saveAll` saves every file of the program. True once all saved or the user chose
    // to quit anyway; false when the user cancelled the quit (Cancel, Escape or the
    // window's close button): the failures stay noted, and the program goes on.
    static bool saveBeforeQuit(const std::function<void()>& saveAll);
    // What the user can do about saves that failed with `errorNumbers` (0 for a reason
    // without one): one sentence for each kind of cause among them.
    static QString advice(const QList<int>& errorNumbers);
};
