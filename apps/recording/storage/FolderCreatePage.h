#pragma once
// The add-storage wizard's page of a new shared folder's information: the information form in
// create mode; while the form loads the wizard is masked with "Loading...". GUI thread only.

#include <json/forwards.h>

#include "apps/recording/storage/FolderSetting.h"
#include "widget/window/BorvWizardPage.h"

class RecStorageController;
class StorageInfoForm;

class FolderCreatePage : public BorvWizardPage
{
    Q_OBJECT
public:
    FolderCreatePage(RecStorageController *controller, QWidget *parent = nullptr);

    int NextId() override { return 3; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    StorageInfoForm *GetForm() const { return m_form; }
    FolderSetting GetFolderSetting() const;
    void Export(Json::Value &params) const;

public slots:
    void SlotMask();
    void SlotUnMask();

private:
    StorageInfoForm *m_form = nullptr;
};
