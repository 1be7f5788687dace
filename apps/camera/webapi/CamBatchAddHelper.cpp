/*
 * Drives the batch adding of cameras through web requests: verify the accounts, check the names,
 * save or batch edit, then poll the progress of the resulting task. Each step sends its request
 * through Send and ends in its own Back handler, which emits the result or error signal; the
 * caller starts the next step. One pending id is shared by all steps, so a new request aborts the
 * previous one. Polling runs from StartAddProgressPolling through a single-shot timer until the
 * task is done, fails or stalls, and StopAddProgressPolling then tells the host.
 */
#include "apps/camera/webapi/CamBatchAddHelper.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvCrypto.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

const QString kWizardApi = QStringLiteral("BORV.Vantory.Camera.Wizard");

// Milliseconds since the first call, which itself gives about 0. Only differences have a meaning,
// and a change of the system time does not disturb them, as the stall check needs.
qint64 MonotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return clock.elapsed();
}

// The parameters come from the helper itself, so their depth is small; the bound only keeps a
// caller's odd object from recursing without end.
Json::Value StripPasswords(const Json::Value &value, int depth)
{
    // The outermost value has depth 0, so values down to depth 32 are kept and anything deeper
    // becomes null.
    if (depth > 32) {
        return Json::Value();
    }
    if (value.isObject()) {
        Json::Value out(Json::objectValue);
        for (const std::string &key : value.getMemberNames()) {
            // The pass phrase is dropped along with the passwords, since it opens the sealed
            // member. Both are left out at every level, inside arrays too.
            if (key != "password" && key != CamBatchAddHelper::kListKeyName) {
                out[key] = StripPasswords(value[key], depth + 1);
            }
        }
        return out;
    }
    if (value.isArray()) {
        Json::Value out(Json::arrayValue);
        for (const Json::Value &element : value) {
            out.append(StripPasswords(element, depth + 1));
        }
        return out;
    }
    return value;
}

// The camera lists carry every account in clear and outgrow one RSA block after two cameras:
// the member travels AES-encrypted under a fresh pass phrase, and only the pass phrase
// ("listKey") goes into the request's RSA-encrypted block.
QList<std::string> SealMember(Json::Value &params, const char *name)
{
    // Changes params in place: the named member becomes Base64 text and the phrase is added beside
    // it. The returned name must reach Send as encNames, because that is what has the phrase
    // encrypted.
    const QString phrase = GenerateRandomKey(32);
    const QByteArray sealed =
        BorvAesEncrypt(QByteArray::fromStdString(VTRYJson::Write(params[name])), phrase);
    // When encryption gives nothing, the member becomes null, so the clear list is replaced in
    // either case.
    params[name] = sealed.isEmpty() ? Json::Value() : Json::Value(sealed.toBase64().toStdString());
    params[CamBatchAddHelper::kListKeyName] = phrase.toStdString();
    return {CamBatchAddHelper::kListKeyName};
}

// Call this before SealMember; afterwards the log would show only cipher text in place of the
// camera list.
std::string LogText(const Json::Value &params)
{
    return VTRYJson::Write(CamBatchAddHelper::WithoutPasswords(params));
}

}  // namespace

// Polling reads the time through m_clock, which starts out as MonotonicMs.
CamBatchAddHelper::CamBatchAddHelper(QObject *parent) : QObject(parent), m_clock(MonotonicMs)
{
}

CamBatchAddHelper::~CamBatchAddHelper()
{
    // The timer may never have been created, as GetPollingTimer makes it on first use.
    if (m_pollTimer) {
        m_pollTimer->stop();
    }
    if (m_pendingReq) {
        AbortReq(m_pendingReq);
        m_pendingReq = 0;
    }
}

Json::Value CamBatchAddHelper::WithoutPasswords(const Json::Value &params)
{
    return StripPasswords(params, 0);
}

Json::Value CamBatchAddHelper::GetCamJson(const CamVerifyData &cam)
{
    Json::Value out(Json::objectValue);
    out["ip"] = cam.ip.toStdString();
    out["port"] = cam.port;
    out["vendor"] = cam.vendor.toStdString();
    QString model;
    // ONVIF is tested first and so wins over nativeIntegrated: such a camera is sent as
    // "Generic_ONVIF" whatever its model. Another vendor's camera keeps its own model only when
    // natively integrated, and otherwise gets the generic model of its vendor.
    if (cam.vendor == QLatin1String("ONVIF")) {
        model = QStringLiteral("Generic_ONVIF");
    } else if (cam.nativeIntegrated) {
        model = cam.model;
    } else {
        model = GetGenericModel(cam.vendor);
    }
    out["model"] = model.toStdString();
    out["name"] = cam.name.toStdString();
    out["username"] = cam.username.toStdString();
    out["password"] = cam.password.toStdString();
    // The verify reply names cameras by this id, so it has to be distinct within one list.
    out["tmpId"] = cam.tmpId.toStdString();
    return out;
}

Json::Value CamBatchAddHelper::GetCamListJson(const QList<CamVerifyData> &camList)
{
    Json::Value list(Json::arrayValue);
    for (const CamVerifyData &cam : camList) {
        list.append(GetCamJson(cam));
    }
    return list;
}

void CamBatchAddHelper::SetPollInterval(int ms)
{
    // Kept for a timer that does not exist yet; an existing one takes the new interval at once.
    m_pollInterval = ms;
    if (m_pollTimer) {
        m_pollTimer->setInterval(ms);
    }
}

QTimer *CamBatchAddHelper::GetPollingTimer()
{
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        // Single shot, because the next poll is armed only after a reply was handled; a slow
        // server therefore never faces overlapping polls.
        m_pollTimer->setSingleShot(true);
        m_pollTimer->setInterval(m_pollInterval);
        connect(m_pollTimer, &QTimer::timeout, this, &CamBatchAddHelper::SlotGetAddProgress);
    }
    return m_pollTimer;
}

void CamBatchAddHelper::Send(const QString &api, const QString &method, int version, int serverId,
                             const Json::Value &params, Handler handler, QList<std::string> encNames)
{
    // Applies across all kinds of request: a check sent during polling aborts the pending poll,
    // and a poll that fires aborts a pending check. Steps therefore have to run one after the
    // other on one helper.
    if (m_pendingReq) {
        AbortReq(m_pendingReq);
        m_pendingReq = 0;
    }
    m_pendingReq = SendWebApi(
        api, method, version, serverId, params, QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamBatchAddHelper>(this, handler)),
        std::move(encNames), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// ---- Verification ----------------------------------------------------------------------------

void CamBatchAddHelper::VerifyCam(QList<CamVerifyData> camList)
{
    emit SigBeforeCamVerify();
    // Forgets the previous round, so that late or repeated results can only touch cameras of this
    // list.
    m_verifyData.clear();
    for (const CamVerifyData &cam : camList) {
        m_verifyData.insert(cam.tmpId, cam);
    }
    if (camList.isEmpty()) {
        // Send is not reached for an empty list, so the older request is aborted here; its reply
        // would otherwise arrive after this round's result.
        if (m_pendingReq) {
            AbortReq(m_pendingReq);
            m_pendingReq = 0;
        }
        // Reuses the normal success path without a request: SigVerified goes out with an empty
        // list before VerifyCam returns.
        VerifyBack(true, Json::Value(Json::objectValue), Json::Value(), QSharedPointer<Destructible>());
        return;
    }
    Json::Value params(Json::objectValue);
    params["camList"] = GetCamListJson(camList);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending verify cam web api, params = '%s'",
             LogText(params).c_str());
    const QList<std::string> encNames = SealMember(params, "camList");
    Send(QStringLiteral("BORV.Vantory.CameraCap"), QStringLiteral("CamBatAddVerify"), 1, 0, params,
         &CamBatchAddHelper::VerifyBack, encNames);
}

void CamBatchAddHelper::VerifyBack(bool success, const Json::Value &reply, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // Every Back handler clears the id before it emits. A slot may then send the next request
    // directly, and the id of that request is not overwritten on return.
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Verify cam back, success = '%d', response = '%s'",
             int(success), LogText(reply).c_str());
    if (!success) {
        emit SigVerifyFailed(GetErrorMsg(reply));
        return;
    }
    // A successful reply without a result array still emits SigVerified, with the cameras in the
    // state in which the caller passed them.
    const Json::Value &results = VTRYJson::MemberOrNull(reply, "resultList");
    if (results.isArray()) {
        UpdateVerifyDataList(results);
    }
    // The order is that of the container and not that of the list given to VerifyCam, so match the
    // cameras by tmpId.
    emit SigVerified(m_verifyData.values());
}

void CamBatchAddHelper::UpdateVerifyDataList(const Json::Value &resultList)
{
    for (const Json::Value &result : resultList) {
        // A missing "result" reads as -1 and thus counts as not verified.
        UpdateVerifyData(QString::fromStdString(JsonIn(result, "tmpId", "0")),
                         QString::fromStdString(JsonIn(result, "name", "")), JsonIn(result, "result", -1));
    }
}

void CamBatchAddHelper::UpdateVerifyData(const QString &id, const QString &name, int result)
{
    auto found = m_verifyData.find(id);
    // An id that was not asked for is logged and skipped; the reply cannot add cameras.
    if (found == m_verifyData.end()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Add helper cannot find verify data to update");
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Id = '%s', name = '%s', auth = '%d'",
                 qUtf8Printable(id), qUtf8Printable(name), int(result == 0));
        return;
    }
    found->name = name;
    // All nonzero codes are folded into 1: results 0, 5 and -1 give the states 0, 1 and 1.
    found->authState = result == 0 ? 0 : 1;
}

// ---- Check and add ---------------------------------------------------------------------------

void CamBatchAddHelper::CheckCam(QList<CamVerifyData> camList, const int &serverId)
{
    Json::Value params(Json::objectValue);
    params["data"]["camList"] = GetCamListJson(camList);
    params["data"]["mode"] = "quick";
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending check cam web api to crv [%d], params = '%s'",
             serverId, LogText(params).c_str());
    // Seals the whole "data" object, so the mode travels encrypted together with the list.
    const QList<std::string> encNames = SealMember(params, "data");
    Send(kWizardApi, QStringLiteral("CamBatAddCheck"), 2, serverId, params, &CamBatchAddHelper::CheckBack,
         encNames);
}

void CamBatchAddHelper::CheckBack(bool success, const Json::Value &reply, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Check cam back, success = '%d', response = '%s'",
             int(success), LogText(reply).c_str());
    if (!success) {
        emit SigCheckFailed(GetErrorMsg(reply));
        return;
    }
    const QString names = QString::fromStdString(JsonIn(reply, "dupNameList", ""));
    // Empty parts are skipped, since splitting an empty text would otherwise report one duplicate
    // with no name. "A,,B" gives A and B.
    emit SigChecked(names.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

void CamBatchAddHelper::AddCam(QList<CamVerifyData> camList, BATCH_ADD_MODE mode, const Json::Value &params)
{
    // Works on a copy of the caller's settings. Further members of "data" are kept, while
    // "camList" and "mode" are overwritten below; a params or "data" that is no object is replaced
    // by an empty one.
    Json::Value request = params.isObject() ? params : Json::Value(Json::objectValue);
    if (!request["data"].isObject()) {
        request["data"] = Json::Value(Json::objectValue);
    }
    request["data"]["camList"] = GetCamListJson(camList);
    switch (mode) {
        case BATCH_ADD_QUICK:
            request["data"]["mode"] = "quick";
            break;
        case BATCH_ADD_COMPLETE:
            request["data"]["mode"] = "complete";
            break;
        // Ends before Send: nothing goes out, and a request already pending keeps running.
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled add mode = '%d'", int(mode));
            emit SigAddFailed(GetErrorMsg(Json::Value()));
            return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending add cam web api, params = '%s'",
             LogText(request).c_str());
    const QList<std::string> encNames = SealMember(request, "data");
    Send(kWizardApi, QStringLiteral("CamBatAddSaveAll"), 2, 0, request, &CamBatchAddHelper::AddBack,
         encNames);
}

void CamBatchAddHelper::AddBack(bool success, const Json::Value &reply, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Add cam back, success = '%d', response = '%s'", int(success),
             LogText(reply).c_str());
    if (!success) {
        emit SigAddFailed(GetErrorMsg(reply));
        return;
    }
    // The pid identifies the server's task, and the progress requests send it back under the same
    // name. A reply without one gives 0.
    emit SigAdded(JsonIn(reply, "pid", 0));
}

void CamBatchAddHelper::BatchEditCam(const Json::Value &params)
{
    // The caller supplies the complete request; unlike AddCam, this step adds no camera list or
    // mode.
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending batch edit apply web api, params = '%s'",
             LogText(params).c_str());
    Send(kWizardApi, QStringLiteral("CamBatEditCopyApply"), 1, 0, params, &CamBatchAddHelper::BatchEditBack,
         {});
}

void CamBatchAddHelper::BatchEditBack(bool success, const Json::Value &reply, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "batch edit back, success = '%d', response = '%s'",
             int(success), LogText(reply).c_str());
    if (!success) {
        emit SigBatchEditFailed(GetErrorMsg(reply));
        return;
    }
    // Batch editing also answers with a pid instead of a finished result.
    emit SigBatchEditApplied(JsonIn(reply, "pid", 0));
}

// ---- Progress --------------------------------------------------------------------------------

void CamBatchAddHelper::StartAddProgressPolling(int taskId)
{
    // A poll still scheduled for an earlier task must not fire into the new one.
    GetPollingTimer()->stop();
    m_taskId = taskId;
    // No reported progress is expected to equal -1, so even a first reply of 0 counts as a change
    // and restarts the stall time.
    m_lastProgress = -1;
    m_lastChangeMs = m_clock();
    // The first poll goes out at once; the interval applies only between a reply and the next
    // poll.
    SlotGetAddProgress();
}

void CamBatchAddHelper::SlotGetAddProgress()
{
    Json::Value params(Json::objectValue);
    params["pid"] = m_taskId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Start polling add progress, params = '%s'",
             LogText(params).c_str());
    Send(kWizardApi, QStringLiteral("GetBatSaveProgress"), 1, 0, params, &CamBatchAddHelper::GetProgressBack,
         {});
}

void CamBatchAddHelper::GetProgressBack(bool success, const Json::Value &reply, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Get progress back, success = '%d', response = '%s'",
             int(success), LogText(reply).c_str());
    // One failed poll ends the polling, with no retry.
    if (!success) {
        emit SigGetProgressFailed(GetErrorMsg(reply));
        StopAddProgressPolling();
        return;
    }
    const int progress = JsonIn(reply, "progress", 0);
    const qint64 now = m_clock();
    // Any different value counts as movement, a lower one too. A reply without "progress" reads as
    // 0.
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        m_lastChangeMs = now;
    }
    emit SigUpdateAddProgress(progress);
    // Tested before the stall, so a task that has reached 100 is reported as done however long the
    // last step took.
    if (progress >= 100) {
        emit SigBatchProcessDone();
        StopAddProgressPolling();
        return;
    }
    // Measures the time since the value last changed, not since the start. If 40 first came at
    // 5000 ms and is still reported, polling gives up at the first reply at or after 5000 +
    // kStallMs; a slow task that keeps moving goes on.
    if (now - m_lastChangeMs >= kStallMs) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Add progress stalled at '%d'", progress);
        emit SigGetProgressFailed(StrTable::LoadStr(StrTable::vtry_common_error_timeout));
        StopAddProgressPolling();
        return;
    }
    // The only place that arms the timer: without this line polling would end after one reply.
    GetPollingTimer()->start();
}

void CamBatchAddHelper::StopAddProgressPolling()
{
    // Stopped before the closing request is sent, because a poll firing later would abort that
    // request through Send.
    GetPollingTimer()->stop();
    Json::Value params(Json::objectValue);
    params["pid"] = m_taskId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Stop polling add progress, params = '%s'",
             LogText(params).c_str());
    Send(kWizardApi, QStringLiteral("BatAddProgressDone"), 1, 0, params, &CamBatchAddHelper::StopProgressBack,
         {});
}

void CamBatchAddHelper::StopProgressBack(bool success, const Json::Value &reply, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // The answer is only logged. No signal follows, so a failed closing request stays unseen by
    // the caller, who already has the outcome of the task.
    m_pendingReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Stop progress back, success = '%d', response = '%s'",
             int(success), LogText(reply).c_str());
}
