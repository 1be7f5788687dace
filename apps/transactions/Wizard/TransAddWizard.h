#pragma once
// "Add Transaction Device Wizard": adds one POS device. Its steps: on a central-management host
// the server that will hold the device (ServerSelectPage, id 0, which makes sure the server's
// Transactions add-on runs), then the device's connection (DeviceInfoPage, 1), its data definition
// (DefinePage, 2; skipped for a device that sends through the server's web API) and its paired
// camera and display (GeneralPage, 3; these two made just after the window). While the data definition step is shown, the wizard's raw
// input client holds a temporary connection to the device. Finish validates the display step
// again and sends one "BORV.Vantory.Transactions.Device" "Save" to the signed-in server with the
// object the content pages write (GetObjectJson; the target server travels in it as "crv_id");
// success closes the wizard (the device list shows the device through the server's push), a
// failure says "The operation failed." and leaves every step as it was. Close asks first when a
// step holds a change. Deletes itself when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class DefinePage;
class DeviceInfoPage;
class Destructible;
class GeneralPage;
class ServerSelectPage;
class TransInputStreamClient;

class TransAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PageId
    {
        PAGE_SERVER = 0,
        PAGE_INFO = 1,
        PAGE_DEFINE = 2,
        PAGE_GENERAL = 3,
    };

    // parent: the widget of the Transactions window that opens the wizard (not the Qt parent: the
    // frame takes none); it gives the server the raw input is asked of.
    explicit TransAddWizard(QWidget *parent);

    Json::Value GetObjectJson() const;
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // The data definition and display steps are made in the event-loop turns after the wizard is
    // made (null before).
    ServerSelectPage *GetServerPage() const { return m_serverPage; }
    DeviceInfoPage *GetInfoPage() const { return m_infoPage; }
    DefinePage *GetDefinePage() const { return m_definePage; }
    GeneralPage *GetGeneralPage() const { return m_generalPage; }
    TransInputStreamClient *GetInputStream() const { return m_inputStream; }
    // Whether a save is on its way.
    bool IsSaving() const { return m_saveReqId > 0; }

public slots:
    void SlotConnectInput();

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    void InitUi(QWidget *parent);

    ServerSelectPage *m_serverPage = nullptr;
    DeviceInfoPage *m_infoPage = nullptr;
    DefinePage *m_definePage = nullptr;
    GeneralPage *m_generalPage = nullptr;
    TransInputStreamClient *m_inputStream = nullptr;
    int m_saveReqId = 0;
};
