#include "apps/camera/addwizard/CameraAddWizard.h"

#include <QUrl>

#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/addwizard/CameraInfoPage.h"
#include "apps/camera/addwizard/CompletePage.h"
#include "apps/camera/addwizard/DeviceEditPage.h"
#include "apps/camera/addwizard/RecordEditPage.h"
#include "apps/camera/addwizard/ScheduleEditPage.h"
#include "apps/camera/addwizard/VideoEditPage.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/intercom/IntercomEditPage.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace CameraAddWizardFile {

const int kCmsRecordingServer = 2;
const int kNetatmoPort = 443;
const int kRtspPort = 554;
const int kHttpPort = 80;
const int kSourceRtsp = 1;
const int kSourceFile = 3;

std::string Utf8(const QVariant &value)
{
    return value.toString().toStdString();
}

// Leaves out every secret member of the parameters or a reply, at any depth (bounded): the
// passwords, client secrets and, for a cloud camera, the address members that carry its secret.
void RedactAddParams(Json::Value &value, bool cloud = false, int depth = 0)
{
    if (depth > 16)
        return;
    if (value.isArray()) {
        for (Json::Value &element : value)
            RedactAddParams(element, cloud, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    cloud = cloud || CompletePage::IsCloudVendor(QString::fromStdString(JsonIn(value, "vendor", ""))) ||
            CompletePage::IsCloudVendor(QString::fromStdString(JsonIn(value, "camVendor", "")));
    for (const std::string &name : value.getMemberNames()) {
        Json::Value &member = value[name];
        if (name == "password" || name == "camClientSecret" || VTRYJson::IsSecretMemberName(name) ||
            (cloud && (name == "ip" || name == "host" || name == "camIP")))
            member = "***";
        else if (member.isObject() || member.isArray())
            RedactAddParams(member, cloud, depth + 1);
    }
}

}  // namespace CameraAddWizardFile

CameraAddWizard::CameraAddWizard()
{
    m_blHideBackOnLastPage = true;
    m_blDisableCancelOnLastPage = true;
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    SetWizardTitle(StrTable::LoadStr(StrTable::camera_camera_new));
    if (const Skin *skin = GetSkinInstance())
        setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::WIZARD_MIN_SIZE));
    m_modePage = new CamAddModeSelectPage(CAM_WIZARD_SINGLE);
    SetPage(PAGE_MODE, m_modePage);
    connect(m_modePage, &CamAddModeSelectPage::SigModeSelected, this, &CameraAddWizard::SlotModeSelected);
    SetStartId(PAGE_MODE);
}

void CameraAddWizard::CreatePage(int id)
{
    // Only a central-management host goes to the server page: the wizard opens without it.
    if (id == PAGE_SERVER && !m_serverPage) {
        m_serverPage = new CamServerSelectPage(CAM_WIZARD_SINGLE);
        SetPage(PAGE_SERVER, m_serverPage);
    }
}

CameraAddWizard::~CameraAddWizard()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

void CameraAddWizard::SlotModeSelected(const int &Mode)
{
    if (Mode != 0)
        PrepareFullPath();
    else
        PrepareQuickPath();
    if (!m_completePage) {
        m_completePage = new CompletePage;
        SetPage(PAGE_COMPLETE, m_completePage);
    }
}

void CameraAddWizard::PrepareFullPath()
{
    if (!m_fullEdit) {
        m_fullEdit = new FullCameraEdit(this, FullCameraEdit::MODE_ADD);
        m_devicePage = new DeviceEditPage(m_fullEdit);
        m_videoPage = new VideoEditPage(m_fullEdit);
        m_recordPage = new RecordEditPage(m_fullEdit);
        m_schedulePage = new ScheduleEditPage(m_fullEdit);
        m_intercomPage = new IntercomEditPage(m_fullEdit, CAM_EDITOR_ADD);
        connect(m_fullEdit->GetRecordEdit(), &RecordEdit::SigSetStatusWidget, this,
                &CameraAddWizard::SlotSetStatusWidget);
        connect(m_schedulePage, &ScheduleEditPage::SigAddCam, this, &CameraAddWizard::AddCamera);
        connect(m_intercomPage, &IntercomEditPage::SigAddCam, this, &CameraAddWizard::AddCamera);
        SetPage(PAGE_DEVICE, m_devicePage);
        SetPage(PAGE_VIDEO, m_videoPage);
        SetPage(PAGE_RECORD, m_recordPage);
        SetPage(PAGE_SCHEDULE, m_schedulePage);
        SetPage(PAGE_INTERCOM, m_intercomPage);
    }
    m_fullEdit->GetDeviceEdit()->UpdateUniqueNameList();
}

void CameraAddWizard::PrepareQuickPath()
{
    if (!m_quickEdit) {
        m_quickEdit = new QuickCameraEdit(this);
        m_infoPage = new CameraInfoPage(m_quickEdit);
        SetPage(PAGE_INFO, m_infoPage);
        connect(m_infoPage, &CameraInfoPage::SigAddCam, this, &CameraAddWizard::AddCamera);
    }
    m_quickEdit->GetDeviceEdit()->UpdateUniqueNameList();
}

void CameraAddWizard::AddCamera()
{
    const int mode = Field(QStringLiteral("setup_mode"), -1).toInt();
    switch (mode) {
        case 0:
            AddCameraQuick();
            if (m_quickEdit)
                m_quickEdit->SetLeavingPage(false);
            break;
        case 1:
            AddCameraFull();
            if (m_fullEdit)
                m_fullEdit->SetLeavingPage(false);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid camera add mode '%d'", mode);
            break;
    }
}

Json::Value CameraAddWizard::BuildQuickAddParams(const std::function<QVariant(const QString &)> &field,
                                                 bool actFromHost)
{
    using namespace CameraAddWizardFile;
    QString path = field(QStringLiteral("userDefinePath")).toString();
    if (path.isEmpty())
        path = StrTable::LoadStr(StrTable::camera_camera_default_path);
    const QString vendor = field(QStringLiteral("vendor")).toString();
    const bool cloud = CompletePage::IsCloudVendor(vendor);

    Json::Value params(Json::objectValue);
    params["actFromHost"] = actFromHost;
    params["crvId"] = field(QStringLiteral("camServerId")).toInt();
    params["newName"] = Utf8(field(QStringLiteral("name")));
    if (cloud) {
        params["ip"] = (field(QStringLiteral("camClientId")).toString() + QLatin1Char(',') +
                        field(QStringLiteral("camClientSecret")).toString())
                           .toStdString();
        params["port"] = kNetatmoPort;
    } else {
        const QString ip = field(QStringLiteral("ip")).toString();
        params["ip"] = ip.isEmpty() ? std::string("127.0.0.1") : ip.toStdString();
        params["port"] = field(QStringLiteral("port")).toString().toInt(nullptr, 10);
    }
    params["vendor"] = vendor.toStdString();
    params["model"] = Utf8(field(QStringLiteral("model")));
    params["firmware"] = Utf8(field(QStringLiteral("firmware")));
    params["videoMode"] = Utf8(field(QStringLiteral("videoMode")));
    params["mountType"] = field(QStringLiteral("mountType")).toInt();
    params["channel"] = Utf8(field(QStringLiteral("channel")));
    params["tvStandard"] = CamCapUtils::MapTvStandard(field(QStringLiteral("tvStandard")).toString());
    params["videoCodec"] = static_cast<int>(CamCapUtils::MapVideoType(field(QStringLiteral("videoType")).toString()));
    params["audioCodec"] = field(QStringLiteral("audioType")).toInt();
    params["streamingType"] = CamCapUtils::MapStreamingType(field(QStringLiteral("streamingType")).toString());
    params["userName"] = Utf8(field(QStringLiteral("userName")));
    params["password"] = Utf8(field(QStringLiteral("password")));
    const QString reso = field(QStringLiteral("userDefineReso")).toString();
    if (!reso.isEmpty()) {
        Json::Value stream(Json::objectValue);
        stream["resolution"] = reso.toStdString();
        params["stream1"] = stream;
    }

    const int sourceType = field(QStringLiteral("camSourceType")).toInt();
    if (vendor == QLatin1String("User") && sourceType != kSourceFile) {
        // The path is a stream address: its parts replace the address and credential fields.
        const QUrl url(QStringLiteral("http://%1").arg(path));
        params["userName"] = url.userName(QUrl::FullyDecoded).toStdString();
        params["password"] = url.password(QUrl::FullyDecoded).toStdString();
        params["ip"] = url.host(QUrl::FullyDecoded).toStdString();
        params["port"] = url.port(sourceType == kSourceRtsp ? kRtspPort : kHttpPort);
        QString streamPath = url.path(QUrl::FullyDecoded);
        if (url.hasQuery())
            streamPath += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
        params["userDefinePath"] = streamPath.toStdString();
    } else {
        params["userDefinePath"] = path.toStdString();
    }
    return params;
}

QList<std::string> CameraAddWizard::QuickAddEncryptedNames(const Json::Value &params)
{
    QList<std::string> names{"password"};
    if (CompletePage::IsCloudVendor(QString::fromStdString(JsonIn(params, "vendor", ""))))
        names << "ip";
    return names;
}

void CameraAddWizard::ApplyFullAddOverrides(Json::Value &data, const QString &userDefineReso, int camServerId)
{
    data["blEditBeforeEn"] = false;
    data["camId"] = 0;
    data["userDefineReso"] = userDefineReso.toStdString();
    data["camServerId"] = camServerId;
}

std::string CameraAddWizard::LoggedParams(const Json::Value &params)
{
    Json::Value shown = params;
    CameraAddWizardFile::RedactAddParams(shown);
    return VTRYJson::WriteRedacted(shown);
}

int CameraAddWizard::Send(const QString &api, const QString &method, int version, const Json::Value &params,
                          QList<std::string> encrypted)
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = SendWebApi(api, method, version, 0, params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<CameraAddWizard>(this, &CameraAddWizard::CameraAddCallback)),
                         std::move(encrypted), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    return m_reqId;
}

void CameraAddWizard::AddCameraQuick()
{
    const bool actFromHost = CmsUtil::GetCmsMode() == CameraAddWizardFile::kCmsRecordingServer;
    const Json::Value params =
        BuildQuickAddParams([this](const QString &name) { return Field(name); }, actFromHost);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Quick add params = [%s]", LoggedParams(params).c_str());
    MaskWithStatus(STATUS_SAVING);
    if (Send(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, params,
             QuickAddEncryptedNames(params)) <= 0)
        CameraAddCallback(false, Json::Value(), params, QSharedPointer<Destructible>());
}

void CameraAddWizard::AddCameraFull()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Adding camera with full editor");
    Json::Value params(Json::objectValue);
    params["actFromHost"] = CmsUtil::GetCmsMode() == CameraAddWizardFile::kCmsRecordingServer;
    Json::Value data(Json::objectValue);
    if (m_fullEdit)
        SaveParamLoader(&data, m_fullEdit).LoadCamSaveAllParams();
    ApplyFullAddOverrides(data, Field(QStringLiteral("userDefineReso")).toString(),
                          Field(QStringLiteral("camServerId")).toInt());
    params["data"] = data;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Sending camera full add web api");
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Camera add params = '%s'", LoggedParams(params).c_str());
    MaskWithStatus(STATUS_SAVING);
    // "data" holds the camera password and a cloud camera's client secret.
    if (Send(QStringLiteral("BORV.Vantory.Camera.Wizard"), QStringLiteral("CamSaveAll"), 2, params, {"data"}) <= 0)
        CameraAddCallback(false, Json::Value(), params, QSharedPointer<Destructible>());
}

void CameraAddWizard::CameraAddCallback(bool success, const Json::Value &reply, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_reqId = -1;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Camera add back, success = [%d], response = [%s]",
                 success ? 1 : 0, LoggedParams(reply).c_str());
    if (!success) {
        UnmaskWithClear();
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    emit SigAddCameraDone();
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyCamAppListUpdate();
    const int mode = Field(QStringLiteral("setup_mode"), -1).toInt();
    const int serverId = Field(QStringLiteral("camServerId"), 0).toInt();
    const char *member = mode != 0 ? "camera" : "cameras";
    const Json::Value &records = VTRYJson::MemberOrNull(reply, member);
    if (records.isArray() && !records.empty() && m_completePage)
        m_completePage->SetData(mode != 0 ? CAM_WIZARD_MODE_FULL : CAM_WIZARD_MODE_QUICK, serverId, records[0u]);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to parse camera info");
    GoNext();
    UnmaskWithClear();
}

void CameraAddWizard::SlotSetStatusWidget(int Type, QString strText, int MaskStatus, int Interval)
{
    BorvBottomBar *bar = GetBottomBar();
    switch (Type) {
        case 0:
            bar->SlotShowLoading(strText, Interval);
            break;
        case 1:
            bar->SlotShowSuccess(strText, Interval);
            break;
        case 2:
            bar->SlotShowWarning(strText, Interval);
            break;
        default:
            bar->SlotClearStatus();
            break;
    }
    if (MaskStatus == 1 && !IsMasking())
        SlotMask(false);
    else if (MaskStatus == 2)
        SlotUnmask();
}

void CameraAddWizard::DoFinish()
{
    SlotClose();
}
