#pragma once
// The "Recurrence" tab of the home-mode schedule: the weekly schedule by half hours (entering
// home mode or leaving it) and whether schedule switching is on. The check box and the grid
// need the right to change home-mode settings; the grid also the check box. Revertable over
// the grid, then the check box. GUI thread only.

#include <QList>
#include <QWidget>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/schedule/BorvScheduleDefs.h"

namespace Json {
class Value;
}
class BorvCheckBox;
class BorvScheduleLegend;
class BorvSchedulePicker;

class ScheduleTabWidget : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit ScheduleTabWidget(QWidget *parent);

    // Value 1 "Enter Home Mode", value 0 "Leave Home Mode".
    static const QList<ScheduleInfo> &ScheduleTypes();

    // "mode_schedule_on" and "mode_schedule" (336 digits).
    void Export(Json::Value &params) const;
    // The record's schedule and switch; a schedule that is not 336 digits leaves the grid.
    void UpdateUi(const Json::Value &info);

    BorvCheckBox *GetCheckBox() const { return m_check; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }

private:
    void UpdatePickerEnabled();

    BorvCheckBox *m_check = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
