#pragma once
// The small floating list of bookmarks that opens over a bookmark mark of the player's progress
// slider: the bookmarks of that mark and of every mark merged into it (an offset window on the
// player's bookmark model), painted by a style-1 BookmarkDelegate with edit and delete buttons.
// At most three rows show (the list is 210 px wide). It hides 1000 ms after StartHideTimer
// unless the pointer is over it; leaving it starts the timer again. GUI thread only.

#include "widget/menu/BorvFloatMenu.h"

class BkmSortProxyModel;
class BookmarkDelegate;
class BorvListView;
class QAbstractItemModel;
class QTimer;

class RecBookmarkListMenu : public BorvFloatMenu
{
    Q_OBJECT
public:
    static constexpr int kWidth = 210;
    static constexpr int kHideMs = 1000;
    static constexpr int kMaxRows = 3;

    explicit RecBookmarkListMenu(QWidget *anchor);

    void SetModel(QAbstractItemModel *model);
    // [from, to) in seconds, then the height for the rows it holds.
    void SetOffsetRange(int from, int to);
    BookmarkDelegate *GetDelegate() const { return m_delegate; }
    BkmSortProxyModel *GetProxy() const { return m_proxy; }
    BorvListView *GetListView() const { return m_view; }
    QTimer *GetHideTimer() const { return m_hideTimer; }
    // Source-model indexes of the rows in the window, in list order.
    QList<QModelIndex> GetFilteredSourceIndexList() const;
    void StartHideTimer();
    // Bottom-left corner at (pos.x + 8, -11) of the anchor, kept inside the anchor's right edge.
    void AdjustPos(const QPoint &pos);
    void AdjustPos() override {}

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    BorvListView *m_view = nullptr;
    BookmarkDelegate *m_delegate = nullptr;
    BkmSortProxyModel *m_proxy = nullptr;
    QTimer *m_hideTimer = nullptr;
};
