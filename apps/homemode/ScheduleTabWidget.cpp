/*
 * Builds the weekly-schedule page and carries its two values, the switch and the schedule string,
 * between the widgets and JSON. The check box and the picker start disabled, and UpdateUi opens
 * them as far as the user's rights allow. The picker's state also follows each toggle of the box.
 */
#include "apps/homemode/ScheduleTabWidget.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

// The legend and the picker are both built from this one list, so their colours and values agree.
// The texts are looked up at the first call and kept from then on.
const QList<ScheduleInfo> &ScheduleTabWidget::ScheduleTypes()
{
    static const QList<ScheduleInfo> types = {
        {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::home_mode_enter_home_mode)},
        {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::home_mode_leave_home_mode)},
    };
    return types;
}

ScheduleTabWidget::ScheduleTabWidget(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 8);
    page->setSpacing(spacing);
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::vtry_common_schedule));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    column->setSpacing(spacing);
    auto *directions = new BorvWrapLabel(body);
    directions->setText(StrTable::LoadStr(StrTable::home_mode_sche_switch_directions));
    m_check = new BorvCheckBox(StrTable::LoadStr(StrTable::home_mode_enable_sche_switch), body);
    m_check->setEnabled(false);
    m_legend = new BorvScheduleLegend(body, ScheduleTypes(), 3);
    m_picker = new BorvSchedulePicker(body, ScheduleTypes());
    m_picker->setEnabled(false);
    // The legend takes its width from the picker, so the picker has to exist by now.
    m_legend->setFixedWidth(m_picker->ComputeWidth());
    column->addWidget(directions);
    column->addWidget(m_check);
    column->addWidget(m_legend);
    column->addWidget(m_picker);
    column->addStretch(1);
    InitFldset(set, body, true);
    page->addWidget(set);
    page->addStretch(1);

    m_legend->Attach(m_picker);
    connect(m_check, &QAbstractButton::toggled, this, &ScheduleTabWidget::UpdatePickerEnabled);
    AddRevertable(m_picker);
    AddRevertable(m_check);
}

// The schedule is written even when the switch is off, so turning it off does not drop the drawn
// hours.
void ScheduleTabWidget::Export(Json::Value &params) const
{
    params["mode_schedule_on"] = m_check->isChecked();
    params["mode_schedule"] = m_picker->ExportSchedule().toStdString();
}

void ScheduleTabWidget::UpdateUi(const Json::Value &info)
{
    m_picker->ImportSchedule(QString::fromStdString(JsonIn(info, "mode_schedule", "")));
    // A record without the switch counts as off.
    m_check->setChecked(JsonIn(info, "mode_schedule_on", false));
    m_check->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
    // Needed besides the signal: setChecked emits toggled only when the state changes, so a record
    // that matches the box would leave the picker as it was.
    UpdatePickerEnabled();
}

void ScheduleTabWidget::UpdatePickerEnabled()
{
    m_picker->setEnabled(m_check->isChecked() && PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
}
