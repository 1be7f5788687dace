#pragma once
// The description of one download: what is fetched (file type and the server call's
// parameters, or a URL), where it goes (folder and file name) and its state. A copyable value
// registered as the meta-type "DownloadInfo"; a feature fills one and queues it, and the same
// record then travels through the download queue, the downloader and the history.
//
// While a download is unfinished its bytes are in the partial file: the file name followed by
// ".vntdownload" in the download folder. Only a successful end moves it to the file name.
//
// Secrets: a call whose parameters carry a secret (a pass phrase) names those members in
// m_EncryptedNames. They travel only inside the request layer's encrypted block, the task drops
// them once its request is out, and the history never holds them (a record read back names
// them but lacks their values, so a resume asks for them again).

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <json/json.h>

#include <QList>
#include <string>

enum DOWNLOAD_TASK_STATUS : int
{
    DOWNLOAD_TASK_NONE = 0,         // a fresh description, never queued
    DOWNLOAD_TASK_WAITING = 1,      // queued, waiting for a free downloader
    DOWNLOAD_TASK_COMPLETED = 2,    // complete under its final name
    DOWNLOAD_TASK_DOWNLOADING = 3,  // a downloader has started the transfer
    DOWNLOAD_TASK_PAUSED = 4,       // stopped; the partial file stays
    DOWNLOAD_TASK_CANCELED = 5,     // stopped for good
    DOWNLOAD_TASK_FAILED = 6,       // ended with an error
    DOWNLOAD_TASK_FINISHING = 7,    // every announced byte written, the end of the reply awaited
};

enum DOWNLOAD_FILE_TYPE : int
{
    DOWNLOAD_FILE_NONE = 0,
    DOWNLOAD_FILE_SNAPSHOT = 1,
    DOWNLOAD_FILE_RECORDING = 2,
    DOWNLOAD_FILE_RECORDING_INCOMPLETE = 3,
    DOWNLOAD_FILE_RECORDING_PART = 4,
    DOWNLOAD_FILE_RANGE_EXPORT = 5,
    DOWNLOAD_FILE_CRYPTO_KEY = 6,
    DOWNLOAD_FILE_LOG = 7,
    DOWNLOAD_FILE_EVENT_LOG = 8,
    DOWNLOAD_FILE_USER_REPORT = 9,
    DOWNLOAD_FILE_ACTION_RULE_HISTORY = 10,
    DOWNLOAD_FILE_DOOR_LOG = 11,
    DOWNLOAD_FILE_URL = 12,
    DOWNLOAD_FILE_ARCHIVING_HISTORY = 13,
    DOWNLOAD_FILE_IOMODULE_LOG = 14,
    DOWNLOAD_FILE_INTERCOM_LOG = 15,
    DOWNLOAD_FILE_TRANSACTION_LOG = 16,
    DOWNLOAD_FILE_TRANSACTION_RECORDING = 17,
    DOWNLOAD_FILE_ANALYTICS_REPORT = 18,
    DOWNLOAD_FILE_EMAP_IMAGE = 19,
};

class DownloadInfo
{
public:
    DownloadInfo() = default;

    // ".vntdownload"
    static const QString &PartialSuffix();
    // A name of a file in a folder: not empty, not "." or "..", no "/" and no zero character.
    // File names may come from a server; any other name would write outside the folder.
    static bool IsPlainFileName(const QString &name);
    // A name made plain: separators ("/", "\\"), control characters and every ".." taken out,
    // blanks trimmed; "download" when nothing usable is left. Names come from camera names, user
    // text and servers.
    static QString CleanFileName(const QString &name);
    // Whether path (existing or not) lies directly in folder once both are resolved: a link
    // that leads elsewhere, or a folder that does not exist, is outside.
    static bool IsInFolder(const QString &folder, const QString &path);
    // The partial file's absolute path; empty when the folder is not absolute or the file
    // name is not plain.
    QString GetPartialFilePath() const;
    // The partial file's path as GetPartialFilePath, but empty also when it does not lie in
    // the download folder (IsInFolder): the form to use before a file is created or deleted.
    QString GetCheckedPartialFilePath() const;
    // The partial file's size in bytes; 0 when it does not exist.
    qint64 GetCurFileSize() const;
    // The call's parameters without the members named in m_EncryptedNames.
    Json::Value ParamsWithoutSecrets() const;
    // Whether every member named in m_EncryptedNames is among the parameters.
    bool HasSecrets() const;

    int m_FileType = DOWNLOAD_FILE_NONE;
    qint64 m_FileSizeByte = 0;       // total size as far as known
    QString m_FileName;              // without folder
    QString m_LocalPath;             // carried, never used by this client
    Json::Value m_JsonParams;        // parameters of the server call
    QList<std::string> m_EncryptedNames;  // members of m_JsonParams that are secrets
    int m_CrvId = 0;                 // server id of the call
    QString m_Url;                   // a plain GET download (file type 12)
    QString m_SnapshotData;          // carried, never used by this client
    QString m_SnapshotFormat;        // carried, never used by this client
    QPointer<QObject> m_pNotifyReceiver;  // told whether the partial file could be created
    QString m_NotifyMethod;
    bool m_blUserChosenPath = false;
    QString m_DownloadPath;          // absolute folder
    int m_TaskId = 0;
    int m_Status = DOWNLOAD_TASK_NONE;
    QString m_Account;
    QString m_Host;
};

Q_DECLARE_METATYPE(DownloadInfo)
Q_DECLARE_METATYPE(DOWNLOAD_TASK_STATUS)
