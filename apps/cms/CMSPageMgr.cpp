#include "apps/cms/CMSPageMgr.h"

#include "apps/cms/CMSOtpVerifyWin.h"
#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSWizardPageAdv.h"
#include "apps/cms/CMSWizardPageInfo.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CMSPageMgrFile {
const char kApi[] = "BORV.Vantory.CMS.SlavecrvWizard";
const char *const kSecrets[] = {"adminPasswd", "otpCode"};
const int kMaxServers = 100000;

const Json::Value &Servers(const Json::Value &listData)
{
    static const Json::Value kNone(Json::arrayValue);
    const Json::Value *servers = VTRYJson::FindMember(listData, "slavecrv");
    return servers && servers->isArray() ? *servers : kNone;
}
}  // namespace CMSPageMgrFile

CMSPageMgr::CMSPageMgr(QWidget *parent, int slaveMode, const Json::Value &listData, int crvId, QString name)
    : QObject(parent),
      m_parentWin(parent),
      m_slaveMode(slaveMode),
      m_crvId(crvId),
      m_name(std::move(name)),
      m_listData(listData)
{
}

CMSPageInfo *CMSPageMgr::InfoPage() const
{
    return m_info;
}

CMSPageAdv *CMSPageMgr::AdvPage() const
{
    return m_adv;
}

CMSPageInfo *CMSPageMgr::GetInfoPage(QWidget *parent)
{
    if (!m_info) {
        m_info = new CMSPageInfo(parent, this);
    }
    return m_info;
}

CMSPageAdv *CMSPageMgr::GetAdvPage(QWidget *parent)
{
    if (!m_adv) {
        m_adv = new CMSPageAdv(parent);
    }
    return m_adv;
}

BorvWizardPage *CMSPageMgr::GetWizardPage(CMS_PAGE_ID id, QWidget *parent)
{
    switch (id) {
        case CMS_PAGE_INFO:
            return new CMSWizardPageInfo(parent, this);
        case CMS_PAGE_ADV:
            return new CMSWizardPageAdv(parent, this);
    }
    return nullptr;
}

QList<std::string> CMSPageMgr::SecretNames(const Json::Value &params)
{
    QList<std::string> names;
    for (const char *name : CMSPageMgrFile::kSecrets) {
        if (VTRYJson::FindMember(params, name)) {
            names.append(name);
        }
    }
    return names;
}

std::string CMSPageMgr::LoggableParams(const Json::Value &params)
{
    Json::Value shown = params;
    if (shown.isObject()) {
        for (const char *name : CMSPageMgrFile::kSecrets) {
            shown.removeMember(name);
        }
    }
    return VTRYJson::WriteRedacted(shown);
}

void CMSPageMgr::SendLoadWebapi(int crvId)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = crvId;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSPageMgr>(this, &CMSPageMgr::LoadCallback));
    SendWebApi(QString::fromLatin1(CMSPageMgrFile::kApi), QStringLiteral("Load"), 1, 0, params, callback);
}

void CMSPageMgr::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                              QSharedPointer<Destructible>)
{
    // A failed load commits nothing: defaults (an empty address, port 0) must never become the
    // state a save would write back over the server.
    if (!success || !data.isObject()) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load slave crv [%d]", GetErrorCodeInt(data));
        m_loaded = false;
        m_loadError = success ? StrTable::LoadStr(StrTable::cms_load_setting_failed)
                              : StrTable::LoadStr(GetErrorStrId(GetErrorCode(data)));
        emit SigLoadDone();
        return;
    }
    if (m_info) {
        m_info->Import(data);
        m_info->CommitChange();
    }
    if (m_adv) {
        m_adv->Import(data);
        m_adv->CommitChange();
    }
    m_loaded = true;
    m_loadError.clear();
    emit SigLoadDone();
}

void CMSPageMgr::DoSaveProcess()
{
    if (!m_info) {
        EmitSaveFail();
        return;
    }
    m_info->SendTestWebapi(CMSPageInfo::TEST_THEN_SAVE);
}

Json::Value CMSPageMgr::ExportAllPageData()
{
    Json::Value params(Json::objectValue);
    if (m_info) {
        m_info->Export(params);
    }
    if (m_adv) {
        m_adv->Export(params);
    }
    if (!m_otp.isEmpty()) {
        params["otpCode"] = m_otp.toStdString();
        m_otp.clear();
    }
    params["slaveMode"] = m_slaveMode;
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Save params [%s]", LoggableParams(params).c_str());
    return params;
}

void CMSPageMgr::SendSaveWebapi()
{
    const Json::Value params = ExportAllPageData();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<CMSPageMgr>(this, &CMSPageMgr::SaveCallback));
    SendWebApi(QString::fromLatin1(CMSPageMgrFile::kApi), QStringLiteral("Save"), 1, 0, params,
               QSharedPointer<Destructible>(), callback, SecretNames(params), nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void CMSPageMgr::SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG3, "jsonResp:[%s]", LoggableParams(data).c_str());
    bool otpHandled = false;
    bool otpError = false;
    int loginCode = 0;
    if (!success) {
        const Json::Value &error = VTRYJson::MemberOrNull(data, "error");
        const Json::Value *errors = VTRYJson::FindMember(error, "errors");
        if (errors) {
            loginCode = JsonIn(*errors, "loginCode", 0);
        }
        if (loginCode == 403 || loginCode == 404 || loginCode == 406) {
            otpHandled = true;
            otpError = HandleOtpLogin(loginCode);
        } else if (VTRYJson::FindMember(error, "code")) {
            BorvMsgWidget::ShowMsgBox(m_parentWin, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
        }
    }
    const QString sentName = QString::fromStdString(JsonIn(params, "slavecrvName", ""));
    m_name = sentName;
    if (otpHandled && otpError) {
        emit SigErrOtp(loginCode);
    }
    emit SigSaveDone(success);
}

bool CMSPageMgr::HandleOtpLogin(int loginCode)
{
    if (loginCode == 404 || loginCode == 406) {
        return true;
    }
    if (loginCode != 403) {
        return false;
    }
    auto *win = new CMSOtpVerifyWin;
    QPointer<CMSOtpVerifyWin> guard(win);
    connect(win, &CMSOtpVerifyWin::SigSubmitOtp, this, [this, guard] {
        if (guard) {
            SetOtp(guard->GetOtpCode());
            SendSaveWebapi();
        }
    });
    connect(this, &CMSPageMgr::SigSaveDone, win, &CMSOtpVerifyWin::SlotSaveDone);
    connect(this, &CMSPageMgr::SigErrOtp, win, &CMSOtpVerifyWin::SlotErrOtp);
    OpenModalWin(m_parentWin, win);
    emit SigOtpWinOpened(win);
    return false;
}

void CMSPageMgr::EmitSaveFail()
{
    emit SigSaveDone(false);
}

bool CMSPageMgr::IsDirty()
{
    return (m_info && m_info->IsDirty()) || (m_adv && m_adv->IsDirty());
}

bool CMSPageMgr::IsLegal()
{
    return m_info && m_info->IsLegal();
}

void CMSPageMgr::Validate()
{
    if (m_info) {
        m_info->ValidateLineEdit();
    }
}

bool CMSPageMgr::IsAdvPageFailoverServListDirty()
{
    return m_adv && m_adv->IsFailoverServListDirty();
}

bool CMSPageMgr::IsCrvExist(int exceptId, const QString &ip, int port, int otherPort) const
{
    // The list is fixed for the manager's life: indexed by address once, so that a search of
    // thousands of servers asks in constant time.
    if (!m_addressIndexed) {
        const Json::Value &servers = CMSPageMgrFile::Servers(m_listData);
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(servers.size(), CMSPageMgrFile::kMaxServers);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const Json::Value &server = servers[i];
            m_addressIndex.insert(QString::fromStdString(JsonIn(server, "ip", "")),
                                  qMakePair(JsonIn(server, "id", -1), JsonIn(server, "port", -1)));
        }
        m_addressIndexed = true;
    }
    for (auto it = m_addressIndex.constFind(ip); it != m_addressIndex.constEnd() && it.key() == ip; ++it) {
        const int serverPort = it.value().second;
        if (it.value().first != exceptId && (serverPort == port || serverPort == otherPort)) {
            return true;
        }
    }
    return false;
}

bool CMSPageMgr::IsVTRYVersionCompatible(const QString &version)
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return info && version == info->GetVntVersion();
}

QString CMSPageMgr::GetErrMsg(const CrvRecord &record) const
{
    if (!IsVTRYVersionCompatible(record.version)) {
        return StrTable::LoadStr(StrTable::cms_err_incompatible);
    }
    if (record.cmsMode == 4) {
        return StrTable::LoadStr(StrTable::cms_err_locked);
    }
    if (record.cmsMode == 3) {
        return StrTable::LoadStr(StrTable::cms_err_cms_disabled);
    }
    if (IsCrvExist(0, record.ip, record.port, record.httpsPort)) {
        return StrTable::LoadStr(StrTable::cms_err_duplicate);
    }
    return QString();
}

bool CMSPageMgr::IsCMSCanEnable(const CrvRecord &record)
{
    return IsVTRYVersionCompatible(record.version) && record.cmsMode == 3;
}

Json::Value CMSPageMgr::CrvSearchRecord2Json(const CrvRecord &record)
{
    Json::Value out(Json::objectValue);
    out["slavecrvId"] = 0;
    out["slavecrvEnable"] = "1";
    out["slavecrvVersion"] = record.version.toStdString();
    out["slavecrvModel"] = record.crvModel.toStdString();
    out["slavecrvCamCnt"] = record.camCnt;
    out["connectType"] = 0;
    out["useHttps"] = false;
    out["adminUsername"] = "admin";
    out["slavecrvIP"] = record.ip.toStdString();
    out["slavecrvName"] = record.name.toStdString();
    out["slavecrvPort"] = record.port;
    out["adminPasswd"] = "";
    out["farlinkId"] = "";
    out["cms_locked"] = record.cmsLocked;
    out["cms_masked"] = record.cmsMasked;
    return out;
}

void CMSPageMgr::SetSearchCrvRecord(const CrvRecord &record)
{
    const Json::Value content = CrvSearchRecord2Json(record);
    if (m_info) {
        m_info->Import(content);
    }
    if (m_adv) {
        m_adv->Import(content);
    }
}

QStringList CMSPageMgr::GetRecServerNameList(const QString &name) const
{
    QStringList names;
    const Json::Value &servers = CMSPageMgrFile::Servers(m_listData);
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(servers.size(), CMSPageMgrFile::kMaxServers);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const QString other = QString::fromStdString(JsonIn(servers[i], "name", ""));
        if (other != name) {
            names.append(other);
        }
    }
    return names;
}

bool CMSPageMgr::IsOtpRequired(CMS_CRV_STATUS status, int loginCode)
{
    return status == CMS_CRV_STATUS_UNAUTHORIZED && loginCode == 403;
}
