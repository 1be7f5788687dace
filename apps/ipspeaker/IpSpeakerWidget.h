#pragma once
// The IP speaker app's window (app type 55, "IP Speaker"): a tab widget whose tab 0 is the
// speaker list (IpSpeakerListWidget), tab 1 the broadcast tasks (IpSpeakerBroadcastWidget) and
// tab 2 the speaker groups (IpSpeakerGrpListWidget), the last two built when first shown or
// asked for. A click on the broadcast or group tab's button reloads that tab once it is built
// (its first load is the build's); a click on the speaker tab reloads nothing. Created by the window manager through its app factory; SpeakerUtils' launcher
// (IpSpeakerUtils::LaunchSpeakerApp) brings an open one forward or makes one. The window starts
// masked and the speaker list lifts the mask at the end of each load. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvTabWidget;
class IpSpeakerBroadcastWidget;
class IpSpeakerGrpListWidget;
class IpSpeakerListWidget;
class ScreenBaseIf;

class IpSpeakerWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kSpeakerTab = 0;
    static constexpr int kBroadcastTab = 1;
    static constexpr int kGroupTab = 2;

    IpSpeakerWidget(int serverId, ScreenBaseIf *screen);
    ~IpSpeakerWidget() override;

    IpSpeakerListWidget *GetIpSpeakerListWidget() const { return m_speakers; }
    // The broadcast tab, built now when it was not yet.
    IpSpeakerBroadcastWidget *GetIpSpeakerBroadcastWidget();
    // The group tab, built now when it was not yet.
    IpSpeakerGrpListWidget *GetIpSpeakerGrpListWidget();
    IpSpeakerGrpListWidget *GetIpSpeakerGrpWidget() { return GetIpSpeakerGrpListWidget(); }
    // The group tab when it has been built; nullptr before.
    IpSpeakerGrpListWidget *GetBuiltGrpListWidget() const { return m_groups; }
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
    IpSpeakerBroadcastWidget *m_broadcasts = nullptr;
    IpSpeakerGrpListWidget *m_groups = nullptr;
};
