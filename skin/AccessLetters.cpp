#include "AccessLetters.h"

#include <QAction>
#include <QMenu>

namespace {

// Where the letter after a single "&" stands in `label`, or -1.
int markedAt(const QString& label)
{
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

void assign(QMenu* menu)
{
    if (!menu)
        return;
    QSet<QChar> taken;
    // Entries that mark their own letter keep it before the others choose.
    const QList<QAction*> actions = menu->actions();
    QList<QAction*> rest;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
            continue;
        const QChar marked = letterOf(action->text());
        if (!marked.isNull() && !taken.contains(marked))
            taken.insert(marked);
        else
            rest.append(action);
    }
    for (QAction* action : qAsConst(rest)) {
        const QString lettered = withLetter(action->text(), taken);
        if (lettered != action->text())
            action->setText(lettered);
    }
}

} // namespace AccessLetters
