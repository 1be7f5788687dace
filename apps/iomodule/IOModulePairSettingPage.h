#pragma once
// The add wizard's "Camera Pairing" step: an IOModulePairSetting for the new module.
// LoadPairInfo asks the pairing of the device the "Information" step validated, for the server
// the wizard's "ServerId" names. Next while the field sets go in, or with one that is not legal,
// stays; else the pairing
// list goes to the wizard field "CamPair" (MakeSettingQVar; invalid without field sets). The
// next step is 4 (time server) unless SetNextPage says otherwise. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class IOModulePairSetting;

class IOModulePairSettingPage : public BorvWizardPage
{
    Q_OBJECT
public:
    IOModulePairSettingPage();

    void LoadPairInfo(const Json::Value &params);
    int NextId() override { return m_nextId; }
    void SetNextPage(int id) { m_nextId = id; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    IOModulePairSetting *GetContent() const { return m_content; }

public slots:
    void SlotUnmask();

private:
    int m_nextId = 4;
    IOModulePairSetting *m_content = nullptr;
};
