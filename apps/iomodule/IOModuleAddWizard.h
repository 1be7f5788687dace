#pragma once
// "Add I/O Module Wizard": adds one module to the signed-in server. Its steps: on a central host
// the owning server (IOModuleServerSelectPage, id 0), then the device with its connection test
// (1), the ports (2), the ports' cameras (3) and, only for a model that can take a time server,
// the time server (4); the pairing step is the last otherwise. Each time the device step passes,
// the last step is decided anew and the ports and the pairing load for the new device (the
// ports' answer lifts the mask). Finish sends one "Save" (IOModuleEditorRules::WizardSaveParams,
// "passWord" encrypted, nothing logged); success emits SigFinished and closes, a refusal says the
// server's error and stays. Deletes itself when closed. GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class Destructible;
class IOModuleAdvSettingPage;
class IOModuleDeviceInfoPage;
class IOModuleGlobalInfo;
class IOModulePairSettingPage;
class IOModulePortSettingPage;
class IOModuleServerSelectPage;

class IOModuleAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit IOModuleAddWizard(IOModuleGlobalInfo *info);

    IOModuleServerSelectPage *GetServerPage() const { return m_server; }
    IOModuleDeviceInfoPage *GetDevicePage() const { return m_device; }
    IOModulePortSettingPage *GetPortPage() const { return m_ports; }
    IOModulePairSettingPage *GetPairingPage() const { return m_pairing; }
    IOModuleAdvSettingPage *GetAdvancedPage() const { return m_advanced; }

    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigFinished();

public slots:
    void SlotLoadPortInfo();
    void SlotLoadPairInfo();
    void SlotSetPortSettingNextPage();

protected:
    void DoFinish() override;

private:
    QPointer<IOModuleGlobalInfo> m_info;
    IOModuleServerSelectPage *m_server = nullptr;
    IOModuleDeviceInfoPage *m_device = nullptr;
    IOModulePortSettingPage *m_ports = nullptr;
    IOModulePairSettingPage *m_pairing = nullptr;
    IOModuleAdvSettingPage *m_advanced = nullptr;
};
