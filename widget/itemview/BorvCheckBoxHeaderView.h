#pragma once
// A horizontal header that draws a check-all box beside the title of every check-box column
// (CheckBoxColumnUtils.h) and keeps it in step with the rows: checked when every enabled row is
// checked, enabled when some row is enabled. A click on the box (press and release on the same
// section, not on a boundary) checks or unchecks every enabled row and emits SigToggled.
//
// Rows are read from the header's model; when it is a BorvGroupFilterModel the members that
// collapsed groups hide count too, and check-all writes them through its source. The state
// follows the model: changes of check states and disabled marks are handled once the changing
// code has returned to the event loop (a burst of changes makes one pass), inserted and removed
// rows and resets at once; a column that has no rows left shows an unchecked, disabled box.
// SlotUpdateCheckStat recomputes a range of columns at once. Columns marked to hide their box, and every
// column in preview mode, paint and click as plain sections. GUI thread only.

#include "widget/itemview/BorvHeaderView.h"

class BorvGroupFilterModel;

class BorvCheckBoxHeaderView : public BorvHeaderView
{
    Q_OBJECT
public:
    BorvCheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    void SetOperateRole(int role);
    int GetOperateRole() const { return m_operateRole; }
    void SetUpdateCheckStatEnabled(bool enabled);
    void CheckAll(QAbstractItemModel *model, int column, bool checked);
    void ToggleHeader(int section);

    bool IsCheckable(int column) const;
    bool IsSectionEnabled(int column) const;
    bool IsChkBoxHidden(int column) const;
    bool IsAllChecked(int column);
    bool IsEnabledAllChecked(int column);
    bool IsAnyEnabled(int column);
    bool IsGrpAllChecked(int row, int column, BorvGroupFilterModel *model);
    bool IsGrpEnabledAllChecked(int row, int column, BorvGroupFilterModel *model);
    bool IsGrpAnyEnabled(int row, int column, BorvGroupFilterModel *model);
    void GrpCheckAll(int row, int column, BorvGroupFilterModel *model, bool checked);
    void SetSectionEnabled(int column, bool enabled);

    // The width a check-box section needs to show its box and the whole title.
    int TitleWidth(const QString &title) const;

    // The check-all state of the section as stored in the header data.
    bool IsSectionChecked(int column) const;

signals:
    void SigToggled(int LogicalIndex);

public slots:
    void SlotToggleEdit(bool blEdit);
    void SlotToEditMode();
    void SlotToPreviewMode();
    void SlotUpdateCheckStat(const QModelIndex &TopLeft, const QModelIndex &BottomRight);
    void SlotRowsChanged(const QModelIndex &parent, int first, int last);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;

private:
    void RecordPress(QMouseEvent *event);
    // Recomputes the check-all state of the check-box columns first to last.
    void UpdateColumns(int first, int last);
    void UpdateAllColumns();
    void ConnectDataChanged(QAbstractItemModel *rows);
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    // Walks the rows of column: false from visit ends the walk early with false.
    template <typename Visit>
    bool EveryCell(int column, Visit visit);

    int m_boxWidth = -1;
    int m_boxHeight = -1;
    bool m_preview = false;
    int m_operateRole = 0;
    int m_pressedSection = -1;
    bool m_updateEnabled = true;
    bool m_pendingPass = false;
    int m_pendingFirst = 0;
    int m_pendingLast = -1;
    QMetaObject::Connection m_dataChanged;
    QList<QMetaObject::Connection> m_rowConnections;
};
