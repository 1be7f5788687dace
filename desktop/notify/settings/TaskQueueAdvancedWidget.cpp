/*
 * Edits which notification types are shown, in a table grouped by category. A reply to GetSetting
 * is copied to m_settings, tagged with categories and sorted by them; UpdateGrid rebuilds the
 * source model from that copy, and the filter model on top folds and narrows the view. Edits live
 * only in the model's check column until a save succeeds: IsDirty compares it with m_settings,
 * GetSaveParam merges the two, CommitChange writes it back, and Revert rebuilds the rows from
 * m_settings. m_shownCateg holds the category on view, so a change of the filter can be recognised
 * and taken back.
 */
#include "desktop/notify/settings/TaskQueueAdvancedWidget.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppUtils.h"
#include "desktop/HelpUtils.h"
#include "desktop/notify/settings/TaskQueueAdvDelegate.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace TaskQueueAdvancedWidgetFile {
const char kApi[] = "BORV.Vantory.TaskQueue";
// The code behind this check reads these three members with asString, asInt and asBool and tests
// nothing again, so a member used later in the same way belongs in the rule.
const char kReplyRule[] =
    "{type: array, element: {type: object, required: {logTypeKey: string, logGrp: int, blShow: bool}}}";
// Added to each record on arrival and used for sorting and grouping. It stays local: GetSaveParam
// copies its two members by name, so this one is not sent.
const char kCategMember[] = "grpCateg";
// The window flags the settings window does without: 2 and 128 of the standard app flags.
constexpr int kClearedFlags = 130;

struct CategRow
{
    TASK_TYPE_MSG_CATEG categ;
    StrTable::StringID title;
    // The add-on service that must be on; 0 for none, -1 for an analytics host.
    int service;
};

// ShowMsgCateg and CategTitleId use the enum value as the index, so the rows must follow the enum
// from TASK_MSG_CATEG_ALL to the last value before TASK_MSG_CATEG_END, without gaps. A new
// category needs its row at the matching place and a case in CategOfLogGroup.
const CategRow kCategs[] = {
    {TASK_MSG_CATEG_ALL, StrTable::vtry_common_common_all, 0},
    {TASK_MSG_CATEG_SYSTEM, StrTable::vtry_common_system, 0},
    {TASK_MSG_CATEG_CAMERA, StrTable::vtry_common_common_camera, 0},
    {TASK_MSG_CATEG_IOMODULE, StrTable::vtry_common_common_iomodule, ADDON_SERVICE_IOMODULE},
    {TASK_MSG_CATEG_LMX, StrTable::vtry_common_common_lmx, ADDON_SERVICE_LUMENBOX},
    {TASK_MSG_CATEG_CMS, StrTable::vtry_common_common_central_management, ADDON_SERVICE_CMS},
    {TASK_MSG_CATEG_ACCESS_CONTROL, StrTable::axis_access_controller_access_control, ADDON_SERVICE_DOOR},
    {TASK_MSG_CATEG_ROTATION, StrTable::camera_rotation, 0},
    {TASK_MSG_CATEG_HOME_MODE, StrTable::home_mode_home_mode, 0},
    {TASK_MSG_CATEG_VIDEO_ANALYTICS, StrTable::video_analytics_video_analytics, -1},
    {TASK_MSG_CATEG_TRANSACTIONS, StrTable::transactions_transactions, ADDON_SERVICE_TRANSACTIONS},
    {TASK_MSG_CATEG_ARCHIVING, StrTable::archive_kestoria, ADDON_SERVICE_ARCHIVING},
    {TASK_MSG_CATEG_SPEAKER, StrTable::ip_speaker_ip_speaker_speaker, ADDON_SERVICE_IPSPEAKER},
    {TASK_MSG_CATEG_TIME_LAPSE, StrTable::time_lapse_time_lapse, ADDON_SERVICE_TIMELAPSE},
    {TASK_MSG_CATEG_LIVE_BROADCAST, StrTable::youtube_live_youtube_live, ADDON_SERVICE_LIVE_BROADCAST},
    {TASK_MSG_CATEG_OTHERS, StrTable::options_others, 0},
};

// The enum value as decimal text is the group key everywhere: in the group rows, in the member
// rows' GROUP_ROLE_MEMBER_OF, in m_groups and in the expand maps. Titles would not do, because
// they change with the language.
QString Key(TASK_TYPE_MSG_CATEG categ)
{
    return QString::number(static_cast<int>(categ));
}

QString TypeKeyOf(const Json::Value &record)
{
    return QString::fromStdString(record["logTypeKey"].asString());
}

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}
}  // namespace TaskQueueAdvancedWidgetFile

TaskQueueAdvancedWidget::TaskQueueAdvancedWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_DESKTOP_NOTIFY_SETTING, serverId, screen, WINDOW_MARGIN_TYPE(1))
{
    ClearWindowFlag(TaskQueueAdvancedWidgetFile::kClearedFlags);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TASK_QUEUE_ADVANCED_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::taskqueue_desktop_notification_setting));
    // These two adapters are made once and serve every load and save; Refresh makes a new one for
    // each call.
    m_loadCallback = QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<TaskQueueAdvancedWidget>(this, &TaskQueueAdvancedWidget::CallbackLoad));
    m_saveCallback = QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<TaskQueueAdvancedWidget>(this, &TaskQueueAdvancedWidget::CallbackSave));
    InitUi();
    // Fills the filter box and sets the texts of widgets that InitUi has just created, so the two
    // calls cannot change places.
    RetranslateUi();
}

TaskQueueAdvancedWidget::~TaskQueueAdvancedWidget() = default;

// Turns the log group number of a record into a table category; 0 and 9 share the system category.
// A number not listed, such as 3, gives TASK_MSG_CATEG_UNKNOWN: its records get no row but stay in
// m_settings and go back with their value unchanged on save.
TASK_TYPE_MSG_CATEG TaskQueueAdvancedWidget::CategOfLogGroup(int logGroup)
{
    switch (logGroup) {
        case 0:
        case 9:
            return TASK_MSG_CATEG_SYSTEM;
        case 2:
            return TASK_MSG_CATEG_CAMERA;
        case 16:
            return TASK_MSG_CATEG_IOMODULE;
        case 4:
            return TASK_MSG_CATEG_LMX;
        case 1:
            return TASK_MSG_CATEG_CMS;
        case 20:
            return TASK_MSG_CATEG_ACCESS_CONTROL;
        case 19:
            return TASK_MSG_CATEG_ROTATION;
        case 21:
            return TASK_MSG_CATEG_HOME_MODE;
        case 22:
            return TASK_MSG_CATEG_VIDEO_ANALYTICS;
        case 23:
            return TASK_MSG_CATEG_TRANSACTIONS;
        case 24:
            return TASK_MSG_CATEG_ARCHIVING;
        case 26:
            return TASK_MSG_CATEG_SPEAKER;
        case 27:
            return TASK_MSG_CATEG_TIME_LAPSE;
        case 29:
            return TASK_MSG_CATEG_LIVE_BROADCAST;
        case 15:
            return TASK_MSG_CATEG_OTHERS;
        default:
            return TASK_MSG_CATEG_UNKNOWN;
    }
}

bool TaskQueueAdvancedWidget::ShowMsgCateg(TASK_TYPE_MSG_CATEG categ)
{
    // Keeps the index below inside the array; unknown and end values have no row there.
    if (categ < TASK_MSG_CATEG_ALL || categ >= TASK_MSG_CATEG_END) {
        return false;
    }
    const int service = TaskQueueAdvancedWidgetFile::kCategs[categ].service;
    // -1 is a marker and not a service number, so it has to be dealt with before the cast below.
    if (service < 0) {
        return AppUtils::IsCrvHasQva(0);
    }
    return service == 0 || GlobalStore::GetAppsStatus()->IsServiceEnabled(ADDON_SERVICE(service));
}

int TaskQueueAdvancedWidget::CategTitleId(TASK_TYPE_MSG_CATEG categ)
{
    if (categ < TASK_MSG_CATEG_ALL || categ >= TASK_MSG_CATEG_END) {
        return -1;
    }
    return TaskQueueAdvancedWidgetFile::kCategs[categ].title;
}

void TaskQueueAdvancedWidget::InitUi()
{
    QWidget *content = GetContent();
    QBoxLayout *layout = GetContentLayout();
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *bar = new BorvButtonBar(content);
    m_saveBtn = new BorvButton(bar);
    bar->AddButton(m_saveBtn);
    connect(m_saveBtn, &BorvButton::clicked, this, &TaskQueueAdvancedWidget::SlotSave);
    m_filter = new BorvComboBox(bar);
    m_filter->setMinimumWidth(
        TaskQueueAdvancedWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_CMB_FILTER_WIDTH));
    m_filter->setFocusPolicy(Qt::ClickFocus);
    bar->AddRightButton(m_filter);
    // The signal also comes when code moves the index, not just the user. That is why
    // RetranslateUi blocks it during the fill and why the slot first compares categories.
    connect(m_filter, QOverload<int>::of(&BorvComboBox::currentIndexChanged), this,
            &TaskQueueAdvancedWidget::SlotFilterIndexChanged);
    layout->addWidget(bar);

    // Column 0 holds the type key as display text and the description as tooltip; column 1 holds
    // the check state as a bool in its display data. IsDirty and ApplyDataChanges read exactly
    // these, so a change of role or column must reach them too.
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(1, m_model, false);

    m_filterModel = new BorvGroupFilterModel(this);
    // Settings are read from m_model and not through the filter, so rows that are folded away or
    // filtered out still count for the dirty check and the save.
    m_filterModel->setSourceModel(m_model);
    m_table = CreateGridBorvTable(content, true);
    auto *header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(header);
    m_table->setModel(m_filterModel);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->SetSpanGroupRowEnabled(true);
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(
        0, TaskQueueAdvancedWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_CATEG_STRETCH));
    m_table->SetColumnStretch(
        1, TaskQueueAdvancedWidgetFile::SkinInt(SKIN_DESKTOP::TASK_QUEUE_COL_TOGGLE_STRETCH));
    connect(this, &TaskQueueAdvancedWidget::SigUpdateHeader, header,
            &BorvCheckBoxHeaderView::SlotUpdateCheckStat);

    m_delegate = new TaskQueueAdvDelegate(m_table, content);
    m_table->setItemDelegate(m_delegate);
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, this,
            &TaskQueueAdvancedWidget::SlotClearSelection);
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, this,
            &TaskQueueAdvancedWidget::SlotStoreExpandState, Qt::DirectConnection);
    // Queued: the stored state is written before the table folds or unfolds.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel,
            &BorvGroupFilterModel::SlotSetGroupExpand, Qt::QueuedConnection);

    m_page = new BorvCategoryPage(content, false, false, true);
    m_page->SetGridWidget(m_table);
    m_page->SetButtonBarVisible(false);
    m_page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &TaskQueueAdvancedWidget::SlotPageBtnClicked);
    layout->addWidget(m_page);
}

void TaskQueueAdvancedWidget::SetFilterText(BorvComboBox *filter)
{
    // The first call adds the entries. Later ones, after a language change, only give them new
    // titles, so their order and data stay as they are.
    const bool fill = filter->count() == 0;
    for (const TaskQueueAdvancedWidgetFile::CategRow &row : TaskQueueAdvancedWidgetFile::kCategs) {
        if (!ShowMsgCateg(row.categ)) {
            continue;
        }
        const QString title = StrTable::LoadStr(row.title);
        if (fill) {
            // The category travels as item data because hidden categories shift the positions:
            // with I/O modules off and the row after it on, entry 3 holds category 4.
            filter->addItem(title, static_cast<int>(row.categ));
        } else {
            const int index = filter->findData(static_cast<int>(row.categ), Qt::UserRole, Qt::MatchExactly);
            if (index >= 0) {
                filter->setItemText(index, title);
            }
        }
    }
}

void TaskQueueAdvancedWidget::SendGetSetting(const char *logText, QSharedPointer<BorvWebApiCallback> callback)
{
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "%s", logText);
    SendWebApi(QString::fromLatin1(TaskQueueAdvancedWidgetFile::kApi), QStringLiteral("GetSetting"), 1, 0,
               Json::Value(), callback);
}

// The plain load: its callback unfolds the system group and folds the others, whereas Refresh
// keeps the fold states and the chosen category.
void TaskQueueAdvancedWidget::Load()
{
    emit SigMask();
    SendGetSetting("Load, Sending taskqueue get setting web api", m_loadCallback);
}

void TaskQueueAdvancedWidget::Refresh()
{
    emit SigMask();
    SendGetSetting("Refresh, Sending taskqueue get setting web api",
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TaskQueueAdvancedWidget>(
                       this, &TaskQueueAdvancedWidget::CallbackRefresh)));
}

void TaskQueueAdvancedWidget::CallbackLoad(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Load back, success = [%d], reponse = [%s]", success,
             VTRYJson::Write(data).c_str());
    if (success) {
        ReloadGridTableWithData(data, false);
    }
    // Outside the condition on purpose: a failed request must lift the mask as well, or the window
    // would stay blocked. The rows shown before then remain.
    emit SigUnmask();
}

void TaskQueueAdvancedWidget::CallbackRefresh(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG, "Refresh back, success = [%d], reponse = [%s]", success,
             VTRYJson::Write(data).c_str());
    if (success) {
        // Leaves m_shownCateg at "all". For any other entry the signal sent next therefore looks
        // like a change to SlotFilterIndexChanged, and with rows just built from m_settings there
        // is no edit to ask about. For the "all" entry the categories match and nothing more
        // happens.
        ReloadGridTableWithData(data, true);
        // The rebuild shows every category: apply the chosen one again.
        emit m_filter->currentIndexChanged(m_filter->currentIndex());
    }
    emit SigUnmask();
}

void TaskQueueAdvancedWidget::ReloadGridTableWithData(const Json::Value &data, const bool &keepExpand)
{
    // Validate returns 0 for a match. On a mismatch the method leaves before touching anything, so
    // the settings and rows from the last good reply stay.
    if (VTRYJson::Validate(TaskQueueAdvancedWidgetFile::kReplyRule, data) != 0) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_ERROR,
                 "Message advance reload with wrong json format, reload grid table abort");
        return;
    }
    m_settings.assign(data.begin(), data.end());
    for (Json::Value &record : m_settings) {
        const int group = record["logGrp"].asInt();
        TASK_TYPE_MSG_CATEG categ = CategOfLogGroup(group);
        if (categ == TASK_MSG_CATEG_UNKNOWN) {
            VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_WARNING, "%s: Unhandled category type '%d'",
                     "AddGrpCategProperty", group);
        }
        record[TaskQueueAdvancedWidgetFile::kCategMember] = static_cast<int>(categ);
    }
    // InsertItems expects the records of a category to lie side by side. Log groups 2, 0, 2 are
    // camera, system, camera and become system, camera, camera; the stable sort keeps the two
    // camera records in the order of the reply.
    std::stable_sort(m_settings.begin(), m_settings.end(), [](const Json::Value &a, const Json::Value &b) {
        return a[TaskQueueAdvancedWidgetFile::kCategMember].asInt() <
               b[TaskQueueAdvancedWidgetFile::kCategMember].asInt();
    });
    UpdateGrid(TASK_MSG_CATEG_ALL, keepExpand);
}

// Rebuilds the rows of all shown categories from m_settings, whatever categ is; categ is only
// noted as the one on view, and the narrowing is left to the filter model.
void TaskQueueAdvancedWidget::UpdateGrid(TASK_TYPE_MSG_CATEG categ, bool keepExpand)
{
    // This is what CategOfEntry gives when the filter box has no valid entry.
    if (categ == TASK_MSG_CATEG_END) {
        return;
    }
    QMap<QString, bool> expand;
    for (int value = TASK_MSG_CATEG_SYSTEM; value < TASK_MSG_CATEG_END; ++value) {
        const auto each = TASK_TYPE_MSG_CATEG(value);
        // The fold states live in the group items, so they must be collected before the rows are
        // removed. A category without a group row counts as folded.
        if (keepExpand) {
            QStandardItem *group = GetGroupItem(each);
            expand.insert(TaskQueueAdvancedWidgetFile::Key(each),
                          group ? group->data(GROUP_ROLE_EXPANDED).toBool() : false);
        } else {
            expand.insert(TaskQueueAdvancedWidgetFile::Key(each), each == TASK_MSG_CATEG_SYSTEM);
        }
    }
    // removeRows deletes the group items, so the pointers to them are dropped first and
    // GetGroupItem cannot hand out a dead one.
    m_groups.clear();
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    // Groups before members: InsertItems looks for the group row and gives up with a logged error
    // when there is none.
    InsertGroupItems(TASK_MSG_CATEG_ALL);
    InsertItems(TASK_MSG_CATEG_ALL);
    const QModelIndex corner = m_model->index(0, 1);
    emit SigUpdateHeader(corner, corner);
    m_filterModel->SetGroupExpandMap(expand);
    m_table->setUpdatesEnabled(true);
    m_shownCateg = categ;
    UpdatePageCnt();
}

void TaskQueueAdvancedWidget::InsertGroupItems(TASK_TYPE_MSG_CATEG categ)
{
    if (categ == TASK_MSG_CATEG_END) {
        return;
    }
    QList<TASK_TYPE_MSG_CATEG> categs;
    if (categ != TASK_MSG_CATEG_ALL) {
        categs.append(categ);
    } else {
        for (int value = TASK_MSG_CATEG_SYSTEM; value < TASK_MSG_CATEG_END; ++value) {
            if (ShowMsgCateg(TASK_TYPE_MSG_CATEG(value))) {
                categs.append(TASK_TYPE_MSG_CATEG(value));
            }
        }
    }
    // Row numbers start at 0, which fits only because UpdateGrid has just emptied the model.
    for (int row = 0; row < categs.size(); ++row) {
        QStandardItem *group = MakeGroupItem(TaskQueueAdvancedWidgetFile::Key(categs.at(row)), true);
        group->setText(StrTable::LoadStr(CategTitleId(categs.at(row))));
        m_model->insertRow(row, QList<QStandardItem *>{group, new QStandardItem()});
        // The model owns the item; the map just borrows it and must be cleared whenever the rows
        // go.
        m_groups.insert(TaskQueueAdvancedWidgetFile::Key(categs.at(row)), group);
    }
}

void TaskQueueAdvancedWidget::InsertItems(TASK_TYPE_MSG_CATEG categ)
{
    if (categ == TASK_MSG_CATEG_END) {
        return;
    }
    if (categ == TASK_MSG_CATEG_ALL) {
        // Calls itself once for each category that is shown. Those calls name a single category,
        // so it goes no deeper than one level.
        for (int value = TASK_MSG_CATEG_SYSTEM; value < TASK_MSG_CATEG_END; ++value) {
            if (ShowMsgCateg(TASK_TYPE_MSG_CATEG(value))) {
                InsertItems(TASK_TYPE_MSG_CATEG(value));
            }
        }
        return;
    }
    // The group row has to be searched for, since the members of earlier groups push it down: with
    // three rows under the system group in row 0, the next group has moved from row 1 to row 4.
    int groupRow = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (IsGroupItem(index) && IsItemOfGroup(index, TaskQueueAdvancedWidgetFile::Key(categ))) {
            groupRow = row;
            break;
        }
    }
    if (groupRow < 0) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_ERROR, "Cannot find group: %d", static_cast<int>(categ));
        return;
    }
    // Finds the start of the category's block; the loop below runs until the category changes,
    // which relies on the sorting done at load. Without a record the search ends at cend() and no
    // row is added.
    auto first = std::find_if(m_settings.cbegin(), m_settings.cend(), [categ](const Json::Value &record) {
        return record[TaskQueueAdvancedWidgetFile::kCategMember].asInt() == categ;
    });
    int row = groupRow + 1;
    for (auto it = first;
         it != m_settings.cend() && (*it)[TaskQueueAdvancedWidgetFile::kCategMember].asInt() == categ; ++it) {
        const QString typeKey = TaskQueueAdvancedWidgetFile::TypeKeyOf(*it);
        const int descId = StrTable::LookupStrID(QStringLiteral("log_ui_desc_") + typeKey);
        // A type without a description gets no row. Its record stays in m_settings, so a save
        // sends its old value.
        if (descId < 0) {
            continue;
        }
        auto *name = new QStandardItem(typeKey);
        name->setData(StrTable::LoadStr(descId), Qt::ToolTipRole);
        name->setData(TaskQueueAdvancedWidgetFile::Key(categ), GROUP_ROLE_MEMBER_OF);
        auto *shown = new QStandardItem();
        shown->setData((*it)["blShow"].asBool(), Qt::DisplayRole);
        m_model->insertRow(row++, QList<QStandardItem *>{name, shown});
    }
}

void TaskQueueAdvancedWidget::UpdatePageCnt()
{
    // Counts on the filter model, so callers must have the rows and the filter in place first.
    const int count = m_filterModel->GetRowCount(false, m_filter->currentIndex() == 0);
    m_page->UpdatePageCount(count);
    m_page->ShowEmptyStyle(count <= 0);
}

QStandardItem *TaskQueueAdvancedWidget::GetGroupItem(TASK_TYPE_MSG_CATEG categ) const
{
    // Null for a category without a group row, for example one whose add-on service is off.
    return m_groups.value(TaskQueueAdvancedWidgetFile::Key(categ), nullptr);
}

TASK_TYPE_MSG_CATEG TaskQueueAdvancedWidget::CategOfEntry(int index) const
{
    bool ok = false;
    // An index without an entry, such as -1, has an invalid QVariant as its data; ok is then false
    // and the end value is returned.
    const int value = m_filter->itemData(index).toInt(&ok);
    return ok ? TASK_TYPE_MSG_CATEG(value) : TASK_MSG_CATEG_END;
}

void TaskQueueAdvancedWidget::SlotFilterIndexChanged(int Group)
{
    // Also ends the round trip after a cancelled change: going back to the old entry signals
    // again, this time with the category already on view.
    if (CategOfEntry(Group) == m_shownCateg) {
        return;
    }
    if (!IsDirty()) {
        SlotShowGroup(Group);
        return;
    }
    // The combo box already stands on the new entry while m_shownCateg still names the old one.
    // Nothing else changes until one of the two answers arrives through its signal.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &TaskQueueAdvancedWidget::SlotConfirmedShowGroup);
        connect(box, &BorvMsgWidget::SigNoClicked, this, &TaskQueueAdvancedWidget::SlotCancelledShowGroup);
    }
}

void TaskQueueAdvancedWidget::SlotConfirmedShowGroup()
{
    // The edits must go before the filter moves. Revert already sets m_shownCateg to the new
    // entry, so SlotFilterIndexChanged would see no difference; SlotShowGroup is called directly
    // for that reason.
    Revert();
    SlotShowGroup(m_filter->currentIndex());
}

void TaskQueueAdvancedWidget::SlotCancelledShowGroup()
{
    // Going back to the shown entry must not ask again: it is the shown category.
    m_filter->SelectByData(static_cast<int>(m_shownCateg), -1);
}

void TaskQueueAdvancedWidget::SlotShowGroup(int Idx)
{
    const TASK_TYPE_MSG_CATEG categ = CategOfEntry(Idx);
    // Stops the end value, which lies behind the last category.
    if (categ > TASK_MSG_CATEG_OTHERS) {
        return;
    }
    if (Idx != 0) {
        if (QStandardItem *group = GetGroupItem(categ)) {
            // A single category is always opened, since a folded one would show nothing but its
            // title.
            group->setData(true, GROUP_ROLE_EXPANDED);
        }
        m_filterModel->SetFilterGroup(TaskQueueAdvancedWidgetFile::Key(categ));
    } else {
        // The group items supply the fold states for the full view. The category seen alone was
        // set to open there, so it stays open unless the user folded it meanwhile.
        QMap<QString, bool> expand;
        for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
            expand.insert(it.key(), it.value()->data(GROUP_ROLE_EXPANDED).toBool());
        }
        m_filterModel->SetGroupExpandMap(expand);
        m_filterModel->ClearFilterGroup();
    }
    m_shownCateg = categ;
    UpdatePageCnt();
}

void TaskQueueAdvancedWidget::SlotClearSelection()
{
    m_table->clearSelection();
}

void TaskQueueAdvancedWidget::SlotStoreExpandState(QString strGroup, bool blExpand)
{
    // The group item is the lasting record of the fold state; UpdateGrid and SlotShowGroup read it
    // from there when they build their maps.
    if (QStandardItem *group = m_groups.value(strGroup, nullptr)) {
        group->setData(blExpand, GROUP_ROLE_EXPANDED);
    }
}

void TaskQueueAdvancedWidget::SlotRefresh()
{
    // Works from m_settings alone and sends no request. Check states not yet committed are lost in
    // the rebuild, which is just what Revert needs.
    UpdateGrid(CategOfEntry(m_filter->currentIndex()), true);
}

void TaskQueueAdvancedWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    if (Button == PAGEBAR_BTN_REFRESH) {
        Refresh();
    }
}

// Carries the check states of the member rows over to the records with the same type key. A record
// without a row is left as it is.
void TaskQueueAdvancedWidget::ApplyDataChanges(std::vector<Json::Value> &list) const
{
    QHash<QString, bool> checked;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex name = m_model->index(row, 0);
        if (!IsGroupItem(name)) {
            checked.insert(name.data().toString(), m_model->index(row, 1).data().toBool());
        }
    }
    for (Json::Value &record : list) {
        auto it = checked.constFind(TaskQueueAdvancedWidgetFile::TypeKeyOf(record));
        if (it != checked.cend()) {
            record["blShow"] = it.value();
        }
    }
}

Json::Value TaskQueueAdvancedWidget::GetSaveParam()
{
    // Merged into a copy, because m_settings must stay the saved state until the server has
    // accepted the change; otherwise a failed save would make IsDirty report nothing to save.
    std::vector<Json::Value> copy = m_settings;
    ApplyDataChanges(copy);
    Json::Value params(Json::objectValue);
    Json::Value &data = params["data"] = Json::Value(Json::arrayValue);
    // The complete list is sent, not just the changed types.
    for (const Json::Value &record : copy) {
        Json::Value item(Json::objectValue);
        item["logTypeKey"] = record["logTypeKey"];
        item["blShow"] = record["blShow"];
        data.append(item);
    }
    return params;
}

void TaskQueueAdvancedWidget::SlotSave()
{
    if (!IsDirty()) {
        BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_NO_CHANGE);
        return;
    }
    emit SigMask();
    SendWebApi(QString::fromLatin1(TaskQueueAdvancedWidgetFile::kApi), QStringLiteral("SetSetting"), 1, 0,
               GetSaveParam(), m_saveCallback);
}

void TaskQueueAdvancedWidget::CallbackSave(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    emit SigUnmask();
    if (success) {
        // Comes before the signal, so whoever reacts to it already finds the window without open
        // changes.
        CommitChange();
        emit SigSettingChanged();
        return;
    }
    // After a failure m_settings is untouched and the rows keep the user's edits, so the save can
    // be tried again.
    BorvMsgWidget::ShowErrorMsgBox(this, data);
}

// Compares values and does not track clicks: a type saved as on and now unchecked makes the window
// dirty, and checking it again makes it clean. Rows whose key is not in m_settings are ignored.
bool TaskQueueAdvancedWidget::IsDirty()
{
    QHash<QString, bool> saved;
    for (const Json::Value &record : m_settings) {
        saved.insert(TaskQueueAdvancedWidgetFile::TypeKeyOf(record), record["blShow"].asBool());
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex name = m_model->index(row, 0);
        if (IsGroupItem(name)) {
            continue;
        }
        auto it = saved.constFind(name.data().toString());
        if (it != saved.cend() && it.value() != m_model->index(row, 1).data().toBool()) {
            return true;
        }
    }
    return false;
}

bool TaskQueueAdvancedWidget::IsDefault()
{
    return true;
}

void TaskQueueAdvancedWidget::Reset()
{
}

void TaskQueueAdvancedWidget::Revert()
{
    SlotRefresh();
}

void TaskQueueAdvancedWidget::CommitChange()
{
    // From here on the check states on view are the saved ones, and a later Revert goes back to
    // them.
    ApplyDataChanges(m_settings);
}

QString TaskQueueAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("TaskQ"), QStringLiteral("messages_advanced"));
}

void TaskQueueAdvancedWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(StrTable::LoadStr(StrTable::taskqueue_desktop_notification_setting));
    m_saveBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    {
        // Filling the combo moves its index; that is no choice of the user.
        const QSignalBlocker blocker(m_filter);
        SetFilterText(m_filter);
    }
    m_filter->Reset();
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_log_log_desc), Qt::EditRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::taskqueue_title), Qt::EditRole);
    // The rows hold translated group titles and descriptions as plain text, so they are rebuilt.
    // Unlike the message list, this window keeps its records and needs no request.
    if (m_model->rowCount() > 0) {
        SlotRefresh();
    }
}
