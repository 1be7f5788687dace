#pragma once
// The wizard that adds a time-lapse task to the app window's server: general, settings and
// storage steps (ids 0, 1, 2). Finish sends the merged record with "enabled" true and masks
// ("Saving..."); success reloads the tasks of a recording server in the cache (the host's arrive
// by push) and closes; a refusal shows the server's message and stays on the last step, where
// Finish may be pressed again. It deletes itself when closed. GUI thread only.

#include "widget/window/BorvWizard.h"

class BorvAppWindow;
class TimeLapsePageMgr;

class TimeLapseWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit TimeLapseWizard(BorvAppWindow *app);

    TimeLapsePageMgr *GetPageMgr() const { return m_mgr; }

public slots:
    void SlotSaveBack(bool blSuccess, const QString &strMsg);

protected:
    void DoFinish() override;

private:
    TimeLapsePageMgr *m_mgr = nullptr;
};
