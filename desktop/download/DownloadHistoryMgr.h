#pragma once
// Every download the user started and has not removed, in the order of its first queueing:
// waiting, running, paused, completed, failed and cancelled ones alike. The download manager
// writes into it at every step of a task and owns it; the download list reads it.
//
// The history is kept as one compact JSON text in the client setting "DownloadHistory":
// {"record_list": [ {record}, ... ]}. A record keeps its account, server id, folder, name, size,
// type, host, the call's parameters as JSON text (without its secret members, whose names it
// keeps as "EncryptedNames"; records in memory lack them too), its URL and its status in stored
// form: every
// unfinished status is stored as cancelled, none and failed as failed, completed as completed;
// read-back statuses are mapped the same way. Every record read back gets a new task id from
// the manager's counter. A record read back whose name is not plain, or whose folder is not
// absolute, has its name cleaned; a partial file is deleted only where it lies in the record's
// folder. Records are never shortened by age or count.
//
// Saving: Flush writes nothing unless a change made the stored text stale (a size, a new or
// removed record, a status whose stored form changed); it then calls the saver the login-history
// manager installs (SetSaver), which writes the setting. GUI thread only.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <functional>

#include "desktop/download/DownloadInfo.h"

class DownloadHistoryMgr : public QObject
{
    Q_OBJECT
public:
    explicit DownloadHistoryMgr(QObject *parent = nullptr);
    ~DownloadHistoryMgr() override;

    // The one function that writes the history into the client settings (the login-history
    // manager installs it; none: nothing is written).
    static void SetSaver(std::function<void()> saver);

    // The stored form of a status: 2 stays, 0 and 6 become 6, every other becomes 5.
    static int GetStateForHistory(int status);

    bool IsEmpty() const { return m_Order.isEmpty(); }
    int RecordCount() const { return m_Order.size(); }
    QList<DownloadInfo> GetDownLoadHistory() const;
    // Calls visit(position, record) for every record in the order of GetDownLoadHistory, without
    // copying them (a record holds its call's JSON parameters); visit must not change the history.
    void VisitRecords(const std::function<void(int, const DownloadInfo &)> &visit) const;
    bool GetRecord(int id, DownloadInfo &info) const;
    void UpdateRecord(DownloadInfo &info);
    void SetStatus(int id, DOWNLOAD_TASK_STATUS status);
    void SetFileSize(int id, qint64 size);
    void RemoveRecords(const QList<int> &ids);
    void Flush();
    bool IsDirty() const { return m_blDirty; }

    QJsonObject CreateHistoryRecord() const;
    static QJsonObject WriteRecordToJson(const DownloadInfo &info);
    static DownloadInfo CreateInfoFromJson(const QJsonObject &record);
    // Replaces nothing: appends every record of history["record_list"] with a new task id from
    // nextId (the manager's counter), then marks the history saved.
    void InitHistoryFromJson(const QJsonObject &history, const std::function<int()> &nextId = {});

private:
    bool m_blDirty = false;
    QHash<int, DownloadInfo> m_Records;
    QList<int> m_Order;
};
