#pragma once
// The camera page of the camera import wizard: the import table of the chosen file, reloaded
// from scratch each time the page is entered (the wizard stays masked until the table's load
// ends). Validation needs at least one ticked camera. GUI thread only.

#include "widget/window/BorvWizardPage.h"

class CamImportTable;

class ImportCamSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ImportCamSelector(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    CamImportTable *GetCamTable() const { return m_table; }

public slots:
    void SlotLoadDone();

private:
    CamImportTable *m_table = nullptr;
};
