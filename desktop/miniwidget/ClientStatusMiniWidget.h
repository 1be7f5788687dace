#pragma once
// The clients signed in to the host in the desktop widget panel: one row per login record of
// "GetLoginInfo" (user, client kind, time since sign-in), four rows at a time with up and down
// arrows, reloaded on every show, on every "clientUpdate" push and after every kill reply.
// Ending a connection is always asked first, naming the user and the client (for the user's own
// account the question says so); "KillSession" ends every connection of that login, one kill
// at a time; a refusal shows the server's error text. The header icon opens the
// connected-clients app on its client list. Journal category "client". GUI thread only.

#include <QHash>
#include <QSharedPointer>

#include <json/json.h>

#include "desktop/miniwidget/DesktopMiniWidget.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebSocketUtils.h"

class ClientStatusRow;
class Destructible;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class ClientStatusMiniWidget : public DesktopMiniWidget
{
    Q_OBJECT
public:
    explicit ClientStatusMiniWidget(QWidget *parent);

    MINI_WIDGET_INDEX GetWidgetIndex() override { return MINI_WIDGET_CLIENT_STATUS; }
    void Load() override;
    QSize sizeHint() const override;

    const QList<ClientStatusRow *> &GetRows() const { return m_rows; }
    int GetViewRowStart() const { return m_viewRowStart; }
    int GetKillReqId() const { return m_killReqId; }
    QPushButton *GetUpArrow() const { return m_upArrow; }
    QPushButton *GetDownArrow() const { return m_downArrow; }
    BorvWebApiStore *GetStore() const { return m_store; }

    void KillBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

public slots:
    void SlotClientStoreLoaded(const BorvWebApiStore *pStore, RecordPtrList Records);
    void SlotShowListUpward();
    void SlotShowListDownward();
    void SlotConfirmKillSession(int Id, QString strUser);
    void SlotKillSession(int Id = -1);
    void SlotCreateMainApp() override;
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData);

private:
    void AddRow(int id, const QString &user, const QString &ip, const QString &type, const QDateTime &loginTime);
    void UpdateVisibleRows();
    void UpdateArrows();

    int m_viewRowStart = 0;
    int m_killReqId = 0;
    QWidget *m_body = nullptr;
    QHBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_arrowPanel = nullptr;
    QVBoxLayout *m_arrowLayout = nullptr;
    QPushButton *m_upArrow = nullptr;
    QPushButton *m_downArrow = nullptr;
    QList<ClientStatusRow *> m_rows;
    // The account of each listed session by id, as the server names it: a row shows more than
    // the name (" (Dual Authorization)" for a session a second operator approved).
    QHash<int, QString> m_accounts;
    BorvWebApiStore *m_store = nullptr;
};
