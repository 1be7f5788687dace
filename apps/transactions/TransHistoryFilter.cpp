/*
 * Builds the filter panel for a transaction search and turns its fields into the JSON parameters
 * of a query. Input flows one way: the chosen source decides which devices are listed,
 * GetUiFilterParams reads the fields, and SlotUpdateCommittedParams stores that result as the
 * committed set. GetFilterParams returns only the committed set, so edits in the fields stay out
 * of it until the next commit. The device rows are rebuilt when the source changes or the devices
 * are reported as changed, and ticks survive a rebuild for the same source id.
 */
#include "apps/transactions/TransHistoryFilter.h"

#include <QHash>
#include <QStandardItem>
#include <QStandardItemModel>

#include <algorithm>

#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvPosInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace TransHistoryFilterFile {

constexpr int kSourceWidth = 271;
constexpr int kSourceRows = 10;
constexpr int kFieldHeight = 32;
// Stored as the second key of every device row, next to the device id as the first key.
constexpr int kPosKind = 256;

}  // namespace TransHistoryFilterFile

using namespace TransHistoryFilterFile;

// The device list is created last among the fields because filling it needs the chosen source. The
// closing SlotUpdateCommittedParams call then stores the initial field values, so GetFilterParams
// already has a full set before the first commit signal arrives.
TransHistoryFilter::TransHistoryFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    InitSourceComboBox();
    InitDateTime();
    InitStatusComboBox();
    InitKeyword();
    InitPosList();
    RetranslateUi();
    hide();
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &TransHistoryFilter::SlotUpdateCommittedParams);
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, [this](WEBSOCKET_MSG_CMD command, const Json::Value &) {
            if (command == WS_CMD_POS_UPDATE) {
                SlotUpdatePos();
            }
        });
    }
    // The devices come (or go) with the Transactions add-on, switched on or off mid-session.
    if (BorvSrcList *sources = GlobalStore::GetSrcList())
        connect(sources, &BorvSrcList::SigPosListChanged, this, &TransHistoryFilter::SlotUpdatePos);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        // The source kind is read when the signal arrives, not when the connection is made. The
        // filter is cleared only if the host or a server is chosen at that moment; any other kind
        // leaves it as it is.
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, [this] {
            const int kind = GetFilterSrcType();
            if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
                emit SigFilterClear();
            }
        });
    }
}

TransHistoryFilter::~TransHistoryFilter() = default;

void TransHistoryFilter::InitSourceComboBox()
{
    m_source = new BorvSrcComboBox(GetColumnWidget(0), static_cast<BORV_APP>(APP_TRANSACTIONS));
    m_source->AddItemSet(SRC_ITEMSET_SERVER);
    m_source->setFixedWidth(kSourceWidth);
    m_source->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_source->SetDisplayUnit(kSourceRows);
    m_source->SetUsedTree(true, false);
    m_source->SetNoDefault(CmsUtil::IsCmsHost());
    m_source->SlotUpdateSourceList();
    // A choice made in the box ends the unknown-server state that SetSourceCrvId may have set. The
    // flag must drop before SlotUpdatePos runs, since GetCurSrcInfo would otherwise still report
    // an empty source and the device list would be filled from that.
    connect(m_source, &BorvTreeComboBox::SigActive, this, [this] {
        m_unknownSource = false;
        SlotUpdatePos();
    });
    AddFilterWidget(0, StrTable::cam_archiving_import_src, m_source, false);
}

void TransHistoryFilter::InitDateTime()
{
    m_from = new BorvDateTimeField(GetColumnWidget(0));
    m_to = new BorvDateTimeField(GetColumnWidget(0));
    for (BorvDateTimeField *field : {m_from, m_to}) {
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setMinimumHeight(kFieldHeight);
    }
    // The restriction ties the two fields together through their date and time parts, so both
    // fields must exist before it is set up.
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 0);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
    AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
}

void TransHistoryFilter::InitStatusComboBox()
{
    m_status = new BorvComboBox(GetColumnWidget(0));
    m_status->setFixedWidth(kSourceWidth);
    m_status->addItem(StrTable::LoadStr(StrTable::transactions_transactions_finished), 1);
    m_status->addItem(StrTable::LoadStr(StrTable::transactions_transactions_canceled), 2);
    m_status->addItem(StrTable::LoadStr(StrTable::transactions_transactions_incomplete), 3);
    m_status->setCurrentIndex(0);
    m_status->CommitChange();
    AddFilterWidget(0, StrTable::vtry_common_status, m_status, true);
}

void TransHistoryFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(GetColumnWidget(0), VTYPE_NONE, false, kKeywordMaxLength);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true);
    SetKeywordField(m_keyword);
}

void TransHistoryFilter::InitPosList()
{
    m_devices = new FilterCamList(GetColumnWidget(1));
    m_devices->SetStringId(StrTable::menu_menu_device);
    AddFilterWidget(1, StrTable::menu_menu_device, m_devices, true, true);
    SlotUpdatePos();
}

// Does nothing beyond the base class until the source box exists. That one pointer stands for all
// the fields, so this must not be called between the Init steps, when the source box is there but
// later fields are still null.
void TransHistoryFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    if (!m_source) {
        return;
    }
    m_source->RetranslateUi();
    m_from->RetranslateUi();
    m_to->RetranslateUi();
    m_devices->RetranslateUi();
    m_keyword->SetConditionName(StrTable::LoadStr(StrTable::vtry_common_keyword));
}

// A field that has no condition checkbox counts as off, so its value is left out of the
// parameters.
bool TransHistoryFilter::IsOn(QWidget *field) const
{
    BorvCheckBox *box = GetFilterCheckbox(field);
    return box && box->isChecked();
}

void TransHistoryFilter::SetConditionOn(QWidget *field, bool on)
{
    SetCompCheckBoxCheck(field, on);
}

// Returns a default-constructed source when the box holds no usable key, and also while the
// unknown-server flag is set, even though the box may still hold a key then.
BorvSrcInfo TransHistoryFilter::GetCurSrcInfo() const
{
    const QVariant key = m_source ? m_source->GetCurrentKey() : QVariant();
    if (m_unknownSource || !key.canConvert<BorvSrcInfo>()) {
        return BorvSrcInfo();
    }
    return key.value<BorvSrcInfo>();
}

int TransHistoryFilter::GetFilterSrcType() const
{
    return GetCurSrcInfo().kind;
}

// Returns UTC seconds, or -1 when the date is invalid or cannot be converted; the caller then
// leaves the upper limit out.
qint64 TransHistoryFilter::ToTimestamp(const QDateTime &to)
{
    if (!to.isValid()) {
        return -1;
    }
    QDateTime moment = to;
    // Midnight is taken to mean the whole day: 1 May 00:00:00 becomes 1 May 23:59:59, so that
    // day's transactions are included. An end of exactly midnight therefore cannot be expressed;
    // 00:00:01 is used unchanged.
    if (to.time() == QTime(0, 0)) {
        moment = ServerClock::MakeDateTime(to.date(), QTime(23, 59, 59));
    }
    const unsigned utc = GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(moment, false);
    return utc == TimeInfo::kInvalidUtc ? -1 : static_cast<qint64>(utc);
}

// Gives the ids as JSON text, not as a JSON value: ids 3 and 7 become an array of two objects,
// with pos_id 3 and pos_id 7.
std::string TransHistoryFilter::IdsText(const QList<int> &ids)
{
    Json::Value list(Json::arrayValue);
    for (int id : ids) {
        Json::Value entry(Json::objectValue);
        entry["pos_id"] = id;
        list.append(entry);
    }
    return VTRYJson::Write(list, true);
}

// Reads the fields as they stand, committed or not. Source, type and flags are always present,
// while status, times and keyword appear only when their condition is ticked. A time that cannot
// be converted is dropped as if its condition were off.
Json::Value TransHistoryFilter::GetUiFilterParams() const
{
    const BorvSrcInfo src = GetCurSrcInfo();
    Json::Value params(Json::objectValue);
    params["keywordCrvId"] = "";
    // Ids -1 and -2 are both sent as 0, so crvId 0 alone does not tell which source was chosen;
    // srcType carries the kind alongside it. A server with id 5 is sent as 5.
    params["crvId"] = src.id == -1 || src.id == -2 ? 0 : src.id;
    params["srcType"] = src.kind;
    params["needMask"] = false;
    params["filterDev"] = false;
    const bool crvKind = src.kind == BorvSrcInfo::KIND_UNSET || src.kind == BorvSrcInfo::KIND_HOST ||
                         src.kind == BorvSrcInfo::KIND_SERVER;
    // Uses the original id, not the crvId sent above: id -1 of kind server gives crvId 0 and true
    // here, while id 0 gives crvId 0 and false.
    params["blTotalCntOnly"] = src.id == -1 && crvKind;
    if (IsOn(m_status)) {
        params["filterStatus"] = m_status->GetCurrentData(1).toInt();
    }
    if (IsOn(m_from)) {
        const qint64 from = m_from->GetUtcTimestamp(false);
        if (from >= 0) {
            params["filterTimeFrom"] = Json::Int64(from);
        }
    }
    if (IsOn(m_to)) {
        const qint64 to = ToTimestamp(m_to->GetDateTime());
        if (to >= 0) {
            params["filterTimeTo"] = Json::Int64(to);
        }
    }
    if (IsOn(m_keyword)) {
        params["filterKeyword"] = m_keyword->text().toStdString();
    }
    if (IsOn(m_devices)) {
        params["filterDev"] = true;
        QList<int> ids;
        const QStandardItemModel *model = m_devices->GetItemModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex check = model->index(row, 0);
            if (check.data(Qt::DisplayRole).toBool()) {
                // A number whatever the row holds it as.
                ids.append(check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt());
            }
        }
        // With the condition on and no row ticked, filterDev is true and filterIds is absent. This
        // differs from the condition being off, where filterDev is false.
        if (!ids.isEmpty()) {
            params["filterIds"] = IdsText(ids);
        }
    }
    return params;
}

Json::Value TransHistoryFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void TransHistoryFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}

// Rebuilds the device rows for the chosen source without updating the committed parameters. Column
// 0 holds the tick as a bool in the display role plus the two keys, and column 1 holds the name;
// GetUiFilterParams relies on this layout.
void TransHistoryFilter::SlotUpdatePos()
{
    BorvSrcInfo src = GetCurSrcInfo();
    // The choice holds a copy of the server's set as it was when the list was filled: its devices
    // are the source list's now (they come and go with the Transactions add-on).
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        // The host test comes first, so a source of kind host uses the local devices whatever its
        // id. A server id that is no longer in the map yields an empty list.
        if (src.kind == BorvSrcInfo::KIND_HOST || src.id == 0)
            src.posDevices = sources->GetLocalSrc().posDevices;
        else if (src.id > 0)
            src.posDevices = sources->GetRecSrcMap().value(src.id, BorvSrcInfo()).posDevices;
        else if (src.id == -1 && src.kind == BorvSrcInfo::KIND_SERVER)
            src.posDevices = sources->GetAllServerSrc().posDevices;
    }
    QStandardItemModel *model = m_devices->GetItemModel();
    QHash<int, bool> checked;
    // Ticks are carried over by device id, and only for the same source, because ids of different
    // servers may coincide. If 4 was unticked and 9 ticked, and the server now has 4, 9 and 12,
    // then 4 stays off, 9 stays on and 12 starts ticked. This must be read before the rows are
    // removed.
    if (src.id == m_lastFilledCrvId) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex check = model->index(row, 0);
            checked.insert(check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt(), check.data(Qt::DisplayRole).toBool());
        }
    }
    QList<QPair<QString, int>> devices;
    for (const BorvPosInfo &device : src.posDevices) {
        devices.append({device.name, device.idOnRec});
    }
    // Sorts by name regardless of case; the stable sort keeps devices with equal names in their
    // source order, so they do not swap places between rebuilds.
    std::stable_sort(devices.begin(), devices.end(), [](const QPair<QString, int> &a, const QPair<QString, int> &b) {
        return a.first.toLower() < b.first.toLower();
    });
    m_devices->setUpdatesEnabled(false);
    model->removeRows(0, model->rowCount());
    for (const auto &device : qAsConst(devices)) {
        auto *check = new QStandardItem;
        check->setData(checked.value(device.second, true), Qt::DisplayRole);
        check->setData(device.second, FILTER_CAM_ROLE_FIRST_KEY);
        check->setData(kPosKind, FILTER_CAM_ROLE_SECOND_KEY);
        auto *name = new QStandardItem(device.first);
        name->setData(device.first, Qt::ToolTipRole);
        model->appendRow({check, name});
    }
    m_devices->setUpdatesEnabled(true);
    m_devices->CommitChange();
    m_lastFilledCrvId = src.id;
}

// Selects a server from code; -1 and 0 both mean the local host.
void TransHistoryFilter::SetSourceCrvId(int crvId)
{
    BorvSrcInfo set;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        if (crvId == -1 || crvId == 0) {
            set = sources->GetLocalSrc();
        } else {
            set = sources->GetRecSrcMap().value(crvId, BorvSrcInfo());
        }
    }
    m_source->SetCurIdxByKey(QVariant::fromValue(set), false);
    m_source->CommitChange();
    // A server the source list does not know: nothing is chosen, and no device is offered.
    m_unknownSource = set.kind == BorvSrcInfo::KIND_UNSET;
    if (m_unknownSource) {
        SlotUpdatePos();
    }
    // Comes last so that the committed parameters reflect the new source and, for an unknown
    // server, the device list just refilled.
    SlotUpdateCommittedParams();
}
