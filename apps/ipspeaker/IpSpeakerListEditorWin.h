#pragma once
// "Edit Speaker - <name>": the edit window of one IP speaker, with the tabs "Information" and
// "Advanced" (the page manager's pages). Save with nothing changed says "No settings were
// changed."; with a field refused it goes to the first invalid field on its tab and names it;
// else it masks, says "Saving..." and sends the manager's "Save". Success says "Setting
// applied.", takes the values as the unchanged ones, retitles and emits SigSaveSuccess (the
// window stays open); a failure (the manager has said why) keeps the input. Close and the
// header's close ask first when a page holds a change. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvMsgWidget;
class BorvTabWidget;
class IpSpeakerPageMgr;

class IpSpeakerListEditorWin : public BorvWindow
{
    Q_OBJECT
public:
    IpSpeakerListEditorWin(const Json::Value &speaker, int ownerCrvId, const QString &name);

    IpSpeakerPageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvMsgWidget *GetLastMessage() const;

signals:
    void SigSaveSuccess();

public slots:
    void SlotCheckClose();
    void SlotSave();
    void SlotSaveDone(bool blSuccess);

private:
    void UpdateTitle();
    void InitUi();

    Json::Value m_speaker;
    IpSpeakerPageMgr *m_mgr = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
