#pragma once
// The batch add wizard's camera interface page (Quick Setup): which cameras the LAN search
// lists, the maker's supported ones or ONVIF ones. Next: 2 (server page) on a central-management
// host, else 4 (search page). Leaving it stores "filter_params" (CamSearchFilterParams of type
// 0 or 1, brand and model empty). GUI thread only.

#include "widget/window/BorvWizardPage.h"

class BorvRadioButton;
class BorvWrapLabel;

class CamAddCapTypeSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    CamAddCapTypeSelectPage();

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    BorvRadioButton *GetSupportedButton() const { return m_supported; }
    BorvRadioButton *GetOnvifButton() const { return m_onvif; }

private:
    BorvWrapLabel *m_label = nullptr;
    BorvRadioButton *m_supported = nullptr;
    BorvRadioButton *m_onvif = nullptr;
};
