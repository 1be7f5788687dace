#include "apps/archiving/ArchivingPageMgr.h"

#include <QWidget>

#include "apps/archiving/ArchivingAdvPage.h"
#include "apps/archiving/ArchivingAdvWizardPage.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingCamerasWizardPage.h"
#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingGeneralWizardPage.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "apps/archiving/ArchivingRecordingWizardPage.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/archiving/ArchivingSourceWizardPage.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "apps/archiving/ArchivingStorageWizardPage.h"
#include "apps/cms/CMSOtpVerifyWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ArchivingPageMgrFile {
const char kApi[] = "BORV.Vantory.Archiving.Pull";
// Handed over for encryption when present; never written to the journal.
const char *const kSecrets[] = {"passwd", "otpCode"};
// Left out of logged records besides the secrets.
const char *const kUnlogged[] = {"passwd", "otpCode", "didCode"};
const int kSerialChanged = 489;
const int kStatusUnauthorized = 5;
const int kStatusSourceChanged = 7;
const int kMaxCameras = 100000;

using Callback = void (ArchivingPageMgr::*)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>);

}  // namespace ArchivingPageMgrFile

ArchivingPageMgr::ArchivingPageMgr(QWidget *parent, int taskId) : QObject(parent), m_parent(parent), m_taskId(taskId)
{
    m_shares = new ShareFolderInfo(this);
    m_shares->SetCrvId(0);
    connect(m_shares, &ShareFolderInfo::SigRefresh, this, &ArchivingPageMgr::SigRecPageDataReady);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigRecStorageUpdate, m_shares, &ShareFolderInfo::Refresh);
    }
    m_shares->Refresh();
}

void ArchivingPageMgr::LogNullParent(QWidget *parent)
{
    if (!parent) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "This page should not be null while query page");
    }
}

ArchivingGeneralPage *ArchivingPageMgr::GetGeneralPage(QWidget *parent)
{
    if (!m_general) {
        if (!parent) {
            VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "This page should not be null while query page");
        }
        m_general = new ArchivingGeneralPage(parent, this);
    }
    return m_general;
}

ArchivingStoragePage *ArchivingPageMgr::GetStoragePage(QWidget *parent)
{
    if (!m_storage) {
        LogNullParent(parent);
        m_storage = new ArchivingStoragePage(parent, this);
        connect(this, &ArchivingPageMgr::SigTaskNameChanged, m_storage, &ArchivingStoragePage::SlotUpdateSharePath);
        connect(this, &ArchivingPageMgr::SigRecPageDataReady, m_storage, &ArchivingStoragePage::SlotUpdateCmbShared);
        connect(this, &ArchivingPageMgr::SigTaskTypeChanged, m_storage, &ArchivingStoragePage::SlotTaskTypeChanged);
    }
    return m_storage;
}

ArchivingSourcePage *ArchivingPageMgr::GetSourcePage(QWidget *parent)
{
    if (!m_source) {
        if (!parent) {
            VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "This page should not be null while query page");
        }
        m_source = new ArchivingSourcePage(parent, this);
        connect(this, &ArchivingPageMgr::SigTestBack, m_source, &ArchivingSourcePage::SlotTestDone);
    }
    return m_source;
}

ArchivingCamerasPage *ArchivingPageMgr::GetCamerasPage(QWidget *parent)
{
    if (!m_cameras) {
        LogNullParent(parent);
        m_cameras = new ArchivingCamerasPage(parent, this);
        connect(m_cameras, &ArchivingCamerasPage::SigListCamDone, this, &ArchivingPageMgr::SigCamPageListCamDone);
    }
    return m_cameras;
}

ArchivingRecordingPage *ArchivingPageMgr::GetRecordingPage(QWidget *parent)
{
    if (!m_recording) {
        LogNullParent(parent);
        m_recording = new ArchivingRecordingPage(parent, this);
    }
    return m_recording;
}

ArchivingAdvPage *ArchivingPageMgr::GetAdvancePage(QWidget *parent)
{
    if (!m_advanced) {
        LogNullParent(parent);
        m_advanced = new ArchivingAdvPage(parent, this);
        connect(this, &ArchivingPageMgr::SigTaskTypeChanged, m_advanced, &ArchivingAdvPage::SlotTaskTypeChanged);
    }
    return m_advanced;
}

BorvWizardPage *ArchivingPageMgr::GetWizardPage(ArchivingPageId id)
{
    switch (id) {
        case ARCHIVING_PAGE_GENERAL:
            return new ArchivingGeneralWizardPage(m_parent, this);
        case ARCHIVING_PAGE_STORAGE:
            return new ArchivingStorageWizardPage(m_parent, this);
        case ARCHIVING_PAGE_SOURCE:
            return new ArchivingSourceWizardPage(m_parent, this);
        case ARCHIVING_PAGE_CAMERAS:
            return new ArchivingCamerasWizardPage(m_parent, this);
        case ARCHIVING_PAGE_RECORDING:
            return new ArchivingRecordingWizardPage(m_parent, this);
        case ARCHIVING_PAGE_ADVANCED:
            return new ArchivingAdvWizardPage(m_parent, this);
    }
    return nullptr;
}

Json::Value ArchivingPageMgr::StoredTask() const
{
    BorvArchivingInfo *info = GlobalStore::GetArchInfo();
    return info ? info->GetTaskJson(m_taskId) : Json::Value();
}

void ArchivingPageMgr::ImportAllPage(int taskId)
{
    BorvArchivingInfo *info = GlobalStore::GetArchInfo();
    const Json::Value task = info ? info->GetTaskJson(taskId) : Json::Value();
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Import %s", LoggableParams(task).c_str());
    UpdateAuthParam(task);
    GetGeneralPage(m_parent)->Import(task);
    GetStoragePage(m_parent)->Import(task);
    GetSourcePage(m_parent)->Import(task);
    GetCamerasPage(m_parent)->Import();
    GetRecordingPage(m_parent)->Import(task);
    GetAdvancePage(m_parent)->Import(task);
}

Json::Value ArchivingPageMgr::ExportAllPage() const
{
    Json::Value out(Json::objectValue);
    const auto merge = [&out](const Json::Value &part) {
        if (!part.isObject()) {
            return;
        }
        for (auto it = part.begin(); it != part.end(); ++it) {
            out[it.name()] = *it;
        }
    };
    if (m_general) {
        merge(m_general->Export());
    }
    if (m_storage) {
        merge(m_storage->Export());
    }
    if (m_source) {
        merge(m_source->Export());
    }
    if (m_cameras) {
        merge(m_cameras->Export());
    }
    if (m_recording) {
        merge(m_recording->Export());
    }
    if (m_advanced) {
        merge(m_advanced->Export());
    }
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Export %s", LoggableParams(out).c_str());
    return out;
}

void ArchivingPageMgr::CommitAllPage()
{
    for (BorvRevertable *page : std::initializer_list<BorvRevertable *>{m_general, m_storage, m_source, m_cameras,
                                                                          m_recording, m_advanced}) {
        if (page) {
            page->CommitChange();
        }
    }
}

bool ArchivingPageMgr::IsDirty() const
{
    const auto dirty = [](BorvRevertable *page) { return page && page->IsDirty(); };
    const bool general = dirty(m_general);
    const bool storage = dirty(m_storage);
    const bool source = dirty(m_source);
    const bool cameras = dirty(m_cameras);
    const bool recording = dirty(m_recording);
    const bool advanced = dirty(m_advanced);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG,
             "General:%d Storage:%d Source:%d Cameras:%d, Recording:%d, Advance:%d", general, storage, source,
             cameras, recording, advanced);
    return general || storage || source || cameras || recording || advanced;
}

bool ArchivingPageMgr::IsLegal() const
{
    const auto locked = [](BorvLockable *page) { return page && page->IsLocked(); };
    const bool general = locked(m_general);
    const bool storage = locked(m_storage);
    const bool source = locked(m_source);
    const bool cameras = m_cameras && m_cameras->IsLegal();
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "General:%d Storage:%d Source:%d Cameras:%d", general, storage,
             source, cameras);
    return !general && !storage && !source && cameras;
}

bool ArchivingPageMgr::IsTaskAbnormal() const
{
    const Json::Value task = StoredTask();
    return ArchivingUtil::IsAbnormal(JsonIn(task, "enabled", false), JsonIn(task, "status", 0),
                                     JsonIn(task, "storageAvailable", false));
}

bool ArchivingPageMgr::IsTaskUnanth() const
{
    return JsonIn(StoredTask(), "status", 0) == ArchivingPageMgrFile::kStatusUnauthorized;
}

bool ArchivingPageMgr::IsTaskSelAllCam() const
{
    return JsonIn(StoredTask(), "blAllCam", false);
}

Json::Value ArchivingPageMgr::GetTaskCamListJson() const
{
    return VTRYJson::MemberOrNull(StoredTask(), "cameras");
}

QStringList ArchivingPageMgr::GetTaskCamIds() const
{
    return QString::fromStdString(JsonIn(StoredTask(), "camIds", "")).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

Json::Value ArchivingPageMgr::GetTaskCamJson(const QString &id) const
{
    const Json::Value cameras = GetTaskCamListJson();
    if (cameras.isArray()) {
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(cameras.size(), ArchivingPageMgrFile::kMaxCameras);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const Json::Value &camera = cameras[i];
            if (camera.isObject() && VTRYJson::FindMember(camera, "id") &&
                QString::number(JsonIn(camera, "id", 0)) == id) {
                return camera;
            }
        }
    }
    return Json::Value(Json::objectValue);
}

bool ArchivingPageMgr::IsScheduleTask() const
{
    if (!m_general) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "GeneralPage is null");
        return false;
    }
    return m_general->IsScheduleTask();
}

bool ArchivingPageMgr::IsOneTimeTask() const
{
    if (!m_general) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "GeneralPage is null");
        return false;
    }
    return m_general->IsOneTimeTask();
}

QString ArchivingPageMgr::GetTaskName() const
{
    if (!m_general) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_ERROR, "GeneralPage is null");
        return QString();
    }
    return m_general->GetTaskName();
}

QString ArchivingPageMgr::GetTaskIp() const
{
    return m_source ? m_source->GetIp() : QString();
}

void ArchivingPageMgr::LoadTaskCam()
{
    GetCamerasPage(m_parent)->LoadTaskCam();
}

void ArchivingPageMgr::Mask()
{
    emit SigMask();
}

void ArchivingPageMgr::UnMask()
{
    emit SigUnmask();
}

QList<std::string> ArchivingPageMgr::SecretNames(const Json::Value &params)
{
    QList<std::string> names;
    for (const char *name : ArchivingPageMgrFile::kSecrets) {
        if (VTRYJson::FindMember(params, name)) {
            names.append(name);
        }
    }
    return names;
}

std::string ArchivingPageMgr::LoggableParams(const Json::Value &params)
{
    Json::Value shown = params;
    if (shown.isObject()) {
        for (const char *name : ArchivingPageMgrFile::kUnlogged) {
            shown.removeMember(name);
        }
    }
    return VTRYJson::WriteRedacted(shown);
}

QString ArchivingPageMgr::SignInFailureText(const Json::Value &reply, const QString &address)
{
    switch (GetErrorCodeInt(reply)) {
        case 464:
        case 105:
        case 521:
            return StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply)));
        default:
            return StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed).replace(QStringLiteral("{0}"), address);
    }
}

Json::Value ArchivingPageMgr::BuildLoginParams(TestConnReason reason) const
{
    Json::Value params = m_source ? m_source->Export() : Json::Value(Json::objectValue);
    if (m_otpWin) {
        params["otpCode"] = m_otpWin->GetOtpCode().toStdString();
    }
    if (!m_didCode.isEmpty()) {
        params["didCode"] = m_didCode.toStdString();
    }
    if (m_taskId != -1 && reason != TEST_CONN_TEST) {
        params["archId"] = m_taskId;
    }
    return params;
}

void ArchivingPageMgr::TestConnection(TestConnReason reason)
{
    const Json::Value params = BuildLoginParams(reason);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "LoginSourceCRV [%d] %s", static_cast<int>(reason),
             LoggableParams(params).c_str());
    ArchivingPageMgrFile::Callback member = nullptr;
    switch (reason) {
        case TEST_CONN_TEST:
            member = &ArchivingPageMgr::LoginTestBack;
            break;
        case TEST_CONN_GO_NEXT:
            member = &ArchivingPageMgr::LoginGoNextBack;
            break;
        case TEST_CONN_SHOW_EDITOR:
            member = &ArchivingPageMgr::LoginShowEditorBack;
            break;
        case TEST_CONN_EDITOR_SAVE:
            member = &ArchivingPageMgr::LoginEditorSaveBack;
            break;
    }
    QSharedPointer<BorvWebApiCallback> callback;
    if (member) {
        callback.reset(new BorvWebApiCallbackAdapter<ArchivingPageMgr>(this, member));
    }
    SendWebApi(QString::fromLatin1(ArchivingPageMgrFile::kApi), QStringLiteral("LoginSourceCRV"), 1, 0, params,
               QSharedPointer<Destructible>(), callback, SecretNames(params), nullptr, BorvWebApi::REDIRECT_NONE,
               false, false);
}

void ArchivingPageMgr::LoginTestBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    emit SigTestBack(success, data);
}

void ArchivingPageMgr::LoginGoNextBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    emit SigGoNextBack(success, data);
}

void ArchivingPageMgr::LoginShowEditorBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    emit SigShowEditorBack(success, data);
}

void ArchivingPageMgr::LoginEditorSaveBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    emit SigEditorSaveSourceDirtyBack(success, data);
}

void ArchivingPageMgr::UpdateAuthParam(const Json::Value &v)
{
    m_didCode = QString::fromStdString(JsonIn(v, "didCode", ""));
    m_crvSerial = QString::fromStdString(JsonIn(v, "crvSerial", ""));
}

int ArchivingPageMgr::LoginCode(const Json::Value &reply)
{
    const Json::Value &errors = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(reply, "error"), "errors");
    return JsonIn(errors, "loginCode", 0);
}

bool ArchivingPageMgr::IsOtpError(const Json::Value &reply)
{
    const int code = LoginCode(reply);
    return code == 403 || code == 404 || code == 406;
}

void ArchivingPageMgr::ReportRefusedCode(int loginCode)
{
    const bool windowOpen = !m_otpWin.isNull();
    emit SigVerifyOtpDone(false, loginCode);
    if (windowOpen) {
        return;
    }
    // No code window shows it: the refusal must not pass silently.
    const QString text = CMSOtpVerifyWin::ErrOtpText(loginCode);
    if (!text.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(m_parent, text, ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

void ArchivingPageMgr::HandleOtpLogin(const Json::Value &reply, bool cancelReports)
{
    const int code = LoginCode(reply);
    if (code == 404 || code == 406) {
        ReportRefusedCode(code);
        return;
    }
    ShowOTPWidget(cancelReports);
}

void ArchivingPageMgr::ShowOTPWidget(bool cancelReports)
{
    if (!m_otpWin) {
        auto *win = new CMSOtpVerifyWin;
        m_otpWin = win;
        const TestConnReason reason = IsEdit() ? TEST_CONN_SHOW_EDITOR : TEST_CONN_GO_NEXT;
        connect(win, &CMSOtpVerifyWin::SigSubmitOtp, this, [this, reason] { TestConnection(reason); });
        QPointer<CMSOtpVerifyWin> guard(win);
        connect(this, &ArchivingPageMgr::SigVerifyOtpDone, win, [guard](bool ok, int loginCode) {
            if (!guard) {
                return;
            }
            if (!ok) {
                guard->SlotErrOtp(loginCode);
            }
            guard->SlotSaveDone(ok);
        });
        OpenModalWin(m_parent, win);
    }
    if (cancelReports) {
        if (!m_cancelConn) {
            m_cancelConn = connect(m_otpWin.data(), &CMSOtpVerifyWin::SigCancelOtp, this, &ArchivingPageMgr::SigCancelOtp);
        }
    } else {
        disconnect(m_otpWin.data(), &CMSOtpVerifyWin::SigCancelOtp, nullptr, nullptr);
        m_cancelConn = QMetaObject::Connection();
    }
}

bool ArchivingPageMgr::IsOtpWidgetExist() const
{
    return !m_otpWin.isNull();
}

CMSOtpVerifyWin *ArchivingPageMgr::GetOtpWidget() const
{
    return m_otpWin.data();
}

void ArchivingPageMgr::CloseOtpWidget()
{
    if (m_otpWin) {
        m_otpWin->close();
    }
}

bool ArchivingPageMgr::IsSerialChangeError(const Json::Value &reply)
{
    return GetErrorCodeInt(reply) == ArchivingPageMgrFile::kSerialChanged;
}

bool ArchivingPageMgr::IsShowSerialChangeWin() const
{
    return JsonIn(StoredTask(), "status", 0) == ArchivingPageMgrFile::kStatusSourceChanged && m_source &&
           m_source->IsOnlyInvalidSerial();
}

void ArchivingPageMgr::SetSerialChangeIp(const QString &ip)
{
    if (m_source) {
        m_source->SetSerialChangeIp(ip);
    }
}

void ArchivingPageMgr::NotifySerialChange()
{
    Json::Value params = m_source ? m_source->Export() : Json::Value(Json::objectValue);
    params["id"] = m_taskId;
    const int serverId = m_parent ? GetAppCrvId(m_parent) : 0;
    SendWebApi(QString::fromLatin1(ArchivingPageMgrFile::kApi), QStringLiteral("CheckSrcRecording"), 1, serverId,
               params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ArchivingPageMgr>(this, &ArchivingPageMgr::CheckSrcRecordingBack)),
               // The source export carries the password: never in the clear.
               SecretNames(params), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    m_crvSerial = QString::fromStdString(JsonIn(StoredTask(), "diffSerial", ""));
}

void ArchivingPageMgr::CheckSrcRecordingBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (!success) {
        emit SigUnmask();
        SetSerialChangeIp(QString());
        return;
    }
    emit SigCheckToShowSerialWin(JsonIn(VTRYJson::MemberOrNull(data, "data"), "rangeValid", false));
}

Json::Value ArchivingPageMgr::BuildSaveParams(bool withRange) const
{
    Json::Value params = ExportAllPage();
    if (IsEdit()) {
        params["id"] = m_taskId;
    } else {
        params["enabled"] = true;
    }
    params["didCode"] = m_didCode.toStdString();
    params["crvSerial"] = m_crvSerial.toStdString();
    if (withRange) {
        params["rangeValid"] = m_rangeValid;
    }
    return params;
}

void ArchivingPageMgr::SendSaveWebapi(bool withRange)
{
    const Json::Value params = BuildSaveParams(withRange);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Save %s", LoggableParams(params).c_str());
    SendWebApi(QString::fromLatin1(ArchivingPageMgrFile::kApi), QStringLiteral("SaveTask"), 1, 0, params,
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ArchivingPageMgr>(this, &ArchivingPageMgr::SaveBack)),
               SecretNames(params), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void ArchivingPageMgr::SendSaveWebapiWithSerialChange(bool rangeValid)
{
    m_rangeValid = rangeValid;
    SendSaveWebapi(true);
}

void ArchivingPageMgr::SaveBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    emit SigSaveBack(success, success ? QString() : GetErrorMsg(data));
}
