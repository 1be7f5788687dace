#pragma once
// The add-storage wizard: makes a recording folder either of an existing shared folder (page 0,
// then page 1, FolderSelectPage) or of a new shared folder described by the storage forms
// (page 0, then 2, FolderCreatePage, and 3, FolderCreateAdvPage). Pages are made when first
// reached and keep their entries when the user goes back.
//
// Contract: Finish refuses a folder whose server is under failover, and an existing folder with
// the data-checksum option, with a message and without a request, keeping every entry; else
// the wizard is masked ("Saving...") and the controller sends the create or add request. Its
// SigCreateFolderDone unmasks; success closes the wizard, failure (whose server error the
// controller has shown) leaves it on its page. Deleted when closed. GUI thread only.

#include <QPointer>

#include "widget/window/BorvWizard.h"

class FolderCreateAdvPage;
class FolderCreateModeSelector;
class FolderCreatePage;
class FolderSelectPage;
class RecStorageController;
class StorageFormHelper;

class RecStorageAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId : int
    {
        PAGE_MODE = 0,
        PAGE_SELECT = 1,
        PAGE_CREATE = 2,
        PAGE_CREATE_ADV = 3,
    };

    explicit RecStorageAddWizard(RecStorageController *controller);

    FolderCreateModeSelector *GetModePage() const { return m_modePage; }
    FolderSelectPage *GetSelectPage() const { return m_selectPage; }
    FolderCreatePage *GetCreatePage() const { return m_createPage; }
    FolderCreateAdvPage *GetCreateAdvPage() const { return m_createAdvPage; }
    StorageFormHelper *GetHelper() const { return m_helper; }

public slots:
    void SlotCreateDone(bool blSuccess);

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    QPointer<RecStorageController> m_controller;
    StorageFormHelper *m_helper = nullptr;
    FolderCreateModeSelector *m_modePage = nullptr;
    FolderSelectPage *m_selectPage = nullptr;
    FolderCreatePage *m_createPage = nullptr;
    FolderCreateAdvPage *m_createAdvPage = nullptr;
};
