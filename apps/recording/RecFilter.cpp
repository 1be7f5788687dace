/*
 * Turns the filter rows into the JSON conditions of the recording list and keeps the last
 * committed set in m_committed. A change in the panel reaches SlotSetCondition or
 * SlotClearCondition, which first set m_defaultParams, then commit what GetUiFilterParams reads
 * from the rows, and last emit a signal, so a listener finds the new set in place. Label lists,
 * resets and camera rebuilds that come before the panel exists are held in flags, and MakePanel
 * replays them once the rows are there. Row pointers other than m_srcCmb are null until MakePanel
 * has run, so code here tests m_panel or the pointer, or makes the panel, before using a row.
 */
#include "apps/recording/RecFilter.h"

#include <QDateTime>
#include <QTimeZone>
#include <QStandardItemModel>

#include <algorithm>

#include "apps/recording/DateRangeSelectField.h"
#include "apps/recording/DayInWeekSelectField.h"
#include "apps/recording/RecModeSelectField.h"
#include "apps/recording/RecUtils.h"
#include "desktop/CmsUtil.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "apps/recording/TimeInDaySelector.h"

namespace RecFilterFile {

constexpr int kPanelOffset = 200;
constexpr int kSourceRows = 10;
constexpr int kLockYes = 2;
constexpr int kLockNo = 1;
// A bit mask tested against a camera's privilege; cameras without this bit are left out of the
// camera table.
constexpr int kCameraPrivFilter = 2;
constexpr int kDaySeconds = 86400;
// One menu entry per bit of the custom label set; the number matches RecLabel::kMaxCustomLabels,
// and a label whose bit has no entry is skipped by ApplyLabelOptions.
constexpr int kCustomLabelSlots = 10;

// Shared by the panel, the source selector and the camera list, so that the selector, which is
// sized before the panel exists, gets the same width as the panel's fields.
int PanelWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::FILTER_PANEL_WIDTH);
}

}  // namespace RecFilterFile

using namespace RecFilterFile;

// The selector has to exist before the first commit, because GetUiFilterParams reads the current
// source from it. The other rows are still null then and count as unticked, so the first committed
// set holds just "includeAllCam" and the default source unless the selector already shows a group.
RecFilter::RecFilter(QWidget *parent, BorvFilterButton *button) : QWidget(parent), m_button(button)
{
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, &RecFilter::SlotUpdateCamTable);
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &RecFilter::SlotCrvChanged);
    }
    if (BorvSrcList *srcList = GlobalStore::GetSrcList()) {
        connect(srcList, &BorvSrcList::SigMntListModified, this, &RecFilter::SlotMountChanged);
    }
    InitSource();
    hide();
    SlotUpdateCommittedParams();
    if (button) {
        // Connected before the panel exists, so this runs ahead of the panel's own reaction to
        // the button, which it then stands in for once.
        connect(button, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked && !m_panel) {
                MakePanel();
                m_panel->SlotBtnChecked(true);
            }
        });
    }
}

RecFilter::~RecFilter() = default;

void RecFilter::MakePanel()
{
    // The panel is parented to the button when there is one, else to the filter; the cast gives
    // both branches of the conditional the same type.
    m_panel = new BorvFilterWidget(m_button ? static_cast<QWidget *>(m_button.data()) : this, false);
    m_panel->SetFilterUIOffset(kPanelOffset);
    m_panel->SetFieldWidth(PanelWidth());
    connect(m_panel, &BorvFilterWidget::SigFilterChanged, this, &RecFilter::SlotSetCondition);
    connect(m_panel, &BorvFilterWidget::SigFilterClear, this, &RecFilter::SlotClearCondition);
    m_panel->AddFilterWidget(0, StrTable::vtry_centralized_source, m_srcCmb, false);
    // Hands over the gating that SetKeepSrc could only store while there was no panel.
    m_panel->SetCompCheckEnable(m_srcCmb, m_keepSrc);
    InitMode();
    InitLock();
    InitBookmark();
    InitLabel();
    InitDate();
    InitTimeInDay();
    InitDaysInWeek();
    InitCamList();
    // The rows as the calls made so far left them, in the order those calls came.
    if (m_hasLabels && m_labelsBeforeReset) {
        ApplyLabelOptions();
        emit m_labelField->GetMenu()->SigClick();
    }
    // The source row is left out because Reset() has already reset the selector itself, and a
    // source chosen since then must survive the making of the panel.
    if (m_everReset) {
        ResetRowsButSource();
    }
    if (m_hasLabels && !m_labelsBeforeReset) {
        ApplyLabelOptions();
        emit m_labelField->GetMenu()->SigClick();
    }
    // Runs after the replayed reset, so the table is filled for the source that is current now,
    // however many rebuilds were asked for in the meantime.
    if (m_camTablePending) {
        FillCamTable();
    }
    // The panel receives the set committed without it before its own commits are connected, so a
    // SigUpdateCommittedParams emitted while the rows are being made does not overwrite
    // m_committed.
    m_panel->SetCommittedParams(m_committed);
    connect(m_panel, &BorvFilterWidget::SigUpdateCommittedParams, this, &RecFilter::SlotUpdateCommittedParams);
}

// Headers and editors are reset separately, the header first. A part that is null or not a
// BorvRevertable makes the cast give null and is passed over.
void RecFilter::ResetRowsButSource()
{
    for (const FilterComponentSet &set : m_panel->GetComponentSets()) {
        if (set.widget == m_srcCmb) {
            continue;
        }
        if (auto *header = dynamic_cast<BorvRevertable *>(set.header)) {
            header->Reset();
        }
        if (auto *editor = dynamic_cast<BorvRevertable *>(set.widget)) {
            editor->Reset();
        }
    }
}

// The row getters below call this for its side effect: their pointers are set by the Init methods
// that MakePanel runs, so reading one without this call could return null.
BorvFilterWidget *RecFilter::GetPanel()
{
    if (!m_panel) {
        MakePanel();
    }
    return m_panel;
}

RecModeSelectField *RecFilter::GetModeField()
{
    GetPanel();
    return m_modeField;
}

BorvComboBox *RecFilter::GetLockComboBox()
{
    GetPanel();
    return m_lockCmb;
}

BorvLineEdit *RecFilter::GetBookmarkEdit()
{
    GetPanel();
    return m_bkmEdit;
}

BorvMultiSelectField *RecFilter::GetLabelField()
{
    GetPanel();
    return m_labelField;
}

DateRangeSelectField *RecFilter::GetDateField()
{
    GetPanel();
    return m_dateField;
}

TimeInDaySelector *RecFilter::GetTimeField()
{
    GetPanel();
    return m_timeField;
}

DayInWeekSelectField *RecFilter::GetWeekField()
{
    GetPanel();
    return m_weekField;
}

FilterCamList *RecFilter::GetCamList()
{
    GetPanel();
    return m_camList;
}

void RecFilter::InitSource()
{
    // Made in the hidden filter and moved into the panel's first column with the panel: it is
    // never shown nor styled before.
    m_srcCmb = new BorvSrcComboBox(this, static_cast<BORV_APP>(-1));
    m_srcCmb->AddItemSet(SRC_ITEMSET_SERVER);
    m_srcCmb->AddItemSet(SRC_ITEMSET_MOUNT);
    m_srcCmb->AddItemSet(SRC_ITEMSET_ARCHIVING);
    m_srcCmb->setFixedWidth(PanelWidth());
    m_srcCmb->SetAddAllServersItem(true);
    m_srcCmb->SetDisplayUnit(kSourceRows);
    m_srcCmb->SetUsedTree(true, false);
    m_srcCmb->setSizePolicy(QSizePolicy::Expanding, m_srcCmb->sizePolicy().verticalPolicy());
    m_srcCmb->SetNoDefault(true);
    m_srcCmb->SlotUpdateSourceList();
    // Connected after the list is first filled, so that filling does not ask for a camera table;
    // m_lastSrcIdx is still -1 when the first choice arrives.
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, &RecFilter::SlotUpdateCamTable);
}

void RecFilter::InitMode()
{
    m_modeField = new RecModeSelectField(m_panel->GetColumnWidget(0));
    m_modeField->MenuAddMode(10, StrTable::camera_abbre_advanced_continuous_recording);
    m_modeField->MenuAddMode(2, StrTable::camera_abbre_camera_motion_recording);
    m_modeField->MenuAddMode(5, StrTable::camera_abbre_camera_manual_recording);
    m_modeField->MenuAddMode(8, StrTable::edge_storage_edge_storage);
    m_modeField->MenuAddMode(9, StrTable::action_rule_action_rule);
    // Modes 3 and 4 share one string and are told apart by the suffixes " 1" and " 2".
    m_modeField->MenuAddMode(3, StrTable::vtry_common_common_customize, QString(), QStringLiteral(" 1"));
    m_modeField->MenuAddMode(4, StrTable::vtry_common_common_customize, QString(), QStringLiteral(" 2"));
    m_modeField->Reset();
    m_modeField->Setup();
    m_panel->AddFilterWidget(0, StrTable::event_event_col_reason, m_modeField, true);
}

void RecFilter::InitLock()
{
    m_lockCmb = new BorvComboBox(m_panel->GetColumnWidget(0));
    const QList<QPair<StrTable::StringID, int>> items{{StrTable::event_archive_yes, kLockYes},
                                                      {StrTable::event_archive_no, kLockNo}};
    for (const auto &entry : items) {
        m_lockCmb->addItem(StrTable::LoadStr(entry.first), entry.second);
        // The item just added is the last one. Its string id is stored beside the loaded text,
        // since the text alone does not tell which string it came from.
        const int row = m_lockCmb->count() - 1;
        m_lockCmb->setItemData(row, int(entry.first), COMBO_ROLE_STR_ID);
        m_lockCmb->setItemData(row, int(entry.first), COMBO_ROLE_SECONDARY_STR_ID);
    }
    m_lockCmb->Reset();
    m_panel->AddFilterWidget(0, StrTable::event_event_col_archive, m_lockCmb, true);
}

void RecFilter::InitBookmark()
{
    m_bkmEdit = new BorvLineEdit(m_panel->GetColumnWidget(0), VTYPE_NONE, false, -1);
    m_panel->AddFilterWidget(0, StrTable::event_bookmark, m_bkmEdit, true);
}

// Custom labels get negative mode numbers so that they cannot collide with system labels, whose
// modes are positive. Slot 0 becomes mode -1, slot 2 becomes -4 and slot 9 becomes -512. The
// entries are made without text; ApplyLabelOptions names and shows the ones in use.
void RecFilter::InitLabel()
{
    m_labelField = new BorvMultiSelectField(m_panel->GetColumnWidget(0), true);
    m_labelField->MenuAddModeAll(StrTable::video_analytics_all_labels);
    m_labelField->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_labelField->MenuAddSeparator();
    for (int slot = 0; slot < kCustomLabelSlots; ++slot) {
        m_labelField->MenuAddMode(-(1 << slot), QString());
    }
    m_labelField->Reset();
    m_labelField->Setup();
    m_panel->AddFilterWidget(0, StrTable::video_analytics_event_label, m_labelField, true);
}

void RecFilter::InitDate()
{
    m_dateField = new DateRangeSelectField(m_panel->GetColumnWidget(0));
    m_panel->AddFilterWidget(0, StrTable::event_date, m_dateField, true);
}

void RecFilter::InitTimeInDay()
{
    m_timeField = new TimeInDaySelector(m_panel->GetColumnWidget(0));
    m_panel->AddFilterWidget(0, StrTable::event_event_filter_time, m_timeField, true);
}

void RecFilter::InitDaysInWeek()
{
    m_weekField = new DayInWeekSelectField(m_panel->GetColumnWidget(0));
    // Days are numbered from Sunday as 0 to Saturday as 6, so {0, 6} is the weekend. The loop
    // below uses the same number as mode and as index into days, so the order of that array must
    // not change.
    m_weekField->MenuAddModeCustom(StrTable::event_event_filter_weekend, {0, 6});
    m_weekField->MenuAddModeCustom(StrTable::event_event_filter_weekday, {1, 2, 3, 4, 5});
    m_weekField->MenuAddSeparator();
    const StrTable::StringID days[] = {StrTable::event_event_filter_sunday,    StrTable::event_event_filter_monday,
                                       StrTable::event_event_filter_tuesday,   StrTable::event_event_filter_wednesday,
                                       StrTable::event_event_filter_thursday,  StrTable::event_event_filter_friday,
                                       StrTable::event_event_filter_saturday};
    for (int day = 0; day < 7; ++day) {
        m_weekField->MenuAddMode(day, days[day]);
    }
    m_weekField->Setup();
    m_panel->AddFilterWidget(0, StrTable::event_filter_week, m_weekField, true);
}

void RecFilter::InitCamList()
{
    m_camList = new FilterCamList(m_panel->GetColumnWidget(1));
    m_camList->SetStringId(StrTable::event_event_col_name);
    m_camList->RetranslateUi();
    m_camList->setFixedWidth(PanelWidth());
    m_panel->AddFilterWidget(1, StrTable::event_event_col_name, m_camList, true, true);
}

// ---- Parameters -------------------------------------------------------------------------------

bool RecFilter::IsRowApplied(QWidget *field) const
{
    // A row not made yet is unticked.
    if (!field) {
        return false;
    }
    // Without a panel, or for a row that has no box, the editor's enabled state decides.
    BorvCheckBox *box = m_panel ? m_panel->GetFilterCheckbox(field) : nullptr;
    return box ? box->isChecked() : field->isEnabled();
}

// Shifts both ends by the zone's offset and brings them back into 0 to 86399. With an offset of
// 480 minutes (28800 s), 09:00 to 17:00 (32400, 61200) gives 3600 and 32400. 06:00 to 10:00
// (21600, 36000) gives -7200, wrapped to 79200, and 7200, so the start lies above the end. Without
// a TimeInfo the offset is 0 and no daylight saving is applied.
QPair<qint64, qint64> RecFilter::DayRangeUtc(int fromSec, int toSec)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const qint64 offset =
        time ? qint64(time->GetTimezoneOffsetMinutes(QDateTime::fromMSecsSinceEpoch(fromSec, Qt::UTC), true)) * 60 : 0;
    // The remainder keeps the sign of the dividend in C++, so a negative difference stays negative
    // here and is left to wrap() below.
    qint64 from = (fromSec - offset) % kDaySeconds;
    qint64 to = (toSec - offset) % kDaySeconds;
    // Daylight saving as the zone the times are read in has it now (the server's zone, or the
    // client's when the user chose the client's time), never the client machine's own state: the
    // two zones may differ. The offset above is that of 1 January 1970, without daylight saving.
    const QTimeZone zone = time ? time->GetZoneInUse() : QTimeZone();
    // A missing TimeInfo gives an invalid zone, so the validity test also keeps time from being
    // dereferenced when it is null.
    if (zone.isValid() && zone.isDaylightTime(time->CurrentServerDateTime())) {
        from -= 3600;
        to -= 3600;
    }
    auto wrap = [](qint64 value) {
        if (value < 0) {
            // After the remainder and the daylight hour a value can be as low as -89999, where one
            // day is not enough: -88200 needs two days and becomes 84600, while -7200 needs one
            // and becomes 79200.
            value += value + kDaySeconds < 0 ? 2 * kDaySeconds : kDaySeconds;
        }
        return value;
    };
    return {wrap(from), wrap(to)};
}

// Reads the rows as they stand, committed or not, and adds a key just for rows that are applied.
// The source keys and "includeAllCam" are always present. It is const, yet it makes the panel when
// a group is the source and the camera table is missing.
Json::Value RecFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    const bool camApplied = IsRowApplied(m_camList);
    // Sent as the strings "true" and "false", not as JSON booleans.
    params["includeAllCam"] = camApplied ? "false" : "true";
    const BorvSrcInfo src = GetCurrentSrc();
    // While the default flag is set, the stored default source wins over the selector. Code that
    // wants the chosen source sent must clear the flag before committing, as UpdateSourceIndex
    // does.
    if (m_defaultParams) {
        params["evtSrcType"] = m_defSrcKind;
        params["evtSrcId"] = m_defSrcId;
    } else {
        params["evtSrcType"] = src.kind;
        // A server is identified by its id, the other kinds by their subId.
        params["evtSrcId"] = src.kind == BorvSrcInfo::KIND_SERVER ? src.id : src.subId;
    }
    // A group sends its camera ids even when the camera row is not ticked.
    if (camApplied || src.kind == BorvSrcInfo::KIND_GROUP) {
        if (!m_camList) {
            // The cameras of a group come from the table (the selector offers no group now).
            const_cast<RecFilter *>(this)->MakePanel();
        }
        QStringList ids;
        const QStandardItemModel *model = m_camList->GetItemModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex check = model->index(row, 0);
            // The tick is a bool held in the display role of column 0, and the camera id sits in
            // the same item; FillCamTable writes both this way.
            if (check.data(Qt::DisplayRole).toBool()) {
                ids.append(QString::number(check.data(FILTER_CAM_ROLE_FIRST_KEY).toInt()));
            }
        }
        // With no camera ticked the key holds "-1" and not an empty string, so the condition is
        // still sent.
        params["cameraIds"] = ids.isEmpty() ? std::string("-1") : ids.join(QLatin1Char(',')).toStdString();
    }
    if (IsRowApplied(m_modeField)) {
        params["reason"] = m_modeField->GetSelectedModesNumStr().toStdString();
    }
    if (IsRowApplied(m_lockCmb)) {
        params["locked"] = m_lockCmb->GetCurrentData(kLockYes).toInt();
    }
    if (IsRowApplied(m_bkmEdit)) {
        params["bookmarkKeyword"] = m_bkmEdit->text().toStdString();
    }
    if (IsRowApplied(m_labelField)) {
        int systemBits = 0;
        int customBits = 0;
        // Splits the signed modes back into two bit sets: the selection 4, -1 and -2 gives
        // systemLabel 4 and customLabel 3. A mode of 0 would add no bit.
        for (int mode : m_labelField->GetSelectedModes()) {
            if (mode > 0) {
                systemBits |= mode;
            } else {
                customBits |= -mode;
            }
        }
        params["labelOper"] = 1;
        params["systemLabel"] = systemBits;
        params["customLabel"] = customBits;
    }
    if (IsRowApplied(m_dateField)) {
        TimeInfo *time = GlobalStore::GetTimeInfo();
        const QDateTime from(m_dateField->GetDateFromField()->GetDate(), QTime(0, 0));
        const QDateTime to(m_dateField->GetDateToField()->GetDate(), QTime(0, 0));
        params["fromTime"] = time ? time->GetUtcInSecFromDateTime(from, true) : 0u;
        // The last day counts in full: its midnight plus 86400 s. The same date in both fields
        // thus spans one day, not an empty range.
        params["toTime"] = time ? time->GetUtcInSecFromDateTime(to, true) + unsigned(kDaySeconds) : 0u;
    }
    if (IsRowApplied(m_weekField)) {
        params["frequency"] = m_weekField->GetSelectedModesNumStr().toStdString();
    }
    if (IsRowApplied(m_timeField)) {
        const QPair<qint64, qint64> range = DayRangeUtc(m_timeField->GetTimeFromField()->GetCurrentTimeInSec(),
                                                        m_timeField->GetTimeToField()->GetCurrentTimeInSec());
        // The explicit type is needed because qint64 and Json::Int64 can be different integer
        // types on some platforms, which would leave the choice of Json::Value constructor
        // ambiguous.
        params["dayRangeFrom"] = Json::Int64(range.first);
        params["dayRangeTo"] = Json::Int64(range.second);
    }
    return params;
}

Json::Value RecFilter::GetFilterParams() const
{
    return m_committed;
}

// The one place that writes m_committed. The panel is tested after the read, because
// GetUiFilterParams may just have made it and handed it the previous set.
void RecFilter::SlotUpdateCommittedParams()
{
    m_committed = GetUiFilterParams();
    if (m_panel) {
        m_panel->SetCommittedParams(m_committed);
    }
}

// A source differing from the selector's default gives a chip, unless it is pinned by SetKeepSrc
// and the selector is disabled as well.
bool RecFilter::SourceYieldsChip() const
{
    return !m_srcCmb->IsDefault() && !(m_keepSrc && !m_srcCmb->isEnabled());
}

void RecFilter::SetConditionBtns(BorvConditionBar *bar)
{
    if (!bar) {
        return;
    }
    // Chips come from the panel, so it must exist once the source has one to show; otherwise the
    // bar is just emptied and the panel stays unmade.
    if (!m_panel && SourceYieldsChip()) {
        MakePanel();
    }
    if (m_panel) {
        m_panel->SetConditionButtons(bar);
        return;
    }
    // No row yields a chip.
    bar->setUpdatesEnabled(false);
    bar->ClearConditionButtons();
    bar->setUpdatesEnabled(true);
}

// ---- Source ------------------------------------------------------------------------------------

BorvSrcInfo RecFilter::GetCurrentSrc() const
{
    const QVariant key = m_srcCmb->GetCurrentKey();
    // A key that holds another type, such as the invalid variant of an empty selection, gives a
    // default-constructed source.
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

// The defaults are set first because the commit that follows reads them while the default flag is
// set. On a CMS host they stand for all servers (id -1), elsewhere for the host itself (id 0).
// With a panel, its own reset does the rest and commits through SigUpdateCommittedParams; without
// one, the selector is reset and committed here. The default flag itself is not changed here.
void RecFilter::Reset()
{
    if (CmsUtil::IsCmsHost()) {
        m_defSrcKind = BorvSrcInfo::KIND_SERVER;
        m_defSrcId = -1;
    } else {
        m_defSrcKind = BorvSrcInfo::KIND_HOST;
        m_defSrcId = 0;
    }
    if (m_panel) {
        m_panel->Reset();
        return;
    }
    // What the panel's reset does to rows that are not made yet is done when they are.
    m_everReset = true;
    // Remembers whether a label list was there before this reset, so MakePanel knows whether the
    // reset must also undo the choice of labels.
    m_labelsBeforeReset = m_hasLabels;
    m_srcCmb->Reset();
    SlotUpdateCommittedParams();
}

// Sets the default source and shows it in the selector. An id of -1 is kept as the default, while
// the selector is pointed at the source info of server 0. This does not call
// SlotUpdateCommittedParams itself; a later commit picks up the new default.
void RecFilter::SetSourceCrvId(int crvId, bool blockSignals)
{
    m_defSrcKind = BorvSrcInfo::KIND_SERVER;
    m_defSrcId = crvId;
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    if (srcList) {
        m_srcCmb->SetCurIdxByKey(QVariant::fromValue(srcList->GetServSrcInfo(crvId == -1 ? 0 : crvId)), blockSignals);
    }
    m_srcCmb->CommitChange();
}

void RecFilter::UpdateSourceIndex(const QVariant &key, bool blockSignals)
{
    int index = m_srcCmb->GetItemIdxByKey(key);
    // An unknown key may belong to a source that is newer than the list, so the list is refreshed
    // once. If the key is still missing, the method returns with the selection, the flag and the
    // committed set untouched, and without a signal.
    if (index < 0) {
        m_srcCmb->SlotUpdateSourceList();
        index = m_srcCmb->GetItemIdxByKey(key);
        if (index < 0) {
            return;
        }
    }
    m_srcCmb->SetCurrentIndex(index, blockSignals);
    m_srcCmb->CommitChange();
    if (m_panel) {
        // The ticked cameras belong to the previous source, so their row is switched off and the
        // box brought into line before the commit. Without a panel the row counts as unticked
        // anyway.
        m_camList->setEnabled(false);
        m_panel->UpdateCheckBox();
    }
    // Must precede the commit, or the stored default source would be sent instead of the one just
    // selected.
    m_defaultParams = false;
    SlotUpdateCommittedParams();
    emit SigConditionChange();
}

// Pins the row that is current at the time of the call as the selector's default; after a later
// change of source, a new call is needed to pin that one.
void RecFilter::SetKeepSrc(bool keep)
{
    m_srcCmb->SetCustmDefIdx(keep ? m_srcCmb->GetCurrentIndex() : -1);
    m_keepSrc = keep;
    if (m_panel) {
        m_panel->SetCompCheckEnable(m_srcCmb, keep);
    }
}

void RecFilter::SetCmbSrcEnabled(bool enabled)
{
    m_srcCmb->setEnabled(enabled);
}

void RecFilter::SlotCrvChanged()
{
    const int kind = GetCurrentSrc().kind;
    // Sources of other kinds do not depend on the server list. Only the signal is emitted here;
    // the flag and the committed set are not touched.
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
        emit SigClearCondition();
    }
}

void RecFilter::SlotMountChanged()
{
    if (GetCurrentSrc().kind == BorvSrcInfo::KIND_MOUNT) {
        emit SigClearCondition();
    }
}

// ---- Cameras -----------------------------------------------------------------------------------

void RecFilter::SlotUpdateCamTable()
{
    // sender() is null when this is called directly outside any slot, which then counts as a
    // camera change and not as a choice in the selector.
    RebuildCamTable(sender() == m_srcCmb);
}

// Choosing the current source again is ignored, so the ticks in the table survive. A camera change
// always rebuilds, even though the index is the same, and if the camera row is applied it also
// asks for the conditions to be cleared, since the committed ids were taken from the old table.
void RecFilter::RebuildCamTable(bool fromSelector)
{
    const int current = m_srcCmb->GetCurrentIndex();
    if (fromSelector && current == m_lastSrcIdx) {
        return;
    }
    m_lastSrcIdx = current;
    if (!m_panel) {
        // Filled when the table is made; until then its row is not applied.
        m_camTablePending = true;
        return;
    }
    FillCamTable();
    if (!fromSelector && IsRowApplied(m_camList)) {
        emit SigClearCondition();
    }
}

void RecFilter::FillCamTable()
{
    m_camTablePending = false;
    BorvSrcInfo src = GetCurrentSrc();
    BorvSrcList *srcList = GlobalStore::GetSrcList();
    // The id -1 stands for all servers, so the cameras are taken from the combined source. src is
    // a local copy, and the list pointers taken from it below remain valid for the loop.
    if (src.id == -1 && src.kind != BorvSrcInfo::KIND_GROUP && srcList) {
        src = srcList->GetAllServerSrc();
    }
    QStandardItemModel *model = m_camList->GetItemModel();
    model->removeRows(0, model->rowCount());
    QList<QPair<QString, int>> cameras;
    for (const QList<BorvDevInfo> *list : {&src.cameras, &src.deletedCameras}) {
        for (const BorvDevInfo &camera : *list) {
            if (camera.privilege & kCameraPrivFilter) {
                cameras.append({camera.name, camera.id});
            }
        }
    }
    // The sort is stable: cameras that compare equal keep the order in which they were collected,
    // present ones before deleted ones.
    std::stable_sort(cameras.begin(), cameras.end(), FilterCamList::PairStrLessThan);
    for (const auto &camera : qAsConst(cameras)) {
        auto *check = new QStandardItem();
        // Every camera starts ticked, so a rebuild drops the earlier choice. appendRow() passes
        // both items to the model, which deletes them in the next removeRows().
        check->setData(true, Qt::DisplayRole);
        check->setData(camera.second, FILTER_CAM_ROLE_FIRST_KEY);
        auto *name = new QStandardItem(camera.first);
        name->setData(camera.first, Qt::ToolTipRole);
        model->appendRow({check, name});
    }
    m_camList->CommitChange();
}

// ---- Labels ------------------------------------------------------------------------------------

void RecFilter::SlotUpdateLabelOption(const QList<RecLabel> &labels)
{
    m_labels = labels;
    m_hasLabels = true;
    // This list is newer than any reset so far, so MakePanel must apply it after replaying the
    // reset.
    m_labelsBeforeReset = false;
    // Taken now and not when the entries are made, because the filter may be enabled or disabled
    // between this call and MakePanel.
    m_labelsChecked = !isEnabled();
    if (m_panel) {
        // Read before the entries change, because ApplyLabelOptions may alter the row's box and
        // the checked entries.
        const bool fieldApplied = IsRowApplied(m_labelField);
        ApplyLabelOptions();
        // An applied row with no label left selected would filter on two empty bit sets, so its
        // box is unticked and that change committed.
        if (fieldApplied && m_labelField->GetSelectedModes().isEmpty()) {
            m_panel->SetCompCheckBoxCheck(m_labelField, false);
            m_panel->ProcCommitChange();
            m_panel->Hide();
        }
        // The entries were checked by code and not by a click, so the menu's click signal is
        // emitted by hand for its listeners.
        emit m_labelField->GetMenu()->SigClick();
    }
    // While the default flag is set, a new label list neither recommits nor announces a change.
    if (!m_defaultParams) {
        SlotUpdateCommittedParams();
        emit SigConditionChange();
    }
}

// Hides all entries first, then shows those of the enabled labels, so labels gone from the list
// disappear. A custom label of type 4 is looked up as mode -4, the entry InitLabel made for slot
// 2.
void RecFilter::ApplyLabelOptions()
{
    BorvMultiSelectMenu *menu = m_labelField->GetMenu();
    menu->HideModeBtn();
    for (const RecLabel &label : qAsConst(m_labels)) {
        if (!label.enabled) {
            continue;
        }
        const int mode = label.categ == RecLabel::LABEL_CATEG_SYSTEM ? label.type : -label.type;
        MultiSelectModeBtn *entry = menu->GetModeBtn(mode);
        if (!entry) {
            continue;
        }
        entry->SetText(label.text);
        entry->setChecked(m_labelsChecked);
        menu->SetModeBtnVisible(mode, true);
    }
    menu->SortMode(&RecUtils::LabelModeBtnLessThan);
    m_panel->SetCompCheckBoxEnabled(m_labelField, !m_labels.isEmpty());
}

// ---- Default-parameters flag --------------------------------------------------------------------

void RecFilter::SlotSetCondition()
{
    m_defaultParams = false;
    SlotUpdateCommittedParams();
    emit SigConditionChange();
}

void RecFilter::SlotClearCondition()
{
    // Setting the flag before the commit puts the default source into the set; the other rows are
    // still read as they stand.
    m_defaultParams = true;
    SlotUpdateCommittedParams();
    emit SigClearCondition();
}

void RecFilter::RetranslateUi()
{
    // A panel that is not made yet needs nothing, since its rows load their strings when they are
    // made.
    if (m_panel) {
        m_panel->RetranslateUi();
    }
    m_srcCmb->RetranslateUi();
    if (m_panel) {
        m_modeField->RetranslateUi();
        m_lockCmb->RetranslateUi();
        m_camList->RetranslateUi();
    }
}
