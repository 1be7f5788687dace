#pragma once
// The "Schedule" page of an analytics task's edit window: a week of half-hour slots in which the
// task runs ("Execute time") or not ("Delete"), read from and written to the task's "schedule"
// text (336 digits, Sunday first); the schedule is always saved as in force. A text that is not
// 336 digits (missing, cut short, not digits) is logged and shown as an empty week, whose save
// then writes 336 "0". GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"

class BorvScheduleLegend;
class BorvSchedulePicker;

class VASchedulePage : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit VASchedulePage(QWidget *parent);

    void Import(const Json::Value &task);
    Json::Value Export() const;

    BorvScheduleLegend *GetLegend() const { return m_legend; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }

private:
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
