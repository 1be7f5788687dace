/*
 * Holds one broadcast record and the pages that edit it, and passes whole-editor requests on to
 * whichever pages exist, so a page not yet built adds nothing to the export and blocks nothing.
 * Saving gathers the pages' exports into one request, and SaveCallBack reports its outcome by
 * signal. Pages ask back through this class for what lies outside them, such as another page's
 * type choice or the other broadcasts' names; the names and patterns come from the open app's
 * broadcast tab, looked up at each call.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"

#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDeviceWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfoWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSettingWizard.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace IpSpeakerBroadcastPageMgrFile {

const char *const kApi = "BORV.Vantory.IPSpeaker.Broadcast";

}  // namespace IpSpeakerBroadcastPageMgrFile

IpSpeakerBroadcastPageMgr::IpSpeakerBroadcastPageMgr(QWidget *parent, const Json::Value &task, const QString &name,
                                                     bool editMode)
    : QObject(parent), m_parent(parent), m_task(task), m_name(name), m_editMode(editMode)
{
    // Success and failure share a slot because either one must end the mask raised by
    // UpdatePreloadAdoPattern.
    if (IpSpeakerBroadcastWidget *tab = GetBroadcastWidget()) {
        connect(tab, &IpSpeakerBroadcastWidget::SigAdoPatternUpdateDone, this,
                &IpSpeakerBroadcastPageMgr::SlotAdoPatternUpdated);
        connect(tab, &IpSpeakerBroadcastWidget::SigAdoPatternUpdateFailed, this,
                &IpSpeakerBroadcastPageMgr::SlotAdoPatternUpdated);
    }
}

IpSpeakerBroadcastWidget *IpSpeakerBroadcastPageMgr::GetBroadcastWidget()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_IP_SPEAKER)) {
        // A window listed under this app type but of another class is passed over; the first match
        // ends the search.
        if (auto *speakerApp = qobject_cast<IpSpeakerWidget *>(app)) {
            return speakerApp->GetIpSpeakerBroadcastWidget();
        }
    }
    return nullptr;
}

void IpSpeakerBroadcastPageMgr::SlotAdoPatternUpdated()
{
    // The choice is refilled before the mask goes, so the unmasked editor shows the new list.
    if (m_info) {
        m_info->UpdateAdoPatternContent();
    }
    emit SigUnmask();
}

// Only the first call's parent counts: later calls return the same page and ignore theirs. The
// other two page getters work alike.
IpSpeakerBroadcastPageInfo *IpSpeakerBroadcastPageMgr::GetInfoPage(QWidget *parent)
{
    if (!m_info) {
        m_info = new IpSpeakerBroadcastPageInfo(parent, this);
    }
    return m_info;
}

IpSpeakerBroadcastPageSetting *IpSpeakerBroadcastPageMgr::GetSettingPage(QWidget *parent)
{
    if (!m_setting) {
        m_setting = new IpSpeakerBroadcastPageSetting(parent, this);
    }
    return m_setting;
}

IpSpeakerBroadcastPageDevice *IpSpeakerBroadcastPageMgr::GetDevicePage(QWidget *parent)
{
    if (!m_device) {
        m_device = new IpSpeakerBroadcastPageDevice(parent, this);
    }
    return m_device;
}

// Each call makes a new step, but the information step fills itself from GetInfoPage, so two of
// them would share one page. An id outside the enum gives nullptr.
BorvWizardPage *IpSpeakerBroadcastPageMgr::GetWizardPage(IPSPEAKER_BROADCAST_PAGE_ID id, QWidget *parent)
{
    switch (id) {
    case IPSPEAKER_BROADCAST_PAGE_INFO:
        return new IpSpeakerBroadcastPageInfoWizard(parent, this);
    case IPSPEAKER_BROADCAST_PAGE_SETTING:
        return new IpSpeakerBroadcastPageSettingWizard(parent, this);
    case IPSPEAKER_BROADCAST_PAGE_DEVICE:
        return new IpSpeakerBroadcastPageDeviceWizard(parent, this);
    }
    return nullptr;
}

int IpSpeakerBroadcastPageMgr::GetBroadcastTaskId() const
{
    return JsonIn(m_task, "id", 0);
}

int IpSpeakerBroadcastPageMgr::GetStatus() const
{
    return JsonIn(m_task, "status", 1);
}

bool IpSpeakerBroadcastPageMgr::IsTaskType() const
{
    // False also while no information page exists; a caller that must tell this from a schedule
    // checks GetBuiltInfoPage too, as the settings page does.
    return m_info && m_info->IsTaskType();
}

bool IpSpeakerBroadcastPageMgr::IsAppliedGroupSpeaker() const
{
    return m_info && m_info->IsAppliedGroupSpeaker();
}

Json::Value IpSpeakerBroadcastPageMgr::ExportAllPageData() const
{
    Json::Value task(Json::objectValue);
    if (m_info) {
        m_info->Export(task);
    }
    if (m_setting) {
        m_setting->Export(task);
    }
    if (m_device) {
        m_device->Export(task);
    }
    // Written after the pages, so the status comes from the record given at construction whatever
    // they exported.
    task["status"] = GetStatus();
    Json::Value params(Json::objectValue);
    params["ipSpeakerBroadcast"] = task;
    // The test spares turning the JSON into text when debug logging is off.
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "jsonRet:%s", VTRYJson::Write(params).c_str());
    }
    return params;
}

void IpSpeakerBroadcastPageMgr::ImportAllPageData(const Json::Value &task)
{
    // The information page goes first, since the settings page ends its import by asking for the
    // type here. m_task keeps the constructor's record, so the id and status do not follow this
    // import.
    if (m_info) {
        m_info->Import(task);
    }
    if (m_setting) {
        m_setting->Import(task);
    }
    if (m_device) {
        m_device->Import(task);
    }
}

bool IpSpeakerBroadcastPageMgr::IsDirty()
{
    return (m_info && m_info->IsDirty()) || (m_setting && m_setting->IsDirty()) || (m_device && m_device->IsDirty());
}

bool IpSpeakerBroadcastPageMgr::IsLegal()
{
    // A page not yet built counts as legal, and in IsDirty as unchanged. Call Validate first: the
    // settings page's date mark, for one, is set there and only read here.
    return (!m_info || m_info->IsLegal()) && (!m_setting || m_setting->IsLegal()) && (!m_device || m_device->IsLegal());
}

void IpSpeakerBroadcastPageMgr::Validate()
{
    if (m_info) {
        m_info->ValidateLineEdit();
    }
    if (m_setting) {
        m_setting->ValidateLineEdit();
    }
    if (m_device) {
        m_device->ValidateLineEdit();
    }
}

void IpSpeakerBroadcastPageMgr::CommitChange()
{
    if (m_info) {
        m_info->CommitChange();
    }
    if (m_setting) {
        m_setting->CommitChange();
    }
    if (m_device) {
        m_device->CommitChange();
    }
}

void IpSpeakerBroadcastPageMgr::SendSaveWebapi()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerBroadcastPageMgr>(this, &IpSpeakerBroadcastPageMgr::SaveCallBack));
    SendWebApi(QString::fromLatin1(IpSpeakerBroadcastPageMgrFile::kApi), QStringLiteral("Save"), 1, 0,
               ExportAllPageData(), callback);
}

void IpSpeakerBroadcastPageMgr::SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                             QSharedPointer<Destructible>)
{
    // A failure whose reply has no "error" member opens no box, yet SigSaveDone still reports it
    // below.
    if (!success && data.isObject() && data.isMember("error")) {
        // The text of its code, else the server's own words, else the general failure.
        m_lastMsg = BorvMsgWidget::ShowMsgBox(m_parent, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    const Json::Value &sent = VTRYJson::MemberOrNull(params, "ipSpeakerBroadcast");
    if (sent.isObject()) {
        m_name = QString::fromStdString(JsonIn(sent, "name", ""));
    }
    emit SigSaveDone(success);
}

QStringList IpSpeakerBroadcastPageMgr::GetBroadcastNameListExcludeSelf() const
{
    IpSpeakerBroadcastWidget *tab = GetBroadcastWidget();
    QStringList names = tab ? tab->GetBroadcastNameList() : QStringList();
    // The match is exact: with "Bell", "bell" and "Noon" listed and m_name "Bell", the result
    // keeps "bell" and "Noon".
    names.removeAll(m_name);
    return names;
}

void IpSpeakerBroadcastPageMgr::UpdatePreloadAdoPattern()
{
    IpSpeakerBroadcastWidget *tab = GetBroadcastWidget();
    // Without a tab no reload starts, so the mask is not raised: nothing would lift it.
    if (!tab) {
        return;
    }
    tab->UpdateAdoPatternList();
    emit SigMask();
}

Json::Value IpSpeakerBroadcastPageMgr::GetPreloadAdoPatternJson() const
{
    IpSpeakerBroadcastWidget *tab = GetBroadcastWidget();
    return tab ? tab->GetAdoPatternJsonList() : Json::Value();
}
