#pragma once
// The recording share folders of one server: the shared folders in which it keeps recordings,
// snapshots, archives and time-lapse files. A settings page owns one, points it at a server,
// asks it to refresh and fills its folder choice from the lists when SigRefresh comes.
//
// Contract: Refresh sends "BORV.Vantory.Share" "ListRecShare" v1 to the chosen server, first
// aborting a request still under way, so only the last refresh is answered. A successful reply
// replaces the stored data and emits SigRefresh once; a failure is logged and keeps the last
// good lists (no signal). SetCrvId takes effect at the next refresh: until a reply of the new
// server arrives, the lists (display names included) stay those of the server that sent the
// stored reply. The lists run parallel
// (index i of each is the same folder) over the folders the reply counts ("total"), never more
// than its list holds; missing members read as empty texts, mount type 0 or quota 0. The
// destructor aborts a request under way. GUI thread only.

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

#include <json/forwards.h>

class Destructible;

class ShareFolderInfo : public QObject
{
    Q_OBJECT
public:
    explicit ShareFolderInfo(QObject *parent = nullptr);
    ~ShareFolderInfo() override;

    void SetCrvId(int crvId);
    int GetCrvId() const { return m_crvId; }
    void Refresh();

    // The "shareName" of every folder.
    QList<QString> GetShareFolderNameList() const;
    // The "sharePath" of every folder, the value of a folder choice.
    QList<QString> GetSharePathList() const;
    // "<name> (<volume>)" for every folder, the volume named for its mount type and server.
    QList<QString> GetDisplayNameList() const;
    // The path of the first folder named exactly "wardex"; empty when there is none.
    QString GetDefaultSharePath() const;
    // The quota of the folder at the index, truncated towards zero; 0 for an index outside the
    // list.
    int GetShareVolSize(int index) const;

    // The reply callback of the list request (called through the guarded callback adapter).
    void RequestShareFolderDone(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);

signals:
    void SigRefresh();
    // The list request failed; the folders are those of the last successful one.
    void SigRefreshFailed();

private:
    void RequestShareFolder();
    // The folders the lists walk: "total", bounded by the length of "sharelist".
    int FolderCount() const;
    const Json::Value &Folder(int index) const;

    std::unique_ptr<Json::Value> m_shareData;
    int m_crvId = 0;
    int m_requestId = 0;
    // The server of the request under way, and of the stored reply.
    int m_requestCrvId = 0;
    int m_dataCrvId = 0;
};
