#pragma once
// The app window (type 39, "Live View Settings") in which an operator signed in to a
// central-management host edits the advanced alert settings of one managed recording server:
// the advanced alert settings page alone, without its alert-reminder group. The window's server
// id is that recording server; the page's requests go to it through the host.
//
// Contract: the settings request leaves when the window is made; the page masks the window
// while a load or save is outstanding. Closing (the page's Close or the header's close button)
// asks once when the page has unsaved changes; Yes closes, No keeps the edit. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class LiveviewAlertAdvancedWidget;

class CMSLiveviewSettingsWin : public BorvAppWindow
{
    Q_OBJECT
public:
    CMSLiveviewSettingsWin(int crvId, ScreenBaseIf *screen);
    ~CMSLiveviewSettingsWin() override;

    void Load();
    LiveviewAlertAdvancedWidget *GetPage() const { return m_page; }

    QString GetHelpIndex() override;
    void Activate() override {}
    void Deactivate() override {}
    void RetranslateUi() override;
    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;
    void Abort() override {}

public slots:
    // The one close check of the window: the header's close button and the page's Close.
    void SlotCheckClose() override;

private:
    void InitUi();
    void InitSignals();

    LiveviewAlertAdvancedWidget *m_page = nullptr;
};
