#pragma once
// The hub behind the action-rule editor and wizard. It owns the rule's four pages (information,
// event, action, schedule), fetches in two phases what the pages offer (cameras, I/O modules,
// access controllers, doors and access rules, transaction devices, speaker groups, audio
// patterns, analytics tasks and groups; then the presets and patrols of the rule's cameras),
// keeps the replies in per-server caches, answers the pages' queries over those caches, checks
// the rule and sends "Save" v3 of "BORV.Vantory.ActionRule".
//
// Contract:
// - Server ids: 0 is the signed-in server; another id is a recording server reached through the
//   host's redirect. Every reply handler learns the server a request was for from its IdHolder
//   owner (0 without one).
// - Phase one is one request group created with its report-abort flag: a request that is aborted
//   or fails counts as a failed reply (its cache stays empty or takes the placeholder) and phase
//   two still starts, so the window is never left masked. SigEnumDataDone follows whenever the
//   pending preset/patrol count returns to 0; the windows act on the first one only.
// - Replies are read with the typed readers; a member of another type is a missing value, and
//   at most kMaxRecords records of one reply are filed.
// - The saved record, and the parameters of the external test requests, reach the journal only
//   in redacted form: no action password, IFTTT key or webhook token is ever logged. The test
//   requests send "key" (IFTTT) and "password" (webhook) encrypted; "Save" sends the actions'
//   "password" and "iftttKey" only inside the encrypted block, as "actSecrets" (SealActionSecrets),
//   and the events' incoming-webhook tokens there too, as "evtSecrets" (SealEventTokens).
// - Replies reach the manager, and the field sets it forwards them to, only while they exist.
// GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include <array>

#include "store/BorvAppsStatus.h"
#include "webapi/WebApiErrorUtils.h"

class ActionFieldSet;
class ActionPage;
class AudioPatternInfo;
class BorvWizardPage;
class Destructible;
class EventFieldSet;
class EventPage;
class InfoPage;
class SchedulePage;
class QWidget;

enum ActRulePageId : int
{
    ACTRULE_PAGE_INFO = 0,
    ACTRULE_PAGE_EVENT = 1,
    ACTRULE_PAGE_ACTION = 2,
    ACTRULE_PAGE_SCHEDULE = 3,
};

typedef QList<QPair<QString, int>> ActRuleNameIdList;

class ActRulePageMgr : public QObject
{
    Q_OBJECT
public:
    static const int kScheduleSlots = 336;
    static const int kMaxRecords = 20000;

    ActRulePageMgr(QWidget *parent, const Json::Value &ruleList, QString ruleName);
    ~ActRulePageMgr() override;

    // ---- pages ----
    InfoPage *GetInfoPage();
    EventPage *GetEventPage();
    ActionPage *GetActionPage();
    SchedulePage *GetSchedulePage();
    // A new wizard page showing the page of that id; null for any other id.
    BorvWizardPage *GetWizardPage(ActRulePageId id);
    void InitRemainPage();
    void ResetContent();
    void SetUserInput(const Json::Value &rule);
    bool IsDirty();
    bool IsLocked();
    QWidget *GetParentWidget() const { return m_parent; }
    const QString &GetRuleName() const { return m_ruleName; }
    int GetMultiRuleId() const { return m_multiRuleId; }
    const Json::Value &GetRuleList() const { return m_ruleList; }

    // ---- enumeration ----
    void EnumData();
    void EnumRecCamCap(int crvId);
    void EnumRecAcsCtrlerDoor(int crvId);
    void EnumRecIpSpeakerGrp(int crvId);
    int EnumRecAdoPatternData(int crvId);
    void EnumPresetPatrol(int crvId, int camId);
    bool IsAppCrvServiceEnabled(ADDON_SERVICE service) const;
    QList<int> GetSelectedDevTypeCrvIdList(int src) const;
    static QList<int> GetRecCrvIdList();
    int GetPendingCount() const { return m_pending; }
    int GetAppCrvId() const;

    // ---- queries ----
    ActRuleNameIdList GetCamNameIdList(int crvId, ActRulePageId page) const;
    ActRuleNameIdList GetIOModuleNameIdList(int crvId, ActRulePageId page) const;
    ActRuleNameIdList GetDoorNameIdList(int crvId) const;
    ActRuleNameIdList GetAcsCtrlerNameIdList(int crvId) const;
    ActRuleNameIdList GetAcsRuleNameIdList(int crvId) const;
    ActRuleNameIdList GetPosNameIdList(int crvId) const;
    ActRuleNameIdList GetIpSpeakerNameIdList(int appCrvId, int crvId, ActRulePageId page) const;
    ActRuleNameIdList GetIpSpeakerGrpNameIdList() const;
    ActRuleNameIdList GetRecIpSpeakerGrpNameIdList(int crvId) const;
    ActRuleNameIdList GetQvaNameIdList() const;
    ActRuleNameIdList GetQvaGrpNameIdList() const;
    ActRuleNameIdList GetAdoPatternList(int crvId) const;
    void GetAdoPatternInfo(int crvId, AudioPatternInfo &info) const;
    ActRuleNameIdList GetCamPresetList(int crvId, int camId) const;
    ActRuleNameIdList GetCamPatrolList(int crvId, int camId) const;
    ActRuleNameIdList GetReturnPosList(int crvId, int camId);
    bool HasPresetPatrolCache(int crvId, int camId) const;
    bool GetCamCap(int crvId, int camKey, Json::Value &out) const;
    bool GetIOModuleCap(int crvId, int key, Json::Value &out) const;
    bool HasPresetCap(int crvId, int camKey) const;
    bool IsCrvCamLoaded(int crvId) const { return m_cams.contains(crvId); }
    bool HasDoorCap(int crvId) const { return m_doors.contains(crvId); }
    bool HasAcsCtrlerCap(int crvId) const { return m_acsCtrlers.contains(crvId); }
    bool HasRecSpeakerGrpData(int crvId) const { return crvId == 0 || m_speakerGrps.contains(crvId); }
    bool HasAdoPatternData(int crvId) const { return m_adoPatterns.contains(crvId); }
    bool IsQvaPeopleCounting(int taskId) const;
    bool IsQvaMd(int taskId) const;
    bool IsSupportQva() const;
    int GetRemoteCamCapId(int camId);
    int GetRemoteIOModuleId(int id);
    int GetInfoRuleType();
    bool HasHomeModeEvt();
    bool HasHomeModeAct();
    QList<QString> GetRuleNameList() const;

    // ---- save and external requests ----
    void PreSave();
    bool IsReasonable(QString &eventText);
    void SendSaveWebapi();
    Json::Value ExportAllPageData();
    // The record as the journal shows it: action passwords, IFTTT keys and webhook tokens left
    // out, every other secret-named member masked.
    static std::string LoggableRecord(const Json::Value &record);
    // Takes the actions' "password" and "iftttKey" out of the record into its member
    // "actSecrets", an array of {"password", "iftttKey"} in the order of "actions" (the server
    // puts them back by position), and answers the names to encrypt: {"actSecrets"}.
    static QList<std::string> SealActionSecrets(Json::Value &record);
    // Takes the events' "evtWebhookToken" out of the record into its member "evtSecrets", an
    // array of {"evtWebhookToken"} in the order of "events" (empty for an event without one),
    // and answers the names to encrypt: {"evtSecrets"}.
    static QList<std::string> SealEventTokens(Json::Value &record);
    void ShowServDisconnectMsg(const QString &serverName);
    void GetRefreshWebhookToken(EventFieldSet *fieldSet, int crvId);
    void TestSendReqIFTTT(ActionFieldSet *fieldSet, Json::Value &params);
    void TestSendReqWebhook(ActionFieldSet *fieldSet, Json::Value &params);
    // The occupancy counters of the last SlotUpdateSchedule.
    const std::array<int, kScheduleSlots> &GetOccupancy() const { return m_occupancy; }
    // The question of a notification rule whose server has no channel enabled, with its link
    // "#notification" to the notification app.
    static QString NotiConfirmText();
    // The open confirmation of a notification rule (null when none).
    QWidget *GetNotiConfirmBox() const;

    // Reply handlers (public for the callback adapters).
    void CamListBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void RecCamListBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void IOModuleBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void AcsCtrlerBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void DoorBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void AcsRuleBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void PosBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void LocalAdoPatternBack(bool ok, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible> owner);
    void RecAdoPatternBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void SpeakerGrpBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void QvaTaskBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void QvaGrpBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void PresetBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void PatrolBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void NotiStatusBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner);
    // The server id an owner carries (0 when missing or of another type).
    static int OwnerCrvId(const QSharedPointer<Destructible> &owner);

signals:
    void SigEnumDataDone();
    void SigCheckMask();
    void SigEnumPresetPatrolDone();
    void SigEnumRecAcsCtrlerDoorDone();
    void SigEnumRecIpSpeakerGrpDone();
    void SigEnumRecAdoPatternDone();
    void SigRuleTypeChanged();
    void SigSendSaveWebapi();
    // The user chose not to save after the notification question: the rule stays as edited.
    void SigSaveCancelled();
    void SigScheduleConflict();
    void SigGetSaveCallback(bool blSuccess, VTRY_WEBAPI_ERR_CODE ErrCode);
    void SigShowServDisconnectMsg(QString strServName);
    void SigEnumRecCamCapDone();
    void SigUpdateCmbCamCapDone();
    void SigTextCopyDone();

public slots:
    void SlotUpdateSchedule();
    void SlotEnumDataPhase2();
    void SlotEnumPresetPatrolDone();
    void SlotEnumRecAcsCtrlerDoorDone();

private:
    typedef QMap<int, QMap<int, Json::Value>> RecordCache;

    Json::Value FindRule(const QString &name) const;
    void SendAcsCtrlerDoor(int crvId, int owner, QList<int> &ids);
    void FileCameras(const Json::Value &data, int h);
    static void FilePlaceholder(RecordCache &cache, int h);
    static ActRuleNameIdList NamesById(const RecordCache &cache, int crvId, int defaultId);
    void ShowNotiConfirm();
    void SlotNotiLink(const QString &link);

    QWidget *m_parent = nullptr;
    QString m_ruleName;
    int m_pending = 0;
    int m_multiRuleId = -1;
    InfoPage *m_info = nullptr;
    EventPage *m_event = nullptr;
    ActionPage *m_action = nullptr;
    SchedulePage *m_schedule = nullptr;
    Json::Value m_ruleList;

    RecordCache m_cams;
    RecordCache m_ioModules;
    RecordCache m_acsCtrlers;
    RecordCache m_doors;
    RecordCache m_acsRules;
    QMap<int, QMap<int, Json::Value>> m_presets;
    QMap<int, QMap<int, Json::Value>> m_patrols;
    RecordCache m_pos;
    QMap<int, int> m_camIdMap;
    QMap<int, int> m_ioModuleIdMap;
    QMap<int, Json::Value> m_speakerGrps;
    QMap<int, Json::Value> m_adoPatterns;
    QMap<int, Json::Value> m_qvaTasks;
    QMap<int, Json::Value> m_qvaGrps;
    std::array<int, kScheduleSlots> m_occupancy{};
    QPointer<QWidget> m_notiBox;
};
