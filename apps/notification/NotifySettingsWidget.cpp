/*
 * Shows the notification events of two categories, VNT and CRVM, as a grouped table with check
 * cells per channel, and loads, filters and saves them. Replies are parsed into m_vntEvents and
 * m_crvmEvents; SlotResetGrid() turns the selected category's list into rows, and m_cells leads
 * from an event name back to its cells. The lists hold the saved state, the cells the edited one:
 * IsDirty() compares them and writes the difference to m_changes, so it has to run before
 * CommitChange(), Revert() or a save. Requests go through Send(), which keeps one open request per
 * id member.
 */
#include "apps/notification/NotifySettingsWidget.h"

// Rows of the model (five columns), per group: the group row, then its event rows.
//   group, 0: 918-920 group item (key: the event's group), display the group title
//   event, 0: display and tooltip the type title, 923 group, 927 and 4667 name, 2568 threshold
//   event, 1-4: display the mail, sms, mobile and cms flags, 3589 true (a check cell)

#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStandardItemModel>

#include <algorithm>

#include "apps/notification/NotifySettingsDelegate.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "apps/notification/NotifySettingsBatchEdit.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifySettingsEditSchedule.h"
#include "apps/notification/NotifySettingsWarnPercent.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvExtDevCmdWin.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"

namespace NotifySettingsWidgetFile {

const char kVntApi[] = "BORV.Vantory.Notification.Filter";
const char kCrvmApi[] = "BORV.Core.Notification.Advance.FilterSettings";
const char kHelpTopic[] = "notification_settings";
const char kCategKey[] = "notify";
constexpr int kColumns = 5;
constexpr int kColumnCms = 4;
// A starting width; resizeEvent() replaces it with one worked out from the widget's size.
constexpr int kFirstColumnWidth = 1200;
constexpr int kFilterMinWidth = 210;
constexpr int kGapWidth = 13;
constexpr int kBottomGap = 12;
constexpr int kShadowHeight = 6;
// The event type for which SlotUpdateBtnEdit() turns the schedule actions off.
constexpr int kTypeDailyArchive = 73;
// Types 35 to 44, both ends included, have a command; SlotShowTriggerPathWin() numbers them 1 to
// 10.
constexpr int kExternalFirst = 35;
constexpr int kExternalLast = 44;
const char kExternalGroup[] = "8";
// The replies hold one event per type or name; more than this is no reply of a server.
constexpr int kMaxEvents = 10000;

// Text that is no whole number, or one too large for an int, gives 0, so the sorting and the type
// tests need no error path: "12" gives 12, "a1" gives 0.
int Number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Gives the category in the sortable form that FindEntry() is called with; ManualSelect() is
// called with the plain number instead.
QString TreeId(int category)
{
    return ConvToSortableId(QString::number(category));
}

}  // namespace NotifySettingsWidgetFile

NotifySettingsWidget::NotifySettingsWidget(QWidget *parent) : QWidget(parent)
{
    // The order matters: InitSignal() needs the widgets, and RetranslateUi() already runs
    // SlotResetGrid(), which reads the tree and fills the model. Connecting after InitUi() also
    // keeps the tree's first selection from reaching SlotCategSelected().
    InitUi();
    InitSignal();
    RetranslateUi();
    Reset();
}

NotifySettingsWidget::~NotifySettingsWidget()
{
    // The callbacks of open requests were built on this object, so the requests are aborted before
    // it goes.
    AbortAll();
}

// ---- Building the panel ----

void NotifySettingsWidget::InitUi()
{
    using namespace NotifySettingsWidgetFile;
    InitButtonBar();
    InitCategTree();
    InitTable();
    InitBottomBar();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_buttonBar, 0, 0, 1, 3);
    // The category panel spans rows 1 to 3, beside the table, the page bar and the bottom gap.
    // Column 1 stays empty as the space between the tree and the table.
    grid->addWidget(m_categPanel, 1, 0, 3, 1);
    grid->addWidget(m_table, 1, 2);
    grid->addWidget(m_pageBar, 2, 2);
    grid->setColumnMinimumWidth(1, kGapWidth);
    grid->setColumnStretch(2, 1);
    grid->setRowMinimumHeight(3, kBottomGap);
    grid->setRowStretch(1, 1);
}

void NotifySettingsWidget::InitButtonBar()
{
    using namespace NotifySettingsWidgetFile;
    m_buttonBar = new BorvButtonBar(this);
    m_editBtn = new BorvButton(m_buttonBar);
    m_scheduleBtn = new BorvMenuButton(m_buttonBar);
    m_scheduleEdit = new QPushButton(m_scheduleBtn);
    m_batchEdit = new QPushButton(m_scheduleBtn);
    m_scheduleBtn->UpdateBtnList(QList<QPushButton *>{m_scheduleEdit, m_batchEdit});
    m_commandBtn = new BorvButton(m_buttonBar);
    m_saveBtn = new BorvButton(m_buttonBar);
    m_filter = new BorvComboBox(m_buttonBar);
    m_filter->setMinimumWidth(kFilterMinWidth);
    m_buttonBar->AddButton(m_editBtn);
    m_buttonBar->AddButton(m_scheduleBtn);
    m_buttonBar->AddButton(m_commandBtn);
    m_buttonBar->AddButton(m_saveBtn);
    m_buttonBar->AddRightButton(m_filter);
}

void NotifySettingsWidget::InitCategTree()
{
    using namespace NotifySettingsWidgetFile;
    m_categPanel = new QWidget(this);
    m_categPanel->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
    auto *stack = new QStackedLayout(m_categPanel);
    // StackAll keeps both layers visible at once, the shadow layer and the tree; the default mode
    // would show one of them.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_tree = new BorvCategoryTreeWidget(m_categPanel, CATEG_ONE_LAYER);
    m_tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    stack->addWidget(GetCategShadowLayer(m_categPanel));
    stack->addWidget(m_tree);
    // The keys are category numbers as text: SlotResetGrid() turns the selected one back into a
    // category, and SelectCategory() goes the other way.
    m_tree->UpdateEntry(kCategKey, "1", Json::Value(), 0, 0, false);
    m_tree->UpdateEntry(kCategKey, "2", Json::Value(), 1, 0, false);
    m_tree->ManualSelect(QStringLiteral("1"), false);
}

void NotifySettingsWidget::InitTable()
{
    using namespace NotifySettingsWidgetFile;
    m_model = new QStandardItemModel(0, kColumns, this);
    // The view works on this proxy, so its row numbers and indexes are proxy ones, while
    // m_groupRows and m_cells point to items of m_model.
    m_filterModel = new BorvGroupFilterModel(this);
    m_filterModel->setSourceModel(m_model);
    for (int column = 1; column < kColumns; ++column) {
        SetColumnHeaderCheckable(column, m_model, false);
    }
    m_table = CreateGridBorvTable(this, false);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    // The header is replaced before the widths are set, because section sizes and resize modes
    // belong to the header object.
    m_table->setHorizontalHeader(m_header);
    m_table->setModel(m_filterModel);
    m_delegate = new NotifySettingsDelegate(m_table, this, true);
    m_table->setItemDelegate(m_delegate);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(0, QHeaderView::Fixed);
    m_header->resizeSection(0, kFirstColumnWidth);
    for (int column = 1; column < kColumns; ++column) {
        m_header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // The column stays hidden until UpdateGridHeader() finds the CRVM category on show and CMS
    // joined.
    m_table->setColumnHidden(kColumnCms, true);
    m_table->SetUnsetCursorOnEmpty(false);
}

void NotifySettingsWidget::InitBottomBar()
{
    using namespace NotifySettingsWidgetFile;
    m_pageBar = new BorvCategoryPageBar(this);
    m_pageBar->SetLeftPartVisible(false);
    // The shadow is in no layout; resizeEvent() places it over the lower edge of the table. The
    // mouse attribute lets clicks through to the rows beneath it.
    m_bottomShadow = new QWidget(this);
    m_bottomShadow->setFixedHeight(kShadowHeight);
    m_bottomShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bottomShadow->setStyleSheet(QStringLiteral(
        "QWidget{background-color: transparent; border-top: 6px; border-image: url(:/ux/images/1x/shadow/mask_btm.png);}"));
}

void NotifySettingsWidget::InitSignal()
{
    connect(m_editBtn, &QAbstractButton::clicked, this, &NotifySettingsWidget::SlotShowEditNotification);
    connect(m_scheduleEdit, &QAbstractButton::clicked, this, &NotifySettingsWidget::SlotShowEditSchedule);
    connect(m_batchEdit, &QAbstractButton::clicked, this, &NotifySettingsWidget::SlotShowBatchEditWizard);
    connect(m_commandBtn, &QAbstractButton::clicked, this, &NotifySettingsWidget::SlotShowTriggerPathWin);
    connect(m_saveBtn, &QAbstractButton::clicked, this, &NotifySettingsWidget::SlotSave);
    connect(m_filter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NotifySettingsWidget::SlotFilterIndexChanged);
    connect(m_tree, &BorvCategoryTreeWidget::SigAfterTreeItemSelected, this, &NotifySettingsWidget::SlotCategSelected);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &NotifySettingsWidget::SlotShowEditNotification);
    // setModel() gives the view a new selection model, so this has to come after InitTable();
    // setting another model later would mean connecting again.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &NotifySettingsWidget::SlotUpdateBtnEdit);
    // Queued: the click is handled before the group folds or unfolds.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
    connect(m_delegate, &NotifySettingsDelegate::SigPercentItemClicked, this, &NotifySettingsWidget::SlotShowWarnPercent);
    // The rows sit on a single page, see UpdatePageTotal(), so a click on the page bar reloads the
    // category on show.
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, &NotifySettingsWidget::SlotRefresh);
}

void NotifySettingsWidget::RetranslateUi()
{
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_scheduleBtn->setText(StrTable::LoadStr(StrTable::notification_edit_schedule));
    m_scheduleEdit->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_batchEdit->setText(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    m_commandBtn->setText(StrTable::LoadStr(StrTable::notification_get_command));
    m_saveBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_col_event), Qt::EditRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_tab_email), Qt::EditRole);
    m_model->setHeaderData(2, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_tab_sms), Qt::EditRole);
    m_model->setHeaderData(3, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_col_mobile), Qt::EditRole);
    m_model->setHeaderData(4, Qt::Horizontal, QStringLiteral("CMS"), Qt::EditRole);
    // The titles of the rows and filter entries are made during the rebuild, so new texts need
    // one. It also drops unsaved check marks.
    SlotResetGrid();
    m_pageBar->RetranslateUi();
}

void NotifySettingsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Half of the width beside the tree goes to the event column and the channels share the rest:
    // a width of 1004 and a tree of 200 give (1004 - 200 - 4) / 2 = 400. A widget narrower than
    // the tree gives 0, not a negative size.
    m_header->resizeSection(0, qMax(0, (width() - m_tree->width() - 4) / 2));
    m_bottomShadow->setFixedWidth(m_pageBar->width());
    // Puts the lower edge of the shadow on the top edge of the page bar: with the bar at y = 500
    // and a height of 6 it starts at 494. It is raised because the table is a sibling that would
    // otherwise cover it.
    m_bottomShadow->move(m_pageBar->x(), m_pageBar->y() - m_bottomShadow->height());
    m_bottomShadow->raise();
    m_bottomShadow->show();
}

QString NotifySettingsWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, QString::fromLatin1(NotifySettingsWidgetFile::kHelpTopic));
}

// ---- Requests and loading ----

void NotifySettingsWidget::Send(int &reqId, const char *api, const char *method, const Json::Value &params,
                                void (NotifySettingsWidget::*back)(bool, const Json::Value &, const Json::Value &,
                                                                   QSharedPointer<Destructible>))
{
    // reqId is the caller's member, passed by reference: a request still open under it is aborted
    // and the new id takes its place. Requests that share a member thus replace one another, while
    // those with different members run side by side. The callback has to set the member back to 0.
    if (reqId != 0) {
        AbortReq(reqId);
        reqId = 0;
    }
    reqId = SendWebApi(QString::fromLatin1(api), QString::fromLatin1(method), 1, GetAppCrvId(this), params,
                       QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifySettingsWidget>(this, back)));
}

// Uses the same id member as RefreshVnt(), so the later of the two replaces the earlier. They
// differ in their callback: the one of RefreshVnt() also restores the group filter.
void NotifySettingsWidget::LoadVnt()
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification setting load vnt, Sending notification filter get web api");
    Send(m_loadVntReqId, NotifySettingsWidgetFile::kVntApi, "Get", Json::Value(), &NotifySettingsWidget::LoadVntBack);
}

void NotifySettingsWidget::RefreshVnt()
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO,
             "Notification setting reload vnt, Sending notification filter get web api");
    Send(m_loadVntReqId, NotifySettingsWidgetFile::kVntApi, "Get", Json::Value(), &NotifySettingsWidget::RefreshVntBack);
}

void NotifySettingsWidget::LoadCrvm()
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notification setting load crvm, Sending notification list get web api");
    // The two APIs spell their methods differently, "list" and "set" here but "Get" and "Set" for
    // VNT; the names are sent as written.
    Send(m_loadCrvmReqId, NotifySettingsWidgetFile::kCrvmApi, "list", Json::Value(), &NotifySettingsWidget::LoadCrvmBack);
}

void NotifySettingsWidget::RefreshCrvm()
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO,
             "Notification setting reload crvm, Sending notification list get web api");
    Send(m_loadCrvmReqId, NotifySettingsWidgetFile::kCrvmApi, "list", Json::Value(),
         &NotifySettingsWidget::RefreshCrvmBack);
}

void NotifySettingsWidget::AbortAll()
{
    // Walks over pointers so that the members themselves go back to 0. A second call, such as the
    // destructor's after Reset(), then finds nothing left to abort.
    for (int *id : {&m_loadVntReqId, &m_loadCrvmReqId, &m_saveReqId}) {
        if (*id != 0) {
            AbortReq(*id);
            *id = 0;
        }
    }
}

void NotifySettingsWidget::SlotLoad()
{
    emit SigMask(true);
    // Takes the check-all mark off the four channel headers, since it belonged to the rows about
    // to be replaced.
    for (int column = 1; column < NotifySettingsWidgetFile::kColumns; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, false, BORV_ROLE_CHECK_ALL);
    }
    // The answers may arrive in either order: they fill separate lists, and a list is drawn on
    // arrival if its category is on show.
    LoadVnt();
    LoadCrvm();
}

void NotifySettingsWidget::LoadVntBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    // Cleared first, because the request is over and the next Send() would otherwise abort a
    // finished id.
    m_loadVntReqId = 0;
    // Painting is off while the rows are exchanged, so that no half-built table is drawn.
    m_table->setUpdatesEnabled(false);
    HandleVntLoadResponse(success, data);
    m_table->setUpdatesEnabled(true);
    emit SigUnmask();
}

void NotifySettingsWidget::LoadCrvmBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_loadCrvmReqId = 0;
    m_table->setUpdatesEnabled(false);
    HandleCrvmLoadResponse(success, data);
    m_table->setUpdatesEnabled(true);
    emit SigUnmask();
}

// Returns an empty list when the reply has no "list" array. The result is ordered by group and
// then by type, as ResetGridItem() needs the events of a group side by side.
QList<NotifySettingsEvent> NotifySettingsWidget::ParseVnt(const Json::Value &data)
{
    using namespace NotifySettingsWidgetFile;
    QList<NotifySettingsEvent> events;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    if (!list.isArray()) {
        return events;
    }
    // A type is the key of its mask in the save: a repeated type keeps its first element, as
    // a repeated CRVM name does (a second row under the same key would never be clean).
    QSet<QString> types;
    for (const Json::Value &element : list) {
        // The limit counts the events kept, so repeated types do not use it up.
        if (events.size() >= kMaxEvents) {
            break;
        }
        NotifySettingsEvent event(NS_CATEGORY_VNT);
        NotifyUtils::JsonToEvent(event, element);
        if (types.contains(event.name)) {
            continue;
        }
        types.insert(event.name);
        events.append(event);
    }
    // Groups and types are compared as numbers: "2" comes before "10", which text order would turn
    // round. Equal keys stay in the order of the reply.
    std::stable_sort(events.begin(), events.end(), [](const NotifySettingsEvent &a, const NotifySettingsEvent &b) {
        const int groupA = Number(a.group);
        const int groupB = Number(b.group);
        return groupA != groupB ? groupA < groupB : Number(a.name) < Number(b.name);
    });
    return events;
}

QList<NotifySettingsEvent> NotifySettingsWidget::ParseCrvm(const Json::Value &data)
{
    using namespace NotifySettingsWidgetFile;
    QList<NotifySettingsEvent> events;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "All");
    if (!list.isArray()) {
        return events;
    }
    QSet<QString> names;
    for (const Json::Value &element : list) {
        if (events.size() >= kMaxEvents) {
            break;
        }
        NotifySettingsEvent event(NS_CATEGORY_CRVM);
        NotifyUtils::JsonToEvent(event, element);
        if (names.contains(event.name)) {
            continue;
        }
        names.insert(event.name);
        events.append(event);
    }
    // Uses the event's own operator<. The order matters beyond looks, because ResetGridItem()
    // starts a new group row whenever the group changes from one event to the next.
    std::stable_sort(events.begin(), events.end());
    return events;
}

void NotifySettingsWidget::HandleVntLoadResponse(bool success, const Json::Value &data)
{
    // A failed load leaves the old list and its rows as they are.
    if (!success) {
        ShowFailed();
        return;
    }
    m_vntEvents = ParseVnt(data);
    // The list of a category that is not on show is just stored; SlotResetGrid() draws it when the
    // user switches over.
    if (m_category == NS_CATEGORY_VNT) {
        SlotResetGrid();
    }
}

void NotifySettingsWidget::HandleCrvmLoadResponse(bool success, const Json::Value &data)
{
    if (!success) {
        ShowFailed();
        return;
    }
    m_crvmEvents = ParseCrvm(data);
    if (m_category == NS_CATEGORY_CRVM) {
        SlotResetGrid();
    }
}

void NotifySettingsWidget::ShowFailed()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Refresh ----

void NotifySettingsWidget::SlotRefresh()
{
    emit SigMask(true);
    // The rebuild empties the filter box, so its index is kept here for the callback to restore.
    m_savedFilterIndex = m_filter->currentIndex();
    if (m_category == NS_CATEGORY_CRVM) {
        RefreshCrvm();
    } else {
        RefreshVnt();
    }
}

void NotifySettingsWidget::RefreshVntBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Refresh vnt back, success = [%d], response = [%s]", success,
             VTRYJson::Write(data).c_str());
    m_loadVntReqId = 0;
    // Holds the filter's signals back to the end of the method, so that restoring the index does
    // not run SlotFilterIndexChanged(). The blockers inside SlotResetGrid() put back the blocked
    // state they found and do not lift this one.
    const QSignalBlocker blocker(m_filter);
    m_table->setUpdatesEnabled(false);
    HandleVntLoadResponse(success, data);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Restore filter index [%d]", m_savedFilterIndex);
    m_filter->setCurrentIndex(m_savedFilterIndex);
    m_filter->CommitChange();
    // With the signals blocked, nothing else applies the restored index to the proxy, the page
    // total and the buttons.
    SlotSetFilterGroup();
    m_table->setUpdatesEnabled(true);
    emit SigUnmask();
}

void NotifySettingsWidget::RefreshCrvmBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Refresh crvm back, success = [%d], response = [%s]", success,
             VTRYJson::Write(data).c_str());
    m_loadCrvmReqId = 0;
    // The filter's signals are held back for the same reason as in RefreshVntBack(), and
    // SlotSetFilterGroup() is called by hand below.
    const QSignalBlocker blocker(m_filter);
    m_table->setUpdatesEnabled(false);
    HandleCrvmLoadResponse(success, data);
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Restore filter index [%d]", m_savedFilterIndex);
    m_filter->setCurrentIndex(m_savedFilterIndex);
    m_filter->CommitChange();
    SlotSetFilterGroup();
    m_table->setUpdatesEnabled(true);
    emit SigUnmask();
}

// ---- The table ----

QList<NotifySettingsEvent> &NotifySettingsWidget::CurrentEvents()
{
    // Returned by reference: CommitChange() writes the new flags into the list itself.
    return m_category == NS_CATEGORY_CRVM ? m_crvmEvents : m_vntEvents;
}

void NotifySettingsWidget::SlotResetGrid()
{
    // m_category changes here and nowhere else, so until this point it names the category whose
    // rows are in the table. SlotCategSelected() and SlotRevertCateg() rely on that. A missing
    // entry or a key other than CRVM's counts as VNT.
    const Json::Value *entry = m_tree->GetEntryData();
    const int category = entry ? NotifySettingsWidgetFile::Number(QString::fromStdString(JsonIn(*entry, "entry", "")))
                               : 0;
    m_category = category == NS_CATEGORY_CRVM ? NS_CATEGORY_CRVM : NS_CATEGORY_VNT;
    {
        // Clearing and refilling the box changes its index, which would otherwise run
        // SlotFilterIndexChanged() in the middle of the rebuild.
        const QSignalBlocker blocker(m_filter);
        m_filter->clear();
        m_filter->addItem(StrTable::LoadStr(StrTable::vtry_common_common_all), QStringLiteral("0"));
        m_filter->Reset();
    }
    // Deletes the old items, so the pointers in m_groupRows and m_cells are stale until
    // ResetGridItem() clears them; nothing may use them in between.
    m_model->removeRows(0, m_model->rowCount());
    UpdateGridHeader();
    // The rows go in as one layout change: row by row, the grouped proxy would look for the
    // group rows again after every insertion.
    emit m_model->layoutAboutToBeChanged();
    {
        // The block ends before layoutChanged() is emitted: inside it, the signal would be
        // swallowed and the proxy would not learn of the new rows.
        const QSignalBlocker blocker(m_model);
        ResetGridItem();
        ResetExpandStatus();
    }
    emit m_model->layoutChanged();
    // Row 0 is a group row, so row 1 is the first event when the first group is unfolded.
    m_table->selectRow(1);
    m_filterModel->invalidate();
    UpdatePageTotal(false);
    SlotUpdateBtnEdit();
}

void NotifySettingsWidget::UpdateGridHeader()
{
    // The CMS column needs both conditions: the CRVM category on show and m_crvmJoinCms set.
    // SlotUpdateCrvmJoinCms() calls this again when the flag changes.
    m_table->setColumnHidden(NotifySettingsWidgetFile::kColumnCms, m_category == NS_CATEGORY_VNT || !m_crvmJoinCms);
}

void NotifySettingsWidget::ResetGridItem()
{
    // The maps point to items that are already deleted, and m_changes refers to edits made in the
    // old cells, so all three start empty.
    m_groupRows.clear();
    m_cells.clear();
    m_changes.clear();
    QString previous;
    bool first = true;
    const QSignalBlocker blocker(m_filter);
    for (const NotifySettingsEvent &event : CurrentEvents()) {
        // An invalid event gets no row and no entry in m_cells; IsDirty() passes over it for that
        // reason.
        if (!event.IsItemValid()) {
            continue;
        }
        // A group row is added where the group differs from the one before: events of groups 1, 1,
        // 2 give the rows group 1, event, event, group 2, event. The flag covers the first event,
        // whose group could be empty and so equal to the initial text.
        if (first || event.group != previous) {
            first = false;
            const QString groupTitle = event.GetGroupTitle();
            QStandardItem *group = MakeGroupItem(event.group, true);
            group->setData(groupTitle, Qt::DisplayRole);
            m_model->appendRow(group);
            // Entries follow "all" at index 0 and carry the group key as data, which
            // SlotSetFilterGroup() reads back.
            m_filter->addItem(groupTitle, event.group);
            m_groupRows.insert(event.group, group);
            previous = event.group;
        }
        const QString title = event.GetTypeTitle();
        auto *titleItem = new QStandardItem;
        titleItem->setData(title, Qt::DisplayRole);
        titleItem->setData(title, Qt::ToolTipRole);
        titleItem->setData(event.group, GROUP_ROLE_MEMBER_OF);
        titleItem->setData(event.name, GROUP_ROLE_ITEM_INFO);
        titleItem->setData(event.name, NOTIFY_ROLE_EVENT_NAME);
        titleItem->setData(event.warnPercent, NOTIFY_ROLE_WARN_PERCENT);
        QList<QStandardItem *> row{titleItem};
        // The order of the flags sets the columns: mail 1, sms 2, mobile 3, cms 4. The cells
        // handed to m_cells below depend on the same order.
        for (bool flag : {event.mail, event.sms, event.mobile, event.cms}) {
            auto *cell = new QStandardItem;
            cell->setData(flag, Qt::DisplayRole);
            cell->setData(true, NOTIFY_ROLE_CHECK_CELL);
            row.append(cell);
        }
        // The model owns the items from here on; m_cells just points to them.
        m_model->appendRow(row);
        m_cells.insert(event.name, NotifySettingsItem(row[1], row[2], row[3], row[4]));
    }
}

void NotifySettingsWidget::ResetExpandStatus()
{
    // CRVM groups keep the state that MakeGroupItem() gave them.
    if (m_category != NS_CATEGORY_VNT) {
        return;
    }
    for (QStandardItem *group : qAsConst(m_groupRows)) {
        group->setData(false, GROUP_ROLE_EXPANDED);
    }
    // Folds the VNT groups and then opens groups 1 and 2. A group the server did not report is
    // missing from the map, gives a null pointer and is passed over.
    for (const QString &key : {QStringLiteral("1"), QStringLiteral("2")}) {
        if (QStandardItem *group = m_groupRows.value(key)) {
            group->setData(true, GROUP_ROLE_EXPANDED);
        }
    }
}

void NotifySettingsWidget::UpdatePageTotal(bool filtered)
{
    const int total = m_filterModel->GetRowCount(false, !filtered);
    // The page size equals the row count, so everything fits on one page; an empty table still
    // gets a size of 1, not 0.
    m_pageBar->SetPageSize(qMax(1, total));
    m_pageBar->UpdatePageCount(total);
}

// Brings the cells of one row in line with an event. Cells that already match are not written,
// which spares the views a change signal, and null cells, as for an event without a row, are
// skipped.
void NotifySettingsWidget::SetCells(const NotifySettingsItem &cells, const NotifySettingsEvent &event)
{
    const QList<QPair<QStandardItem *, bool>> pairs{
        {cells.mailItem, event.mail}, {cells.smsItem, event.sms}, {cells.mobileItem, event.mobile}, {cells.cmsItem, event.cms}};
    for (const auto &pair : pairs) {
        if (pair.first && pair.first->data(Qt::DisplayRole).toBool() != pair.second) {
            pair.first->setData(pair.second, Qt::DisplayRole);
        }
    }
}

// ---- Categories and the group filter ----

void NotifySettingsWidget::SelectCategory(int category)
{
    m_tree->ManualSelect(QString::number(category), false);
}

void NotifySettingsWidget::SlotCategSelected()
{
    // The table still shows the category being left, so IsDirty() looks at that one's edits. With
    // edits pending, the rebuild waits for a yes.
    if (!IsDirty()) {
        SlotResetGrid();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifySettingsWidget::SlotResetGrid);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &NotifySettingsWidget::SlotRevertCateg);
    }
}

void NotifySettingsWidget::SlotRevertCateg()
{
    // m_category still names the old category, as no rebuild took place. The signals are blocked
    // so that going back does not ask the question again.
    const QSignalBlocker blocker(m_tree);
    m_tree->ManualSelect(QString::number(m_category), false);
}

void NotifySettingsWidget::SlotFilterIndexChanged()
{
    // Nothing to do without an entry, or when the choice equals the one last committed.
    if (m_filter->currentIndex() == -1 || !m_filter->IsDirty()) {
        return;
    }
    if (!IsDirty()) {
        SlotSetFilterGroup();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &NotifySettingsWidget::SlotSetFilterGroup);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &NotifySettingsWidget::SlotRevertCmbFilter);
    }
}

void NotifySettingsWidget::SlotSetFilterGroup()
{
    // Puts edited cells back to the saved flags, using the m_changes that IsDirty() filled just
    // before. After a reload the list is empty and this does nothing.
    Revert();
    // Makes the new choice the one that SlotRevertCmbFilter() returns to.
    m_filter->CommitChange();
    const int index = m_filter->currentIndex();
    // Index 0 is the "all" entry and -1 means no entry; both show every group.
    if (index <= 0) {
        m_filterModel->ClearFilterGroup();
        UpdatePageTotal(false);
    } else {
        const QString key = m_filter->GetCurrentData().toString();
        // The group is unfolded first, as filtering on a folded group would leave its events out
        // of sight.
        if (QStandardItem *group = m_groupRows.value(key)) {
            group->setData(true, GROUP_ROLE_EXPANDED);
        }
        m_filterModel->SetFilterGroup(key);
        UpdatePageTotal(true);
    }
    SlotUpdateBtnEdit();
}

void NotifySettingsWidget::SlotRevertCmbFilter()
{
    // Blocked so that the step back does not run SlotFilterIndexChanged() again.
    const QSignalBlocker blocker(m_filter);
    m_filter->Revert();
}

void NotifySettingsWidget::SlotUpdateSyncCrvm(bool blSyncCrvm)
{
    if (QTreeWidgetItem *entry = m_tree->FindEntry(NotifySettingsWidgetFile::TreeId(NS_CATEGORY_CRVM))) {
        entry->setHidden(!blSyncCrvm);
    }
    // A hidden category must not stay on show, so the selection moves over to VNT.
    if (!blSyncCrvm && m_category == NS_CATEGORY_CRVM) {
        SelectCategory(NS_CATEGORY_VNT);
    }
}

void NotifySettingsWidget::SlotUpdateCrvmJoinCms(bool blCms)
{
    m_crvmJoinCms = blCms;
    UpdateGridHeader();
}

// ---- Buttons and row actions ----

bool NotifySettingsWidget::IsEventRowSelected() const
{
    // Row 0 is a group row and is ruled out here, as is no selection. Later rows can be group rows
    // too, so callers that need an event also test IsGroupItem().
    return m_table->GetSelectedRow() > 0;
}

// Gives the first column of the selected row, whichever cell of it is current, because the name,
// group and threshold roles are stored there. Without a selection the index is invalid.
QModelIndex NotifySettingsWidget::GetSelectedRowEventIndex() const
{
    const int row = m_table->GetSelectedRow();
    if (row < 0) {
        return QModelIndex();
    }
    const QModelIndex current = m_table->currentIndex();
    const QModelIndex cell = current.isValid() && current.row() == row ? current : m_filterModel->index(row, 0);
    return cell.sibling(cell.row(), 0);
}

// Carries the category, group, title and name of the selected row; the channel flags and the
// threshold are not filled in.
NotifySettingsEvent NotifySettingsWidget::SelectedEvent() const
{
    const QModelIndex cell = GetSelectedRowEventIndex();
    NotifySettingsEvent event{static_cast<NS_CATEGORY_KEY>(m_category)};
    event.group = cell.data(GROUP_ROLE_MEMBER_OF).toString();
    event.title = cell.data(Qt::DisplayRole).toString();
    event.name = cell.data(GROUP_ROLE_ITEM_INFO).toString();
    return event;
}

void NotifySettingsWidget::SlotUpdateBtnEdit()
{
    using namespace NotifySettingsWidgetFile;
    const bool selected = IsEventRowSelected() && !IsGroupItem(GetSelectedRowEventIndex());
    const QModelIndex cell = GetSelectedRowEventIndex();
    const bool vnt = m_category == NS_CATEGORY_VNT;
    // An invalid index or a group row gives a value other than the daily type unless its data says
    // 73, and the flag is combined with the selection below.
    const bool daily = Number(cell.data(GROUP_ROLE_ITEM_INFO).toString()) == kTypeDailyArchive;
    m_editBtn->setEnabled(selected);
    // Batch editing needs no selected event, so with a VNT group row selected the menu and batch
    // entry are on while its edit entry is off. With type 73 selected all three are off, though
    // the message can still be edited.
    const bool schedule = vnt && (!selected || !daily);
    m_scheduleBtn->setEnabled(schedule);
    m_batchEdit->setEnabled(schedule);
    m_scheduleEdit->setEnabled(selected && vnt && !daily);
    // Just the events of the external group have a command to show.
    m_commandBtn->setEnabled(selected && cell.data(GROUP_ROLE_MEMBER_OF).toString() == QLatin1String(kExternalGroup));
}

void NotifySettingsWidget::SlotShowEditNotification()
{
    const QModelIndex current = m_table->currentIndex();
    // Serves the edit button and a double click alike. Only the title column opens the editor, so
    // a double click on a channel cell has no effect here.
    if (!current.isValid() || current.column() != 0 || !IsEventRowSelected() || IsGroupItem(current)) {
        return;
    }
    auto *editor = new NotifySettingsEditMessage(SelectedEvent());
    editor->ShowAsModalWindow(GetAppWindow(this));
}

void NotifySettingsWidget::SlotShowEditSchedule()
{
    // A group row below the first would pass this test; the menu entry is disabled for those by
    // SlotUpdateBtnEdit().
    if (!IsEventRowSelected()) {
        return;
    }
    const NotifySettingsEvent event = SelectedEvent();
    VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_INFO, "Notify settings event's type [%s]", event.name.toUtf8().constData());
    auto *editor = new NotifySettingsEditSchedule(event);
    editor->ShowAsModalWindow(GetAppWindow(this));
    editor->Load();
}

void NotifySettingsWidget::SlotShowBatchEditWizard()
{
    // Works on the VNT list in either category, but its menu entry is enabled for VNT alone.
    auto *wizard = new NotifySettingsBatchEdit(m_vntEvents, GetAppCrvId(this));
    wizard->ShowAsModalWindow(GetAppWindow(this));
    wizard->LoadProfile();
}

void NotifySettingsWidget::SlotShowWarnPercent()
{
    const QModelIndex cell = GetSelectedRowEventIndex();
    // The threshold is stored in the title cell of an event; a group row has none.
    if (!cell.isValid() || IsGroupItem(cell)) {
        return;
    }
    auto *dialog = new NotifySettingsWarnPercent(cell.data(NOTIFY_ROLE_EVENT_NAME).toString(),
                                                 cell.data(NOTIFY_ROLE_WARN_PERCENT).toInt());
    connect(dialog, &NotifySettingsWarnPercent::SigUpdateWarnPercent, this, &NotifySettingsWidget::SlotUpdateWarnPercent);
    dialog->ShowAsModalWindow(GetAppWindow(this));
}

void NotifySettingsWidget::SlotUpdateWarnPercent(int Percent)
{
    const QModelIndex cell = GetSelectedRowEventIndex();
    if (!cell.isValid()) {
        return;
    }
    const QList<QStandardItem *> found = m_model->findItems(cell.data(Qt::DisplayRole).toString(), Qt::MatchExactly, 0);
    if (!found.isEmpty()) {
        // The dialog has already saved the value. Storing it in the item lets the dialog start
        // from it when it is opened again.
        found.first()->setData(Percent, NOTIFY_ROLE_WARN_PERCENT);
    }
    update();
}

void NotifySettingsWidget::SlotShowTriggerPathWin()
{
    using namespace NotifySettingsWidgetFile;
    const QModelIndex cell = GetSelectedRowEventIndex();
    // A group row or an empty selection has no event name, which gives 0 and ends below.
    const int type = Number(cell.data(NOTIFY_ROLE_EVENT_NAME).toString());
    // Ten external events exist; any other type has no command.
    if (type < kExternalFirst || type > kExternalLast) {
        return;
    }
    // The window counts its events from 1: type 35 opens number 1, type 44 number 10.
    auto *window = new BorvExtDevCmdWin(type - kExternalFirst + 1);
    window->ShowAsModalWindow(GetAppWindow(this));
    window->UpdateContent(GetAppCrvId(this));
}

// ---- Dirty check, commit, revert, reset ----

bool NotifySettingsWidget::IsDirty()
{
    // Rebuilds m_changes on each call, so the result is more than a yes or no: the save,
    // CommitChange() and Revert() work on the list left here.
    m_changes.clear();
    for (const NotifySettingsEvent &event : CurrentEvents()) {
        const auto found = m_cells.constFind(event.name);
        // Events without a row cannot have been edited.
        if (found == m_cells.constEnd() || found->IsEmpty()) {
            continue;
        }
        const bool mail = found->mailItem->data(Qt::DisplayRole).toBool();
        const bool sms = found->smsItem->data(Qt::DisplayRole).toBool();
        const bool mobile = found->mobileItem->data(Qt::DisplayRole).toBool();
        const bool cms = found->cmsItem->data(Qt::DisplayRole).toBool();
        if (mail != event.mail || sms != event.sms || mobile != event.mobile || cms != event.cms) {
            // The change carries all four flags as the cells show them, not just the one that
            // differs, and is added in list order.
            m_changes.append(NotifySettingsEvent(event.category, event.name, mail, sms, mobile, cms));
        }
    }
    return !m_changes.isEmpty();
}

bool NotifySettingsWidget::IsDefault()
{
    return true;
}

void NotifySettingsWidget::CommitChange()
{
    QList<NotifySettingsEvent> &events = CurrentEvents();
    int change = 0;
    // One pass is enough because m_changes has the order of the list: with events a, b, c, d and
    // changes b, d, index 1 takes the first change, index 3 the second, and the loop ends. Sorting
    // either list in between would make it miss changes.
    for (int i = 0; i < events.size() && change < m_changes.size(); ++i) {
        if (events[i].name == m_changes[change].name) {
            events[i].SetFilter(m_changes[change]);
            ++change;
        }
    }
    m_changes.clear();
}

void NotifySettingsWidget::Revert()
{
    const QList<NotifySettingsEvent> &events = CurrentEvents();
    int change = 0;
    for (int i = 0; i < events.size() && change < m_changes.size(); ++i) {
        if (events[i].name == m_changes[change].name) {
            // The list still holds the saved flags, so the cells are reset from it. Matching works
            // in one pass, as in CommitChange().
            SetCells(m_cells.value(events[i].name), events[i]);
            ++change;
        }
    }
    m_changes.clear();
}

void NotifySettingsWidget::Reset()
{
    // Aborted first, so that a late answer does not refill the lists cleared below.
    AbortAll();
    m_vntEvents.clear();
    m_crvmEvents.clear();
    m_changes.clear();
    // With VNT already on show there is no category to change, so the grid is rebuilt directly;
    // otherwise the change is made through the tree.
    if (m_category == NS_CATEGORY_VNT) {
        SlotResetGrid();
        m_filterModel->ClearFilterGroup();
    } else {
        SelectCategory(NS_CATEGORY_VNT);
    }
}

// ---- Saving ----

Json::Value NotifySettingsWidget::BuildVntSaveParam(const QList<NotifySettingsEvent> &base,
                                                    const QList<NotifySettingsEvent> &changes)
{
    // The "Set" request takes one mask per type, keyed by the type, for unchanged types too. The
    // changes come second and overwrite the base: a base of 35 and 36 with a change of 36 gives
    // two keys, the second with the edited flags.
    Json::Value params(Json::objectValue);
    for (const QList<NotifySettingsEvent> *list : {&base, &changes}) {
        for (const NotifySettingsEvent &event : *list) {
            Json::Value mask;
            NotifyUtils::EventToJson(mask, event);
            params[event.name.toStdString()] = mask;
        }
    }
    return params;
}

Json::Value NotifySettingsWidget::BuildCrvmSaveParam(const QList<NotifySettingsEvent> &changes)
{
    // Unlike the VNT map, this holds the changed events alone, as an array under "settings".
    Json::Value settings(Json::arrayValue);
    for (const NotifySettingsEvent &event : changes) {
        Json::Value element(Json::objectValue);
        NotifyUtils::EventToJson(element, event);
        settings.append(element);
    }
    Json::Value params(Json::objectValue);
    params["settings"] = settings;
    return params;
}

void NotifySettingsWidget::GetSaveVntParam(Json::Value &params)
{
    // Needs m_freshVnt from SaveReadBack() and m_changes from the IsDirty() call in SlotSave().
    params = BuildVntSaveParam(m_freshVnt, m_changes);
}

void NotifySettingsWidget::GetSaveCrvmParam(Json::Value &params)
{
    params = BuildCrvmSaveParam(m_changes);
}

void NotifySettingsWidget::SlotSave()
{
    // Besides deciding whether to go on, this fills m_changes for the request.
    if (!IsDirty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    emit SigMask(true);
    if (m_category == NS_CATEGORY_CRVM) {
        Json::Value params;
        GetSaveCrvmParam(params);
        SendSet(params);
        return;
    }
    // The full map is built from what the server holds now, not from the last load.
    Send(m_saveReqId, NotifySettingsWidgetFile::kVntApi, "Get", Json::Value(), &NotifySettingsWidget::SaveReadBack);
}

void NotifySettingsWidget::SaveReadBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared before SendSet(), which uses the same member and would otherwise abort the finished
    // read.
    m_saveReqId = 0;
    // Without the array, ParseVnt() would return an empty base and the map would hold nothing but
    // the edits. Stopping here sends nothing and leaves the edits in the cells.
    if (!success || !VTRYJson::MemberOrNull(data, "list").isArray()) {
        emit SigUnmask();
        ShowFailed();
        return;
    }
    // Kept as a member because SaveBack() needs it again to bring the other rows up to date.
    m_freshVnt = ParseVnt(data);
    Json::Value params;
    GetSaveVntParam(params);
    SendSet(params);
}

void NotifySettingsWidget::SendSet(const Json::Value &params)
{
    using namespace NotifySettingsWidgetFile;
    if (m_category == NS_CATEGORY_CRVM) {
        Send(m_saveReqId, kCrvmApi, "set", params, &NotifySettingsWidget::SaveBack);
    } else {
        Send(m_saveReqId, kVntApi, "Set", params, &NotifySettingsWidget::SaveBack);
    }
}

void NotifySettingsWidget::SaveBack(bool success, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    emit SigUnmask();
    // After a failure m_changes and the cells stay as they are, so the user can save again.
    if (!success) {
        ShowFailed();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_setting_applied), ICON_TYPE_NONE, MSG_BTNS_OK);
    QSet<QString> changed;
    // The names are collected now, because CommitChange() empties m_changes.
    for (const NotifySettingsEvent &change : qAsConst(m_changes)) {
        changed.insert(change.name);
    }
    CommitChange();
    // The CRVM save sent just its changes and read nothing back, so there is nothing more to
    // merge.
    if (m_category != NS_CATEGORY_VNT) {
        return;
    }
    // The types another administrator changed before the save now hold the masks read then.
    QHash<QString, NotifySettingsEvent> fresh;
    for (const NotifySettingsEvent &event : qAsConst(m_freshVnt)) {
        fresh.insert(event.name, event);
    }
    for (NotifySettingsEvent &event : m_vntEvents) {
        const auto found = fresh.constFind(event.name);
        // Edited types are left out: the masks in m_freshVnt were read before the save and would
        // undo the edit in the list and the cells. A type missing from that reply keeps what it
        // has.
        if (changed.contains(event.name) || found == fresh.constEnd()) {
            continue;
        }
        // The list and the cells are updated together; if one lagged behind, IsDirty() would
        // report an edit the user did not make.
        event.SetFilter(*found);
        SetCells(m_cells.value(event.name), event);
    }
    m_freshVnt.clear();
}
