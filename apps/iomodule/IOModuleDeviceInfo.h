#pragma once
// The "Information" page of an I/O module: name, address, port, vendor, model, account and
// password, with a connection test. Vendors are the capability cache's (IOModuleGlobalInfo) in
// lower-case order, models the chosen vendor's. A change of model asks the cache for that
// model's record; its answer puts the vendor's default port in the field
// (IOModuleEditorRules::DefaultPort) and, for a new module, the record's account and password.
// The answer that follows loading a listed module (SetDataByRecord) leaves the module's own port
// as it is; it raises SigDeviceInfoReady (the editor unmasks), and one that follows a model
// change SigVendorOrModelChanged. A failed answer changes nothing.
//
// The name must be a name of at most 32 characters that no other module of the same server has
// (IOModuleEditorRules::IsNameTaken over the list's model); the address a host, the port 1 to
// 65535. The page is locked while name, address or port is invalid (a tab change or Save goes
// to the field). "Test Connection" checks the connection fields and sends "TestConn" ("passWord"
// encrypted) and shows the answer on the page; TestConn from the editor answers with
// SigTestConnFinished instead. The password is never logged. GUI thread only.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <json/json.h>

#include "apps/iomodule/IOModuleEditorRules.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvIconButton;
class IOModuleSearchWindow;
class BorvEditableComboBox;
class BorvLineEdit;
class BorvSyncingWidget;
class Destructible;
class IOModuleGlobalInfo;

class IOModuleDeviceInfo : public QWidget, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    IOModuleDeviceInfo(QWidget *parent, IOModuleGlobalInfo *info, int moduleId);

    int GetId() const { return m_id; }
    QString GetName() const;
    QString GetIp() const;
    int GetPort() const;
    QString GetVendor() const;
    QString GetModel() const;
    QString GetAccount() const;
    QString GetPassword() const;
    IOModuleEditorRules::Device GetDevice() const;

    bool IsLegal();
    bool IsLocked() override { return !IsLegal(); }
    bool IsTestConnRelatedFieldValid();
    bool IsVendorOrModelDirty();
    void SetDataByRecord(const QPersistentModelIndex &row);
    // A new module's server (the add wizard's choice): the name is checked against its modules.
    void SetNewModuleServer(int crvId);
    void TestConn();
    bool IsTesting() const { return m_testReqId != 0; }

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvEditableComboBox *GetVendorCombo() const { return m_vendor; }
    BorvEditableComboBox *GetModelCombo() const { return m_model; }
    BorvLineEdit *GetAccountEdit() const { return m_account; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    // The search window opened last (null once it has closed).
    IOModuleSearchWindow *GetSearchWindow() const;
    BorvSyncingWidget *GetTestIndicator() const { return m_indicator; }

    void TestConnCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigDeviceInfoReady();
    void SigVendorOrModelChanged();
    void SigTestConnFinished(bool blSuccess);

public slots:
    void SlotUpdateAccPassUi(bool blCapSuccess);
    void SlotHandleCapQueryDone(bool blSuccess);
    void SlotVendorChanged(const QString &strVendor);
    void SlotModelChanged(const QString &strModel);
    void SlotTestConnByBtn();
    void SlotShowSearchDlg();
    void SlotFillSearchResult(const QVariantMap &InfoMap);

private:
    void UpdateVendorList();
    void UpdateModelList(const QString &vendor);
    void SelectText(BorvEditableComboBox *box, const QString &text);

    int m_id = 0;
    int m_ownerCrvId = 0;
    QPointer<IOModuleGlobalInfo> m_info;
    bool m_loading = false;
    bool m_vendorOrModelChanged = false;
    bool m_testByBtn = false;
    bool m_keepPort = false;
    QPointer<IOModuleSearchWindow> m_search;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvEditableComboBox *m_vendor = nullptr;
    BorvEditableComboBox *m_model = nullptr;
    BorvLineEdit *m_account = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvButton *m_testBtn = nullptr;
    BorvIconButton *m_searchBtn = nullptr;
    BorvSyncingWidget *m_indicator = nullptr;
    int m_testReqId = 0;
};
