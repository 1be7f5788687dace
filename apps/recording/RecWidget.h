#pragma once
// The recording app's window (app type 3, "Recording"): a frame of five tabs, the recording list,
// the export tasks, the mounted recordings, the recording storage and the advanced settings. It
// holds no recording logic: it builds the tabs, shows their masking requests as its own loading
// mask, enables the tabs by the user's privileges (once, when built), hands desktop-shortcut
// launches to the list and follows two outside events: an archiving task deleted while the list
// shows its recordings returns the list to its default view; SwitchToStorageTab shows the
// storage tab (asking first when the current tab has unsaved changes).
//
// The list is built with the window; the export, mount, storage and advanced pages when their
// tab is first shown or their getter first asks for one (each page then masks the window as it
// loads, as the list does). The mount controller, which the list and the mount page share, is
// made with the window.
//
// Made by the window manager through the app registry (AppFactory<RecWidget>), at most one
// window. GUI thread only.

#include "widget/window/BorvAppWindow.h"

class RecAdvancedWidget;
class RecExportWidget;
class RecListWidget;
class RecMountController;
class RecMountWidget;
class RecStorageWidget;
class ScreenBaseIf;

class RecWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    RecWidget(int crvId, ScreenBaseIf *screen);
    ~RecWidget() override;

    QString GetHelpIndex() override;
    void Activate() override;
    void Deactivate() override;
    void LaunchCustom(const Json::Value &params) override;
    void RetranslateUi() override;
    void Abort() override;
    void SwitchToStorageTab();

    RecListWidget *GetListTab() const { return m_listTab; }
    // These pages are built by the call when they were not yet.
    RecExportWidget *GetExportTab();
    RecMountWidget *GetMountTab();
    RecStorageWidget *GetStorageTab();
    RecAdvancedWidget *GetAdvancedTab();
    // The export page if it was built (every export starts from it), else null.
    RecExportWidget *PeekExportTab() const { return m_exportTab; }
    RecMountController *GetMountController() const { return m_mountController; }

public slots:
    void SlotArchivingDeleted(int archId);

private:
    QWidget *BuildExportTab(QWidget *parent);
    QWidget *BuildMountTab(QWidget *parent);
    QWidget *BuildStorageTab(QWidget *parent);
    QWidget *BuildAdvancedTab(QWidget *parent);

    RecListWidget *m_listTab = nullptr;
    RecExportWidget *m_exportTab = nullptr;
    RecMountController *m_mountController = nullptr;
    RecMountWidget *m_mountTab = nullptr;
    RecStorageWidget *m_storageTab = nullptr;
    RecAdvancedWidget *m_advancedTab = nullptr;
};
