#pragma once
// The "Recording Server" tab of the central-management app on a host: every recording server the
// host manages (slave mode 0), from one "BORV.Vantory.CMS.SlavecrvList" "Load" call, grouped by
// status ("recServ") or by model, narrowed by a filter text (name or address), sorted by name,
// address, creation (id) or version, painted by CMSServerDelegate. The frame, the loading and
// its states, the shared actions and their questions are CMSServerListBase's; the readers and
// rules CMSServerListRules's.
//
// A load's reply is read on a pool thread (CMSServerListRules::ReadList: the records, each row's
// roles but the partner list, the status counts) and handed to the GUI thread ready, which only
// puts it into the category frame and the model; a read overtaken by a newer load or outliving
// the list is dropped. A load whose records differ from the kept ones hands them to the
// failover-server list (SigRecServDataChanged).
//
// The action buttons (Add, Delete, Edit, Enable, Lock, Advanced) and the list's context menu act
// on the selected servers: the list calls of "BORV.Vantory.CMS.SlavecrvList" mark the rows busy
// until a load shows the outcome; "BORV.Vantory.CMS.Failover" "ManualFailover" and
// "ManualRestore" mark the row configuring, and a refusal shows the server's error and reloads.
// Lock, Unlock and Disable are refused here while a server concerned is incompatible. Deleting
// or disabling asks first when a server is migrating cameras (any task of the host) or
// exporting recordings; those checks may answer later, and the question waits for them.
// Below the list the app panel (CMSAppPanel) opens the apps of the selected server. GUI thread
// only.

#include <QList>
#include <QModelIndex>
#include <QString>

#include "apps/cms/CMSServerListBase.h"

class CMSAppPanel;
class QPushButton;

class CMSServerWidget : public CMSServerListBase
{
    Q_OBJECT
public:
    explicit CMSServerWidget(QWidget *parent);
    ~CMSServerWidget() override;

    void SelectFailoverCateg();
    void RetranslateUi() override;

    // The "Add Server" and "Add Batch" entries of the Add button.
    QWidget *GetAddButton() const { return m_addBtn; }
    QWidget *GetAddBatchButton() const { return m_addBatchBtn; }
    // Action names for GetActionButton: "add", "addServer", "addBatch", "delete", "edit",
    // "enableBtn", "enable", "disable", "lockBtn", "lock", "unlock", "lockSelected", "lockAll",
    // "unlockSelected", "unlockAll", "advanced", "startFailover", "stopFailover".
    CMSAppPanel *GetAppPanel() const { return m_appPanel; }

signals:
    // The kept records changed: their read-only snapshot (shared, never written again).
    void SigRecServDataChanged(QSharedPointer<const Json::Value> data);
    void SigJumpToFailover(int FailoverCrvId);
    // "Add Server" (the button entry, the empty hint's link): the window opens the add wizard.
    void SigAddServer();
    // "Add Batch": the window opens the batch-add window.
    void SigAddBatch();
    // "Edit" (button, context menu, double click) on a server that is not busy: the window opens
    // its edit window.
    void SigEditServer(int CrvId, const QString &strName);

public slots:
    void SlotUpdateBtnStatus() override;
    void SlotBeforeLoad(const BorvWebApiStore *pStore) override;
    void SlotAddServer() override;
    void SlotAddBatch();
    void SlotLockSelected();
    void SlotLockAll();
    void SlotUnlockSelected();
    void SlotUnlockAll();
    void SlotStartFailover();
    void SlotStopFailover();
    void SlotStopFailoverByLink(int CrvId) override;

private:
    void BeforeFrameLoad(bool changed) override;
    void AfterFrameLoad() override;
    Json::Value CountsNow() const override;
    bool FillItem(QStandardItem *item, const Json::Value &record, bool isNew) override;
    void AfterFill() override;
    void EditServer(int id, const QString &name) override;
    bool MayAct(const QString &method, const QList<QModelIndex> &rows) override;

    void InitActionButtons();
    void InitContextMenu();
    QPushButton *AddEntry(const QString &name, void (CMSServerWidget::*slot)());
    void SendFailoverWebApi(const QString &method, int crvId);
    void FailoverWebApiBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void UpdateCategPageTab();

    QWidget *m_addBtn = nullptr;
    QWidget *m_addBatchBtn = nullptr;
    CMSAppPanel *m_appPanel = nullptr;
    // An entry asked for before the first load ("Failed Over" when the window opens), and the one
    // the load being shown selects.
    QString m_firstEntry;
    QString m_selectAfterLoad;
};
