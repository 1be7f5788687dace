#pragma once
// The information page of a managed server's settings (add wizard, edit window): name,
// connection type (address and port, or Farlink ID), HTTPS, administrator account and password,
// "Test Connection" and the search button. Import / Export turn it into the members of the
// host's "BORV.Vantory.CMS.SlavecrvWizard" calls; the texts the page carries from a load without
// showing them (id, enabled, version, model, camera count) are its hidden data. The password is
// never filled from outside: it holds only what the user types, and while editing an empty field
// means "keep the stored password" (the member is then left out). GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvIconButton;
class BorvLineEdit;
class BorvSyncingWidget;
class CMSPageMgr;
class QLabel;

struct CMSFormHiddenData
{
    QString id;
    QString enable = QStringLiteral("1");
    QString version;
    QString model;
    QString camCnt = QStringLiteral("-1");
};

class CMSPageInfo : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    enum TestConnReason : int
    {
        TEST_ONLY = 0,
        TEST_GO_NEXT = 1,
        TEST_THEN_SAVE = 2,
    };

    CMSPageInfo(QWidget *parent, CMSPageMgr *mgr);

    void Import(const Json::Value &data);
    void Export(Json::Value &out) const;
    bool IsLegal();
    void ValidateLineEdit();
    void SendTestWebapi(TestConnReason reason);
    // The error text of a test reply; empty when the test passed.
    QString GetErrString(bool success, const Json::Value &reply) const;
    const CMSFormHiddenData &GetHiddenData() const { return m_hidden; }

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetConnTypeCombo() const { return m_connType; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvCheckBox *GetHttpsBox() const { return m_https; }
    BorvLineEdit *GetFarlinkEdit() const { return m_farlink; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    BorvSyncingWidget *GetTestStatus() const { return m_testStatus; }

    void TestOnlyCallback(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void TestGoNextCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void TestThenSaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

signals:
    void SigTestGoNextDone(bool blSuccess);

public slots:
    void SlotValidateIpPort();
    void SlotSearch();
    void SlotConnTypeChanged();
    void SlotTestConn();

private:
    QLabel *NewLabel(const QString &text);
    // Another server of the host has the typed address and port.
    bool IpPortTaken() const;
    void ShowError(const QString &text);

    CMSPageMgr *m_mgr = nullptr;
    CMSFormHiddenData m_hidden;
    BorvLineEdit *m_name = nullptr;
    BorvComboBox *m_connType = nullptr;
    QLabel *m_ipLabel = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvIconButton *m_searchBtn = nullptr;
    QLabel *m_portLabel = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvCheckBox *m_https = nullptr;
    QLabel *m_farlinkLabel = nullptr;
    BorvLineEdit *m_farlink = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvButton *m_testBtn = nullptr;
    BorvSyncingWidget *m_testStatus = nullptr;
};
