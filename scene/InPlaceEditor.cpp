/*
 * Builds and drives the two kinds of editor widget, a QLineEdit for one line and a TextEdit for
 * several, choosing by qobject_cast in each helper. create() makes and configures a widget.
 * begin() and setFramelessColor() prepare it for an edit, and text() reads it back. EventFilter
 * turns Return or Enter into commit, Escape into cancel and a focus-out into commit. It can also
 * show the widget's standard context menu while keeping a focus-out during that menu from
 * committing.
 */
#include "InPlaceEditor.h"

#include "CopyOnlyDrops.h"
#include "TextEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace InPlaceEditor
{
QWidget* create(bool singleLine, bool frameless, int alignment, QObject* filter)
{
    QWidget* editor = nullptr;
    if (singleLine) {
        auto* line = new QLineEdit;
        line->setAlignment(Qt::Alignment(alignment));
        if (frameless) {
            line->setAttribute(Qt::WA_NoSystemBackground);
            // A frameless editor has no border or background, so the item's own painting shows
            // through behind the text.
            line->setStyleSheet(QStringLiteral(
                "QLineEdit { border: none; background: transparent; padding-left: 5px; padding-right: 5px; }"));
            line->setFrame(false);
        }
        editor = line;
    } else {
        auto* edit = new TextEdit;
        edit->setAlignment(Qt::Alignment(alignment));
        // Wrapping anywhere with no scroll bars keeps a long multi-line name inside the fixed
        // editor size.
        edit->document()->setDocumentMargin(2.0);
        edit->setWordWrapMode(QTextOption::WrapAnywhere);
        edit->setLineWrapMode(QTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (frameless) {
            edit->setAttribute(Qt::WA_NoSystemBackground);
            edit->setStyleSheet(
                QStringLiteral("QTextEdit { border: none; background: transparent; padding: 0px; }"));
            edit->setFrameStyle(0);
        }
        editor = edit;
    }
    // The filter must be installed before the widget is used, because keys and focus-out reach the
    // edit only through it.
    editor->installEventFilter(filter);
    CopyOnlyDrops::install(editor);
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    return editor;
}

void begin(QWidget* editor, const QString& text, const QFont& font, int alignment)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->setFont(font);
        // The text is selected after it is set, so the first keystroke replaces the whole name.
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        line->setAlignment(Qt::Alignment(alignment));
    } else if (auto* edit = qobject_cast<QTextEdit*>(editor)) {
        edit->setPlainText(text);
        edit->setFont(font);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        // In a QTextEdit, alignment applies to the paragraphs under the cursor or selection, so it
        // is set after the new text is loaded and selected.
        edit->setAlignment(Qt::Alignment(alignment));
    }
}

void setFramelessColor(QWidget* editor, const QColor& color)
{
    // The colour becomes "r,g,b"; for example, red 10, green 20 and blue 30 give rgb(10,20,30).
    const QString rgb = QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    if (qobject_cast<QLineEdit*>(editor)) {
        // Setting a style sheet replaces the whole one set in create(), so the border, background
        // and padding rules are repeated along with the colour.
        editor->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding-left: 5px; "
                                             "padding-right: 5px; color: rgb(%1); }")
                                  .arg(rgb));
    } else {
        editor->setStyleSheet(
            QStringLiteral("QTextEdit { border: none; background: transparent; padding: 0px; color: rgb(%1); }")
                .arg(rgb));
    }
}

QString text(const QWidget* editor)
{
    if (auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (auto* edit = qobject_cast<const QTextEdit*>(editor))
        return edit->toPlainText();
    return QString();
}

bool isCommitKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isCancelKey(int key)
{
    return key == Qt::Key_Escape;
}

void runContextMenu(QWidget* editor, const QContextMenuEvent* event)
{
    QMenu* created = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        created = line->createStandardContextMenu();
    else if (auto* edit = qobject_cast<QTextEdit*>(editor))
        created = edit->createStandardContextMenu();
    if (!created)
        return;
    QPointer<QMenu> menu = created;
    // The menu is unparented from the editor and given the application font, so it neither
    // inherits the editor's font nor dies with the editor.
    menu->setParent(nullptr);
    menu->setFont(QApplication::font());
    menu->exec(event->globalPos());
    // The QPointer is null if the menu was already destroyed during exec(), and deleting null does
    // nothing.
    delete menu.data();
}

EventFilter::EventFilter(Edit edit)
    : edit(std::move(edit))
{
}

bool EventFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // With no edit open, keys go to the widget as usual.
        if (!edit.isEditing())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isCommitKey(key)) {
            edit.commit();
            // The commit key is consumed, so a multi-line editor does not also insert a line
            // break.
            return true;
        }
        if (isCancelKey(key)) {
            edit.cancel();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // The open context menu takes focus; that loss must not end the edit.
        if (!menuOpen && edit.isEditing())
            edit.commit();
        return false;
    case QEvent::ContextMenu:
        if (contextMenuOn) {
            menuOpen = true;
            // The menu lets everything run: the item, and this filter with it, may go.
            QPointer<EventFilter> alive(this);
            runContextMenu(editor, static_cast<QContextMenuEvent*>(event));
            if (alive)
                menuOpen = false;
        }
        // A ContextMenu event is always consumed, so the widget's default menu never appears when
        // the menu is switched off.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
}
