#pragma once
// "Add Archiving Task Wizard": the six task pages of a new task over one page manager. "Next" on
// the source page signs in to the source server through the host (with the one-time code window
// when asked); its cameras then fill the cameras page. "Finish" saves the task ("SaveTask" with
// "enabled"); the list shows the new task only when the host pushes it.
//
// Contract: a failed sign-in or save leaves the wizard unmasked on its page with a message and
// every entered value; a successful save closes the wizard. Deletes itself when closed. GUI
// thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class ArchivingPageMgr;

class ArchivingWizard : public BorvWizard
{
    Q_OBJECT
public:
    ArchivingWizard();

    ArchivingPageMgr *GetPageMgr() const { return m_mgr; }

public slots:
    void SlotGoNext(bool blSuccess, const Json::Value &jsonResp);
    void SlotSaveBack(bool blSuccess, const QString &strMsg);

protected:
    void DoFinish() override;

private:
    ArchivingPageMgr *m_mgr = nullptr;
};
