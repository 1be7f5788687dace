#pragma once
// The add wizard's "I/O Port" step: an IOModulePortSetting for a new module (ids 0, no poll).
// LoadPortInfo asks the ports of the device the "Information" step validated; their answer
// lifts the wizard's mask. Next with an invalid row stays; else the rows' port data goes to the
// wizard field "IOPort" (a list of maps, "DIOdata" of the save). The next step is 3 (camera
// pairing) unless SetNextPage says otherwise. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class IOModuleGlobalInfo;
class IOModulePortSetting;

class IOModulePortSettingPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit IOModulePortSettingPage(IOModuleGlobalInfo *info);

    void LoadPortInfo(const Json::Value &params);
    int NextId() override { return m_nextId; }
    void SetNextPage(int id) { m_nextId = id; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    IOModulePortSetting *GetContent() const { return m_content; }

public slots:
    void SlotUnmask();

private:
    int m_nextId = 3;
    IOModulePortSetting *m_content = nullptr;
};
