/*
 * Gathers the choices of five fields into one JSON request and keeps two of those fields, the
 * device rows and the type menu, in step with outside changes. The constructor fills the mode
 * table first, then builds the fields, then connects the signals. Server records enter through
 * SetSourceData and stay as keys in the source field, from which SlotUpdateCamTable makes the
 * checkable device rows. GetFilterParams later reads those rows back through the ROW_ROLE values,
 * so the writer and the reader must agree on type and port. Listeners learn through SigFilterClear
 * that a filter no longer fits the servers or devices.
 */
#include "apps/alert/LiveviewAlertHistoryFilter.h"

#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "apps/alert/AlertUtils.h"
#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/selector/BorvEditableTreeComboBox.h"

namespace LiveviewAlertHistoryFilterFile {

constexpr int kSourceWidth = 271;
// These four type values are stored in ROW_ROLE_TYPE and sent unchanged as "deviceType" or
// "devType", so they are request values as well as row tags.
constexpr int kCamera = 1;
constexpr int kIoModule = 16;
constexpr int kPos = 256;
constexpr int kAnalytics = 1024;
// The status and lock values start at 1 and are sent as they are in "viewed" and "lock"; an
// unticked condition leaves its member out instead of sending a zero.
constexpr int kUnviewed = 1;
constexpr int kViewed = 2;
constexpr int kNotLocked = 1;
constexpr int kLocked = 2;
// The header's check-all state and enabled state of a check column.
constexpr int kHeaderCheckAllRole = 3139;
constexpr int kHeaderEnabledRole = 3140;
// Ports above this cannot be a digital input of a camera; 2^port must stay an exact real.
constexpr int kMaxCameraPort = 52;

// Both ends are included: Range(4, 12) gives nine positions, and a first above last gives an empty
// set.
QSet<int> Range(int first, int last)
{
    QSet<int> set;
    for (int i = first; i <= last; ++i) {
        set.insert(i);
    }
    return set;
}

// The string id is stored beside the shown text, so the row still knows which string it came from
// after the language changes. The row number is taken as count() - 1, which holds only while
// addItem appends at the end.
void AddComboItem(BorvComboBox *box, StrTable::StringID text, int data, bool conditionText)
{
    box->addItem(StrTable::LoadStr(text), data);
    const int row = box->count() - 1;
    box->setItemData(row, int(text), COMBO_ROLE_STR_ID);
    if (conditionText) {
        box->setItemData(row, int(text), COMBO_ROLE_SECONDARY_STR_ID);
    }
}

}  // namespace LiveviewAlertHistoryFilterFile

// The order matters: InitType builds its menu from m_modes, so the modes must be added before it
// runs, and RetranslateUi dereferences all five fields, so it comes after the Init calls. The
// signals are connected once the fields exist, because the slots use them without null checks.
LiveviewAlertHistoryFilter::LiveviewAlertHistoryFilter(QWidget *parent) : BorvFilterWidget(parent, false)
{
    using namespace LiveviewAlertHistoryFilterFile;
    setUpdatesEnabled(false);
    // Mode ids follow the order of adding: TYPE_MOTION is 1, TYPE_ANALYTICS 11.
    m_modes.AddMode({0}, StrTable::camera_motion_detection);
    // The camera application's motion detection: the two application-event positions the
    // per-camera settings page names for it.
    m_modes.AddMode({64, 68}, StrTable::event_detection_app_vmd);
    m_modes.AddMode({1}, StrTable::vtry_common_trigger_audio);
    m_modes.AddMode({2}, StrTable::vtry_common_trigger_tampering);
    m_modes.AddMode({14}, StrTable::vtry_common_trigger_pir);
    m_modes.AddMode({3, 15}, StrTable::vtry_common_trigger_digital_input);
    m_modes.AddMode(Range(kAlertAppEventFirst, kAlertAppEventLast), StrTable::liveview_alert_type_adv_event);
    m_modes.AddMode(Range(4, 12), StrTable::vtry_common_common_liveview_analytics);
    m_modes.AddMode({16, 17, 21, 22, 23}, StrTable::vtry_common_common_intercom);
    m_modes.AddMode({18, 19}, StrTable::transactions_transactions_device);
    m_modes.AddMode({20}, StrTable::video_analytics_video_analytics);

    InitSource();
    InitType();
    InitStatus();
    InitLock();
    InitDevices();
    connect(m_source, &BorvTreeComboBox::SigActive, this, &LiveviewAlertHistoryFilter::SlotUpdateCamTable);
    // Either singleton may be absent; the panel then still works but does not follow that kind of
    // change.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &LiveviewAlertHistoryFilter::SlotCrvChanged);
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, &LiveviewAlertHistoryFilter::SlotCamChanged);
    }
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        connect(info, &BorvGlobalInfo::SigLoadInfoDone, this, &LiveviewAlertHistoryFilter::SlotUpdateTypeOptions);
    }
    RetranslateUi();
    setUpdatesEnabled(true);
    hide();
}

LiveviewAlertHistoryFilter::~LiveviewAlertHistoryFilter() = default;

void LiveviewAlertHistoryFilter::InitSource()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_source = new BorvEditableTreeComboBox(GetColumnWidget(0));
    m_source->setFixedWidth(kSourceWidth);
    AddFilterWidget(0, StrTable::vtry_centralized_source, m_source, false);
}

void LiveviewAlertHistoryFilter::InitType()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_type = new BorvMultiSelectField(GetColumnWidget(0));
    BuildTypeMenu();
    AddFilterWidget(0, StrTable::vtry_common_common_type, m_type, true);
}

// The menu id is the list index plus one, matching the ids m_modes hands out: index 0 becomes 1
// (TYPE_MOTION) and index 10 becomes 11 (TYPE_ANALYTICS). GetFilterParams passes the selected menu
// ids straight to m_modes.GetValue, so an extra menu entry or another order here would select the
// wrong flags.
void LiveviewAlertHistoryFilter::BuildTypeMenu()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_type->MenuAddModeAll(StrTable::vtry_common_categ_all_types);
    m_type->MenuAddSeparator();
    const QList<StrTable::StringID> &texts = m_modes.GetModeTexts();
    for (int i = 0; i < texts.size(); ++i) {
        m_type->MenuAddMode(i + 1, texts.at(i), QString(), QString());
    }
    m_type->Setup();
}

void LiveviewAlertHistoryFilter::InitStatus()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_status = new BorvComboBox(GetColumnWidget(0));
    AddComboItem(m_status, StrTable::liveview_alert_unviewed, kUnviewed, false);
    AddComboItem(m_status, StrTable::liveview_alert_viewed, kViewed, false);
    m_status->Reset();
    AddFilterWidget(0, StrTable::vtry_common_status, m_status, true);
}

void LiveviewAlertHistoryFilter::InitLock()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_lock = new BorvComboBox(GetColumnWidget(0));
    AddComboItem(m_lock, StrTable::event_archive_no, kNotLocked, true);
    AddComboItem(m_lock, StrTable::event_archive_yes, kLocked, true);
    m_lock->Reset();
    AddFilterWidget(0, StrTable::event_event_col_archive, m_lock, true);
}

void LiveviewAlertHistoryFilter::InitDevices()
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_devices = new FilterCamList(GetColumnWidget(1));
    m_devices->SetStringId(StrTable::menu_menu_device);
    m_devices->setFixedWidth(kSourceWidth);
    AddFilterWidget(1, StrTable::menu_menu_device, m_devices, true, true);
}

// ---- Parameters ---------------------------------------------------------------------------------

bool LiveviewAlertHistoryFilter::IsFieldApplied(QWidget *field) const
{
    using namespace LiveviewAlertHistoryFilterFile;
    // A field with a condition box counts as applied by its tick; one without a box counts by its
    // enabled state.
    BorvCheckBox *box = GetFilterCheckbox(field);
    return box ? box->isChecked() : field->isEnabled();
}

BorvSrcInfo LiveviewAlertHistoryFilter::CurrentSource() const
{
    using namespace LiveviewAlertHistoryFilterFile;
    const QVariant key = m_source->GetCurrentKey();
    // The key's type is checked because the placeholder row that SetSourceData adds for an empty
    // list carries the integer 0, not a record. That row yields a default-constructed record.
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

Json::Value LiveviewAlertHistoryFilter::GetFilterParams() const
{
    using namespace LiveviewAlertHistoryFilterFile;
    Json::Value params(Json::objectValue);
    // Row 0 sends no "srcId", even on a central-management host; only a later row names its
    // server.
    if (CmsUtil::IsCmsHost() && m_source->GetCurrentIndex() > 0) {
        params["srcId"] = CurrentSource().id;
    }
    if (IsFieldApplied(m_type)) {
        // Starts with every flag at zero and sets the positions of each selected mode, so modes
        // add up. Selecting TYPE_AUDIO (2 is not its position, 1 is) and TYPE_DIGITAL_INPUT sets
        // positions 1, 3 and 15.
        QString flags = TextBitwiseUtil::GetAllZeroText(kAlertFlagLength);
        for (int mode : m_type->GetSelectedModes()) {
            for (int position : m_modes.GetValue(mode)) {
                TextBitwiseUtil::SetFlag(flags, position);
            }
        }
        params["type"] = flags.toStdString();
    }
    if (IsFieldApplied(m_status)) {
        params["viewed"] = m_status->GetCurrentData(kUnviewed).toInt();
    }
    if (IsFieldApplied(m_lock)) {
        params["lock"] = m_lock->GetCurrentData(kNotLocked).toInt();
    }
    // Created before the rows are read, so the member exists as an empty array when nothing is
    // ticked.
    Json::Value &devices = params["deviceList"] = Json::Value(Json::arrayValue);
    QSet<int> wholeCameras;
    Json::Value cameraPorts(Json::arrayValue);
    QList<QModelIndex> ioRows;
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const QStandardItemModel *model = m_devices->GetItemModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex check = model->index(row, 0);
        // Column 0 keeps its tick as a bool under DisplayRole, not under Qt's CheckStateRole;
        // SlotUpdateCamTable writes it the same way.
        if (!check.data(Qt::DisplayRole).toBool()) {
            continue;
        }
        const int id = check.data(ROW_ROLE_ID).toInt();
        const int type = check.data(ROW_ROLE_TYPE).toInt();
        const int port = check.data(ROW_ROLE_PORT).toInt();
        // Module rows are set aside and converted together after the loop, since GetIoDevPortParam
        // takes the whole list and returns entries for both arrays.
        if (type == kIoModule) {
            ioRows.append(check);
            continue;
        }
        if (type != kCamera && type != kPos && type != kAnalytics) {
            continue;
        }
        Json::Value device(Json::objectValue);
        device["deviceType"] = type;
        device["idOnHost"] = id;
        devices.append(device);
        if (type != kCamera) {
            continue;
        }
        // A negative port stands for the whole camera. Its id is only collected here, because rows
        // of its single ports may come earlier or later in the list.
        if (port < 0) {
            wholeCameras.insert(id);
        } else if (port <= kMaxCameraPort) {
            const BorvDevInfo camera = sources ? sources->GetCamInfo(-1, id, 0, 0) : BorvDevInfo();
            Json::Value entry(Json::objectValue);
            entry["idOnHost"] = id;
            entry["devType"] = kCamera;
            entry["idOnRec"] = camera.idOnRec;
            entry["crvId"] = camera.crvId;
            // One bit per port, held as a real: port 0 gives 1, port 3 gives 8. Up to port 52 such
            // a power, and any sum of different ones, stays exact in a double.
            entry["portIdx"] = std::ldexp(1.0, port);
            cameraPorts.append(entry);
        }
    }
    // Merging has to wait for the end of the loop, when all whole cameras are known. Module
    // entries are appended afterwards, so their ids are never compared with camera ids.
    params["emapDIList"] = MergeCamDi(wholeCameras, cameraPorts);
    if (!ioRows.isEmpty()) {
        const Json::Value io = GetIoDevPortParam(ioRows);
        for (const char *key : {"deviceList", "emapDIList"}) {
            const Json::Value &extra = VTRYJson::MemberOrNull(io, key);
            if (extra.isArray()) {
                for (const Json::Value &entry : extra) {
                    params[key].append(entry);
                }
            }
        }
    }
    return params;
}

// With cameras {7} and entries for id 5 (mask 8), id 7 (mask 4) and id 5 (mask 1), the result is a
// single entry for id 5 with mask 9. Each port may occur only once per camera: port 3 given twice
// would add up to 16, which is the bit of port 4. Input that is not an array gives an empty array.
Json::Value LiveviewAlertHistoryFilter::MergeCamDi(const QSet<int> &cameras, const Json::Value &entries)
{
    using namespace LiveviewAlertHistoryFilterFile;
    Json::Value merged(Json::arrayValue);
    if (!entries.isArray()) {
        return merged;
    }
    for (const Json::Value &entry : entries) {
        const int id = JsonIn(entry, "idOnHost", 0);
        if (cameras.contains(id)) {
            continue;
        }
        bool found = false;
        for (Json::Value &held : merged) {
            if (JsonIn(held, "idOnHost", 0) == id) {
                // Port masks of different ports: their sum is their union.
                const double sum = JsonIn(held, "portIdx", 0.0) + JsonIn(entry, "portIdx", 0.0);
                // The sum is written back as a 64-bit integer, while a camera with a single entry
                // keeps the real it came with; reading through JsonIn with a 0.0 default covers
                // both.
                held["portIdx"] = Json::Int64(std::llround(sum));
                found = true;
                break;
            }
        }
        if (!found) {
            // The first entry of a camera is copied whole, so its "idOnRec" and "crvId" are the
            // ones kept; later entries add only their mask.
            merged.append(entry);
        }
    }
    return merged;
}

// ---- Sources and devices -----------------------------------------------------------------------

void LiveviewAlertHistoryFilter::SetSourceData(const QList<BorvSrcInfo> &sources)
{
    using namespace LiveviewAlertHistoryFilterFile;
    m_source->ClearItem();
    for (const BorvSrcInfo &source : sources) {
        m_source->AddItem(source.name, QVariant::fromValue(source));
    }
    // The field is never left without a row; the local host stands in when no server was given,
    // and its key 0 is what CurrentSource tells apart from a record.
    if (m_source->GetCount() == 0) {
        m_source->AddItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
    }
    m_source->SetCurrentIndex(0, true);
    // Committing makes the first source the state that a later revert returns to.
    m_source->CommitChange();
    if (sources.isEmpty()) {
        QStandardItemModel *model = m_devices->GetItemModel();
        model->removeRows(0, model->rowCount());
        // With no rows left, the header's check-all is cleared and disabled too, as there is
        // nothing for it to act on.
        model->setHeaderData(0, Qt::Horizontal, false, kHeaderCheckAllRole);
        model->setHeaderData(0, Qt::Horizontal, false, kHeaderEnabledRole);
    } else {
        SlotUpdateCamTable(0);
    }
    // Committed after the rows are replaced, so that the new rows, not the removed ones, become
    // the state to revert to.
    m_devices->CommitChange();
}

void LiveviewAlertHistoryFilter::SlotUpdateCamTable(int index)
{
    using namespace LiveviewAlertHistoryFilterFile;
    const QVariant key = m_source->GetItemKeyByIdx(index);
    // A key that is not a record gives an empty source and so an empty table.
    const BorvSrcInfo source =
        key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
    const BorvSrcList *srcList = GlobalStore::GetSrcList();
    std::vector<std::tuple<QString, int, int, int>> rows;
    for (const BorvDevInfo &camera : source.cameras) {
        rows.emplace_back(camera.name, camera.id, kCamera, camera.portIdx);
    }
    for (const BorvDevInfo &module : source.ioModules) {
        rows.emplace_back(module.name, module.id, kIoModule, module.portIdx);
    }
    for (const BorvPosInfo &pos : source.posDevices) {
        // The name from the global source list is preferred; the one in the record serves when
        // there is no list or it has no name.
        const QString name = srcList ? srcList->GetPosInfo(source.id, pos.id, 0).name : QString();
        rows.emplace_back(name.isEmpty() ? pos.name : name, pos.id, kPos, -1);
    }
    for (const BorvDevInfo &task : source.spareDevices) {
        rows.emplace_back(task.name, task.id, kAnalytics, -1);
    }
    // Rows that compare equal keep the order of collection: cameras, modules, POS devices, then
    // analytics tasks.
    std::stable_sort(rows.begin(), rows.end(), &FilterCamList::TupleLessThan);

    m_devices->setUpdatesEnabled(false);
    QStandardItemModel *model = m_devices->GetItemModel();
    model->removeRows(0, model->rowCount());
    for (const auto &row : rows) {
        auto *check = new QStandardItem();
        // New rows start ticked, so a rebuild drops earlier ticks and selects every device of the
        // source.
        check->setData(true, Qt::DisplayRole);
        check->setData(std::get<1>(row), ROW_ROLE_ID);
        check->setData(std::get<2>(row), ROW_ROLE_TYPE);
        check->setData(std::get<3>(row), ROW_ROLE_PORT);
        auto *name = new QStandardItem(std::get<0>(row));
        name->setData(std::get<0>(row), Qt::ToolTipRole);
        model->appendRow({check, name});
    }
    m_devices->setUpdatesEnabled(true);
    // Picking another source in the panel is an edit still in progress and must not clear the
    // filter, so a call caused by m_source stays quiet. When reached through SlotCamChanged,
    // sender() is the task queue, and the signal goes out if the device list is enabled.
    if (sender() != m_source && m_devices->isEnabled()) {
        emit SigFilterClear();
    }
}

void LiveviewAlertHistoryFilter::SlotCamChanged()
{
    using namespace LiveviewAlertHistoryFilterFile;
    SlotUpdateCamTable(m_source->GetCurrentIndex());
}

void LiveviewAlertHistoryFilter::SlotCrvChanged()
{
    using namespace LiveviewAlertHistoryFilterFile;
    // The device rows are left alone here; new server records arrive through SetSourceData.
    const int kind = CurrentSource().kind;
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
        emit SigFilterClear();
    }
}

void LiveviewAlertHistoryFilter::SlotUpdateTypeOptions()
{
    using namespace LiveviewAlertHistoryFilterFile;
    // The old entries must go first, or BuildTypeMenu would add the same ids a second time.
    // m_modes is untouched, so the ids keep their meaning.
    m_type->ClearModes();
    BuildTypeMenu();
}

void LiveviewAlertHistoryFilter::RetranslateUi()
{
    using namespace LiveviewAlertHistoryFilterFile;
    BorvFilterWidget::RetranslateUi();
    m_source->RetranslateUi();
    m_type->RetranslateUi();
    m_status->RetranslateUi();
    m_lock->RetranslateUi();
    m_devices->RetranslateUi();
}
