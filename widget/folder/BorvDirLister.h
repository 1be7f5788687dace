#pragma once
// Sends the three listings of a server's file manager ("BORV.Trovedock.List": the shares, the
// sub-folders of a folder, the files of a folder matching a pattern) and turns the replies into
// DirData lists.
//
// Contract: at most one share-or-folder listing and at most one file listing are in flight; a
// new one aborts the pending one of its kind, so only the newest answer arrives. SigBeforeList
// and SigListed bracket every share and folder listing that is answered (an aborted one gets no
// SigListed). A failure reports the server's error text. Destroying the lister aborts both
// pending requests. Replies are read defensively: members of another type count as missing, and
// a listing never holds more entries than the reply's array. GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include "widget/folder/DirData.h"

namespace Json {
class Value;
}
class Destructible;

class BorvDirLister : public QObject
{
    Q_OBJECT
public:
    enum DIR_TYPE : int
    {
        DIR_TYPE_SHARE = 0,  // reads "shares"
        DIR_TYPE_FILE = 1,   // reads "files"
    };

    BorvDirLister(QObject *parent, int serverId, DIR_LIST_MODE mode);
    ~BorvDirLister() override;

    void SetPattern(const QString &pattern);
    QString GetPattern() const { return m_pattern; }
    void ListShare();
    void ListDir(QString folderPath, QString childPath);
    void ListFile(QString folderPath);

    int GetFolderReqId() const { return m_folderReqId; }
    int GetFileReqId() const { return m_fileReqId; }

    static DirData ParseSingleDir(const Json::Value &entry);
    static QList<DirData> ParseDirList(const Json::Value &data, DIR_TYPE type);

    void ListShareBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void ListDirBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);
    void ListFileBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible>);

signals:
    void SigBeforeList();
    void SigListed();
    void SigShareDirListed(QList<DirData> ShareDirList);
    void SigShareDirListFailed(QString strErrorMsg);
    void SigDirListed(QString strParentPath, QList<DirData> DirList, QString strChildPath);
    void SigDirListFailed(QString strErrorMsg);
    void SigBeforeFileList();
    void SigListFileBack(QList<DirData> FileList);
    void SigFileListFailed(QString strErrorMsg);

private:
    static Json::Value GetAdditionalParams();
    void AbortFolderReq();
    int Send(const char *method, int version, const Json::Value &params,
             void (BorvDirLister::*back)(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>));

    int m_serverId = 0;
    int m_folderReqId = 0;
    int m_fileReqId = 0;
    DIR_LIST_MODE m_mode = DIR_LIST_FOLDER;
    QString m_pattern;
};
