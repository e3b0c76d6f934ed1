#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QScrollArea;
class QTimeLine;
class QTimer;
class QWidget;

// A panel's pages side by side on a strip that slides sideways within a one-page
// viewport, switched by a group of buttons that act as tabs. Only the page shown (and,
// during a slide, the pages it passes) is visible, so Tab walks that page alone and no
// key reaches another. The keyboard reaches the pages as a tab widget's: Ctrl+Tab and
// Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp back, and the arrow
// keys move between the buttons, which are one Tab stop. The viewport scrolls when the
// panel is kept smaller than its pages, so a small screen still shows the panel's buttons.
class SlidingPages : public QObject
{
    Q_OBJECT

public:
    // `viewport` holds `strip` outside any layout; `strip` lays out `pages`; button `i` of
    // `buttons` (its id) stands for page `i`. The viewport is moved into a scroll area
    // that takes its place in the panel's layout.
    SlidingPages(QFrame* viewport, QWidget* strip, const QList<QWidget*>& pages, QButtonGroup* buttons);

    // Shows page `index`, sliding there with `animate`. The focus stays on the buttons when
    // they have it, else it goes to `focus` (a widget on that page; null for the page's
    // first Tab stop).
    void slideTo(int index, bool animate, QWidget* focus = nullptr);
    int shown() const { return current; }
    // Gives the panel `natural` size, or as much of it as the available area of its
    // screen holds (frame included) with the pages scrolling, and moves it wholly into
    // that area. Called once the panel has its place, before it is shown; before the
    // panel's first showing the frame is guessed, and the fit is made again once the
    // window manager has framed it.
    void fitPanel(const QSize& natural);
    QScrollArea* scrollArea() const { return scroller; }

signals:
    // The keyboard asks for page `index`; the panel shows it with its own slideTo().
    void pageRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveStrip(int x);
    void finishSlide();
    // Shows the pages that lie (partly) between strip positions `from` and `to`.
    void showPagesBetween(int from, int to);
    void requestStep(int step);
    void markTabStop();
    // Fits the panel to the screen of the frame whose top left is at `at`.
    void fitPanelAt(const QPoint& at);
    // Fits the panel again once the window manager's frame round it is known.
    void checkFrame();
    bool buttonsHaveFocus() const;
    // Scrolls the pages so that `focused`, when it is on them, shows whole.
    void keepInSight(QWidget* focused);

    QFrame* viewport;
    QWidget* strip;
    QList<QWidget*> pages;
    QButtonGroup* buttons;
    QScrollArea* scroller = nullptr;
    QTimeLine* timeLine = nullptr;
    QTimer* frameCheck = nullptr;
    int current = -1;
    QSize naturalSize;
    bool frameGuessed = false;
    bool fitting = false;
    // Where the fit made with a guessed frame put the panel. The window manager's first
    // word on a new frame can give a position relative to that frame, not the screen.
    QPoint guessedTopLeft;
};
