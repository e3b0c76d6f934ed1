#pragma once

#include "ShelfDataFileRecords.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

// Receives the parts of a data file in the order they stand in it.
class ShelfDataSink
{
public:
    virtual ~ShelfDataSink() = default;
    // True when the rest of the file is to be left unread.
    virtual bool stopped() = 0;
    // The reader stands on a Settings element; the call reads it to its end.
    virtual void settings(QXmlStreamReader& reader) = 0;
    // A category starts; the items after it at its nesting belong to it.
    virtual void category(CategoryRecord record) = 0;
    // An item of the innermost category open at its nesting.
    virtual void item(ItemRecord record) = 0;
};

// How the walk over a whole file ended.
struct ShelfDataWalkEnd
{
    // Another kind of file: a different document type or top element.
    bool refused = false;
    // A fault in the markup; the line and the reader's words of the first one.
    bool damaged = false;
    qint64 line = 0;
    QString error;
    // The file ends inside an element: whatever followed is gone.
    bool cut = false;
    // Items that faults cost whole, and items read only up to a fault.
    int lostItems = 0;
    int partItems = 0;
    // Characters of the file that were not UTF-8 (or not characters XML carries):
    // read as U+FFFD, or as Latin-1.
    int replacedCharacters = 0;
    int latin1Characters = 0;
    // What was mended before the walk (see ReadableXml): the encoding the file was
    // converted from, stray "&" and "<" read as text, something after the root element
    // dropped.
    QString convertedFrom;
    int strayAmpersands = 0;
    int strayLessThans = 0;
    // "]]>" in text read as text.
    int strayClosers = 0;
    bool droppedAfterRoot = false;
};

// Walks a whole data file, `data` its bytes: Root, its Settings and its categories;
// unknown elements are skipped whole. Past a fault in the markup the walk reads on
// from the next Item or category element that starts after it, in the category it
// stood in, so a fault costs only the records it hits. A consumer of the settings
// reads them with `reader`.
ShelfDataWalkEnd walkDataFile(QXmlStreamReader& reader, const QByteArray& data, ShelfDataSink& sink);
// The same over what `reader` reads as it is set up, to the first fault: for a file
// too large to hold.
ShelfDataWalkEnd walkDataFile(QXmlStreamReader& reader, ShelfDataSink& sink);
// Walks the Category or Uncategorized element the reader stands on, to its end,
// with the category elements nested in it.
void walkCategoryElement(QXmlStreamReader& reader, ShelfDataSink& sink);
