#include "apps/client/ClientListWidget.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <json/json.h>

#include <algorithm>
#include <utility>

#include "apps/client/ClientListRules.h"
#include "apps/client/FirmwareUpdateWizard.h"
#include "apps/client/RemoteEditWin.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/ClientStatusStore.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/itemview/RowsByTurns.h"
#include "widget/itemview/ViewPlaceKeeper.h"
#include "widget/label/BorvIconType.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

ClientListWidget::ClientListWidget(int serverId, QWidget *parent) : QWidget(parent), m_serverId(serverId)
{
    InitUi();
    m_turns = std::make_unique<RowsByTurns>(this, kFillStepRows, [this] { FillStep(); });
    m_store = ClientStatusStore::CreateStore(m_serverId, this);
    connect(m_store, &BorvWebApiStore::SigLoad, this,
            [this](const BorvWebApiStore *store, RecordPtrList records) { SlotGetInfoDone(store, records); });
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { SlotRefreshData(); });
    connect(m_killBtn, &QAbstractButton::clicked, this, &ClientListWidget::SlotConfirmKillSession);
    connect(m_editBtn, &QAbstractButton::clicked, this, &ClientListWidget::SlotLaunchEditWin);
    connect(m_firmwareBtn, &QAbstractButton::clicked, this, &ClientListWidget::SlotLaunchUpdateFirmwareWin);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ClientListWidget::SlotUpdateButtonEnabledStatus);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this,
                &ClientListWidget::SlotWebSocketUpdate);
    }
    RetranslateUi();
    SlotUpdateButtonEnabledStatus();
}

ClientListWidget::~ClientListWidget() = default;

QString ClientListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CLIENT, QStringLiteral("client_conn"));
}

void ClientListWidget::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    m_buttonBar = new BorvButtonBar(this);
    m_killBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_killBtn);
    m_firmwareBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_firmwareBtn);
    m_editBtn = new BorvButton(m_buttonBar);
    m_buttonBar->AddButton(m_editBtn);

    m_page = new BorvCategoryPage(this, false, false, true);
    m_page->SetEmptyStyleMsgId(StrTable::client_list_empty);
    m_table = CreateGridBorvTable(m_page, true);
    m_model = new ClientListModel(this);
    m_table->setModel(m_model);
    m_place = std::make_unique<ViewPlaceKeeper>(m_table, kIdRole, COL_NAME);
    m_table->SetMouseResizable(true);
    const int stretch[COL_COUNT] = {10, 10, 10, 10, 12, 10};
    for (int column = 0; column < COL_COUNT; ++column) {
        m_table->SetColumnStretch(column, stretch[column]);
    }
    // The own session's "(Me)" and the dual-authorisation mark tell rows apart: never cut them.
    m_table->SetColumnFloorFromText(COL_TYPE);
    m_table->SetColumnFloorFromText(COL_USER);
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    // Until the first reply the table stands (empty); the hint comes with an empty list.
    m_page->ShowEmptyStyle(false);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_page, 1);
}

BorvHintPanel *ClientListWidget::GetHintPanel() const
{
    return m_page->GetEmptyHint();
}

BorvCategoryPageBar *ClientListWidget::GetPageBar() const
{
    return m_page->GetPageBar();
}

void ClientListWidget::RetranslateUi()
{
    m_killBtn->setText(StrTable::LoadStr(StrTable::client_list_kill_connection));
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_firmwareBtn->setText(StrTable::LoadStr(StrTable::client_list_update_firmware));
    const StrTable::StringID headers[COL_COUNT] = {
        StrTable::vtry_common_common_name, StrTable::vtry_common_common_type, StrTable::vtry_common_ip,
        StrTable::vtry_common_common_user, StrTable::vtry_common_time,        StrTable::vtry_common_version};
    for (int column = 0; column < COL_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]), Qt::DisplayRole);
    }
    m_page->RetranslateUi();
}

void ClientListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        SlotRefreshData();
    }
}

void ClientListWidget::SlotRefreshData()
{
    m_store->Load(Json::Value(), nullptr);
}

void ClientListWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value)
{
    if (cmd == WS_CMD_CLIENT_UPDATE && m_shown && m_serverId == 0) {
        SlotRefreshData();
    }
}

void ClientListWidget::SlotGetInfoDone(const BorvWebApiStore *, const QList<QSharedPointer<Record>> &records)
{
    // A load arriving while an older one is still going in replaces it; the selection to restore
    // is the one taken before the older one's rows went.
    if (!IsFilling()) {
        m_table->BackupSelection(kIdRole, COL_NAME);
        m_place->Take();
    }
    m_model->Reset();
    m_fillRecords = records;
    m_turns->Start(m_fillRecords.size());
    m_fillTimes = std::make_unique<DateTimeTexts>();
    FillStep();
}

void ClientListWidget::FillStep()
{
    const int end = m_turns->TurnEnd();
    const int first = m_model->rowCount();
    ClientListModel::Rows rows;
    rows.reserve(end - m_turns->Next());
    for (int next = m_turns->Next(); next < end; ++next) {
        const QSharedPointer<Record> &record = m_fillRecords.at(next);
        const Json::Value &data = record->data;
        ClientListModel::Row row;
        row.texts[COL_NAME] = ClientListRules::NameText(data);
        row.texts[COL_TYPE] = ClientListRules::TypeText(data);
        row.texts[COL_IP] = QString::fromStdString(JsonIn(data, "ip", ""));
        row.texts[COL_USER] = ClientStatusStore::GetUserNameDisplayText(data);
        const long long loginUs = JsonIn(data, "client_login_time", 0LL);
        row.texts[COL_TIME] = m_fillTimes->Format(loginUs / 1000000, false, false, false, false);
        row.texts[COL_VERSION] = QString::fromStdString(JsonIn(data, "client_version", ""));
        row.id = JsonIn(data, "id", 0);
        row.type = JsonIn(data, "client_type", 0);
        row.user = QString::fromStdString(JsonIn(data, "user", ""));
        row.record = record;
        rows.append(std::move(row));
    }
    m_model->Append(std::move(rows));
    m_place->Follow(first);
    if (m_turns->NextTurn(end)) {
        return;
    }
    m_fillRecords.clear();
    m_fillTimes.reset();
    m_page->UpdatePageCount(m_model->rowCount());
    m_table->RestoreSelection(false);
    m_place->Finish();
    m_page->ShowEmptyStyle(m_model->rowCount() == 0);
    SlotUpdateButtonEnabledStatus();
    m_model->Release();
    if (m_editWin) {
        m_editWin->LoadLayoutList();
    }
}

QList<int> ClientListWidget::SelectedIds() const
{
    QList<int> ids;
    for (const QModelIndex &row : m_table->selectionModel()->selectedRows(COL_NAME)) {
        ids << row.data(kIdRole).toInt();
    }
    return ids;
}

void ClientListWidget::SlotUpdateButtonEnabledStatus()
{
    const bool admin = PrivUtils::IsAdmin();
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    m_killBtn->setEnabled(admin && !rows.isEmpty());
    m_editBtn->setEnabled(CanEdit());
    m_firmwareBtn->setEnabled(CanUpdateFirmware());
}

bool ClientListWidget::CanUpdateFirmware() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    return PrivUtils::IsAdmin() && rows.size() == 1 &&
           ClientListRules::IsFirmwareType(rows.first().data(kTypeRole).toInt());
}

void ClientListWidget::SlotLaunchUpdateFirmwareWin()
{
    if (!CanUpdateFirmware()) {
        return;
    }
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    auto *wizard = new FirmwareUpdateWizard(GetCurItemJson(), rows.first().data(kIdRole).toInt(), m_serverId);
    OpenModalWin(this, wizard);
}

bool ClientListWidget::CanEdit() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    return PrivUtils::IsAdmin() && rows.size() == 1 &&
           ClientListRules::IsConfigurableType(rows.first().data(kTypeRole).toInt());
}

RemoteEditWin *ClientListWidget::GetEditWin() const
{
    return m_editWin.data();
}

Json::Value ClientListWidget::GetCurItemJson() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    if (rows.isEmpty()) {
        return Json::Value();
    }
    const QVariant record = rows.first().data(kRecordRole);
    return record.canConvert<Json::Value>() ? record.value<Json::Value>() : Json::Value();
}

void ClientListWidget::SlotLaunchEditWin()
{
    if (!CanEdit() || m_editWin) {
        return;
    }
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(COL_NAME);
    const int type = rows.first().data(kTypeRole).toInt();
    m_editWin = new RemoteEditWin(type, rows.first().data(kIdRole).toInt(), GetCurItemJson(), m_serverId);
    OpenModalWin(this, m_editWin);
}

void ClientListWidget::SlotConfirmKillSession()
{
    QList<ClientListRules::Row> rows;
    m_killIds.clear();
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows(COL_NAME)) {
        const int row = index.row();
        rows.append({index.data(kUserRole).toString(), m_model->Text(row, COL_USER), m_model->Text(row, COL_TYPE)});
        m_killIds << index.data(kIdRole).toInt();
    }
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const QString question = ClientListRules::KillQuestion(rows, info ? info->GetUserName() : QString());
    if (question.isEmpty()) {
        return;
    }
    m_question = BorvMsgWidget::ShowMsgBox(this, question, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (m_question) {
        connect(m_question, SIGNAL(SigYesClicked()), this, SLOT(SlotKillSession()));
    }
}

void ClientListWidget::SlotKillSession()
{
    if (m_killIds.isEmpty()) {
        return;
    }
    QStringList ids;
    for (int id : qAsConst(m_killIds)) {
        ids << QString::number(id);
    }
    m_killIds.clear();
    Json::Value params(Json::objectValue);
    params["idList"] = ids.join(QLatin1Char(',')).toStdString();
    params["blKillSameLoginInfoSess"] = true;
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Ending connections [%s]", qPrintable(ids.join(',')));
    SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("KillSession"), 1, m_serverId, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ClientListWidget>(this, &ClientListWidget::KillBack)));
}

void ClientListWidget::KillBack(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Ending connections failed");
        BorvMsgWidget::ShowErrorMsgBox(this, data);
    }
    SlotRefreshData();
}
