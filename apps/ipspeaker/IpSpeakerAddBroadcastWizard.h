#pragma once
// The "Add Broadcast Wizard": the steps Information, Settings and Device, each showing a page of
// its broadcast page manager (which makes the pages once and keeps them while the wizard lives;
// a change of type or target made on going back switches the settings page and rebuilds the
// speaker list; each target keeps the devices chosen under it). It is masked "Loading..." while
// the host's audio patterns reload. Finish with no device chosen stays on the Device step with
// the rule beside the list; else it masks "Saving..." and sends the manager's "Save" of the new
// task (id 0); success emits SigSaveSuccess and closes, a failure (said by the manager) unmasks
// and stays on the last step with the input kept. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class IpSpeakerBroadcastPageMgr;

class IpSpeakerAddBroadcastWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit IpSpeakerAddBroadcastWizard(const Json::Value &task);

    IpSpeakerBroadcastPageMgr *GetPageMgr() const { return m_mgr; }

signals:
    void SigSaveSuccess();

protected:
    void DoFinish() override;

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
};
