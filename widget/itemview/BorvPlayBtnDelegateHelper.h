#pragma once
// A play button in each cell of a play column (header data BORV_ROLE_PLAY_COLUMN = 2882), for a
// row delegate that owns this helper: the delegate paints the cell with PaintPlayBtn and hands
// every editorEvent to EditorEvent. A left click on the button (press and release on it) toggles
// the row: it shows stop while it plays (BORV_ROLE_PLAYING), one row at a time, and SigToggled
// reports the clicked index. The playing cell is remembered in the source model behind any
// proxy as a persistent index, so sorting, inserts and removals keep it on its row. Group rows
// have no button. Hover and press images follow the pointer; changed cells are repainted by
// inverting BORV_ROLE_REPAINT. GUI thread only.

#include <QObject>
#include <QPersistentModelIndex>
#include <QRect>
#include <QSize>

class QAbstractItemModel;
class QEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

class BorvPlayBtnDelegateHelper : public QObject
{
    Q_OBJECT
public:
    BorvPlayBtnDelegateHelper();

    QSize GetIconSize() const;

    virtual void EditorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                             const QModelIndex &index);
    virtual void PaintPlayBtn(QPainter *painter, QRect rect, const QModelIndex &index) const;
    virtual bool IsColumnPlayable(const QAbstractItemModel *model, int column) const;
    virtual void ToggleMessage(QAbstractItemModel *model, const QModelIndex &index);

    void RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const;
    void Hover(QAbstractItemModel *model, const QModelIndex &index);
    void ClearHover(QAbstractItemModel *model, const QModelIndex &index);
    // Playback ended by itself: no row plays any more.
    void ResetBtnStatus(QAbstractItemModel *model);

    // The source cell that plays; invalid when none does.
    QPersistentModelIndex GetPlayingCell() const { return m_playing; }

signals:
    void SigToggled(QModelIndex index);

private:
    QRect IconRect(const QRect &cell) const;

    int m_pressedRow = -1;
    int m_pressedColumn = -1;
    int m_hoverRow = -1;
    QPersistentModelIndex m_playing;
    int m_mouseX = 0;
    int m_mouseY = 0;
    int m_iconWidth = -1;
    int m_iconHeight = -1;
};
