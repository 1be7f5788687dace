#pragma once
// The check box of a cell in a check-box column, for a row delegate that owns this helper: the
// delegate paints check-box cells with PaintCheckBox and hands every editorEvent to EditorEvent
// first. A left click (press and release on the same cell) inverts the cell's value at the
// operate role through the model and emits SigToggled; disabled cells (BORV_ROLE_CELL_DISABLED)
// and group header rows never toggle; preview and disabled modes ignore all events. A double
// click toggles once more on its closing release (net unchanged) unless the double-clicked
// column propagates to another column, whose cell then toggles once. Hover is tracked by
// mouse moves over the box; a cell whose look changes is repainted by inverting its
// BORV_ROLE_REPAINT value, so the model announces it. GUI thread only.

#include <QMap>
#include <QObject>
#include <QRect>

class QAbstractItemModel;
class QEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

class BorvCheckBoxDelegateHelper : public QObject
{
    Q_OBJECT
public:
    BorvCheckBoxDelegateHelper();

    void SetPreviewMode(bool preview);
    bool IsPreviewMode() const { return m_preview; }
    void SetDisabledMode(bool disabled);
    bool IsDisabledMode() const { return m_disabled; }
    void SetOperateRole(int role);
    int GetOperateRole() const { return m_operateRole; }
    // A double click on a cell of source toggles the cell of the same row in target.
    void SetDoubleClickPropagate(int source, int target);

    virtual void EditorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                             const QModelIndex &index);
    virtual void PaintCheckBox(QPainter *painter, QRect rect, const QModelIndex &index) const;
    virtual bool IsColumnCheckable(const QAbstractItemModel *model, int column) const;
    virtual void ToggleMessage(QAbstractItemModel *model, const QModelIndex &index);

    void RepaintCell(QAbstractItemModel *model, const QModelIndex &index) const;
    void ClearHover(QAbstractItemModel *model, const QModelIndex &index);
    void Hover(QAbstractItemModel *model, const QModelIndex &index);

    int GetHoverRow() const { return m_hoverRow; }
    QSize GetBoxSize() const { return QSize(m_boxWidth, m_boxHeight); }
    // The box of a cell rectangle: the image size centred in it.
    QRect BoxRect(const QRect &cell) const;

signals:
    void SigToggled(QModelIndex index);

private:
    int m_pressedRow = -1;
    int m_pressedColumn = -1;
    int m_hoverRow = -1;
    int m_mouseX = 0;
    int m_mouseY = 0;
    int m_boxWidth = -1;
    int m_boxHeight = -1;
    bool m_preview = false;
    bool m_disabled = false;
    int m_operateRole = 0;
    QMap<int, int> m_doubleClickPropagate;
};
