#include "DownloadsSection.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "widget/itemview/BorvTable.h"

QWidget *DesktopGalleryDownloads::DownloadList()
{
    FileDownloadMgr::CreateInstance();
    DownloadHistoryMgr *history = FileDownloadMgr::GetHistoryMgr();
    struct Row
    {
        const char *name;
        int type;
        int status;
        qint64 size;
    };
    const Row rows[] = {
        {"Front door-20261217-083000.mp4", DOWNLOAD_FILE_RECORDING, DOWNLOAD_TASK_COMPLETED, 157286400},
        {"Event log 2026-12-17.html", DOWNLOAD_FILE_EVENT_LOG, DOWNLOAD_TASK_FAILED, 0},
        {"Lobby-20261217-0900.mp4", DOWNLOAD_FILE_RANGE_EXPORT, DOWNLOAD_TASK_CANCELED, 52428800},
        {"Parking-20261217-1015.mp4", DOWNLOAD_FILE_RECORDING, DOWNLOAD_TASK_PAUSED, 209715200},
        {"Snapshot-Lobby-101530.jpg", DOWNLOAD_FILE_SNAPSHOT, DOWNLOAD_TASK_WAITING, 0},
        {"Warehouse-20261217-1100.mp4", DOWNLOAD_FILE_RECORDING, DOWNLOAD_TASK_FINISHING, 73400320},
        {"Loading bay-20261217-1130.mp4", DOWNLOAD_FILE_RECORDING, DOWNLOAD_TASK_DOWNLOADING, 314572800},
    };
    QMap<int, std::tuple<double, qint64>> progress;
    for (const Row &row : rows) {
        DownloadInfo info;
        info.m_TaskId = FileDownloadMgr::GetTaskId();
        info.m_FileName = QLatin1String(row.name);
        info.m_FileType = row.type;
        info.m_Status = row.status;
        info.m_FileSizeByte = row.size;
        info.m_DownloadPath = QStringLiteral("/home/operator/Downloads");
        history->UpdateRecord(info);
        if (row.status == DOWNLOAD_TASK_DOWNLOADING)
            progress.insert(info.m_TaskId, std::make_tuple(2411724.8, qint64(96468992)));
        if (row.status == DOWNLOAD_TASK_FINISHING)
            progress.insert(info.m_TaskId, std::make_tuple(1887436.8, qint64(73400319)));
    }
    auto *dialog = new DownloadHistoryDialog();
    DownloadHistoryWidget *list = dialog->GetWidget();
    list->UpdateLiveCells(progress);
    QItemSelectionModel *selection = list->GetTable()->selectionModel();
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const int status = list->StatusFromIndex(list->GetModel()->index(row, DownloadHistoryWidget::COL_STATUS));
        if (status == DOWNLOAD_TASK_WAITING || status == DOWNLOAD_TASK_PAUSED)
            selection->select(list->GetModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    return dialog;
}
