#pragma once
// The model and server gateway of the recording storage folders: the folder list of the
// signed-in server (with the folders of every recording server behind a central-management
// host), and every request about folders: the list, a server's volumes, its shared folders that
// may become recording folders, its mounted remote folders, the cameras of a folder, the five
// folder operations (create or add, edit, add a remote folder, delete, reconnect), folder
// encryption (unmount after the server's checks, mount by pass phrase or key file, key export
// after the phrase is verified) and the check of what still uses a folder before it is deleted.
// One controller belongs to the storage page that creates it; its windows are handed a pointer
// and follow its signals.
//
// Contract:
// - One request per kind is in flight (a slot per REQUEST_ID_ENTRY): a new one aborts the one
//   pending, every reply first clears its slot, and the destructor aborts all, so no reply
//   reaches a destroyed controller. Every encryption and key request shares the slot REQ_CRYPTO.
// - Every list request is answered by its signal on every path, with an empty list on failure
//   (after the server's error is shown); SigLoadDone follows every folder-list reply, and the
//   folder list changes only there (a failed or malformed reply keeps or empties it as
//   LoadCallback says).
// - Each operation's reply emits its done signal with the outcome, tells the windows that follow
//   recording storage (AppSignaler::NotifyRecStorageUpdate) and reloads the list.
// - Secrets: pass phrases ("password" of decrypt, verify and the key export), the encryption key
//   of a new or edited folder ("encPasswd") and a remote account's password ("passwd") travel
//   only inside the request layer's encrypted block; none is ever written to the journal. The
//   key export's download record names "password" as encrypted, so that the download history
//   never holds it.
// - Server errors are shown in a message box without icon over the top-most modal window above
//   the parent widget.
// GUI thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "webapi/ListReplyCut.h"

#include <string>

#include "apps/recording/storage/CamStorageInfo.h"
#include "apps/recording/storage/FolderSetting.h"
#include "apps/recording/storage/VolumnInfo.h"

class BorvServerInfo;
class BorvWebApiCallback;
class BorvWebApiCompounder;
class Destructible;
class QHttpMultiPart;
class QWidget;

// The outcome of a usage check, sent with a count.
enum FOLDER_USAGE : int
{
    FOLDER_USAGE_NONE = 0,
    FOLDER_USAGE_CAMERA = 1,
    FOLDER_USAGE_SNAPSHOT = 2,
    FOLDER_USAGE_ARCHIVE = 3,
    FOLDER_USAGE_TRANSACTIONS = 4,
    FOLDER_USAGE_ANALYTICS_ARCHIVE = 5,
    FOLDER_USAGE_CHECK_FAILED = 6,
};
Q_DECLARE_METATYPE(FOLDER_USAGE)

class RecStorageController : public QObject
{
    Q_OBJECT
public:
    enum RECSTORAGE_OPERATION : int
    {
        RECSTORAGE_OP_CREATE = 0,
        RECSTORAGE_OP_EDIT = 1,
        RECSTORAGE_OP_CREATE_REMOTE = 2,
        RECSTORAGE_OP_DELETE = 3,
        RECSTORAGE_OP_RECONNECT = 4,
        RECSTORAGE_OP_COUNT = 5,
    };

    // The slot of each kind of request, and the selector of ShowWebApiError's texts.
    enum REQUEST_ID_ENTRY : int
    {
        REQ_OP_CREATE = RECSTORAGE_OP_CREATE,
        REQ_OP_EDIT = RECSTORAGE_OP_EDIT,
        REQ_OP_CREATE_REMOTE = RECSTORAGE_OP_CREATE_REMOTE,
        REQ_OP_DELETE = RECSTORAGE_OP_DELETE,
        REQ_OP_RECONNECT = RECSTORAGE_OP_RECONNECT,
        REQ_LOAD = 5,
        REQ_CAM_LIST = 6,
        REQ_VOLUME = 7,
        REQ_EXIST_FOLDER = 8,
        REQ_EXIST_REMOTE = 9,
        REQ_SNAPSHOT_SETTING = 10,
        REQ_DECRYPT = 11,
        REQ_APP_SHARE_USAGE = 12,
        REQ_CRYPTO = 13,
        REQ_ARCHIVE_USAGE = 14,
        REQ_ANALYTICS_ARCHIVE = 15,
        REQ_NONE = 16,
    };

    // What the usage check has found so far.
    struct FolderUsageInfo
    {
        int archTaskCnt = 0;
        int camCnt = 0;
        int count = 0;
        QString snapshotPath;
        QString folderPath;
        QString analyticsArchPath;
        QStringList appShares;
        void Reset() { *this = FolderUsageInfo(); }
    };

    // The folder records of a "ListRecShare" reply in the tab's order; ok is false (and the list
    // empty) when "sharelist" is not an array of "total" elements, unless the parse cut it (cut:
    // its first VTRYJson::kMaxListElements of at most "total" are read). Runs on any thread.
    static QList<FolderSetting> ReadFolderList(const Json::Value &data,
                                               const QHash<int, QString> &serverNames, bool &ok,
                                               bool cut = false);
    // The method of "BORV.Vantory.Share" an operation calls.
    static QString OperationMethod(RECSTORAGE_OPERATION op);
    // The decision of a finished usage check, first match wins; count is set for cameras and
    // archiving tasks, else 0.
    static FOLDER_USAGE DecideUsage(const FolderUsageInfo &info, int &count);
    // The service texts of a check reply: obj[name] must be an array; each element's
    // "\"task_i18n\"" string (the name with its quotes) resolved as "section:key", joined by
    // "<br>".
    static QString GetFeasibilityList(const Json::Value &obj, const QString &name);
    // The texts of an error code.
    static QString GetReconnectErrStr(int code);
    static QString GetDecryptErrStr(int code);
    // The text ShowWebApiError shows for a reply and an entry.
    static QString ErrorText(const Json::Value &reply, REQUEST_ID_ENTRY entry);
    // The part header of a file in a multipart body: form-data with the field name and the
    // file name, whose double quotes, CR and LF are percent-escaped.
    static QByteArray FilePartDisposition(const QByteArray &field, const QString &fileName);
    // Hands the key file of a folder to the download manager (type 6, "<name>.key"); the
    // parameters ("name", "password") go with the download, "password" named as encrypted.
    static void ExportKey(const Json::Value &params, int crvId);

    explicit RecStorageController(QWidget *parent);
    ~RecStorageController() override;

    const QList<FolderSetting> &GetFolderList() const { return m_folders; }
    // What the last folder-list load left out of the server's list (a refused list empties it).
    const ListReplyCut &GetListCut() const { return m_listCut; }
    FolderSetting GetFolderSetting(int shareId) const;
    // The raw "sharelist" record of the folder, or null.
    Json::Value GetShareList(int shareId) const;
    QStringList GetExistFolderNames(int crvId, const QString &name) const;
    // The signed-in server first, then the normal recording servers that are not slaves and
    // not of the model "Quillet".
    QList<BorvServerInfo> GetAvailServerList() const;
    bool IsBtrfs(const QString &volumePath) const;
    int GetPendingReqId(REQUEST_ID_ENTRY entry) const;

    void GetVolumeInfo(int crvId);
    void GetExistFolder(int crvId);
    void GetExistRemoteFolder(int crvId);
    void GetCamInfo(int shareId);
    void ListCamWebApi(int shareId, QSharedPointer<BorvWebApiCallback> callback);

    void CreatFolder(Json::Value &params);
    void EditFolder(Json::Value &params);
    void AddExistFolder(const FolderSetting &folder);
    void CreatRemote(const FolderSetting &folder, Json::Value &params);
    void DeleteFolder(int shareId, bool keepShare);
    void ReconnectFolder(int shareId);
    void SendOperation(const Json::Value &params, RECSTORAGE_OPERATION op, int crvId,
                       QList<std::string> encryptedNames);

    void EncUnMnt(const QString &name, int crvId);
    void DoEncrypt(const QString &name, int crvId);
    void DoDecrypt(const QString &name, int crvId, const QString &passphrase);
    void DoDecryptByFile(const QString &name, int crvId, const QString &keyFilePath);
    void VerifyKey(const QString &name, int crvId, const QString &passphrase);
    void CheckFolderUsage(int shareId);
    const FolderUsageInfo &GetUsageInfo() const { return m_usage; }
    bool IsCheckingUsage() const { return !m_usageGroup.isNull(); }

    void ShowWebApiError(const Json::Value &reply, REQUEST_ID_ENTRY entry);

    // Reply handlers (called through guarded callback adapters).
    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    // The list reply as it arrives: records are read and sorted on a worker thread, and the
    // list changes (SigLoadDone) when they are back on the GUI thread; a newer load's result
    // wins over an older one still being read. `serial` is the load the reply answers
    // (GetLoadSerial() when it was sent); the reply of an earlier load is dropped.
    void LoadReply(bool success, QSharedPointer<Json::Value> reply, int serial);
    int GetLoadSerial() const { return m_loadSerial; }
    // Whether a read of a list reply is still running on the worker.
    bool IsReadingList() const { return m_readingSerial != 0; }
    void GetVolumeInfoCallback(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void ExistFolderCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void ExistRemoteFolderCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible> owner);
    void CamInfoCallBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void OperationCallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void EncUnMntCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void EncryptCallBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void DecryptCallBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void DecryptByFileCallBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void VerifyKeyCallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void CamCountCallBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SnapShotSettingCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void AppShareUsageCallBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void ArchUsageCallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void QvaArchSettingCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void HandleCheckFolderUsageFail(const Json::Value &reply);

signals:
    void SigLoadStarted();
    void SigLoadDone();
    void SigCreateFolderDone(bool blSuccess);
    void SigEditFolderDone(bool blSuccess);
    void SigCreateRemoteDone(bool blSuccess);
    void SigDeleteFolderDone(bool blSuccess);
    void SigReconnectFolderDone(bool blSuccess);
    void SigGetCamList(QList<CamStorageInfo> CamList);
    void SigFolderUsage(FOLDER_USAGE Usage, int Count);
    void SigGetVolumeInfo(QList<VolumnInfo> VolumnList);
    void SigGetExistFolders(QList<FolderSetting> FolderList);
    void SigGetExistRemoteFolders(QList<FolderSetting> FolderList);
    void SigDecryptDone();
    void SigDecryptFailed();
    void SigExportKeyDone();
    void SigExportKeyFailed(const QString &strMsg);

public slots:
    void SlotLoad();
    void SlotFolderUsageBack();

private:
    template <typename Callback>
    int Send(REQUEST_ID_ENTRY entry, const QString &api, const QString &method, int crvId, const Json::Value &params,
             QSharedPointer<Destructible> owner, Callback callback, QList<std::string> encryptedNames = {},
             QHttpMultiPart *body = nullptr);
    void AbortSlot(REQUEST_ID_ENTRY entry);
    void ClearSlot(REQUEST_ID_ENTRY entry) { m_reqIds[entry] = 0; }
    QWidget *MessageParent() const;
    void ShowMessage(const QString &text);
    void GetSnapShotSetting(const FolderSetting &folder);
    void GetAppShareUsage(const FolderSetting &folder);
    void GetArchUsage(const FolderSetting &folder);
    void GetQvaArchSetting(const FolderSetting &folder);
    void AbortUsageCheck();

    void ApplyFolderList(QList<FolderSetting> folders, bool ok, QSharedPointer<const Json::Value> reply);

    QList<FolderSetting> m_folders;
    ListReplyCut m_listCut;
    // The reply the folders were read from (its "sharelist" holds the raw records).
    QSharedPointer<const Json::Value> m_reply;
    int m_loadSerial = 0;
    int m_readingSerial = 0;
    int m_reqIds[REQ_NONE] = {};
    QStringList m_btrfsPaths;
    FolderUsageInfo m_usage;
    QPointer<BorvWebApiCompounder> m_usageGroup;
};
