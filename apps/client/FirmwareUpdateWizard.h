#pragma once
// "Firmware Update Wizard" of a connected decoder device (client types 2 and 3), opened from the
// connected-clients list: the upload page (FirmwareUploadPage) and the progress page
// (FirmwareUpdatePage); every call to "BORV.Vantory.Lumenbox.Install" v1 on the app's server.
// Previous is hidden on the progress page; Finish there closes the wizard. Deleted when closed.
// GUI thread only.

#include <json/value.h>

#include "widget/window/BorvWizard.h"

class FirmwareUpdatePage;
class FirmwareUploadPage;

class FirmwareUpdateWizard : public BorvWizard
{
    Q_OBJECT
public:
    static constexpr int kUploadPage = 0;
    static constexpr int kUpdatePage = 1;

    FirmwareUpdateWizard(const Json::Value &record, int connectionId, int serverId);

    FirmwareUploadPage *GetUploadPage() const { return m_upload; }
    FirmwareUpdatePage *GetUpdatePage() const { return m_update; }

protected:
    void DoFinish() override;

private:
    FirmwareUploadPage *m_upload = nullptr;
    FirmwareUpdatePage *m_update = nullptr;
};
