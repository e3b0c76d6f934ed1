#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

// Whether a cursor theme's name keeps the X cursor library inside the folders it was
// given. The library joins the name to each folder ("<folder>/<name>/cursors/<cursor>"),
// and then each name the theme's index.theme inherits, the same way: a name with a "/"
// or a "..", or a theme folder that is a link to elsewhere, would have it decode the
// user's files in this process.
class CursorThemeName
{
public:
    CursorThemeName() = delete;

    struct Check
    {
        // Why a theme of those named does not keep inside; empty when all do.
        QString why;
        // The folders (by their place in the list given) whose own theme folders or
        // index files lead outside root's folders.
        QSet<int> faultyFolders;
        bool passes() const { return why.isEmpty(); }
    };

    // A name the library takes as one folder's name: no "/", no ":" (its list
    // separator), not "." or "..", nothing but printable characters.
    static bool isPlain(const QByteArray& name);
    // Checks `name` and every theme it inherits, in each of `folders`: each name is
    // plain, and each theme folder, its cursors folder and its index.theme found there,
    // resolved through links, lie in folders only root can change.
    static Check check(const QByteArray& name, const QList<QByteArray>& folders);
    // The themes an index.theme inherits, split as the library splits them.
    static QList<QByteArray> inherited(const QByteArray& indexTheme);
};
