/*
 * Drives a server-side export through a chain of asynchronous calls, each answer deciding the next
 * step. The constructor sends the start request; RangeExportBack builds the progress box and timer
 * and sends the first poll; PollingBack then either arms the timer for another PollingProgress or
 * ends the run. The finished export is handed to the download manager as a task built from m_Info.
 * m_Closed marks the end of the run, because the box and the worker live on until the event loop
 * deletes them.
 */
#include "desktop/download/RangeExportWorker.h"

#include <QRegularExpression>
#include <QTime>
#include <QTimer>
#include <chrono>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/download/FileDownloadMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvProgressWidget.h"

namespace RangeExportWorkerFile {
const int kPollMs = 2500;
const char kApi[] = "BORV.Vantory.Recording";

// The replacement clock is shared by all workers. As a function-local static it is constructed on
// first use, so no initialization order between source files matters.
std::function<qint64()> &Clock()
{
    static std::function<qint64()> clock;
    return clock;
}

int &PollMs()
{
    static int ms = kPollMs;
    return ms;
}

// A steady clock does not jump when the system time is changed, so the elapsed time cannot run
// backwards.
qint64 NowMs()
{
    if (Clock())
        return Clock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace RangeExportWorkerFile

using namespace RangeExportWorkerFile;

// The worker starts without a parent because its later owner, the progress box, does not exist
// before the server accepts. Until then a refused start has to delete it.
RangeExportWorker::RangeExportWorker(QWidget *parent, const DownloadInfo &info)
    : QObject(nullptr), m_pParent(parent), m_Info(info)
{
    TryRangeExport();
}

RangeExportWorker::~RangeExportWorker() = default;

void RangeExportWorker::SetClock(std::function<qint64()> clock)
{
    Clock() = std::move(clock);
}

void RangeExportWorker::SetPollIntervalMs(int ms)
{
    PollMs() = ms >= 0 ? ms : kPollMs;
}

// Assumes that the export goes on at its average speed so far: 30 seconds at 25 percent give 30 /
// 25 * 75 = 90 seconds, shown as "01:30". At 0 percent or below there is nothing to divide by, and
// the text is empty.
QString RangeExportWorker::TimeLeftText(qint64 elapsedSeconds, int percent)
{
    if (percent <= 0)
        return QString();
    const double left = double(elapsedSeconds) / double(percent) * double(100 - percent);
    const qint64 seconds = left > 0.0 ? qint64(left) : 0;
    // A clock time counted from midnight: it wraps after a day.
    const QTime clock = QTime(0, 0).addSecs(int(seconds % 86400));
    return clock.toString(seconds >= 3600 ? QStringLiteral("hh:mm:ss") : QStringLiteral("mm:ss"));
}

// With ext "mp4", "clip.avi" and "clip" both become "clip.mp4". Only the part after the last dot
// is replaced, and the comparison is case-sensitive, so "clip.MP4" changes too.
QString RangeExportWorker::ApplyFileExt(const QString &name, const QString &ext)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    if (!plain.match(ext).hasMatch())
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString suffix = dot >= 0 ? name.mid(dot + 1) : QString();
    return suffix == ext ? name : stem + QLatin1Char('.') + ext;
}

void RangeExportWorker::TryRangeExport()
{
    const Json::Value &params = m_Info.m_JsonParams;
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG,
             "[CrvId]:%d Below params are required. recEvtType:%d mountId:%d archId:%d camId:%d fileName:%s "
             "fromTime:%d toTime:%d",
             m_Info.m_CrvId, JsonIn(params, "recEvtType", 0), JsonIn(params, "mountId", 0), JsonIn(params, "archId", 0),
             JsonIn(params, "camId", 0), JsonIn(params, "fileName", "").c_str(), JsonIn(params, "fromTime", 0),
             JsonIn(params, "toTime", 0));
    Send(QStringLiteral("RangeExport"), params, &RangeExportWorker::RangeExportBack);
}

void RangeExportWorker::Send(const QString &method, const Json::Value &params, Reply reply)
{
    // The answer reaches the worker only while it exists.
    SendWebApi(QLatin1String(kApi), method, 6, m_Info.m_CrvId, params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RangeExportWorker>(this, reply)), nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void RangeExportWorker::RangeExportBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Failed to RangeExport");
        emit SigRangeExportError(GetErrorCodeInt(data), GetErrorMsg(data));
        emit SigRangeExportFailed();
        // Deletion is deferred because this code still runs inside the worker's own callback.
        deleteLater();
        return;
    }
    emit SigRangeExportProcessing();
    m_Dlid = JsonIn(data, "dlid", 0);
    // Single shot, and started again only by PollingBack, so a slow answer delays the next poll
    // instead of letting requests pile up.
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    m_pTimer->setInterval(PollMs());
    const QString text =
        StrTable::LoadStr(StrTable::recording_download_progressing).replace(QStringLiteral("{0}"), m_Info.m_FileName);
    m_pProgress = BorvProgressWidget::ShowProcessing(m_pParent.data(), text);
    m_pProgress->setAttribute(Qt::WA_DeleteOnClose);
    m_pProgress->show();
    // From here on the box owns the worker, and the worker owns the timer, so deleting the box
    // ends all three.
    setParent(m_pProgress);
    m_StartMs = NowMs();
    connect(this, &RangeExportWorker::SigProgress, m_pProgress.data(), &BorvProgressWidget::SlotUpdateProgress);
    connect(this, &RangeExportWorker::SigTmLeft, m_pProgress.data(), &BorvProgressWidget::SlotUpdateTmLeft);
    connect(m_pProgress.data(), &BorvProgressWidget::SigStopClicked, this, &RangeExportWorker::SlotCheckStopExport);
    connect(m_pTimer, &QTimer::timeout, this, &RangeExportWorker::PollingProgress);
    // The first poll goes out without a wait, after the connections above, so its progress already
    // reaches the box.
    PollingProgress();
}

void RangeExportWorker::PollingProgress()
{
    if (m_Closed)
        return;
    Json::Value params;
    params["dlid"] = m_Dlid;
    Send(QStringLiteral("GetRangeExportProgress"), params, &RangeExportWorker::PollingBack);
}

// An answer below 100 percent arms the timer once; a failure or 100 percent leaves it stopped and
// schedules the box for deletion.
void RangeExportWorker::PollingBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // The user stopped (the box is going): a late answer changes nothing.
    if (m_Closed)
        return;
    if (!success) {
        SlotCloseExportUi();
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Failed to polling");
        return;
    }
    const int progress = JsonIn(data, "progress", 0);
    // A missing "progress" also reads as 0. The box is left as it is, since no time left can be
    // worked out yet.
    if (progress <= 0) {
        m_pTimer->start(PollMs());
        return;
    }
    const qint64 elapsed = (NowMs() - m_StartMs) / 1000;
    emit SigProgress(progress);
    emit SigTmLeft(TimeLeftText(elapsed, progress));
    if (progress != 100) {
        m_pTimer->start(PollMs());
        return;
    }
    const QString ext = QString::fromStdString(JsonIn(data, "fileExt", ""));
    // The name and the "dlid" must be in m_Info before InsertTask is given the description.
    m_Info.m_FileName = ApplyFileExt(m_Info.m_FileName, ext);
    m_Info.m_JsonParams["dlid"] = m_Dlid;
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance())
        manager->InsertTask(m_Info);
    m_Closed = true;
    if (m_pProgress) {
        m_pProgress->hide();
        m_pProgress->deleteLater();
    }
}

// Polling goes on while the question is open, so the export may finish before the user answers.
// Deleting the worker then drops the connection to the Yes button.
void RangeExportWorker::SlotCheckStopExport()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(m_pProgress.data(), StrTable::LoadStr(StrTable::recording_exit_downloading_task_warning),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box)
        connect(box, &BorvMsgWidget::SigYesClicked, this, &RangeExportWorker::SlotCloseExportUi);
}

// Reached from Yes and from a failed poll. The timer is null before an accepted start, and the box
// pointer clears itself once the box is gone, hence both tests.
void RangeExportWorker::SlotCloseExportUi()
{
    m_Closed = true;
    if (m_pTimer)
        m_pTimer->stop();
    if (m_pProgress) {
        m_pProgress->hide();
        m_pProgress->deleteLater();
    }
}
