/*
 * Builds one port's widgets from its JSON record and keeps them consistent as the user changes
 * them. SlotUpdateUi applies the rules for type and normal state; the getters read the widgets
 * back, so GetPort and the requests carry edits that are not saved yet. Each state text goes
 * through ShowState, whose stored plain text is also what GetLabelTrigState tests. A click on the
 * trigger button runs through SlotHandleDOTrig, PortSettingCallback and PollingDOCallback, the
 * poll being sent only after the setting succeeded. Module id, status and capability are asked
 * from the owning page each time.
 */
#include "apps/iomodule/IOModulePortPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace IOModulePortPanelFile {

const char *const kApi = "BORV.Vantory.IOModule";

QLabel *Caption(StrTable::StringID id, QWidget *parent)
{
    return new BorvElideLabel(LoadStrColon(id), parent);
}

}  // namespace IOModulePortPanelFile

// The widgets get their values before the signals are connected, so filling them starts no slot.
// One SlotUpdateUi at the end then applies the keep and capability rules to the finished row.
IOModulePortPanel::IOModulePortPanel(QWidget *parent, IOModulePortSetting *owner, int index, const Json::Value &record)
    : QWidget(parent), m_index(index), m_owner(owner)
{
    using IOModulePortPanelFile::Caption;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Init port panel, index = '%d', port info = '%s'", index,
                 VTRYJson::Write(record).c_str());
    }
    const IOModuleEditorRules::Port port = IOModuleEditorRules::PortOfRecord(index, record);
    const int ioType = JsonIn(record, "io_type", 0);
    const bool existing = owner && !owner->IsAddingNewDevice();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, GetSkinInstance()->GetInt(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::PORT_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, GetSkinInstance()->GetInt(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::PORT_FIELD_WIDTH));
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(10, 8, 8, 8);

    auto *keepRow = new QWidget(this);
    auto *keepLine = new QHBoxLayout(keepRow);
    keepLine->setContentsMargins(0, 0, 0, 0);
    keepLine->setSpacing(6);
    m_keep = new BorvCheckBox(StrTable::LoadStr(StrTable::iomodule_keep_setting), keepRow);
    m_keep->setChecked(port.keep);
    m_keep->setToolTip(StrTable::LoadStr(StrTable::iomodule_keep_setting_tip));
    keepLine->addWidget(m_keep);
    keepLine->addStretch(1);
    AddRevertable(m_keep);

    m_name = new BorvLineEdit(this, VTYPE_NAME, false, 32);
    m_name->setText(port.name);
    AddRevertable(m_name);

    m_type = new BorvComboBox(this);
    m_type->addItem(StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input), int(IOMOD_PORT_DI));
    m_type->addItem(StrTable::LoadStr(StrTable::digital_output_digital_output), int(IOMOD_PORT_DO));
    // findData gives -1 for a type that is neither entry; the box is then without a selection and
    // GetType returns 0.
    m_type->setCurrentIndex(m_type->findData(port.type));
    m_type->setEnabled(false);
    AddRevertable(m_type);

    m_normal = new BorvComboBox(this);
    m_normal->addItem(StrTable::LoadStr(StrTable::digital_output_open_circuit), 0);
    m_normal->addItem(StrTable::LoadStr(StrTable::digital_output_grounded_circuit), 1);
    m_normal->setCurrentIndex(m_normal->findData(port.normal));
    // An index of -1, from a normal state that is neither 0 nor 1, is remembered too: SlotUpdateUi
    // then restores no selection, where the member's initial 0 would select the open circuit.
    m_rememberedNormal = m_normal->currentIndex();
    AddRevertable(m_normal);

    m_state = new QLabel(this);
    m_state->setTextFormat(Qt::RichText);
    m_syncing = new BorvSyncingWidget(this, m_state);
    m_trigger = new BorvButton(QString(), this);
    m_trigger->setCheckable(true);
    m_trigger->setChecked(port.trigger);
    UpdateTriggerText();
    m_trigger->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The button needs an existing module because its click sends a request that names the
    // module's id.
    m_trigger->setVisible(ioType == IOMOD_PORT_DO && existing);

    grid->addWidget(keepRow, 0, 0, 1, 3);
    grid->addWidget(Caption(StrTable::vtry_common_common_name, this), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(Caption(StrTable::camera_source_type, this), 2, 0);
    grid->addWidget(m_type, 2, 1);
    grid->addWidget(Caption(StrTable::camera_io_normal_state, this), 3, 0);
    grid->addWidget(m_normal, 3, 1);
    grid->addWidget(Caption(ioType == IOMOD_PORT_DO ? StrTable::camera_io_current_state : StrTable::camera_io_trigger_state,
                            this),
                    4, 0);
    grid->addWidget(m_syncing, 4, 1);
    grid->addWidget(m_trigger, 5, 0, 1, 3, Qt::AlignLeft);

    connect(m_keep, &QAbstractButton::toggled, this, &IOModulePortPanel::SlotUpdateUi);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &IOModulePortPanel::SlotUpdateUi);
    // clicked is not emitted by setChecked, unlike toggled, so setting the button from code sends
    // no request.
    connect(m_trigger, &QAbstractButton::clicked, this, &IOModulePortPanel::SlotHandleDOTrig);

    // The state the record gives.
    const int current = JsonIn(record, "current_state", -1);
    const int normal = JsonIn(record, "normal_state", -1);
    // An input shows current_state as it is. An output under normal status without keep shows the
    // circuit worked out from the record's normal state and the trigger: 0 with the trigger on
    // gives 1, the grounded circuit. An activated output of a module in another status gets the
    // reason instead. What remains falls back to current_state, where an absent value is -1 and
    // reads as unknown.
    if (ioType != IOMOD_PORT_DO) {
        SetStateLabelForDI(current);
    } else if (ModuleStatus() == IOMOD_STATUS_NORMAL && !port.keep) {
        SetStateLabelByNormalState(normal, IsBtnTrig());
    } else if (ModuleStatus() != IOMOD_STATUS_NORMAL && IsBtnTrig()) {
        SetStateLabelAbnormal();
    } else {
        SetStateLabelForDO(current);
    }
    SlotUpdateUi();
    // Comes after SlotUpdateUi, which may have emptied the normal state box: the committed values
    // are then those the row first shows, and that emptying does not count as a change by the
    // user.
    CommitChange();
}

Json::Value IOModulePortPanel::Cap() const
{
    // m_owner is a QPointer and turns null when the page is deleted; the capability is then a null
    // value, as it is for a page without module info.
    IOModuleGlobalInfo *info = m_owner ? m_owner->GetModuleGlobalInfo() : nullptr;
    return info ? info->GetCap() : Json::Value();
}

int IOModulePortPanel::ModuleStatus() const
{
    return m_owner ? m_owner->GetModuleStatus() : 0;
}

bool IOModulePortPanel::IsLegal()
{
    // The name is the only input checked. Validate has to run before the result is read, which is
    // why this method is not const.
    m_name->Validate();
    return m_name->IsLegal();
}

QString IOModulePortPanel::GetName() const
{
    return m_name->text();
}

int IOModulePortPanel::GetType() const
{
    return m_type->currentIndex() >= 0 ? m_type->currentData().toInt() : 0;
}

bool IOModulePortPanel::IsKeepSetting() const
{
    return m_keep->isChecked();
}

int IOModulePortPanel::GetNormalState() const
{
    // With the keep box checked there is no selection and the result is 0, the same number as for
    // an open circuit, so a caller has to look at IsKeepSetting as well.
    return m_normal->currentIndex() >= 0 ? m_normal->currentData().toInt() : 0;
}

bool IOModulePortPanel::IsBtnTrig() const
{
    return m_trigger->isChecked();
}

IOModuleEditorRules::Port IOModulePortPanel::GetPort() const
{
    // Read from the widgets at the moment of the call, not from the record the row was built with.
    IOModuleEditorRules::Port port;
    port.idx = m_index;
    port.name = GetName();
    port.type = GetType();
    port.keep = IsKeepSetting();
    port.trigger = IsBtnTrig();
    port.normal = GetNormalState();
    return port;
}

QString IOModulePortPanel::GetStateText() const
{
    return m_stateText;
}

bool IOModulePortPanel::GetLabelTrigState() const
{
    // The trigger state has no field of its own: the shown text is compared with the string for
    // active. Inactive, unknown and an output's circuit text all give false.
    return m_stateText == StrTable::LoadStr(StrTable::event_detection_dio_active);
}

void IOModulePortPanel::ShowState(const QString &text, int colourKey)
{
    // The plain text is stored apart from the label's markup, because GetStateText and
    // GetLabelTrigState need it without the span. The label parses rich text, so the text is
    // escaped before it goes in.
    m_stateText = text;
    m_stateColour = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colourKey);
    const QString colour = m_stateColour.name();
    m_state->setText(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, text.toHtmlEscaped()));
}

void IOModulePortPanel::SetStateLabelForDI(int state)
{
    // Any value other than 0 and 1 reads as unknown; the page passes -1 for this when an input
    // poll fails.
    if (state == 0) {
        ShowState(StrTable::LoadStr(StrTable::event_detection_dio_inactive), SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR);
    } else if (state == 1) {
        ShowState(StrTable::LoadStr(StrTable::event_detection_dio_active), SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    } else {
        ShowState(StrTable::LoadStr(StrTable::camera_conn_status_unknown), SKIN_GENERAL::SECONDARY_TEXT_COLOR);
    }
}

void IOModulePortPanel::SetStateLabelForDO(int state)
{
    // The colours follow the circuit, not whether the output is activated. As for inputs, -1 is
    // the value callers pass for unknown.
    if (state == 0) {
        ShowState(StrTable::LoadStr(StrTable::digital_output_open_circuit), SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    } else if (state == 1) {
        ShowState(StrTable::LoadStr(StrTable::digital_output_grounded_circuit), SKIN_GENERAL::STATUS_TEXT_GREEN_COLOR);
    } else {
        ShowState(StrTable::LoadStr(StrTable::camera_conn_status_unknown), SKIN_GENERAL::SECONDARY_TEXT_COLOR);
    }
}

void IOModulePortPanel::SetStateLabelByNormalState(int normal, bool triggered)
{
    // The circuit the output is in: its normal state, the other one while activated. It reads as
    // the server's answer reads (SetStateLabelForDO), so a click changes no colour of a state.
    if (normal == 0 || normal == 1) {
        // 1 - normal swaps the two circuits: a normal state of 1 (grounded) while triggered gives
        // 0 (open), and a normal state of 0 while triggered gives 1.
        SetStateLabelForDO(triggered ? 1 - normal : normal);
    } else {
        SetStateLabelForDO(-1);
    }
}

void IOModulePortPanel::SetStateLabelAbnormal()
{
    const int status = ModuleStatus();
    // Only these two statuses have a text of their own; the others, including the 0 that
    // ModuleStatus gives without an owner if it lands here, read as unknown.
    if (status == IOMOD_STATUS_DISCONNECTED || status == IOMOD_STATUS_DISABLED) {
        ShowState(StrTable::LoadStr(StrTable::vtry_common_common_iomodule) +
                      StrTable::LoadStr(status == IOMOD_STATUS_DISABLED ? StrTable::action_rule_disabled
                                                                        : StrTable::camera_conn_status_failed),
                  SKIN_GENERAL::SECONDARY_TEXT_COLOR);
        return;
    }
    ShowState(StrTable::LoadStr(StrTable::camera_conn_status_unknown), SKIN_GENERAL::SECONDARY_TEXT_COLOR);
}

void IOModulePortPanel::SetLabelTrigState(int state)
{
    SetStateLabelForDI(state);
}

void IOModulePortPanel::UpdateDOState()
{
    // Works from the widgets alone and sends nothing. The keep test matters because the normal
    // state box is then empty and its 0 would be shown as an open circuit.
    if (GetType() == IOMOD_PORT_DO && !IsKeepSetting()) {
        SetStateLabelByNormalState(GetNormalState(), IsBtnTrig());
    }
}

void IOModulePortPanel::SlotUpdateUi()
{
    const bool existing = m_owner && !m_owner->IsAddingNewDevice();
    // Repeated here because the user can change the type: a port switched to output gains the
    // button, one switched to input loses it.
    m_trigger->setVisible(GetType() == IOMOD_PORT_DO && existing);
    if (IsKeepSetting()) {
        m_type->setEnabled(false);
        // The slot can run again while the keep box is checked and the selection already gone.
        // Without this test that second run would store -1 and the user's choice could not be
        // given back.
        if (m_normal->currentIndex() >= 0) {
            m_rememberedNormal = m_normal->currentIndex();
        }
        m_normal->setEnabled(false);
        m_normal->setCurrentIndex(-1);
        // The capability rules below are skipped, since they could enable the two boxes again.
        return;
    }
    const Json::Value cap = Cap();
    m_type->setEnabled(JsonIn(cap, "IONum", 0) > 0);
    const int type = GetType();
    // Each direction has its own capability flag, so the answer depends on the selected type and
    // is worked out anew when the type changes. An input with setDICap false is locked even if
    // setDOCap is true. An absent flag locks too.
    const bool locked = (type == IOMOD_PORT_DI && !JsonIn(cap, "setDICap", false)) ||
                        (type == IOMOD_PORT_DO && !JsonIn(cap, "setDOCap", false));
    m_normal->setEnabled(!locked);
    // Restores only into an empty box, so a normal state the user has just picked survives a
    // change of type.
    if (m_normal->currentIndex() < 0) {
        m_normal->setCurrentIndex(m_rememberedNormal);
    }
}

Json::Value IOModulePortPanel::MakePortSettingParam() const
{
    IOModuleEditorRules::Port port = GetPort();
    Json::Value params(Json::objectValue);
    params["id"] = m_owner ? m_owner->GetModuleId() : 0;
    // The list holds this one port and goes through the same PortData as the page's save, so both
    // requests describe a port alike. The true marks an existing module, which the page passes as
    // m_moduleId != 0.
    params["DIOdata"] = IOModuleEditorRules::PortData({port}, true, Cap());
    return params;
}

void IOModulePortPanel::UpdateTriggerText()
{
    // The button says what a click does: an activated output is deactivated.
    m_trigger->setText(StrTable::LoadStr(IsBtnTrig() ? StrTable::iomodule_stop_trigger : StrTable::camera_start_trigger));
}

void IOModulePortPanel::SlotHandleDOTrig()
{
    // A checkable button has already flipped when clicked arrives, so IsBtnTrig is the state the
    // user asks for, not the one before the click.
    UpdateTriggerText();
    // No request follows here, so no answer will set the label: an activation shows why the module
    // cannot act, a deactivation sets the circuit to unknown.
    if (ModuleStatus() != IOMOD_STATUS_NORMAL) {
        if (IsBtnTrig()) {
            SetStateLabelAbnormal();
        } else {
            SetStateLabelForDO(-1);
        }
        return;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModulePortPanel>(this, &IOModulePortPanel::PortSettingCallback));
    SendWebApi(QString::fromLatin1(IOModulePortPanelFile::kApi), QStringLiteral("PortSetting"), 1,
               m_owner ? m_owner->GetOwnerCrvId() : 0, MakePortSettingParam(), callback);
    emit SigSavePortSettingStarted();
}

void IOModulePortPanel::PortSettingCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // Sent before the result is looked at, so that a started save is reported as finished on
    // failure as well.
    emit SigSavePortSettingFinished(success);
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // From here until PollingDOCallback the row shows as syncing and the button takes no click, so
    // a second setting cannot overtake the poll for the first.
    m_syncing->SetStatusSync();
    m_trigger->setEnabled(false);
    Json::Value params(Json::objectValue);
    params["Id"] = m_owner ? m_owner->GetModuleId() : 0;
    params["idx"] = m_index;
    // Normal state and trigger are read from the widgets again, so they are the values at the time
    // of this answer, not those of the click.
    params["normal"] = GetNormalState();
    params["trigger"] = IsBtnTrig();
    params["timeOut"] = IOModuleEditorRules::kPollTimeoutMs;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModulePortPanel>(this, &IOModulePortPanel::PollingDOCallback));
    SendWebApi(QString::fromLatin1(IOModulePortPanelFile::kApi), QStringLiteral("PollingDO"), 1,
               m_owner ? m_owner->GetOwnerCrvId() : 0, params, callback);
}

void IOModulePortPanel::PollingDOCallback(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // A failed poll and an answer without current_state both give -1, shown as unknown. The
    // indicator and the button are released in either case; otherwise one failure would leave the
    // row locked.
    SetStateLabelForDO(success ? JsonIn(data, "current_state", -1) : -1);
    m_syncing->SetStatusClear();
    m_trigger->setEnabled(true);
}
