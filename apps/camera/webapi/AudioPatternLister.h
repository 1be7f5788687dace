#pragma once
// Lists the audio patterns of one recording server ("BORV.Vantory.AudioPattern" "List") and
// hands them on as AudioPatternData records through SigListed: on success with an empty error
// text, on failure with an empty list and the server's error text. One list request at a time:
// a new List() aborts the running one, so only the newer answer arrives. The reply is outside
// input: at most kMaxPatterns records are taken, a mistyped member gives its default.
// GUI thread only; the answer is dropped when the lister is gone.

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "player/camera/AudioPatternData.h"

class Destructible;

class AudioPatternLister : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxPatterns = 1000;

    AudioPatternLister(QObject *parent, const int &serverId);
    ~AudioPatternLister() override;

    void List();
    int GetServerId() const { return m_serverId; }
    int GetRequestId() const { return m_reqId; }
    // Appends one record per element of data's "audioPattern" array, in order, with serverId.
    static void ParsePatternList(QList<AudioPatternData> &list, const Json::Value &data, int serverId = 0);

signals:
    void SigBeforeList();
    void SigListed(QString strErrorMessage, QList<AudioPatternData> PatternList);

private:
    void ListCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    int m_serverId = 0;
    int m_reqId = 0;
};
