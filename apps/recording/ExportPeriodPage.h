#pragma once
// The last page of the recording export wizard: the start and stop date and time of the
// recordings to export. Both times start at 00:00, the start date at today and the stop date at
// tomorrow, both on the server's clock and in its time zone. The page passes only when the start
// lies strictly before the stop (and both are moments the server's zone has); the times go out
// as UTC seconds. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class BorvDateTimeField;

class ExportPeriodPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ExportPeriodPage(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    void FillSubmitInfo(Json::Value &params) const;
    BorvDateTimeField *GetStartField() const { return m_start; }
    BorvDateTimeField *GetStopField() const { return m_stop; }

private:
    BorvDateTimeField *m_start = nullptr;
    BorvDateTimeField *m_stop = nullptr;
};
