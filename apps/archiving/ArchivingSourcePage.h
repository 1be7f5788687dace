#pragma once
// The "Source" page of an archiving task: which server the recordings are pulled from (a remote
// server by address, the local host, or a recording server behind a central-management host)
// and with which account, with a test of the sign-in and the LAN search of source servers.
//
// Contract:
// - Export gives "srcCrvId", "hostname", "port" (the field text), "protocol", "username" and
//   "passwd", also of hidden fields. Import selects the source kind first (which resets the
//   fields), then writes and commits the stored values; the stored password fills its field
//   (the host needs it with every sign-in and save; it travels only encrypted).
// - Dirty: address, port, HTTPS, user name or password changed (the source kind does not
//   count). Locked: a shown address, port or user name is not legal, including the address a
//   source replacement refused (SetSerialChangeIp).
// - The test sends a sign-in only while the three fields are legal; its failure shows the
//   source sign-in failure text once. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ArchivingPageMgr;
class BorvButton;
class BorvCheckBox;
class BorvIconButton;
class BorvLineEdit;
class BorvSyncingWidget;
class BorvWidgetCombo;
struct CrvRecord;

class ArchivingSourcePage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    ArchivingSourcePage(QWidget *parent, ArchivingPageMgr *mgr);

    Json::Value Export() const;
    void Import(const Json::Value &v);
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    void ValidateLineEdit();
    QString GetIp() const;
    bool IsOnlyInvalidSerial();
    void SetSerialChangeIp(const QString &ip);
    void ResetSourceFields();

    BorvWidgetCombo *GetSourceCombo() const { return m_source; }
    BorvLineEdit *GetIpEdit() const { return m_ip; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvCheckBox *GetHttpsBox() const { return m_https; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvIconButton *GetSearchButton() const { return m_searchBtn; }
    BorvButton *GetTestButton() const { return m_testBtn; }
    BorvSyncingWidget *GetTestStatus() const { return m_testStatus; }
    const QList<QWidget *> &GetRemoteWidgets() const { return m_remoteWidgets; }

public slots:
    void UpdateInputField();
    void SlotSearch();
    void SlotCrvSelect(const CrvRecord &record);
    void SlotTestConn();
    void SlotTestDone(bool blSuccess, const Json::Value &jsonResp);

private:
    QWidget *NewLabel(const QString &text);
    void InitSourceKinds();

    ArchivingPageMgr *m_mgr = nullptr;
    BorvWidgetCombo *m_source = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvIconButton *m_searchBtn = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvCheckBox *m_https = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvButton *m_testBtn = nullptr;
    BorvSyncingWidget *m_testStatus = nullptr;
    QList<QWidget *> m_remoteWidgets;
};
