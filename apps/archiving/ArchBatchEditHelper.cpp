#include "apps/archiving/ArchBatchEditHelper.h"

#include <QDeadlineTimer>
#include <QTimer>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace ArchBatchEditHelperFile {

const char kApi[] = "BORV.Vantory.Archiving.Pull";

std::string OneLine(const Json::Value &value)
{
    return VTRYJson::Write(value);
}

}  // namespace ArchBatchEditHelperFile

ArchBatchEditHelper::ArchBatchEditHelper(QObject *parent) : QObject(parent)
{
    m_clock = [] { return QDeadlineTimer::current().deadline(); };
}

ArchBatchEditHelper::~ArchBatchEditHelper()
{
    GetPollTimer()->stop();
    Abort();
}

void ArchBatchEditHelper::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

QTimer *ArchBatchEditHelper::GetPollTimer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(kPollMs);
        connect(m_timer, &QTimer::timeout, this, &ArchBatchEditHelper::SlotGetAddProgress);
    }
    return m_timer;
}

Json::Value ArchBatchEditHelper::PidParams(int pid)
{
    Json::Value params(Json::objectValue);
    params["pid"] = pid;
    return params;
}

int ArchBatchEditHelper::ReadPid(const Json::Value &data)
{
    return JsonIn(data, "pid", 0);
}

int ArchBatchEditHelper::ReadProgress(const Json::Value &data)
{
    return JsonIn(data, "progress", 0);
}

void ArchBatchEditHelper::Abort()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void ArchBatchEditHelper::Send(const char *method, const Json::Value &params, Member member)
{
    Abort();
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<ArchBatchEditHelper>(this, member));
    m_reqId = SendWebApi(QString::fromLatin1(ArchBatchEditHelperFile::kApi), QString::fromLatin1(method), 1, 0,
                         params, callback);
}

void ArchBatchEditHelper::BatchEdit(const Json::Value &params)
{
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Sending batch edit apply web api, params = '%s'",
             ArchBatchEditHelperFile::OneLine(params).c_str());
    Send("BatchEditTask", params, &ArchBatchEditHelper::BatchEditBack);
}

void ArchBatchEditHelper::StartAddProgressPolling(int pid)
{
    GetPollTimer()->stop();
    m_processId = pid;
    m_lastProgress = -1;
    m_lastMoveMs = m_clock();
    SlotGetAddProgress();
}

void ArchBatchEditHelper::SlotGetAddProgress()
{
    const Json::Value params = PidParams(m_processId);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Start polling add progress, params = '%s'",
             ArchBatchEditHelperFile::OneLine(params).c_str());
    Send("GetBatchEditProgress", params, &ArchBatchEditHelper::GetProgressBack);
}

void ArchBatchEditHelper::StopAddProgressPolling()
{
    GetPollTimer()->stop();
    const Json::Value params = PidParams(m_processId);
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Stop polling add progress, params = '%s'",
             ArchBatchEditHelperFile::OneLine(params).c_str());
    Send("BatchEditProgressDone", params, &ArchBatchEditHelper::StopProgressBack);
}

void ArchBatchEditHelper::BatchEditBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "batch edit back, success = '%d', response = '%s'", success ? 1 : 0,
             ArchBatchEditHelperFile::OneLine(data).c_str());
    if (success) {
        emit SigBatchEditApplied(ReadPid(data));
    } else {
        emit SigBatchEditFailed(GetErrorMsg(data));
    }
}

void ArchBatchEditHelper::GetProgressBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Get progress back, success = '%d', response = '%s'",
             success ? 1 : 0, ArchBatchEditHelperFile::OneLine(data).c_str());
    if (!success) {
        emit SigGetProgressFailed(GetErrorMsg(data));
        emit SigBatchProcessDone();
        StopAddProgressPolling();
        return;
    }
    const int progress = ReadProgress(data);
    emit SigUpdateAddProgress(qBound(0, progress, 100));
    // A job may report past 100 when it ends; only waiting for exactly 100 would poll forever.
    if (progress >= 100) {
        emit SigBatchProcessDone();
        StopAddProgressPolling();
        return;
    }
    const qint64 now = m_clock();
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        m_lastMoveMs = now;
    } else if (now - m_lastMoveMs >= kStallMs) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_WARNING, "Batch edit progress stalled at %d", progress);
        emit SigProgressStalled();
        emit SigBatchProcessDone();
        StopAddProgressPolling();
        return;
    }
    GetPollTimer()->start();
}

void ArchBatchEditHelper::StopProgressBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Stop progress back, success = '%d', response = '%s'",
             success ? 1 : 0, ArchBatchEditHelperFile::OneLine(data).c_str());
}
