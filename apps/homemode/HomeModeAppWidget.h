#pragma once
// The home-mode app (app type 51): tabs on the left for the overview, the schedule and the
// profile settings of one server, and one bottom bar whose Save and Reset act on the page shown
// (hidden on the overview). The pages read the server's record from the home-mode store, which
// the window asks to load when it opens; closing asks while any page holds a change. Made by
// the window manager. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class BorvLeftTabWidget;
class HomeModeOverviewWidget;
class HomeModeProfileWidget;
class HomeModeScheduleWidget;

class HomeModeAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    HomeModeAppWidget(int crvId, ScreenBaseIf *screen);

    void RetranslateUi() override;
    // The skin's minimum size, within the desktop: on a smaller desktop (the client's default
    // window at scale 1, any at scale 2 on a 1920 x 1080 screen) the window's minimum gives way
    // to the desktop, so that its bottom bar stays in reach.
    QSize GetOpeningSize(const QRect &desktop) override;

    // For tests and the gallery.
    BorvLeftTabWidget *GetTabs() const { return m_tabs; }
    HomeModeOverviewWidget *GetOverview() const { return m_overview; }
    HomeModeScheduleWidget *GetSchedule() const { return m_schedule; }
    HomeModeProfileWidget *GetProfile() const { return m_profile; }

public slots:
    void SlotLeftTabChanged(int Idx);
    void SlotSave();
    void SlotReset();

private:
    void InitUi();
    void InitSignal();

    BorvLeftTabWidget *m_tabs = nullptr;
    HomeModeOverviewWidget *m_overview = nullptr;
    HomeModeScheduleWidget *m_schedule = nullptr;
    HomeModeProfileWidget *m_profile = nullptr;
};
