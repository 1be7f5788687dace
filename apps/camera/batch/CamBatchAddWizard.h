#pragma once
// The batch add wizard: adds many cameras found on the local network to one server in one run.
// Page ids and paths (each page names its successor):
//   quick:    0 setup mode -> 1 camera interface -> (2 server, on a central-management host) -> 4
//             LAN search, which finishes;
//   complete: 0 -> (2) -> 3 model filter -> 4 -> 5 video -> 6 recording -> 7 schedule
//             -> (8 intercom, for a model with the intercom capability).
// Pages are made when first needed and kept. The complete setup's settings are those of one
// camera editor (FullCameraEdit in the batch-add mode, made without a parent: the wizard owns it
// and deletes it after the pages that show its widgets). Leaving the model filter page hands the
// editor the model's capability source, the choices when any changed (and "sel_changed") and the
// receiving server when it changed (with its recording shares); a new brand, model or firmware
// reloads the editor, masked meanwhile.
//
// Finish checks the checked cameras' recording folders on the receiving server, then sends the
// batch add ("data" with "firmware" "default_firmware", and in the complete setup the editor's
// save members; the helper seals it); duplicate folders are named in one message, a refusal
// shows the server's text, and both keep the wizard on its page. An accepted batch closes the
// wizard and hands the server's task id on (SigBatAddProcessStart). The bottom bar's Search
// button shows on the search page only. Deletes itself when closed. GUI thread only.

#include <QStringList>

#include "widget/window/BorvMessageSink.h"
#include "widget/window/BorvWizard.h"

class CamAddCapTypeSelectPage;
class CamAddModeSelectPage;
class CamBatchAddHelper;
class CamBatchSearchPage;
class CamModelFilterPage;
class CamRecordEditPage;
class CamScheduleEditPage;
class CamServerSelectPage;
class CamVideoEditPage;
class FullCameraEdit;
class IntercomEditPage;

class CamBatchAddWizard : public BorvWizard, public BorvMessageSink
{
    Q_OBJECT
public:
    enum PAGE_ID : int
    {
        PAGE_MODE = 0,
        PAGE_CAP_TYPE = 1,
        PAGE_SERVER = 2,
        PAGE_MODEL_FILTER = 3,
        PAGE_SEARCH = 4,
        PAGE_VIDEO = 5,
        PAGE_RECORD = 6,
        PAGE_SCHEDULE = 7,
        PAGE_INTERCOM = 8,
    };

    CamBatchAddWizard();
    ~CamBatchAddWizard() override;

    BorvMsgWidget *GetMessageBox() override;
    int GetAddServerId() const;

    CamAddModeSelectPage *GetModeSelectPage();
    CamAddCapTypeSelectPage *GetCapTypeSelectPage();
    CamServerSelectPage *GetServerSelectPage();
    CamModelFilterPage *GetModelFilterPage();
    CamBatchSearchPage *GetBatchSearchPage();
    CamVideoEditPage *GetVideoEditPage();
    CamRecordEditPage *GetRecordEditPage();
    CamScheduleEditPage *GetScheduleEditPage();
    IntercomEditPage *GetIntercomEditPage();
    FullCameraEdit *GetFullCameraEdit();
    // Null until the complete setup first needs the editor.
    FullCameraEdit *PeekFullCameraEdit() const { return m_fullEdit; }
    CamBatchAddHelper *GetCamAddHelper();
    // The duplicate folders' message, names joined by ", ".
    static QString DuplicateMessage(const QStringList &names);

signals:
    void SigBatAddProcessStart(int AddProcessId);

public slots:
    void SlotSetupSearchButton();
    void SlotPrepareCameraEdit();
    void SlotCamChecked(QStringList DuplicateNameList);
    void SlotCamAdded(int id);
    void SlotShowMessage(QString strErrorMsg);
    void SlotCamEditBeforeRefresh();
    void SlotCamEditRefreshed();

protected:
    void CreatePage(int id) override;
    void DoFinish() override;

private:
    CamAddModeSelectPage *m_modePage = nullptr;
    CamAddCapTypeSelectPage *m_capTypePage = nullptr;
    CamServerSelectPage *m_serverPage = nullptr;
    CamModelFilterPage *m_modelPage = nullptr;
    CamBatchSearchPage *m_searchPage = nullptr;
    CamVideoEditPage *m_videoPage = nullptr;
    CamRecordEditPage *m_recordPage = nullptr;
    CamScheduleEditPage *m_schedulePage = nullptr;
    IntercomEditPage *m_intercomPage = nullptr;
    FullCameraEdit *m_fullEdit = nullptr;
    CamBatchAddHelper *m_helper = nullptr;
    BorvMsgWidget *m_msgBox = nullptr;
};
