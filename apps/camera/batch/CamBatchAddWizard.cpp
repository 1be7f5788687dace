/*
 * Drives a batch add from the first page to the server's answer. Pages, editor, request helper and
 * message box are made by their getters on the first call and then reused. Leaving the model
 * filter page brings the shared editor in line with the chosen device and server, and the later
 * settings pages all work on that one editor. Finishing is a chain of signals: DoFinish masks the
 * window and starts the check, SlotCamChecked sends the add, and SlotCamAdded closes the wizard,
 * while a failed request goes to SlotShowMessage and leaves it open.
 */
#include "apps/camera/batch/CamBatchAddWizard.h"

#include <json/json.h>

#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/batch/CamAddCapTypeSelectPage.h"
#include "apps/camera/batch/CamBatchSearchPage.h"
#include "apps/camera/batch/CamModelFilterPage.h"
#include "apps/camera/batch/CamRecordEditPage.h"
#include "apps/camera/batch/CamScheduleEditPage.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/batch/CamVideoEditPage.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/intercom/IntercomEditPage.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/JournalSender.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CamBatchAddWizardFile {

// A difference here forces an editor reload; the other choices do not.
bool SameDevice(const CamEditCmdParams &a, const CamEditCmdParams &b)
{
    return a.vendor == b.vendor && a.model == b.model && a.firmware == b.firmware;
}

// Includes SameDevice, so a changed device always counts as a changed choice.
// SlotPrepareCameraEdit relies on that: it reloads only after storing the new parameters. If only
// the channel goes from 1 to 2, SameDevice is true and this is false, so the parameters are handed
// over without a reload.
bool SameChoice(const CamEditCmdParams &a, const CamEditCmdParams &b)
{
    return SameDevice(a, b) && a.videoMode == b.videoMode && a.channel == b.channel && a.mountType == b.mountType &&
           a.tvStandard == b.tvStandard;
}

}  // namespace CamBatchAddWizardFile

CamBatchAddWizard::CamBatchAddWizard()
{
    // Qt deletes such a widget through deleteLater, so the object outlives the close() call
    // itself; SlotCamAdded depends on this.
    setAttribute(Qt::WA_DeleteOnClose);
    // 650 high would not fit the 720-pixel screen below the header and the taskbar: the bottom
    // bar with Next and Finish would be cut off. It keeps to what the screen holds.
    setMinimumSize(1000, 560);
    // Equal minimum and maximum widths fix the width at 1000; only the height can vary, from 560
    // to 700.
    setMaximumSize(1000, 700);
    SetWizardTitle(StrTable::LoadStr(StrTable::camera_batch_camera_batch_add));
    SetStartId(PAGE_MODE);
}

CamBatchAddWizard::~CamBatchAddWizard()
{
    // The settings pages show the editor's widgets: they go first, then the editor, which has
    // no parent and is this wizard's.
    delete m_intercomPage;
    delete m_schedulePage;
    delete m_recordPage;
    delete m_videoPage;
    delete m_fullEdit;
}

BorvMsgWidget *CamBatchAddWizard::GetMessageBox()
{
    if (!m_msgBox)
        m_msgBox = new BorvMsgWidget(this);
    return m_msgBox;
}

// Returns 0 both for a missing field and for one that does not convert to a number, so callers
// cannot tell these cases from a stored 0.
int CamBatchAddWizard::GetAddServerId() const
{
    const QVariant id = Field(QStringLiteral("camServerId"));
    bool ok = false;
    const int value = id.toInt(&ok);
    return id.isValid() && ok ? value : 0;
}

CamAddModeSelectPage *CamBatchAddWizard::GetModeSelectPage()
{
    if (!m_modePage)
        m_modePage = new CamAddModeSelectPage(CAM_WIZARD_BATCH);
    return m_modePage;
}

CamAddCapTypeSelectPage *CamBatchAddWizard::GetCapTypeSelectPage()
{
    if (!m_capTypePage)
        m_capTypePage = new CamAddCapTypeSelectPage;
    return m_capTypePage;
}

CamServerSelectPage *CamBatchAddWizard::GetServerSelectPage()
{
    if (!m_serverPage)
        m_serverPage = new CamServerSelectPage(CAM_WIZARD_BATCH);
    return m_serverPage;
}

CamModelFilterPage *CamBatchAddWizard::GetModelFilterPage()
{
    if (!m_modelPage) {
        m_modelPage = new CamModelFilterPage;
        connect(m_modelPage, &CamModelFilterPage::SigLeavePage, this, &CamBatchAddWizard::SlotPrepareCameraEdit);
    }
    return m_modelPage;
}

CamBatchSearchPage *CamBatchAddWizard::GetBatchSearchPage()
{
    if (!m_searchPage) {
        m_searchPage = new CamBatchSearchPage;
        // The button stays with the bottom bar and the page only receives a pointer to it. The
        // cast yields null if the bar's button is not a QPushButton.
        m_searchPage->SetSearchButton(qobject_cast<QPushButton *>(GetBottomBar()->GetButton(BOTTOM_BTN_SEARCH)));
        connect(m_searchPage, &CamBatchSearchPage::SigPageEnter, this, &CamBatchAddWizard::SlotSetupSearchButton);
    }
    return m_searchPage;
}

// The first call also creates the editor if it does not exist yet. The recording, schedule and
// intercom getters do the same and pass the same instance, so the four pages edit one set of
// settings.
CamVideoEditPage *CamBatchAddWizard::GetVideoEditPage()
{
    if (!m_videoPage)
        m_videoPage = new CamVideoEditPage(GetFullCameraEdit(), CAM_EDITOR_BATCH_ADD);
    return m_videoPage;
}

CamRecordEditPage *CamBatchAddWizard::GetRecordEditPage()
{
    if (!m_recordPage)
        m_recordPage = new CamRecordEditPage(GetFullCameraEdit(), CAM_EDITOR_BATCH_ADD);
    return m_recordPage;
}

CamScheduleEditPage *CamBatchAddWizard::GetScheduleEditPage()
{
    if (!m_schedulePage)
        m_schedulePage = new CamScheduleEditPage(GetFullCameraEdit());
    return m_schedulePage;
}

IntercomEditPage *CamBatchAddWizard::GetIntercomEditPage()
{
    if (!m_intercomPage) {
        m_intercomPage = new IntercomEditPage(GetFullCameraEdit(), CAM_EDITOR_BATCH_ADD);
        // The intercom page can end the wizard itself: its signal runs the same DoFinish as the
        // wizard's own finish.
        connect(m_intercomPage, &IntercomEditPage::SigAddCam, this, &CamBatchAddWizard::DoFinish);
    }
    return m_intercomPage;
}

FullCameraEdit *CamBatchAddWizard::GetFullCameraEdit()
{
    if (!m_fullEdit) {
        m_fullEdit = new FullCameraEdit(nullptr, FullCameraEdit::MODE_BATCH_ADD);
        // Connected before the editor is handed out, so that even the first reload is masked and
        // unmasked.
        connect(m_fullEdit, &FullCameraEdit::SigBeforeRefresh, this, &CamBatchAddWizard::SlotCamEditBeforeRefresh);
        connect(m_fullEdit, &FullCameraEdit::SigRefresh, this, &CamBatchAddWizard::SlotCamEditRefreshed);
        m_fullEdit->SetCamId(0);
        // This reads the server only once, at creation. A server chosen later reaches the editor
        // through SlotPrepareCameraEdit.
        const QVariant server = Field(QStringLiteral("camServerId"));
        if (server.canConvert<int>())
            m_fullEdit->SetCrvId(server.toInt());
        else
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Crv id is not ready when geting full camera editor");
    }
    return m_fullEdit;
}

CamBatchAddHelper *CamBatchAddWizard::GetCamAddHelper()
{
    if (!m_helper) {
        m_helper = new CamBatchAddHelper(this);
        // Failures of both the check and the add end in SlotShowMessage, which lifts the mask set
        // by DoFinish.
        connect(m_helper, &CamBatchAddHelper::SigChecked, this, &CamBatchAddWizard::SlotCamChecked);
        connect(m_helper, &CamBatchAddHelper::SigCheckFailed, this, &CamBatchAddWizard::SlotShowMessage);
        connect(m_helper, &CamBatchAddHelper::SigAdded, this, &CamBatchAddWizard::SlotCamAdded);
        connect(m_helper, &CamBatchAddHelper::SigAddFailed, this, &CamBatchAddWizard::SlotShowMessage);
    }
    return m_helper;
}

void CamBatchAddWizard::CreatePage(int id)
{
    switch (id) {
        case PAGE_MODE:
            SetPage(id, GetModeSelectPage());
            break;
        case PAGE_CAP_TYPE:
            SetPage(id, GetCapTypeSelectPage());
            break;
        case PAGE_SERVER:
            SetPage(id, GetServerSelectPage());
            break;
        case PAGE_MODEL_FILTER:
            SetPage(id, GetModelFilterPage());
            break;
        case PAGE_SEARCH:
            SetPage(id, GetBatchSearchPage());
            break;
        case PAGE_VIDEO:
            SetPage(id, GetVideoEditPage());
            break;
        case PAGE_RECORD:
            SetPage(id, GetRecordEditPage());
            break;
        case PAGE_SCHEDULE:
            SetPage(id, GetScheduleEditPage());
            break;
        case PAGE_INTERCOM:
            SetPage(id, GetIntercomEditPage());
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Create page with unhandled id = '%d'", id);
            break;
    }
}

void CamBatchAddWizard::SlotSetupSearchButton()
{
    GetBottomBar()->AddRight(BOTTOM_BTN_SEARCH);
}

void CamBatchAddWizard::SlotPrepareCameraEdit()
{
    using namespace CamBatchAddWizardFile;
    const QVariant field = Field(QStringLiteral("cmd_params"));
    // A field that holds no parameters becomes a default-constructed set and is compared like any
    // other.
    CamEditCmdParams params = field.canConvert<CamEditCmdParams>() ? field.value<CamEditCmdParams>()
                                                                   : CamEditCmdParams();
    FullCameraEdit *editor = GetFullCameraEdit();
    // Held as a copy of its own, so both comparisons use the state from before SetCmdParams.
    const CamEditCmdParams current = editor->GetCmdExecutor()->GetCmdParams();
    const bool deviceChanged = !SameDevice(params, current);
    const bool changed = !SameChoice(params, current);
    // The receiving server may have been chosen anew since the editor was made: its recording
    // settings must name that server's shares.
    const int server = GetAddServerId();
    if (editor->GetCrvId() != server) {
        editor->SetCrvId(server);
        if (ShareFolderInfo *shares = editor->GetShareFolderInfo()) {
            shares->SetCrvId(server);
            shares->Refresh();
        }
    }
    // Handed over on every pass, even when no choice changed, and before the possible reload.
    editor->SetCapInfo(GetModelFilterPage()->GetCapInfo());
    if (changed) {
        params.editorType = CAM_EDITOR_BATCH_ADD;
        editor->SetCmdParams(params);
        OnFieldChanged(QStringLiteral("sel_changed"), true);
    }
    // Comes last, once the server, capability source and parameters are in place. Going back and
    // forth without choosing another device skips it, so the editor is not reloaded for nothing.
    if (deviceChanged)
        editor->Refresh();
}

// Only starts the check; the add follows in SlotCamChecked. The mask stays up across both
// requests, until an answer or a failure removes it.
void CamBatchAddWizard::DoFinish()
{
    MaskWithStatus(STATUS_SAVING);
    GetCamAddHelper()->CheckCam(GetBatchSearchPage()->GetCheckedCams(), GetAddServerId());
}

// With the names "door" and "gate", the "{0}" in the translated text becomes "door, gate".
QString CamBatchAddWizard::DuplicateMessage(const QStringList &names)
{
    return StrTable::LoadStr(StrTable::camera_camera_recording_directory_repetition)
        .replace(QStringLiteral("{0}"), names.join(QStringLiteral(", ")));
}

// An empty list means that no recording folder clashes and the add may go out. Any name in it
// stops the batch before a request to add is sent.
void CamBatchAddWizard::SlotCamChecked(QStringList DuplicateNameList)
{
    if (!DuplicateNameList.isEmpty()) {
        for (const QString &name : qAsConst(DuplicateNameList))
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Duplicate name = '%s'", qPrintable(name));
        UnmaskWithClear();
        SlotShowMessage(DuplicateMessage(DuplicateNameList));
        return;
    }
    Json::Value params(Json::objectValue);
    params["camServerId"] = GetAddServerId();
    Json::Value data(Json::objectValue);
    data["firmware"] = "default_firmware";
    // An invalid or non-numeric field converts to 0 as well and so takes the quick path.
    const int mode = Field(QStringLiteral("setup_mode")).toInt();
    switch (mode) {
        case 0:
            params["data"] = data;
            GetCamAddHelper()->AddCam(GetBatchSearchPage()->GetCheckedCams(), BATCH_ADD_QUICK, params);
            break;
        case 1:
            // The loader writes through the pointer into data. It must run before the next
            // assignment, because Json::Value copies and later changes to data would not reach
            // params.
            SaveParamLoader(&data, GetFullCameraEdit()).LoadCamSaveAllParams();
            params["data"] = data;
            GetCamAddHelper()->AddCam(GetBatchSearchPage()->GetCheckedCams(), BATCH_ADD_COMPLETE, params);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Mode '%d' unhandled", mode);
            UnmaskWithClear();
            break;
    }
}

// Emitting after close() works because deletion is deferred; directly connected receivers run
// while the wizard still exists.
void CamBatchAddWizard::SlotCamAdded(int id)
{
    UnmaskWithClear();
    close();
    emit SigBatAddProcessStart(id);
}

void CamBatchAddWizard::SlotShowMessage(QString strErrorMsg)
{
    UnmaskWithClear();
    BorvMsgWidget *box = GetMessageBox();
    // The box is reused, so connections from earlier messages are dropped first. Otherwise each
    // message would add another connection to the OK signal.
    QObject::disconnect(box, nullptr, nullptr, nullptr);
    box->SetParam(ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, strErrorMsg, SCREEN_MASK_PRIORITY_NONE);
    connect(box, &BorvMsgWidget::SigOkClicked, box, &QWidget::close);
    OpenModalWin(this, box);
}

void CamBatchAddWizard::SlotCamEditBeforeRefresh()
{
    MaskWithStatus(STATUS_LOADING);
}

void CamBatchAddWizard::SlotCamEditRefreshed()
{
    UnmaskWithClear();
}
