#include "SlidingPages.h"

#include "ScreenFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QScrollArea>
#include <QShortcut>
#include <QTimeLine>
#include <QTimer>

namespace {

constexpr int slideDuration = 600;
constexpr int slideInterval = 20;
// How often, at first, a shown panel looks whether its frame has come.
constexpr int firstFrameCheck = 50;
constexpr int lastFrameCheck = 1000;

// The margins of the frame the window manager put round `panel`, when it is known: a
// frame that holds the panel. Before the window manager has sized its frame, Qt can
// measure one smaller than the panel (1×1 at first), and none at all before the first
// showing.
bool knownFrame(const QWidget* panel, QMargins* margins)
{
    const QRect frame = panel->frameGeometry();
    const QRect inner = panel->geometry();
    const QMargins around(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
    if (around.isNull() || around.left() < 0 || around.top() < 0 || around.right() < 0 || around.bottom() < 0)
        return false;
    if (margins)
        *margins = around;
    return true;
}

} // namespace

SlidingPages::SlidingPages(QFrame* pageViewport, QWidget* pageStrip, const QList<QWidget*>& stripPages,
                           QButtonGroup* pageButtons)
    : QObject(pageViewport)
    , viewport(pageViewport)
    , strip(pageStrip)
    , pages(stripPages)
    , buttons(pageButtons)
{
    // A hidden page keeps its place on the strip, so the others do not move up into it.
    for (QWidget* page : qAsConst(pages)) {
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
    }

    timeLine = new QTimeLine(slideDuration, this);
    timeLine->setUpdateInterval(slideInterval);
    timeLine->setCurveShape(QTimeLine::EaseInOutCurve);
    connect(timeLine, &QTimeLine::frameChanged, this, &SlidingPages::moveStrip);
    connect(timeLine, &QTimeLine::finished, this, &SlidingPages::finishSlide);

    // The viewport keeps the pages' height; on a screen too small for it, it scrolls.
    QWidget* holder = viewport->parentWidget();
    scroller = new QScrollArea(holder);
    scroller->setObjectName(QStringLiteral("pagesScrollArea"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    // The pages take the panel's height: what the panel has beyond its other parts is
    // theirs, never an empty band below them.
    QSizePolicy policy = viewport->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    scroller->setSizePolicy(policy);
    scroller->setAutoFillBackground(false);
    if (holder && holder->layout())
        delete holder->layout()->replaceWidget(viewport, scroller);
    scroller->setWidget(viewport);
    scroller->viewport()->setAutoFillBackground(false);
    viewport->setAutoFillBackground(false);
    if (strip->layout())
        viewport->setMinimumHeight(qMax(viewport->minimumHeight(), strip->layout()->minimumSize().height()));
    viewport->installEventFilter(this);
    strip->resize(strip->width(), viewport->height());

    QWidget* window = viewport->window();
    window->installEventFilter(this);
    // The frame can be known without a move or resize of the panel telling so.
    frameCheck = new QTimer(this);
    frameCheck->setSingleShot(true);
    connect(frameCheck, &QTimer::timeout, this, &SlidingPages::checkFrame);
    const auto addKeys = [this, window](const QList<QKeySequence>& keys, int step) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, window);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, step] { requestStep(step); });
            connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, step] { requestStep(step); });
        }
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // X reports Shift+Tab as Backtab; the keyboard map also offers it as Tab, so one
    // sequence matches both (two would make the key ambiguous).
    addKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, -1);

    for (QAbstractButton* button : buttons->buttons())
        button->installEventFilter(this);
    connect(buttons, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            &SlidingPages::markTabStop);
    markTabStop();
    // However the focus comes to a field (Tab from outside the pages, a page shown, a
    // click), the field is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepInSight(now); });
}

void SlidingPages::keepInSight(QWidget* focused)
{
    if (!focused || !viewport->isAncestorOf(focused))
        return;
    QScrollBar* bar = scroller->verticalScrollBar();
    const int top = focused->mapTo(viewport, QPoint(0, 0)).y();
    const int bottom = top + focused->height();
    const int shown = scroller->viewport()->height();
    // A little room around it, where there is that much.
    const int margin = qMax(0, qMin(8, (shown - focused->height()) / 2));
    if (top - margin < bar->value())
        bar->setValue(top - margin);
    else if (bottom + margin > bar->value() + shown)
        bar->setValue(qMin(top - margin, bottom + margin - shown));
}

void SlidingPages::slideTo(int index, bool animate, QWidget* focus)
{
    if (index < 0 || index >= pages.size())
        return;
    const bool onButtons = buttonsHaveFocus();
    current = index;
    if (QAbstractButton* button = buttons->button(index))
        button->setChecked(true);

    // The strip is laid out when first shown; its pages' places are needed before.
    if (strip->layout())
        strip->layout()->activate();
    const int target = -pages.at(index)->x();
    if (animate && strip->x() != target) {
        showPagesBetween(strip->x(), target);
        // A slide under way only changes its goal.
        timeLine->setFrameRange(strip->x(), target);
        if (timeLine->state() != QTimeLine::Running)
            timeLine->start();
    } else {
        timeLine->stop();
        moveStrip(target);
        finishSlide();
    }

    if (onButtons) {
        if (QAbstractButton* button = buttons->button(index))
            button->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget* page = pages.at(index);
    if (!focus) {
        // The page's first Tab stop, as a tab widget gives it.
        for (QWidget* next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
            if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
                && next->isVisibleTo(page)) {
                focus = next;
                break;
            }
        }
    }
    if (focus && page->isAncestorOf(focus))
        focus->setFocus(Qt::TabFocusReason);
}

void SlidingPages::fitPanel(const QSize& natural)
{
    naturalSize = natural;
    fitPanelAt(viewport->window()->pos());
}

void SlidingPages::fitPanelAt(const QPoint& at)
{
    QWidget* panel = viewport->window();
    // Its own resize and move are no news of the frame.
    const QScopedValueRollback<bool> busy(fitting, true);
    const QSize natural = naturalSize;
    QMargins margins;
    frameGuessed = !knownFrame(panel, &margins);
    if (frameGuessed) {
        // Until the window manager's frame is known: about a title bar.
        const int border = panel->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        margins = QMargins(border, panel->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
    }
    const QRect frame(at, panel->size().grownBy(margins));
    QScreen* screen = screenHolding(frame);
    if (!screen)
        screen = nearestScreen(frame);
    if (!screen) {
        panel->setFixedSize(natural);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize room = area.size().shrunkBy(margins).expandedTo(QSize(1, 1));
    QSize size = natural.boundedTo(room);
    // Scrolling pages keep their width beside the scroll bar.
    if (size.height() < natural.height())
        size.setWidth(qMin(room.width(), natural.width() + panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    panel->setFixedSize(size);

    const QSize framed = size.grownBy(margins);
    QPoint topLeft = at;
    topLeft.setX(qMax(area.left(), qMin(topLeft.x(), area.right() + 1 - framed.width())));
    topLeft.setY(qMax(area.top(), qMin(topLeft.y(), area.bottom() + 1 - framed.height())));
    if (frameGuessed)
        guessedTopLeft = topLeft;
    if (topLeft != panel->pos())
        panel->move(topLeft);
}

void SlidingPages::checkFrame()
{
    const QWidget* panel = viewport->window();
    if (fitting)
        return;
    if (!frameGuessed || !panel->isVisible()) {
        frameCheck->stop();
        return;
    }
    // The window manager's frame has come: the fit made with a guess is made again.
    if (knownFrame(panel, nullptr)) {
        frameCheck->stop();
        fitPanelAt(guessedTopLeft);
        return;
    }
    // Never framed without a window manager: looked at less and less often.
    if (!frameCheck->isActive())
        frameCheck->start(qMin(lastFrameCheck, qMax(firstFrameCheck, frameCheck->interval() * 2)));
}

void SlidingPages::moveStrip(int x)
{
    strip->move(x, strip->y());
}

void SlidingPages::finishSlide()
{
    for (int page = 0; page < pages.size(); ++page)
        pages.at(page)->setVisible(page == current);
}

void SlidingPages::showPagesBetween(int from, int to)
{
    const int left = -qMax(from, to);
    const int right = -qMin(from, to) + viewport->width();
    for (QWidget* page : qAsConst(pages)) {
        if (page->x() < right && page->x() + page->width() > left)
            page->show();
    }
}

void SlidingPages::requestStep(int step)
{
    if (pages.isEmpty())
        return;
    emit pageRequested((qMax(current, 0) + step + pages.size()) % pages.size());
}

void SlidingPages::markTabStop()
{
    // The buttons are one Tab stop, the one of the page shown; a click leaves the
    // focus where it was.
    for (QAbstractButton* button : buttons->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::TabFocus : Qt::NoFocus);
}

bool SlidingPages::buttonsHaveFocus() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused && buttons->buttons().contains(qobject_cast<QAbstractButton*>(focused));
}

bool SlidingPages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport && event->type() == QEvent::Resize) {
        strip->resize(strip->width(), viewport->height());
    } else if (watched == viewport->window()) {
        if (event->type() == QEvent::Show && frameGuessed) {
            frameCheck->start(firstFrameCheck);
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            checkFrame();
        }
    } else if (event->type() == QEvent::KeyPress && watched != viewport) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->modifiers() & ~Qt::KeypadModifier)
            return false;
        const bool reversed = viewport->layoutDirection() == Qt::RightToLeft;
        int step = 0;
        switch (press->key()) {
        case Qt::Key_Left:
            step = reversed ? 1 : -1;
            break;
        case Qt::Key_Right:
            step = reversed ? -1 : 1;
            break;
        case Qt::Key_Up:
            step = -1;
            break;
        case Qt::Key_Down:
            step = 1;
            break;
        default:
            return false;
        }
        // As on a tab bar: no wrap at either end.
        const int next = current + step;
        if (next >= 0 && next < pages.size())
            emit pageRequested(next);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
