#include "storeutil/ArchLayoutFetcher.h"

#include <QStringList>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace ArchLayoutFetcherFile {

const char *const kLayoutApi = "BORV.Vantory.Layout";
const int kTimelineAppType = 1;

}  // namespace ArchLayoutFetcherFile

ArchLayoutFetcher::ArchLayoutFetcher(QObject *parent, int archId) : QObject(parent), m_ArchId(archId) {}

ArchLayoutFetcher::~ArchLayoutFetcher()
{
    Abort();
}

void ArchLayoutFetcher::FetchLayoutList()
{
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG, "Fetch layout list... empty=[%d]",
             (m_LayoutList.isNull() || m_LayoutList.empty()) ? 1 : 0);
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
        m_ReqId = 0;
    }
    Json::Value params(Json::objectValue);
    params["appType"] = ArchLayoutFetcherFile::kTimelineAppType;
    params["archId"] = m_ArchId;
    m_ReqId = SendWebApi(QString::fromLatin1(ArchLayoutFetcherFile::kLayoutApi), QStringLiteral("List"), 2, 0, params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ArchLayoutFetcher>(
                             this, &ArchLayoutFetcher::SlotFetchLayoutListDone)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void ArchLayoutFetcher::Abort()
{
    if (m_ReqId == 0) {
        return;
    }
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG, "Previous load layout list webapi [%d] is aborted.", m_ReqId);
    AbortReq(m_ReqId);
    m_ReqId = 0;
}

void ArchLayoutFetcher::SlotFetchLayoutListDone(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    m_ReqId = 0;
    const Json::Value &layouts = VTRYJson::MemberOrNull(data, "layout");
    if (!ok || !layouts.isArray()) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_ERROR, "Failed to fetch layout.");
        emit SigArchLayoutListFetched(false, m_LayoutList);
        return;
    }
    m_LayoutList = Json::Value(Json::arrayValue);
    for (const Json::Value &layout : layouts) {
        if (layout.isObject()) {
            m_LayoutList.append(layout);
        }
    }
    FetchLayoutDetail();
}

void ArchLayoutFetcher::FetchLayoutDetail()
{
    QList<int> ids;
    for (const Json::Value &layout : m_LayoutList) {
        ids << JsonIn(layout, "id", 0);
    }
    LoadDetailChList(ids);
    if (m_LayoutList.empty()) {
        emit SigArchLayoutListFetched(true, m_LayoutList);
    }
}

Json::Value ArchLayoutFetcher::MakeLayoutLoadParams(const QList<int> &ids, int archId)
{
    QStringList texts;
    for (int id : ids) {
        texts << QString::number(id);
    }
    Json::Value params(Json::objectValue);
    params["appType"] = ArchLayoutFetcherFile::kTimelineAppType;
    params["idList"] = texts.join(QLatin1Char(',')).toStdString();
    params["archId"] = archId;
    if (archId > 0) {
        params["getLastRecTm"] = true;
    }
    return params;
}

void ArchLayoutFetcher::LoadDetailChList(const QList<int> &ids)
{
    const Json::Value params = MakeLayoutLoadParams(ids, m_ArchId);
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG2, "LayoutLoad Param = %s", params.toStyledString().c_str());
    m_ReqId = SendWebApi(QString::fromLatin1(ArchLayoutFetcherFile::kLayoutApi), QStringLiteral("LayoutLoad"), 2, 0,
                         params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ArchLayoutFetcher>(
                             this, &ArchLayoutFetcher::SlotFetchDetailChListByCrvDone)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void ArchLayoutFetcher::SlotFetchDetailChListByCrvDone(bool ok, const Json::Value &data, const Json::Value &,
                                                       QSharedPointer<Destructible>)
{
    m_ReqId = 0;
    const Json::Value &details = VTRYJson::MemberOrNull(data, "layout");
    if (ok && details.isArray()) {
        for (const Json::Value &detail : details) {
            const Json::Value &cameras = VTRYJson::MemberOrNull(detail, "cameraList");
            if (cameras.isArray()) {
                for (const Json::Value &camera : cameras) {
                    UpdateChByDetailInfo(m_LayoutList, camera);
                }
            }
            SetLayoutLastRecTime(m_LayoutList, detail);
        }
    } else {
        ok = false;
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_ERROR, "Failed to load channel list");
    }
    emit SigArchLayoutListFetched(ok, m_LayoutList);
}

void ArchLayoutFetcher::UpdateChByDetailInfo(Json::Value &layouts, const Json::Value &camera)
{
    if (!camera.isObject() || !layouts.isArray()) {
        return;
    }
    const int camId = JsonIn(camera, "id", 0);
    const int regionId = JsonIn(camera, "regionId", 0);
    const int archId = JsonIn(camera, "archId", 0);
    const int crvId = JsonIn(camera, "crvId", 0);
    for (Json::Value &layout : layouts) {
        if (!layout.isObject() || !layout["Channels"].isArray()) {
            continue;
        }
        for (Json::Value &channel : layout["Channels"]) {
            if (!channel.isObject() || JsonIn(channel, "itemType", -1) != 0 || JsonIn(channel, "crvId", -1) != crvId ||
                JsonIn(channel, "id", -1) != camId || JsonIn(channel, "regionId", 0) != regionId ||
                JsonIn(channel, "archId", 0) != archId || JsonIn(channel, "mountId", 0) != 0) {
                continue;
            }
            const Json::Value location = channel["location"];
            const Json::Value idOnHost = channel["idOnHost"];
            channel = camera;
            channel["crvId"] = crvId;
            channel["location"] = location;
            channel["idOnHost"] = idOnHost;
            VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "Get detail cam info: CamId=[%d] CrvId=[%d] Location=[%d]",
                     camId, crvId, JsonIn(channel, "location", 0));
        }
    }
}

void ArchLayoutFetcher::SetLayoutLastRecTime(Json::Value &layouts, const Json::Value &detail)
{
    if (!detail.isObject() || !detail.isMember("lastRecTm") || !layouts.isArray()) {
        return;
    }
    const int id = JsonIn(detail, "id", -1);
    for (Json::Value &layout : layouts) {
        if (layout.isObject() && JsonIn(layout, "id", 0) == id) {
            layout["lastRecTm"] = static_cast<Json::Int64>(JsonIn(detail, "lastRecTm", 0LL));
            return;
        }
    }
}
