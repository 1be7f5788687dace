#pragma once
// STAND-IN until the broadcast pages land (they replace this file and keep its calls): the "Add
// Broadcast Wizard": the information, settings and speakers steps of the broadcast page manager,
// masked "Loading..." while the host's audio patterns reload. Finish masks "Saving..." and sends
// the manager's "Save"; success emits SigSaveSuccess and closes, a refusal (said by the manager)
// stays on the last step with the input kept. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/BorvWizard.h"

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
