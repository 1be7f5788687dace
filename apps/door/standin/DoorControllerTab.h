#pragma once
// Stand-in: the controller tab of the door-access app, as little as the cardholder tab needs.
// It asks the window's server for its controllers ("Enum") once when the window opens and tells
// whether one exists (SigControllerExists), which enables the cardholder tab; it lists nothing
// and is not shown as a tab. Replaced by the controller tab with its list, editor and status
// when the door controllers' windows are built. GUI thread only.

#include <json/json.h>

#include <QObject>
#include <QSharedPointer>

class Destructible;
class QWidget;

class DoorControllerTab : public QObject
{
    Q_OBJECT
public:
    // Asks the controllers of the server of the app window holding host.
    explicit DoorControllerTab(QWidget *host);
    ~DoorControllerTab() override;

    void Load();
    // No answer yet: false.
    bool HasController() const { return m_hasController; }
    bool IsLoaded() const { return m_loaded; }

    void EnumCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigControllerExists(bool exists);

private:
    QWidget *m_host = nullptr;
    int m_reqId = 0;
    bool m_hasController = false;
    bool m_loaded = false;
};
