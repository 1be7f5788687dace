#pragma once
// The "Service Order" window of the network tab: the server's WAN interfaces with a gateway in
// the order the server tries them, for IPv4 or IPv6 (the combo box; changing it reloads and drops
// moves), moved with Up and Down (also in the row menu) and saved with OK as one
// "BORV.Core.Network.Router.Gateway.List" "set" ("iptype", "ifnames" in row order). The rows are
// the order; the window is unchanged exactly while every row's priority equals its position, so a
// server order not numbered 0, 1, 2 ... reads as changed. Without any interface the hint that a
// gateway is needed stands in place of the table and OK warns. Cancel and the header's close ask
// before dropping moves. Loading goes through the tab's network-setting helper. Deleted when
// closed. GUI thread only; the save's reply is dropped once the window is gone.

#include <QList>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetSettingHelper.h"
#include "widget/window/BorvWindow.h"

class BorvBaseButton;
class BorvButton;
class BorvComboBox;
class BorvGridPanelMask;
class BorvTable;
class Destructible;
class QStackedLayout;
class QStandardItemModel;

enum TABLE_ITEM_MOVE_ACTION : int
{
    TABLE_ITEM_MOVE_UP = 0,
    TABLE_ITEM_MOVE_DOWN = 1,
};

class NetworkServiceOrder : public BorvWindow
{
    Q_OBJECT
public:
    enum Column
    {
        COL_NAME = 0,
        COL_GATEWAY,
        COL_PRIORITY,
        COL_IFNAME,
    };

    NetworkServiceOrder(int interfaceCount, SysNetwork::PageMode mode, NetSettingHelper *helper);

    void MoveSelectedItem(TABLE_ITEM_MOVE_ACTION action);
    bool IsDirty() const;
    // The "ifnames" a save sends, in row order.
    QStringList OrderedNames() const;
    void SaveCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // For tests and the gallery.
    BorvComboBox *GetTypeCombo() const { return m_type; }
    BorvButton *GetUpButton() const { return m_up; }
    BorvButton *GetDownButton() const { return m_down; }
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvGridPanelMask *GetHintMask() const { return m_hint; }
    bool IsHintShown() const;

public slots:
    void SlotLoad();
    void SlotLoadDone(QList<NetOrderData> OrderList, QString strErrorMsg);
    void SlotSave();
    void SlotMoveUp();
    void SlotMoveDown();
    void SlotCheckBeforeClose();
    void SlotUpdateBtnStatus();

private:
    void SetModelItems(const QList<NetOrderData> &list);

    int m_interfaceCount;
    SysNetwork::PageMode m_mode;
    NetSettingHelper *m_helper;
    BorvButton *m_up = nullptr;
    BorvButton *m_down = nullptr;
    BorvComboBox *m_type = nullptr;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGridPanelMask *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
};
