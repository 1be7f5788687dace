#pragma once
// The first page of the remote storage wizard: use a remote folder the server has already
// mounted (next page 1) or mount a new one over CIFS (next page 2).

#include "widget/BorvWizardPage.h"

class BorvRadioButton;

class RecMountModePage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit RecMountModePage(QWidget *parent = nullptr);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    bool IsSelectMounted() const;
    BorvRadioButton *GetMountedButton() const { return m_mounted; }
    BorvRadioButton *GetRemoteButton() const { return m_remote; }

private:
    BorvRadioButton *m_mounted = nullptr;
    BorvRadioButton *m_remote = nullptr;
};
