#pragma once
// The add-camera wizard: adds one camera to the signed-in server or, on a central-management
// host, to one of its recording servers. Page 0 chooses the path:
//   quick: 0 -> (1 server page on a host) -> 2 information page (QuickCameraEdit) -> 8
//          one "BORV.Vantory.Camera" "Save" v9, "password" (and a cloud camera's "ip", which
//          carries its client secret) sent encrypted;
//   full:  0 -> (1) -> 3 device -> 4 video -> 5 recording -> 6 schedule -> (7 intercom) -> 8
//          one "BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 whose "data" (password and client
//          secret inside) is sent encrypted.
// The server page is made when the wizard first goes to it, the editors and their pages on the
// first choice of their path; all are kept. Going back and switching paths makes the other set
// once, and "setup_mode" decides which is used. The
// pages hand their values over through the wizard's fields and ask for the add (SigAddCam of
// the information, schedule and intercom pages). A success emits SigAddCameraDone, tells every
// camera list (AppSignaler::NotifyCamAppListUpdate), fills the complete page (8) from the reply
// and moves there; the complete page offers only Finish. A refusal shows the server's message
// and keeps the page and its values. Closing the wizard drops a late reply. No journal line
// carries a password, client secret or cloud address. Deletes itself when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

#include <functional>

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class CamAddModeSelectPage;
class CamServerSelectPage;
class CameraInfoPage;
class CompletePage;
class Destructible;
class DeviceEditPage;
class FullCameraEdit;
class IntercomEditPage;
class QuickCameraEdit;
class RecordEditPage;
class ScheduleEditPage;
class VideoEditPage;

class CameraAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_MODE = 0,
        PAGE_SERVER = 1,
        PAGE_INFO = 2,
        PAGE_DEVICE = 3,
        PAGE_VIDEO = 4,
        PAGE_RECORD = 5,
        PAGE_SCHEDULE = 6,
        PAGE_INTERCOM = 7,
        PAGE_COMPLETE = 8,
    };

    CameraAddWizard();
    ~CameraAddWizard() override;

    // The parameters of the quick add from the wizard's fields (field(name) reads one).
    static Json::Value BuildQuickAddParams(const std::function<QVariant(const QString &)> &field, bool actFromHost);
    // The names sent encrypted with the quick add: "password", and "ip" for a cloud camera.
    static QList<std::string> QuickAddEncryptedNames(const Json::Value &params);
    // What the full add writes over the editor's save parameters.
    static void ApplyFullAddOverrides(Json::Value &data, const QString &userDefineReso, int camServerId);
    // The parameters as the journal shows them: passwords, client secrets and a cloud camera's
    // address left out.
    static std::string LoggedParams(const Json::Value &params);

    QuickCameraEdit *GetQuickEdit() const { return m_quickEdit; }
    FullCameraEdit *GetFullEdit() const { return m_fullEdit; }
    CamAddModeSelectPage *GetModePage() const { return m_modePage; }
    // Made when the wizard first goes to it (a central-management host only); null until then.
    CamServerSelectPage *GetServerPage() const { return m_serverPage; }
    CameraInfoPage *GetInfoPage() const { return m_infoPage; }
    CompletePage *GetCompletePage() const { return m_completePage; }
    int GetPendingReqId() const { return m_reqId; }

signals:
    void SigAddCameraDone();

public slots:
    void SlotModeSelected(const int &Mode);
    void AddCamera();
    void SlotSetStatusWidget(int Type, QString strText, int MaskStatus, int Interval);

public:
    void AddCameraQuick();
    void AddCameraFull();
    void CameraAddCallback(bool success, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

protected:
    void DoFinish() override;
    void CreatePage(int id) override;

private:
    void PrepareFullPath();
    void PrepareQuickPath();
    int Send(const QString &api, const QString &method, int version, const Json::Value &params,
             QList<std::string> encrypted);

    QuickCameraEdit *m_quickEdit = nullptr;
    FullCameraEdit *m_fullEdit = nullptr;
    CamAddModeSelectPage *m_modePage = nullptr;
    CamServerSelectPage *m_serverPage = nullptr;
    CameraInfoPage *m_infoPage = nullptr;
    DeviceEditPage *m_devicePage = nullptr;
    VideoEditPage *m_videoPage = nullptr;
    RecordEditPage *m_recordPage = nullptr;
    ScheduleEditPage *m_schedulePage = nullptr;
    IntercomEditPage *m_intercomPage = nullptr;
    CompletePage *m_completePage = nullptr;
    int m_reqId = -1;
};
