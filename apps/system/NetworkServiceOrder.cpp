#include "apps/system/NetworkServiceOrder.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/mask/BorvGridPanelMask.h"
#include "widget/window/BorvMsgWidget.h"

namespace NetworkServiceOrderFile {
constexpr int kWarningMs = 5000;
}  // namespace NetworkServiceOrderFile

NetworkServiceOrder::NetworkServiceOrder(int interfaceCount, SysNetwork::PageMode mode, NetSettingHelper *helper)
    : m_interfaceCount(interfaceCount), m_mode(mode), m_helper(helper)
{
    const Skin *skin = GetSkinInstance();
    SetTitle(StrTable::LoadStr(StrTable::system_network_service_order));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(skin->GetSize(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_SERVICE_ORDER_WIN_SZ));
    connect(this, &BorvWindow::SigCloseClicked, this, &NetworkServiceOrder::SlotCheckBeforeClose);
    connect(m_helper, &NetSettingHelper::SigLoadNetworkOrderDone, this, &NetworkServiceOrder::SlotLoadDone);

    QWidget *content = GetContent();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bar = new BorvButtonBar(content);
    m_up = new BorvButton(StrTable::LoadStr(StrTable::system_network_up), bar);
    m_down = new BorvButton(StrTable::LoadStr(StrTable::system_network_down), bar);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    bar->AddButton(m_up);
    bar->AddButton(m_down);
    m_type = new BorvComboBox(bar);
    m_type->setFixedWidth(skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_CMB_W));
    m_helper->SetupNetworkOrderCmb(m_type);
    bar->AddRightButton(m_type);
    connect(m_up, &QPushButton::clicked, this, &NetworkServiceOrder::SlotMoveUp);
    connect(m_down, &QPushButton::clicked, this, &NetworkServiceOrder::SlotMoveDown);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &NetworkServiceOrder::SlotLoad);

    auto *stackHolder = new QWidget(content);
    m_stack = new QStackedLayout(stackHolder);
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_table = new BorvTable(stackHolder);
    m_hint = new BorvGridPanelMask(stackHolder);
    m_hint->SetText(StrTable::LoadStr(StrTable::system_network_order_hint));
    m_hint->hide();
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_model = new QStandardItemModel(0, 4, m_table);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::system_network_interface),
                                        StrTable::LoadStr(StrTable::system_route_gateway), QString(), QString()});
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->AddContextMenuItem(StrTable::system_network_up, SLOT(SlotMoveUp()), m_up, this);
    m_table->AddContextMenuItem(StrTable::system_network_down, SLOT(SlotMoveDown()), m_down, this);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NetworkServiceOrder::SlotUpdateBtnStatus);
    m_table->setColumnHidden(COL_PRIORITY, true);
    m_table->setColumnHidden(COL_IFNAME, true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    layout->setSpacing(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    layout->addWidget(bar);
    layout->addWidget(stackHolder, 1);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &NetworkServiceOrder::SlotCheckBeforeClose);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &NetworkServiceOrder::SlotSave);
    SlotLoad();
}

bool NetworkServiceOrder::IsHintShown() const
{
    return !m_hint->isHidden();
}

void NetworkServiceOrder::SlotLoad()
{
    m_helper->LoadNetworkOrder(m_type->currentData().toString());
}

void NetworkServiceOrder::SlotLoadDone(QList<NetOrderData> list, QString error)
{
    if (!error.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, error.toHtmlEscaped(), ICON_TYPE_NONE, MSG_BTNS_OK);
    } else {
        SetModelItems(list);
        // Qt's sort is stable: equal priorities keep the server's order.
        m_model->sort(COL_PRIORITY, Qt::AscendingOrder);
    }
    SlotClearStatus();
    SlotUnmask();
}

void NetworkServiceOrder::SetModelItems(const QList<NetOrderData> &list)
{
    m_model->removeRows(0, m_model->rowCount());
    for (const NetOrderData &entry : list) {
        auto *name = new QStandardItem(NetSettingHelper::IfNameToDisplayText(entry.strIfName, QString(), m_interfaceCount));
        name->setTextAlignment(Qt::AlignCenter);
        auto *gateway = new QStandardItem(entry.strGateway);
        gateway->setTextAlignment(Qt::AlignCenter);
        auto *priority = new QStandardItem;
        priority->setData(entry.priority, Qt::DisplayRole);
        auto *ifname = new QStandardItem(entry.strIfName);
        m_model->appendRow({name, gateway, priority, ifname});
    }
    if (m_model->rowCount() > 0) {
        m_table->show();
        m_hint->hide();
    } else {
        m_table->hide();
        m_hint->show();
        m_hint->raise();
        m_hint->AdjustTextLabel();
    }
    // With no interface to order there is nothing to save: the hint says what is missing.
    GetButton(BOTTOM_BTN_OK)->setEnabled(m_model->rowCount() > 0);
    SlotUpdateBtnStatus();
}

void NetworkServiceOrder::SlotUpdateBtnStatus()
{
    // Up on the first row and Down on the last have nowhere to go.
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.constFirst().row();
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_model->rowCount() - 1);
}

void NetworkServiceOrder::MoveSelectedItem(TABLE_ITEM_MOVE_ACTION action)
{
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return;
    }
    const int row = selected.constFirst().row();
    const int target = action == TABLE_ITEM_MOVE_UP ? row - 1 : row + 1;
    if (target < 0 || target >= m_model->rowCount()) {
        return;
    }
    const QList<QStandardItem *> items = m_model->takeRow(row);
    m_model->insertRow(target, items);
    m_table->selectionModel()->select(m_model->index(target, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->setCurrentIndex(m_model->index(target, 0));
    SlotUpdateBtnStatus();
}

void NetworkServiceOrder::SlotMoveUp()
{
    MoveSelectedItem(TABLE_ITEM_MOVE_UP);
}

void NetworkServiceOrder::SlotMoveDown()
{
    MoveSelectedItem(TABLE_ITEM_MOVE_DOWN);
}

bool NetworkServiceOrder::IsDirty() const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, COL_PRIORITY).data().toInt() != row) {
            return true;
        }
    }
    return false;
}

QStringList NetworkServiceOrder::OrderedNames() const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        names << m_model->index(row, COL_IFNAME).data().toString();
    }
    return names;
}

void NetworkServiceOrder::SlotSave()
{
    using namespace NetworkServiceOrderFile;
    if (m_model->rowCount() == 0) {
        SlotShowWarning(STATUS_WARN_FORM_INVALID, kWarningMs);
        return;
    }
    if (!IsDirty()) {
        close();
        return;
    }
    Json::Value params(Json::objectValue);
    params["iptype"] = m_type->currentData().toString().toStdString();
    params["ifnames"] = Json::Value(Json::arrayValue);
    for (const QString &name : OrderedNames()) {
        params["ifnames"].append(name.toStdString());
    }
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    SendWebApi(QStringLiteral("BORV.Core.Network.Router.Gateway.List"), QStringLiteral("set"), 1, 0, params,
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<NetworkServiceOrder>(this, &NetworkServiceOrder::SaveCallBack)),
               {}, nullptr, BorvWebApi::REDIRECT_NONE, m_mode == SysNetwork::PAGE_MODE_LMX, false);
}

void NetworkServiceOrder::SaveCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    if (ok) {
        close();
        return;
    }
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Send webapi failed");
    SlotClearStatus();
    SlotUnmask();
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data).toHtmlEscaped(), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void NetworkServiceOrder::SlotCheckBeforeClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
