#pragma once
// The wizard's first step: the general page of a new task. Next refuses a locked page; a
// scheduled task goes on at once; a one-time task needs a range whose start is before its end
// (else the end's date field is refused, with "Invalid date and time range." beside it and in
// the status line) and is asked of the server ("TestRecordingExist": recordings of the camera in the range and
// schedule) before the wizard goes on by itself. At most one check is pending: a second Next
// aborts the first; a closed wizard drops a late answer. GUI thread only.

#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class Destructible;
class TimeLapseGeneralPage;
class TimeLapsePageMgr;

class TimeLapseGeneralWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    TimeLapseGeneralWizardPage(QWidget *parent, TimeLapsePageMgr *mgr);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;
    TimeLapseGeneralPage *GetGeneralPage() const { return m_page; }
    int GetPendingRequest() const { return m_reqId; }

    void TestRecordingExitBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

private:
    TimeLapseGeneralPage *m_page = nullptr;
    int m_serverId = 0;
    int m_reqId = 0;
};
