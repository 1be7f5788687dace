/*
 * Builds the filter panel shared by the log lists, follows the chosen source and keeps the
 * committed query parameters. Construction has two stages: the constructor makes the source row,
 * then the subclass adds its rows and calls FinishRows, which fills the device list and commits
 * for the first time. A new source runs through SlotSrcDepend to RebuildDevTable, which takes the
 * rows from the subclass, and then to SourceChanged. Edits in the panel stay apart from what
 * GetFilterParams returns until SlotUpdateCommittedParams stores them.
 */
#include "apps/log/LogFilterBase.h"

#include <QStandardItemModel>

#include <algorithm>

#include "core/CommonUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace LogFilterBaseFile {

constexpr int kFieldWidth = 271;
constexpr int kPanelOffset = 200;
constexpr int kSourceRows = 10;
constexpr int kFieldHeight = 32;

}  // namespace LogFilterBaseFile

LogFilterBase::LogFilterBase(QWidget *parent, BorvFilterButton *button, bool showCamIrrelative)
    : QWidget(parent)
{
    // The panel hangs on the filter button; without a button this hidden widget is the parent, so
    // the panel still has an owner.
    m_panel = new BorvFilterWidget(button ? static_cast<QWidget *>(button) : this, false);
    m_panel->SetFilterUIOffset(LogFilterBaseFile::kPanelOffset);
    if (showCamIrrelative) {
        m_panel->SetShowCamIrrelative(true);
    }
    connect(m_panel, &BorvFilterWidget::SigFilterChanged, this, &LogFilterBase::SigConditionChange);
    connect(m_panel, &BorvFilterWidget::SigFilterClear, this, &LogFilterBase::SigClearCondition);

    m_srcCmb = new BorvSrcComboBox(m_panel, static_cast<BORV_APP>(-1));
    m_srcCmb->AddItemSet(SRC_ITEMSET_SERVER);
    m_srcCmb->setFixedWidth(LogFilterBaseFile::kFieldWidth);
    m_srcCmb->SetDisplayUnit(LogFilterBaseFile::kSourceRows);
    m_srcCmb->SetUsedTree(true, false);
    m_srcCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_srcCmb->SlotUpdateSourceList();
    // Connected before SlotSrcDepend on purpose: Qt runs slots in the order of connection, so the
    // unlisted server is already dropped when SlotSrcDepend asks CurrentSource for the newly
    // chosen one.
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, [this] { m_unlistedServerId = -1; });
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, &LogFilterBase::SlotSrcDepend);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, [this] { SlotSrcDepend(); });
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &LogFilterBase::SlotCrvChanged);
    }
    m_panel->AddFilterWidget(0, StrTable::vtry_centralized_source, m_srcCmb, false);
}

LogFilterBase::~LogFilterBase() = default;

// The editors are made in the panel's column they go to: moved there from elsewhere, each would
// be restyled for its new place.
void LogFilterBase::FinishRows(int deviceHeader)
{
    m_from = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    m_from->setMinimumHeight(LogFilterBaseFile::kFieldHeight);
    m_from->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    m_to = new BorvDateTimeField(m_panel->GetColumnWidget(0));
    m_to->setMinimumHeight(LogFilterBaseFile::kFieldHeight);
    m_to->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The end starts one day ahead, so that a range switched on untouched does not cut off the
    // records of today.
    m_to->GetDateField()->ResetWithDateOffset(1);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
    m_restrict = new BorvDateRestrict(m_panel);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());

    m_keyword = new BorvLineEdit(m_panel->GetColumnWidget(0), VTYPE_NONE, false, -1);
    m_keyword->SetValidateOnRevert(false);
    m_panel->AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true);
    m_panel->SetKeywordField(m_keyword);

    m_devList = new FilterCamList(m_panel->GetColumnWidget(1));
    m_devList->SetStringId(StrTable::StringID(deviceHeader));
    m_devList->EnableSorting();
    m_devModel = m_devList->GetItemModel();
    m_panel->AddFilterWidget(1, StrTable::StringID(deviceHeader), m_devList, true, true);

    // The texts come first, then the devices, then the first commit, which calls the subclass and
    // therefore needs the fields made above.
    RetranslateUi();
    hide();
    // The first source's devices (the device row starts disabled: nothing clears).
    SlotSrcDepend();
    SlotUpdateCommittedParams();
    // Connected last, so that no signal raised while the rows are being made can commit a
    // half-built panel.
    connect(m_panel, &BorvFilterWidget::SigUpdateCommittedParams, this,
            &LogFilterBase::SlotUpdateCommittedParams);
}

void LogFilterBase::RetranslateUi()
{
    m_panel->RetranslateUi();
    m_srcCmb->RetranslateUi();
    RetranslateRows();
    m_from->RetranslateUi();
    m_to->RetranslateUi();
    m_keyword->SetConditionName(StrTable::LoadStr(StrTable::vtry_common_keyword));
    m_devList->RetranslateUi();
    m_srcCmb->SetNoDefault(true);
}

// ---- Parameters -------------------------------------------------------------------------------

bool LogFilterBase::IsRowEnabled(QWidget *field) const
{
    BorvCheckBox *box = m_panel->GetFilterCheckbox(field);
    // A row added without a check box, such as the source row, has no box to ask and counts as
    // enabled.
    return box ? box->isChecked() : true;
}

void LogFilterBase::SetRowEnabled(QWidget *field, bool enabled)
{
    m_panel->SetCompCheckBoxCheck(field, enabled);
}

BorvSrcInfo LogFilterBase::CurrentSource() const
{
    if (m_unlistedServerId > 0) {
        // Only kind and id are known for a server that the selector does not list. Its device
        // lists stay empty, and so does the device list in the panel.
        BorvSrcInfo unlisted;
        unlisted.kind = BorvSrcInfo::KIND_SERVER;
        unlisted.id = m_unlistedServerId;
        return unlisted;
    }
    const QVariant key = m_srcCmb->GetCurrentKey();
    // A key of another type, or none at all, gives a default source instead of a wrong conversion.
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

// With cameras 3 and 8 and I/O module 3 checked, asking for DEV_CAMERA gives "3,8"; the module's
// equal id does not get in, because the kind is compared as well.
std::string LogFilterBase::CheckedIds(const QStandardItemModel *model, int kind)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex check = model->index(row, 0);
        // The tick is a bool under the display role, as FillDevModel writes it, not Qt's check
        // state role.
        if (check.data(Qt::DisplayRole).toBool() && check.data(FILTER_CAM_ROLE_SECOND_KEY).toInt() == kind) {
            ids.append(check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt());
        }
    }
    return Join(ids.cbegin(), ids.cend(), ",");
}

QList<LogFilterBase::DevRow> LogFilterBase::CameraRows(const BorvSrcInfo &src)
{
    const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    const bool io = status && status->IsServiceEnabled(ADDON_SERVICE_IOMODULE);
    QList<DevRow> rows;
    for (const BorvDevInfo &camera : src.cameras) {
        rows.append({camera.name, camera.id, DEV_CAMERA});
    }
    // Deleted cameras get the same kind as present ones, so their ids end up in the same list and
    // their old records can still be asked for.
    for (const BorvDevInfo &camera : src.deletedCameras) {
        rows.append({camera.name, camera.id, DEV_CAMERA});
    }
    if (io) {
        for (const BorvDevInfo &module : src.ioModules) {
            rows.append({module.name, module.id, DEV_IOMODULE});
        }
    }
    return rows;
}

void LogFilterBase::AddRange(Json::Value &params) const
{
    if (IsRowEnabled(m_from)) {
        // A bound that is switched off is left out, not sent as 0, so a reader must test whether
        // the member is there.
        params["from"] = Json::Int64(m_from->GetUtcTimestamp(false));
    }
    if (IsRowEnabled(m_to)) {
        params["to"] = Json::Int64(m_to->GetUtcTimestamp(false));
    }
}

// Returns what was stored last, not what the panel shows now; GetUiFilterParams reads the live
// fields.
Json::Value LogFilterBase::GetFilterParams() const
{
    return m_panel->GetCommittedParams();
}

void LogFilterBase::SlotUpdateCommittedParams()
{
    m_panel->SetCommittedParams(GetUiFilterParams());
}

void LogFilterBase::SetConditionBtns(BorvConditionBar *bar)
{
    if (bar) {
        m_panel->SetConditionButtons(bar);
    }
}

void LogFilterBase::Reset()
{
    // Cleared before the panel resets, because the reset leads to a new commit and CurrentSource
    // would still answer with the unlisted server.
    m_unlistedServerId = -1;
    m_panel->Reset();
}

void LogFilterBase::SetSourceIndex(int serverId, bool blockSignals, const QString &serverName)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const QVariant key = QVariant::fromValue(sources ? sources->GetServSrcInfo(serverId) : BorvSrcInfo());
    // Ids of 0 or below take the other branch, so the unlisted state is kept for real server ids.
    // With id 42, no row and no name, the selector shows "42".
    if (serverId > 0 && m_srcCmb->GetItemIdxByKey(key) < 0) {
        m_unlistedServerId = serverId;
        m_srcCmb->SetDefaultText(serverName.isEmpty() ? QString::number(serverId) : serverName);
        m_srcCmb->ShowDefaultText();
    } else {
        m_unlistedServerId = -1;
        m_srcCmb->SetCurIdxByKey(key, blockSignals);
    }
    // This settles the selector but not the stored parameters; the caller has to run
    // SlotUpdateCommittedParams afterwards.
    m_srcCmb->CommitChange();
}

// ---- Following the source -------------------------------------------------------------------------

void LogFilterBase::SlotSrcDepend()
{
    const int current = m_srcCmb->GetCurrentIndex();
    // Compares the row, not the source behind it, so repeated signals for the same row do not
    // refill the list and lose the user's ticks.
    if (current == m_lastSrcIdx) {
        return;
    }
    m_lastSrcIdx = current;
    // The sender is read here, inside the slot, and passed on as a flag. In the direct call from
    // FinishRows it is not the selector.
    RebuildDevTable(sender() == m_srcCmb);
    SourceChanged();
}

void LogFilterBase::UpdateDevTable()
{
    RebuildDevTable(sender() == m_srcCmb);
}

// Takes the rows by value, since it sorts them in place. The sort is stable, so devices whose
// names differ only in case keep the order in which they came.
void LogFilterBase::FillDevModel(QStandardItemModel *model, QList<DevRow> rows)
{
    model->removeRows(0, model->rowCount());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DevRow &a, const DevRow &b) { return a.name.toLower() < b.name.toLower(); });
    for (const DevRow &row : qAsConst(rows)) {
        auto *check = new QStandardItem();
        check->setData(true, Qt::DisplayRole);
        check->setData(row.id, FILTER_CAM_ROLE_FIRST_KEY);
        check->setData(row.kind, FILTER_CAM_ROLE_SECOND_KEY);
        auto *name = new QStandardItem(row.name);
        name->setData(row.name, Qt::ToolTipRole);
        // The model takes ownership of both items. Column 0 holds the tick with id and kind,
        // column 1 the name.
        model->appendRow({check, name});
    }
}

void LogFilterBase::RebuildDevTable(bool fromSelector)
{
    FillDevModel(m_devModel, DeviceRows(CurrentSource()));
    m_devList->CommitChange();
    // A refill checks all devices again, which makes an active device condition stale, so the list
    // is told to clear it. A change made in the selector is left alone, as the user is still
    // editing the panel.
    if (!fromSelector && IsRowEnabled(m_devList)) {
        emit SigClearCondition();
    }
}

void LogFilterBase::SlotCrvChanged()
{
    const int kind = CurrentSource().kind;
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
        emit SigClearCondition();
    }
}
