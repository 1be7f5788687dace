#pragma once
// Owner of the broadcast editor's pages (information, settings and speakers, each made on its
// first request and reused) for the edit window (IpSpeakerBroadcastEditorWin) and the add wizard
// (IpSpeakerAddBroadcastWizard). It answers the pages (the task's id and status, its type and
// target kind, the other tasks' names, the host's audio patterns, all through the broadcast tab
// of the first open IP speaker app), collects them into one "Save" of
// "BORV.Vantory.IPSpeaker.Broadcast" ({"ipSpeakerBroadcast": task}; a task without a status is
// sent enabled) and reports the reply; a refusal says the server's reason over the parent (the
// text of its code, else the words the server names, else the general failure). The speakers
// page is legal only with a target chosen.
// UpdatePreloadAdoPattern reloads the patterns masked: a successful reload refreshes the pattern
// choice and unmasks, and so does a failed one (the choice then says there is no pattern), so
// the editor is never left masked. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <json/json.h>

#include "widget/window/BorvMsgWidget.h"

class BorvWizardPage;
class Destructible;
class IpSpeakerBroadcastPageDevice;
class IpSpeakerBroadcastPageInfo;
class IpSpeakerBroadcastPageSetting;
class IpSpeakerBroadcastWidget;
class QWidget;

enum IPSPEAKER_BROADCAST_PAGE_ID : int
{
    IPSPEAKER_BROADCAST_PAGE_INFO = 0,
    IPSPEAKER_BROADCAST_PAGE_SETTING = 1,
    IPSPEAKER_BROADCAST_PAGE_DEVICE = 2,
};

class IpSpeakerBroadcastPageMgr : public QObject
{
    Q_OBJECT
public:
    IpSpeakerBroadcastPageMgr(QWidget *parent, const Json::Value &task, const QString &name, bool editMode);

    IpSpeakerBroadcastPageInfo *GetInfoPage(QWidget *parent);
    IpSpeakerBroadcastPageSetting *GetSettingPage(QWidget *parent);
    IpSpeakerBroadcastPageDevice *GetDevicePage(QWidget *parent);
    BorvWizardPage *GetWizardPage(IPSPEAKER_BROADCAST_PAGE_ID id, QWidget *parent);
    IpSpeakerBroadcastPageInfo *GetBuiltInfoPage() const { return m_info; }
    IpSpeakerBroadcastPageSetting *GetBuiltSettingPage() const { return m_setting; }
    IpSpeakerBroadcastPageDevice *GetBuiltDevicePage() const { return m_device; }

    int GetBroadcastTaskId() const;
    int GetStatus() const;
    QString GetName() const { return m_name; }
    bool IsEditMode() const { return m_editMode; }
    bool IsTaskType() const;
    bool IsAppliedGroupSpeaker() const;

    Json::Value ExportAllPageData() const;
    void ImportAllPageData(const Json::Value &task);
    bool IsDirty();
    bool IsLegal();
    void Validate();
    void CommitChange();
    void SendSaveWebapi();

    QStringList GetBroadcastNameListExcludeSelf() const;
    void UpdatePreloadAdoPattern();
    Json::Value GetPreloadAdoPatternJson() const;
    // The broadcast tab of the first open IP speaker app window; nullptr when none is open.
    static IpSpeakerBroadcastWidget *GetBroadcastWidget();
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }

signals:
    void SigBoradcastTypeChanged();
    void SigAppliedTargetChanged();
    void SigSaveDone(bool blSuccess);
    void SigMask();
    void SigUnmask();

private:
    void SlotAdoPatternUpdated();
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    QPointer<QWidget> m_parent;
    Json::Value m_task;
    QString m_name;
    bool m_editMode = false;
    IpSpeakerBroadcastPageInfo *m_info = nullptr;
    IpSpeakerBroadcastPageSetting *m_setting = nullptr;
    IpSpeakerBroadcastPageDevice *m_device = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
