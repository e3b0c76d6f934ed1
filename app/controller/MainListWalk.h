#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QXmlStreamReader;

// How a walk over the main data file ended.
struct MainListWalkEnd
{
    // Another kind of file: a different document type or top element, as `refusal` says.
    bool refused = false;
    QString refusal;
    // A fault in the markup; the line and the reader's words of the first one.
    bool damaged = false;
    qint64 line = 0;
    QString error;
    // The file ends inside an element: whatever followed is gone.
    bool cut = false;
    // Whether the General and Hotkeys elements were read, and cabinet entries that
    // faults cost.
    bool generalRead = false;
    bool hotkeysRead = false;
    int lostCabinets = 0;
    // A fault cut General or Hotkeys short: the attributes whole before it were read.
    bool generalPartly = false;
    bool hotkeysPartly = false;
};

// Walks the whole main data file, `data` its bytes (sound UTF-8): Root, its Preferences
// with General and Hotkeys, and its Cabinets; unknown elements are skipped whole. Past a
// fault in the markup the walk reads on from the next of these elements that starts
// after it, so a fault costs only what it hits, as a cabinet's file is read. Each
// handler gets the reader standing on its element's start and may leave it there.
class MainListWalk
{
public:
    using Handler = std::function<void(QXmlStreamReader&)>;

    Handler general;
    Handler hotkeys;
    Handler cabinet;
    // True when the rest of the file is to be left unread.
    std::function<bool()> stopped;
    // The document type the file must name, where it names one.
    QString documentType;

    MainListWalkEnd run(const QByteArray& data);

private:
    // Reads the attributes that stand whole in the General or Hotkeys start tag at `at`,
    // which a fault cut short.
    void salvage(const QByteArray& data, qint64 at, MainListWalkEnd& end);
};
