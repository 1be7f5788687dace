#pragma once
// The first page of the add-storage wizard: take an existing shared folder as a recording
// folder (the default; next page 1) or create a new shared folder (next page 2). GUI thread
// only.

#include "widget/BorvWizardPage.h"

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

    explicit FolderCreateModeSelector(QWidget *parent = nullptr);

    int NextId() override;
    BorvRadioButton *GetExistingRadio() const { return m_existing; }
    BorvRadioButton *GetNewRadio() const { return m_new; }

private:
    BorvRadioButton *m_existing = nullptr;
    BorvRadioButton *m_new = nullptr;
};
