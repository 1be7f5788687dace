#pragma once
// One recording storage folder of a server: a shared folder (local, or a mounted NFS or CIFS
// folder) into which cameras record. A copyable value carried by the storage controller's
// signals and the storage windows (meta-types "FolderSetting" and "QList<FolderSetting>").
//
// The readers take hostile JSON: a member of another kind, or an integer outside the int32
// range, gives the member's default (JsonIn). A default-constructed record (shareId -1, every
// number at its "unset" value) stands for "no such folder". Folders are listed with the
// signed-in server's first, then by server name, then "wardex" first and by name
// (CompareFolderByServer, a strict order).

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <json/forwards.h>

class FolderSetting
{
public:
    // A "sharelist" element of "BORV.Vantory.Share" "ListRecShare": every member, the server's
    // display name looked up in the global server list (empty when not listed), and the id on
    // its own server equal to shareId for a folder of the signed-in server.
    static FolderSetting FromRecShare(const Json::Value &record);
    // The same with the server names given (id to display name), for a reader off the GUI
    // thread, which must not touch the global server list.
    static FolderSetting FromRecShare(const Json::Value &record, const QHash<int, QString> &serverNames);
    // The display names of the servers of a "sharelist" (GUI thread).
    static QHash<int, QString> ServerNames(const Json::Value &list);
    // A "sharelist" element of "BORV.Vantory.Share" "List" asked of server crvId: a shared
    // folder that may become a recording folder.
    static FolderSetting FromExistFolder(const Json::Value &record, int crvId);
    // A "remoteList" element of "BORV.Vantory.Share" "ListMountedFolder" of server crvId.
    static FolderSetting FromRemoteFolder(const Json::Value &record, int crvId);

    // Whether a precedes b: the signed-in server's folders first, then by server name (UTF-16
    // code units, case-sensitive), then by CompareFolderByName.
    static bool CompareFolderByServer(const FolderSetting &a, const FolderSetting &b);
    // "wardex" (exact) before every other name, then by code units.
    static bool CompareFolderByName(const FolderSetting &a, const FolderSetting &b);

    int shareId = -1;
    int shareIdOnRec = -1;
    int crvId = 0;
    int mountType = -1;       // 0 local shared folder, 1 NFS mount, 2 CIFS mount
    int volumeFormat = -1;
    int mountStatus = 0;
    double quota = -1.0;
    QString shareName;
    QString description;
    QString sharePath;
    QString shareVolume;      // the volume's name without the leading slash ("volume1")
    QString mountSource;
    QString serverName;
    bool blHidden = false;
    bool blAutoMount = false;
    bool blCOW = false;
    int encType = -1;         // 0 not encrypted, 1 encrypted and unmounted, 2 encrypted and mounted
    bool blMigrating = false;
    bool enableRecLimit = false;
    int recLimitGB = 0;
    int camCnt = 0;
    bool enableShareCow = false;  // the data-checksum flag of an existing shared folder
};

Q_DECLARE_METATYPE(FolderSetting)
Q_DECLARE_METATYPE(QList<FolderSetting>)
