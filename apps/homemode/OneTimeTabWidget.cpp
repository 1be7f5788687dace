/*
 * Edits one enter time and one leave time, each switched by its own check box. UpdateUi fills the
 * controls from a server record and Export writes them back under the same four names. IsValid
 * refuses equal times and marks the fields; it runs on each field change as well as when the owner
 * asks before a save. The four controls are registered as revertables, which gives the tab its
 * changed state, while committing after a fill is left to the caller.
 */
#include "apps/homemode/OneTimeTabWidget.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/log/DateHrMinSecField.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"

namespace OneTimeTabWidgetFile {
// Date, hour and minute.
constexpr int kFieldFlags = 7;
constexpr int kCaptionWidth = 240;
}  // namespace OneTimeTabWidgetFile

OneTimeTabWidget::OneTimeTabWidget(QWidget *parent) : QWidget(parent)
{
    using namespace OneTimeTabWidgetFile;
    const Skin *skin = GetSkinInstance();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 8);
    page->setSpacing(skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::home_mode_one_time_change));
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setColumnMinimumWidth(0, kCaptionWidth);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    m_enterBox = new BorvCheckBox(StrTable::LoadStr(StrTable::home_mode_enter_home_mode), body);
    m_leaveBox = new BorvCheckBox(StrTable::LoadStr(StrTable::home_mode_leave_home_mode), body);
    m_enterField = new DateHrMinSecField(body, kFieldFlags);
    m_leaveField = new DateHrMinSecField(body, kFieldFlags);
    m_enterBox->setObjectName(QStringLiteral("HomeModeEnterOnce"));
    m_leaveBox->setObjectName(QStringLiteral("HomeModeLeaveOnce"));
    grid->addWidget(m_enterBox, 0, 0);
    grid->addWidget(m_enterField, 0, 1);
    grid->addWidget(m_leaveBox, 1, 0);
    grid->addWidget(m_leaveField, 1, 1);
    InitFldset(set, body, true);
    page->addWidget(set);
    page->addStretch(1);

    // Starts the boxes checked to match the fields, which start enabled. toggled fires only on a
    // change, so had a box started unchecked, a record with the switch off would fire nothing and
    // leave its field enabled.
    for (BorvCheckBox *box : {m_enterBox, m_leaveBox}) {
        box->setChecked(true);
    }
    connect(m_enterBox, &QAbstractButton::toggled, m_enterField, &QWidget::setEnabled);
    connect(m_leaveBox, &QAbstractButton::toggled, m_leaveField, &QWidget::setEnabled);
    // IsValid is connected for its side effect of marking the fields; its result is dropped here.
    connect(m_enterField, &DateHrMinSecField::SigDataChanged, this, &OneTimeTabWidget::IsValid);
    connect(m_leaveField, &DateHrMinSecField::SigDataChanged, this, &OneTimeTabWidget::IsValid);
    AddRevertable(m_enterBox);
    AddRevertable(m_enterField);
    AddRevertable(m_leaveBox);
    AddRevertable(m_leaveField);
}

// Gives midnight at the start of the day that many days ahead, in UTC seconds: on a Tuesday at
// 15:30, 1 gives Wednesday 00:00. The day and the time zone come from TimeInfo's clock when there
// is one, else from this computer's.
unsigned OneTimeTabWidget::GetDateTime(int days)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime now = info ? info->CurrentDateTime() : QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(days), QTime(0, 0), now.timeZone());
    return info ? info->GetUtcInSecFromDateTime(midnight, true) : unsigned(midnight.toSecsSinceEpoch());
}

void OneTimeTabWidget::Export(Json::Value &params) const
{
    // Both times are sent even when their box is off, so a switched-off time is not lost from the
    // request.
    params["onetime_enable_on"] = m_enterBox->isChecked();
    params["onetime_enable_time"] = Json::UInt(m_enterField->GetUtcTimestamp(true));
    params["onetime_disable_on"] = m_leaveBox->isChecked();
    params["onetime_disable_time"] = Json::UInt(m_leaveField->GetUtcTimestamp(true));
}

void OneTimeTabWidget::UpdateUi(const Json::Value &info)
{
    const int enable = JsonIn(info, "onetime_enable_time", 0);
    const int disable = JsonIn(info, "onetime_disable_time", 0);
    m_enterBox->setChecked(JsonIn(info, "onetime_enable_on", false));
    // A time of 0, or one missing from the record, means none is set, and the field offers a
    // default: tomorrow's midnight to enter, the following one to leave. The defaults are a day
    // apart, so switching both on does not trip IsValid.
    m_enterField->SetTime(enable != 0 ? enable : int(GetDateTime(1)));
    m_leaveBox->setChecked(JsonIn(info, "onetime_disable_on", false));
    m_leaveField->SetTime(disable != 0 ? disable : int(GetDateTime(2)));
}

bool OneTimeTabWidget::IsValid()
{
    // Times clash only while both boxes are checked: 08:00 and 08:00 on one day is refused, but
    // passes once either box is off. Order is not checked, so a leave before the enter is
    // accepted.
    const bool same = m_enterBox->isChecked() && m_leaveBox->isChecked() &&
                      m_enterField->GetUtcTimestamp(false) == m_leaveField->GetUtcTimestamp(false);
    // Both fields are marked because changing either one solves the clash. The same loop clears
    // the marks and tooltips when the times differ again.
    for (DateHrMinSecField *field : {m_enterField, m_leaveField}) {
        field->SetLegal(!same);
        field->SetInvalidTooltip(same ? StrTable::LoadStr(StrTable::home_mode_onetime_invalid_text) : QString());
    }
    return !same;
}
