#pragma once
// The camera page of the recording export wizard: the cameras of the chosen source ("BORV.
// Vantory.Recording.Export" "CamEnum" with the wizard fields srcCrvId and srcArchId), to tick in
// a table with a check-all header: name, address and, for a server, the connection status or,
// for an archiving task, the occupied size in GB.
//
// Contract: the list reloads only when the source changed since its last load, so ticks survive
// going back to change name, destination or folder. A migrating camera (status 11) cannot be
// ticked, neither by itself nor by the check-all box, and says why in its tooltips. The ids sent
// are the cameras' ids on the recording server when the source is one, in the order the server
// listed them, whatever the table's sorting. A failed load arrives as an empty list and shows
// the empty-state hint. GUI thread only.

#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvWizardPage.h"

class BorvCheckBoxHeaderView;
class BorvMultiSelectTable;
class QStandardItemModel;

class ExportCamPage : public BorvWizardPage
{
    Q_OBJECT
public:
    enum Column : int
    {
        COL_CHECK = 0,
        COL_NAME = 1,
        COL_ADDRESS = 2,
        COL_STATUS = 3,
        COL_COUNT = 4,
    };
    static constexpr int kRoleChecked = Qt::UserRole;
    static constexpr int kRoleCamId = Qt::UserRole + 1;
    static constexpr int kMigrating = 11;

    explicit ExportCamPage(QWidget *parent = nullptr);
    ~ExportCamPage() override;

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    // One table row for a camera record.
    void AddRow(const Json::Value &camera);
    QList<int> GetSelectedCamIds() const;
    void FillSubmitInfo(Json::Value &params) const;
    // The header of column 3 for a source that is (or is not) an archiving task.
    static QString StatusHeader(bool archiving);

    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    int GetCachedSrcCrvId() const { return m_srcCrvId; }
    int GetCachedSrcArchId() const { return m_srcArchId; }

public slots:
    void SlotReloadDone(const BorvWebApiStore *pStore, const RecordPtrList &Records);

private:
    void InitUi();
    void InitHeader();
    void InitExportStore();

    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    int m_srcCrvId = -1;
    int m_srcArchId = -1;
};
