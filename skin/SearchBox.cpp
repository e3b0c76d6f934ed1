/*
 * A search field built on QLineEdit: two hidden tool buttons float over its side paddings, a
 * SkinWidget paints a white framed background under the text, and a grey placeholder is drawn
 * after the line edit paints. updateSize() turns the buttons' size hints into stylesheet paddings,
 * and updateControls() places the buttons, again on each resize. Clearing, by the button or by
 * Escape, empties the text and then emits textCleared().
 */
#include "SearchBox.h"

#include "BackgroundProperty.h"
#include "CopyOnlyDrops.h"
#include "SharpPixmap.h"
#include "SkinWidget.h"
#include "VorendaGlobal.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

// The normal-state background: a white fill framed by eight image pieces whose resource names
// share the search prefix.
BackgroundPainter frameAndFill()
{
    BorderPainter border(4.0, 10.0, QColor(0, 0, 0, 0));
    const auto piece = [](const char* name) {
        return sharpPixmap(QStringLiteral(":/Resources/Images/search%1.png").arg(QLatin1String(name)));
    };
    border.setImages(piece("TopLeft"), piece("Top"), piece("TopRight"), piece("Right"), piece("BottomRight"),
                     piece("Bottom"), piece("BottomLeft"), piece("Left"), false);
    BackgroundPainter painter(Qt::white);
    painter.setBorderPainter(border);
    return painter;
}

} // namespace

SearchBox::SearchBox(QWidget* parent)
    : QLineEdit(parent)
    , emptyText(tr("Search"))
{
    searchButton = makeButton(sharpPixmap(QStringLiteral(":/Resources/Images/search.png")));
    clearButton = makeButton(sharpPixmap(QStringLiteral(":/Resources/Images/clear.png")));
    connect(searchButton, &QToolButton::clicked, this, &SearchBox::searchButtonClicked);
    connect(clearButton, &QToolButton::clicked, this, &SearchBox::clearButtonClicked);
    connect(this, &QLineEdit::textChanged, this, &SearchBox::updateClearButton);
    CopyOnlyDrops::install(this);

    // Only the normal state has a look: the field never shows selection or hover.
    SkinWidget* skin = new SkinWidget(this);
    skin->setBackground(BackgroundProperty(frameAndFill(), BackgroundPainter(), BackgroundPainter(),
                                           BackgroundPainter(), BackgroundPainter()));
    // The line edit paints its text over the skin's background.
    skin->setFilterPaint(false);

    setFont(VorendaGlobal::getLargeFont(false, QString()));
    updateSize();
    updateControls();
}

// Buttons never take focus, so a click leaves the keyboard in the field, and they show an arrow
// cursor instead of the text cursor. Both start hidden: the search button until the first paint,
// the clear button until there is text.
QToolButton* SearchBox::makeButton(const QPixmap& icon)
{
    QToolButton* button = new QToolButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    button->setIcon(QIcon(icon));
    button->setIconSize(logicalSize(icon).toSize());
    button->hide();
    return button;
}

int SearchBox::frameWidth() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void SearchBox::setEmptyText(const QString& text)
{
    emptyText = text;
    update();
}

void SearchBox::setSearchIcon(const QPixmap& pixmap)
{
    searchButton->setIcon(QIcon(pixmap));
    searchButton->setIconSize(logicalSize(pixmap).toSize());
    updateSize();
    updateControls();
}

void SearchBox::setClearIcon(const QPixmap& pixmap)
{
    clearButton->setIcon(QIcon(pixmap));
    clearButton->setIconSize(logicalSize(pixmap).toSize());
    updateSize();
    updateControls();
}

// Paddings keep text off the buttons: a 20-wide search button, a 16-wide clear button and frame
// width 2 give left 30 and right 20, and a minimum width of at least 42, which is never lowered.
void SearchBox::updateSize()
{
    const int fw = frameWidth();
    const int searchWidth = searchButton->sizeHint().width();
    const int clearWidth = clearButton->sizeHint().width();
    setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding-top: %1px; "
                                 "padding-left: %2px; padding-right: %3px; }")
                      .arg(0)
                      .arg(searchWidth + fw + 8)
                      .arg(clearWidth + fw + 2));
    setMinimumWidth(qMax(minimumWidth(), searchWidth + clearWidth + 2 * fw + 2));
}

// The vertical place is half of the bottom edge less the button height, plus 2: height 30 (bottom
// 29) and a 20-high button give y = 9/2 + 2 = 6. A 16-wide clear button in a 200-wide box with
// frame 2 goes to x = 199 - 2 - 16 - 1 = 180.
void SearchBox::updateControls()
{
    const int fw = frameWidth();
    const QRect box = rect();
    const QSize searchHint = searchButton->sizeHint();
    const QSize clearHint = clearButton->sizeHint();
    // Integer division truncating toward zero, as C++ does.
    searchButton->move(box.left() + fw + 4, (box.bottom() - searchHint.height()) / 2 + 2);
    clearButton->move(box.right() - fw - clearHint.width() - 1, (box.bottom() - clearHint.height()) / 2 + 2);
}

void SearchBox::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only without modifiers and with text present; anything else, Escape
    // included, falls through to QLineEdit.
    if (escapeClears && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !text().isEmpty()) {
        event->accept();
        clearButtonClicked();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    searchButton->setVisible(true);
    if (emptyText.isEmpty() || !text().isEmpty() || hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(Qt::gray);
    // The indent clears the search button: frame 2 and a 20-wide button put the placeholder 31
    // pixels into the contents rectangle.
    const int indent = frameWidth() + searchButton->sizeHint().width() + 9;
    painter.drawText(contentsRect().adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, emptyText);
}

void SearchBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    updateControls();
}

// clear() fires textChanged with empty text first, which hides the clear button, and only then is
// textCleared() emitted.
void SearchBox::clearButtonClicked()
{
    clear();
    emit textCleared();
}

void SearchBox::updateClearButton(const QString& text)
{
    clearButton->setVisible(!text.isEmpty());
}
