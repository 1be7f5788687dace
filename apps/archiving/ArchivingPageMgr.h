#pragma once
// The hub behind an archiving task's editor and wizard: it creates the task's six pages on first
// request, loads a stored task into them, merges their exports into the save request, signs in to
// the source server through the host ("LoginSourceCRV", with the one-time code window when the
// host asks for one), checks a replaced source server ("CheckSrcRecording") and saves
// ("SaveTask"), all on "BORV.Vantory.Archiving.Pull" v1 of the signed-in host.
//
// Contract:
// - The device code ("didCode") and the source serial ("crvSerial") come from the stored record,
//   a successful sign-in, a 489 failure of an editor save or a source replacement; both go with
//   every save, the device code with a sign-in only when known. "archId" goes with every sign-in
//   of a stored task but the test button's.
// - The password, the typed code and the device code travel only inside the encrypted block;
//   no journal line carries one of them (every logged record goes through LoggableParams).
// - A sign-in reply becomes the signal of its reason (SigTestBack, SigGoNextBack,
//   SigShowEditorBack, SigEditorSaveSourceDirtyBack) with the reply's data on success and the
//   whole reply on failure. A refused code (login code 404 or 406) goes to the open code window;
//   with no window open its text is shown in a message box over the parent.
// - Replies reach the manager only while it exists. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

class ArchivingAdvPage;
class ArchivingCamerasPage;
class ArchivingGeneralPage;
class ArchivingRecordingPage;
class ArchivingSourcePage;
class ArchivingStoragePage;
class BorvWizardPage;
class CMSOtpVerifyWin;
class Destructible;
class ShareFolderInfo;
class QWidget;

enum ArchivingPageId : int
{
    ARCHIVING_PAGE_GENERAL = 0,
    ARCHIVING_PAGE_STORAGE = 1,
    ARCHIVING_PAGE_SOURCE = 2,
    ARCHIVING_PAGE_CAMERAS = 3,
    ARCHIVING_PAGE_RECORDING = 4,
    ARCHIVING_PAGE_ADVANCED = 5,
};

enum TestConnReason : int
{
    // The source page's test button.
    TEST_CONN_TEST = 0,
    // "Next" on the wizard's source page.
    TEST_CONN_GO_NEXT = 1,
    // The editor opening, and every code submitted in the editor.
    TEST_CONN_SHOW_EDITOR = 2,
    // An editor save with a changed source page.
    TEST_CONN_EDITOR_SAVE = 3,
};

class ArchivingPageMgr : public QObject
{
    Q_OBJECT
public:
    ArchivingPageMgr(QWidget *parent, int taskId);

    ArchivingGeneralPage *GetGeneralPage(QWidget *parent);
    ArchivingStoragePage *GetStoragePage(QWidget *parent);
    ArchivingSourcePage *GetSourcePage(QWidget *parent);
    ArchivingCamerasPage *GetCamerasPage(QWidget *parent);
    ArchivingRecordingPage *GetRecordingPage(QWidget *parent);
    ArchivingAdvPage *GetAdvancePage(QWidget *parent);
    // A new wizard page over the page of the id with the manager's parent; null for an id whose
    // wizard page does not exist.
    BorvWizardPage *GetWizardPage(ArchivingPageId id);
    QWidget *GetParentWidget() const { return m_parent; }
    ShareFolderInfo *GetShareInfo() const { return m_shares; }

    void ImportAllPage(int taskId);
    Json::Value ExportAllPage() const;
    void CommitAllPage();
    bool IsDirty() const;
    bool IsLegal() const;

    int GetTaskId() const { return m_taskId; }
    bool IsEdit() const { return m_taskId != -1; }
    bool IsTaskAbnormal() const;
    bool IsTaskUnanth() const;
    bool IsTaskSelAllCam() const;
    Json::Value GetTaskCamListJson() const;
    QStringList GetTaskCamIds() const;
    Json::Value GetTaskCamJson(const QString &id) const;
    bool IsScheduleTask() const;
    bool IsOneTimeTask() const;
    QString GetTaskName() const;
    QString GetTaskIp() const;
    void LoadTaskCam();
    void Mask();
    void UnMask();

    QString GetDidCode() const { return m_didCode; }
    QString GetCrvSerial() const { return m_crvSerial; }
    bool GetConfirmedRange() const { return m_rangeValid; }

    // The request parameters of each call as they would be sent now.
    Json::Value BuildLoginParams(TestConnReason reason) const;
    Json::Value BuildSaveParams(bool withRange) const;
    // The names handed over for encryption: those of kSecrets present in params.
    static QList<std::string> SecretNames(const Json::Value &params);
    // The record as a journal line may show it: the secrets left out, the rest redacted.
    static std::string LoggableParams(const Json::Value &params);
    // The message of a failed source sign-in: the host's text for 464, 105 and 521, else
    // "Failed to connect to the server [address]".
    static QString SignInFailureText(const Json::Value &reply, const QString &address);

    void TestConnection(TestConnReason reason);
    void UpdateAuthParam(const Json::Value &v);
    static int LoginCode(const Json::Value &reply);
    static bool IsOtpError(const Json::Value &reply);
    void HandleOtpLogin(const Json::Value &reply, bool cancelReports);
    void ShowOTPWidget(bool cancelReports);
    bool IsOtpWidgetExist() const;
    CMSOtpVerifyWin *GetOtpWidget() const;
    void CloseOtpWidget();
    static bool IsSerialChangeError(const Json::Value &reply);
    bool IsShowSerialChangeWin() const;
    void SetSerialChangeIp(const QString &ip);
    void NotifySerialChange();
    void SendSaveWebapi(bool withRange);
    void SendSaveWebapiWithSerialChange(bool rangeValid);

    void LoginTestBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void LoginGoNextBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void LoginShowEditorBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoginEditorSaveBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void CheckSrcRecordingBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigMask();
    void SigUnmask();
    void SigTaskNameChanged();
    void SigTaskTypeChanged();
    void SigRecPageDataReady();
    void SigCamPageListCamDone();
    void SigTestBack(bool blSuccess, const Json::Value &jsonResp);
    void SigGoNextBack(bool blSuccess, const Json::Value &jsonResp);
    void SigShowEditorBack(bool blSuccess, const Json::Value &jsonResp);
    void SigEditorSaveSourceDirtyBack(bool blSuccess, const Json::Value &jsonResp);
    void SigSaveBack(bool blSuccess, const QString &strMsg);
    void SigVerifyOtpDone(bool blSuccess, int LoginCode);
    void SigCancelOtp();
    void SigCheckToShowSerialWin(bool blRangeValid);

private:
    Json::Value StoredTask() const;
    static void LogNullParent(QWidget *parent);
    // Emits the reply of a refused code, or shows its text when no code window is open.
    void ReportRefusedCode(int loginCode);

    QWidget *m_parent = nullptr;
    int m_taskId = -1;
    QString m_didCode;
    QString m_crvSerial;
    ArchivingGeneralPage *m_general = nullptr;
    ArchivingStoragePage *m_storage = nullptr;
    ArchivingSourcePage *m_source = nullptr;
    ArchivingCamerasPage *m_cameras = nullptr;
    ArchivingRecordingPage *m_recording = nullptr;
    ArchivingAdvPage *m_advanced = nullptr;
    ShareFolderInfo *m_shares = nullptr;
    QPointer<CMSOtpVerifyWin> m_otpWin;
    QMetaObject::Connection m_cancelConn;
    bool m_rangeValid = false;
};
