#pragma once
// Stand-in: the range export worker of the file downloads and exports layer, as far as the clip
// download window starts one. Replaced by that layer's RangeExportWorker. It sends
// "BORV.Vantory.Recording" "RangeExport" v6 with the description's parameters at once; on
// success it keeps the reply's "dlid" and emits SigRangeExportProcessing (no progress window,
// no polling, no download); on failure it logs "Failed to RangeExport", emits SigRangeExportError
// with the reply's error code and text and then SigRangeExportFailed, and deletes itself later.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include "desktop/download/DownloadInfo.h"

class Destructible;

class RangeExportWorker : public QObject
{
    Q_OBJECT
public:
    RangeExportWorker(QWidget *app, const DownloadInfo &info);

    int GetExportId() const { return m_exportId; }
    const DownloadInfo &GetInfo() const { return m_info; }
    void RangeExportBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigRangeExportFailed();
    // The server's refusal, just before SigRangeExportFailed: its code (0 for a transport
    // failure) and error text.
    void SigRangeExportError(int code, QString strErrorMsg);
    void SigRangeExportProcessing();
    void SigProgress(int Percentage);
    void SigTmLeft(QString strTmLeft);

private:
    QPointer<QWidget> m_app;
    DownloadInfo m_info;
    int m_exportId = 0;
};
