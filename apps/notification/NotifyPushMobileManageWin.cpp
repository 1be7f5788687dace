/*
 * Shows the paired devices of one source in a sortable table and unpairs the current one. A list
 * request fills m_devices, from which ReloadTable() rebuilds the model; m_currentRow follows the
 * table's selection and supplies the id for an unpair request. Both kinds of request share
 * m_reqId, where 0 means that none is pending, and a successful unpair leads back to the list
 * request.
 */
#include "apps/notification/NotifyPushMobileManageWin.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/notification/NotifyPushMobileManageDelegate.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace NotifyPushMobileManageWinFile {

const char kGlancerApi[] = "BORV.Vantory.Notification.PushService";
const char kFindletApi[] = "BORV.Core.Notification.Push.Mobile";
constexpr int kVersion = 1;

}  // namespace NotifyPushMobileManageWinFile

NotifyPushMobileManageWin::NotifyPushMobileManageWin(ManageMode mode) : m_mode(mode)
{
    // The window frees itself when closed, so whoever opens it need not keep a pointer. The order
    // of the calls counts: InitTable() works on the table that InitUi() makes, and the first
    // request goes out once the widgets its answer fills exist.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    InitTable();
    SlotRefresh();
}

void NotifyPushMobileManageWin::InitUi()
{
    SetTitle(StrTable::LoadStr(m_mode == MANAGE_FINDLET ? StrTable::notification_push_manage_findlet
                                                        : StrTable::notification_push_manage_glancer));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new BorvButtonBar(content);
    m_refreshBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_refresh), bar);
    m_unpairBtn = new BorvButton(StrTable::LoadStr(StrTable::notification_push_unpair), bar);
    // Off until SlotCurrentRowChanged() reports a row, as there is nothing to unpair before the
    // first list has arrived.
    m_unpairBtn->setEnabled(false);
    bar->AddButton(m_refreshBtn);
    bar->AddButton(m_unpairBtn);
    layout->addWidget(bar);
    m_table = new BorvMultiSelectTable(content);
    layout->addWidget(m_table, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    setFixedSize(600, 400);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_refreshBtn, &QAbstractButton::clicked, this, &NotifyPushMobileManageWin::SlotRefresh);
    connect(m_unpairBtn, &QAbstractButton::clicked, this, &NotifyPushMobileManageWin::SlotUnpair);
}

void NotifyPushMobileManageWin::InitTable()
{
    // Columns are name, firmware version and app version; ReloadTable() fills its texts in this
    // same order, so a change here needs one there.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::vtry_common_common_name), StrTable::LoadStr(StrTable::notification_push_firmware),
         StrTable::LoadStr(m_mode == MANAGE_FINDLET ? StrTable::notification_push_findlet_version
                                                    : StrTable::notification_push_glancer_version)});
    auto *header = new BorvHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(header);
    m_table->setModel(m_model);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setMinimumHeight(32);
    header->setSectionsClickable(true);
    // Section -1 stands for no column, so no header shows a sort arrow before one is chosen.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->SetSortingEnabled(true, Qt::DisplayRole);
    m_table->SetUnsetCursorOnEmpty(true);
    m_delegate = new NotifyPushMobileManageDelegate(m_table, this);
    m_table->setItemDelegate(m_delegate);
    // Setting a model gives a Qt view a new selection model, so this connection has to come after
    // setModel(); made earlier, it would listen to an object the view no longer uses.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &NotifyPushMobileManageWin::SlotCurrentRowChanged);
}

QList<NotifyPushMobileManageInfo> NotifyPushMobileManageWin::LoadMobileList(ManageMode mode, const Json::Value &data)
{
    return NotifyPushMobileManageInfo::FromReply(mode, data);
}

void NotifyPushMobileManageWin::SlotRefresh()
{
    if (m_mode == MANAGE_FINDLET) {
        LoadFindletData();
    } else {
        LoadGlancerData();
    }
}

void NotifyPushMobileManageWin::LoadGlancerData()
{
    SendList(NotifyPushMobileManageWinFile::kGlancerApi, "ListMobileDevice");
}

void NotifyPushMobileManageWin::LoadFindletData()
{
    SendList(NotifyPushMobileManageWinFile::kFindletApi, "list");
}

void NotifyPushMobileManageWin::SendList(const char *api, const char *method)
{
    // The mask set here is taken off in ListCallBack(), on success and on failure alike.
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
    // A second Refresh replaces the pending request instead of running beside it, so that two
    // answers do not compete to fill the table.
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), NotifyPushMobileManageWinFile::kVersion,
                         GetAppCrvId(this), Json::Value(Json::objectValue),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyPushMobileManageWin>(
                             this, &NotifyPushMobileManageWin::ListCallBack)));
}

void NotifyPushMobileManageWin::ShowFailed()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void NotifyPushMobileManageWin::ListCallBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // Cleared first, so that the next request does not try to abort one that has already answered.
    m_reqId = 0;
    SlotUnmask();
    SlotClearStatus();
    // On failure the method returns before m_devices is touched: the table keeps the devices of
    // the last good load.
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Paired mobile device list failed");
        ShowFailed();
        return;
    }
    m_devices = LoadMobileList(m_mode, data);
    ReloadTable();
}

void NotifyPushMobileManageWin::ReloadTable()
{
    const int n = m_devices.size();
    const int r = m_model->rowCount();
    // Filled while the sorting proxy is detached, then attached again once: a change signal per
    // cell with the proxy's re-sort after each would cost a frame many times over.
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    // The persistent index points into the model behind the view, which is about to lose its rows.
    // Emptied here, it cannot name a device of the old list while the new one is filled in.
    m_currentRow = QModelIndex();
    if (proxy) {
        proxy->setSourceModel(nullptr);
    }
    m_model->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const NotifyPushMobileManageInfo &device = m_devices[i];
        const QString texts[] = {device.strDeviceName, device.strFirmwareVersion, device.strAppVersion};
        for (int column = 0; column < 3; ++column) {
            // The model owns the items: setItem() deletes the one it replaces, so a reload over
            // existing rows leaks nothing.
            auto *item = new QStandardItem(texts[column]);
            // The delegate cuts long texts to the cell width; the tooltip shows the whole text.
            item->setData(texts[column], Qt::ToolTipRole);
            // Id and category go on all three cells of a row, because the current index may lie in
            // any column and SlotConfirmUnpair() reads the roles from that very cell.
            item->setData(device.targetId, kRoleTargetId);
            item->setData(device.strCategory, kRoleCategory);
            item->setEditable(false);
            m_model->setItem(i, column, item);
        }
    }
    if (r > n) {
        m_model->removeRows(n, r - n);
    }
    if (proxy) {
        proxy->setSourceModel(m_model);
    }
    // Row 0 of the source is the first device of the reply, not always the top row on screen: with
    // a sorted view it may stand fourth, and mapFromSource() finds it there. Making it current
    // raises currentRowChanged, through which SlotCurrentRowChanged() stores the row and enables
    // the Unpair button.
    if (n > 0) {
        QModelIndex first = m_model->index(0, 0);
        if (proxy) {
            first = proxy->mapFromSource(first);
        }
        m_table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else {
        m_currentRow = QModelIndex();
    }
}

void NotifyPushMobileManageWin::SlotCurrentRowChanged(const QModelIndex &current, const QModelIndex &)
{
    m_unpairBtn->setEnabled(true);
    // Stored as a persistent index, which moves with its row when the user sorts the table.
    m_currentRow = current;
}

QString NotifyPushMobileManageWin::UnpairMethod(ManageMode mode)
{
    return mode == MANAGE_FINDLET ? QStringLiteral("unpair") : QStringLiteral("UnpairMobileDevice");
}

Json::Value NotifyPushMobileManageWin::UnpairParams(ManageMode mode, int targetId, const QString &category)
{
    Json::Value params(Json::objectValue);
    // Both sources take the id as a string. For id 42 of category "wardex", Findlet gets
    // target_id_list "42", while Glancer gets an object targetCategory whose member "wardex" is
    // "42".
    const std::string id = std::to_string(targetId);
    if (mode == MANAGE_FINDLET) {
        params["target_id_list"] = id;
    } else {
        Json::Value target(Json::objectValue);
        target[category.toUtf8().toStdString()] = id;
        params["targetCategory"] = target;
    }
    return params;
}

void NotifyPushMobileManageWin::SlotUnpair()
{
    if (!m_currentRow.isValid()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_select_one), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // The call returns before the user answers; the request is sent from SlotConfirmUnpair() when
    // Yes is clicked.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_ask_cont),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifyPushMobileManageWin::SlotConfirmUnpair);
    }
}

void NotifyPushMobileManageWin::SlotConfirmUnpair()
{
    using namespace NotifyPushMobileManageWinFile;
    // Tested again because the row may have gone between the question and the answer, for example
    // through a reload that emptied the list.
    if (!m_currentRow.isValid()) {
        return;
    }
    SlotShowStatus(STATUS_SAVING);
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    // The values are read from the row that is current at confirmation, through the roles
    // ReloadTable() set.
    const int targetId = m_currentRow.data(kRoleTargetId).toString().toInt();
    const QString category = m_currentRow.data(kRoleCategory).toString();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Unpair mobile device %d", targetId);
    m_reqId = SendWebApi(QString::fromLatin1(m_mode == MANAGE_FINDLET ? kFindletApi : kGlancerApi),
                         UnpairMethod(m_mode), kVersion, GetAppCrvId(this), UnpairParams(m_mode, targetId, category),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyPushMobileManageWin>(
                             this, &NotifyPushMobileManageWin::UnpairCallBack)));
}

void NotifyPushMobileManageWin::UnpairCallBack(bool success, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    m_reqId = 0;
    SlotClearStatus();
    if (!success) {
        VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Unpair mobile device failed");
        ShowFailed();
        return;
    }
    // The list is loaded anew instead of removing the row here, so the table shows what the source
    // really holds. After a failure the table stays as it was.
    SlotRefresh();
}
