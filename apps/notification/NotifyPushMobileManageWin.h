#pragma once
// The window that lists the mobile devices paired for push notifications and unpairs one: the
// Glancer devices of the recording server ("BORV.Vantory.Notification.PushService") or the
// Findlet devices of the CRVM ("BORV.Core.Notification.Push.Mobile"). Loads at construction,
// again on Refresh and after every successful unpair; the first device becomes current after
// each load. Sorting reorders the view only: the unpair request takes the id and category of the
// row the user sees as current. One request at a time. Deleted when closed. GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>

#include "apps/notification/NotifyPushMobileManageInfo.h"
#include "widget/window/BorvWindow.h"

namespace Json {
class Value;
}
class BorvButton;
class BorvMultiSelectTable;
class Destructible;
class NotifyPushMobileManageDelegate;
class QStandardItemModel;

class NotifyPushMobileManageWin : public BorvWindow
{
    Q_OBJECT
public:
    // Item roles of every cell: the device's target id and category.
    static constexpr int kRoleTargetId = 1568;
    static constexpr int kRoleCategory = 1569;

    explicit NotifyPushMobileManageWin(ManageMode mode);

    static QList<NotifyPushMobileManageInfo> LoadMobileList(ManageMode mode, const Json::Value &data);
    // The unpair request's method and parameters for a device.
    static QString UnpairMethod(ManageMode mode);
    static Json::Value UnpairParams(ManageMode mode, int targetId, const QString &category);
    void ReloadTable();

    // For tests, the gallery and screenshots.
    ManageMode GetMode() const { return m_mode; }
    const QList<NotifyPushMobileManageInfo> &GetDevices() const { return m_devices; }
    void SetDevices(const QList<NotifyPushMobileManageInfo> &devices) { m_devices = devices; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    BorvButton *GetRefreshButton() const { return m_refreshBtn; }
    BorvButton *GetUnpairButton() const { return m_unpairBtn; }
    QModelIndex GetCurrentRow() const { return m_currentRow; }

public slots:
    void SlotRefresh();
    void SlotUnpair();
    void SlotConfirmUnpair();
    void SlotCurrentRowChanged(const QModelIndex &current, const QModelIndex &previous);

private:
    void InitUi();
    void InitTable();
    void LoadGlancerData();
    void LoadFindletData();
    void SendList(const char *api, const char *method);
    void ShowFailed();
    void ListCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void UnpairCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

    ManageMode m_mode;
    QList<NotifyPushMobileManageInfo> m_devices;
    QPersistentModelIndex m_currentRow;
    int m_reqId = 0;
    BorvButton *m_refreshBtn = nullptr;
    BorvButton *m_unpairBtn = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    NotifyPushMobileManageDelegate *m_delegate = nullptr;
};
