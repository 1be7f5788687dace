#pragma once
// The detail of one system log entry (the files deleted by one action, the snapshots or live
// view files locked or unlocked, the layouts deleted), opened modal over the log centre from the
// entry's link: "BORV.Vantory.Log" "GetLogDetail" v3 to the entry's server with its detail id,
// on every show; the reply's "json_detail" (JSON in a text, at most 1 MiB) fills a table of
// names (one column) or of files (server or archiving task, camera or task, file name).
//
// Contract: the window copies the clicked cell's detail id, server id, shown time and log type
// code when it is built, so a refresh of the list under it changes neither what it asks nor
// its title. An unusable reply (failed, not JSON, of the wrong form) leaves the table empty or as
// it was and is journalled; the mask always comes off. Deleted when closed. GUI thread only.

#include <QModelIndex>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvTable;
class Destructible;
class LogDetailDelegate;
class QStandardItemModel;

class LogDetailWin : public BorvWindow
{
    Q_OBJECT
public:
    // Roles of the clicked event cell the window reads.
    enum ROLE : int
    {
        ROLE_DETAIL_ID = Qt::UserRole + 1,
        ROLE_SERVER_ID = Qt::UserRole + 2,
        ROLE_TIME_TEXT = Qt::UserRole + 3,
        ROLE_LOG_TYPE = Qt::UserRole + 4,
        ROLE_SORT = 811,
    };

    explicit LogDetailWin(const QModelIndex &index);
    ~LogDetailWin() override;

    // The detail kind (0 to 8) of a log type code.
    static int KindOfLogType(int logType);
    // True for the files shape (kinds 0, 2, 4, 8).
    static bool IsFilesKind(int kind);
    static QString KindTitle(int kind);

    void LoadLogDetail();
    void LoadLogDatailCallback(bool ok, const Json::Value &reply, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void UpdateTable();
    bool IsDefaultTable() const { return IsFilesKind(m_kind); }
    QString GetDetailWinTitle() const;

    int GetKind() const { return m_kind; }
    int GetDetailId() const { return m_detailId; }
    int GetServerId() const { return m_serverId; }
    QString GetArchiveName() const { return m_archName; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void SetTableUi();
    void AppendRow(const QStringList &texts);

    bool m_indexValid = false;
    int m_detailId = 0;
    int m_serverId = 0;
    QString m_timeText;
    int m_logType = 0;
    int m_kind = 0;
    QString m_archName;
    Json::Value m_detail;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    LogDetailDelegate *m_delegate = nullptr;
    int m_reqId = 0;
};
