#include "apps/recording/mount/RecMountController.h"

#include <QMovie>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/recording/RecListWidget.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

const RecMountController::OperationEntry RecMountController::m_OperationArray[RECMOUNT_OP_COUNT] = {
    {"BORV.Vantory.Recording.Mount.Wizard", "Save"},
    {"BORV.Vantory.Recording.Mount", "Delete"},
    {"BORV.Vantory.Recording.Mount", "Enable"},
    {"BORV.Vantory.Recording.Mount", "Disable"},
};

namespace RecMountControllerFile {

QColor StatusColor(int status)
{
    int key = SKIN_GENERAL::ALERT_RED_COLOR_HEX;
    switch (status) {
        case REC_MNTSTATUS_NORMAL:
        case REC_MNTSTATUS_CONFIGURING:
        case REC_MNTSTATUS_DELETING:
            key = SKIN_GENERAL::BLACK_COLOR_HEX;
            break;
        case REC_MNTSTATUS_DISABLED:
            key = SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR;
            break;
        default:
            break;
    }
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

QStandardItem *Cell(const QString &text, const QVariant &sortKey)
{
    auto *item = new QStandardItem(text);
    if (sortKey.isValid())
        item->setData(sortKey, Qt::UserRole);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

}  // namespace RecMountControllerFile

QString RecMountController::StatusText(int status)
{
    switch (status) {
        case REC_MNTSTATUS_NORMAL:
            return StrTable::LoadStr(StrTable::camera_conn_status_normal);
        case REC_MNTSTATUS_DISABLED:
            return StrTable::LoadStr(StrTable::camera_conn_status_disabled);
        case REC_MNTSTATUS_SERVER_DISCONN:
            return StrTable::LoadStr(StrTable::camera_conn_status_server_disconn);
        case REC_MNTSTATUS_CONFIGURING:
            return StrTable::LoadStr(StrTable::camera_conn_status_configuring);
        case REC_MNTSTATUS_DELETING:
            return StrTable::LoadStr(StrTable::camera_conn_status_deleting);
        default:
            return StrTable::LoadStr(StrTable::rec_mount_inaccessible);
    }
}

QString RecMountController::IdListText(const QList<int> &ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

RecMountController::RecMountController(QWidget *window, RecListWidget *list, BorvTabWidget *tabs)
    : QObject(window), m_window(window), m_list(list), m_tabs(tabs)
{
    m_pollTimer = new QTimer(this);
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(kPollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &RecMountController::SlotPolling);
    if (BorvSrcList *sources = GlobalStore::GetSrcList())
        connect(sources, &BorvSrcList::SigMntUpdateDone, this, &RecMountController::SlotMntListUpdated,
                Qt::QueuedConnection);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance())
        connect(this, &RecMountController::SigRecMountUpdated, queue, &TaskQueueMgr::SigRecMountChanged);
}

RecMountController::~RecMountController()
{
    for (int &reqId : m_reqIds) {
        if (reqId > 0)
            AbortReq(reqId);
        reqId = 0;
    }
}

Json::Value RecMountController::GetMountData() const
{
    if (m_dataSource)
        return m_dataSource();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetMountSrcData() : Json::Value();
}

void RecMountController::SlotRefresh()
{
    emit SigMaskAll(true);
    Json::Value params(Json::objectValue);
    params["blGetSortInfo"] = true;
    if (BorvSrcList *sources = GlobalStore::GetSrcList())
        sources->SendMntWebapi(params);
}

void RecMountController::SlotPolling()
{
    if (BorvSrcList *sources = GlobalStore::GetSrcList())
        sources->SendMntWebapi(Json::Value(Json::objectValue));
}

void RecMountController::SlotMntListUpdated()
{
    const bool afterAdd = m_afterAdd;
    emit SigLoadDone(afterAdd);
    if (afterAdd) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(MessageParent(), StrTable::LoadStr(StrTable::rec_mount_browse_now),
                                      ICON_TYPE_EXCLAMATION, MSG_BTNS_YES_NO);
        if (box)
            connect(box, &BorvMsgWidget::SigYesClicked, this, &RecMountController::SigOpenBrowseWin,
                    Qt::QueuedConnection);
    }
    m_afterAdd = false;
}

void RecMountController::FillModel(QStandardItemModel *model, BorvTableDelegate *delegate)
{
    model->removeRows(0, model->rowCount());
    m_busy = false;
    const Json::Value data = GetMountData();
    if (data.isArray()) {
        for (const Json::Value &record : data)
            AddRow(model, delegate, record);
    }
    if (m_busy)
        m_pollTimer->start();
}

void RecMountController::AddRow(QStandardItemModel *model, BorvTableDelegate *delegate,
                                const Json::Value &record)
{
    using RecMountControllerFile::Cell;
    const int id = JsonIn(record, "id", -1);
    const int crvId = JsonIn(record, "crvId", 0);
    const QString name = QString::fromStdString(JsonIn(record, "name", ""));
    const int start = JsonIn(record, "start_time", 0);
    const int stop = JsonIn(record, "stop_time", 0);
    const int status = JsonIn(record, "status", 0);
    const bool enable = JsonIn(record, "enable", true);
    const BorvServerList *servers = GlobalStore::GetServerList();
    const QString server = servers ? servers->GetServerInfo(crvId).GetName() : QString();
    QList<QStandardItem *> cells{Cell(QString(), QVariant()), Cell(name, name),
                                 Cell(DateTimeFormatter::Utc2DateTimeStr(start, true), start),
                                 Cell(DateTimeFormatter::Utc2DateTimeStr(stop, true), stop),
                                 Cell(server, server)};
    if (status == REC_MNTSTATUS_DISABLED) {
        const QColor disabled = RecMountControllerFile::StatusColor(REC_MNTSTATUS_DISABLED);
        for (QStandardItem *cell : cells)
            cell->setData(disabled, Qt::ForegroundRole);
    }
    cells.append(GetMountStatus(status));
    cells.first()->setData(id, RECMOUNT_ROLE_ID);
    cells.first()->setData(enable, RECMOUNT_ROLE_ENABLE);
    cells.first()->setData(status, RECMOUNT_ROLE_STATUS);
    model->appendRow(cells);
    SetStatusAnimation(model, delegate, model->index(model->rowCount() - 1, 0), status);
}

QStandardItem *RecMountController::GetMountStatus(int status)
{
    const QString text = StatusText(status);
    QStandardItem *item = RecMountControllerFile::Cell(text, text);
    item->setData(RecMountControllerFile::StatusColor(status), Qt::ForegroundRole);
    if (IsBusy(status))
        m_busy = true;
    return item;
}

void RecMountController::SetStatusAnimation(QStandardItemModel *model, BorvTableDelegate *delegate,
                                            const QModelIndex &index, int status)
{
    if (!IsBusy(status) || !model || !index.isValid())
        return;
    if (delegate)
        model->setData(index, QVariant::fromValue(delegate->GetMovie(BORVTABLE_MOVIE_LOADING)),
                       BORV_ROLE_MOVIE);
    model->setData(index, StatusText(status), Qt::ToolTipRole);
}

void RecMountController::SendOperation(RECMOUNT_OPERATION op, const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    Json::Value params(Json::objectValue);
    params["eventmountlist"] = IdListText(ids).toStdString();
    SendOperation(op, params);
}

void RecMountController::SendOperation(RECMOUNT_OPERATION op, const Json::Value &params)
{
    if (op < 0 || op >= RECMOUNT_OP_COUNT)
        return;
    if (op == RECMOUNT_OP_SAVE)
        m_afterAdd = true;
    else
        emit SigMaskAll(true);
    if (m_reqIds[op] > 0)
        AbortReq(m_reqIds[op]);
    const QSharedPointer<BorvWebApiCallback> adapter(
        new BorvWebApiCallbackAdapter<RecMountController>(this, &RecMountController::OperationCallback));
    m_reqIds[op] = SendWebApi(QString::fromLatin1(m_OperationArray[op].api),
                              QString::fromLatin1(m_OperationArray[op].method), 1, 0, params,
                              QSharedPointer<Destructible>(new IdHolder(op)), adapter, {}, nullptr,
                              BorvWebApi::REDIRECT_NONE, false, false);
}

void RecMountController::SaveMountRec(int crvId, const QString &shareName, const Json::Value &archives)
{
    Json::Value list(Json::objectValue);
    list["data"] = archives;
    Json::Value params(Json::objectValue);
    params["crvId"] = crvId;
    params["shareName"] = shareName.toStdString();
    params["bkplist"] = VTRYJson::Write(list, true);
    SendOperation(RECMOUNT_OP_SAVE, params);
}

void RecMountController::OperationCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible> owner)
{
    const auto *holder = dynamic_cast<IdHolder *>(owner.data());
    if (!holder || holder->GetId() < 0 || holder->GetId() >= RECMOUNT_OP_COUNT) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "OperationId is Missing");
        SlotRefresh();
        return;
    }
    const int op = holder->GetId();
    m_reqIds[op] = 0;
    if (!success) {
        ShowWebApiError(data);
        m_afterAdd = false;
    }
    if (op == RECMOUNT_OP_SAVE)
        emit SigSaveMountDone(success);
    else
        emit SigOperationDone(success);
    emit SigRecMountUpdated();
    SlotRefresh();
}

QWidget *RecMountController::MessageParent() const
{
    if (!m_window)
        return nullptr;
    BorvBaseWindow *top = GetTopModalWindow(m_window, true);
    return top ? static_cast<QWidget *>(top) : m_window.data();
}

void RecMountController::ShowWebApiError(const Json::Value &reply)
{
    BorvMsgWidget::ShowMsgBox(MessageParent(), GetErrorMsgFromCode(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

int RecMountController::GetMountedRecCount() const
{
    const Json::Value data = GetMountData();
    return data.isArray() ? int(data.size()) : 0;
}

bool RecMountController::CheckExpRecMounted(const QString &expid) const
{
    const Json::Value data = GetMountData();
    if (!data.isArray())
        return false;
    const std::string wanted = expid.toStdString();
    for (const Json::Value &record : data) {
        if (JsonIn(record, "expid", "") == wanted)
            return true;
    }
    return false;
}

void RecMountController::SetRecListFilter(const QVariant &source)
{
    if (!m_list)
        return;
    m_list->UpdateRecFilterSrc(source, false);
    if (m_tabs)
        m_tabs->SetCurrentWidget(m_list);
}

QSharedPointer<BorvWebApiStore> RecMountController::GetShareFolderStore() const
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("List"), 1);
    Json::Value base(Json::objectValue);
    base["sharePriv"] = 3;
    store->SetBaseParams(base);
    store->SetStructure(QStringLiteral("sharelist"), QString(), QStringLiteral("value"));
    store->SetCheckTotalProperty(false);
    store->SetFields(std::set<std::string>{"value", "display"});
    store->Setup();
    return store;
}

QSharedPointer<BorvWebApiStore> RecMountController::GetBackEnumStore() const
{
    QSharedPointer<BorvWebApiStore> store(new BorvWebApiStore);
    store->SetApi(QStringLiteral("BORV.Vantory.Recording.Mount.Wizard"), QStringLiteral("BackupEnum"), 1);
    store->SetStructure(QStringLiteral("backuplist"), QString(), QStringLiteral("expid"));
    store->SetCheckTotalProperty(false);
    store->SetFields(
        std::set<std::string>{"checked", "name", "camlist", "srcdir", "start_time", "stop_time", "expid"});
    store->Setup();
    return store;
}
