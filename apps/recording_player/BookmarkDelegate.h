#pragma once
// Paints one bookmark per row of a bookmark list (rows made by Bookmark::ToItem: id, name,
// comment, offset in seconds) and handles the small buttons drawn in the row. Style 0 is the
// bookmark tab of the player's playlist panel: a bookmark icon at the left (not clickable) and a
// more button that asks for the list's context menu. Style 1 is the hover list over a slider
// mark: an edit and a delete button on a plain background. Each row shows the time
// (hh:mm:ss, bold), the name and the comment, elided, the name and comment always with their
// full text as tooltip.
// Buttons react only while enabled (SetBtnEnabled; the player enables them while playing or
// paused) and click on a left release over the button of the row it was pressed on. Mouse
// handling never consumes an event, so the view's own selection goes on. GUI thread only.

#include <QPersistentModelIndex>

#include "apps/recording_player/BookmarkDelegateStyle.h"
#include "widget/itemview/BorvListDelegate.h"

class BookmarkDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    enum BTN_KIND : int
    {
        BTN_BOOKMARK = 0,
        BTN_MORE = 1,
        BTN_EDIT = 2,
        BTN_DELETE = 3,
        BTN_KIND_COUNT = 4,
    };
    // Qt style-state values of a button.
    enum BTN_STATE : int
    {
        STATE_NORMAL = QStyle::State_Off,
        STATE_PRESSED = QStyle::State_On,
        STATE_HOVER = QStyle::State_MouseOver,
    };

    BookmarkDelegate(QObject *parent, int style);

    int GetStyle() const { return m_style; }
    // Stores the flag; a change repaints the view.
    void SetBtnEnabled(bool enabled);
    bool IsBtnEnabled() const { return m_btnEnabled; }
    int GetHeight() const { return m_metrics.rowHeight; }
    const BookmarkDelegateStyle &GetMetrics() const { return m_metrics; }

    bool IsBtnVisible(int kind) const;
    QRect GetBtnRect(int kind, const QRect &row) const;
    QString GetBtnPath(int kind) const;
    // "disabled", "pressed", "hover" or "normal".
    QString GetBtnStatus(int kind, const QModelIndex &index) const;
    int GetBtnState(int kind) const;
    // The text areas of a row.
    QRect GetTimeRect(const QRect &row) const;
    QRect GetNameRect(const QRect &row) const;
    QRect GetCommentRect(const QRect &row) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void SigEditBookmark(const QModelIndex &index);
    void SigDeleteBookmark(const QList<QModelIndex> &indexes);
    void SigShowContextMenu(const QPoint &pos);

protected:
    void DrawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    struct Btn
    {
        int state = STATE_NORMAL;
        QPersistentModelIndex pressIndex;
        bool notClickable = false;
    };
    void Click(int kind, const QModelIndex &index, const QPoint &pos);
    void RepaintRect(const QRect &rect) const;

    int m_style = 0;
    bool m_btnEnabled = false;
    Btn m_btns[BTN_KIND_COUNT];
    QPersistentModelIndex m_curIndex;
    BookmarkDelegateStyle m_metrics;
};
