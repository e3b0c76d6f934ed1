/*
 * Reads the accessible-tree dump that the probe plug-in writes to texts.txt in this object's own
 * temporary folder, and answers tests' questions about it. addTo points a program's environment at
 * the plug-in and at that file, and windows() parses the file's lines into Nodes, opening a new
 * Window at each depth-0 line. window, waitForWindow and waitForFocusAt search windows(), the
 * waits polling until a match appears or time runs out. Every query rereads the file, so answers
 * follow the program's latest write, and forget() removes the file so an earlier program's windows
 * stop matching.
 */
#include "TextProbe.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QtTest>

namespace {

// Turns the file's backslash escapes back into text: a backslash before n or t gives a newline or
// a tab, before any other character gives that character (so two backslashes give one), and a
// backslash that ends the text is kept. Example: the six characters a, backslash, t, b, backslash,
// backslash become a, tab, b, backslash.
QString unescaped(const QString& text)
{
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            plain += text.at(i);
            continue;
        }
        // The pre-increment steps past the escaped character, so the loop's own increment then
        // lands after it.
        const QChar next = text.at(++i);
        plain += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next;
    }
    return plain;
}

} // namespace

QStringList TextProbe::Window::names() const
{
    QStringList found;
    // Hidden nodes and names made only of blanks are left out.
    for (const Node& node : nodes)
        if (node.shown && !node.name.trimmed().isEmpty())
            found << node.name.trimmed();
    return found;
}

QRect TextProbe::Window::rectOf(const QString& name) const
{
    // Names are compared trimmed, so a label padded with blanks in the tree still matches `name`
    // given without them; the first shown match in tree order wins.
    for (const Node& node : nodes)
        if (node.shown && node.name.trimmed() == name)
            return node.rect;
    return QRect();
}

QRect TextProbe::Window::focusRect() const
{
    for (const Node& node : nodes)
        if (node.shown && node.focused)
            return node.rect;
    return QRect();
}

QRect TextProbe::Window::fieldBeside(const QString& label) const
{
    const QRect at = rectOf(label);
    QRect below;
    for (const Node& node : nodes) {
        if (node.role != QLatin1String("EditableText") || !node.shown)
            continue;
        // A field is on the label's row when its vertical span covers the label's middle: a label
        // spanning y 100..119 has centre y 109 (QRect's bottom is top plus height minus one), so a
        // field spanning 95..125 counts.
        const bool beside = node.rect.top() <= at.center().y() && node.rect.bottom() >= at.center().y();
        // The first field on the row starting at or right of the label's right edge is returned at
        // once; a field below is used only if the whole loop finds no such one.
        if (beside && node.rect.left() >= at.right())
            return node.rect;
        // Only the first editable field in tree order whose top is at or under the label's bottom
        // is kept as the fallback.
        if (below.isNull() && node.rect.top() >= at.bottom())
            below = node.rect;
    }
    return below;
}

TextProbe::TextProbe() = default;

void TextProbe::addTo(QProcessEnvironment& environment) const
{
    const QString plugins = QStringLiteral(VORENDA_TEST_PLUGIN_DIR);
    // The probe's plug-in folder goes in front of any inherited QT_PLUGIN_PATH, joined with a
    // colon, so it is searched first without dropping the program's own folders.
    const QString inherited = environment.value(QStringLiteral("QT_PLUGIN_PATH"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"),
                       inherited.isEmpty() ? plugins : plugins + QLatin1Char(':') + inherited);
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vorendatextprobe"));
    // The file the probe writes is the one windows() and forget() use.
    environment.insert(QStringLiteral("VORENDA_TEXT_PROBE"), folder.filePath(QStringLiteral("texts.txt")));
}

void TextProbe::forget() const
{
    QFile::remove(folder.filePath(QStringLiteral("texts.txt")));
}

QList<TextProbe::Window> TextProbe::windows() const
{
    QList<Window> found;
    QFile file(folder.filePath(QStringLiteral("texts.txt")));
    // A missing or unreadable file gives no windows, as before any program has written.
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QStringList box = fields.value(3).split(QLatin1Char(','));
        // Each line needs five tab-separated fields (depth, role, space-separated states, an
        // x,y,width,height box and the escaped name) and a four-part box; lines of another shape
        // are skipped.
        if (fields.size() != 5 || box.size() != 4)
            continue;
        Node node;
        node.depth = fields.at(0).toInt();
        node.role = fields.at(1);
        const QStringList states = fields.at(2).split(QLatin1Char(' '));
        node.shown = states.contains(QLatin1String("shown"));
        node.focused = states.contains(QLatin1String("focused"));
        node.rect = QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
        node.name = unescaped(fields.at(4));
        // A depth-0 node opens a new window and deeper nodes join the last one; nodes before the
        // first depth-0 line are dropped, so each Window holds at least its own node, first.
        if (node.depth == 0)
            found.append(Window());
        if (!found.isEmpty())
            found.last().nodes.append(node);
    }
    return found;
}

TextProbe::Window TextProbe::window(const QString& role, const QString& name) const
{
    // Because every Window from windows() starts with its own node, first() gives that window's
    // role.
    for (const Window& shown : windows())
        if ((role.isEmpty() || shown.nodes.first().role == role) && shown.names().contains(name))
            return shown;
    return Window();
}

TextProbe::Window TextProbe::waitForWindow(const QString& role, const QString& name, int timeout) const
{
    Window match;
    // The predicate stores each attempt in match, so after a timeout match holds the last, null,
    // result, which is returned after the warning.
    if (!QTest::qWaitFor([&] { return !(match = window(role, name)).isNull(); }, timeout))
        qWarning("no %s window with \"%s\" showed within %d ms", role.isEmpty() ? "shown" : qPrintable(role),
                 qPrintable(name), timeout);
    return match;
}

bool TextProbe::waitForFocusAt(const QPoint& screenPoint, int timeout) const
{
    const auto focusedThere = [&] {
        for (const Window& shown : windows())
            if (shown.focusRect().contains(screenPoint))
                return true;
        return false;
    };
    if (QTest::qWaitFor(focusedThere, timeout))
        return true;
    // For the warning, the last window in the list that has a focused node is named, to show where
    // keys would have gone.
    QString where = QStringLiteral("no window");
    for (const Window& shown : windows())
        if (!shown.focusRect().isNull())
            where = QStringLiteral("\"%1\" at %2,%3").arg(shown.title()).arg(shown.focusRect().x()).arg(shown.focusRect().y());
    qWarning("no field at %d,%d had the focus within %d ms; it was in %s", screenPoint.x(), screenPoint.y(), timeout,
             qPrintable(where));
    return false;
}
