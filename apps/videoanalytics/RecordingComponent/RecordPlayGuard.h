#pragma once
// Stands between a play list and the playback controller: a finished recording's row plays at
// once (SigPlayItem); a row still being recorded first has the server write out the recording's
// header ("EventFlushHeader" of the row's kind, on the row's server) while the controller shows
// the archiving wait, and then plays with its stop time, duration and flags as the reply gives
// them. One flush at a time: a second play of the same row while its flush runs sends nothing,
// a play of another row aborts it. A failed flush, or a row of a kind that cannot be flushed,
// stops the preparing (the controller to status 4, the mask off) and says why in
// SigPlayFailed. GUI thread only.

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;
class PlayBackCtrler;
class QStandardItem;
class QStandardItemModel;
class RecordingPlayList;

class RecordPlayGuard : public QObject
{
    Q_OBJECT
public:
    RecordPlayGuard(QWidget *parent, PlayBackCtrler *ctrler);
    ~RecordPlayGuard() override;

    void FlushHeader(QStandardItem *item, QStandardItemModel *model);
    // Writes a flush reply into every row of the recording: the new stop time (a row of the
    // capped kind only shortens), its duration text, flushed, and still recording as the reply
    // says. The first such row, or an invalid index when none has that id.
    static QModelIndex ApplyFlushReply(QStandardItemModel *model, int eventId, const Json::Value &data);
    bool IsFlushing() const { return m_reqId != 0; }
    void FlushHeaderBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible>);

signals:
    void SigPlayItem(QModelIndex index);
    // The recording cannot be prepared: the reason in words.
    void SigPlayFailed(const QString &message);

public slots:
    void SlotPlayItem(QModelIndex index, RecordingPlayList *playList);

private:
    void Fail(const QString &message);

    PlayBackCtrler *m_ctrler = nullptr;
    int m_reqId = 0;
    QPointer<QStandardItemModel> m_model;
    int m_eventId = 0;
};
