#pragma once
// Which add-on services the server enables (by the server's service numbering) and which
// client apps it enables (by app type). An app without an entry counts as enabled, a service
// without an entry as disabled. Reached through GlobalStore::GetAppsStatus(); GUI thread only.

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;

enum BORV_APP : int;
enum LAYOUT_ITEM_TYPE : int;

// The server's numbering of its add-on services.
enum ADDON_SERVICE : int
{
    ADDON_SERVICE_CMS = 2,
    ADDON_SERVICE_LUMENBOX = 3,
    ADDON_SERVICE_JOYSTICK = 4,
    ADDON_SERVICE_DOOR = 5,
    ADDON_SERVICE_TRANSACTIONS = 7,
    ADDON_SERVICE_TIMELAPSE = 8,
    ADDON_SERVICE_IPSPEAKER = 9,
    ADDON_SERVICE_DUALAUTH = 10,
    ADDON_SERVICE_ARCHIVING = 11,
    ADDON_SERVICE_MULTICAST = 12,
    ADDON_SERVICE_LIVE_BROADCAST = 13,
    ADDON_SERVICE_CMS_FAILOVER = 14,
    ADDON_SERVICE_CLIENTS = 15,
    ADDON_SERVICE_IOMODULE = 16,
    ADDON_SERVICE_EDGE_RECORDING = 17,
};

Q_DECLARE_METATYPE(ADDON_SERVICE)

class BorvAppsStatus : public QObject
{
    Q_OBJECT
public:
    explicit BorvAppsStatus(QObject *parent = nullptr);
    ~BorvAppsStatus() override;

    bool IsAppEnabled(BORV_APP app) const;
    // The state of the app that shows items of a layout item kind; true for kinds without one.
    bool IsAppEnabled(LAYOUT_ITEM_TYPE type) const;
    bool IsServiceEnabled(ADDON_SERVICE service) const;
    // Changes an app that has an entry; an app without one stays without. No signal.
    void SetAppEnabled(BORV_APP app, bool enabled);
    // Stores the state; emits SigServiceStatusChanged when it differs from the previous one.
    void SetServiceStatus(ADDON_SERVICE service, bool enabled);

    // Requests "BORV.Vantory.AddOns" "GetAppsStatus"; returns the request id.
    int LoadAppsStatus();
    // Replaces the app states from the "appsStatus" object of data.
    void UpdateAppStatus(const Json::Value &data);
    // Service states from data["list"] ({"service": n, "info": {"blEnabled": b}}); no signal.
    void UpdateServiceStatus(const Json::Value &data);
    // Service states from the session data's "addonsService"."serviceInfo"; no signal.
    void ImportSessionServiceStatus();
    void NotifySignInDone();
    // Sign-out: aborts the request and forgets app and service states.
    void Reset();

    QMap<int, bool> GetAppStates() const { return m_appStates; }
    QMap<int, bool> GetServiceStates() const { return m_serviceStates; }

signals:
    void SigServiceStatusChanged(ADDON_SERVICE Service, bool blEnabled);
    void SigLoadAppsStatusDone();

private:
    void LoadAppsStatusCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);

    int m_reqId = 0;
    QMap<int, bool> m_appStates;
    QMap<int, bool> m_serviceStates;
};
