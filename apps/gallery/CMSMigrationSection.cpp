// The camera migration tab and wizard pages, the recording-server list's questions and its app
// panel, as the central-management app shows them. No server answers in the gallery: the
// replies are given to the widgets directly.
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/cms/CMSAppPanel.h"
#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/CMSServerWidget.h"
#include "apps/cms/MigrateRecordPage.h"
#include "apps/cms/MigrateServerPage.h"
#include "apps/cms/MigrateServerTable.h"
#include "core/VTRYJson.h"
#include "storeutil/CMSDefs.h"
#include "widget/button/BorvButtonGroup.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace CMSMigrationSectionFile {

// Five tasks with five different statuses: 1, 0, 2, -1 and 3. The third has two addresses in one
// comma-separated text, and the last two have no progress at all. The same entries serve a second
// time as the rows of the 120-task reply.
const char *kTasks = R"({"total": 5, "camInfo": [
  {"id": 1, "name": "Lobby Door", "ip": "192.168.10.21", "from": 3, "to": 6, "status": 1, "progress": 42.9,
   "occupied": "12.3", "rotation_by_space": "10", "is_rotated_by_space": false},
  {"id": 2, "name": "Loading Bay", "ip": "192.168.10.22", "from": 0, "to": 13, "status": 0, "progress": 17.5,
   "occupied": "9.2", "rotation_by_space": "10", "is_rotated_by_space": true},
  {"id": 3, "name": "Parking West", "ip": "192.168.10.23,10.0.0.23", "from": 6, "to": 0, "status": 2,
   "progress": 100, "occupied": "12.3", "rotation_by_space": "10", "is_rotated_by_space": true},
  {"id": 4, "name": "Roof East", "ip": "192.168.10.24", "from": 13, "to": 3, "status": -1, "occupied": "0"},
  {"id": 5, "name": "Gate Camera", "ip": "192.168.10.25", "from": 12, "to": 6, "status": 3, "occupied": "3.5"}]})";

// Status 9 does not occur in kTasks and stands for a state the tab does not know; that row also
// has an empty occupied text. All three go from 3 to 6, so the rows differ only in camera, size
// and status.
const char *kFailed = R"({"total": 3, "camInfo": [
  {"id": 8, "name": "Dock North", "ip": "10.0.8.1", "from": 3, "to": 6, "status": -1, "occupied": "40.5"},
  {"id": 9, "name": "Dock South", "ip": "10.0.8.2", "from": 3, "to": 6, "status": 3, "occupied": "2"},
  {"id": 10, "name": "Dock East", "ip": "10.0.8.3", "from": 3, "to": 6, "status": 9, "occupied": ""}]})";

// List() selects by these ids. Server 61 is enabled with camera counts, 62 is disabled, and 63 is
// enabled and carries cms_locked; neither 62 nor 63 has camera counts, so the list is also drawn
// with those fields absent.
const char *kServers = R"({"total": 4, "sortInfo": "id,asc", "slavecrv": [
  {"id": 61, "name": "Lobby NVR", "ip": "10.0.6.11", "crv_model": "CRV-1600", "status": 0, "enable": true,
   "vtry_version": "9.0.1", "curr_dev_num": 12, "max_cam_num": 40},
  {"id": 62, "name": "Gate NVR", "ip": "10.0.6.12", "crv_model": "CRV-420", "status": 1, "enable": false,
   "vtry_version": "9.0.1"},
  {"id": 63, "name": "Dock NVR", "ip": "10.0.6.13", "crv_model": "CRV-1600", "status": 0, "enable": true,
   "vtry_version": "9.0.1", "cms_locked": true}]})";

// Returns a new value on each call, so one literal can feed several widgets without sharing a tree
// between them.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Puts any widget under a title, including message boxes created without a parent. An invalid
// size, such as a default QSize(), leaves the content at its own size.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, QSize size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->addWidget(new QLabel(title, cell));
    // Passing Qt::Widget along with the parent strips the window type from a message box, which
    // would otherwise stay a top-level window. The change of parent also hides the widget, which
    // is why the page shows the question boxes again later.
    content->setParent(cell, Qt::Widget);
    // A default-constructed QSize is -1 by -1, for which isValid() is false.
    if (size.isValid()) {
        content->setFixedSize(size);
    }
    column->addWidget(content);
    column->addStretch(1);
    return cell;
}

// Builds one tab from a prepared reply. The page number counts from 0, so the 1 passed with the
// 120 tasks is the page captioned as page 2.
CMSMigrationWidget *Tab(const Json::Value &reply, int page)
{
    auto *tab = new CMSMigrationWidget(nullptr);
    // Disconnected before anything else happens to the tab, so that a tick cannot start a reload
    // over the prepared rows.
    QObject::disconnect(tab->GetReloadTimer(), nullptr, tab, nullptr);
    // The page is chosen before the reply is applied, so the reply is handled with that page
    // already current.
    tab->GetPageBar()->SetCurrentPage(page);
    tab->ApplyEnumReply(true, reply);
    // Stopped after the reply, so that a run started while the reply was handled ends here too.
    tab->GetReloadTimer()->stop();
    return tab;
}

// Takes finished text rather than a string id, because two of the questions fill a placeholder
// first. The order of arguments differs from SetParam(), which wants icon and buttons ahead of the
// text. The box has no parent until Cell() gives it one.
QWidget *Message(const QString &text, BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons)
{
    auto *box = new BorvMsgWidget(nullptr);
    box->SetParam(icon, buttons, text, SCREEN_MASK_PRIORITY_NONE);
    return box;
}

// Takes string ids and loads them here, as none of these questions changes its text. The box is
// returned without a parent, as in Message().
QWidget *Checked(StrTable::StringID title, StrTable::StringID text, StrTable::StringID check)
{
    return new BorvSingleChkMsgBox(StrTable::LoadStr(title), StrTable::LoadStr(text), StrTable::LoadStr(check),
                                   BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
}

// Builds the server list with the given ids selected and the app panel filled. The order matters:
// rows first, then the selection made on them, then the refresh that reads that selection.
CMSServerWidget *List(const QList<int> &selected)
{
    // Set before the list is constructed, so that it is built under this privilege. The value
    // lives in the shared global info and stays set for whatever is created afterwards.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    auto *list = new CMSServerWidget(nullptr);
    // No reload may replace the prepared servers or drop the selection made below.
    QObject::disconnect(list->GetReloadTimer(), nullptr, list, nullptr);
    list->RetranslateUi();
    list->ApplyLoadReply(true, Parse(kServers));
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QAbstractItemView *view = list->GetListView();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // Rows are matched by the id behind them, so the result does not depend on how the view
        // orders them. Select adds to what is already selected, so {61, 63} ends with both rows; a
        // flag that clears first would leave only the last match.
        if (selected.contains(index.data(CMS_ROLE_ID).toInt()))
            view->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    // Called by hand once the selection is complete, so that the buttons match it. The add-on
    // reply that follows is for 61 in every list, also in the one where only 62 is selected.
    list->SlotUpdateBtnStatus();
    // The add-on list a server of the gallery reports.
    list->GetAppPanel()->ApplyAddOns(61, true, Parse(R"({"list": [{"service": 3, "info": {"blEnabled": true}},
        {"service": 8, "info": {"blEnabled": true}}, {"service": 15, "info": {"blEnabled": true}}]})"));
    return list;
}

// Lays everything out in one scrolled grid: migration tabs in rows 0 and 1, wizard pages in rows 2
// and 3, questions from row 4 on and the app panels in row 10. A new block has to keep clear of
// these fixed rows.
QWidget *MigrationPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const QSize tabSize(900, 420);
    grid->addWidget(Cell(page, QStringLiteral("Migration tab, no task (the hint's link opens the wizard)"),
                         Tab(Parse(R"({"total": 0, "camInfo": []})"), 0), tabSize),
                    0, 0);
    grid->addWidget(Cell(page, QStringLiteral("Running, finished and failed tasks"), Tab(Parse(kTasks), 0), tabSize),
                    0, 1);
    grid->addWidget(Cell(page, QStringLiteral("Failed tasks (red), one of another version, one unknown state"),
                         Tab(Parse(kFailed), 0), tabSize),
                    1, 0);
    // Reuses the five tasks of kTasks but claims a total of 120, so the page bar has several pages
    // while the table stays short. The writer's trailing line break is plain white space to the
    // parser, and the temporary string behind c_str() lives until the whole statement is done.
    grid->addWidget(Cell(page, QStringLiteral("Page 2 of 3 (120 tasks)"),
                         Tab(Parse((std::string(R"({"total": 120, "camInfo": )") +
                                    Json::FastWriter().write(Parse(kTasks)["camInfo"]) + "}")
                                       .c_str()),
                             1),
                         tabSize),
                    1, 1);

    // The wizard's pages as they stand on their own.
    auto *servers = new MigrateServerPage(nullptr);
    MigrateServerTable *table = servers->GetServerTable();
    // Each row gives the room left and whether the server may be chosen. Room alone does not
    // decide: the local host has 60 free and Yard NVR 12, yet both are disabled because they own a
    // chosen camera.
    const struct
    {
        const char *name;
        int id;
        int room;
        bool usable;
    } rows[] = {{"Local Host (owns a chosen camera)", 0, 60, false},
                {"Lobby NVR", 61, 28, true},
                {"Dock NVR (full)", 63, 0, false},
                {"Yard NVR (owns a chosen camera)", 64, 12, false}};
    for (const auto &row : rows) {
        // Taken before AddRow(), when the count equals the index of the row about to be appended;
        // read afterwards it would point one past that row.
        const int at = table->rowCount();
        // The address is made from the id, so 61 becomes 10.0.0.61.
        table->AddRow(QString::fromLatin1(row.name), QStringLiteral("10.0.0.%1").arg(row.id),
                      QStringLiteral("RS2421+"), row.id, 0, row.room);
        table->SetRowEnabled(at, row.usable);
    }
    // Row 1 is Lobby NVR, the only row left enabled, so it must move along if the rows are
    // reordered.
    table->selectRow(1);
    grid->addWidget(Cell(page, QStringLiteral("Wizard: destination server (owners and full servers disabled)"),
                         servers, QSize(700, 300)),
                    2, 0);
    auto *record = new MigrateRecordPage(nullptr);
    // Each storage has a label to show and its path as the data behind the entry.
    record->GetStorageChoice()->addItem(QStringLiteral("wardex (Volume 1)"), QStringLiteral("/volume1/wardex"));
    record->GetStorageChoice()->addItem(QStringLiteral("archive (Volume 2)"), QStringLiteral("/volume2/archive"));
    // Clicked and not just checked, so that handlers of the button's clicked() signal run too. The
    // storages are in the combo by then.
    record->GetButtonGroup()->button(MigrateRecordPage::BTN_MIGRATE)->click();
    grid->addWidget(Cell(page, QStringLiteral("Wizard: recordings, moved with the cameras"), record, QSize(700, 560)),
                    2, 1);
    auto *failed = new MigrateRecordPage(nullptr);
    // Calls the failure handler directly on a fresh page that never got a storage, so this look
    // does not mix with the filled page before it.
    failed->SlotShareFolderFailed();
    grid->addWidget(Cell(page, QStringLiteral("Wizard: the destination's storages could not be read"), failed,
                         QSize(700, 560)),
                    3, 0);

    // The questions.
    QString middle = StrTable::LoadStr(StrTable::cms_in_middle_of);
    // The two "in the middle of" questions each copy the template, because QString::replace()
    // changes the string it is called on. Without the copies, the first call would use up {0} with
    // the migration text, and the export question would find no placeholder and repeat it.
    const QList<QPair<QString, QWidget *>> questions{
        {QStringLiteral("Delete migration tasks"),
         Message(StrTable::LoadStr(StrTable::cms_mig_delete_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Wizard: delete the old recordings"),
         Message(StrTable::LoadStr(StrTable::cms_mig_delete_rec_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Wizard: the destination owns cameras"),
         Message(StrTable::LoadStr(StrTable::camera_migrate_to_origin_server), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Wizard: file service"),
         Message(StrTable::LoadStr(StrTable::event_achieving_samba_is_not_enable_warning), ICON_TYPE_QUESTION,
                 MSG_BTNS_YES_NO)},
        {QStringLiteral("Delete servers"),
         Message(StrTable::LoadStr(StrTable::cms_delete_server_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Delete or disable during a migration"),
         Message(QString(middle).replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::cms_migration)),
                 ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Delete or disable during an export"),
         Message(QString(middle).replace(QStringLiteral("{0}"),
                                         StrTable::LoadStr(StrTable::event_achieving_export_status_exporting)),
                 ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Incompatible version"),
         Message(StrTable::LoadStr(StrTable::vtry_centralized_upgrade_required), ICON_TYPE_NONE, MSG_BTNS_OK)},
        {QStringLiteral("Manual failover"),
         Message(StrTable::LoadStr(StrTable::cms_manual_failover_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)},
        {QStringLiteral("Disable a server under failover"),
         Checked(StrTable::cms_disable_server, StrTable::cms_confirm_leave_failover,
                 StrTable::cms_confirm_leave_failover_chk)},
        {QStringLiteral("Stop failover"),
         Checked(StrTable::cms_stop_failover, StrTable::cms_stop_failover_msg, StrTable::cms_ack_irreversible)},
        {QStringLiteral("Stop manual failover, disconnected"),
         Checked(StrTable::cms_stop_manual_failover, StrTable::cms_stop_disconnected,
                 StrTable::cms_confirm_leave_failover_chk)},
        {QStringLiteral("Stop manual failover, package stopped"),
         Checked(StrTable::cms_stop_manual_failover, StrTable::cms_stop_pkg_stopped,
                 StrTable::cms_confirm_leave_failover_chk)},
        {QStringLiteral("Stop manual failover, package updating"),
         Checked(StrTable::cms_stop_manual_failover, StrTable::cms_stop_pkg_updating,
                 StrTable::cms_confirm_leave_failover_chk)},
        {QStringLiteral("Stop manual failover, package uninstalled"),
         Checked(StrTable::cms_stop_manual_failover, StrTable::cms_stop_pkg_uninstalled,
                 StrTable::cms_confirm_leave_failover_chk)},
    };
    // Three questions to a row, starting at row 4: the fifteenth has i = 14 and lands in row 4 +
    // 14 / 3 = 8, column 14 % 3 = 2. Row 9 is free for up to three more; a nineteenth question
    // would run into the app panels in row 10.
    for (int i = 0; i < questions.size(); ++i) {
        // A message box takes its size from its text.
        grid->addWidget(Cell(page, questions.at(i).first, questions.at(i).second, QSize()), 4 + i / 3, i % 3,
                        Qt::AlignTop);
    }

    // The app panel under the list.
    const QSize listSize(700, 520);
    // Each panel gets a list of its own, since the panel follows the selection of the list it
    // belongs to.
    grid->addWidget(Cell(page, QStringLiteral("App panel, one server"), List({61}), listSize), 10, 0);
    grid->addWidget(Cell(page, QStringLiteral("App panel, several servers (empty view)"), List({61, 63}), listSize),
                    10, 1);
    grid->addWidget(Cell(page, QStringLiteral("App panel, a disabled server (dimmed)"), List({62}), listSize), 10, 2);

    // Only the question boxes are gathered, as they need an explicit show after Cell() changed
    // their parent.
    QList<QWidget *> windows;
    for (const auto &question : questions) {
        windows << question.second;
    }
    // Runs once the event loop is reached, after the whole page is put together. The captured
    // pointers stay valid: the boxes are descendants of the page, and the timer is dropped with
    // the page as its context.
    QTimer::singleShot(0, page, [windows] {
        for (QWidget *window : windows) {
            window->show();
        }
    });
    // Kept until the grid is complete. A scroll area does not resize its widget to the viewport by
    // default, so the page takes its size from the layout as it stands here. The scroll area also
    // becomes its owner.
    scroll->setWidget(page);
    return scroll;
}

}  // namespace CMSMigrationSectionFile

// The title is what this section is registered under, next to the function that builds it.
static const GallerySection kCmsMigration(QStringLiteral("Central management migration"),
                                          &CMSMigrationSectionFile::MigrationPage);
