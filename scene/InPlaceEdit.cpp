/*
 * Manages one item's in-place editor: the widget is made on first need inside a hidden proxy that
 * is a child of the item, and is kept until the edit object dies. An edit runs as open(), which
 * lists it in a shared static list of open edits, then show(), which fills the editor, focuses it
 * and raises the item's parent, and finally close(), which hides the editor and undoes the raise.
 * commitOpenEdits() walks that shared list, so every open edit can be committed at once. Typing
 * after the editor is filled is reported to every thumbnail view that shows the item's scene.
 */
#include "InPlaceEdit.h"

#include "AbstractThumbnailView.h"
#include "ColorFunctions.h"

#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QList>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace {

// The edits open now, in the order they opened.
QList<InPlaceEdit*>& openEdits()
{
    // A function-local static is built on first use and shared by every edit.
    static QList<InPlaceEdit*> edits;
    return edits;
}

} // namespace

InPlaceEdit::InPlaceEdit(QGraphicsItem& item, bool singleLine, bool frameless, int alignment,
                         std::function<void()> commit, std::function<void()> cancel)
    : item(item)
    , commit(commit)
    , singleLine(singleLine)
    , frameless(frameless)
    , alignment(alignment)
    , filter({[this] { return editing; }, std::move(commit), std::move(cancel)})
{
}

InPlaceEdit::~InPlaceEdit()
{
    // Leaving the list first stops commitOpenEdits() from calling into an edit that is being torn
    // down.
    openEdits().removeAll(this);
    editing = false;
    // Editing is cleared and the destroyed flag set before the proxy goes: the filter then sees no
    // open edit when the widget loses focus, and proxy() will not build a new editor.
    destroyed = true;
    if (QWidget* editor = editorProxy ? editorProxy->widget() : nullptr)
        editor->removeEventFilter(&filter);
    QGraphicsProxyWidget* proxy = editorProxy;
    editorProxy = nullptr;
    delete proxy;
}

QGraphicsProxyWidget* InPlaceEdit::proxy() const
{
    // Once destroyed, this returns the null proxy rather than making a new one.
    if (editorProxy || destroyed)
        return editorProxy;
    QWidget* editor = InPlaceEditor::create(singleLine, frameless, alignment, &filter);
    const auto typing = [this] {
        // A change counts only while an edit is open and after show() has filled the editor. This
        // matters because setPlainText in begin() emits textChanged for a QTextEdit, which must
        // not look like typing.
        if (!editing || !filled)
            return;
        typed = true;
        tellTyped();
    };
    // QLineEdit reports only user edits through textEdited; QTextEdit has only textChanged, which
    // is why the filled check is needed.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        QObject::connect(line, &QLineEdit::textEdited, line, typing);
    else if (auto* text = qobject_cast<QTextEdit*>(editor))
        QObject::connect(text, &QTextEdit::textChanged, text, typing);
    editorProxy = new QGraphicsProxyWidget(&item);
    editorProxy->setCacheMode(QGraphicsItem::NoCache);
    editorProxy->setWidget(editor);
    // A zero minimum lets setSize() shrink the editor below the widget's own minimum size.
    editorProxy->setMinimumSize(0.0, 0.0);
    // A size set before the editor existed is applied here.
    if (editorSize.width() >= 0.0 && editorSize.height() >= 0.0)
        editorProxy->resize(editorSize);
    editorProxy->hide();
    return editorProxy;
}

QWidget* InPlaceEdit::widget() const
{
    QGraphicsProxyWidget* made = proxy();
    return made ? made->widget() : nullptr;
}

bool InPlaceEdit::isBusy() const
{
    // An edit that is being destroyed counts as busy, as does a hidden-but-open edit and a shown
    // editor.
    return destroyed || (editorProxy && editorProxy->isVisible()) || editing;
}

void InPlaceEdit::setSize(const QSizeF& size)
{
    if (size.width() < 0.0 || size.height() < 0.0)
        return;
    editorSize = size;
    if (editorProxy)
        editorProxy->resize(size);
}

void InPlaceEdit::show(const QString& text, const QFont& font, int alignment, const QColor& color, Palette palette)
{
    // This makes the editor on first use; with no editor (after destruction) nothing is shown.
    QWidget* editor = widget();
    if (!editor)
        return;
    InPlaceEditor::begin(editor, text, font, alignment);
    filled = true;
    if (frameless)
        InPlaceEditor::setFramelessColor(editor, color);
    if (frameless || palette == Palette::Always) {
        setPaletteColor(editor, QPalette::WindowText, color);
        setPaletteColor(editor, QPalette::Text, color);
    }
    editorProxy->show();
    editorProxy->setFocus(Qt::OtherFocusReason);
    if (QGraphicsItem* parent = item.parentItem()) {
        // The parent is raised by 10 and remembered, so close() lowers that same parent by exactly
        // the same amount once.
        parent->setZValue(parent->zValue() + 10.0);
        raisedParent = parent;
    }
}

QString InPlaceEdit::text() const
{
    return editorProxy ? InPlaceEditor::text(editorProxy->widget()).trimmed() : QString();
}

QString InPlaceEdit::typedText() const
{
    return editing && typed ? text() : QString();
}

void InPlaceEdit::tellTyped() const
{
    // An item outside any scene has no views to tell.
    const QGraphicsScene* scene = item.scene();
    if (!scene)
        return;
    for (QGraphicsView* view : scene->views()) {
        if (auto* thumbnails = qobject_cast<AbstractThumbnailView*>(view))
            emit thumbnails->textTyped();
    }
}

void InPlaceEdit::open()
{
    editing = true;
    filled = false;
    typed = false;
    // A second open() does not list the edit twice.
    if (!openEdits().contains(this))
        openEdits().append(this);
}

void InPlaceEdit::commitOpenEdits()
{
    // A commit may end other edits, or delete its item and the edit with it.
    const QList<InPlaceEdit*> edits = openEdits();
    for (InPlaceEdit* edit : edits) {
        // The snapshot may hold edits that an earlier commit already closed or deleted; each is
        // checked against the live list before it is used.
        if (openEdits().contains(edit) && edit->editing)
            edit->commit();
    }
}

bool InPlaceEdit::close()
{
    openEdits().removeAll(this);
    // Returns false, changing nothing else, when no edit was open or the editor was never made.
    if (!editing || !editorProxy)
        return false;
    // Cleared first: hiding the editor takes its focus, which must not commit again.
    editing = false;
    // What a save took from the editor gives way to what the edit ends with, kept or not.
    if (std::exchange(typed, false))
        tellTyped();
    filled = false;
    editorProxy->hide();
    // The parent is lowered only if the item still hangs under it; if the item moved to another
    // parent, the old one keeps its raised Z value.
    if (raisedParent && raisedParent == item.parentItem())
        raisedParent->setZValue(raisedParent->zValue() - 10.0);
    raisedParent = nullptr;
    return true;
}
