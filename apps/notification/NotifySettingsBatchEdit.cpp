/*
 * Ties the eight wizard pages to two web requests: one loads the privilege profile that fills the
 * camera and I/O module pages, the other saves the schedule for the chosen sources. The pages hold
 * the user's choices, and SaveParams gathers them when Finish runs. Both requests share m_reqId,
 * which is 0 when nothing is running, so starting one aborts the other and each callback clears
 * the id first.
 */
#include "apps/notification/NotifySettingsBatchEdit.h"

#include <json/json.h>

#include "apps/notification/NotifyActRulePage.h"
#include "apps/notification/NotifyCameraPage.h"
#include "apps/notification/NotifyDoorPage.h"
#include "apps/notification/NotifyEventListPage.h"
#include "apps/notification/NotifyIoModulePage.h"
#include "apps/notification/NotifySchedulePage.h"
#include "apps/notification/NotifySpeakerPage.h"
#include "apps/notification/NotifyTransPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/WindowLookups.h"

namespace NotifySettingsBatchEditFile {

const char kScheduleApi[] = "BORV.Vantory.Notification.Schedule";
// The e-mail, SMS and mobile channels.
constexpr int kAllChannels = 7;

std::string Utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

// Gives a null value when the key is absent, so callers need no check of their own. The result is
// a reference into data or to a static, so it must not be kept longer than data lives.
const Json::Value &Member(const Json::Value &data, const char *key)
{
    static const Json::Value kNull;
    const Json::Value *found = VTRYJson::FindMember(data, key);
    return found ? *found : kNull;
}

}  // namespace NotifySettingsBatchEditFile

NotifySettingsBatchEdit::NotifySettingsBatchEdit(const QList<NotifySettingsEvent> &events, int serverId)
    : m_serverId(serverId)
{
    // The wizard deletes itself on closing, so it has to be created with new, and the opener must
    // not use its pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::notification_batch_title));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_WIZARD, SKIN_BORV_WIZARD::WIZARD_MIN_SIZE));
    // 16777215 is Qt's own upper limit for a widget's size, so this lifts any smaller maximum and
    // lets the window be maximized.
    setMaximumSize(16777215, 16777215);
    // All pages are created here rather than on first display. LoadCallBack can therefore fill
    // pages nobody has opened yet, and SaveParams can ask pages the user never reached.
    m_eventPage = new NotifyEventListPage(events, this);
    m_actPage = new NotifyActRulePage(this);
    m_camPage = new NotifyCameraPage(this);
    m_ioPage = new NotifyIoModulePage(this);
    m_speakerPage = new NotifySpeakerPage(serverId, this);
    m_doorPage = new NotifyDoorPage(serverId, this);
    m_transPage = new NotifyTransPage(serverId, this);
    m_schedulePage = new NotifySchedulePage(this);
    SetPage(NotifyBatchSourcePage::PAGE_EVENTS, m_eventPage);
    SetPage(NotifyBatchSourcePage::PAGE_ACTRULES, m_actPage);
    SetPage(NotifyBatchSourcePage::PAGE_CAMERAS, m_camPage);
    SetPage(NotifyBatchSourcePage::PAGE_IOMODULES, m_ioPage);
    SetPage(NotifyBatchSourcePage::PAGE_SPEAKERS, m_speakerPage);
    SetPage(NotifyBatchSourcePage::PAGE_DOORS, m_doorPage);
    SetPage(NotifyBatchSourcePage::PAGE_TRANS, m_transPage);
    SetPage(NotifyBatchSourcePage::PAGE_SCHEDULE, m_schedulePage);
    SetStartId(NotifyBatchSourcePage::PAGE_EVENTS);
}

NotifySettingsBatchEdit::~NotifySettingsBatchEdit()
{
    // The callback adapters are built on this object, so a request that is still running has to be
    // stopped before the object goes away.
    AbortPending();
}

void NotifySettingsBatchEdit::AbortPending()
{
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        // Clearing the id makes a second call do nothing and turns IsBusy false.
        m_reqId = 0;
    }
}

void NotifySettingsBatchEdit::LoadProfile()
{
    AbortPending();
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadProfile"), 1,
                         GetAppCrvId(this), Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsBatchEdit>(
                             this, &NotifySettingsBatchEdit::LoadCallBack)));
}

void NotifySettingsBatchEdit::LoadCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    using NotifySettingsBatchEditFile::Member;
    m_reqId = 0;
    if (!success) {
        // The {0} in the message is replaced by the name of the local host entry in the server
        // list, not by a name looked up from m_serverId.
        const QString host = GlobalStore::GetServerList()->GetLocalhost().GetName();
        BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed).replace(QStringLiteral("{0}"), host),
            ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // If the reply lacks one of these lists, its page is still updated, with a null value.
    m_camPage->UpdateCamData(Member(data, "authCamList"));
    m_ioPage->UpdateIoModuleData(Member(data, "authIOList"));
}

// The sources and event types travel as one id string per kind, while filter is a number and the
// schedule a nested array. GetJsonSchedule adds its key to the same object, so params must already
// be an object by then.
Json::Value NotifySettingsBatchEdit::SaveParams()
{
    using namespace NotifySettingsBatchEditFile;
    Json::Value params(Json::objectValue);
    params["eventTypes"] = Utf8(m_eventPage->GetSelEvtIdListStr());
    params["filter"] = kAllChannels;
    params["actRuleIds"] = Utf8(m_actPage->GetSelectedActIdString());
    params["cameraIds"] = Utf8(m_camPage->GetSelectedCamIdString());
    params["cameraGroupIds"] = Utf8(m_camPage->GetSelectedCamGrpIdString());
    params["ioModuleIds"] = Utf8(m_ioPage->GetSelectedIoModuleIdString());
    params["ctrlerIds"] = Utf8(m_doorPage->GetSelectedDoorIdString());
    params["transDevIds"] = Utf8(m_transPage->GetSelectedTransIdString());
    params["ipSpeakerIds"] = Utf8(m_speakerPage->GetSelectedSpeakerIdString());
    m_schedulePage->GetJsonSchedule(params);
    return params;
}

void NotifySettingsBatchEdit::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    const Json::Value params = SaveParams();
    // A profile load may still be running here. Without the abort its id would be overwritten, and
    // its late callback would set m_reqId to 0 during the save, so IsBusy would be wrong and the
    // destructor would not abort the save.
    AbortPending();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification batch schedule save, event types [%s]",
             params["eventTypes"].asCString());
    m_reqId = SendWebApi(QString::fromLatin1(NotifySettingsBatchEditFile::kScheduleApi),
                         QStringLiteral("SetBatchSchedule"), 1, GetAppCrvId(this), params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsBatchEdit>(
                             this, &NotifySettingsBatchEdit::SaveCallBack)));
}

void NotifySettingsBatchEdit::SaveCallBack(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // The mask set in DoFinish is lifted on success and on failure alike. After a failure the
    // pages still hold their choices, and another Finish collects them afresh.
    UnmaskWithClear();
    if (success) {
        // Closing leads to deletion, so no member is touched after this call.
        SlotClose();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
