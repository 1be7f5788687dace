#pragma once
// The first page of the decoder firmware wizard: the device's model, address, installed and
// least compatible versions, and the firmware file chosen on this computer. Next checks the
// file (FirmwareRules: extension, model and build, minimum build) and refuses a wrong one with
// a message and the file field named; a good one is uploaded ("BORV.Vantory.Lumenbox.Install"
// "Upload", the file as the multipart part "lmxFirmware"), the start of the upgrade asked (with
// the older-version question when the file's build is below the installed one) and started
// ("Start" with the uploaded "filePath" and the connection id); the task id goes to the
// wizard's field "pid" and the wizard moves on. A file that cannot be read, a refused upload
// (the file choice emptied) and a refused start are said. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/value.h>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizardPage.h"

class BorvElideLabel;
class BorvFileButton;
class BorvLineEdit;

class Destructible;

class FirmwareUploadPage : public BorvWizardPage
{
    Q_OBJECT
public:
    FirmwareUploadPage(QWidget *parent, const Json::Value &record, int connectionId, int serverId);
    ~FirmwareUploadPage() override;

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    BorvLineEdit *GetPathField() const { return m_path; }
    BorvFileButton *GetFileButton() const { return m_fileBtn; }
    QString GetModel() const { return m_model; }
    QString GetMinVersion() const { return m_minVersion; }
    BorvMsgWidget *GetBox() const { return m_box; }
    bool IsBusy() const { return m_reqId != 0; }

    // The replies of the upload and of the start (public for tests and the fuzz program).
    void UploadBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible>);
    void StartBack(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible>);

public slots:
    void SlotFileSelected(const QString &path);
    void SlotUploadFile();
    void StartUpdate();

private:
    void ShowBox(const QString &text);
    void ClearFile();

    BorvLineEdit *m_path = nullptr;
    BorvFileButton *m_fileBtn = nullptr;
    int m_connectionId = 0;
    int m_serverId = 0;
    QString m_model;
    QString m_version;
    QString m_minVersion;
    QString m_localPath;
    QString m_question;
    int m_reqId = 0;
    QPointer<BorvMsgWidget> m_box;
};
