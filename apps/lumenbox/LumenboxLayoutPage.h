#pragma once
// The add wizard's last page: the device's default live-view layout (the layout editor's form of
// the decoder-device kind). Entering it offers the layout types the chosen model supports, starts
// a layout named "Default" and loads the source list with the wizard masked; the list loaded, the
// layout is made the default one and the mask lifts. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class LayoutForm;

class LumenboxLayoutPage : public BorvWizardPage
{
    Q_OBJECT
public:
    LumenboxLayoutPage();

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void GetJsonData(Json::Value &out);
    LayoutForm *GetForm() const { return m_form; }

private slots:
    void SlotListLoadDone();

private:
    LayoutForm *m_form = nullptr;
    bool m_loading = false;
};
