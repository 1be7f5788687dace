/*
 * Keeps two maps of on/off states, one by app type and one by service number, and answers from
 * them with opposite defaults for absent entries. App states are replaced as a whole from a server
 * reply, while service states are merged in from a list, from the session data or one at a time.
 * Only the one-at-a-time path announces a service change. m_reqId is above 0 while a load is
 * running.
 */
#include "store/BorvAppsStatus.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace BorvAppsStatusFile {

// App type asked for a layout item kind; -1 for kinds without an app; -3 for unknown kinds.
int AppOfItemType(int type)
{
    switch (type) {
        case 0:  // camera
        case 3:  // camera group
            return 2;
        case 1:
            return 5;  // e-map
        case 2:
            return 40;  // door access
        case 4:
            return 17;  // I/O modules
        case 5:
            return 44;  // transactions
        case 7:
            return 45;  // video analytics
        case 8:
        case 9:
            return 55;  // IP speakers
        // These kinds are known to have no app, so they give -1 without the warning that -3 leads
        // to.
        case -2:
        case -1:
        case 6:
            return -1;
        default:
            return -3;
    }
}

}  // namespace BorvAppsStatusFile

BorvAppsStatus::BorvAppsStatus(QObject *parent) : QObject(parent)
{
    // Lets the enum travel as a signal argument through queued connections, which look the type up
    // by name.
    qRegisterMetaType<ADDON_SERVICE>("ADDON_SERVICE");
}

BorvAppsStatus::~BorvAppsStatus() = default;

bool BorvAppsStatus::IsAppEnabled(BORV_APP app) const
{
    return m_appStates.value(static_cast<int>(app), true);
}

bool BorvAppsStatus::IsAppEnabled(LAYOUT_ITEM_TYPE type) const
{
    int app = BorvAppsStatusFile::AppOfItemType(static_cast<int>(type));
    if (app == -3) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_WARNING, "Unhandle type %d", static_cast<int>(type));
        // An unknown kind is logged and then treated like one without an app. UpdateAppStatus
        // stores no entry under -1, so the lookup falls back to enabled.
        app = -1;
    }
    return IsAppEnabled(static_cast<BORV_APP>(app));
}

bool BorvAppsStatus::IsServiceEnabled(ADDON_SERVICE service) const
{
    return m_serviceStates.value(static_cast<int>(service), false);
}

void BorvAppsStatus::SetAppEnabled(BORV_APP app, bool enabled)
{
    // Uses find rather than insert so that an app the server did not list gains no entry.
    auto it = m_appStates.find(static_cast<int>(app));
    if (it != m_appStates.end()) {
        it.value() = enabled;
    }
}

void BorvAppsStatus::SetServiceStatus(ADDON_SERVICE service, bool enabled)
{
    // Read before the insert overwrites it. A service without an entry counts as off, so a first
    // "off" is stored silently and a first "on" emits the signal.
    const bool previous = m_serviceStates.value(static_cast<int>(service), false);
    m_serviceStates.insert(static_cast<int>(service), enabled);
    if (previous != enabled) {
        emit SigServiceStatusChanged(service, enabled);
    }
}

int BorvAppsStatus::LoadAppsStatus()
{
    // Aborts a load still running, so that m_reqId stands for the newest request.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.AddOns"), QStringLiteral("GetAppsStatus"), 1, 0,
                         Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BorvAppsStatus>(
                             this, &BorvAppsStatus::LoadAppsStatusCallback)));
    return m_reqId;
}

void BorvAppsStatus::LoadAppsStatusCallback(bool ok, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (ok) {
        UpdateAppStatus(data);
    } else {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to get default app status");
    }
    // Emitted after a failure too, so a waiting receiver can go on; the app states held before
    // then stay in force.
    emit SigLoadAppsStatusDone();
}

void BorvAppsStatus::UpdateAppStatus(const Json::Value &data)
{
    // Cleared before the reply is checked: without an "appsStatus" object the map stays empty and
    // each app counts as enabled.
    m_appStates.clear();
    const Json::Value &apps = data.isObject() ? data["appsStatus"] : Json::Value::nullSingleton();
    if (!apps.isObject()) {
        return;
    }
    for (auto it = apps.begin(); it != apps.end(); ++it) {
        QString name = QString::fromStdString(it.name());
        if (name == QLatin1String("Lumenbox")) {
            name = QStringLiteral("LMX");
        }
        const int type = StoreLinks::AppTypeByName(name);
        if (type == -1) {
            continue;
        }
        const Json::Value &value = *it;
        // A value that is neither boolean nor number stores false, which disables the app, whereas
        // a name left out leaves it enabled.
        bool enabled = false;
        if (value.isBool()) {
            enabled = value.asBool();
        } else if (value.isNumeric()) {
            enabled = value.asDouble() != 0;
        }
        m_appStates.insert(type, enabled);
    }
}

void BorvAppsStatus::UpdateServiceStatus(const Json::Value &data)
{
    const Json::Value &list = data.isObject() ? data["list"] : Json::Value::nullSingleton();
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        const int service = JsonIn(element, "service", 0);
        // 0 is what a missing "service" reads as, so such an element is skipped. Services the list
        // does not name keep their state.
        if (service == 0) {
            continue;
        }
        const Json::Value &info = element.isObject() ? element["info"] : Json::Value::nullSingleton();
        m_serviceStates.insert(service, JsonIn(info, "blEnabled", false));
    }
}

void BorvAppsStatus::ImportSessionServiceStatus()
{
    const QVariantMap addons =
        GlobalStore::GetSession()->GetMapData(QStringLiteral("addonsService"), QVariantMap());
    if (!addons.contains(QStringLiteral("serviceInfo"))) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Failed to get addonsService from session");
        return;
    }
    const QVariantList services = addons.value(QStringLiteral("serviceInfo")).toList();
    // The position in the list is the service number: the element at index 2 sets
    // ADDON_SERVICE_CMS.
    for (int i = 0; i < services.size(); ++i) {
        m_serviceStates.insert(i, services.at(i).toMap().value(QStringLiteral("blEnabled")).toBool());
    }
}

void BorvAppsStatus::NotifySignInDone()
{
    // Gives listeners the same signal as a finished load, without a request and without touching
    // the states.
    emit SigLoadAppsStatusDone();
}

void BorvAppsStatus::Reset()
{
    // Nothing of the previous server's add-ons may decide what the next session shows.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    m_reqId = 0;
    // With both maps empty, apps read as enabled and services as disabled again. No signal tells
    // of it.
    m_appStates.clear();
    m_serviceStates.clear();
}
