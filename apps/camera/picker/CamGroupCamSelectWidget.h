#pragma once
// The two-list camera picker: the device source tree on the left (in the caller's
// SRC_LIST_MODE), the add and remove arrows in the middle, the chosen cameras
// (SelectedCamListWidget) on the right. Cameras move right with the right arrow or by dragging
// them from the tree onto the list; they leave with the left arrow, a row's remove icon or a drag
// back onto the tree. A chosen camera is hidden in the tree (the chosen-id set is the tree's
// filter), so it cannot be chosen twice. Drags travel only between the two halves of the same
// picker (a scope id made from a fresh UUID). Only drops from the source tree add cameras; a drop
// of the list's own rows adds nothing.
//
// Contract: nothing is loaded before the first show, which loads the tree and switches its
// selection on. The left arrow removes rows without a removal signal; the remove icon and drags
// out go through SelectedCamListWidget::SlotRemoveCamItems and its signals. Callers read the
// result with GetSelectedCamList (row order). GUI thread only.

#include <QByteArray>
#include <QHash>
#include <QItemSelection>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "widget/srctree/BorvSrcTreeWidget.h"

class BorvButton;
class BorvDevInfo;
class BorvLoadingMask;
class BorvSrcListWidget;
class QStandardItem;
class QTreeWidgetItem;
class SelectedCamListWidget;

class CamGroupCamSelectWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool blTransparentBg READ IsTransparentBg WRITE SetTransparentBg)
public:
    CamGroupCamSelectWidget(QWidget *parent, SRC_LIST_MODE mode);
    ~CamGroupCamSelectWidget() override;

    // The chosen cameras in row order: ids, name and server id (the rest keeps its defaults).
    QList<BorvDevInfo> GetSelectedCamList() const;
    // GetSelectedCamList's size, without making the list.
    int GetSelectedCamCount() const;
    // Calls visit with each chosen camera in row order, as GetSelectedCamList lists it, until
    // visit returns false; returns whether every camera was visited. The record handed to visit
    // is reused for the next row: a caller that keeps it copies it.
    bool VisitSelectedCams(const std::function<bool(const BorvDevInfo &)> &visit) const;
    void UpdateSelectedCamList(const QList<BorvDevInfo> &cameras);
    void ClearSelectedCamList();
    void InsertToSelectedCamList(const BorvDevInfo &camera, const QString &sortValue);
    // The chosen list's row of a camera, not yet in the list.
    // A row of the chosen list; crvNames, when given, keeps the server names already read, so
    // that a batch of rows reads each server once.
    QStandardItem *MakeSelectedCamItem(const BorvDevInfo &camera, const QString &sortValue,
                                       QHash<int, QString> *crvNames = nullptr) const;
    SelectedCamListWidget *GetSelectedCamListWidget() const { return m_selectedList; }
    BorvSrcListWidget *GetCamSrcListWidget() const { return m_srcList; }
    void SetEnabled(bool enabled);
    void SetTransparentBg(bool transparent);
    bool IsTransparentBg() const { return m_transparentBg; }
    virtual QString GetSortValue(QTreeWidgetItem *item);
    // The name of a camera's server as the rows show it (the local host's text for the host).
    static QString GetCrvName(int crvId);

    // Keeps a device out of the tree whether or not it is chosen (a device that may be chosen in
    // one place only, already chosen elsewhere); applied with the next filter.
    void HideDevice(int crvId, int id);

    // For tests and galleries.
    BorvButton *GetRightArrow() const { return m_rightArrow; }
    BorvButton *GetLeftArrow() const { return m_leftArrow; }
    QSet<QString> GetChosenIds() const { return m_chosenIds; }
    QByteArray GetDragScopeId() const { return m_scopeId; }
    bool IsMasked() const;

public slots:
    void SlotSetCamSrcListFilter();
    void SlotRemoveSelectedCamItem(const QStringList &UniqueIdList);
    void SlotBtnRightArrowClicked();
    void SlotBtnLeftArrowClicked();
    void SlotUpdateBtnRightArrow();
    void SlotUpdateBtnLeftArrow(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The chosen ids and the tree keys they hide change together.
    void AddChosen(const QString &uniqueId);
    void RemoveChosen(const QString &uniqueId);
    void ReserveChosen(int more);

    QByteArray m_scopeId;
    SRC_LIST_MODE m_mode;
    bool m_loaded = false;
    bool m_transparentBg = false;
    QSet<QString> m_chosenIds;
    // The tree's keys ("<item id>_<server id>") of the chosen cameras.
    QSet<QString> m_chosenKeys;
    // The tree's keys of the devices hidden for good (HideDevice).
    QSet<QString> m_hiddenKeys;
    BorvSrcListWidget *m_srcList = nullptr;
    BorvButton *m_rightArrow = nullptr;
    BorvButton *m_leftArrow = nullptr;
    SelectedCamListWidget *m_selectedList = nullptr;
    BorvLoadingMask *m_mask = nullptr;
    // The laid-out chosen-list row MakeSelectedCamItem copies (made at first use).
    mutable std::unique_ptr<QStandardItem> m_rowPrototype;
};
