#pragma once
// The snapshots app window (app type 6, "Snapshot"): two tabs, the snapshot list and, for
// administrators only, the advanced settings. It holds no snapshot logic: it builds the tabs
// (each builds its own children when first shown), shows their masking requests as its own
// loading mask, hands desktop-shortcut launches to the list, and opens on the advanced tab when
// an administrator has no snapshot storage chosen. Switching tabs or closing asks first while the
// advanced tab has unsaved changes; the tab cannot be left while it is locked.
//
// Made by the window manager through the app registry (AppFactory<SnapshotAppWidget>), at most
// one window. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class ScreenBaseIf;
class SnapshotAdvancedWidget;
class SnapshotListWidget;

class SnapshotAppWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    SnapshotAppWidget(int crvId, ScreenBaseIf *screen);
    ~SnapshotAppWidget() override;

    void Activate() override;
    void Deactivate() override;
    void Abort() override;
    void LaunchCustom(const Json::Value &params) override;
    void RetranslateUi() override;
    QString GetHelpIndex() override;
    // Tall enough for ten rows of its snapshot list, as far as the desktop allows.
    QSize GetOpeningSize(const QRect &desktop) override;

    SnapshotListWidget *GetListTab() const { return m_listTab; }
    SnapshotAdvancedWidget *GetAdvancedTab() const { return m_advancedTab; }

private:
    void InitUi();
    void CheckStoragePathValid();

    SnapshotListWidget *m_listTab = nullptr;
    SnapshotAdvancedWidget *m_advancedTab = nullptr;
};
