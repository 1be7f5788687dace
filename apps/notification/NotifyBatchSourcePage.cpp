/*
 * Builds a wizard page's table of tickable objects, grouped by recording server, from m_records,
 * and reads the ticks back as id strings. The rows live in m_model and the table shows them
 * through m_filterModel, so a source row has to be mapped before it addresses a table row. Records
 * and rows are paired by order alone, skipping group rows, so m_model must keep the order of
 * m_records. Ticking an "all" row copies its tick to member rows of the same server and hides
 * them. Further helpers parse the JSON list and decide whether, and to which page, the wizard
 * moves on.
 */
#include "apps/notification/NotifyBatchSourcePage.h"

#include <QPixmap>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/notification/NotifySettingsBatchDelegate.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace NotifyBatchSourcePageFile {

// The wizard fields of the source pages 2 to 6, in page order.
const char *const kPageFields[] = {"blCameraGrpSelected", "blIoModuleGrpSelected", "blSpeakerGrpSelected",
                                   "blDoorGrpSelected", "blTransGrpSelected"};
// Records read from one list at most.
constexpr int kMaxRecords = 20000;

// Passes the length explicitly, so a name holding a zero byte is not cut short there. A missing
// key gives an empty string.
QString Text(const Json::Value &data, const char *key)
{
    const std::string text = JsonIn(data, key, "");
    return QString::fromUtf8(text.data(), int(text.size()));
}

}  // namespace NotifyBatchSourcePageFile

NotifyBatchSourcePage::NotifyBatchSourcePage(int titleId, int headerId, int allType, const QList<int> &memberTypes,
                                             QWidget *parent)
    : BorvWizardPage(parent), m_allType(allType), m_memberTypes(memberTypes)
{
    SetPageTitle(StrTable::LoadStr(StrTable::StringID(titleId)));
    InitUi(headerId);
    // InitUi creates m_table, so it has to run before this line.
    SetPageContent(m_table);
}

void NotifyBatchSourcePage::InitUi(int headerId)
{
    m_table = CreateGridBorvTable(this, false);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new NotifySettingsBatchDelegate(m_table, m_table, true);
    m_model = new QStandardItemModel(0, 2, m_table);
    m_filterModel = new BorvGroupFilterModel(m_table);
    m_filterModel->ClearFilterGroup();
    m_filterModel->setSourceModel(m_model);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::StringID(headerId)), QString()});
    // The check column is 1 throughout: IsHeaderTicked, SlotHeaderClicked and the tick cells rely
    // on the same number.
    SetColumnHeaderCheckable(1, m_model, false);
    m_table->setModel(m_filterModel);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->SetUnsetCursorOnEmpty(true);
    m_table->SetMultiToolTipEnabled(true);
    m_table->SetColumnStretch(0, 560);
    m_table->SetColumnStretch(1, 110);
    connect(m_delegate, &BorvGridDelegate::SigGroupClicked, m_filterModel, &BorvGroupFilterModel::SlotSetGroupExpand);
    connect(m_header, &QHeaderView::sectionClicked, this, &NotifyBatchSourcePage::SlotHeaderClicked);
    connect(m_delegate, &NotifySettingsBatchDelegate::SigCheckBoxClicked, this,
            &NotifyBatchSourcePage::SlotCheckBoxClicked);
}

// Adds nothing here. InitGridItem calls it once the common roles of the name cell are set, so an
// override can add to them or replace them.
void NotifyBatchSourcePage::SetExtraRoles(QStandardItem *, const NotifyBatchEditInfo &) const {}

void NotifyBatchSourcePage::InitGridItem()
{
    m_groupRows.clear();
    // The filter model and the views take the rows in one reset rather than row by row.
    m_filterModel->setSourceModel(nullptr);
    for (const NotifyBatchEditInfo &record : m_records) {
        // A group row is appended when its server is first met, and later records go to the end of
        // the model. Records therefore need to arrive server by server, as LoadAuthObjList returns
        // them, to follow their own heading.
        if (!m_groupRows.contains(record.groupingId)) {
            QStandardItem *group = MakeGroupItem<int>(record.groupingId, true);
            group->setData(record.GetGroupTitle(), Qt::DisplayRole);
            m_model->appendRow(group);
            m_groupRows.insert(record.groupingId, group);
        }
        auto *name = new QStandardItem();
        name->setData(record.name, Qt::DisplayRole);
        name->setData(Icon(record), Qt::DecorationRole);
        name->setData(QStringList{IconToolTip(record), record.name + StatusText(record)}, BORV_ROLE_MULTI_TOOLTIP);
        name->setData(record.type, NOTIFY_ROLE_OBJECT_TYPE);
        SetGroupInfo(name, record.groupingId);
        SetItemInfo(name, record.id);
        SetExtraRoles(name, record);
        auto *check = new QStandardItem();
        // The display value of this cell is the tick itself, a bool that GetSelectedIdString reads
        // back.
        check->setData(false, Qt::DisplayRole);
        // The check cell repeats the type and server of its record because SlotCheckBoxClicked is
        // handed this cell alone. The flag lets SlotHeaderClicked tell it from the empty column 1
        // of a group row.
        check->setData(true, NOTIFY_ROLE_CHECK_CELL);
        check->setData(record.type, NOTIFY_ROLE_OBJECT_TYPE);
        check->setData(record.groupingId, NOTIFY_ROLE_GROUPING_ID);
        m_model->appendRow({name, check});
    }
    m_filterModel->setSourceModel(m_model);
    // The reset gave the header its default section sizes: the columns take their shares again.
    m_table->ResizeColumns();
}

bool NotifyBatchSourcePage::IsGroupRow(int row) const
{
    return IsGroupItem(m_model->index(row, 0));
}

// Finds the source row of m_records[k] by counting the rows that are not group rows. With servers
// 0, 0, 3 the rows are group, record 0, record 1, group, record 2, so k = 2 gives row 4. A k out
// of range gives -1.
int NotifyBatchSourcePage::RowOfRecord(int k) const
{
    int seen = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsGroupRow(row) && ++seen == k) {
            return row;
        }
    }
    return -1;
}

// Joins the ids of the ticked records of one type, such as "4,9", or returns an empty string when
// none is ticked. Members hidden under a ticked "all" row are included, since they carry its tick.
QString NotifyBatchSourcePage::GetSelectedIdString(int type) const
{
    QStringList ids;
    int k = -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsGroupRow(row)) {
            continue;
        }
        // k advances on unticked rows and other types too, otherwise it would drift away from
        // m_records.
        ++k;
        if (k >= m_records.size()) {
            break;
        }
        const NotifyBatchEditInfo &record = m_records.at(k);
        if (record.type == type && m_model->index(row, 1).data(Qt::DisplayRole).toBool()) {
            ids << QString::number(record.id);
        }
    }
    return ids.join(QLatin1Char(','));
}

bool NotifyBatchSourcePage::IsHeaderTicked() const
{
    return m_model->headerData(1, Qt::Horizontal, BORV_ROLE_CHECK_ALL).toBool();
}

// Reads the tick already stored in the cell and does not toggle it. Clearing an "all" row also
// clears its members, so earlier single picks do not come back. The index is used only for its
// data, not its row number.
void NotifyBatchSourcePage::SlotCheckBoxClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.data(NOTIFY_ROLE_OBJECT_TYPE).toInt() != m_allType) {
        return;
    }
    const int group = index.data(NOTIFY_ROLE_GROUPING_ID).toInt();
    const bool ticked = index.data(Qt::DisplayRole).toBool();
    // Only the page's first member type follows its "all" row (cameras, not camera groups).
    const int member = m_memberTypes.value(0, -1);
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex check = m_model->index(row, 1);
        // The group row test matters because an empty cell reads as type 0 and server 0, which
        // could match a real member.
        if (!IsGroupRow(row) && check.data(NOTIFY_ROLE_OBJECT_TYPE).toInt() == member &&
            check.data(NOTIFY_ROLE_GROUPING_ID).toInt() == group) {
            rows << row;
        }
    }
    if (rows.isEmpty()) {
        return;
    }
    // The ticks are set quietly and announced as one change of the column afterwards, so the
    // filter model and the header count them once.
    {
        // The block ends before the emit below, which a still blocked model would swallow.
        const QSignalBlocker blocker(m_model);
        for (int row : rows) {
            m_model->setData(m_model->index(row, 1), ticked, Qt::DisplayRole);
        }
    }
    emit m_model->dataChanged(m_model->index(rows.first(), 1), m_model->index(rows.last(), 1), {Qt::DisplayRole});
    for (int row : rows) {
        const QModelIndex shown = m_filterModel->mapFromSource(m_model->index(row, 0));
        // A row the filter model currently leaves out has no valid mapping and is skipped.
        if (shown.isValid()) {
            m_table->setRowHidden(shown.row(), ticked);
        }
    }
}

// Runs each check cell through SlotCheckBoxClicked, which ignores all but the "all" rows, so
// members follow their tick and are hidden or shown as after a single click.
void NotifyBatchSourcePage::SlotHeaderClicked(int ColIdx)
{
    if (ColIdx != 1) {
        return;
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex check = m_model->index(row, 1);
        if (check.data(NOTIFY_ROLE_CHECK_CELL).toBool()) {
            SlotCheckBoxClicked(check);
        }
    }
}

// Returns the first page from firstPage on whose field is set, or the schedule page if none is.
// From PAGE_CAMERAS + 1 with only "blDoorGrpSelected" set, it returns PAGE_CAMERAS + 3. The lower
// bound keeps the array index from going negative.
int NotifyBatchSourcePage::NextFrom(int firstPage) const
{
    using namespace NotifyBatchSourcePageFile;
    for (int page = qMax(firstPage, int(PAGE_CAMERAS)); page <= PAGE_TRANS; ++page) {
        if (Field(QLatin1String(kPageFields[page - PAGE_CAMERAS])).toBool()) {
            return page;
        }
    }
    return PAGE_SCHEDULE;
}

// A ticked header passes even without ids. Otherwise the message is shown and the caller's own
// result decides what the wizard does.
WIZARD_VALIDATE_RESULT NotifyBatchSourcePage::ValidateSelection(bool hasIds, int messageId,
                                                                WIZARD_VALIDATE_RESULT result)
{
    if (IsHeaderTicked() || hasIds) {
        return VALIDATE_PASS;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::StringID(messageId)), ICON_TYPE_NONE, MSG_BTNS_OK);
    return result;
}

void NotifyBatchSourcePage::ShowConnectionFailure()
{
    const QString host = GlobalStore::GetServerList()->GetLocalhost().GetName();
    BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed).replace(QStringLiteral("{0}"), host),
        ICON_TYPE_NONE, MSG_BTNS_OK);
}

QList<NotifyBatchEditInfo> NotifyBatchSourcePage::LoadAuthObjList(const Json::Value &list, int allType,
                                                                  const QString &allName)
{
    using namespace NotifyBatchSourcePageFile;
    QMultiMap<int, NotifyBatchEditInfo> map;
    if (list.isArray()) {
        const int count = qMin(int(list.size()), kMaxRecords);
        // QMultiMap puts the newest value of a key first, so reading the list backwards restores
        // its order within each server. Objects A, B, C of one server go in as C, B, A and come
        // out as A, B, C. Servers come out by ascending groupingId.
        for (int i = count - 1; i >= 0; --i) {
            const Json::Value &element = list[Json::ArrayIndex(i)];
            NotifyBatchEditInfo record;
            record.type = JsonIn(element, "type", 0);
            record.id = JsonIn(element, "objId", 0);
            record.status = JsonIn(element, "status", 0);
            record.groupingId = JsonIn(element, "groupingId", 0);
            record.deviceType = JsonIn(element, "deviceType", 0);
            record.lens = JsonIn(element, "lens", false);
            record.audio = JsonIn(element, "audio", false);
            record.isFisheye = JsonIn(element, "isFisheye", false);
            record.liveview = JsonIn(element, "liveview", false);
            record.playback = JsonIn(element, "playback", false);
            record.access = JsonIn(element, "access", false);
            record.name = record.type == allType ? allName : Text(element, "objName");
            map.insert(record.groupingId, record);
        }
    }
    return map.values();
}

// Being inserted last, the new row comes first among the values of its server. An empty map still
// gets one "all" row, under server 0.
void NotifyBatchSourcePage::AddAllRows(QMultiMap<int, NotifyBatchEditInfo> &map, int allType, const QString &allName)
{
    QList<int> keys = map.uniqueKeys();
    if (keys.isEmpty()) {
        keys << 0;
    }
    for (int key : keys) {
        NotifyBatchEditInfo all;
        all.type = allType;
        all.groupingId = key;
        all.name = allName;
        map.insert(key, all);
    }
}
