#pragma once
// The IP speaker app's window (app type 55, "IP Speaker"): a tab widget whose tab 0 is the
// speaker list (IpSpeakerListWidget); the broadcast (1) and group (2) tabs follow with their
// lists. Created by the window manager through its app factory; SpeakerUtils' launcher
// (IpSpeakerUtils::LaunchSpeakerApp) brings an open one forward or makes one. The window starts
// masked and the speaker list lifts the mask at the end of each load. GUI thread only.

#include "widget/BorvAppWindow.h"

class BorvTabWidget;
class IpSpeakerListWidget;
class ScreenBaseIf;

class IpSpeakerWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kSpeakerTab = 0;

    IpSpeakerWidget(int serverId, ScreenBaseIf *screen);
    ~IpSpeakerWidget() override;

    IpSpeakerListWidget *GetIpSpeakerListWidget() const { return m_speakers; }
    BorvTabWidget *GetTabs() const { return m_tabs; }
    // Makes the tab with that index current (an index without a tab changes nothing).
    void SetCurTab(int index);
    int GetCurTab() const;

    QString GetHelpIndex() override;
    void RetranslateUi() override;
    void Abort() override {}

public slots:
    void SlotUpdateTabContent(int ButtonType, int TabIndex);

private:
    BorvTabWidget *m_tabs = nullptr;
    IpSpeakerListWidget *m_speakers = nullptr;
};
