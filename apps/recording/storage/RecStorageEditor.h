#pragma once
// The editor of one recording folder: the information form and the advanced form in edit mode,
// as the tabs "Information" and "Advanced" (leaving a tab with unsaved changes asks first).
//
// Contract: the window is masked ("Loading...") until the information form's volumes arrive.
// Save refuses invalid fields ("Some of your settings are invalid...") and unchanged ones ("No
// settings were changed."); else the window is masked ("Configuring") and the controller sends
// the edit with both forms' members. SigEditDone unmasks; success commits both forms and says
// "Setting applied.", failure says "The operation failed."; the editor stays open either way.
// Close with unsaved changes asks first. Deleted when closed. GUI thread only.

#include <QPointer>

#include "apps/recording/storage/FolderSetting.h"
#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class RecStorageController;
class StorageAdvForm;
class StorageFormHelper;
class StorageInfoForm;

class RecStorageEditor : public BorvWindow
{
    Q_OBJECT
public:
    RecStorageEditor(const FolderSetting &folder, RecStorageController *controller);

    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    StorageInfoForm *GetInfoForm() const { return m_infoForm; }
    StorageAdvForm *GetAdvForm() const { return m_advForm; }
    const FolderSetting &GetFolder() const { return m_folder; }

public slots:
    void SlotClose();
    void SlotSave();
    void SlotLoadingMask();
    void SlotClearMask();
    void SlotEditDone(bool blSuccess);

private:
    void InitUi();
    void InitSignal();
    bool IsAnyDirty() const;

    FolderSetting m_folder;
    QPointer<RecStorageController> m_controller;
    BorvTabWidget *m_tabs = nullptr;
    StorageFormHelper *m_helper = nullptr;
    StorageInfoForm *m_infoForm = nullptr;
    StorageAdvForm *m_advForm = nullptr;
    bool m_saving = false;
};
