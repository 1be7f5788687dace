#pragma once
// The recording player's server work, on the window's behalf: the validity poll of a recording
// or transaction that plays (CheckEventValid every kValidityMs, asked again after a reply that
// says nothing; the recording gone marks every row of it deleted), the header flush of an item
// still recording (EventFlushHeader of its kind's API; the rows of the event get their stop
// time and are flushed, or may be flushed again after a failure), the viewed mark of an alert
// (MarkAsViewed, announced through the app signaller), the analytics results of an analytics
// item (GetAnalyticsResult), the list of a desktop shortcut's recording (List) and the deletion
// of bookmarks (DeleteBookmark). What a reply means for playback the window decides on the
// signals. Requests other than the poll's and the results' are kept until their reply; AbortAll
// ends them and the results' request, AbortCheckRecValid the poll (a pooled or closed window asks
// nothing more).
// The reply handlers are public: tests hand them replies of their own. GUI thread only.

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QSharedPointer>

namespace Json {
class Value;
}
class Destructible;
class QStandardItem;
class QStandardItemModel;
struct sMediaInfo;

class RecPlayerRequests : public QObject
{
    Q_OBJECT
public:
    static constexpr int kValidityMs = 3000;

    // Works on the window's playlist and reads the item it plays from `media`.
    RecPlayerRequests(QObject *parent, QStandardItemModel *playlist, const sMediaInfo &media);

    void StartValidityTimer();
    // The poll's timer and its request in flight, if any, end.
    void AbortCheckRecValid();
    void CheckRecValid();
    bool IsValidityPolling() const { return m_validityTimerId != 0 || m_validityReqId != 0; }
    int GetValidityRequestId() const { return m_validityReqId; }
    void FlushHeader(QStandardItem *item);
    void SetAlertRecViewed(QStandardItem *item);
    // The analytics results of an item; SigVAResult answers.
    void LoadVAResult(QStandardItem *item);
    void AbortVAResult();
    void LoadShortcutRecInfo(const Json::Value &params);
    void DeleteBookmarks(const QStringList &ids, int serverId);
    void AbortAll();

    void CheckRecValidBack(bool ok, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void FlushHeaderBack(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SetAlertRecViewedBack(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void LoadVAResultBack(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void LoadShortcutRecInfoBack(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void DeleteBookmarkBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

signals:
    // Rows of the recording that plays were found deleted (and marked so).
    void SigRecordingGone();
    // The flush of the item that plays failed (the server's words), or it succeeded and this
    // row of it is to be played.
    void SigFlushFailed(const QString &message);
    void SigFlushed(const QModelIndex &row);
    // The analytics results came (`ok`) or failed; `display` is the people display to show them
    // with.
    void SigVAResult(bool ok, const Json::Value &data, int display);
    // The shortcut's recording list, empty after a failure.
    void SigShortcutList(const Json::Value &data);
    void SigBookmarkDeleteFailed(const QString &message);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    using ReplyMember = void (RecPlayerRequests::*)(bool, const Json::Value &, const Json::Value &,
                                                   QSharedPointer<Destructible>);
    // Sends a request kept for aborting until its reply (which calls ForgetRequest with its owner).
    int SendTracked(const QString &api, const QString &method, int version, int serverId, const Json::Value &params,
                    ReplyMember member);
    void ForgetRequest(const QSharedPointer<Destructible> &owner);
    // The playlist's rows of an event.
    QList<QStandardItem *> RowsOfEvent(int eventId) const;

    QStandardItemModel *m_playlist = nullptr;
    const sMediaInfo &m_media;
    int m_validityTimerId = 0;
    int m_validityReqId = 0;
    int m_vaReqId = 0;
    // Request ids by the token their owner guard carries.
    QHash<int, int> m_pendingReqs;
    int m_reqToken = 0;
};
