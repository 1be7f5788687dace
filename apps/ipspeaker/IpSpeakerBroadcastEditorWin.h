#pragma once
// "Edit Broadcast - <name>", on IpSpeakerEditorWin (Save, the reply, Close): the edit window of
// one broadcast task, with the tabs "Information", "Settings" and "Devices" (the broadcast page
// manager's pages), masked "Loading..." while the host's audio patterns reload. Going from tab
// to tab keeps every change and asks nothing (the target and its devices are chosen on two of
// them). A refused schedule, which names no field, shows the "Settings" tab; an empty target is
// refused on "Devices". GUI thread only.

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerEditorWin.h"

class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastEditorWin : public IpSpeakerEditorWin
{
    Q_OBJECT
public:
    IpSpeakerBroadcastEditorWin(const Json::Value &task, const QString &name);

    IpSpeakerBroadcastPageMgr *GetPageMgr() const { return m_mgr; }

protected:
    QString Name() const override;
    bool IsPagesDirty() override;
    bool ValidatePages() override;
    void RevealUnnamedRefusal() override;
    void SendSave() override;
    void CommitPages() override;

private:
    void InitUi();

    Json::Value m_task;
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
};
