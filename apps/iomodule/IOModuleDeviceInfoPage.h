#pragma once
// The add wizard's "Information" step: an IOModuleDeviceInfo for a new module (id 0). Entering
// the step clears the wizard field "DevInfo". Next with an invalid name, address or port stays
// (the wizard names the field); else the wizard is masked ("Loading...") while the connection is
// tested: a pass stores the device's values in "DevInfo" (name, ip, port, vendor, model,
// userName, passWord), moves on and emits SigDataValidated; a failure unmasks and says
// "Connection failed". A wizard closed meanwhile drops the answer. GUI thread only.

#include <QVariantMap>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class IOModuleDeviceInfo;
class IOModuleGlobalInfo;

class IOModuleDeviceInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit IOModuleDeviceInfoPage(IOModuleGlobalInfo *info);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override { m_checking = false; }

    QVariantMap GetFieldData() const;
    Json::Value GetEnumPortWebapiParams() const;
    Json::Value GetCamPairingWebapiParams() const;
    IOModuleDeviceInfo *GetContent() const { return m_content; }

signals:
    void SigDataValidated();

public slots:
    void SlotTestConnPostProc(bool blSuccess);

private:
    IOModuleDeviceInfo *m_content = nullptr;
    bool m_checking = false;
};
