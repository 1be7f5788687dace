#pragma once
// The frame of the IP speaker app's edit windows of one record (a speaker,
// IpSpeakerListEditorWin; a broadcast task, IpSpeakerBroadcastEditorWin): "<title> - <name>" over
// the page manager's tabs, with Close and Save. Save with nothing changed says "No settings were
// changed."; with a field refused it goes to the first invalid field on its tab and names it
// (RevealUnnamedRefusal shows a refusal that names no field); else it masks, says "Saving..."
// and has the subclass send the manager's "Save". Success says "Setting applied.", takes the
// values as the unchanged ones, retitles with the saved name and emits SigSaveSuccess (the window
// stays open); a failure (the manager has said why) keeps the input and the old title. Close and
// the header's close ask first when a page holds a change. Deletes itself when closed. GUI thread
// only.

#include <QPointer>

#include "widget/window/BorvWindow.h"

class BorvMsgWidget;
class BorvTabWidget;

class IpSpeakerEditorWin : public BorvWindow
{
    Q_OBJECT
public:
    BorvTabWidget *GetTabs() const { return m_tabs; }
    BorvMsgWidget *GetLastMessage() const;
    void UpdateTitle();

signals:
    void SigSaveSuccess();

public slots:
    void SlotCheckClose();
    void SlotSave();
    void SlotSaveDone(bool blSuccess);

protected:
    explicit IpSpeakerEditorWin(int titleId);

    // The tab widget in the content, checking each tab's changes; the subclass adds the pages.
    BorvTabWidget *MakeTabs();
    // The tabs into the content, the Close and Save buttons.
    void AddTabsAndButtons();

    // The record's name, as the title shows it.
    virtual QString Name() const = 0;
    virtual bool IsPagesDirty() = 0;
    // Runs every page's checks; true when all pass.
    virtual bool ValidatePages() = 0;
    virtual void RevealUnnamedRefusal() {}
    virtual void SendSave() = 0;
    virtual void CommitPages() = 0;

private:
    int m_titleId;
    BorvTabWidget *m_tabs = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
