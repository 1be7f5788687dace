#pragma once
// The add-storage wizard's last page of a new shared folder: the advanced form (encryption) in
// create mode. GUI thread only.

#include <json/forwards.h>

#include "widget/window/BorvWizardPage.h"

class StorageAdvForm;
class StorageFormHelper;

class FolderCreateAdvPage : public BorvWizardPage
{
    Q_OBJECT
public:
    FolderCreateAdvPage(StorageFormHelper *helper, QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    StorageAdvForm *GetForm() const { return m_form; }
    void Export(Json::Value &params) const;

private:
    StorageAdvForm *m_form = nullptr;
};
