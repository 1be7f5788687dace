/*
 * Asks the server for its camera models and capabilities, checks the reply and serves the result
 * to readers until it is reset. SlotPreload sends the request; the reply reaches TakePreload,
 * which validates it, replaces the capability list and has the vendor and model lists rebuilt. The
 * request id is shared state: above 0 it marks a pending request, which sending, resetting and
 * destruction abort first. Loaded capabilities point into one shared reply document rather than
 * being separate values.
 */
#include "store/CameraVendorInfo.h"

#include <QPointer>
#include <QThread>

#include <algorithm>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/VendorOrder.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace CameraVendorInfoFile {

// The preload's reply handler: hands the parsed reply over as it is (the callback adapter would
// give a reference only, so that keeping the capabilities meant copying them all).
class PreloadReply : public BorvWebApiCallback
{
public:
    explicit PreloadReply(CameraVendorInfo *target) : m_target(target) {}

    bool IsJsonParseRequired() override { return true; }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        CameraVendorInfo *target = m_target.data();
        if (!target || !info || target->thread() != QThread::currentThread())
            return;
        // The shared_ptr made below keeps a copy of this pointer in its deleter, which itself
        // frees nothing; the value goes when the last holder lets go.
        QSharedPointer<Json::Value> reply = info->GetReplyJson();
        if (!reply) {
            target->TakePreload(ok, std::make_shared<const Json::Value>());
            return;
        }
        // The reply is shared with the request record, which ends with this call: owned from now on.
        target->TakePreload(
            ok, std::shared_ptr<const Json::Value>(reply.data(), [reply](const Json::Value *) {}));
    }

private:
    QPointer<CameraVendorInfo> m_target;
};

}  // namespace CameraVendorInfoFile

using namespace CameraVendorInfoFile;

CameraVendorInfo::CameraVendorInfo(QObject *parent) : QObject(parent), m_rule(new Json::Value())
{
    UpdateJsonRule();
}

// Defined here because the header only forward-declares Json::Value, and destroying m_rule needs
// the complete type.
CameraVendorInfo::~CameraVendorInfo()
{
    if (m_requestId > 0)
        AbortReq(m_requestId);
}

void CameraVendorInfo::UpdateJsonRule()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"]["cameraModel"] = "array";
    rule["required"]["camCap"] = "array";
    *m_rule = rule;
}

QStringList CameraVendorInfo::GetVendorList() const
{
    return m_vendors;
}

QStringList CameraVendorInfo::GetModelList(QString vendor) const
{
    return m_models.value(vendor);
}

QList<Json::Value> CameraVendorInfo::GetPreloadCap() const
{
    QList<Json::Value> caps;
    caps.reserve(m_caps.size());
    for (const CapPtr &cap : m_caps)
        caps.append(*cap);
    return caps;
}

void CameraVendorInfo::AppendCamCap(Json::Value cap)
{
    m_caps.append(std::make_shared<const Json::Value>(std::move(cap)));
    m_filed.reset();
}

void CameraVendorInfo::Reset()
{
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
    m_loaded = false;
    // Drops this object's references only; a reader that took the shared list keeps its
    // capabilities alive.
    m_caps.clear();
    m_filed.reset();
    m_models.clear();
    m_vendors.clear();
}

void CameraVendorInfo::SlotPreload()
{
    if (m_loaded)
        return;
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
    Json::Value params(Json::objectValue);
    params["blAppendCamId"] = true;
    m_requestId =
        SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("CamModelCapPreload"), 1, 0, params,
                   QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CameraVendorInfo>(
                       this, &CameraVendorInfo::PreloadCallback)),
                   nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CameraVendorInfo::PreloadCallback(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    TakePreload(success, success ? std::make_shared<const Json::Value>(data) : nullptr);
}

void CameraVendorInfo::TakePreload(bool success, std::shared_ptr<const Json::Value> data)
{
    // Cleared before any early return, so a failed reply leaves no stale id for SlotPreload or
    // Reset to abort.
    m_requestId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Failed to preload vendor and cap");
        return;
    }
    if (!data || VTRYJson::Validate(*m_rule, *data) != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Failed to validate preload respond");
        return;
    }
    // Capabilities fetched while the preload was on its way belong to this server too.
    const QVector<CapPtr> appended = m_loaded ? QVector<CapPtr>() : m_caps;
    const Json::Value &caps = (*data)["camCap"];
    m_caps.clear();
    m_caps.reserve(static_cast<int>(caps.size()) + appended.size());
    // Each pointer addresses one element but shares ownership of the whole reply, so a single held
    // capability keeps the entire document in memory. The elements must not move, which the const
    // document ensures.
    for (const Json::Value &cap : caps)
        m_caps.append(CapPtr(data, &cap));
    // With 3 capabilities in the reply and 2 appended earlier, the list holds 5, the reply's
    // first.
    m_caps += appended;
    m_filed.reset();
    m_loaded = true;
    ParseVendorModel((*data)["cameraModel"]);
}

void CameraVendorInfo::ParseVendorModel(const Json::Value &models)
{
    m_models.clear();
    // Entries of one vendor need not be adjacent: A/x, B/y, A/z gives A the models x and z, and B
    // the model y.
    for (const Json::Value &entry : models) {
        const QString vendor = QString::fromStdString(JsonIn(entry, "vendor", ""));
        // A legacy key the server still lists; its cameras are not added through the editors.
        if (vendor == QLatin1String("PSIA"))
            continue;
        m_models[vendor].append(QString::fromStdString(JsonIn(entry, "model_no", "")));
    }
    UpdateVendorDisplayList();
}

void CameraVendorInfo::UpdateVendorDisplayList()
{
    // QHash yields its keys in no fixed order, hence the sort.
    m_vendors = m_models.keys();
    std::sort(m_vendors.begin(), m_vendors.end(), VendorNameLessThan);
}
