/*
 * Builds the schedule page of the wizard and turns what the user painted on it into JSON. The
 * legend and the picker are made from the same ScheduleTypes list, so the values offered in the
 * legend are the ones the picker knows. The page keeps no copy of the schedule: GetJsonSchedule
 * reads the picker at the moment it is called.
 */
#include "apps/notification/NotifySchedulePage.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "strings/StrTable.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace NotifySchedulePageFile {

// Built with the first page, translated then, kept until exit.
const QList<ScheduleInfo> &ScheduleTypes()
{
    static const QList<ScheduleInfo> kTypes = [] {
        ScheduleInfo allow;
        allow.value = 1;
        allow.color = SCHEDULE_COLOR_BLUE;
        allow.text = StrTable::LoadStr(StrTable::notification_schedule_allow);
        ScheduleInfo none;
        none.value = 0;
        none.color = SCHEDULE_COLOR_NONE;
        none.text = StrTable::LoadStr(StrTable::vtry_common_common_delete);
        return QList<ScheduleInfo>{allow, none};
    }();
    return kTypes;
}

}  // namespace NotifySchedulePageFile

NotifySchedulePage::NotifySchedulePage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::notification_batch_page_schedule));
    InitUi();
}

void NotifySchedulePage::InitUi()
{
    using NotifySchedulePageFile::ScheduleTypes;
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_legend = new BorvScheduleLegend(content, ScheduleTypes(), 3, false, 4, 4);
    m_picker = new BorvSchedulePicker(content, ScheduleTypes());
    // The fill value 1 has to be the value of the allow entry in ScheduleTypes; with 0 the page
    // would open with nothing allowed.
    QList<QList<int>> all;
    BorvSchedulePicker::ResetSchedule(all, 1);
    m_picker->ImportSchedule(all);
    m_legend->Attach(m_picker);
    column->addWidget(m_legend);
    column->addWidget(m_picker);
    column->addStretch(1);
    SetPageContent(content);
}

void NotifySchedulePage::GetJsonSchedule(Json::Value &params) const
{
    Json::Value days(Json::arrayValue);
    for (const QList<int> &day : m_picker->Export()) {
        Json::Value halves(Json::arrayValue);
        // The number goes out as a string inside its own object, so an allowed cell with value 1
        // becomes {"schedule": "1"}.
        for (int value : day) {
            Json::Value half(Json::objectValue);
            half["schedule"] = QString::number(value).toStdString();
            halves.append(half);
        }
        days.append(halves);
    }
    params["schedule"] = days;
}
