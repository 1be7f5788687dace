#pragma once
// The opening size of a list app's window: as tall as the rows of its lists need, up to the
// height of the desktop it opens on. The window manager asks for an opening size only when the
// user has given the window none (a size the user gave is kept with the user settings and the
// window opens at it instead), and from that moment the fit follows: once the window shows, and
// after every burst of rows its lists get, it grows until every row shows or the desktop is
// full, moving up where its bottom would leave the desktop. It never shrinks on its own (rows
// that go never make the window jump), and it stops for good once the user sizes, maximises or
// fills the screen with the window, or presses a mouse button or a key in it (Stop): a window
// the user works in stays where it is. It stops too once the window is as tall as the desktop.
//
// The lists are the item views the window shows (a category tree and the list beside it, the
// table of a tab), found again at every fit, so that a list made after the opening counts too;
// a list that shows later (a page showing its list once loaded) is fitted then. A view that
// cannot grow (a fixed or bounded height) or carries the property "OpeningFitIgnored" is left
// out. A fit is one queued pass per burst of model changes and reads no row but the first and
// the last of each view. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

class BorvBaseWindow;
class QAbstractItemModel;
class QAbstractItemView;

class ListOpeningFit : public QObject
{
    Q_OBJECT
public:
    // `width`: the least width the window opens at (0: its present or least width).
    explicit ListOpeningFit(BorvBaseWindow *window, int width = 0);
    ~ListOpeningFit() override;

    // The size the window opens at on a desktop area of that size; the fit follows from now.
    QSize OpeningSize(const QRect &desktop);
    // The user sized the window: it is never fitted again.
    void Stop();
    bool IsFollowing() const { return m_following; }
    // The fit's pass, done at once (tests; the fit queues it itself).
    void FitNow();

    // The lists of a window the fit measures: the item views it shows that can grow with it
    // (or those hidden too).
    static QList<QAbstractItemView *> ListsOf(const QWidget *window, bool shownOnly);
    // How tall a view's rows are together, from the top of its first shown row to the bottom of
    // its last one (rows hidden or under a collapsed group do not count), at most `bound`.
    static int RowsHeight(const QAbstractItemView *view, int bound);
    // The height a window `windowHeight` high takes to show `rows` pixels of rows in a viewport
    // `viewport` high: never lower than it is, never higher than `bound`.
    static int FittedHeight(int windowHeight, int viewport, int rows, int bound);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow(QAbstractItemView *view);
    void Schedule();

    QPointer<BorvBaseWindow> m_window;
    int m_width = 0;
    QSize m_bound;
    bool m_following = false;
    bool m_scheduled = false;
    QSet<QAbstractItemModel *> m_models;
    QSet<QObject *> m_views;
};
