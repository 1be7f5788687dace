/*
 * Queues downloads, prepares their files and feeds them to a fixed set of downloaders on one
 * worker thread. InsertTask and ResumeTask meet in PrepareStorageAndDownload, which goes on to
 * CreateTask; StartNextDownload then pairs a pending task with an idle downloader, and
 * SlotDownloadTaskDone frees that downloader and schedules the next start. m_TaskMap holds the
 * live tasks, m_PendingTasks those of them that wait for a downloader, and m_Executers the task id
 * each busy downloader works for. An id stays in m_Executers until its downloader reports the end,
 * even when the task was paused or removed long before.
 */
#include "desktop/download/FileDownloadMgr.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadSecretWin.h"
#include "desktop/download/FileDownloader.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "platform/PrivateFile.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace FileDownloadMgrFile {
const int kDownloaders = 3;
const int kHintMs = 5000;
// Ids run from 1 to this value. 0 is never given out, because SenderTaskId and
// SlotDownloadTaskDone read it as "no task".
const int kLastTaskId = 2147483646;

// Per download type: the app it comes from (whose icon marks it in the list) and the title of
// the hint shown when it is queued.
struct FileTypeEntry
{
    int fileType;
    BORV_APP app;
    StrTable::StringID title;
};
const FileTypeEntry kFileTypes[] = {
    {DOWNLOAD_FILE_SNAPSHOT, APP_SNAPSHOT, StrTable::vtry_common_common_snapshot},
    {DOWNLOAD_FILE_RECORDING, APP_EVENT, StrTable::vtry_common_common_event},
    {DOWNLOAD_FILE_RECORDING_INCOMPLETE, APP_EVENT, StrTable::vtry_common_common_event},
    {DOWNLOAD_FILE_RECORDING_PART, APP_EVENT, StrTable::vtry_common_common_event},
    {DOWNLOAD_FILE_RANGE_EXPORT, APP_EVENT, StrTable::vtry_common_common_event},
    {DOWNLOAD_FILE_CRYPTO_KEY, APP_EVENT, StrTable::vtry_common_common_event},
    {DOWNLOAD_FILE_LOG, APP_LOG, StrTable::vtry_common_common_log},
    {DOWNLOAD_FILE_EVENT_LOG, APP_LOG, StrTable::vtry_common_common_log},
    {DOWNLOAD_FILE_USER_REPORT, APP_USER, StrTable::vtry_common_common_user},
    {DOWNLOAD_FILE_ACTION_RULE_HISTORY, APP_ACTION_RULE, StrTable::action_rule_action_rule},
    {DOWNLOAD_FILE_DOOR_LOG, APP_AXIS_ACS_CTRLER, StrTable::axis_access_controller_axis_access_controller},
    {DOWNLOAD_FILE_URL, APP_APP_CENTER, StrTable::appcenter_appcenter},
    {DOWNLOAD_FILE_ARCHIVING_HISTORY, APP_ARCHIVING, StrTable::archive_archive_task},
    {DOWNLOAD_FILE_IOMODULE_LOG, APP_IO_MODULE, StrTable::vtry_common_common_iomodule},
    {DOWNLOAD_FILE_INTERCOM_LOG, APP_INTERCOM, StrTable::vtry_common_common_intercom},
    {DOWNLOAD_FILE_TRANSACTION_LOG, APP_TRANSACTIONS, StrTable::transactions_transactions},
    {DOWNLOAD_FILE_TRANSACTION_RECORDING, APP_TRANSACTIONS, StrTable::transactions_transactions},
    {DOWNLOAD_FILE_ANALYTICS_REPORT, APP_VIDEO_ANALYTICS, StrTable::video_analytics_video_analytics},
    {DOWNLOAD_FILE_EMAP_IMAGE, APP_EMAP, StrTable::vtry_common_common_emap},
};

// The entry of a download type; null for none.
const FileTypeEntry *EntryOf(int fileType);

int &Counter()
{
    static int next = 1;
    return next;
}

// Empty until SetStorageProbe is called; CheckIfStorageAvailable then falls back to ReadVolume.
// Dialog and Prompt below work the same way, with AskSavePath and AskWithWindow as their
// fallbacks.
FileDownloadMgr::StorageProbe &Probe()
{
    static FileDownloadMgr::StorageProbe probe;
    return probe;
}

FileDownloadMgr::SaveDialog &Dialog()
{
    static FileDownloadMgr::SaveDialog dialog;
    return dialog;
}

FileDownloadMgr::SecretPrompt &Prompt()
{
    static FileDownloadMgr::SecretPrompt prompt;
    return prompt;
}

void AskWithWindow(QWidget *opener, const DownloadInfo &info, std::function<void(const QString &)> answer)
{
    auto *window = new DownloadSecretWin(info.m_FileType);
    // The window is also the context object, so the connection and the stored answer go with it.
    // If it closes without OK, the answer is never called and the resume is simply dropped.
    QObject::connect(window, &DownloadSecretWin::SigAnswered, window,
                     [answer](const QString &secret) { answer(secret); });
    if (opener) {
        OpenModalWin(opener, window);
    } else {
        window->show();
        window->raise();
    }
}

FileDownloadMgr::StorageState ReadVolume(const QString &folder)
{
    const QStorageInfo volume(folder);
    FileDownloadMgr::StorageState state;
    state.ready = volume.isValid() && volume.isReady();
    state.readOnly = volume.isReadOnly();
    state.bytesAvailable = volume.bytesAvailable();
    return state;
}

QString AskSavePath(const QString &proposal, const QString &filter)
{
    return QFileDialog::getSaveFileName(nullptr, QString(), proposal, filter);
}

bool IsFromPaused(const DownloadInfo &info)
{
    return info.m_Status == DOWNLOAD_TASK_PAUSED;
}
}  // namespace FileDownloadMgrFile

FileDownloadMgr *FileDownloadMgr::m_pMgr = nullptr;

void FileDownloadMgr::CreateInstance()
{
    // A second call keeps the existing manager. GetInstance gives null before the first call and
    // after FreeInstance.
    if (!m_pMgr)
        m_pMgr = new FileDownloadMgr();
}

FileDownloadMgr *FileDownloadMgr::GetInstance()
{
    return m_pMgr;
}

void FileDownloadMgr::FreeInstance()
{
    delete m_pMgr;
    m_pMgr = nullptr;
}

DownloadHistoryMgr *FileDownloadMgr::GetHistoryMgr()
{
    return m_pMgr ? m_pMgr->m_pHistoryMgr : nullptr;
}

void FileDownloadMgr::SetStorageProbe(StorageProbe probe)
{
    FileDownloadMgrFile::Probe() = std::move(probe);
}

void FileDownloadMgr::SetSaveDialog(SaveDialog dialog)
{
    FileDownloadMgrFile::Dialog() = std::move(dialog);
}

void FileDownloadMgr::SetSecretPrompt(SecretPrompt prompt)
{
    FileDownloadMgrFile::Prompt() = std::move(prompt);
}

int FileDownloadMgr::GetTaskId()
{
    int &next = FileDownloadMgrFile::Counter();
    const int id = next;
    // Wraps instead of overflowing: after 2147483646 the next id is 1.
    next = id >= FileDownloadMgrFile::kLastTaskId ? 1 : id + 1;
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "Current download request number is %d", id);
    return id;
}

void FileDownloadMgr::SetNextTaskId(int id)
{
    // A number outside 1 to kLastTaskId starts the count again at 1, which keeps 0 and negative
    // ids out.
    FileDownloadMgrFile::Counter() = id >= 1 && id <= FileDownloadMgrFile::kLastTaskId ? id : 1;
}

FileDownloadMgr::FileDownloadMgr() : QObject(nullptr)
{
    // Must come before the first queued call or signal that carries a task.
    DownloadTask::RegisterMetaTypes();
    m_pThread = new QThread(this);
    m_pThread->setObjectName(QStringLiteral("FileDownloadMgrDownloadThread"));
    m_pThread->setStackSize(2097152);
    // Started by the first transfer (StartNextDownload): a thread's start waits for the dynamic
    // loader's lock, held by the start-up's library loads, and most sessions download nothing.
    // Calls queued to the downloaders before then wait in their queue.
    for (int i = 0; i < FileDownloadMgrFile::kDownloaders; ++i) {
        // Made without a parent, since Qt refuses to move an object with a parent to another
        // thread. The thread's finished signal deletes it instead.
        auto *downloader = new FileDownloader();
        // The slots find their task through sender(), so they work only when a downloader's signal
        // calls them.
        connect(downloader, &FileDownloader::SigStartDownload, this, &FileDownloadMgr::SlotDownloadStart);
        connect(downloader, &FileDownloader::SigDownloadProgress, this, &FileDownloadMgr::UpdateProgress);
        connect(downloader, &FileDownloader::SigFileSizeChanged, this, &FileDownloadMgr::SetFileSize);
        connect(downloader, &FileDownloader::SigFinished, this, &FileDownloadMgr::SlotDownloadTaskDone);
        connect(this, &FileDownloadMgr::SigConnectionInfo, downloader, &FileDownloader::SlotSetDestinationInfo);
        connect(m_pThread, &QThread::finished, downloader, &QObject::deleteLater);
        m_Idlers.append(downloader);
        downloader->moveToThread(m_pThread);
    }
    connect(GlobalStore::GetGlobalInfo(), &BorvGlobalInfo::SigConnectionInfoChanged, this,
            &FileDownloadMgr::SlotUpdateWorker);
    m_pHistoryMgr = new DownloadHistoryMgr(this);
}

FileDownloadMgr::~FileDownloadMgr()
{
    // Listeners hear nothing of the teardown, while the tasks are still stopped and the history is
    // still written by the next line.
    blockSignals(true);
    BeforeSignedOut();
    // The downloaders go as the thread ends, so a thread never started is started to end.
    if (!m_pThread->isRunning())
        m_pThread->start(QThread::LowestPriority);
    m_pThread->quit();
    // From here on no downloader runs, so the maps can be emptied without a race.
    m_pThread->wait();
    // Tasks still listed (a transfer that was finishing) lose their request with the downloaders.
    for (const DownloadTaskPtr &task : qAsConst(m_TaskMap))
        task->SetWebApiInfo(QSharedPointer<WebApiInfo>());
    m_TaskMap.clear();
    m_PendingTasks.clear();
}

// ---- names and folders ---------------------------------------------------------------------

QString FileDownloadMgr::GetNonConflictFileName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // A name is taken if the file or its partial file exists. The separate link test is needed
    // because exists() follows links and says false for one whose target is gone.
    const auto taken = [&dir](const QString &candidate) {
        return QFileInfo::exists(dir.filePath(candidate)) ||
               QFileInfo::exists(dir.filePath(candidate + DownloadInfo::PartialSuffix())) ||
               QFileInfo(dir.filePath(candidate)).isSymLink() ||
               QFileInfo(dir.filePath(candidate + DownloadInfo::PartialSuffix())).isSymLink();
    };
    if (!taken(name))
        return name;
    const QFileInfo parts(name);
    // Only the last suffix is split off: "clip.tar.gz" gives the base "clip.tar" and the suffix
    // "gz", so the first candidate is "clip.tar (1).gz".
    const QString base = parts.completeBaseName();
    const QString suffix = parts.suffix();
    for (int n = 1;; ++n) {
        // One arg() call each: a name holding "%2" is not substituted again.
        const QString number = QString::number(n);
        const QString candidate = suffix.isEmpty() ? QStringLiteral("%1 (%2)").arg(base, number)
                                                   : QStringLiteral("%1 (%2).%3").arg(base, number, suffix);
        if (!taken(candidate))
            return candidate;
    }
}

QString FileDownloadMgr::FileTypeFilter(const QString &name)
{
    // "clip.mp4" gives "MP4 Files (*.mp4)". A name without a suffix gives an empty filter.
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return QString();
    return QStringLiteral("%1 Files (*.%2)").arg(suffix.toUpper(), suffix);
}

const FileDownloadMgrFile::FileTypeEntry *FileDownloadMgrFile::EntryOf(int fileType)
{
    // A linear search in table order. For a type that is not listed, AppTypeOfFileType returns -1
    // and HintTitle an empty string.
    for (const FileTypeEntry &entry : kFileTypes) {
        if (entry.fileType == fileType)
            return &entry;
    }
    return nullptr;
}

int FileDownloadMgr::AppTypeOfFileType(int fileType)
{
    const FileDownloadMgrFile::FileTypeEntry *entry = FileDownloadMgrFile::EntryOf(fileType);
    return entry ? int(entry->app) : -1;
}

QString FileDownloadMgr::HintTitle(int fileType)
{
    const FileDownloadMgrFile::FileTypeEntry *entry = FileDownloadMgrFile::EntryOf(fileType);
    return entry ? StrTable::LoadStr(entry->title) : QString();
}

// ---- queueing ------------------------------------------------------------------------------

void FileDownloadMgr::InsertTask(DownloadInfo info)
{
    // Only a new download draws an id. A resumed one keeps its own, which ties it to its history
    // record.
    info.m_TaskId = GetTaskId();
    // An empty name is the caller's fault and fails when the file is made; any other is cleaned.
    if (!info.m_FileName.isEmpty())
        info.m_FileName = DownloadInfo::CleanFileName(info.m_FileName);
    // When the user cancels the save dialog the download ends here, with no record and no notice
    // to the receiver.
    if (!SetupDownloadPath(info))
        return;
    PrepareStorageAndDownload(info);
}

void FileDownloadMgr::ResumeTask(DownloadInfo info, QWidget *opener)
{
    // Asking does not wait for the answer: AskSecrets calls ResumeTask again once the secrets are
    // filled in.
    if (!info.HasSecrets()) {
        AskSecrets(info, opener);
        return;
    }
    // A transfer just paused may still be writing its partial file: the resume waits for its
    // end, so that its size is the offset and no two writers share the file.
    for (auto running = m_Executers.constBegin(); running != m_Executers.constEnd(); ++running) {
        // A paused task has left m_TaskMap, but its downloader stays in m_Executers until it
        // reports its end.
        if (running.value() == info.m_TaskId) {
            // Keyed by id, so a second resume replaces the first. SlotDownloadTaskDone picks it
            // up; PauseTask and RemoveTask withdraw it.
            m_DeferredResumes.insert(info.m_TaskId, info);
            return;
        }
    }
    PrepareStorageAndDownload(info);
}

void FileDownloadMgr::AskSecrets(DownloadInfo info, QWidget *opener)
{
    // The answer may come after the manager is gone. The guard turns null then and the answer does
    // nothing.
    const QPointer<FileDownloadMgr> self(this);
    auto answer = [self, info](const QString &secret) mutable {
        if (!self)
            return;
        if (!info.m_JsonParams.isObject())
            info.m_JsonParams = Json::Value(Json::objectValue);
        for (const std::string &name : info.m_EncryptedNames) {
            // The same text goes to every encrypted name that has no value yet; values already
            // present are left as they are.
            if (!info.m_JsonParams.isMember(name))
                info.m_JsonParams[name] = secret.toStdString();
        }
        self->ResumeTask(info);
    };
    const SecretPrompt &prompt = FileDownloadMgrFile::Prompt();
    if (prompt)
        prompt(opener, info, answer);
    else
        FileDownloadMgrFile::AskWithWindow(opener, info, answer);
}

bool FileDownloadMgr::SetupDownloadPath(DownloadInfo &info)
{
    const ClientSettings settings;
    const QString location = QDir::fromNativeSeparators(settings.GetDownloadLocation());
    // The dialog is skipped only if the settings do not ask for it, a folder is set, and that
    // folder exists or can be made. If one of these fails, the user is asked.
    if (!settings.IsAlwaysAskDownloadLocation() && !location.isEmpty() && PrivateFile::MakeFolder(location)) {
        info.m_DownloadPath = QDir(location).absolutePath();
        // Lets CreateDownloadFile number the name when it is taken.
        info.m_blUserChosenPath = false;
        return !info.m_DownloadPath.isEmpty();
    }
    // The proposed name is already free of conflicts, so accepting it unchanged does not hit an
    // existing download.
    const QString proposal = QDir::toNativeSeparators(location) + QDir::separator() +
                             GetNonConflictFileName(location, info.m_FileName);
    const SaveDialog &dialog = FileDownloadMgrFile::Dialog();
    const QString filter = FileTypeFilter(info.m_FileName);
    const QString chosen = dialog ? dialog(proposal, filter) : FileDownloadMgrFile::AskSavePath(proposal, filter);
    if (chosen.isEmpty())
        return false;
    const QFileInfo answer(chosen);
    info.m_DownloadPath = answer.absolutePath();
    info.m_FileName = answer.fileName();
    // The name is now the user's own choice, and CreateDownloadFile will not add a number to it.
    info.m_blUserChosenPath = true;
    return !info.m_DownloadPath.isEmpty();
}

void FileDownloadMgr::PrepareStorageAndDownload(DownloadInfo info)
{
    if (!CheckIfStorageAvailable(info))
        return;
    // Read before the status becomes WAITING below; afterwards a resumed download could not be
    // told from a new one.
    const bool resumed = FileDownloadMgrFile::IsFromPaused(info);
    qint64 offset = 0;
    if (resumed) {
        // The record may come from the settings file: its partial file must lie in its folder.
        if (info.GetCheckedPartialFilePath().isEmpty()) {
            VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_WARNING, "Refused to resume outside the download folder. Task=[%s]",
                     qUtf8Printable(info.m_FileName));
            return;
        }
        // For these two types the bytes on disk count, so with 4096 bytes in the partial file the
        // offset is 4096. Other types keep offset 0 even when resumed.
        if (info.m_FileType == DOWNLOAD_FILE_RECORDING || info.m_FileType == DOWNLOAD_FILE_URL)
            offset = info.GetCurFileSize();
    } else if (!CreateDownloadFile(info)) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_WARNING, "Failed to create file. Task=[%s]",
                 qUtf8Printable(info.m_FileName));
        return;
    }
    info.m_Status = DOWNLOAD_TASK_WAITING;
    const BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    // Stored with the record so that BeforeSignedIn can give the download back to the same user on
    // the same host.
    info.m_Account = global->GetUserName();
    info.m_Host = global->GetConnectionInfo().connection.host;
    CreateTask(info, offset);
    // The hint is for new downloads only; a resumed one is already in the list.
    if (!resumed)
        ShowDownloadHintPanel(info);
    emit SigNewTaskCreated();
}

bool FileDownloadMgr::CheckIfStorageAvailable(const DownloadInfo &info)
{
    const StorageProbe &probe = FileDownloadMgrFile::Probe();
    // The test is on the volume that holds the target folder, and it runs for new and resumed
    // downloads alike.
    const StorageState state = probe ? probe(info.m_DownloadPath) : FileDownloadMgrFile::ReadVolume(info.m_DownloadPath);
    // A size of 0 is not known yet and never fails the space test.
    const bool tooSmall = state.bytesAvailable < info.m_FileSizeByte;
    if (state.ready && !state.readOnly && !tooSmall)
        return true;
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        GetMainDialog(), StrTable::LoadStr(StrTable::taskqueue_download_storage_error), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
    if (box) {
        box->raise();
        box->show();
    }
    // The receiver gets false here, before a task exists, so nothing else has to be undone.
    NotifyDownloadTaskStatus(info, false);
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "Download storage unavailable: ready[%d], readOnly[%d], not enough space[%d]",
             state.ready ? 1 : 0, state.readOnly ? 1 : 0, tooSmall ? 1 : 0);
    return false;
}

bool FileDownloadMgr::CreateDownloadFile(DownloadInfo &info)
{
    if (info.m_FileName.isEmpty()) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Filename cannot be empty.");
        return false;
    }
    info.m_FileName = DownloadInfo::CleanFileName(info.m_FileName);
    // Two downloads of "clip.mp4" queued in a row do not collide: the first leaves its partial
    // file below, so the second becomes "clip (1).mp4".
    if (!info.m_blUserChosenPath)
        info.m_FileName = GetNonConflictFileName(info.m_DownloadPath, info.m_FileName);
    const QString partial = info.GetCheckedPartialFilePath();
    if (partial.isEmpty()) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_WARNING, "Refused a file outside the download folder. Task=[%s]",
                 qUtf8Printable(info.m_FileName));
        return false;
    }
    QFile file(partial);
    // Making the empty partial file at once reserves the name and shows early whether the folder
    // can be written to.
    if (!PrivateFile::Open(file, QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    // True means that the file could be made, not that the download has finished.
    NotifyDownloadTaskStatus(info, true);
    return true;
}

void FileDownloadMgr::CreateTask(const DownloadInfo &info, qint64 offset)
{
    DownloadTaskPtr task(new DownloadTask(info));
    // Set before the task is queued, so the downloader finds the offset in place when it starts.
    task->SetResumeOffset(offset);
    DownloadInfo record = info;
    m_pHistoryMgr->UpdateRecord(record);
    // Both containers share one task object. The map keeps it until it ends, the list only until a
    // downloader or the encryption request takes it.
    m_TaskMap.insert(info.m_TaskId, task);
    m_PendingTasks.append(task);
    // The start waits for the event loop, so the caller finishes first and SigNewTaskCreated goes
    // out before the transfer begins.
    QTimer::singleShot(0, this, &FileDownloadMgr::StartNextDownload);
    m_pHistoryMgr->Flush();
}

void FileDownloadMgr::StartNextDownload()
{
    // Looks at the live tasks, not the pending ones: with the list empty but a transfer still
    // running, nothing is announced.
    if (m_TaskMap.isEmpty()) {
        emit SigAllNonPausedTaskFinished();
        return;
    }
    // Nothing is lost by returning here, as each new task and each finished transfer schedules
    // another call.
    if (m_Idlers.isEmpty() || m_PendingTasks.isEmpty())
        return;
    const DownloadTaskPtr task = m_PendingTasks.takeFirst();
    // A task whose secrets must be encrypted is set aside until the host's key is there. It
    // occupies no downloader meanwhile, and the call below goes on to the next pending task.
    if (!task->GetInfo().m_EncryptedNames.isEmpty() && !task->GetEncInfo()) {
        RequestEncryptionInfo(task);
        StartNextDownload();
        return;
    }
    if (!m_pThread->isRunning())
        m_pThread->start(QThread::LowestPriority);
    FileDownloader *downloader = m_Idlers.takeFirst();
    // Entered before the call is queued, so the downloader's first report already finds its task
    // id.
    m_Executers.insert(downloader, task->GetInfo().m_TaskId);
    // Queued because the downloader lives on the other thread; the argument keeps the task alive
    // on the way.
    QMetaObject::invokeMethod(downloader, "SlotStart", Qt::QueuedConnection, Q_ARG(DownloadTaskPtr, task));
}

void FileDownloadMgr::RequestEncryptionInfo(const DownloadTaskPtr &task)
{
    const int id = task->GetInfo().m_TaskId;
    // The task stays in m_TaskMap with status WAITING, so it still counts as unfinished and can be
    // paused or removed.
    m_EncWaits.insert(id, task);
    const int reqId =
        GetEncryptionInfo(QSharedPointer<Destructible>(new IdHolder(id)),
                          QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FileDownloadMgr>(
                              this, &FileDownloadMgr::EncryptionInfoBack)));
    if (reqId <= 0) {
        // No request layer: the answer below never comes.
        Json::Value none;
        EncryptionInfoBack(false, none, none, QSharedPointer<Destructible>(new IdHolder(id)));
    }
}

void FileDownloadMgr::EncryptionInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible> owner)
{
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    if (!holder)
        return;
    const int id = holder->GetId();
    // Taken out, so one wait is answered once. After a pause and a resume the same id can stand
    // for a new task object, which is why the next test compares pointers and not just ids.
    const DownloadTaskPtr task = m_EncWaits.take(id);
    // Paused or cancelled meanwhile: the task is no longer queued.
    if (!task || m_TaskMap.value(id) != task || task->GetStatus() != DOWNLOAD_TASK_WAITING)
        return;
    if (!success || JsonIn(data, "public_key", "").empty() || JsonIn(data, "cipherkey", "").empty()) {
        // Fail closed: the secrets never travel in the clear.
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "No encryption information for task %d; task failed", id);
        // The map's pointer goes here and the keep-file flag is not set, so the partial file is
        // deleted with the task.
        m_TaskMap.remove(id);
        task->SetStatus(DOWNLOAD_TASK_FAILED);
        NotifyStatus(id, DOWNLOAD_TASK_FAILED);
        m_pHistoryMgr->Flush();
        EmitIfAllDone();
        return;
    }
    task->SetEncInfo(data);
    // Goes back to the front because it had already reached its turn. It now carries the key, so
    // StartNextDownload does not set it aside again.
    m_PendingTasks.prepend(task);
    StartNextDownload();
}

void FileDownloadMgr::ShowDownloadHintPanel(const DownloadInfo &info)
{
    // The panel deletes itself when it has faded out.
    new TaskQueueAnimatedPanel(HintTitle(info.m_FileType), info.m_FileName, FileDownloadMgrFile::kHintMs,
                               TaskQueueAnimatedPanel::TEXT_FILE_NAME);
}

void FileDownloadMgr::NotifyDownloadTaskStatus(const DownloadInfo &info, bool ok)
{
    QObject *receiver = info.m_pNotifyReceiver.data();
    // The notice is optional: without a receiver or a method name nothing is called. The method is
    // looked up by name and must be invokable with one bool.
    if (!receiver || info.m_NotifyMethod.isEmpty())
        return;
    QMetaObject::invokeMethod(receiver, info.m_NotifyMethod.toLatin1().constData(), Qt::AutoConnection,
                              Q_ARG(bool, ok));
}

void FileDownloadMgr::NotifyStatus(int id, DOWNLOAD_TASK_STATUS status)
{
    // The history changes first, so a listener that reads it on the signal finds the new status.
    m_pHistoryMgr->SetStatus(id, status);
    emit SigStatusChanged(id, status);
}

// ---- pause, cancel, counts -----------------------------------------------------------------

void FileDownloadMgr::PauseTask(int id)
{
    // A resume waiting for the paused transfer's end is withdrawn with it.
    m_DeferredResumes.remove(id);
    const auto found = m_TaskMap.constFind(id);
    // All bytes are written by then, so the transfer is left to run to its end.
    if (found != m_TaskMap.constEnd() && found.value()->GetStatus() == DOWNLOAD_TASK_FINISHING)
        return;
    m_ProgressMap.remove(id);
    if (found != m_TaskMap.constEnd()) {
        // Once out of the map, the task can no longer be marked failed when the aborted downloader
        // reports its end.
        const DownloadTaskPtr task = m_TaskMap.take(id);
        task->SetStatus(DOWNLOAD_TASK_PAUSED);
        task->Pause();
        NotifyStatus(id, DOWNLOAD_TASK_PAUSED);
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "remove Task, Id = %d", id);
    }
    // A task that has not started is still in the list and would otherwise be handed to a
    // downloader later.
    for (int i = 0; i < m_PendingTasks.size(); ++i) {
        if (m_PendingTasks.at(i)->GetInfo().m_TaskId == id) {
            m_PendingTasks.removeAt(i);
            VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "remove Task, Id = %d", id);
            break;
        }
    }
    // Paused tasks do not count, so pausing the last live one announces that all are done.
    EmitIfAllDone();
}

void FileDownloadMgr::PauseTasks(const QList<int> &ids)
{
    for (int id : ids)
        PauseTask(id);
    // The history is written once for the whole batch rather than once per id.
    m_pHistoryMgr->Flush();
}

void FileDownloadMgr::RemoveTask(int id)
{
    m_DeferredResumes.remove(id);
    if (m_TaskMap.contains(id)) {
        const DownloadTaskPtr task = m_TaskMap.take(id);
        task->SetStatus(DOWNLOAD_TASK_CANCELED);
        // Unlike Pause, this leaves the keep-file flag unset, so the partial file goes when the
        // last pointer to the task does. A task that is finishing is cancelled as well.
        task->Abort();
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "cancel Task, Id = %d", id);
    }
    for (int i = 0; i < m_PendingTasks.size(); ++i) {
        if (m_PendingTasks.at(i)->GetInfo().m_TaskId == id) {
            m_PendingTasks.removeAt(i);
            break;
        }
    }
    EmitIfAllDone();
}

void FileDownloadMgr::RemoveTasks(const QList<int> &ids)
{
    QStringList text;
    for (int id : ids)
        text.append(QString::number(id));
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "Remove tasks = [%s]", qUtf8Printable(text.join(QLatin1Char(','))));
    for (int id : ids)
        RemoveTask(id);
    // The records go after the tasks are stopped. RemoveTask alone leaves the history untouched.
    m_pHistoryMgr->RemoveRecords(ids);
    m_pHistoryMgr->Flush();
}

void FileDownloadMgr::EmitIfAllDone()
{
    if (m_TaskMap.isEmpty())
        emit SigAllNonPausedTaskFinished();
}

int FileDownloadMgr::UncompletedTaskNumber() const
{
    int count = 0;
    // A task whose valid flag was cleared but which is still listed is not counted.
    for (const DownloadTaskPtr &task : m_TaskMap)
        count += task->IsValid() ? 1 : 0;
    return count;
}

int FileDownloadMgr::PausedRecordNumber() const
{
    int count = 0;
    m_pHistoryMgr->VisitRecords(
        [&count](int, const DownloadInfo &record) { count += record.m_Status == DOWNLOAD_TASK_PAUSED ? 1 : 0; });
    return count;
}

// ---- sign-out and sign-in ------------------------------------------------------------------

void FileDownloadMgr::BeforeSignedOut()
{
    // The ids are gathered first, because the calls below change the history.
    QList<int> ids;
    for (const DownloadInfo &record : m_pHistoryMgr->GetDownLoadHistory())
        ids.append(record.m_TaskId);
    // The setting decides between dropping the downloads with their records and pausing them for a
    // later session.
    if (ClientSettings().IsClearDownload())
        RemoveTasks(ids);
    else
        PauseTasks(ids);
    // Read again, since the calls above changed the statuses. Paused records are parked as
    // cancelled, so they cannot be resumed under another account; BeforeSignedIn turns them back.
    for (const DownloadInfo &record : m_pHistoryMgr->GetDownLoadHistory()) {
        if (record.m_Status == DOWNLOAD_TASK_PAUSED)
            m_pHistoryMgr->SetStatus(record.m_TaskId, DOWNLOAD_TASK_CANCELED);
    }
    m_pHistoryMgr->Flush();
    emit SigDisplayRefresh();
}

void FileDownloadMgr::BeforeSignedIn()
{
    const BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    const QString user = global->GetUserName();
    const QString host = global->GetConnectionInfo().connection.host;
    for (const DownloadInfo &record : m_pHistoryMgr->GetDownLoadHistory()) {
        // User and host must both match. The same user name on a different host leaves the record
        // cancelled.
        if (record.m_Status == DOWNLOAD_TASK_CANCELED && record.m_Account == user && record.m_Host == host)
            m_pHistoryMgr->SetStatus(record.m_TaskId, DOWNLOAD_TASK_PAUSED);
    }
    m_pHistoryMgr->Flush();
    emit SigDisplayRefresh();
}

// ---- what the downloaders report -----------------------------------------------------------

int FileDownloadMgr::SenderTaskId() const
{
    auto *downloader = qobject_cast<FileDownloader *>(sender());
    // Still gives the id after a pause or removal. The callers that look it up in m_TaskMap then
    // find null and drop the late report. Because a resume is deferred until the old transfer
    // ends, such a report cannot reach the resumed task.
    return downloader ? m_Executers.value(downloader, 0) : 0;
}

void FileDownloadMgr::SlotDownloadStart()
{
    const int id = SenderTaskId();
    const DownloadTaskPtr task = m_TaskMap.value(id);
    // Only a waiting task moves on, so a late start report cannot undo another status.
    if (task && task->GetStatus() == DOWNLOAD_TASK_WAITING) {
        task->SetStatus(DOWNLOAD_TASK_DOWNLOADING);
        NotifyStatus(id, DOWNLOAD_TASK_DOWNLOADING);
    }
}

void FileDownloadMgr::UpdateProgress(double speed, qint64 written)
{
    const int id = SenderTaskId();
    const DownloadTaskPtr task = m_TaskMap.value(id);
    if (!task)
        return;
    const qint64 size = task->GetFileSize();
    // A size of 0 is not known yet: the first report (0 bytes) must not look like the end.
    if (size > 0 && written == size) {
        // One byte is held back while the file is being finished: with a size of 1000 and 1000
        // written, 999 is stored, and the progress does not show the end too early.
        m_ProgressMap.insert(id, std::make_tuple(speed, written - 1));
        // Further reports at full size do not repeat the notification.
        if (task->GetStatus() != DOWNLOAD_TASK_FINISHING) {
            task->SetStatus(DOWNLOAD_TASK_FINISHING);
            NotifyStatus(id, DOWNLOAD_TASK_FINISHING);
        }
        return;
    }
    m_ProgressMap.insert(id, std::make_tuple(speed, written));
}

void FileDownloadMgr::SetFileSize(qint64 size)
{
    const int id = SenderTaskId();
    // Only the history record is updated here; the task's own size, which UpdateProgress compares
    // with, is left alone.
    if (id != 0)
        m_pHistoryMgr->SetFileSize(id, size);
}

void FileDownloadMgr::SlotDownloadTaskDone(bool blSuccess)
{
    auto *downloader = qobject_cast<FileDownloader *>(sender());
    if (!downloader) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "Failed to get the finished Downloader instance.");
        return;
    }
    // The downloader is free again however the transfer ended, including for a task that was
    // paused or removed.
    m_Idlers.append(downloader);
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG2, "Request finished - idler:%d, executer:%d, pending task:%d",
             int(m_Idlers.size()), int(m_Executers.size()), int(m_PendingTasks.size()));
    // Gives 0 if the downloader was not listed.
    const int id = m_Executers.take(downloader);
    if (id == 0) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_NOTICE, "Failed to remove sender from executer stack.");
        return;
    }
    // False for a paused or cancelled task, whose status was settled when it left the map.
    if (m_TaskMap.contains(id)) {
        const DownloadTaskPtr task = m_TaskMap.take(id);
        const int status = task->GetStatus();
        if (status == DOWNLOAD_TASK_WAITING || status == DOWNLOAD_TASK_DOWNLOADING || status == DOWNLOAD_TASK_FINISHING) {
            if (blSuccess) {
                // Must be set before the last pointer goes, or the destructor would remove the
                // file at the partial path.
                task->SetKeepFile(true);
                task->SetStatus(DOWNLOAD_TASK_COMPLETED);
                NotifyStatus(id, DOWNLOAD_TASK_COMPLETED);
            } else {
                task->SetStatus(DOWNLOAD_TASK_FAILED);
                NotifyStatus(id, DOWNLOAD_TASK_FAILED);
            }
        }
    }
    m_ProgressMap.remove(id);
    // The old transfer has left m_Executers and written its last byte, so the partial file's size
    // is now a true offset for the resume.
    if (m_DeferredResumes.contains(id))
        PrepareStorageAndDownload(m_DeferredResumes.take(id));
    // Also runs when no task is left, and StartNextDownload then emits
    // SigAllNonPausedTaskFinished.
    QTimer::singleShot(0, this, &FileDownloadMgr::StartNextDownload);
    m_pHistoryMgr->Flush();
}

void FileDownloadMgr::SlotUpdateWorker()
{
    // Passes the current connection on to each downloader through the connections made in the
    // constructor. Until the worker thread has started, the call waits in the downloader's queue.
    emit SigConnectionInfo(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
}
