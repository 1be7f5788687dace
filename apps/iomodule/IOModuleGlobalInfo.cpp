/*
 * Sends two kinds of web request and keeps what comes back: a map from vendor to models, and one
 * capability reply that each accepted answer replaces. Each request names a method of this object
 * as its callback, which checks the answer, stores it and may emit a signal. On the vendor side a
 * request id and two flags tell a running request from a failed one and limit the retry; on the
 * capability side the last question is kept to match answers against. The getters read stored
 * state only, so they give empty values until a reply has come.
 */
#include "apps/iomodule/IOModuleGlobalInfo.h"

#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace IOModuleGlobalInfoFile {

const char *const kApi = "BORV.Vantory.IOModule";
constexpr Json::ArrayIndex kMaxModels = 5000;

// The reply as the journal may show it: the capability records without "defPass".
std::string Shown(const Json::Value &data)
{
    // Works on a copy because QueryCapCallBack stores the reply whole, "defPass" included, after
    // this text is logged.
    Json::Value shown = data;
    if (shown.isObject()) {
        // The member test comes first: indexing a non-const Json::Value with a missing name would
        // add a null member, and the journal would show something the server never sent.
        Json::Value *caps = shown.isMember("iomoduleCap") ? &shown["iomoduleCap"] : nullptr;
        if (caps && caps->isArray()) {
            for (Json::Value &cap : *caps) {
                if (cap.isObject()) {
                    cap.removeMember("defPass");
                }
            }
        }
    }
    return VTRYJson::Write(shown);
}

}  // namespace IOModuleGlobalInfoFile

IOModuleGlobalInfo::IOModuleGlobalInfo(QObject *parent) : QObject(parent) {}

void IOModuleGlobalInfo::SetListModelPtr(QStandardItemModel *model)
{
    m_model = model;
}

QPointer<QStandardItemModel> IOModuleGlobalInfo::GetListModelPtr() const
{
    return m_model;
}

void IOModuleGlobalInfo::EnumVendorModel()
{
    VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Enum vendor model");
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleGlobalInfo>(this, &IOModuleGlobalInfo::EnumVendorModelBack));
    m_enumReqId = SendWebApi(QString::fromLatin1(IOModuleGlobalInfoFile::kApi), QStringLiteral("EnumVendorModel"), 1,
                             0, Json::Value(), callback);
}

bool IOModuleGlobalInfo::EnsureVendorModel()
{
    // After a failed first answer the map is empty, m_enumFailed is true and m_enumReqId is 0, so
    // the first call sends and returns true. A second call finds m_retried set and returns false,
    // even when the retry failed as well. Before the first answer m_enumFailed is still false, so
    // nothing is sent twice.
    if (!m_vendorModels.isEmpty() || !m_enumFailed || m_retried || m_enumReqId != 0) {
        return false;
    }
    // Set before sending, because EnumVendorModelBack reads it to decide whether to emit
    // SigVendorModelReady.
    m_retried = true;
    EnumVendorModel();
    return true;
}

Json::Value IOModuleGlobalInfo::GetEnumVenModJsonRule() const
{
    // Built from the inside out: assigning a Json::Value copies it, so the element must be
    // complete before it goes into the list, and the list before it goes into the rule.
    Json::Value element(Json::objectValue);
    element["type"] = "object";
    element["required"]["model_no"] = "string";
    element["required"]["vendor"] = "string";
    Json::Value list(Json::objectValue);
    list["type"] = "array";
    list["element"] = element;
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["required"]["IOModel"] = list;
    return rule;
}

void IOModuleGlobalInfo::EnumVendorModelBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // Cleared ahead of the early returns, so that a failed answer also ends the loading state and
    // leaves EnsureVendorModel free to retry.
    m_enumReqId = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Enum vendor model callback, success = '%d', response = '%s'",
                 success, VTRYJson::Write(data).c_str());
    }
    if (!success) {
        m_enumFailed = true;
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Failed to load supported vendor model list.");
        return;
    }
    if (VTRYJson::Validate(GetEnumVenModJsonRule(), data) != 0) {
        m_enumFailed = true;
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Failed to validate json response.");
        return;
    }
    const bool wasEmpty = m_vendorModels.isEmpty();
    const Json::Value &models = data["IOModel"];
    // Bounds the work for an oversized reply: of 6000 entries the first 5000 are read and the rest
    // ignored.
    const Json::ArrayIndex count = std::min(models.size(), IOModuleGlobalInfoFile::kMaxModels);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const QString vendor = QString::fromStdString(JsonIn(models[i], "vendor", ""));
        // Entries of one vendor need not be adjacent in the reply; each finds its list by name,
        // which is created at the first one.
        m_vendorModels[vendor].append(QString::fromStdString(JsonIn(models[i], "model_no", "")));
    }
    m_enumFailed = false;
    // The answer to a first request fills the map without a signal; pages can follow that one
    // through IsVendorModelLoading.
    if (m_retried && wasEmpty && !m_vendorModels.isEmpty()) {
        emit SigVendorModelReady();
    }
}

QStringList IOModuleGlobalInfo::GetVendorList() const
{
    return m_vendorModels.keys();
}

QStringList IOModuleGlobalInfo::GetModelList(const QString &vendor) const
{
    // An unknown vendor gives an empty list and, unlike operator[], value() adds no entry that
    // GetVendorList would then return.
    return m_vendorModels.value(vendor);
}

void IOModuleGlobalInfo::QueryCap(const QString &vendor, const QString &model)
{
    Json::Value params(Json::objectValue);
    params["vendor"] = vendor.toStdString();
    params["model"] = model.toStdString();
    // Replaces the former question at once, so from here on an answer still under way for another
    // model no longer matches.
    m_asked = params;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Query cap, params = '%s'", VTRYJson::Write(params).c_str());
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleGlobalInfo>(this, &IOModuleGlobalInfo::QueryCapCallBack));
    SendWebApi(QString::fromLatin1(IOModuleGlobalInfoFile::kApi), QStringLiteral("GetCap"), 1, 0, params, callback);
}

void IOModuleGlobalInfo::QueryCapCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible>)
{
    // Answers may come in another order than their questions: one for a model asked before the
    // last would put that model's record (its time servers, its default port) in place of the
    // chosen one's. The last question's answer follows.
    if (params.isObject() && params.isMember("model") && m_asked.isObject() &&
        (params["vendor"] != m_asked["vendor"] || params["model"] != m_asked["model"])) {
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Query cap callback, success = '%d', response = '%s'", success,
                 IOModuleGlobalInfoFile::Shown(data).c_str());
    }
    // Stored before the signal so that slots calling GetCap see the new state. Clearing on failure
    // keeps the former model's record from passing for the new one's.
    m_cap = success ? data : Json::Value();
    emit SigCapRefreshed(success);
}

bool IOModuleGlobalInfo::IsJsonCapValid() const
{
    if (!m_cap.isObject()) {
        return false;
    }
    const Json::Value &caps = VTRYJson::MemberOrNull(m_cap, "iomoduleCap");
    // The first element is the record: something else there (null, a number) is no record.
    return caps.isArray() && caps.size() > 0 && caps[0].isObject();
}

Json::Value IOModuleGlobalInfo::GetCap() const
{
    // The check guards the indexing, since jsoncpp does not accept a name or an index on a value
    // of the wrong type.
    return IsJsonCapValid() ? m_cap["iomoduleCap"][0] : Json::Value();
}

bool IOModuleGlobalInfo::IsNtpCapSupported() const
{
    return JsonIn(GetCap(), "ntpCap", false);
}
