#pragma once
// The add wizard's "Advanced" step, its last: an IOModuleAdvSetting for the new module. Next
// (Finish) hands the time server to the wizard field "Adv" ({"ntpEnable", "timeServer": the
// choice's text, also with the switch off}); it refuses nothing. Reset, for a model without time
// servers, forgets the page's choice and empties "Adv". GUI thread only.

#include <QVariantMap>

#include "widget/window/BorvWizardPage.h"

class IOModuleAdvSetting;
class IOModuleGlobalInfo;

class IOModuleAdvSettingPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit IOModuleAdvSettingPage(IOModuleGlobalInfo *info);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void Reset();
    void UpdateNtpServerList();
    QVariantMap GetFieldData() const;
    IOModuleAdvSetting *GetContent() const { return m_content; }

private:
    IOModuleAdvSetting *m_content = nullptr;
};
