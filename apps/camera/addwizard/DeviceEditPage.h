#pragma once
// The full path's "Information" page of the add-camera wizard (id 3): the full editor's device
// page. Next checks the input, makes sure the chosen model's capabilities are loaded (asking
// once about the channel of a generic multi-channel device), then tests the connection to the
// camera, stores "userDefineReso" and moves the wizard on itself (VALIDATE_PENDING meanwhile).
// Each connection test is answered once; closing the wizard mid-check drops the answer.
// GUI thread only.

#include <QMetaObject>

#include "widget/window/BorvWizardPage.h"

class FullCameraEdit;

class DeviceEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit DeviceEditPage(FullCameraEdit *editor);

    int NextId() override { return 4; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    void TestConnection();
    void CheckCap();
    void GoNextPage();

public slots:
    void SlotConnectionTested(const QString &strErrorMessage);
    void SlotCapChecked(int State);
    void SlotGenericCapChecked(int State);

private:
    void ShowCapError();

    FullCameraEdit *m_editor = nullptr;
    bool m_initialised = false;
    QMetaObject::Connection m_testConn;
};
