/*
 * Turns the camera list's commands into web requests or windows. Enabling, disabling and deleting
 * collect camera ids from the selection, flag the rows, go out through SendCamCommand and come
 * back in WebapiCallback, which undoes the flags after a failure. A deletion takes two steps:
 * SlotDelete copies the selected items into m_pendingDeletes and asks, and SlotMsgBtnOK looks the
 * rows up again and sends. The batch wizards share one polling helper and one progress widget,
 * both built on first use, while open single-camera editors are tracked by camera id in m_editors.
 */
#include "apps/camera/list/CamListCommands.h"

#include <QPointer>
#include <QPushButton>
#include <QStandardItem>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/analytics/AnalyticsApp.h"
#include "apps/audio/AudioApp.h"
#include "apps/camera/addwizard/CameraAddWizard.h"
#include "apps/camera/batch/CamBatchAddWizard.h"
#include "apps/camera/batch/CamBatchEditWizard.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/helptopics/CamFaqWindow.h"
#include "apps/camera/importexport/CamExportWizard.h"
#include "apps/camera/importexport/CamImportWizard.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListRules.h"
#include "apps/camera/list/CamListStreamPathWin.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "apps/ptz/PtzAppMain.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/Privilege.h"
#include "player/camera/CameraUtils.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/CamStatusUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/WindowLookups.h"

namespace CamListCommandsFile {

// The user's operations the commands ask for.
const PRIV_OPER_SETTING kOperRemoveRecordings = Privilege::PRIV_OPER_DELETE_RECORDING;
const PRIV_OPER_SETTING kOperEdit = Privilege::PRIV_OPER_EDIT_CAMERA;
// One operation gates both adding and deleting cameras; whether their recordings may go too is
// asked separately in SlotDelete.
const PRIV_OPER_SETTING kOperAdd = Privilege::PRIV_OPER_ADD_DEL_CAMERA;

}  // namespace CamListCommandsFile

CamListCommands::CamListCommands(CamListWidget *list) : QObject(list), m_list(list)
{
}

CamListCommands::~CamListCommands() = default;

// Either window may never have been built, as both are created by the first SlotDelete; deleting a
// null pointer does nothing.
void CamListCommands::DropWindows()
{
    // The delete window and the confirm box may still be shown modal over the list: they go
    // while it is whole, so that releasing their mask finds it.
    delete m_deleteWin;
    // The guard turns null by itself when the box is destroyed elsewhere, while m_confirmBox would
    // keep the old address, so the guard decides whether there is still something to delete.
    if (m_confirmGuard)
        delete m_confirmBox;
}

// The ids travel as one comma-separated string, so cameras 3 and 7 become "3,7"; WebapiCallback
// splits the same string to find the rows again.
void CamListCommands::SendCamCommand(const QString &method, const QStringList &ids, bool keepEvents)
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = ids.join(QLatin1Char(',')).toStdString();
    // keepEvents is ignored for the other methods. Its presence in the parameters is how
    // WebapiCallback recognises a deletion, so adding it to another command would make that
    // command's success drop the pending deletions.
    if (method == QLatin1String("Delete"))
        params["keepEvents"] = keepEvents;
    params["blIncludeDeletedCam"] = false;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), method, 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<CamListCommands>(this, &CamListCommands::WebapiCallback)));
}

// Only rows that would really change are sent. When enabling cameras 5 (already enabled) and 6
// (disabled), only "6" goes into the request, and only row 6 gets flag 4.
void CamListCommands::SetEnableOrDisable(bool enable)
{
    if (!PrivUtils::HasMgrPriv())
        return;
    QStringList ids;
    for (const QModelIndex &index : m_list->SelectedIndexes()) {
        // A row that IsCamTransientSts reports as in transition is left out, so it gets no second
        // command on top of the running one.
        if (IsCamTransientSts(index.data(CAM_ROLE_STATUS_FLAGS).toInt()))
            continue;
        if (index.data(CAM_ROLE_ENABLED).toBool() == enable)
            continue;
        // This is the id on the host, the key ItemOfCamera takes, so a failed reply can be traced
        // back to its row.
        ids << QString::number(index.data(CAM_ROLE_ID).toInt());
        // The flag is set before the request goes out, so the failure branch of WebapiCallback has
        // a mark to clear.
        m_list->SetCamStsFlag(index, enable ? 4 : 2, true);
    }
    // A request naming no camera would only be refused: nothing qualifies, nothing is sent.
    if (!ids.isEmpty())
        SendCamCommand(enable ? QStringLiteral("Enable") : QStringLiteral("Disable"), ids, false);
    // Runs after the flags are set, and also when no camera qualified.
    m_list->SlotSelected();
}

void CamListCommands::SlotSetEnable()
{
    SetEnableOrDisable(true);
}

void CamListCommands::SlotSetDisable()
{
    SetEnableOrDisable(false);
}

// Builds the delete window once and leaves it hidden for reuse. The two options get no text here,
// because their wording depends on the cameras selected and is set by SlotDelete each time.
void CamListCommands::InitMessageBox()
{
    const Skin *skin = GetSkinInstance();
    m_deleteWin = new BorvWindow;
    // QWidget::setParent without flags would turn the window into an embedded child of the list;
    // passing its own flags back keeps it a window.
    m_deleteWin->setParent(m_list, m_deleteWin->windowFlags());
    m_deleteWin->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    auto *content = new QWidget(m_deleteWin->GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->setAlignment(Qt::AlignTop);
    auto *warning = new BorvElideLabel(StrTable::LoadStr(StrTable::camera_camera_del_warning), content);
    warning->setWordWrap(true);
    warning->setStyleSheet(
        QStringLiteral("QLabel{background: transparent; ") + QStringLiteral("font-size: ") +
        QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
        QStringLiteral("px; ") + QStringLiteral("color: ") +
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX).name() + QStringLiteral("; ") +
        QStringLiteral("}"));
    // SlotMsgBtnOK reads only m_removeOpt, so checking the keep option has to uncheck this one.
    // Both share one parent, which is how Qt groups auto-exclusive radio buttons.
    m_removeOpt = new BorvRadioButton(content);
    m_keepOpt = new BorvRadioButton(content);
    column->addWidget(warning);
    column->addWidget(m_removeOpt);
    column->addWidget(m_keepOpt);
    auto *holder = new QVBoxLayout(m_deleteWin->GetContent());
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(content);
    QSize minimum = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::DELETE_WIN_MIN_SIZE);
    // The content's width plus a margin on both sides competes with the skin's minimum. With a
    // hint of 380, a margin of 20 and a skin minimum of 400, the window gets at least 380 + 40 =
    // 420.
    const int wide = content->sizeHint().width() +
                     2 * skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    minimum.setWidth(qMax(minimum.width(), wide));
    m_deleteWin->setMinimumSize(minimum);
    m_deleteWin->AddRightBtn(BOTTOM_BTN_CANCEL);
    m_deleteWin->AddRightBtn(BOTTOM_BTN_OK);
    connect(m_deleteWin->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, [this] {
        SlotMsgBtnOK();
        SlotCloseWindow();
    });
    // Cancelling sends nothing. The pending items stay behind until the next SlotDelete clears
    // them.
    connect(m_deleteWin->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this,
            &CamListCommands::SlotCloseWindow);
    connect(m_deleteWin, &BorvBaseWindow::SigCloseClicked, this, &CamListCommands::SlotCloseWindow);
    m_deleteWin->hide();
}

void CamListCommands::InitConfirmBox()
{
    m_confirmBox = new BorvMsgWidget(m_list);
    m_confirmGuard = m_confirmBox;
    // Yes takes the same path as the delete window's OK. The remove option, checked by SlotDelete
    // beforehand, then makes the request ask for the recordings to go as well.
    connect(m_confirmBox, &BorvMsgWidget::SigYesClicked, this, [this] {
        SlotMsgBtnOK();
        SlotCloseWindow();
    });
    connect(m_confirmBox, &BorvMsgWidget::SigNoClicked, this, &CamListCommands::SlotCloseWindow);
    m_confirmBox->hide();
}

// Serves both windows: each may be unbuilt or hidden, so only one that is on screen is closed.
void CamListCommands::SlotCloseWindow()
{
    if (m_deleteWin && m_deleteWin->isVisible())
        m_deleteWin->close();
    if (m_confirmBox && m_confirmBox->isVisible())
        m_confirmBox->close();
}

// Looks at m_pendingDeletes rather than the live selection, so it gives a useful answer only after
// SlotDelete has filled that list. One camera on such a server is enough for the analytics
// wording.
bool CamListCommands::IsSelectedCamOnQvaCrv() const
{
    for (const QSharedPointer<QStandardItem> &item : m_pendingDeletes) {
        if (AppUtils::IsCrvHasQva(item->data(CAM_ROLE_OWNER_CRV_ID).toInt()))
            return true;
    }
    return false;
}

// Collects the selection, then picks one of three questions: the window with two options, a plain
// yes/no box, or the confirmation for cameras already deleted. Nothing is sent from here; each
// question leads to SlotMsgBtnOK.
void CamListCommands::SlotDelete()
{
    if (!PrivUtils::IsOperAllow(CamListCommandsFile::kOperAdd))
        return;
    // Must come before the options are touched below: the radio buttons exist only once this
    // window is built, even when another box ends up asking.
    if (!m_deleteWin)
        InitMessageBox();
    if (!m_confirmBox)
        InitConfirmBox();
    // Resets the choice of an earlier deletion. The confirmation for already deleted cameras also
    // relies on it, since it offers no option of its own.
    m_removeOpt->setChecked(true);
    // A cancelled deletion leaves its items here; without clearing, they would be deleted along
    // with the new selection.
    m_pendingDeletes.clear();
    bool anyLive = false;
    for (const QModelIndex &index : m_list->SelectedIndexes()) {
        const int camId = index.data(CAM_ROLE_ID).toInt();
        QStandardItem *item = m_list->ItemOfCamera(camId);
        if (!item)
            continue;
        // The clone belongs to no model, so it keeps the camera's id and owning server even if the
        // list is refilled while the question is open.
        m_pendingDeletes << QSharedPointer<QStandardItem>(item->clone());
        // A row counts as live unless its status is 2 or its flag is 1. One live row decides for
        // the whole selection: statuses 1 and 2 with flag 0 give the full question, two rows of
        // status 2 do not.
        if (index.data(CAM_ROLE_STATUS).toInt() != 2 && index.data(CAM_ROLE_STATUS_FLAGS).toInt() != 1)
            anyLive = true;
    }
    const bool removeRecordings = PrivUtils::IsOperAllow(CamListCommandsFile::kOperRemoveRecordings);
    const bool analytics = IsSelectedCamOnQvaCrv();
    if (anyLive) {
        if (removeRecordings) {
            // Set on each call, because the same window may now ask about cameras on servers of
            // the other kind.
            m_removeOpt->setText(StrTable::LoadStr(CamListRules::RemoveOptionId(analytics)));
            m_keepOpt->setText(StrTable::LoadStr(CamListRules::KeepOptionId(analytics)));
            m_deleteWin->ShowAsModalWindow(m_list);
        } else {
            // This user may not remove recordings, so the keep option is checked although its
            // window is not shown: SlotMsgBtnOK derives keepEvents from these buttons.
            m_keepOpt->setChecked(true);
            BorvMsgWidget *box =
                BorvMsgWidget::ShowMsgBox(m_list, StrTable::LoadStr(StrTable::camera_camera_del_warning),
                                          ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            connect(box, &BorvMsgWidget::SigYesClicked, this, &CamListCommands::SlotMsgBtnOK);
        }
        return;
    }
    // Reached with no live camera. An empty selection ends here without a question, and so does
    // one of deleted cameras when the user may not remove recordings.
    if (removeRecordings && !m_pendingDeletes.isEmpty()) {
        m_confirmBox->SetParam(ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                               StrTable::LoadStr(CamListRules::DeletedConfirmId(analytics)),
                               SCREEN_MASK_PRIORITY(0));
        m_confirmBox->ShowAsModalWindow(m_list);
    }
}

// Rows are looked up again by id because the list may have changed while the question was open. If
// 3 and 7 were pending and 7 is gone, only "3" is sent; if none is left, nothing is.
void CamListCommands::SlotMsgBtnOK()
{
    QStringList ids;
    for (const QSharedPointer<QStandardItem> &pending : m_pendingDeletes) {
        const int camId = pending->data(CAM_ROLE_ID).toInt();
        if (QStandardItem *item = m_list->ItemOfCamera(camId)) {
            ids << QString::number(camId);
            m_list->SetCamStsFlag(item->index(), 16, true);
        }
    }
    if (ids.isEmpty())
        return;
    // The sense is inverted: remove checked means keepEvents false. The pending items are kept
    // until the reply reports success or a new deletion starts.
    SendCamCommand(QStringLiteral("Delete"), ids, !m_removeOpt->isChecked());
    m_list->SlotSelected();
}

// Handles the replies to all three commands; the request's own parameters tell which cameras were
// meant and whether it was a deletion.
void CamListCommands::WebapiCallback(bool success, const Json::Value &reply, const Json::Value &params,
                                     QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to load webapi");
        // The code is read from "error" and then "code"; when either is absent it becomes -1, so
        // GetErrorStrId is still asked for a text.
        const Json::Value *error = VTRYJson::FindMember(reply, "error");
        const int code = error ? JsonIn(*error, "code", -1) : -1;
        BorvMsgWidget::ShowMsgBox(m_list, StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code))),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        // Only the cameras named in the failed request are reset, so rows marked by another
        // running command keep their flags. A camera that has left the list is skipped.
        const QStringList ids =
            QString::fromStdString(JsonIn(params, "cameraIds", "")).split(QLatin1Char(','));
        for (const QString &id : ids) {
            if (QStandardItem *item = m_list->ItemOfCamera(id.toInt()))
                m_list->SetCamStsFlag(item->index(), 0, false);
        }
        m_list->SlotSelected();
    } else if (params.isObject() && params.isMember("keepEvents")) {
        // Only a deletion carries "keepEvents".
        m_pendingDeletes.clear();
    }
    // The notification goes out after a failure as well as a success.
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyCamAppListUpdate();
}

bool CamListCommands::IsAddDeviceAllowed() const
{
    return PrivUtils::IsOperAllow(CamListCommandsFile::kOperAdd);
}

void CamListCommands::ModalOverApp(BorvBaseWindow *window)
{
    OpenModalWin(m_list, window);
}

// The three add commands share the permission check but differ in how they end: the single wizard
// and the import refresh the list when done, whereas the batch wizard only reports that a process
// has started.
void CamListCommands::SlotAddCamSingle()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CameraAddWizard;
    connect(wizard, &CameraAddWizard::SigAddCameraDone, m_list, &CamListWidget::SlotRefresh);
    ModalOverApp(wizard);
}

void CamListCommands::SlotAddCamBatch()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CamBatchAddWizard;
    // The wizard hands over a process id, and SlotBatchProcessStart follows that process from here
    // on.
    connect(wizard, &CamBatchAddWizard::SigBatAddProcessStart, this, &CamListCommands::SlotBatchProcessStart);
    ModalOverApp(wizard);
}

void CamListCommands::SlotCamImport()
{
    if (!IsAddDeviceAllowed())
        return;
    auto *wizard = new CamImportWizard;
    connect(wizard, &CamImportWizard::SigImportDone, m_list, &CamListWidget::SlotRefresh);
    ModalOverApp(wizard);
}

void CamListCommands::SlotCamExport()
{
    ModalOverApp(new CamExportWizard);
}

void CamListCommands::SlotFaq()
{
    ModalOverApp(new CamFaqWindow);
}

void CamListCommands::SlotStreamPath()
{
    // The addresses carry access tokens and their validity can be set to "forever": managers
    // only, also when the slot is reached while the command is disabled.
    if (!PrivUtils::HasMgrPriv())
        return;
    const QModelIndex index = m_list->CurrentIndex();
    if (!index.isValid())
        return;
    auto *window = new CamListStreamPathWin(index);
    window->ShowAsModalWindow(m_list);
}

// The wizard starts from the current row's camera, server and status. With no current row the
// invalid index yields 0 for all three.
void CamListCommands::SlotEditCamBatch()
{
    if (!PrivUtils::IsOperAllow(CamListCommandsFile::kOperEdit))
        return;
    const QModelIndex index = m_list->CurrentIndex();
    CamEditorParams params;
    params.camId = index.data(CAM_ROLE_ID).toInt();
    params.ownerCrvId = index.data(CAM_ROLE_OWNER_CRV_ID).toInt();
    params.camStatus = index.data(CAM_ROLE_STATUS).toInt();
    auto *wizard = new CamBatchEditWizard(params);
    connect(wizard, &CamBatchEditWizard::SigBatEditProcessStart, this,
            &CamListCommands::SlotBatchProcessStart);
    ModalOverApp(wizard);
}

void CamListCommands::SlotEditCamSingle()
{
    if (!PrivUtils::IsOperAllow(CamListCommandsFile::kOperEdit))
        return;
    const QModelIndex index = m_list->CurrentIndex();
    // A disabled edit button means the current row can't be edited. Flag 1 is tested before status
    // 10, so a row with both gets the message for unrecognized cameras; other reasons end without
    // a message.
    if (!m_list->GetEditButton()->isEnabled()) {
        if (!index.isValid())
            return;
        if (index.data(CAM_ROLE_STATUS_FLAGS).toInt() == 1)
            BorvMsgWidget::ShowMsgBox(m_list, StrTable::LoadStr(StrTable::camera_unrecognized_suggestion),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
        else if (index.data(CAM_ROLE_STATUS).toInt() == 10)
            BorvMsgWidget::ShowMsgBox(m_list, StrTable::LoadStr(StrTable::camera_server_disconn_suggestion),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    const int camId = index.data(CAM_ROLE_ID).toInt();
    const int ownerCrvId = index.data(CAM_ROLE_OWNER_CRV_ID).toInt();
    // QHash::value gives null for an id that is not stored, so a camera already being edited gets
    // its existing window and not a second one.
    if (FullCameraEdit *open = m_editors.value(camId)) {
        open->Show(m_list);
        return;
    }
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    connect(editor, &FullCameraEdit::SigSave, m_list, &CamListWidget::SlotRefreshCamList);
    // Closing must reach SlotChildWinClosed; otherwise m_editors would keep the closed editor and
    // the next edit would try to show it again.
    connect(editor, &BorvBaseWindow::SigClose, this, &CamListCommands::SlotChildWinClosed);
    // The window with its device page only, asked for the camera and shown in this click; the
    // other pages are built as they are shown.
    editor->InitUi();
    // The ids are set before Refresh, which has to know the camera it loads. The id must also
    // equal the key used in m_editors below, since GetCamId supplies the key when the editor
    // closes.
    editor->SetCamId(camId);
    editor->SetCrvId(ownerCrvId);
    editor->Refresh();
    editor->SetAnchorWidget(m_list);
    m_editors.insert(camId, editor);
    editor->Show(m_list);
}

// The signal carries the base window type, so anything but an editor is ignored. Removing the
// entry only forgets the pointer; the window is not deleted here.
void CamListCommands::SlotChildWinClosed(BorvBaseWindow *win)
{
    auto *editor = qobject_cast<FullCameraEdit *>(win);
    if (!editor)
        return;
    const int camId = editor->GetCamId();
    m_editors.remove(camId);
}

// A method of the list widget, not of the commands; the editor's SigSave is connected to it.
void CamListWidget::SlotRefreshCamList()
{
    SlotRefresh();
}

// Built on first use and connected just that once, so a finished process is reported once.
CamBatchAddHelper *CamListCommands::GetBatchAddHelper()
{
    if (!m_batchHelper) {
        m_batchHelper = new CamBatchAddHelper(m_list);
        connect(m_batchHelper, &CamBatchAddHelper::SigBatchProcessDone, this,
                &CamListCommands::SlotBatchProcessDone);
    }
    return m_batchHelper;
}

// Creating the widget also creates the helper, whose progress signal drives it.
BorvProgressWidget *CamListCommands::GetProgressWidget()
{
    if (!m_progress) {
        m_progress = BorvProgressWidget::Create(m_list, StrTable::LoadStr(StrTable::vtry_common_msg_waiting),
                                                BorvProgressWidget::MANUAL_UPDATE);
        connect(GetBatchAddHelper(), &CamBatchAddHelper::SigUpdateAddProgress, m_progress,
                &BorvProgressWidget::SlotUpdateProgress);
    }
    return m_progress;
}

// Common to batch adding and batch editing: whichever wizard started the process, its id is polled
// and the same progress widget is shown.
void CamListCommands::SlotBatchProcessStart(int processId)
{
    GetBatchAddHelper()->StartAddProgressPolling(processId);
    GetProgressWidget()->show();
}

// The batch wizards are not connected to the list's refresh, so this notification is what
// announces their changes.
void CamListCommands::SlotBatchProcessDone()
{
    GetProgressWidget()->hide();
    if (AppSignaler *signaler = AppSignaler::GetInstance())
        signaler->NotifyCamAppListUpdate();
}

// A camera is named by its host id and by its owning server together with its id there. For one on
// the signed-in server the owner is 0 and the two ids are equal.
void CamListCommands::SlotTwoWayAudio()
{
    const QModelIndex index = m_list->CurrentIndex();
    AudioApp::StartTwoWayAudio(m_list, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(),
                               index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_ID_ON_REC).toInt(),
                               index.data(CAM_ROLE_NAME).toString());
}

void CamListCommands::SlotLaunchPtzApp()
{
    const QModelIndex index = m_list->CurrentIndex();
    PtzAppMain::OpenPtzApp(m_list, index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_NAME).toString());
}

void CamListCommands::SlotLaunchFisheyeApp()
{
    const QModelIndex index = m_list->CurrentIndex();
    FisheyeApp::OpenFisheyeApp(m_list, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(),
                               index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_ID_ON_REC).toInt(),
                               index.data(CAM_ROLE_NAME).toString());
}

// Names the camera only by owning server and the id on that server, unlike the PTZ and analytics
// commands, which pass the host id alone.
void CamListCommands::SlotLaunchIntercomApp()
{
    const QModelIndex index = m_list->CurrentIndex();
    IntercomApp::OpenIntercomApp(m_list, index.data(CAM_ROLE_OWNER_CRV_ID).toInt(),
                                 index.data(CAM_ROLE_ID_ON_REC).toInt(),
                                 index.data(CAM_ROLE_NAME).toString());
}

void CamListCommands::SlotLaunchAnlysApp()
{
    const QModelIndex index = m_list->CurrentIndex();
    AnalyticsApp::OpenAnalyticsApp(m_list, index.data(CAM_ROLE_ID).toInt(),
                                   index.data(CAM_ROLE_NAME).toString());
}

void CamListCommands::SlotLaunchIoApp()
{
    CamDigitalIoApp::OpenIoApp(m_list, m_list->CurrentIndex());
}

// Works on the row it is given, not on the current one. The status is tested first, so a camera
// that can't play is ignored without a message and only a playable one can lead to the privilege
// notice.
void CamListCommands::SlotPlayPreview(QModelIndex index)
{
    if (!CamListRules::IsPreviewPlayable(index.data(CAM_ROLE_STATUS).toInt()))
        return;
    if (!CamListRules::HasLiveViewPriv(index.data(CAM_ROLE_PRIVILEGE).toInt())) {
        BorvMsgWidget::ShowMsgBox(m_list,
                                  StrTable::LoadStr(StrTable::vtry_privilege_no_privilege_watch_liveview),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    PreviewPlayerParam param;
    param.camIdOnHost = index.data(CAM_ROLE_ID).toInt();
    param.name = index.data(CAM_ROLE_NAME).toString();
    // The row stores device type bits; PreviewItemType reduces them to the one type the player
    // takes.
    param.type = PREVIEW_PLAYER_TYPE(CamListRules::PreviewItemType(index.data(CAM_ROLE_DEVICE_TYPE).toInt()));
    PreviewPlayerWidget::OpenPreviewerWin(m_list, param);
}
