#pragma once

#include "StoreCopyBeside.h"

#include <QCoreApplication>
#include <QString>

// Keep a Copy writes on a thread of its own: the copy grows with the cabinets, and the
// folder beside the store may answer slowly or not at all. Meanwhile a window says how
// far it is and holds the cabinets still, so that the copy stays what they are; every
// window goes on answering, and the user may quit without the copy.
class StoreCopyWait
{
    Q_DECLARE_TR_FUNCTIONS(StoreCopyWait)

public:
    enum Answer { Kept, Failed, QuitAnyway, Unfinished };

    // Writes `contents` beside `store` (StoreCopyBeside::write) and returns once it is
    // written (Kept, its folder in `kept`) or failed (Failed, the cause in `error`), the
    // user chose to quit (QuitAnyway), or the program quits meanwhile (Unfinished).
    static Answer keep(const QString& store, const QString& host, const StoreCopyBeside::Contents& contents,
                       QString* kept, QString* error);
};
