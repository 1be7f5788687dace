#pragma once
// The last page of the schedule batch-edit wizard: the weekly notification schedule to give
// every chosen source, all allowed at first. Always valid; the wizard finishes after it.
// GUI thread only.

#include "widget/window/BorvWizardPage.h"

namespace Json {
class Value;
}
class BorvScheduleLegend;
class BorvSchedulePicker;

class NotifySchedulePage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit NotifySchedulePage(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override { return VALIDATE_PASS; }
    // params["schedule"]: 7 arrays of 48 {"schedule": "0"|"1"}, Sunday first from 00:00.
    void GetJsonSchedule(Json::Value &params) const;
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }

private:
    void InitUi();

    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
