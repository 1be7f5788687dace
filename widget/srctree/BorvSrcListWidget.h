#pragma once
// The source panel that apps embed to offer their sources (layout editors, the e-map editor,
// the camera group and speaker group editors, the camera pickers): a header (title, filter
// field, server, mode and sort menu) above the source tree. It forwards the owner's calls to
// the tree, turns the header's choices into tree operations (which server or list the tree
// shows, the text filter, the sort order) and lays a translucent veil over itself while it is
// disabled. Every load ends sorted by name, ascending. GUI thread only.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>

#include "widget/srctree/BorvSrcTreeWidget.h"

class BorvLoadingMask;
class BorvSrcHeaderWidget;
class EmapPlacedItem;
class QTreeWidgetItem;

typedef int LAYOUT_TYPE;

class BorvSrcListWidget : public QWidget
{
    Q_OBJECT
public:
    BorvSrcListWidget(QWidget *parent, SRC_LIST_MODE mode);

    virtual void RetranslateUi();
    virtual void SetCategByLayoutType(LAYOUT_TYPE type);

    void SetSelectEnable(bool enable);
    void ClearSelection();
    void ClearTextFilter();
    QList<QTreeWidgetItem *> GetSelectedItems() const;
    void SetDragScopeId(const QByteArray &scopeId);
    void SetSrcListMode(SRC_LIST_MODE mode);
    void SetArchMode(int archId);
    void SetItemAvailable(const BorvSrcItem &item, bool available);
    void SetListFilter(const QList<const EmapPlacedItem *> &placed, const QPair<EMAP_ITEM_TYPE, QString> &edited);
    void SetListFilter(const QList<BorvSrcItem> &excluded);
    void SetListFilter(const QSet<QString> &keys);
    void SetListFilterHiding(const QSet<QString> &hiddenKeys);
    int GetItemStatus(const BorvSrcItem &item) const;
    QList<int> GetItemStatuses(const QList<BorvSrcItem> &items) const;
    QString GetItemName(const BorvSrcItem &item) const;
    int GetItemDeviceType(const BorvSrcItem &item) const;
    void LoadSrcList();
    void UpdateSrcList();
    // Switches the tree after checking a recording server's connection (by id when known).
    void UpdateSrcTree(BorvSrcTreeWidget::ListMode mode, const QString &name, int crvId = -1);

    BorvSrcTreeWidget *GetTree() const { return m_tree; }
    BorvSrcHeaderWidget *GetHeader() const { return m_header; }
    bool IsVeilShown() const;

signals:
    void SigListLoadStart();
    void SigListLoadDone();
    void SigListModeChanged();
    void SigItemSelectedCount(int Count);
    void SigItemDrop();
    void SigItemSelectionChanged();
    void SigRequestReFilter();

public slots:
    void SlotModeClicked(BorvSrcTreeWidget::ListMode Mode, const QString &strText, int CrvId = -1);
    void SlotFilterTextChanged(QString strFilterText);
    void SlotChangeSort(Qt::SortOrder Order, SRC_TREE_SORT_TYPE Type);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UpdateVeil();

    QWidget *m_content = nullptr;
    BorvSrcHeaderWidget *m_header = nullptr;
    BorvSrcTreeWidget *m_tree = nullptr;
    BorvLoadingMask *m_mask = nullptr;
    // While the header loads (and picks its default view), before the tree is built again.
    bool m_headerLoading = false;
};
