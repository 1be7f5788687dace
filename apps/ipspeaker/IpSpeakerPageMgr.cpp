#include "apps/ipspeaker/IpSpeakerPageMgr.h"

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerWizardPageAdv.h"
#include "apps/ipspeaker/IpSpeakerWizardPageInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/WindowMgr.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace IpSpeakerPageMgrFile {

const char *const kApi = "BORV.Vantory.IPSpeaker";

}  // namespace IpSpeakerPageMgrFile

IpSpeakerPageMgr::IpSpeakerPageMgr(QWidget *parent, const Json::Value &speaker, int ownerCrvId,
                                   const QString &name)
    : QObject(parent), m_parent(parent), m_speaker(speaker), m_ownerCrvId(ownerCrvId), m_name(name)
{
}

IpSpeakerPageMgr::~IpSpeakerPageMgr() = default;

IpSpeakerServerSelectPage *IpSpeakerPageMgr::GetServerPage(QWidget *parent)
{
    if (!m_server) {
        m_server = new IpSpeakerServerSelectPage(parent);
    }
    return m_server;
}

IpSpeakerPageInfo *IpSpeakerPageMgr::GetInfoPage(QWidget *parent, bool editWindow)
{
    if (!m_info) {
        m_info = new IpSpeakerPageInfo(parent, this, editWindow);
    }
    return m_info;
}

IpSpeakerPageAdv *IpSpeakerPageMgr::GetAdvPage(QWidget *parent, bool editWindow)
{
    if (!m_adv) {
        m_adv = new IpSpeakerPageAdv(parent, this, m_ownerCrvId, editWindow);
    }
    return m_adv;
}

BorvWizardPage *IpSpeakerPageMgr::GetWizardPage(IPSPEAKER_PAGE_ID id, QWidget *parent)
{
    switch (id) {
    case IPSPEAKER_PAGE_SERVER:
        return GetServerPage(parent);
    case IPSPEAKER_PAGE_INFO:
        return new IpSpeakerWizardPageInfo(parent, this);
    case IPSPEAKER_PAGE_ADV:
        return new IpSpeakerWizardPageAdv(parent, this);
    }
    return nullptr;
}

int IpSpeakerPageMgr::GetIpSpeakerId() const
{
    return JsonIn(m_speaker, "id", 0);
}

bool IpSpeakerPageMgr::IsDirty()
{
    return (m_info && m_info->IsDirty()) || (m_adv && m_adv->IsDirty());
}

bool IpSpeakerPageMgr::IsLegal()
{
    return (!m_info || m_info->IsLegal()) && (!m_adv || m_adv->IsLegal());
}

void IpSpeakerPageMgr::Validate()
{
    if (m_info) {
        m_info->ValidateLineEdit();
    }
    if (m_adv) {
        m_adv->Validate();
    }
}

void IpSpeakerPageMgr::CommitChange()
{
    if (m_info) {
        m_info->CommitChange();
    }
    if (m_adv) {
        m_adv->CommitChange();
    }
}

void IpSpeakerPageMgr::ImportAllPageData(const Json::Value &data)
{
    if (m_info) {
        m_info->Import(data);
    }
    if (m_adv) {
        m_adv->Import(data);
    }
}

Json::Value IpSpeakerPageMgr::ExportAllPageData() const
{
    int crvId = 0;
    if (m_server && m_server->GetWizard()) {
        crvId = m_server->GetWizard()->Field(QStringLiteral("crvId"), 0).toInt();
    }
    const Json::Value params =
        IpSpeakerEditorRules::SaveParams(crvId, CmsUtil::IsCmsPaired(), m_info ? m_info->Export() : Json::Value(),
                                         m_adv ? m_adv->Export() : Json::Value());
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "jsonParam:[%s]",
                 IpSpeakerEditorRules::LogText(params).c_str());
    }
    return params;
}

void IpSpeakerPageMgr::SendSaveWebapi()
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerPageMgr>(this, &IpSpeakerPageMgr::SaveCallBack));
    SendWebApi(QString::fromLatin1(IpSpeakerPageMgrFile::kApi), QStringLiteral("Save"), 1, 0, ExportAllPageData(),
               QSharedPointer<Destructible>(), callback, {"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

void IpSpeakerPageMgr::ShowError(const Json::Value &data)
{
    if (!data.isObject() || !data.isMember("error")) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(m_parent, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    if (box) {
        m_lastMsg = box;
    }
}

void IpSpeakerPageMgr::SaveCallBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    if (!success) {
        ShowError(data);
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "jsonResp:[%s]", VTRYJson::Write(data).c_str());
    }
    if (m_info) {
        m_name = m_info->GetSpeakerName();
    }
    emit SigSaveDone(success);
}

void IpSpeakerPageMgr::GetCap(const QString &vendor, const QString &model, bool keep)
{
    Json::Value params(Json::objectValue);
    params["vendor"] = vendor.toStdString();
    params["model"] = model.toStdString();
    QSharedPointer<Destructible> owner(new ObjectActionHolder<IpSpeakerPageMgr>(
        this, keep ? &IpSpeakerPageMgr::CommitChange : &IpSpeakerPageMgr::ResetAudioRelativeSettings));
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerPageMgr>(this, &IpSpeakerPageMgr::GetCapBack));
    SendWebApi(QString::fromLatin1(IpSpeakerPageMgrFile::kApi), QStringLiteral("GetCap"), 1, 0, params, owner,
               callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void IpSpeakerPageMgr::GetCapBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible> owner)
{
    ++m_capReplies;
    if (!success) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_NOTICE, "Get cap failed.");
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        // Without the model's default password.
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "GetCap jsonResp:%s",
                 IpSpeakerEditorRules::CapLogText(data).c_str());
    }
    const Json::Value cap = IpSpeakerEditorRules::CapOfReply(data);
    if (m_info) {
        m_info->UpdateCap(cap);
    }
    if (m_adv) {
        m_adv->UpdateCap(cap);
    }
    if (auto *holder = dynamic_cast<ActionHolderBase *>(owner.data())) {
        holder->DoAction();
    }
}

void IpSpeakerPageMgr::TestConnect()
{
    if (!m_info) {
        return;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IpSpeakerPageMgr>(this, &IpSpeakerPageMgr::TestConnectBack));
    SendWebApi(QString::fromLatin1(IpSpeakerPageMgrFile::kApi), QStringLiteral("TestConn"), 1, 0, m_info->Export(),
               QSharedPointer<Destructible>(), callback, {"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

void IpSpeakerPageMgr::TestConnectBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (!success) {
        ShowError(data);
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_DEBUG, "Testback jsonResp:%s", VTRYJson::Write(data).c_str());
    }
    emit SigTestConnectDone(success);
}

void IpSpeakerPageMgr::SetSeachResult(const IpSpeakerSearchData &result)
{
    if (!m_info) {
        return;
    }
    const Json::Value before = m_info->Export();
    if (!IpSpeakerEditorRules::IsSameSpeaker(result, before)) {
        m_info->Import(IpSpeakerEditorRules::SearchImport(result));
        // Another model takes that model's capabilities (its audio formats and bounds); the
        // reply resets the audio settings, as a model the user picks does.
        if (IpSpeakerEditorRules::NeedsAudioReset(result, before)) {
            GetCap(result.vendor, result.model, false);
        }
    }
    if (IpSpeakerEditorRules::NeedsAudioReset(result, m_info->Export())) {
        m_info->ResetAudioFormat();
        if (m_adv) {
            m_adv->ResetToDefault();
        }
    }
}

void IpSpeakerPageMgr::ResetAudioRelativeSettings()
{
    if (m_info) {
        m_info->ResetAudioFormat();
    }
    if (m_adv) {
        m_adv->ResetToDefault();
    }
}

IpSpeakerListWidget *IpSpeakerPageMgr::GetIpSpeakerListWidget()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_IP_SPEAKER)) {
        if (auto *speakerApp = qobject_cast<IpSpeakerWidget *>(app)) {
            return speakerApp->GetIpSpeakerListWidget();
        }
    }
    return nullptr;
}

QList<QPair<QString, QString>> IpSpeakerPageMgr::GetEnumVendorModelList() const
{
    IpSpeakerListWidget *list = GetIpSpeakerListWidget();
    return list ? list->GetEnumVendorModelList() : QList<QPair<QString, QString>>();
}

QSet<QString> IpSpeakerPageMgr::GetEnumVendorSet() const
{
    IpSpeakerListWidget *list = GetIpSpeakerListWidget();
    return list ? list->GetEnumVendorSet() : QSet<QString>();
}

BorvMsgWidget *IpSpeakerPageMgr::GetLastMessage() const
{
    return m_lastMsg.data();
}
