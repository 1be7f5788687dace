/*
 * Fetches a server's audio patterns and converts the JSON reply into records. List sends the
 * request, ListCallback receives the answer and ParsePatternList does the conversion, which needs
 * no lister object and so can be used alone.
 */
#include "apps/camera/webapi/AudioPatternLister.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/audio/AudioPatternUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

AudioPatternLister::AudioPatternLister(QObject *parent, const int &serverId) : QObject(parent), m_serverId(serverId)
{
    // Queued connections can carry these types as signal arguments only once they are registered
    // under the names used there.
    qRegisterMetaType<AudioPatternData>("AudioPatternData");
    qRegisterMetaType<QList<AudioPatternData>>("QList<AudioPatternData>");
}

AudioPatternLister::~AudioPatternLister()
{
    // The callback holds a pointer to this lister, so a running request is aborted before the
    // object goes.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void AudioPatternLister::List()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.AudioPattern"), QStringLiteral("List"), 1, m_serverId,
                         Json::Value(Json::objectValue),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AudioPatternLister>(
                             this, &AudioPatternLister::ListCallback)));
}

// Appends without clearing, so records already in the list stay. Data without an "audioPattern"
// array adds nothing, which makes a successful but malformed reply look like an empty list.
void AudioPatternLister::ParsePatternList(QList<AudioPatternData> &list, const Json::Value &data, int serverId)
{
    const Json::Value &patterns = VTRYJson::MemberOrNull(data, "audioPattern");
    if (!patterns.isArray()) {
        return;
    }
    // Bounds the work by the constant and not by the reply: of 1500 elements, the first 1000 are
    // taken.
    const Json::ArrayIndex count = qMin<Json::ArrayIndex>(patterns.size(), kMaxPatterns);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &item = patterns[i];
        AudioPatternData pattern;
        pattern.serverId = serverId;
        pattern.id = JsonIn(item, "id", 0);
        // A record that lacks the flag counts as a default pattern.
        pattern.isDefault = JsonIn(item, "isDefault", true);
        pattern.length = JsonIn(item, "length", 0);
        pattern.name = QString::fromStdString(JsonIn(item, "name", ""));
        pattern.displayName = AudioPatternUtils::GetAudioPatternDefName(pattern.name);
        pattern.fmt = QString::fromStdString(JsonIn(item, "fmt", ".mp3"));
        pattern.desc = QString::fromStdString(JsonIn(item, "desc", ""));
        list.append(pattern);
    }
}

void AudioPatternLister::ListCallback(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // Reset before SigListed, so a slot may call List again without its new id being lost.
    m_reqId = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Audio pattern list back, success = [%d], response = [%s]",
             success ? 1 : 0, VTRYJson::Write(data, false).c_str());
    QList<AudioPatternData> list;
    QString error;
    if (success) {
        ParsePatternList(list, data, m_serverId);
    } else {
        error = GetErrorMsg(data);
    }
    emit SigListed(error, list);
}
