#pragma once
// The "Failover Server" tab of the central-management app on a host with the failover add-on
// (service 14): every failover server the host manages (slave mode 1), from one
// "BORV.Vantory.CMS.SlavecrvList" "Load", grouped by status ("failover") or model, filtered by
// name or address, painted by CMSServerDelegate in failover-server mode, each row expandable to
// the recording servers it protects. The frame, the loading and its states, the shared actions
// and their questions are CMSServerListBase's; the rules CMSServerListRules's. The protected
// servers come from the recording-server list's last reply (SlotRecServDataChanged, its
// read-only snapshot shared rather than copied): one pass over it per fill builds the
// id-to-servers map ("-2" protects a server by every failover server; parts that are not ids are
// skipped).
//
// Actions: add (wizard, slave mode 1), edit, enable, disable, delete, stop a restoration, replace
// the protected server (ReplaceServWin) and stop a failover from a row's link. A stop-restoration
// or replacement call covers the window until its reply; a refusal of one of the failover calls
// shows its error. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QString>

#include "apps/cms/CMSServerListBase.h"

class BorvButton;
class BorvMenuButton;
class BorvTickButton;
class CMSCustomShortcutCreator;
class CMSCustomShortcutLauncher;

class CMSFailoverServerWidget : public CMSServerListBase
{
    Q_OBJECT
public:
    explicit CMSFailoverServerWidget(QWidget *parent);
    ~CMSFailoverServerWidget() override;

    void RetranslateUi() override;
    // An action button or entry by name ("add", "addServer", "delete", "edit", "enableBtn",
    // "enable", "disable", "advanced", "stopRecover", "replace"), else a view-menu entry.
    QWidget *GetButton(const QString &name) const;
    CMSCustomShortcutCreator *GetShortcutCreator() const { return m_creator; }
    CMSCustomShortcutLauncher *GetShortcutLauncher() const { return m_launcher; }

    // The answer of a stop-restoration or a stop-failover call: the cover comes off, a refusal
    // shows its error, a success reloads.
    void FailoverCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void ReplaceBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigJumpToRec(int CrvId);

public slots:
    // The recording-server list's records, shared read-only (not copied); null stands for none.
    void SlotRecServDataChanged(QSharedPointer<const Json::Value> recServData);
    void SlotUpdateBtnStatus() override;
    void SlotAddServer() override;
    void SlotStopRecover();
    void SlotReplaceServ();
    void SlotStopFailoverByLink(int CrvId) override;

private:
    void AfterFrameLoad() override;
    void BeforeFill() override;
    bool FillItem(QStandardItem *item, const Json::Value &record, bool isNew) override;
    void EditServer(int id, const QString &name) override;
    void InitActionButtons();
    void InitShortcuts();
    void ShowRefusal(const Json::Value &data);
    void SendFailoverCall(const QString &method, const Json::Value &params,
                          void (CMSFailoverServerWidget::*back)(bool, const Json::Value &,
                                                                const Json::Value &,
                                                                QSharedPointer<Destructible>));

    CMSCustomShortcutCreator *m_creator = nullptr;
    CMSCustomShortcutLauncher *m_launcher = nullptr;
    // Never null; written by no one (the recording-server list replaces its snapshot instead).
    QSharedPointer<const Json::Value> m_recData{new Json::Value};
    // The protected servers of the recording-server data, made once per fill of the rows.
    CMSServerListRules::ProtectedIndex m_protected;
};
