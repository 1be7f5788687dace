#pragma once
// A two-level table: every top-level row of the source model is a group (a bold title row that
// a press opens or closes, never selected), its children are item rows whose cells may carry
// check boxes. In MODE_EDIT a press on an item's checkable cell toggles it (Qt::CheckStateRole,
// copied to Qt::UserRole); in MODE_PREVIEW the subclass hides the check icons and shows only
// checked items. An attached filter text bar filters the rows through the table's group proxy,
// and a hint panel covers the rows below the header when none is left. Groups stay open or
// closed as they were across a filter change and a mode switch (BORV_ROLE_GROUP_EXPANDED in the
// source rows).
//
// Abstract: a subclass creates its source model in its constructor (the table never owns it),
// calls SetSortingEnabled right after, and implements GetSourceModel and UpdateMode. The
// horizontal header is a tree-model CamBatchSearchHeaderView, the delegate a
// BorvGroupTableDelegate. GUI thread only.

#include <QIcon>

#include "widget/itemview/BorvTreeView.h"

class QSortFilterProxyModel;
class QStandardItemModel;
class BorvFilterTextBar;
class BorvGroupTableDelegate;
class BorvHintPanel;
class CamBatchSearchHeaderView;

class BorvGroupTable : public BorvTreeView
{
    Q_OBJECT
public:
    enum TABLE_MODE
    {
        MODE_EDIT = 0,
        MODE_PREVIEW = 1,
    };
    enum Role
    {
        // The row's expanded state saved while the proxy is rebuilt.
        BORV_ROLE_GROUP_EXPANDED = Qt::UserRole + 30,
    };

    BorvGroupTable(QWidget *parent, TABLE_MODE mode);

    // Installs the proxy and its sort role (Qt::UserRole when disabling); the listed columns
    // never sort.
    void SetSortingEnabled(bool enable, int role, const QList<int> &unsortableColumns);
    // Appends a group row titled title to the source model; the caller adds its items under it.
    QModelIndex AddGroup(const QString &title);
    void SetFilterTextBar(BorvFilterTextBar *bar, const QString &emptyText);
    void SwitchMode(TABLE_MODE mode);
    TABLE_MODE GetMode() const { return m_Mode; }
    // Writes icon as the decoration of every checkable cell of column.
    void UpdateCheckIcon(const int &column, const QIcon &icon);
    // False when index's row or any row below it has a checked checkable cell in column.
    bool IsNothingCheckedRecursive(const QModelIndex &index, const int &column);
    BorvHintPanel *GetEmptyWidget();
    CamBatchSearchHeaderView *GetHeaderView() const { return m_pHeader; }

    virtual QString GetIconToolTip(const QModelIndex &index);
    virtual QString GetTextToolTip(const QModelIndex &index);
    virtual QStandardItemModel *GetSourceModel() = 0;
    virtual QSortFilterProxyModel *GetProxyModel();

public slots:
    void SlotExpandAll();
    void SlotCollapseAll();
    void SlotUpdateFilter(const QString &strFitlerText);

protected:
    // Applies m_Mode to the subclass's model, proxy and empty style.
    virtual void UpdateMode() = 0;
    virtual void UpdateEmptyStyle();
    virtual void ToggleCheck(QAbstractItemModel *model, QModelIndex index);

    void mousePressEvent(QMouseEvent *event) override;

    void SetExpandedRecursive(QAbstractItemModel *model, QModelIndex index, const bool &expanded);
    void SaveExpandedStateRecursive(const QModelIndex &index, const int &role);
    void RestoreExpandedStateRecursive(const QModelIndex &index, const int &role);
    void InitDelegate();
    void InitHeader();

    TABLE_MODE m_Mode;
    QSortFilterProxyModel *m_pProxyModel = nullptr;
    BorvGroupTableDelegate *m_pDelegate = nullptr;
    CamBatchSearchHeaderView *m_pHeader = nullptr;
    BorvHintPanel *m_pEmptyWidget = nullptr;
    BorvFilterTextBar *m_pFilterTextBar = nullptr;

private:
    // The view's index of a source index (the source itself when no proxy is installed).
    QModelIndex ViewIndex(const QModelIndex &source);
};
