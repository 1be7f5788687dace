#pragma once
// The quick path's only editing page of the add-camera wizard (id 2): the quick editor's device
// page (name, address, port, brand, model, source, credentials, cloud client id and secret).
// Next checks the input, tests the connection to the camera (a failure asks whether to go on,
// or for a user-defined source only tells), makes sure the chosen model's capabilities are
// loaded (asking once about the channel of a generic multi-channel device), copies the editor's
// values into the wizard's fields and asks the wizard to add the camera (SigAddCam). The page
// never moves on by itself; the wizard does when the server accepted the camera. Each
// connection test is answered once; closing the wizard mid-check drops the answer. The shares
// of the chosen server are read on every entry (for the folder-name check), the editor is
// filled on the first. GUI thread only.

#include <QMetaObject>

#include "widget/window/BorvWizardPage.h"

class QuickCameraEdit;
class ShareFolderInfo;

class CameraInfoPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CameraInfoPage(QuickCameraEdit *editor);

    int NextId() override { return 8; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    void TestConnection();
    void CheckCap();
    void GoNextPage();
    ShareFolderInfo *GetShareFolderInfo() const { return m_shares; }

signals:
    void SigAddCam();

public slots:
    void SlotConnectionTested(const QString &strErrorMessage);
    void SlotCapChecked(int State);
    void SlotGenericCapChecked(int State);
    void SlotFolderInfoRefreshed();

private:
    void ShowCapError();
    void DropCapConnection();

    QuickCameraEdit *m_editor = nullptr;
    ShareFolderInfo *m_shares = nullptr;
    QMetaObject::Connection m_testConn;
    QMetaObject::Connection m_capConn;
    bool m_initialised = false;
};
