#pragma once
// "Edit Broadcast - <name>": the edit window of one broadcast task, with the tabs "Information",
// "Settings" and "Devices" (the broadcast page manager's pages), masked "Loading..." while the
// host's audio patterns reload. Save with nothing changed says "No settings were changed."; with
// a field refused it goes to the first invalid field on its tab and names it; else it masks,
// says "Saving..." and sends the manager's "Save". Success says "Setting applied.", takes the
// values as the unchanged ones, retitles with the saved name and emits SigSaveSuccess (the window
// stays open); a refusal (said by the manager) keeps the input and the old title. Close and the
// header's close ask first when a page holds a change. Deletes itself when closed. GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastEditorWin : public BorvWindow
{
    Q_OBJECT
public:
    IpSpeakerBroadcastEditorWin(const Json::Value &task, const QString &name);

    IpSpeakerBroadcastPageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }
    void UpdateTitle();

signals:
    void SigSaveSuccess();

public slots:
    void SlotCheckClose();
    void SlotSave();
    void SlotSaveDone(bool blSuccess);

private:
    void InitUi();

    Json::Value m_task;
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    BorvTabWidget *m_tabs = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
