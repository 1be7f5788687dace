#pragma once
// "Edit Speaker - <name>", on IpSpeakerEditorWin (Save, the reply, Close): the edit window of one
// IP speaker, with the tabs "Information" and "Advanced" (the page manager's pages). GUI thread
// only.

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerEditorWin.h"

class IpSpeakerPageMgr;

class IpSpeakerListEditorWin : public IpSpeakerEditorWin
{
    Q_OBJECT
public:
    IpSpeakerListEditorWin(const Json::Value &speaker, int ownerCrvId, const QString &name);

    IpSpeakerPageMgr *GetPageMgr() const { return m_mgr; }

protected:
    QString Name() const override;
    bool IsPagesDirty() override;
    bool ValidatePages() override;
    void SendSave() override;
    void CommitPages() override;

private:
    void InitUi();

    Json::Value m_speaker;
    IpSpeakerPageMgr *m_mgr = nullptr;
};
