#pragma once
// The first page of the add-storage wizard: take an existing shared folder as a recording
// folder (the default; next page 1) or create a new shared folder (next page 2). The remote
// storage wizard's first page is the same page with its own title and choices. GUI thread
// only.

#include "strings/StrTable.h"
#include "widget/window/BorvWizardPage.h"

class BorvRadioButton;

class FolderCreateModeSelector : public BorvWizardPage
{
    Q_OBJECT
public:
    enum : int
    {
        NEXT_EXISTING = 1,
        NEXT_NEW = 2,
    };

    explicit FolderCreateModeSelector(QWidget *parent = nullptr,
                                      StrTable::StringID title = StrTable::vtry_common_setting,
                                      StrTable::StringID first = StrTable::rec_storage_use_existing,
                                      StrTable::StringID second = StrTable::rec_storage_add_share);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    BorvRadioButton *GetExistingRadio() const { return m_existing; }
    BorvRadioButton *GetNewRadio() const { return m_new; }

private:
    BorvRadioButton *m_existing = nullptr;
    BorvRadioButton *m_new = nullptr;
};
