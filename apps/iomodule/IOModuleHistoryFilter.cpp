/*
 * Builds the history's filter panel in two columns and turns its fields into a JSON object of
 * query parameters. The fields are read as they stand by GetUiFilterParams, and
 * SlotUpdateCommittedParams stores that result; GetFilterParams returns the stored one, so an edit
 * counts only once it is committed. The source is sent in every case, the other conditions only
 * while their check boxes are on. A source set from outside by id may be unknown to the store, and
 * a flag then overrides what the source field holds.
 */
#include "apps/iomodule/IOModuleHistoryFilter.h"

#include <QStringList>

#include "apps/iomodule/IOModulePortSelectPanel.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "desktop/CmsUtil.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/selector/BorvSrcComboBox.h"

namespace IOModuleHistoryFilterFile {

constexpr int kHfSourceWidth = 271;
constexpr int kHfSourceRows = 10;
constexpr int kHfFieldHeight = 32;
constexpr int kHfKeyboardType = 6;
constexpr int kHfModeActivated = 0;
constexpr int kHfModeDeactivated = 1;

// The ids 3 and 7 give "3,7"; an empty list gives an empty text.
QString HfJoinIds(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids) {
        parts.append(QString::number(id));
    }
    return parts.join(QLatin1Char(','));
}

}  // namespace IOModuleHistoryFilterFile

using namespace IOModuleHistoryFilterFile;

IOModuleHistoryFilter::IOModuleHistoryFilter(BorvFilterButton *button) : BorvFilterWidget(button, false)
{
    // The order matters: InitPort hands m_source to its panel, and RetranslateUi and the first
    // commit below use the fields of all five steps.
    InitSource();
    InitPort();
    InitEvent();
    InitDate();
    InitKeyword();
    RetranslateUi();
    hide();
    // Commits the initial state, so GetFilterParams already gives a full object before the
    // operator has applied anything.
    SlotUpdateCommittedParams();
    connect(this, &BorvFilterWidget::SigUpdateCommittedParams, this, &IOModuleHistoryFilter::SlotUpdateCommittedParams);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        // Passing this as the context ends the connection with the widget, so the lambda cannot
        // run on a destroyed filter.
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, [this] { emit SigFilterClear(); });
    }
}

IOModuleHistoryFilter::~IOModuleHistoryFilter() = default;

void IOModuleHistoryFilter::InitSource()
{
    m_source = new BorvSrcComboBox(GetColumnWidget(0), static_cast<BORV_APP>(-1));
    m_source->AddItemSet(SRC_ITEMSET_SERVER);
    m_source->setFixedWidth(kHfSourceWidth);
    m_source->SetDisplayUnit(kHfSourceRows);
    m_source->SetUsedTree(true, false);
    m_source->SetNoDefault(CmsUtil::IsCmsHost());
    m_source->SlotUpdateSourceList();
    // A choice signalled by the field lifts the unknown state that SetSourceCrvId may have left,
    // and the field's key counts again. The tooltip carries the whole text because the field's
    // width is fixed.
    connect(m_source, &BorvTreeComboBox::SigActive, this, [this] {
        m_unknownSource = false;
        m_source->setToolTip(m_source->GetCurrentText());
    });
    // The last argument is false for the source alone, in line with GetUiFilterParams, which never
    // asks IsOn about it.
    AddFilterWidget(0, StrTable::cam_archiving_import_src, m_source, false);
}

void IOModuleHistoryFilter::InitPort()
{
    m_ports = new IOModulePortSelectPanel(GetColumnWidget(0), m_source);
    AddFilterWidget(0, StrTable::camera_io_port, m_ports, true);
}

void IOModuleHistoryFilter::InitEvent()
{
    m_event = new BorvMultiSelectField(GetColumnWidget(0));
    m_event->MenuAddModeAll(StrTable::vtry_client_setting_gpu_res_all);
    m_event->MenuAddSeparator();
    m_event->MenuAddMode(kHfModeActivated, StrTable::iomodule_hist_activated);
    m_event->MenuAddMode(kHfModeDeactivated, StrTable::iomodule_hist_deactivated);
    m_event->Setup();
    AddFilterWidget(0, StrTable::action_rule_event, m_event, true);
}

void IOModuleHistoryFilter::InitDate()
{
    m_from = new BorvDateTimeField(GetColumnWidget(1));
    m_to = new BorvDateTimeField(GetColumnWidget(1));
    for (BorvDateTimeField *field : {m_from, m_to}) {
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setMinimumHeight(kHfFieldHeight);
    }
    m_to->GetDateField()->ResetWithDateOffset(1);
    // Takes both fields as a pair, so it is made after them.
    m_restrict = new BorvDateRestrict(this);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());
    AddFilterWidget(1, StrTable::event_event_time_from, m_from, true);
    AddFilterWidget(1, StrTable::event_event_time_to, m_to, true);
}

void IOModuleHistoryFilter::InitKeyword()
{
    m_keyword = new BorvLineEdit(GetColumnWidget(1), VTYPE_NONE, false, kHfKeyboardType);
    m_keyword->SetValidateOnRevert(false);
    AddFilterWidget(1, StrTable::vtry_common_keyword, m_keyword, true);
    SetKeywordField(m_keyword);
}

void IOModuleHistoryFilter::RetranslateUi()
{
    BorvFilterWidget::RetranslateUi();
    // m_source stands for all the fields here. That holds as long as nothing calls this method
    // between InitSource and the end of InitKeyword.
    if (!m_source) {
        return;
    }
    m_source->RetranslateUi();
    m_event->RetranslateUi();
    m_from->RetranslateUi();
    m_to->RetranslateUi();
    m_keyword->SetConditionName(StrTable::LoadStr(StrTable::vtry_common_keyword));
    m_ports->SetConditionName(StrTable::LoadStr(StrTable::camera_io_port));
}

bool IOModuleHistoryFilter::IsOn(QWidget *field) const
{
    // A field without a check box counts as off, so its condition is left out of the parameters.
    BorvCheckBox *box = GetFilterCheckbox(field);
    return box && box->isChecked();
}

void IOModuleHistoryFilter::SetConditionOn(QWidget *field, bool on)
{
    SetCompCheckBoxCheck(field, on);
}

QString IOModuleHistoryFilter::EventParam(const QList<int> &modes)
{
    QStringList types;
    // Each mode stands for two event types: activated alone gives "1,3", deactivated alone "2,4",
    // both "1,3,2,4" and none an empty text.
    if (modes.contains(kHfModeActivated)) {
        types << QStringLiteral("1") << QStringLiteral("3");
    }
    if (modes.contains(kHfModeDeactivated)) {
        types << QStringLiteral("2") << QStringLiteral("4");
    }
    return types.join(QLatin1Char(','));
}

QString IOModuleHistoryFilter::GetEventParam() const
{
    return EventParam(m_event->GetSelectedModes());
}

Json::Value IOModuleHistoryFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    BorvSrcInfo src;
    const QVariant key = m_source->GetCurrentKey();
    // The type is tested before the key is read. With no usable key, or with an unknown source,
    // src keeps its default members and those are sent.
    if (key.userType() == qMetaTypeId<BorvSrcInfo>() && !m_unknownSource) {
        src = key.value<BorvSrcInfo>();
    }
    params["crvId"] = src.id;
    params["srcType"] = src.kind;
    // A condition that is off leaves its members out altogether. One that is on with nothing
    // selected still sends them, as empty texts.
    if (IsOn(m_ports)) {
        params["ioModuleIds"] = HfJoinIds(m_ports->GetDeviceField()->GetSelectedModes()).toStdString();
        params["port"] = HfJoinIds(m_ports->GetPortField()->GetSelectedModes()).toStdString();
    }
    if (IsOn(m_event)) {
        params["eventType"] = GetEventParam().toStdString();
    }
    if (IsOn(m_from)) {
        // The explicit type selects jsoncpp's 64-bit integer, so a timestamp beyond 32 bits is
        // kept whole.
        params["from"] = Json::Int64(m_from->GetUtcTimestamp(false));
    }
    if (IsOn(m_to)) {
        params["to"] = Json::Int64(m_to->GetUtcTimestamp(false));
    }
    if (IsOn(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
    }
    return params;
}

Json::Value IOModuleHistoryFilter::GetFilterParams() const
{
    return GetCommittedParams();
}

void IOModuleHistoryFilter::SlotUpdateCommittedParams()
{
    SetCommittedParams(GetUiFilterParams());
}

void IOModuleHistoryFilter::SetSourceCrvId(int id)
{
    BorvSrcInfo set;
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        // Both -1 and 0 mean the local source. Any other id is looked up among the recording
        // servers, and an id not found there, or a missing source list, leaves a default
        // BorvSrcInfo.
        if (id == -1 || id == 0) {
            set = sources->GetLocalSrc();
        } else {
            set = sources->GetRecSrcMap().value(id, BorvSrcInfo());
        }
    }
    // The choice is made and committed before m_unknownSource is written, because the SigActive
    // handler clears that flag: a signal raised by these calls would undo a value set earlier.
    m_source->SetCurIdxByKey(QVariant::fromValue(set), false);
    m_source->CommitChange();
    // A server the store does not know: nothing is chosen.
    m_unknownSource = set.kind == BorvSrcInfo::KIND_UNSET;
    // Comes last because GetUiFilterParams reads both the chosen key and m_unknownSource; run
    // earlier, it would commit the former source.
    SlotUpdateCommittedParams();
}
