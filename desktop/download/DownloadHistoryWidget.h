#pragma once
// The download list: one table row per record of the download history, newest first, with the
// file name (and the icon of the app its type belongs to), time left, speed, progress and
// status, five tool buttons (pause, resume, open download folder, remove, clear completed and
// cancelled items) and the same commands in the table's context menu.
//
// Contract: the list follows the download manager: a status change rewrites one status cell, a
// new task or a display refresh reloads the table (keeping the selection by task id), and while
// downloads run a 500 ms timer, counted from the end of the previous tick, refreshes the time
// left, speed and progress of the rows that are downloading or finishing. The commands hand the
// selected task ids to the manager and reload after the manager has acted. Pause and resume are
// offered only while a user is signed in. Opening a folder or a file reports nothing when there
// is no file manager or handler.
//
// Shown in two frames: DownloadHistoryDialog, the top-level window that ShowAndRaise opens or
// brings to the front (the taskbar's download button, the user menu, the tray), and the app
// window of the download list app. GUI thread only.

#include <QMap>
#include <QTimer>
#include <QWidget>
#include <tuple>

#include "desktop/download/DownloadInfo.h"

class BorvButtonBar;
class BorvFlatButton;
class BorvTable;
class DownloadHistoryDialog;
class QModelIndex;
class QPixmap;
class QStandardItem;
class QStandardItemModel;

class DownloadHistoryWidget : public QWidget
{
    Q_OBJECT
public:
    enum DH_BTN
    {
        DH_BTN_PAUSE = 0,
        DH_BTN_RESUME = 1,
        DH_BTN_OPEN_FOLDER = 2,
        DH_BTN_REMOVE = 3,
        DH_BTN_CLEAR = 4,
    };
    // Columns 5 to 7 are hidden and carry the record's folder, account and host.
    enum COLUMN
    {
        COL_NAME = 0,
        COL_TIME_LEFT = 1,
        COL_SPEED = 2,
        COL_PROGRESS = 3,
        COL_STATUS = 4,
        COL_PATH = 5,
        COL_ACCOUNT = 6,
        COL_HOST = 7,
        COL_COUNT = 8,
    };
    static const int kIdRole = Qt::UserRole + 1;
    static const int kStatusRole = Qt::UserRole + 2;

    explicit DownloadHistoryWidget(QWidget *parent = nullptr);
    ~DownloadHistoryWidget() override;

    // Opens the download list window, or brings the open one to the front.
    static DownloadHistoryDialog *ShowAndRaise();

    // Cell builders and fillers (the fillers do nothing without an item).
    static QStandardItem *CreateNameStdItem(const DownloadInfo &info);
    static QStandardItem *CreateProgressStdItem(const DownloadInfo &info);
    static QStandardItem *CreateStatusStdItem(const DownloadInfo &info);
    static void SetStatusItemData(QStandardItem *item, DOWNLOAD_TASK_STATUS status);
    static void SetSpeedItemData(QStandardItem *item, double bytesPerSecond);
    static void SetRemainingTimeItemData(QStandardItem *item, double bytesPerSecond, qint64 written, qint64 total);
    static void SetProgressItemData(QStandardItem *item, qint64 done, qint64 total);

    // The texts the fillers write.
    static QString StatusText(int status);
    static QColor StatusColor(int status);
    static QString SpeedText(double bytesPerSecond);
    static QString RemainingTimeText(double bytesPerSecond, qint64 written, qint64 total);
    static QString ProgressText(qint64 done, qint64 total);
    // The 16-pixel icon of the app a download type comes from (null for none), read once per type.
    static QPixmap IconOfFileType(int fileType);

    int RowWithId(int id) const;
    int IdAtRow(int row) const;
    int StatusFromIndex(const QModelIndex &index) const;

    // What the open-folder command selects in the file manager (the partial file unless the
    // row is completed) and what the open command opens; empty when the command is not
    // available for the selection.
    QString FolderCommandPath() const;
    QString OpenCommandPath() const;

    BorvTable *GetTable() const { return m_pTable; }
    QStandardItemModel *GetModel() const { return m_pModel; }
    BorvFlatButton *GetButton(DH_BTN kind) const { return m_Buttons.value(kind); }
    QTimer *GetRefreshTimer() { return &m_Timer; }

public slots:
    void SlotPauseSelected();
    void SlotResumeSelected();
    void SlotOpenSelectedDownloadFolder();
    void SlotRemoveSelected();
    void SlotClearCompletedAndCanceledItems();
    void SlotUpdateUi();
    void SlotOpenFile();

public:
    void Load();
    void UpdateSpeed();
    // One refresh of the time left, speed and progress of the rows that are downloading or
    // finishing, from a copy of the manager's progress (task id to speed and bytes on disk).
    void UpdateLiveCells(const QMap<int, std::tuple<double, qint64>> &progress);
    void UpdateStatus(int id, DOWNLOAD_TASK_STATUS status);

private:
    void InitUi();
    void InitButtons();
    void InitTable();
    void ItemCleanup(int id, DOWNLOAD_TASK_STATUS status);
    QList<int> SelectedRows(int column) const;
    void ReloadLater();

    BorvButtonBar *m_pButtonBar = nullptr;
    QMap<int, BorvFlatButton *> m_Buttons;
    BorvTable *m_pTable = nullptr;
    QStandardItemModel *m_pModel = nullptr;
    QTimer m_Timer;
};
