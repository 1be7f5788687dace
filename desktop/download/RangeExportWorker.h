#pragma once
// One export of a time range of a recording, from its start on the server to the ordinary
// download of the file it produced. The clip export window creates it (with new, keeping no
// pointer) with the window over which the progress box appears and a prepared description of
// type DOWNLOAD_FILE_RANGE_EXPORT whose parameters are those of the server's "RangeExport".
//
// Contract: the worker starts at once. A refused start emits SigRangeExportFailed and the
// worker deletes itself (SigRangeExportError first, with the server's code and text); an accepted one emits SigRangeExportProcessing, shows a progress box
// (percentage, time left, Stop) over the window and polls the export's progress: one request or
// one 2500 ms wait at a time, the next wait counted from the last answer. At 100 % the file's
// extension becomes the server's "fileExt" (only 1 to 8 letters or digits are taken), the
// export id goes into the parameters as "dlid" and a copy of the description is queued with
// the download manager; the box closes and the worker goes with it. A failed poll closes the
// box without a message. Stop asks first; Yes closes the box and the worker (the server's
// export is left alone, nothing is downloaded). The worker is a child of its box once the box
// exists, so closing the window ends it; answers that arrive later are dropped.
//
// GUI thread only. The clock that measures the time since the start, and the wait between
// polls, can be replaced (tests).

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <functional>

#include "desktop/download/DownloadInfo.h"
#include "widget/progress/BorvProgressWidget.h"

class Destructible;
class QTimer;

class RangeExportWorker : public QObject
{
    Q_OBJECT
public:
    RangeExportWorker(QWidget *parent, const DownloadInfo &info);
    ~RangeExportWorker() override;

    // Milliseconds of a monotonic clock (default: a steady clock); an empty function restores it.
    static void SetClock(std::function<qint64()> clock);
    // The wait between polls (default 2500 ms; a negative value restores it).
    static void SetPollIntervalMs(int ms);

    // "mm:ss", or "hh:mm:ss" from 3600 seconds on, of the time left after elapsedSeconds at
    // percent (1 to 100): elapsed / percent * (100 - percent), truncated.
    static QString TimeLeftText(qint64 elapsedSeconds, int percent);
    // The name with its extension replaced by ext when ext is 1 to 8 letters or digits and
    // differs from it; otherwise the name unchanged.
    static QString ApplyFileExt(const QString &name, const QString &ext);

    int GetExportId() const { return m_Dlid; }
    BorvProgressWidget *GetProgressWidget() const { return m_pProgress; }

signals:
    // The server's refusal of the start, just before SigRangeExportFailed: its error code (0 for
    // a transport failure) and error text, so the window can tell an empty range from the rest.
    void SigRangeExportError(int code, QString strErrorMsg);
    void SigRangeExportFailed();
    void SigRangeExportProcessing();
    void SigProgress(int Percentage);
    void SigTmLeft(const QString &strTmLeft);

public slots:
    void SlotCheckStopExport();
    void SlotCloseExportUi();

private:
    using Reply = void (RangeExportWorker::*)(bool, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>);
    void Send(const QString &method, const Json::Value &params, Reply reply);
    void TryRangeExport();
    void RangeExportBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void PollingProgress();
    void PollingBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

    QPointer<QWidget> m_pParent;
    DownloadInfo m_Info;
    int m_Dlid = 0;
    QTimer *m_pTimer = nullptr;
    QPointer<BorvProgressWidget> m_pProgress;
    qint64 m_StartMs = 0;
    bool m_Closed = false;
};
