#pragma once
// The one way every feature of the client downloads a file. A feature fills a DownloadInfo and
// calls InsertTask; the manager decides folder and name (a save dialog when the settings ask for
// one, or when the download folder cannot be made), checks the volume, creates the partial
// file, shows a short hint, records the task in the history and queues it. Three downloaders on
// the thread "FileDownloadMgrDownloadThread" run at most three transfers at once, in queue
// order. Status and progress come back by queued signals and feed the history, the download
// list and the taskbar's download button.
//
// Contract:
// - InsertTask does its work synchronously (a modal save dialog included) and never waits for a
//   transfer; the caller's record is not changed; the caller learns whether the partial file
//   was made only through the record's notify receiver (true after it was made, false when the
//   volume was refused; nothing when a dialog was cancelled or the file could not be made).
//   A record queued as paused is a resume: its partial file is kept and no hint is shown.
// - Names come from camera names, user text and servers: every name is cleaned (no separators,
//   control characters or ".."; never empty) and every file the manager makes or resumes must
//   lie in the download folder once links are resolved, else nothing is queued.
// - Sign-out (BeforeSignedOut) pauses every unfinished download, or removes every download and
//   its record when the setting "ClearDownload" is on; paused records are then stored as
//   cancelled. Sign-in (BeforeSignedIn) offers the cancelled records of the same user on the
//   same host for resuming again.
// - Task ids come from one process-wide counter, 1 to 2147483646, then 1 again.
// - A download whose call carries secrets (DownloadInfo::m_EncryptedNames) first fetches the
//   host's encryption information, so that its downloader sends them inside the encrypted
//   block; when the information cannot be had the task fails and nothing is sent. Resuming a
//   record that lacks its secrets (the history never holds them) first asks for them (the
//   secret prompt; cancelled: nothing is resumed).
//
// Threads: every member lives on the GUI thread; the downloaders live on the download thread and
// are reached by queued calls only; their signals arrive queued, so every handler looks its task
// up again and does nothing when it was paused or cancelled meanwhile. Made at start-up, freed at
// shut-down (which pauses or clears as a sign-out does, and saves the history).

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <functional>
#include <tuple>

#include "desktop/download/DownloadInfo.h"
#include "desktop/download/DownloadTask.h"
#include "webapi/BorvConnectionInfo.h"

class Destructible;
class DownloadHistoryMgr;
class FileDownloader;
class QThread;
class QWidget;

class FileDownloadMgr : public QObject
{
    Q_OBJECT
public:
    // What the storage test reads of a folder's volume.
    struct StorageState
    {
        bool ready = false;
        bool readOnly = true;
        qint64 bytesAvailable = 0;
    };
    using StorageProbe = std::function<StorageState(const QString &folder)>;
    // The save dialog: given the proposed path and the file-type filter, the chosen path or an
    // empty text when cancelled.
    using SaveDialog = std::function<QString(const QString &proposal, const QString &filter)>;
    using ProgressMap = QMap<int, std::tuple<double, qint64>>;
    // Asks the user for the secret of a download about to resume, over opener's window (null:
    // the main dialog), and calls answer with the text typed; never called on cancel.
    using SecretPrompt = std::function<void(QWidget *opener, const DownloadInfo &info,
                                            std::function<void(const QString &secret)> answer)>;

    static void CreateInstance();
    static FileDownloadMgr *GetInstance();
    static void FreeInstance();
    static DownloadHistoryMgr *GetHistoryMgr();

    // The volume probe (default: QStorageInfo) and the save dialog (default: Qt's); an empty
    // function restores the default. Tests put a full or read-only volume, or a scripted
    // answer, in their place.
    static void SetStorageProbe(StorageProbe probe);
    static void SetSaveDialog(SaveDialog dialog);
    // The secret prompt (default: DownloadSecretWin); an empty function restores the default.
    static void SetSecretPrompt(SecretPrompt prompt);

    // The next task id of the process-wide counter.
    static int GetTaskId();
    // Where the counter stands (1 to 2147483646).
    static void SetNextTaskId(int id);

    // "name (1).ext", "name (2).ext" ... ("name (1)" without a suffix): the first name for which
    // neither the file nor its partial file exists in folder; the name itself when it is free.
    static QString GetNonConflictFileName(const QString &folder, const QString &name);
    // "%1 Files (*.%2)" of a name's last suffix; empty without a suffix.
    static QString FileTypeFilter(const QString &name);
    // The app type whose icon marks a download type in the list; -1 for none.
    static int AppTypeOfFileType(int fileType);
    // The title of the hint shown when a download of this type is queued (empty: other types).
    static QString HintTitle(int fileType);

    const ProgressMap *GetProgressMap() const { return &m_ProgressMap; }

    void InsertTask(DownloadInfo info);
    void ResumeTask(DownloadInfo info, QWidget *opener = nullptr);
    void PauseTask(int id);
    void PauseTasks(const QList<int> &ids);
    void RemoveTask(int id);
    void RemoveTasks(const QList<int> &ids);
    int UncompletedTaskNumber() const;
    // Paused records of the history (those the last sign-out paused included, once sign-in
    // offered them again): the download list is the way back to them.
    int PausedRecordNumber() const;
    void BeforeSignedOut();
    void BeforeSignedIn();

signals:
    void SigStatusChanged(int Id, DOWNLOAD_TASK_STATUS DownloadStatus);
    void SigNewTaskCreated();
    void SigAllNonPausedTaskFinished();
    void SigConnectionInfo(BorvConnectionInfo Info);
    void SigDisplayRefresh();

public:
    void EncryptionInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

public slots:
    void SlotDownloadStart();
    void SlotDownloadTaskDone(bool blSuccess);
    void SlotUpdateWorker();

private:
    FileDownloadMgr();
    ~FileDownloadMgr() override;

    bool SetupDownloadPath(DownloadInfo &info);
    void PrepareStorageAndDownload(DownloadInfo info);
    bool CheckIfStorageAvailable(const DownloadInfo &info);
    bool CreateDownloadFile(DownloadInfo &info);
    void CreateTask(const DownloadInfo &info, qint64 offset);
    void StartNextDownload();
    void RequestEncryptionInfo(const DownloadTaskPtr &task);
    void AskSecrets(DownloadInfo info, QWidget *opener);
    void ShowDownloadHintPanel(const DownloadInfo &info);
    static void NotifyDownloadTaskStatus(const DownloadInfo &info, bool ok);
    void NotifyStatus(int id, DOWNLOAD_TASK_STATUS status);
    void UpdateProgress(double speed, qint64 written);
    void SetFileSize(qint64 size);
    int SenderTaskId() const;
    void EmitIfAllDone();

    static FileDownloadMgr *m_pMgr;
    QMap<int, DownloadTaskPtr> m_TaskMap;
    QHash<FileDownloader *, int> m_Executers;
    QList<FileDownloader *> m_Idlers;
    QList<DownloadTaskPtr> m_PendingTasks;
    QThread *m_pThread = nullptr;
    ProgressMap m_ProgressMap;
    DownloadHistoryMgr *m_pHistoryMgr = nullptr;
    // Resumes of tasks whose paused transfer has not ended yet, by task id.
    QMap<int, DownloadInfo> m_DeferredResumes;
    // Tasks waiting for the host's encryption information, by task id.
    QMap<int, DownloadTaskPtr> m_EncWaits;
};
