#pragma once
// "Edit" of one connected client, opened from the connected-clients list: the client's name (for
// the types that have one) and, per monitor of that client (two for the decoder-device models),
// the layout its live view shows, full screen (for the types that have the choice) and the alert
// panel. Save sends "BORV.Vantory.Info" "ClientEdit" v1 ({"connectionId", "layoutConf": one
// {"monitor", "layoutId", "fullscreen", "alertPanel"} per monitor, "client_name"}); the server
// passes it on to that client as "clientAppEdit". A box left on "By current settings" sends -1
// (the client keeps that setting), also when the layouts could not be loaded.
//
// The layouts offered are those the edited connection's user may see ("BORV.Vantory.UserPrivilege"
// "LoadProfile" v1 for "user", with the dual-authorisation profile for a dual-authorisation
// session); loaded on the first show and again on each reload of the list (every box back on "By
// current settings"). A failed load says so and keeps the boxes. A name the client would refuse
// (ClientAppUtils::IsValidName) is refused before anything is sent, with the name field focused
// and named; Save is off while the name is empty. A Save that changes nothing says so ("No
// settings were changed.") and sends nothing. A refused save shows the server's error and keeps
// the window open; a good one closes it. Close asks when anything was changed. Deleted
// when closed. GUI thread only.

#include <QList>
#include <QPointer>
#include <QSharedPointer>

#include <json/value.h>

#include "widget/window/BorvWindow.h"

class BorvFieldSet;
class BorvLineEdit;
class BorvMsgWidget;
class Destructible;
class FldMonitor;
class QLabel;

class RemoteEditWin : public BorvWindow
{
    Q_OBJECT
public:
    RemoteEditWin(int type, int connectionId, const Json::Value &record, int serverId);
    ~RemoteEditWin() override;

    // Loads the layouts the edited client's user may see and refills every monitor.
    void LoadLayoutList();
    void UpdateLayoutContent(const QList<QPair<QString, int>> &layouts);
    // The "ClientEdit" parameters of the window's values.
    Json::Value BuildParams() const;
    bool IsDirty() const;

    BorvLineEdit *GetNameField() const { return m_name; }
    QList<FldMonitor *> GetMonitors() const { return m_monitors; }
    QLabel *GetHint() const { return m_hint; }
    bool IsLoading() const { return m_loadReqId != 0; }
    bool IsSaving() const { return m_saveReqId != 0; }

public slots:
    void SlotApplySettings();
    void SlotCheckClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible>);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible>);

    int m_type = 0;
    Json::Value m_record;
    BorvFieldSet *m_nameSet = nullptr;
    BorvLineEdit *m_name = nullptr;
    QList<FldMonitor *> m_monitors;
    QLabel *m_hint = nullptr;
    int m_connectionId = 0;
    int m_serverId = 0;
    bool m_shown = false;
    int m_loadReqId = 0;
    int m_saveReqId = 0;
    QPointer<BorvMsgWidget> m_box;
};
