#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QAbstractButton;
class QMenu;

// Access letters of menus and their entries, chosen as the texts are shown, in whatever
// language they are in: each entry keeps the letter its text marks ("&Open") when no
// entry before it has that letter, else gets the first free letter that starts one of its
// words, else any free letter of it.
namespace AccessLetters {

// `text` with an access letter that `taken` does not hold yet, which then holds it. A
// doubled "&&" is a plain ampersand, and what follows a tab (the key of the entry) keeps
// none. Unchanged when no letter of it is free.
QString withLetter(const QString& text, QSet<QChar>& taken);

// The letter `text` marks, lower case; a null character for none.
QChar letterOf(const QString& text);

// Gives every entry of `menu` a letter of its own.
void assign(QMenu* menu);
// Gives every shown button of `buttons` (those of one window) a letter of its own.
void assign(const QList<QAbstractButton*>& buttons);

} // namespace AccessLetters
