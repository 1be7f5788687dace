/*
 * Fills a table with the remembered logins, deletes them on request and passes a chosen one on to
 * the login form. Each row carries its whole history record, which the deletions and EmitSelection
 * read back instead of the displayed texts. A deletion goes from the menu through
 * SlotShowConfirmMsgBox to a question asked elsewhere, and from there to one of the delete slots,
 * which change the history and then reload the table. Keyword filtering happens in the proxy
 * model, so the source model holds the loaded rows and the proxy those that match.
 */
#include "login/ui/select/HistoryTab.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalMapper>
#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/settings/ClientSettingManager.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace HistoryTabFile {

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

}  // namespace HistoryTabFile

HistoryTab::HistoryTab(QWidget *parent) : ServerSelectionTab(parent)
{
    qRegisterMetaType<Json::Value>("Json::Value");
    // Called here because, while the base constructor runs, a virtual call would not yet reach
    // this class's overrides such as InitButtonBar.
    Init();
    // The HTTPS option decides which records get a row, so a change of it needs a full reload.
    if (ClientSettingManager *settings = ClientSettingManager::GetInstance())
        connect(settings, &ClientSettingManager::SigHttpsOptionModified, this,
                &HistoryTab::SlotLoadHistoryModel);
}

Json::Value HistoryTab::RecordOf(const QVariant &payload)
{
    return payload.canConvert<Json::Value>() ? payload.value<Json::Value>() : Json::Value();
}

void HistoryTab::InitButtonBar()
{
    m_deleteMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), this);
    m_deleteSelected = new QPushButton(StrTable::LoadStr(StrTable::event_delete_selected), this);
    m_deleteAll = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_delete_all), this);
    m_deleteFiltered = new QPushButton(StrTable::LoadStr(StrTable::event_delete_filtered), this);
    m_deleteMenu->UpdateBtnList({m_deleteSelected, m_deleteAll, m_deleteFiltered});
    auto *mapper = new QSignalMapper(this);
    // The index in this list becomes the type number that SlotShowConfirmMsgBox switches on: 0
    // selected, 1 all, 2 filtered. Reordering the list without the switch would ask one question
    // and delete something else.
    const QList<QPushButton *> buttons{m_deleteSelected, m_deleteAll, m_deleteFiltered};
    for (int type = 0; type < buttons.size(); ++type) {
        connect(buttons.at(type), &QPushButton::clicked, mapper, QOverload<>::of(&QSignalMapper::map));
        mapper->setMapping(buttons.at(type), type);
    }
    connect(mapper, &QSignalMapper::mappedInt, this, &HistoryTab::SlotShowConfirmMsgBox);
    m_buttonBar->AddButton(m_deleteMenu);
}

void HistoryTab::InitTableWidget()
{
    InitTable(true);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_server_name),
                                        StrTable::LoadStr(StrTable::vtry_client_hostname),
                                        StrTable::LoadStr(StrTable::vtry_common_account_user_name),
                                        StrTable::LoadStr(StrTable::vtry_common_password),
                                        QStringLiteral("HTTPS")});
    m_table->SetMouseResizable(true);
    // One entry per column in header order. A further column needs a value here, a higher loop
    // bound, a header label and an item in each row that SlotLoadHistoryModel builds.
    const int stretch[] = {38, 38, 30, 20, 20};
    for (int column = 0; column < 5; ++column)
        m_table->SetColumnStretch(column, stretch[column]);
    connect(m_table, &BorvTable::SigSelected, this, &HistoryTab::SlotUpdateDeleteBtnStatus);
}

void HistoryTab::SlotLoadHistoryModel()
{
    using namespace HistoryTabFile;
    // Removing the rows keeps the header labels, which clear() would drop as well.
    m_model->removeRows(0, m_model->rowCount());
    HistoryManager *history = HistoryManager::GetInstance();
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    // Without a settings manager HTTPS counts as allowed, so no record is hidden.
    const bool httpsAllowed = settings ? settings->GetLoginSettings().IsHttpsAllowed : true;
    if (history) {
        for (const Json::Value &record : history->GetHistory()) {
            const bool https = JsonIn(record, "Https", false);
            // The record is only left out of the table; it stays in the history and gets its row
            // back on a reload once HTTPS is allowed.
            if (https && !httpsAllowed)
                continue;
            const QString server = Text(record, "ServerName");
            const QString farlink = Text(record, "FarlinkId");
            // A record with a FarlinkId shows that id alone. Otherwise host and port are joined:
            // Host "office" with Port 5001 reads "office:5001".
            const QString host =
                farlink.isEmpty()
                    ? QStringLiteral("%1:%2").arg(Text(record, "Host")).arg(JsonIn(record, "Port", 0))
                    : farlink;
            QList<QStandardItem *> row{
                CreateStandardItem(server.isEmpty() ? QStringLiteral("--") : server),
                CreateStandardItem(host), CreateStandardItem(Text(record, "User")),
                CreateStandardItem(StrTable::LoadStr(JsonIn(record, "PwdSaved", false)
                                                         ? StrTable::vtry_client_password_saved
                                                         : StrTable::vtry_client_password_not_saved)),
                CreateStandardItem(
                    StrTable::LoadStr(https ? StrTable::event_archive_yes : StrTable::event_archive_no))};
            // Only the first column's item carries the record, which is why the other methods ask
            // for column 0 when they read a payload.
            row.first()->setData(QVariant::fromValue(record), ROLE_PAYLOAD);
            m_model->appendRow(row);
        }
    }
    // Both depend on the row counts, so they run after the model is filled, and also when there is
    // no history manager.
    SlotUpdateDeleteBtnStatus();
    CheckShowEmptyStyle();
}

void HistoryTab::SlotShowConfirmMsgBox(int Type)
{
    // The slot travels as a signature string, so renaming a delete slot still compiles here but
    // breaks the connection at run time. An unknown type is logged and asks nothing.
    switch (Type) {
        case 0:
            emit SigShowDeleteBox(StrTable::LoadStr(StrTable::vtry_common_confirm_delete), this,
                                  QStringLiteral(SLOT(SlotDeleteSelectedHistory())));
            break;
        case 1:
            emit SigShowDeleteBox(StrTable::LoadStr(StrTable::vtry_common_confirm_delete_all), this,
                                  QStringLiteral(SLOT(SlotDeleteAllHistory())));
            break;
        case 2:
            emit SigShowDeleteBox(StrTable::LoadStr(StrTable::vtry_common_confirm_delete_filtered), this,
                                  QStringLiteral(SLOT(SlotDeleteFilteredHistory())));
            break;
        default:
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Unknown msg type [%d]", Type);
            break;
    }
}

void HistoryTab::SlotUpdateDeleteBtnStatus()
{
    // Exactly one of these two entries is shown: "all" without a keyword, "filtered" with one.
    m_deleteAll->setVisible(m_keyword.isEmpty());
    m_deleteFiltered->setVisible(!m_keyword.isEmpty());
    // The menu looks at all loaded rows, the filtered entry only at matching ones. With 5 rows and
    // a keyword that matches none, the menu still opens but its filtered entry is disabled.
    m_deleteMenu->setEnabled(m_model->rowCount() > 0);
    m_deleteSelected->setEnabled(GetSelectionCount() > 0);
    m_deleteFiltered->setEnabled(m_proxy && m_proxy->rowCount() > 0);
}

void HistoryTab::SlotDeleteSelectedHistory()
{
    HistoryManager *history = HistoryManager::GetInstance();
    if (!history)
        return;
    // The loop deletes from the history and leaves the model alone, so the indexes stay usable
    // until the reload below.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    for (const QModelIndex &index : rows)
        history->DeleteHistory(RecordOf(index.data(ROLE_PAYLOAD)));
    // One flush covers the whole batch, and it comes before the table is rebuilt.
    history->Flush();
    SlotLoadHistoryModel();
}

void HistoryTab::SlotDeleteFilteredHistory()
{
    HistoryManager *history = HistoryManager::GetInstance();
    if (!history || !m_proxy)
        return;
    // Walking the proxy instead of the source model limits the deletion to rows the keyword lets
    // through. Rows must not be removed from the model inside this loop, or the following ones
    // would move up and be skipped.
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        history->DeleteHistory(RecordOf(m_proxy->index(row, 0).data(ROLE_PAYLOAD)));
    history->Flush();
    SlotLoadHistoryModel();
}

void HistoryTab::SlotDeleteAllHistory()
{
    if (HistoryManager *history = HistoryManager::GetInstance())
        history->DeleteAllHistory();
    SlotLoadHistoryModel();
}

void HistoryTab::SetKeyword(const QString &keyword)
{
    // The order matters: the button update reads the stored keyword and also the proxy's row
    // count, which is right only after the base class has applied the filter.
    m_keyword = keyword;
    ServerSelectionTab::SetKeyword(keyword);
    SlotUpdateDeleteBtnStatus();
}

void HistoryTab::EmitSelection()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows(0);
    // With nothing selected no signal is sent; with several rows selected, only the first in the
    // list is used.
    if (rows.isEmpty())
        return;
    const Json::Value record = RecordOf(rows.first().data(ROLE_PAYLOAD));
    const BorvLoginInfo login(record);
    const bool farlink = !login.GetFarlinkId().isEmpty();
    const QString address = farlink ? login.GetFarlinkId() : login.GetHost();
    // A FarlinkId replaces the host and needs no port, so 0 is sent with it. The saved-password
    // flag is read from the record itself, not from the login object.
    emit SigCrvSelected(address, farlink ? 0 : login.GetPort(), login.GetUsername(), login.GetPassword(),
                        login.IsHttps(), JsonIn(record, "PwdSaved", false));
}

void HistoryTab::CheckUiStatus()
{
    // Brings the buttons and the empty hint up to date without reloading the rows.
    SlotUpdateDeleteBtnStatus();
    CheckShowEmptyStyle();
}

void HistoryTab::CheckShowEmptyStyle()
{
    if (m_proxy && m_proxy->rowCount() > 0) {
        ShowTable(true);
        return;
    }
    // Two cases lead here: 4 loaded rows with no match give the "not found" text, while 0 loaded
    // rows give the "history empty" text.
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(m_model->rowCount() > 0 ? StrTable::vtry_client_no_crv_found
                                                              : StrTable::vtry_client_history_empty));
    ShowTable(false);
}
