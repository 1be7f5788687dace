/*
 * Shows the profile's notification events as a grouped table with email, SMS and mobile check
 * boxes, and saves the edited set. Each store update for this server makes SlotUpdateUi read the
 * events into m_loaded and rebuild the rows, with m_items mapping an event name to its three
 * cells. Edits live in the cells alone: IsDirty compares them with m_loaded and collects the
 * differences in m_changed, which Revert and SaveParams then use. A good save reloads the store,
 * and the resulting update rebuilds the table and ends the save.
 */
#include "apps/homemode/HomeModeProfileNotify.h"

#include <QSet>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include <json/json.h>

#include "apps/notification/NotifySettingsDelegate.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/mask/BorvDisableMask.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileNotifyFile {
const char kApi[] = "BORV.Vantory.HomeMode";
// The title, three check columns and a last column that InitUi hides. The event rows fill the
// first four.
constexpr int kColumns = 5;
constexpr int kStatusMs = 5000;
// A key that is not a number counts as 0.
int Key(const QString &text)
{
    // The conversion also fails for a number too large for an int, so "99999999999" gives 0 just
    // as "abc" does, and both sort level with "0".
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
}  // namespace HomeModeProfileNotifyFile

// InitUi has to run first, as it creates the delegate and the proxy connected below and the model
// whose headers RetranslateUi sets. The rows come later, with the first store update for this
// server.
HomeModeProfileNotify::HomeModeProfileNotify(QWidget *parent) : QWidget(parent)
{
    InitUi();
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileNotify::SlotUpdateUi);
    }
    // Queued: the click is handled before the group folds or unfolds.
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_proxy, &BorvGroupFilterModel::SlotSetGroupExpand,
            Qt::QueuedConnection);
    RetranslateUi();
}

HomeModeProfileNotify::~HomeModeProfileNotify()
{
    // SaveCallback sets the id back to 0, so only a save still without an answer is aborted.
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

void HomeModeProfileNotify::InitUi()
{
    using namespace HomeModeProfileNotifyFile;
    m_table = CreateGridBorvTable(this, false);
    m_table->setObjectName(QStringLiteral("HomeModeNotifyTable"));
    m_model = new QStandardItemModel(0, kColumns, m_table);
    m_proxy = new BorvGroupFilterModel(this);
    m_proxy->setSourceModel(m_model);
    // Columns 1 to 3 are email, SMS and mobile. The title column and the hidden one get no header
    // check box.
    for (int column = 1; column <= 3; ++column) {
        SetColumnHeaderCheckable(column, m_model, false);
    }
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(m_header);
    // The view shows the proxy, which can leave out rows of folded groups, so a table row number
    // need not be a row number of m_model. The items kept in m_items belong to m_model and need no
    // mapping.
    m_table->setModel(m_proxy);
    m_table->setMinimumSize(667, 390);
    m_delegate = new NotifySettingsDelegate(m_table, this, true);
    m_table->setItemDelegate(m_delegate);
    m_table->SetUnsetCursorOnEmpty(false);
    m_table->SetMouseResizable(true);
    // The parts add up to 344 + 3 * 108 = 668, so the title column gets a little over half and the
    // check columns equal shares.
    const int stretches[] = {344, 108, 108, 108};
    for (int column = 0; column < 4; ++column) {
        m_table->SetColumnStretch(column, stretches[column]);
    }
    m_table->setColumnHidden(4, true);
    new BorvDisableMask(m_table);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table);
}

void HomeModeProfileNotify::RetranslateUi()
{
    // Standard items keep the edit and display roles as one value, so setting the edit role
    // changes the header text shown. The columns must exist already, otherwise the model refuses
    // header data for them.
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_col_event), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_tab_email), Qt::EditRole);
    m_model->setHeaderData(2, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_tab_sms), Qt::EditRole);
    m_model->setHeaderData(3, Qt::Horizontal, StrTable::LoadStr(StrTable::notification_col_mobile), Qt::EditRole);
}

void HomeModeProfileNotify::SlotUpdateUi(int CrvId)
{
    using namespace HomeModeProfileNotifyFile;
    // The signal is shared by all servers, and only updates for the one this page belongs to
    // count.
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    if (m_bar && m_saving) {
        m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    }
    m_saving = false;
    // The cells are made anew from the store, so edits not yet saved are replaced by the stored
    // values.
    UpdateNotifySettingTable();
}

// Turns the stored list into events sorted by group and then by type. A missing list or one that
// is not an array gives no events, and entries from position kMaxEvents on are not read.
QList<NotifySettingsEvent> HomeModeProfileNotify::ReadEvents(const Json::Value &info)
{
    using HomeModeProfileNotifyFile::Key;
    QList<NotifySettingsEvent> events;
    const Json::Value &list = VTRYJson::MemberOrNull(info, "notify_event_list");
    if (!list.isArray()) {
        return events;
    }
    // Stands in for entries that are not objects, so JsonToEvent is always handed an object. Such
    // an entry still yields an event.
    const Json::Value empty(Json::objectValue);
    for (Json::ArrayIndex i = 0; i < list.size() && i < Json::ArrayIndex(kMaxEvents); ++i) {
        NotifySettingsEvent event(NS_CATEGORY_VNT);
        NotifyUtils::JsonToEvent(event, list[i].isObject() ? list[i] : empty);
        events << event;
    }
    // Keys are compared as numbers, so group "9" comes before "10", which a text comparison would
    // turn round. The sort is stable: entries with equal group and type keep their listed order,
    // so which of two duplicates comes first is fixed, and UpdateNotifySettingTable keeps the
    // first.
    std::stable_sort(events.begin(), events.end(), [](const NotifySettingsEvent &a, const NotifySettingsEvent &b) {
        const int ga = Key(a.group);
        const int gb = Key(b.group);
        return ga != gb ? ga < gb : Key(a.name) < Key(b.name);
    });
    return events;
}

// Works in a strict order: read the events, note which groups are folded in the old rows, and only
// then remove those rows and build new ones.
void HomeModeProfileNotify::UpdateNotifySettingTable()
{
    using namespace HomeModeProfileNotifyFile;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(GetAppCrvId(this)) : Json::Value();
    // One row per event type, its first in the tab's order (by group, then as listed): the cells
    // are found by type, so a type listed again was compared with another row's cells and the
    // tab held a change for good.
    m_loaded.clear();
    QSet<QString> types;
    for (const NotifySettingsEvent &event : ReadEvents(info)) {
        if (!types.contains(event.name)) {
            types.insert(event.name);
            m_loaded << event;
        }
    }
    // Remembers each group's fold state by its title, so a rebuild does not reopen what the user
    // closed. A group that had no row before starts open.
    QMap<QString, bool> expanded;
    for (const NotifySettingsEvent &event : qAsConst(m_loaded)) {
        const QString title = event.GetGroupTitle();
        if (expanded.contains(title)) {
            continue;
        }
        bool flag = true;
        for (QStandardItem *item : m_model->findItems(title, Qt::MatchExactly, 0)) {
            // An event row could carry the same text as a group. Only rows made as group items
            // have a kind, so the others are passed over.
            if (item->data(GROUP_ROLE_KIND).isValid()) {
                flag = item->data(GROUP_ROLE_EXPANDED).toBool();
                break;
            }
        }
        expanded.insert(title, flag);
    }

    // Painting is off until the rows are complete, so the half-built table is not shown; it must
    // be switched on again below.
    m_table->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    // removeRows deletes the old items, so the cell pointers kept here would dangle and have to go
    // in the same step.
    m_items.clear();
    QString lastGroup;
    bool first = true;
    for (const NotifySettingsEvent &event : qAsConst(m_loaded)) {
        // An invalid event gets no row but stays in m_loaded. IsDirty skips it for lack of cells,
        // and SaveParams still sends it as it was loaded.
        if (!event.IsItemValid()) {
            continue;
        }
        // The events come sorted by group, so a change of group starts a new header row. The first
        // flag is needed for a group with empty text, which would equal the initial lastGroup and
        // get no header.
        if (first || event.group != lastGroup) {
            first = false;
            const QString groupTitle = event.GetGroupTitle();
            QStandardItem *group = MakeGroupItem<QString>(event.group, expanded.value(groupTitle, true));
            group->setData(groupTitle, Qt::DisplayRole);
            m_model->appendRow(group);
            lastGroup = event.group;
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
        // The order mail, SMS, mobile has to match columns 1 to 3 and the row[1] to row[3] handed
        // to m_items below.
        for (bool flag : {event.mail, event.sms, event.mobile}) {
            auto *cell = new QStandardItem;
            cell->setData(flag, Qt::DisplayRole);
            cell->setData(true, NOTIFY_ROLE_CHECK_CELL);
            row << cell;
        }
        m_model->appendRow(row);
        m_items.insert(event.name, NotifySettingsItem(row[1], row[2], row[3], nullptr));
    }
    // Makes the proxy filter again, now that the rows and the groups' fold states are all in
    // place.
    m_proxy->invalidate();
    // Row 0 is the first group's header; with that group open, row 1 is its first event.
    m_table->selectRow(1);
    m_table->setUpdatesEnabled(true);
    m_table->resize(size());
    m_table->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
}

// Besides answering, it rebuilds m_changed from the cells, and Revert and SaveParams call it for
// that list. The comparison is with the loaded values, so a box ticked and then cleared again
// counts as unchanged.
bool HomeModeProfileNotify::IsDirty()
{
    m_changed.clear();
    for (const NotifySettingsEvent &event : qAsConst(m_loaded)) {
        const NotifySettingsItem cells = m_items.value(event.name);
        if (cells.IsEmpty()) {
            continue;
        }
        const bool mail = cells.mailItem->data(Qt::DisplayRole).toBool();
        const bool sms = cells.smsItem->data(Qt::DisplayRole).toBool();
        const bool mobile = cells.mobileItem->data(Qt::DisplayRole).toBool();
        if (mail != event.mail || sms != event.sms || mobile != event.mobile) {
            m_changed << NotifySettingsEvent(NS_CATEGORY_VNT, event.name, mail, sms, mobile, false);
        }
    }
    return !m_changed.isEmpty();
}

// Writes the loaded flags back into the cells of the changed events only. A type occurs once in
// m_loaded, so the inner search can stop at its first match.
void HomeModeProfileNotify::Revert()
{
    if (!IsDirty()) {
        return;
    }
    for (const NotifySettingsEvent &changed : qAsConst(m_changed)) {
        const NotifySettingsItem cells = m_items.value(changed.name);
        for (const NotifySettingsEvent &event : qAsConst(m_loaded)) {
            if (event.name == changed.name && !cells.IsEmpty()) {
                cells.mailItem->setData(event.mail, Qt::DisplayRole);
                cells.smsItem->setData(event.sms, Qt::DisplayRole);
                cells.mobileItem->setData(event.mobile, Qt::DisplayRole);
                break;
            }
        }
    }
    m_changed.clear();
}

// Drops only the list of differences. m_loaded, the base of the comparison, is replaced when the
// table is rebuilt.
void HomeModeProfileNotify::CommitChange()
{
    m_changed.clear();
}

// Builds an object with one member per event type, holding its filter. IsDirty is called for its
// side effect, so m_changed matches the cells at this moment.
Json::Value HomeModeProfileNotify::SaveParams()
{
    IsDirty();
    Json::Value params(Json::objectValue);
    // The order matters: the changed events come second and overwrite the loaded ones of the same
    // name. With 12 loaded and 2 changed events, 14 writes leave 12 members, 2 of them with the
    // new flags.
    for (const QList<NotifySettingsEvent> *events : {&m_loaded, &m_changed}) {
        for (const NotifySettingsEvent &event : *events) {
            // Made new for each event, so no member of one filter carries over into the next.
            Json::Value filter;
            NotifyUtils::EventToJson(filter, event);
            params[event.name.toStdString()] = filter;
        }
    }
    return params;
}

void HomeModeProfileNotify::Save()
{
    using namespace HomeModeProfileNotifyFile;
    if (m_saving) {
        return;
    }
    // This also stops a save while the table is empty, since without cells nothing can differ.
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        }
        return;
    }
    // Blocks another Save until a failed reply or the next store update for this server clears it.
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    m_saveReqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveNotifyFilter"), 1, GetAppCrvId(this),
                             SaveParams(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileNotify>(
                                 this, &HomeModeProfileNotify::SaveCallback)));
}

void HomeModeProfileNotify::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // The request is over whatever its result, so the destructor has nothing left to abort.
    m_saveReqId = 0;
    if (!ok) {
        // The edits stay, and the status line says why (the saving flag goes: no later update
        // of the server reads as this save's success).
        m_saving = false;
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        if (m_bar) {
            m_bar->SlotShowWarning(message);
        }
        return;
    }
    // The page does not take its own edits as the new base. It reloads the store and leaves
    // m_saving set, so SlotUpdateUi can report the success and rebuild from the stored values.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(GetAppCrvId(this));
    }
}
