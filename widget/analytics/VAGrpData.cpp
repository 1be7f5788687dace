/*
 * Keeps the analytics task groups of a server as raw JSON by id and answers questions from that
 * copy. SendListWebapi starts a load, and ListBack stores the result and emits SigListDone; until
 * then the getters go on answering from the previous map. m_listReqId is above 0 while a request
 * is pending, which lets a new load or the destructor abort it.
 */
#include "widget/analytics/VAGrpData.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

VAGrpData::VAGrpData(QObject *parent, int crvId) : QObject(parent), m_crvId(crvId)
{
    SendListWebapi();
}

VAGrpData::~VAGrpData()
{
    if (m_listReqId > 0) {
        AbortReq(m_listReqId);
    }
}

void VAGrpData::SendListWebapi()
{
    if (m_listReqId > 0) {
        AbortReq(m_listReqId);
        m_listReqId = 0;
    }
    m_listReqId = SendWebApi(QStringLiteral("BORV.Vantory.IVA.TaskGroup"), QStringLiteral("List"), 1, m_crvId,
                             Json::Value(), nullptr,
                             QSharedPointer<BorvWebApiCallback>(
                                 new BorvWebApiCallbackAdapter<VAGrpData>(this, &VAGrpData::ListBack)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void VAGrpData::ListBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before the signal, so that a slot calling SendListWebapi does not abort a request
    // that has already ended.
    m_listReqId = 0;
    if (ok) {
        if (VTRY_LOG_ENABLED(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG)) {
            VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::WriteRedacted(data).c_str());
        }
        m_grpMap.clear();
        const Json::Value &groups = VTRYJson::MemberOrNull(data, "groups");
        const Json::ArrayIndex count = groups.isArray() ? groups.size() : 0;
        // The limit counts stored ids: a repeated id replaces the earlier group and takes no extra
        // place. A successful reply without a "groups" array leaves the map empty.
        for (Json::ArrayIndex i = 0; i < count && m_grpMap.size() < kMaxGroups; ++i) {
            if (groups[i].isObject()) {
                m_grpMap.insert(JsonIn(groups[i], "id", 0), groups[i]);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to load qva group");
    }
    emit SigListDone();
}

Json::Value VAGrpData::GetJson(int id) const
{
    return m_grpMap.value(id, Json::Value());
}

QStringList VAGrpData::GetUniqueNameList(int exceptId) const
{
    QStringList names;
    for (auto it = m_grpMap.constBegin(); it != m_grpMap.constEnd(); ++it) {
        if (it.key() != exceptId) {
            names.append(QString::fromStdString(JsonIn(*it, "name", "")));
        }
    }
    return names;
}

bool VAGrpData::IsTaskInGrp(int taskId, int exceptGrpId) const
{
    const QString id = QString::number(taskId);
    for (auto it = m_grpMap.constBegin(); it != m_grpMap.constEnd(); ++it) {
        if (it.key() == exceptGrpId) {
            continue;
        }
        const QString ids = QString::fromStdString(JsonIn(*it, "task_ids", ""));
        // Whole items are compared, so task 1 is not found in "12,31".
        if (ids.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(id)) {
            return true;
        }
    }
    return false;
}
