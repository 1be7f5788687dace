#pragma once
// The "Cameras" page of an archiving task: the source server's cameras in a table with a tick
// each, under an "All Cameras" row. Cameras the task archived before but the source no longer
// lists follow as greyed, unselectable "Deleted" rows.
//
// Contract:
// - ListCam(true, reply) rebuilds from the reply's "data"."cameras" plus the stored ids the reply
//   lacks (deleted rows), then ticks the stored selection and commits; a failed listing leaves
//   the rows. Import and LoadTaskCam rebuild from the task's stored "cameras". All three end with
//   the list loaded; ListCam and LoadTaskCam emit SigListCamDone.
// - Export gives "camIds" (empty when "All Cameras" is ticked, else the ticked ids joined by ",")
//   and "camInfo" (the ticked cameras' records, null when none is ticked).
// - With "All Cameras" ticked only that row is shown, and every other row carries its tick.
//   Ticking it sets all rows in one model change, so a click stays within a frame with 10,000
//   cameras. Readers bound the camera count. GUI thread only.

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include <vector>

#include <json/json.h>

#include "widget/mixin/BorvRevertable.h"

class ArchivingPageMgr;
class BorvCheckBoxHeaderView;
class BorvLoadingMask;
class BorvTable;
class BorvTableDelegate;
class QSortFilterProxyModel;
class QStandardItemModel;

enum ArchivingCamerasColumn : int
{
    ARCH_CAM_COL_NAME = 0,
    ARCH_CAM_COL_IP = 1,
    ARCH_CAM_COL_OCCUPIED = 2,
    ARCH_CAM_COL_SELECT = 3,
};

class ArchivingCamerasPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    ArchivingCamerasPage(QWidget *parent, ArchivingPageMgr *mgr);

    void Import();
    void LoadTaskCam();
    void ListCam(bool blSuccess, const Json::Value &reply);
    Json::Value Export() const;
    bool IsLegal() const;
    bool IsListLoaded() const { return m_listLoaded; }
    // The record a camera entry is exported as.
    static Json::Value ExportRecord(const Json::Value &entry);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    QStandardItemModel *GetModel() const { return m_model; }
    QSortFilterProxyModel *GetProxy() const { return m_proxy; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    BorvLoadingMask *GetPageMask() const { return m_pageMask; }
    // Ticks or unticks the row as a click on its box does.
    void SetRowChecked(int row, bool checked);
    bool IsRowChecked(int row) const;

signals:
    void SigListCamDone();

public slots:
    void SlotHeaderChecked(int LogicalIndex);
    void SlotUpdateCheckedUi(QModelIndex Index);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitTable();
    void ClearRows();
    void InsertAllRow();
    void InsertItem(const Json::Value &entry, bool present);
    void RebuildFromTask();
    void UpdateSelectedCam();
    void UpdateCheckAllUi();
    void SetFilterAll(bool allOnly);

    ArchivingPageMgr *m_mgr = nullptr;
    bool m_listLoaded = false;
    bool m_oneTimeMaskShown = false;
    QSet<int> m_committed;
    // The export record of each model row (null for the "All Cameras" row), in row order.
    std::vector<Json::Value> m_records;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    BorvTable *m_table = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvLoadingMask *m_pageMask = nullptr;
    QColor m_presentColor;
    QColor m_deletedColor;
    QString m_unknownText;
    QString m_deletedText;
};
