/*
 * Chooses menu and button access letters: assignAll first reserves each letter an entry already
 * marks, in entry order, then gives each remaining entry a letter through withLetter, rewriting
 * only texts that change. Letters are kept lower case in the shared taken set, so "O" and "o"
 * clash, and only the part before a tab is considered.
 */
#include "AccessLetters.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {

// Where the letter after a single "&" stands in `label`, or -1.
int markedAt(const QString& label)
{
    // Example: in "Save && &Quit" the pair at 5 and 6 is skipped and the mark at 8 returns 9, the
    // Q; a lone "&" as the last character marks nothing.
    for (int i = 0; i + 1 < label.size(); ++i) {
        if (label.at(i) != QLatin1Char('&'))
            continue;
        if (label.at(i + 1) == QLatin1Char('&')) {
            ++i; // a plain ampersand
            continue;
        }
        return i + 1;
    }
    return -1;
}

// `label` without its single "&" marks; doubled ones stay as they are.
QString unmarked(const QString& label)
{
    QString plain;
    for (int i = 0; i < label.size(); ++i) {
        // A lone "&" at the end fails this test and is kept as a character, since it marks no
        // letter.
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size()) {
            if (label.at(i + 1) == QLatin1Char('&')) {
                plain += QStringLiteral("&&");
                ++i;
            }
            continue;
        }
        plain += label.at(i);
    }
    return plain;
}

} // namespace

namespace AccessLetters {

QChar letterOf(const QString& text)
{
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    const int at = markedAt(label);
    return at < 0 ? QChar() : label.at(at).toLower();
}

QString withLetter(const QString& text, QSet<QChar>& taken)
{
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? text : text.left(tab);
    const QString key = tab < 0 ? QString() : text.mid(tab);

    const QChar marked = letterOf(label);
    // A marked letter that an earlier entry already holds is dropped, and the label is rewritten
    // from its unmarked form.
    if (!marked.isNull() && !taken.contains(marked)) {
        taken.insert(marked);
        return text;
    }
    const QString plain = unmarked(label);
    const auto freeAt = [&](int i) {
        const QChar c = plain.at(i);
        return c.isLetterOrNumber() && !taken.contains(c.toLower());
    };
    int chosen = -1;
    for (int i = 0; i < plain.size() && chosen < 0; ++i) {
        // First pass takes only letters that start a word: in "Open Recent" with o taken, the R at
        // 5 gives "Open &Recent".
        const bool startsWord = i == 0 || !plain.at(i - 1).isLetterOrNumber();
        if (startsWord && freeAt(i))
            chosen = i;
    }
    for (int i = 0; i < plain.size() && chosen < 0; ++i) {
        if (freeAt(i))
            chosen = i;
    }
    if (chosen < 0)
        return marked.isNull() ? text : plain + key;
    taken.insert(plain.at(chosen).toLower());
    return plain.left(chosen) + QLatin1Char('&') + plain.mid(chosen) + key;
}

namespace {

// Gives each of `items` (text, setter) a letter: those that mark one of their own keep it
// before the others choose.
template<typename Item, typename Text, typename SetText>
void assignAll(const QList<Item*>& items, Text text, SetText setText)
{
    QSet<QChar> taken;
    QList<Item*> rest;
    for (Item* item : items) {
        const QChar marked = letterOf(text(item));
        if (!marked.isNull() && !taken.contains(marked))
            taken.insert(marked);
        else
            rest.append(item);
    }
    for (Item* item : qAsConst(rest)) {
        const QString lettered = withLetter(text(item), taken);
        if (lettered != text(item))
            setText(item, lettered);
    }
}

} // namespace

void assign(QMenu* menu)
{
    if (!menu)
        return;
    QList<QAction*> entries;
    for (QAction* action : menu->actions()) {
        // Separators, hidden actions and empty texts take no letter and reserve none.
        if (!action->isSeparator() && action->isVisible() && !action->text().isEmpty())
            entries.append(action);
    }
    assignAll(entries, [](const QAction* action) { return action->text(); },
              [](QAction* action, const QString& text) { action->setText(text); });
}

void assign(const QList<QAbstractButton*>& buttons)
{
    QList<QAbstractButton*> shown;
    for (QAbstractButton* button : buttons) {
        if (button && !button->isHidden() && !button->text().isEmpty())
            shown.append(button);
    }
    assignAll(shown, [](const QAbstractButton* button) { return button->text(); },
              [](QAbstractButton* button, const QString& text) { button->setText(text); });
}

} // namespace AccessLetters
