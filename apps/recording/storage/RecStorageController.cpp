/*
 * Holds the list of recording folders and carries requests about them to the servers, answering
 * the windows by signals. Requests sent through SendWebApi keep their id in a slot of m_reqIds, so
 * a new request of the same kind replaces the one before it. Folder operations and encryption end
 * in a fresh SlotLoad, whose large reply is read in a worker thread and put in place on the
 * controller's own thread. The usage check sends five requests as a group, gathers their answers
 * in m_usage and draws one conclusion from them.
 */
#include "apps/recording/storage/RecStorageController.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHttpMultiPart>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/CmsUtil.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecStorageControllerFile {

// The thread that reads folder list replies (one; apart from the global pool, whose threads
// players may hold for seconds).
QThreadPool *ListReader()
{
    // Made at first use. The application object is its parent, so the pool ends with the
    // application and not with a controller.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(QCoreApplication::instance());
        // With one thread, lists are read one after another. A reading that a later load has made
        // useless still runs to its end, and the next one waits for it.
        p->setMaxThreadCount(1);
        return p;
    }();
    return pool;
}

// Hands the parsed list reply itself (shared, not copied) to the controller.
class FolderListCallback : public BorvWebApiCallback
{
public:
    // The serial is the number of the load that sent the request. LoadReply compares it with the
    // latest number.
    FolderListCallback(RecStorageController *target, int serial) : m_target(target), m_serial(serial) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        // The pointer is null once the controller is deleted, and the reply is then dropped. The
        // thread is checked because LoadReply changes the controller's members without a lock.
        RecStorageController *target = m_target.data();
        if (!target || !info || target->thread() != QThread::currentThread())
            return;
        target->LoadReply(ok, info->GetReplyJson(), m_serial);
    }

private:
    QPointer<RecStorageController> m_target;
    const int m_serial;
};

const char kShareApi[] = "BORV.Vantory.Share";
const char kCryptoApi[] = "BORV.Core.Share.Crypto";
const char kKeyApi[] = "BORV.Core.Share.Crypto.Key";
const char kTransactionsShare[] = "@Transactions";
const std::string kPassword = "password";
// CamInfoCallBack shows no message for this code: the camera list is simply empty. The usage check
// makes no such exception.
const int kCodeNoCameraPrivilege = 449;
// The same number stands in kDecryptTexts, where it gives the same text. Change both together.
const int kCodeInvalidPassword = 3308;
// The most cameras a folder's list makes beyond what the reply lists.
const int kMaxCameraRows = 10000;

// Ties an operation's request to the signal that reports its end, so that SendOperation and
// OperationCallBack need no switch.
struct OperationEntry
{
    const char *method;
    void (RecStorageController::*done)(bool);
};

// Indexed by RECSTORAGE_OPERATION, so the rows must keep the order of that enum. A new operation
// needs its row here: a missing one would hold null pointers, and OperationCallBack calls through
// the signal pointer without a check. The method strings go to the server exactly as written.
const OperationEntry kOperations[RecStorageController::RECSTORAGE_OP_COUNT] = {
    {"CreateRecShare", &RecStorageController::SigCreateFolderDone},
    {"EditRecShare", &RecStorageController::SigEditFolderDone},
    {"CreateRemoteRecShare", &RecStorageController::SigCreateRemoteDone},
    {"DelRecShare", &RecStorageController::SigDeleteFolderDone},
    {"ReconnetRemoteMount", &RecStorageController::SigReconnectFolderDone},
};

struct CodeText
{
    int code;
    StrTable::StringID text;
};

// Texts for a failed reconnect. The same code can have another meaning for another request, which
// is why the tables are separate.
const CodeText kReconnectTexts[] = {
    {401, StrTable::share_folder_rv_unmounted},
    {410, StrTable::share_folder_conn_rv_fail},
    {451, StrTable::share_folder_conn_nfs_fail},
};

const CodeText kDecryptTexts[] = {
    {402, StrTable::share_folder_share_not_exist},
    {3308, StrTable::vtry_common_err_pass},
    {3322, StrTable::share_folder_enc_mount_failed},
    {3326, StrTable::share_folder_enc_key_invalid},
    {3328, StrTable::share_folder_get_lock_failed},
};

// Takes the table by reference, so its length N comes from the type and rows can be added freely.
// With the reconnect table, 410 gives share_folder_conn_rv_fail, while 500, or 0 for a reply
// without a code, gives the general system error.
template <size_t N>
QString TextOfCode(const CodeText (&table)[N], int code)
{
    for (const CodeText &entry : table) {
        if (entry.code == code)
            return StrTable::LoadStr(entry.text);
    }
    return StrTable::LoadStr(StrTable::vtry_common_error_system);
}

// The [folder name, server id] (and pass phrase) an owner carries; false without one.
bool ReadOwner(const QSharedPointer<Destructible> &owner, QString &name, int &crvId, QString *passphrase = nullptr)
{
    // A null owner or one of another type gives a null holder, and so an empty list that fails the
    // size check below.
    const auto *holder = dynamic_cast<const DestructibleVar *>(owner.data());
    const QStringList values = holder ? holder->GetValue().toStringList() : QStringList();
    // Two values are enough unless the caller asks for the pass phrase, which is the third.
    if (values.size() < (passphrase ? 3 : 2))
        return false;
    bool ok = false;
    name = values.at(0);
    // The id was stored as text. {"video", "3"} gives "video" and 3; a second value that is not a
    // number leaves 0 and makes the result false.
    crvId = values.at(1).toInt(&ok, 10);
    if (passphrase)
        *passphrase = values.at(2);
    return ok;
}

int ErrorCode(const Json::Value &reply)
{
    // Reads error.code of the reply and gives 0 when either part is missing.
    return JsonIn(VTRYJson::MemberOrNull(reply, "error"), "code", 0);
}

}  // namespace RecStorageControllerFile

// ---- tables and texts ----------------------------------------------------------------------

QString RecStorageController::OperationMethod(RECSTORAGE_OPERATION op)
{
    // An operation outside the table gives an empty name instead of a read past the array.
    if (op < 0 || op >= RECSTORAGE_OP_COUNT)
        return QString();
    return QLatin1String(RecStorageControllerFile::kOperations[op].method);
}

QString RecStorageController::GetReconnectErrStr(int code)
{
    return RecStorageControllerFile::TextOfCode(RecStorageControllerFile::kReconnectTexts, code);
}

QString RecStorageController::GetDecryptErrStr(int code)
{
    return RecStorageControllerFile::TextOfCode(RecStorageControllerFile::kDecryptTexts, code);
}

// Reconnect and decrypt have their own tables. The other entries, REQ_NONE among them, use the
// general text for the reply's code.
QString RecStorageController::ErrorText(const Json::Value &reply, REQUEST_ID_ENTRY entry)
{
    const int code = RecStorageControllerFile::ErrorCode(reply);
    switch (entry) {
        case REQ_OP_RECONNECT:
            return GetReconnectErrStr(code);
        case REQ_DECRYPT:
            return GetDecryptErrStr(code);
        default:
            return GetErrorMsgFromCode(reply);
    }
}

QString RecStorageController::GetFeasibilityList(const Json::Value &obj, const QString &name)
{
    // The tasks are listed under the folder's own name. A name that is missing or holds something
    // other than an array gives an empty text.
    const Json::Value &list = VTRYJson::MemberOrNull(obj, name.toUtf8().constData());
    if (!list.isArray())
        return QString();
    QStringList texts;
    for (const Json::Value &entry : list) {
        const QString ref = QString::fromStdString(JsonIn(entry, "\"task_i18n\"", ""));
        // The server's texts are data in a rich-text message.
        texts << LoadStrWithColonFormat(ref).toHtmlEscaped();
    }
    // The line break is added after the escaping, so it stays markup while the texts around it do
    // not.
    return texts.join(QStringLiteral("<br>"));
}

// Reports one use, the first that applies in this order: cameras, archive tasks, transactions,
// analytics archive, snapshots. A folder with 2 cameras and 5 archive tasks gives
// FOLDER_USAGE_CAMERA and a count of 2. The count stays 0 for the uses that are not counted.
FOLDER_USAGE RecStorageController::DecideUsage(const FolderUsageInfo &info, int &count)
{
    count = 0;
    if (info.camCnt != 0) {
        count = info.camCnt;
        return FOLDER_USAGE_CAMERA;
    }
    if (info.archTaskCnt > 0) {
        count = info.archTaskCnt;
        return FOLDER_USAGE_ARCHIVE;
    }
    if (info.appShares.contains(QLatin1String(RecStorageControllerFile::kTransactionsShare)))
        return FOLDER_USAGE_TRANSACTIONS;
    // Whole paths are compared here and for snapshots, so a setting that points to a subfolder of
    // this folder does not match.
    if (info.folderPath == info.analyticsArchPath)
        return FOLDER_USAGE_ANALYTICS_ARCHIVE;
    if (info.folderPath == info.snapshotPath)
        return FOLDER_USAGE_SNAPSHOT;
    return FOLDER_USAGE_NONE;
}

QByteArray RecStorageController::FilePartDisposition(const QByteArray &field, const QString &fileName)
{
    // The escapes browsers use in a form's file name: a quote, CR or LF in the name would
    // otherwise end the header value or the header.
    QByteArray name = fileName.toUtf8();
    // A file named a"b.key is sent as a%22b.key.
    name.replace('"', "%22");
    name.replace('\r', "%0D");
    name.replace('\n', "%0A");
    return "form-data; name=\"" + field + "\"; filename=\"" + name + "\"";
}

// Queues a download instead of sending a request through a slot, so AbortSlot does not reach it.
// The folder "video" is offered as "video.key".
void RecStorageController::ExportKey(const Json::Value &params, int crvId)
{
    FileDownloadMgr *manager = FileDownloadMgr::GetInstance();
    if (!manager)
        return;
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_CRYPTO_KEY;
    info.m_FileName = QString::fromStdString(JsonIn(params, "name", "")) + QStringLiteral(".key");
    info.m_JsonParams = params;
    // Marks the pass phrase inside m_JsonParams for encryption. The name must match the key under
    // which the caller stored it.
    info.m_EncryptedNames = {RecStorageControllerFile::kPassword};
    info.m_CrvId = crvId;
    manager->InsertTask(info);
}

// ---- construction --------------------------------------------------------------------------

RecStorageController::RecStorageController(QWidget *parent) : QObject(parent)
{
    // Qt can pass these types through queued connections or look them up by name only once they
    // are registered.
    qRegisterMetaType<FolderSetting>("FolderSetting");
    qRegisterMetaType<QList<FolderSetting>>("QList<FolderSetting>");
    qRegisterMetaType<VolumnInfo>("VolumnInfo");
    qRegisterMetaType<QList<VolumnInfo>>("QList<VolumnInfo>");
    qRegisterMetaType<CamStorageInfo>("CamStorageInfo");
    qRegisterMetaType<QList<CamStorageInfo>>("QList<CamStorageInfo>");
    qRegisterMetaType<FOLDER_USAGE>("FOLDER_USAGE");
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        // Both signals mean that the list shown may be out of date, so they start the same full
        // load.
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &RecStorageController::SlotLoad);
        connect(queue, &TaskQueueMgr::SigShareInfoUpdate, this, &RecStorageController::SlotLoad);
    }
}

RecStorageController::~RecStorageController()
{
    // The group goes first, so it does not take the aborted requests below for the end of its
    // check.
    if (m_usageGroup)
        m_usageGroup->Abort();
    // REQ_NONE closes the row of slots and has none itself. Elsewhere it stands for "no special
    // error text".
    for (int entry = 0; entry < REQ_NONE; ++entry)
        AbortSlot(REQUEST_ID_ENTRY(entry));
}

// ---- requests ------------------------------------------------------------------------------

void RecStorageController::AbortSlot(REQUEST_ID_ENTRY entry)
{
    // Ids above zero are real requests. The slot is set to zero either way, so calling this twice
    // does no harm.
    if (m_reqIds[entry] > 0)
        AbortReq(m_reqIds[entry]);
    m_reqIds[entry] = 0;
}

int RecStorageController::GetPendingReqId(REQUEST_ID_ENTRY entry) const
{
    // An entry without a slot, such as REQ_NONE, reads as nothing pending.
    return entry >= 0 && entry < REQ_NONE ? m_reqIds[entry] : 0;
}

// The common way to send: one request at a time per entry, answered by a member function of this
// class. The owner is handed back to that callback and carries what the reply does not say, such
// as the server id. encryptedNames lists the parameters that must not travel as plain text, and
// body is set for a form upload.
template <typename Callback>
int RecStorageController::Send(REQUEST_ID_ENTRY entry, const QString &api, const QString &method, int crvId,
                               const Json::Value &params, QSharedPointer<Destructible> owner, Callback callback,
                               QList<std::string> encryptedNames, QHttpMultiPart *body)
{
    // Has to come before the send: the new id overwrites the old one, and the old request could
    // then no longer be aborted.
    AbortSlot(entry);
    const QSharedPointer<BorvWebApiCallback> adapter(
        new BorvWebApiCallbackAdapter<RecStorageController>(this, callback));
    m_reqIds[entry] = SendWebApi(api, method, 1, crvId, params, std::move(owner), adapter, std::move(encryptedNames),
                                 body, BorvWebApi::REDIRECT_NONE, false, false);
    return m_reqIds[entry];
}

QWidget *RecStorageController::MessageParent() const
{
    // A controller whose parent is not a widget shows its messages without a parent.
    QWidget *widget = qobject_cast<QWidget *>(parent());
    if (!widget)
        return nullptr;
    // A message must lie above an open wizard, so the topmost modal window is preferred to the
    // parent itself.
    BorvBaseWindow *top = GetTopModalWindow(widget, true);
    return top ? static_cast<QWidget *>(top) : widget;
}

void RecStorageController::ShowMessage(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(MessageParent(), text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void RecStorageController::ShowWebApiError(const Json::Value &reply, REQUEST_ID_ENTRY entry)
{
    ShowMessage(ErrorText(reply, entry));
}

// ---- folder list ---------------------------------------------------------------------------

void RecStorageController::SlotLoad()
{
    Json::Value params(Json::objectValue);
    params["crvId"] = CmsUtil::IsCmsHost() ? -1 : 0;
    params["blIncldMigrating"] = true;
    params["blIncldEncUnmount"] = true;
    params["blIncldRemoteAbnormal"] = true;
    // A load replaced by a later one ends without SigLoadDone. Two quick calls give two
    // SigLoadStarted and one SigLoadDone, so receivers must not count them in pairs.
    emit SigLoadStarted();
    AbortSlot(REQ_LOAD);
    // Raised before the callback is made, so that the callback carries the new number. After loads
    // 4 and 5, a late reply to load 4 no longer equals m_loadSerial and is ignored.
    ++m_loadSerial;
    const QSharedPointer<BorvWebApiCallback> callback(
        new RecStorageControllerFile::FolderListCallback(this, m_loadSerial));
    // Does not go through Send, because the callback here takes the parsed reply itself together
    // with the load's number.
    m_reqIds[REQ_LOAD] =
        SendWebApi(QLatin1String(RecStorageControllerFile::kShareApi), QStringLiteral("ListRecShare"), 1, 0,
                   params, {}, callback, {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Runs in the reader thread as well as on the controller's own, so it works from its arguments
// alone and must not touch members. An ok of false means that the reply contradicts itself, and
// the list returned is then empty.
QList<FolderSetting> RecStorageController::ReadFolderList(const Json::Value &data,
                                                          const QHash<int, QString> &serverNames, bool &ok, bool cut)
{
    QList<FolderSetting> folders;
    const int total = JsonIn(data, "total", 0);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "sharelist");
    // The total must equal the number of records: 3 of 3 is accepted, 3 of 5 is not. The one
    // exception is a reply known to be cut, whose list has exactly kMaxListElements records and
    // whose total is larger. The sign is checked before the cast, which would turn -1 into a huge
    // unsigned number.
    ok = list.isArray() && total >= 0 &&
         (list.size() == Json::ArrayIndex(total) ||
          (cut && list.size() == VTRYJson::kMaxListElements && Json::ArrayIndex(total) > list.size()));
    if (!ok)
        return folders;
    folders.reserve(int(list.size()));
    for (const Json::Value &record : list)
        folders.append(FolderSetting::FromRecShare(record, serverNames));
    // Sorted here, so the views get the order of the servers without sorting again.
    std::sort(folders.begin(), folders.end(), &FolderSetting::CompareFolderByServer);
    return folders;
}

void RecStorageController::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    ClearSlot(REQ_LOAD);
    // Makes the result of a reading still under way be dropped: its watcher finds another number
    // here.
    m_readingSerial = 0;
    m_listCut = ListReplyCut::OfDelivering(success);
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get Rec Storage list.");
        // Two kinds of failure: a refused reply empties the list without a message, while after
        // any other error the folders shown before stay and the message says why.
        if (m_listCut.GetState() == ListReplyCut::Refused) {
            // More folders than the client reads: none of those shown before stands for the server's.
            m_folders.clear();
            m_reply.reset();
        } else {
            ShowWebApiError(data, REQ_NONE);
        }
        // Sent on failure too, so the loading state that SigLoadStarted began comes to an end.
        emit SigLoadDone();
        return;
    }
    // A copy, because the reply is kept in m_reply after this call and data belongs to the caller.
    const QSharedPointer<const Json::Value> reply(new Json::Value(data));
    bool ok = false;
    QList<FolderSetting> folders =
        ReadFolderList(*reply, FolderSetting::ServerNames(VTRYJson::MemberOrNull(*reply, "sharelist")), ok,
                       !m_listCut.IsWhole());
    ApplyFolderList(std::move(folders), ok, reply);
}

void RecStorageController::LoadReply(bool success, QSharedPointer<Json::Value> reply, int serial)
{
    // The reply of a load given up for a later one (it may have been on its way when the later
    // load aborted it): the later load's own reply decides.
    if (serial != m_loadSerial)
        return;
    ClearSlot(REQ_LOAD);
    m_listCut = ListReplyCut::OfDelivering(success && reply);
    // A reply that never came is treated as a failure. LoadCallback gets a null value in its
    // place, which the error text reads as code 0.
    if (!success || !reply) {
        LoadCallback(false, reply ? *reply : Json::Value(), Json::Value(), {});
        return;
    }
    // Notes which load the worker is reading, for the check when it has finished.
    m_readingSerial = serial;
    const QSharedPointer<const Json::Value> data = reply;
    // Gathered here, before the worker starts, so the worker needs nothing but its own copies.
    const QHash<int, QString> names = FolderSetting::ServerNames(VTRYJson::MemberOrNull(*data, "sharelist"));
    using Result = QPair<QList<FolderSetting>, bool>;
    // A child of the controller: if the controller is deleted, the watcher goes too and the result
    // is not delivered. The worker can still finish, as it holds its own reference to the reply.
    auto *watcher = new QFutureWatcher<Result>(this);
    // Connected before setFuture, since a future that ends quickly could otherwise finish
    // unnoticed.
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, serial, data] {
        watcher->deleteLater();
        // A later load has started since: its own reply decides.
        if (serial != m_loadSerial || serial != m_readingSerial)
            return;
        // The reading is over. Zero is no load's number, because SlotLoad raises the serial before
        // using it.
        m_readingSerial = 0;
        Result result = watcher->result();
        ApplyFolderList(std::move(result.first), result.second, data);
    });
    const bool cut = !m_listCut.IsWhole();
    // The lambda captures values and not the controller, which may be gone while the worker is
    // still reading.
    watcher->setFuture(QtConcurrent::run(RecStorageControllerFile::ListReader(), [data, names, cut] {
        bool ok = false;
        QList<FolderSetting> folders = ReadFolderList(*data, names, ok, cut);
        return Result(std::move(folders), ok);
    }));
}

void RecStorageController::ApplyFolderList(QList<FolderSetting> folders, bool ok,
                                           QSharedPointer<const Json::Value> reply)
{
    // A reply that was not accepted comes with an empty list, so the folders shown before go away
    // as well.
    m_folders = std::move(folders);
    const Json::Value &list = VTRYJson::MemberOrNull(*reply, "sharelist");
    // Records are counted only when the list was accepted.
    const size_t listed = ok && list.isArray() ? list.size() : 0;
    m_listCut = m_listCut.KeptOf(listed, listed);
    // The raw records stay those of the last accepted list.
    if (ok)
        m_reply = reply;
    else
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Json format not match");
    emit SigLoadDone();
}

FolderSetting RecStorageController::GetFolderSetting(int shareId) const
{
    // An id that is not in the list gives a default FolderSetting. The request methods here do not
    // check for that and build their parameters from whatever comes back.
    for (const FolderSetting &folder : m_folders) {
        if (folder.shareId == shareId)
            return folder;
    }
    return FolderSetting();
}

// Gives the record as the server sent it, with fields FolderSetting may not keep. DeleteFolder
// sends it back in that form.
Json::Value RecStorageController::GetShareList(int shareId) const
{
    // Both branches yield references to values that outlive the call, so nothing is copied until a
    // record is returned.
    const Json::Value &records =
        m_reply ? VTRYJson::MemberOrNull(*m_reply, "sharelist") : Json::Value::nullSingleton();
    if (records.isArray()) {
        for (const Json::Value &record : records) {
            if (JsonIn(record, "shareId", -1) == shareId)
                return record;
        }
    }
    // A null value stands for "not found", also before the first accepted list.
    return Json::Value();
}

// The names in use on one server, without the given one, so a folder being edited does not collide
// with itself. Names are compared with regard to case.
QStringList RecStorageController::GetExistFolderNames(int crvId, const QString &name) const
{
    QStringList names;
    for (const FolderSetting &folder : m_folders) {
        if (folder.crvId == crvId && folder.shareName != name)
            names << folder.shareName;
    }
    return names;
}

QList<BorvServerInfo> RecStorageController::GetAvailServerList() const
{
    ServListFilterCfg filter;
    filter.includeHost = true;
    filter.normalOnly = true;
    filter.excludeSlave = true;
    filter.keepQuillet = false;
    const BorvServerList *servers = GlobalStore::GetServerList();
    // Without a server list the result is empty, and the pages show their "no items" text.
    return servers ? servers->GetFilteredList(filter) : QList<BorvServerInfo>();
}

// Answers from the last volume reply, which covers one server. Before that reply, or after a
// failed one, the result is false for any path.
bool RecStorageController::IsBtrfs(const QString &volumePath) const
{
    return m_btrfsPaths.contains(volumePath);
}

// ---- server lists --------------------------------------------------------------------------

void RecStorageController::GetVolumeInfo(int crvId)
{
    Json::Value params(Json::objectValue);
    params["offset"] = 0;
    params["limit"] = -1;
    params["location"] = "internal";
    // The server id goes along as the owner, because the callback needs it for each VolumnInfo it
    // builds.
    Send(REQ_VOLUME, QStringLiteral("BORV.Core.Storage.Volume"), QStringLiteral("list"), crvId, params,
         QSharedPointer<Destructible>(new IdHolder(crvId)), &RecStorageController::GetVolumeInfoCallback);
}

void RecStorageController::GetVolumeInfoCallback(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible> owner)
{
    ClearSlot(REQ_VOLUME);
    // Cleared before the outcome is looked at, so a failure does not leave the paths of the server
    // asked before.
    m_btrfsPaths.clear();
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    QList<VolumnInfo> volumes;
    // Without the holder the volumes could not be given a server, so this counts as a failure too.
    if (!success || !holder) {
        ShowWebApiError(data, REQ_NONE);
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get volume list");
        emit SigGetVolumeInfo(volumes);
        return;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "volumes");
    if (list.isArray()) {
        for (const Json::Value &record : list) {
            const VolumnInfo volume = VolumnInfo::FromJson(record, holder->GetId());
            if (volume.fsType == QLatin1String("btrfs"))
                m_btrfsPaths << volume.volumePath;
            volumes << volume;
        }
    }
    // A reply without a list ends here with no volumes and no message.
    emit SigGetVolumeInfo(volumes);
}

// Asks one server for its shared folders, from which the user can pick one for recording. The
// answer comes as SigGetExistFolders.
void RecStorageController::GetExistFolder(int crvId)
{
    Json::Value params(Json::objectValue);
    params["blLocalOnly"] = true;
    params["blIncShareInDB"] = false;
    params["sharePriv"] = 3;
    Send(REQ_EXIST_FOLDER, QLatin1String(RecStorageControllerFile::kShareApi), QStringLiteral("List"), crvId, params,
         QSharedPointer<Destructible>(new IdHolder(crvId)), &RecStorageController::ExistFolderCallBack);
}

void RecStorageController::ExistFolderCallBack(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible> owner)
{
    ClearSlot(REQ_EXIST_FOLDER);
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    QList<FolderSetting> folders;
    if (success && holder) {
        const int total = JsonIn(data, "total", 0);
        const Json::Value &list = VTRYJson::MemberOrNull(data, "sharelist");
        // The total must agree with the list, as in ReadFolderList but without the exception for
        // cut replies. Otherwise the folders stay empty and the mismatch is only logged.
        if (list.isArray() && total >= 0 && list.size() == Json::ArrayIndex(total)) {
            for (const Json::Value &record : list)
                folders << FolderSetting::FromExistFolder(record, holder->GetId());
        } else {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Json format not match");
        }
    } else {
        ShowWebApiError(data, REQ_NONE);
    }
    // Reached on every path, so a page that masked itself for the request always gets its answer.
    emit SigGetExistFolders(folders);
}

void RecStorageController::GetExistRemoteFolder(int crvId)
{
    Send(REQ_EXIST_REMOTE, QLatin1String(RecStorageControllerFile::kShareApi), QStringLiteral("ListMountedFolder"),
         crvId, Json::Value(Json::objectValue), QSharedPointer<Destructible>(new IdHolder(crvId)),
         &RecStorageController::ExistRemoteFolderCallBack);
}

// This reply is taken without a total to compare: any array is read as it is.
void RecStorageController::ExistRemoteFolderCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                     QSharedPointer<Destructible> owner)
{
    ClearSlot(REQ_EXIST_REMOTE);
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    QList<FolderSetting> folders;
    if (success && holder) {
        const Json::Value &list = VTRYJson::MemberOrNull(data, "remoteList");
        if (list.isArray()) {
            for (const Json::Value &record : list)
                folders << FolderSetting::FromRemoteFolder(record, holder->GetId());
        }
    } else {
        ShowWebApiError(data, REQ_NONE);
    }
    // After an error the message is shown first, then the empty list lets the waiting page unmask
    // itself.
    emit SigGetExistRemoteFolders(folders);
}

// Shared by the camera list and the usage check, which differ only in their callback. Both use the
// REQ_CAM_LIST slot, so starting one gives up a pending request of the other.
void RecStorageController::ListCamWebApi(int shareId, QSharedPointer<BorvWebApiCallback> callback)
{
    const FolderSetting folder = GetFolderSetting(shareId);
    Json::Value params(Json::objectValue);
    params["blCheckMigrating"] = true;
    // The folder's own server is asked, and it is given shareIdOnRec, not the shareId by which the
    // folder was found in this list.
    params["shareId"] = folder.shareIdOnRec;
    AbortSlot(REQ_CAM_LIST);
    m_reqIds[REQ_CAM_LIST] = SendWebApi(QLatin1String(RecStorageControllerFile::kShareApi),
                                        QStringLiteral("ListUsingCam"), 1, folder.crvId, params, {},
                                        std::move(callback), {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void RecStorageController::GetCamInfo(int shareId)
{
    ListCamWebApi(shareId, QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecStorageController>(
                               this, &RecStorageController::CamInfoCallBack)));
}

void RecStorageController::CamInfoCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    ClearSlot(REQ_CAM_LIST);
    QList<CamStorageInfo> cameras;
    if (success) {
        const Json::Value &list = VTRYJson::MemberOrNull(data, "camList");
        const int listed = list.isArray() ? int(list.size()) : 0;
        // Entries past the end of the list read as empty ones, but a "total" of two billion
        // must not make two billion rows.
        const int total = std::min(JsonIn(data, "total", 0), std::max(listed, RecStorageControllerFile::kMaxCameraRows));
        for (int i = 0; i < total; ++i)
            cameras << (i < listed ? CamStorageInfo::FromJson(list[Json::ArrayIndex(i)]) : CamStorageInfo());
    } else if (RecStorageControllerFile::ErrorCode(data) != RecStorageControllerFile::kCodeNoCameraPrivilege) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get storage camera Info.");
        ShowWebApiError(data, REQ_NONE);
    }
    // Emitted after failures as well, with an empty list.
    emit SigGetCamList(cameras);
}

// ---- folder operations ---------------------------------------------------------------------

void RecStorageController::SendOperation(const Json::Value &params, RECSTORAGE_OPERATION op, int crvId,
                                         QList<std::string> encryptedNames)
{
    // Guards both the method table and the cast to a slot below.
    if (op < 0 || op >= RECSTORAGE_OP_COUNT)
        return;
    // The operation's number serves as its slot too, so REQUEST_ID_ENTRY must begin with the
    // operations in the same order. The number also travels as the owner, which tells
    // OperationCallBack what has ended.
    Send(REQUEST_ID_ENTRY(op), QLatin1String(RecStorageControllerFile::kShareApi), OperationMethod(op), crvId, params,
         QSharedPointer<Destructible>(new IdHolder(op)), &RecStorageController::OperationCallBack,
         std::move(encryptedNames));
}

void RecStorageController::CreatFolder(Json::Value &params)
{
    // Sent to server 0, like the other operations here except reconnecting. "encPasswd" names the
    // parameter to be encrypted.
    SendOperation(params, RECSTORAGE_OP_CREATE, 0, {"encPasswd"});
}

void RecStorageController::EditFolder(Json::Value &params)
{
    SendOperation(params, RECSTORAGE_OP_EDIT, 0, {"encPasswd"});
}

// Uses the same method as a new folder, with blAddExistShare marking the difference. Its end is
// therefore also reported by SigCreateFolderDone.
void RecStorageController::AddExistFolder(const FolderSetting &folder)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = folder.crvId;
    params["volume"] = folder.shareVolume.toStdString();
    params["shareName"] = folder.shareName.toStdString();
    params["actFromHost"] = CmsUtil::IsCmsPaired();
    params["blAddExistShare"] = true;
    SendOperation(params, RECSTORAGE_OP_CREATE, 0, {});
}

// Completes the object the wizard page has begun. The keys set here replace entries of the same
// name, and the caller's object is changed.
void RecStorageController::CreatRemote(const FolderSetting &folder, Json::Value &params)
{
    // JsonCpp accepts string keys only on an object or a null value, so anything else is replaced
    // first.
    if (!params.isObject())
        params = Json::Value(Json::objectValue);
    params["crvId"] = folder.crvId;
    params["blAutoMount"] = folder.blAutoMount;
    params["mountPoint"] = folder.sharePath.toStdString();
    params["mountSource"] = folder.mountSource.toStdString();
    params["mountType"] = folder.mountType;
    params["actFromHost"] = CmsUtil::IsCmsPaired();
    // The remote account's password must not travel in the clear.
    SendOperation(params, RECSTORAGE_OP_CREATE_REMOTE, 0, {"passwd"});
}

void RecStorageController::DeleteFolder(int shareId, bool keepShare)
{
    Json::Value params(Json::objectValue);
    params["delShareList"] = Json::Value(Json::arrayValue);
    // The whole raw record is sent, not just the id, so the folder must still be in the last
    // accepted reply.
    params["delShareList"].append(GetShareList(shareId));
    params["blKeepCrvmShare"] = keepShare;
    // Shows the list as loading from now on. The SigLoadDone that ends this comes from the load
    // that OperationCallBack starts.
    emit SigLoadStarted();
    SendOperation(params, RECSTORAGE_OP_DELETE, 0, {});
}

void RecStorageController::ReconnectFolder(int shareId)
{
    const FolderSetting folder = GetFolderSetting(shareId);
    Json::Value params(Json::objectValue);
    params["mount_point"] = folder.sharePath.toStdString();
    emit SigLoadStarted();
    // Goes to the folder's own server, unlike the other operations, and names the folder by its
    // mount point.
    SendOperation(params, RECSTORAGE_OP_RECONNECT, folder.crvId, {});
}

// The common end of the five operations. The order is fixed: free the slot, show an error, report
// the outcome, tell the rest of the program, load the list again.
void RecStorageController::OperationCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible> owner)
{
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    // Without a valid number neither the slot nor the signal is known. The error is still shown
    // and the list loaded, so the loading state does not last.
    if (!holder || holder->GetId() < 0 || holder->GetId() >= RECSTORAGE_OP_COUNT) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "OperationId is Missing");
        ShowWebApiError(data, REQ_NONE);
        SlotLoad();
        return;
    }
    const auto op = RECSTORAGE_OPERATION(holder->GetId());
    // Freed before the signal goes out, so a receiver that starts the same operation again does
    // not have its new id wiped.
    ClearSlot(REQUEST_ID_ENTRY(op));
    if (!success)
        ShowWebApiError(data, REQUEST_ID_ENTRY(op));
    const auto done = RecStorageControllerFile::kOperations[op].done;
    // Emits the signal named in the table row. The wizards and windows wait for it to unmask or
    // close.
    emit(this->*done)(success);
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyRecStorageUpdate();
    // Loads after a failure too, since the server may have changed something before it failed.
    SlotLoad();
}

// ---- encryption ----------------------------------------------------------------------------

void RecStorageController::EncUnMnt(const QString &name, int crvId)
{
    Json::Value params(Json::objectValue);
    params["name"] = name.toStdString();
    // The check is sent to server 0, while the encryption itself goes to the folder's server. The
    // name and that server's id travel as the owner until then.
    Send(REQ_CRYPTO, QLatin1String(RecStorageControllerFile::kCryptoApi), QStringLiteral("validate_encrypt"), 0, params,
         QSharedPointer<Destructible>(new DestructibleVar(QStringList{name, QString::number(crvId)})),
         &RecStorageController::EncUnMntCallBack);
}

// Leads from the server's check to the encryption. Entries under "hard" forbid it and end the
// matter. Otherwise the user is asked to confirm, and entries under "soft" bring a second question
// that names the running tasks. DoEncrypt runs only after each question shown has been answered
// with Yes.
void RecStorageController::EncUnMntCallBack(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible> owner)
{
    ClearSlot(REQ_CRYPTO);
    QString name;
    int crvId = 0;
    // Without the name and server there is nothing to go on with, so the chain ends silently.
    if (!RecStorageControllerFile::ReadOwner(owner, name, crvId))
        return;
    if (!success) {
        ShowWebApiError(data, REQ_NONE);
        return;
    }
    if (VTRYJson::FindMember(data, "hard")) {
        ShowMessage(StrTable::LoadStr(StrTable::share_folder_used_by_services) + QStringLiteral("<br><b>") +
                    GetFeasibilityList(data["hard"], name) + QStringLiteral("</b>"));
        return;
    }
    BorvMsgWidget *question =
        BorvMsgWidget::ShowMsgBox(MessageParent(), StrTable::LoadStr(StrTable::share_folder_unmount_confirm),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!question)
        return;
    // data is a reference that ends with this callback, but the user answers later. The lambda
    // needs its own copy.
    const Json::Value reply = data;
    // With the controller as context the connection ends when it is deleted, so a late click does
    // not reach a dead object.
    connect(question, &BorvMsgWidget::SigYesClicked, this, [this, reply, name, crvId] {
        // Without running tasks the first Yes is enough.
        if (!VTRYJson::FindMember(reply, "soft")) {
            DoEncrypt(name, crvId);
            return;
        }
        BorvMsgWidget *tasks = BorvMsgWidget::ShowMsgBox(
            MessageParent(),
            StrTable::LoadStr(StrTable::share_folder_tasks_processing) + QStringLiteral("<br><b>") +
                GetFeasibilityList(reply["soft"], name) + QStringLiteral("</b>"),
            ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (tasks)
            connect(tasks, &BorvMsgWidget::SigYesClicked, this, [this, name, crvId] { DoEncrypt(name, crvId); });
    });
}

void RecStorageController::DoEncrypt(const QString &name, int crvId)
{
    Json::Value params(Json::objectValue);
    params["name"] = name.toStdString();
    // Begins the loading state that the SlotLoad in EncryptCallBack ends.
    emit SigLoadStarted();
    Send(REQ_CRYPTO, QLatin1String(RecStorageControllerFile::kCryptoApi), QStringLiteral("encrypt"), crvId, params, {},
         &RecStorageController::EncryptCallBack);
}

void RecStorageController::EncryptCallBack(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    ClearSlot(REQ_CRYPTO);
    // The reply is not looked at: each failure gives the same text. The list is loaded either way.
    if (!success)
        ShowMessage(StrTable::LoadStr(StrTable::share_folder_mount_point_not_empty));
    SlotLoad();
}

void RecStorageController::DoDecrypt(const QString &name, int crvId, const QString &passphrase)
{
    // Shares REQ_CRYPTO with the check, the encryption, the upload of a key file and the key
    // verification, so any of these replaces another that is still pending.
    Json::Value params(Json::objectValue);
    params["name"] = name.toStdString();
    params["password"] = passphrase.toStdString();
    // The pass phrase travels only inside the encrypted block, as the key verification's does.
    Send(REQ_CRYPTO, QLatin1String(RecStorageControllerFile::kCryptoApi), QStringLiteral("decrypt"), crvId, params, {},
         &RecStorageController::DecryptCallBack, {RecStorageControllerFile::kPassword});
}

// Reports by signal and, unlike EncryptCallBack, does not load the list itself.
void RecStorageController::DecryptCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    ClearSlot(REQ_CRYPTO);
    if (success) {
        emit SigDecryptDone();
        return;
    }
    ShowWebApiError(data, REQ_DECRYPT);
    emit SigDecryptFailed();
}

// Unlocks a folder with a key file, sent as a form of three parts: the file, the server id and the
// folder name. The file is opened before anything else is built, so a file that cannot be read
// ends in SigDecryptFailed without a request.
void RecStorageController::DoDecryptByFile(const QString &name, int crvId, const QString &keyFilePath)
{
    auto *file = new QFile(keyFilePath);
    if (!file->open(QIODevice::ReadOnly)) {
        // The file has no parent yet, so it has to be deleted by hand here.
        delete file;
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Can not open file");
        emit SigDecryptFailed();
        return;
    }
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart keyPart;
    keyPart.setHeader(QNetworkRequest::ContentDispositionHeader,
                      FilePartDisposition("password_file", QFileInfo(keyFilePath).fileName()));
    keyPart.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    // The part reads from the open file while the upload runs and does not own it. Making the file
    // a child of the body keeps it alive as long as the body and deletes it with the body.
    keyPart.setBodyDevice(file);
    file->setParent(body);
    body->append(keyPart);
    QHttpPart serverPart;
    serverPart.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"crvId\""));
    // The request itself goes to server 0, so the form has to say which server holds the folder.
    serverPart.setBody(QByteArray::number(crvId));
    body->append(serverPart);
    QHttpPart namePart;
    namePart.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"name\""));
    // UTF-8 like the folder name in every other request: a name outside Latin-1 would be lost.
    namePart.setBody(name.toUtf8());
    body->append(namePart);
    // The parameters stay empty, as all the values are in the form.
    Send(REQ_CRYPTO, QLatin1String(RecStorageControllerFile::kShareApi), QStringLiteral("DecryptByFile"), 0,
         Json::Value(Json::objectValue), {}, &RecStorageController::DecryptByFileCallBack, {}, body);
}

void RecStorageController::DecryptByFileCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    ClearSlot(REQ_CRYPTO);
    if (success) {
        emit SigDecryptDone();
        return;
    }
    // The signal goes out before the message here, while DecryptCallBack shows the message first.
    emit SigDecryptFailed();
    ShowWebApiError(data, REQ_DECRYPT);
}

// First step of exporting a key: the server tests the pass phrase, and the download starts only
// when it is right. The owner carries the name, the server and the pass phrase, because the
// callback needs all three for the export.
void RecStorageController::VerifyKey(const QString &name, int crvId, const QString &passphrase)
{
    Json::Value params(Json::objectValue);
    params["name"] = name.toStdString();
    params["password"] = passphrase.toStdString();
    Send(REQ_CRYPTO, QLatin1String(RecStorageControllerFile::kKeyApi), QStringLiteral("verify"), crvId, params,
         QSharedPointer<Destructible>(new DestructibleVar(QStringList{name, QString::number(crvId), passphrase})),
         &RecStorageController::VerifyKeyCallBack, {RecStorageControllerFile::kPassword});
}

void RecStorageController::VerifyKeyCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible> owner)
{
    ClearSlot(REQ_CRYPTO);
    QString name;
    QString passphrase;
    int crvId = 0;
    // Asks for the pass phrase as well, so all three values must be there.
    if (!RecStorageControllerFile::ReadOwner(owner, name, crvId, &passphrase)) {
        emit SigExportKeyFailed(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    if (!success) {
        // A wrong pass phrase has its own text; other codes give the general one. The text goes
        // out with the signal, so the receiver shows it and no message box opens here.
        emit SigExportKeyFailed(RecStorageControllerFile::ErrorCode(data) == RecStorageControllerFile::kCodeInvalidPassword
                                    ? StrTable::LoadStr(StrTable::vtry_common_err_pass)
                                    : StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    Json::Value params(Json::objectValue);
    params["name"] = name.toStdString();
    params["password"] = passphrase.toStdString();
    ExportKey(params, crvId);
    // Tells that the pass phrase was accepted and the export handed over, not that the key file
    // has been written.
    emit SigExportKeyDone();
}

// ---- usage check ---------------------------------------------------------------------------

void RecStorageController::AbortUsageCheck()
{
    if (m_usageGroup)
        m_usageGroup->Abort();
    // Cleared after the abort, so that CheckFolderUsage and a second call here do not meet the old
    // group.
    m_usageGroup.clear();
}

// Finds out what still uses a folder. Five requests run side by side, each callback writes its
// part into m_usage, and SlotFolderUsageBack decides when all have answered. The first failure
// ends the whole check. A new call gives up a check still running.
void RecStorageController::CheckFolderUsage(int shareId)
{
    AbortUsageCheck();
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotFolderUsageBack()), false);
    // Kept before the requests go out, so a failure among them can already find the group and
    // abort it.
    m_usageGroup = group;
    const FolderSetting folder = GetFolderSetting(shareId);
    // Emptied before the first request, so nothing from the folder checked before can enter the
    // decision.
    m_usage.Reset();
    m_usage.folderPath = folder.sharePath;
    ListCamWebApi(shareId, QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecStorageController>(
                               this, &RecStorageController::CamCountCallBack)));
    const int camReq = m_reqIds[REQ_CAM_LIST];
    GetSnapShotSetting(folder);
    GetAppShareUsage(folder);
    GetArchUsage(folder);
    GetQvaArchSetting(folder);
    // A group whose manager is gone has already deleted itself.
    if (group == m_usageGroup.data()) {
        // The ids are known only after the requests have been sent, so the group receives them
        // together at the end. If the check has been given up meanwhile, m_usageGroup no longer
        // points to this group and nothing is added.
        group->AddReq(QList<int>{camReq, m_reqIds[REQ_SNAPSHOT_SETTING], m_reqIds[REQ_APP_SHARE_USAGE],
                                 m_reqIds[REQ_ARCHIVE_USAGE], m_reqIds[REQ_ANALYTICS_ARCHIVE]});
    }
}

void RecStorageController::GetSnapShotSetting(const FolderSetting &folder)
{
    // The setting belongs to the server, so no folder is named. DecideUsage compares its path with
    // the folder's.
    Send(REQ_SNAPSHOT_SETTING, QStringLiteral("BORV.Vantory.SnapShot"), QStringLiteral("GetSetting"), folder.crvId,
         Json::Value(Json::objectValue), {}, &RecStorageController::SnapShotSettingCallBack);
}

void RecStorageController::GetAppShareUsage(const FolderSetting &folder)
{
    Json::Value params(Json::objectValue);
    // As in ListCamWebApi, the server gets the id under which it knows the folder itself.
    params["shareId"] = folder.shareIdOnRec;
    Send(REQ_APP_SHARE_USAGE, QLatin1String(RecStorageControllerFile::kShareApi), QStringLiteral("ListShareUsage"),
         folder.crvId, params, {}, &RecStorageController::AppShareUsageCallBack);
}

void RecStorageController::GetArchUsage(const FolderSetting &folder)
{
    Json::Value params(Json::objectValue);
    params["shareId"] = folder.shareIdOnRec;
    Send(REQ_ARCHIVE_USAGE, QStringLiteral("BORV.Vantory.Archiving.Pull"), QStringLiteral("ListUsingTask"),
         folder.crvId, params, {}, &RecStorageController::ArchUsageCallBack);
}

void RecStorageController::GetQvaArchSetting(const FolderSetting &folder)
{
    // Asks for a setting of the whole server, like the snapshot request.
    Send(REQ_ANALYTICS_ARCHIVE, QStringLiteral("BORV.Vantory.IVA.Archive"), QStringLiteral("GetSettings"), folder.crvId,
         Json::Value(Json::objectValue), {}, &RecStorageController::QvaArchSettingCallBack);
}

// Takes the total alone; the cameras themselves do not matter here. A refusal for lack of camera
// privilege fails the check, since an unknown count must not pass for zero.
void RecStorageController::CamCountCallBack(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    ClearSlot(REQ_CAM_LIST);
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get storage camera count.");
        HandleCheckFolderUsageFail(data);
        return;
    }
    m_usage.camCnt = JsonIn(data, "total", 0);
}

void RecStorageController::SnapShotSettingCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                   QSharedPointer<Destructible>)
{
    ClearSlot(REQ_SNAPSHOT_SETTING);
    if (!success) {
        HandleCheckFolderUsageFail(data);
        return;
    }
    // The path lies inside "setting" here, while the analytics archive's reply has it at the top
    // level.
    m_usage.snapshotPath =
        QString::fromStdString(JsonIn(VTRYJson::MemberOrNull(data, "setting"), "storagePath", ""));
}

void RecStorageController::AppShareUsageCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    ClearSlot(REQ_APP_SHARE_USAGE);
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get app share usage.");
        HandleCheckFolderUsageFail(data);
        return;
    }
    const Json::Value &usage = VTRYJson::MemberOrNull(data, "usage");
    // JsonCpp walks the elements of an array and the values of an object alike, so both forms of
    // the reply are read. Anything else counts as no use.
    if (usage.isArray() || usage.isObject()) {
        for (const Json::Value &entry : usage) {
            const QString name = QString::fromStdString(JsonIn(entry, "name", ""));
            // An entry without a name says nothing about who uses the folder and is left out.
            if (!name.isEmpty())
                m_usage.appShares << name;
        }
    }
}

void RecStorageController::ArchUsageCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    ClearSlot(REQ_ARCHIVE_USAGE);
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Failed to get hoardline usage.");
        HandleCheckFolderUsageFail(data);
        return;
    }
    // A missing total reads as 0, which means no archive task.
    m_usage.archTaskCnt = JsonIn(data, "total", 0);
}

void RecStorageController::QvaArchSettingCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    ClearSlot(REQ_ANALYTICS_ARCHIVE);
    if (!success) {
        HandleCheckFolderUsageFail(data);
        return;
    }
    m_usage.analyticsArchPath = QString::fromStdString(JsonIn(data, "storagePath", ""));
}

// Ends the check at the first failure. The group is aborted before the message, so one failed
// check gives one message and one signal even when several requests would fail.
void RecStorageController::HandleCheckFolderUsageFail(const Json::Value &reply)
{
    AbortUsageCheck();
    // All five slots are emptied, so none keeps the id of a request that ended with the group.
    for (REQUEST_ID_ENTRY entry :
         {REQ_CAM_LIST, REQ_SNAPSHOT_SETTING, REQ_APP_SHARE_USAGE, REQ_ARCHIVE_USAGE, REQ_ANALYTICS_ARCHIVE})
        ClearSlot(entry);
    ShowWebApiError(reply, REQ_NONE);
    // A result of its own, so the receiver does not take an unfinished check for an unused folder.
    emit SigFolderUsage(FOLDER_USAGE_CHECK_FAILED, 0);
}

void RecStorageController::SlotFolderUsageBack()
{
    // The group has done its work. Without this, the next check would try to abort it.
    m_usageGroup.clear();
    int count = 0;
    // By now the five callbacks have stored their parts, so m_usage is complete.
    const FOLDER_USAGE usage = DecideUsage(m_usage, count);
    m_usage.count = count;
    emit SigFolderUsage(usage, count);
}
