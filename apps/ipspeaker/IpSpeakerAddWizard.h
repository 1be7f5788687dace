#pragma once
// "Add Speaker Wizard": adds one IP speaker. Its steps: on a central host the server that gets
// the speaker (IpSpeakerServerSelectPage, 0), then the information page (1, with its connection
// test) and the advanced page (2). Finish masks "Saving..." and sends the page manager's "Save";
// success emits SigSaveSuccess and closes, a failure (the manager has said why) stays on the
// last step with the input kept. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class IpSpeakerPageMgr;

class IpSpeakerAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit IpSpeakerAddWizard(const Json::Value &speaker);

    IpSpeakerPageMgr *GetPageMgr() const { return m_mgr; }

signals:
    void SigSaveSuccess();

public slots:
    void SlotSaveDone(bool blSuccess);

protected:
    void DoFinish() override;

private:
    void InitPage();
    void InitSignal();

    Json::Value m_speaker;
    IpSpeakerPageMgr *m_mgr = nullptr;
};
