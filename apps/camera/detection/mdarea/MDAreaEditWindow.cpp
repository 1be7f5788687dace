/*
 * Edits a grid of cells over a snapshot and sends the result to the server. The cells exist three
 * times: in the mask, which the user paints on; in m_working, a copy that is refreshed from the
 * mask only by ReadMask; and in m_saved, the state that Reset and the change check compare
 * against. Code that changes cells writes m_working and pushes it to the mask, while code that
 * judges or sends them reads the mask first. A save runs from SlotSave through the web request to
 * SaveMDSegmentToCrvDone, and only success moves m_working into m_saved.
 */
#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvIconButton.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace MDAreaEditWindowFile {

QString EditSkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, key);
}

QColor EditSkinColour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
}

void PrepareEditBox(BorvMsgWidget *box, BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons, const QString &text)
{
    box->SetParam(icon, buttons, text, SCREEN_MASK_PRIORITY_NONE);
    box->UpdateUI();
}

}  // namespace MDAreaEditWindowFile

MDAreaEditWindow::MDAreaEditWindow(int serverId, int cameraId, QString region)
    : BorvWindow(), m_serverId(serverId), m_camId(cameraId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::camera_md_area_title));
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::MD_EDIT_WIN_SIZE));
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE, true);
    AddRightBtn(BOTTOM_BTN_RESET);
    AddRightBtn(BOTTOM_BTN_SAVE);
    // Creates the mask that SetMDSegment fills, so it must come first. Being called from the
    // constructor, the virtual runs this class's version even if a subclass overrides it.
    InitContentArea();
    SetMDSegment(region);
    KeepContentWhole();
    // The close button is routed through the check for unsaved changes instead of closing
    // directly.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &MDAreaEditWindow::SlotCloseClicked);
    connect(GetButton(BOTTOM_BTN_SAVE), &QPushButton::clicked, this, &MDAreaEditWindow::SlotSave);
    connect(GetButton(BOTTOM_BTN_RESET), &QPushButton::clicked, this, &MDAreaEditWindow::SlotReset);
}

MDAreaEditWindow::~MDAreaEditWindow()
{
    // The request's callback is bound to this window, so a save still in flight is aborted before
    // the window goes away.
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

void MDAreaEditWindow::InitContentArea()
{
    using namespace MDAreaEditWindowFile;
    // The background follows the player background preference, read once.
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Without a settings object the light background is used.
    const bool dark = settings && settings->GetAdvancedParam().videoBgColor != 0;
    m_imageArea = new QWidget(GetContent());
    m_imageArea->setObjectName(QStringLiteral("MDAreaImageArea"));
    m_imageArea->setStyleSheet(
        QStringLiteral("QWidget{background-color:%1;}")
            .arg(EditSkinColour(dark ? SKIN_CAMERA::MD_AREA_BG_COLOR_DARK : SKIN_CAMERA::MD_AREA_BG_COLOR_LIGHT)
                     .name()));
    // A non-zero minimum set here replaces the one the layout would derive from the label's fixed
    // size, so the area can shrink again after showing a large picture.
    m_imageArea->setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::MD_EDIT_IMAGE_SIZE));
    m_imageArea->setMouseTracking(true);
    // The picture follows the area's size (a resize, a maximise, the first layout).
    m_imageArea->installEventFilter(this);
    auto *areaLayout = new QVBoxLayout(m_imageArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_imageLabel = new QLabel(m_imageArea);
    m_imageLabel->setStyleSheet(QStringLiteral(".QLabel{border: 1px solid %1;}")
                                    .arg(EditSkinColour(SKIN_CAMERA::MD_AREA_IMAGE_LABEL_BORDER_COLOR).name()));
    areaLayout->addWidget(m_imageLabel, 0, Qt::AlignCenter);
    // As a child of the label placed at its origin, the mask shares the picture's coordinates and
    // moves with it when the layout centres the label.
    m_mask = new MDAreaSelectMask(m_imageLabel, MDAreaSelectMask::STYLE_EDIT);
    m_mask->move(0, 0);

    InitContentBtnArea();

    QBoxLayout *layout = GetContentLayout(QBoxLayout::TopToBottom);
    layout->setContentsMargins(10, 12, 10, 0);
    layout->setSpacing(0);
    layout->addWidget(m_imageArea, 1);
    layout->addSpacing(10);
    layout->addWidget(m_btnArea);
    layout->addSpacing(8);
}

BorvIconButton *MDAreaEditWindow::MakeButton(int normal, int hover, int pressed, const QString &tip, bool checkable)
{
    using namespace MDAreaEditWindowFile;
    auto *button = new BorvIconButton(m_btnArea);
    button->setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::MD_EDIT_BTN_W));
    button->setToolTip(tip);
    button->setCheckable(checkable);
    const QString place = QStringLiteral("background-position: center; background-repeat: no-repeat;");
    // A checked button shows the hover picture, which marks the active mode, and the pressed
    // picture wins over both. The paths go in through one arg call, so a percent sign in a path is
    // not taken for a placeholder.
    button->setStyleSheet(QStringLiteral("BorvIconButton{background-image: url(%1); %4}"
                                         "BorvIconButton:hover:!pressed:!checked{background-image: url(%2); %4}"
                                         "BorvIconButton:checked:!pressed{background-image: url(%2); %4}"
                                         "BorvIconButton:pressed{background-image: url(%3); %4}")
                              .arg(EditSkinPath(normal), EditSkinPath(hover), EditSkinPath(pressed), place));
    return button;
}

void MDAreaEditWindow::InitContentBtnArea()
{
    m_btnArea = new QWidget(GetContent());
    auto *layout = new QHBoxLayout(m_btnArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_addBtn = MakeButton(SKIN_CAMERA::GENERAL_BTN_ADD_NORMAL, SKIN_CAMERA::GENERAL_BTN_ADD_HOVER,
                          SKIN_CAMERA::GENERAL_BTN_ADD_PRESSED, StrTable::LoadStr(StrTable::vtry_common_common_add),
                          true);
    // Set before the toggled connection below exists, so the mask gets no signal for this first
    // check and begins in its own starting mode.
    m_addBtn->setChecked(true);
    m_deleteBtn = MakeButton(SKIN_CAMERA::GENERAL_BTN_DELETE_NORMAL, SKIN_CAMERA::GENERAL_BTN_DELETE_HOVER,
                             SKIN_CAMERA::GENERAL_BTN_DELETE_PRESSED,
                             StrTable::LoadStr(StrTable::vtry_common_common_delete), true);
    m_selectAllBtn = MakeButton(SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_NORMAL, SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_HOVER,
                                SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_PRESSED,
                                StrTable::LoadStr(StrTable::smartsearch_select_all), false);
    m_clearAllBtn = MakeButton(SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_NORMAL, SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_HOVER,
                               SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_PRESSED,
                               StrTable::LoadStr(StrTable::taskqueue_clear_all), false);
    layout->addWidget(m_addBtn);
    layout->addWidget(m_deleteBtn);
    layout->addWidget(m_selectAllBtn);
    layout->addWidget(m_clearAllBtn);
    layout->addStretch();
    // Add's toggled signal alone tells the mask the mode, and it also fires on setChecked from
    // code. Delete therefore needs no link to the mask: unchecking Add switches it to clearing.
    connect(m_addBtn, &QPushButton::toggled, m_mask, &MDAreaSelectMask::SlotAddSelect);
    connect(m_addBtn, &QPushButton::clicked, this, &MDAreaEditWindow::SlotAddClick);
    connect(m_deleteBtn, &QPushButton::clicked, this, &MDAreaEditWindow::SlotDeleteClick);
    connect(m_selectAllBtn, &QPushButton::clicked, this, &MDAreaEditWindow::SlotSelectAll);
    connect(m_clearAllBtn, &QPushButton::clicked, this, &MDAreaEditWindow::SlotDeleteAll);
}

void MDAreaEditWindow::SetMDSegment(const QString &region)
{
    MDRegionText::Read(region, m_saved.data());
    m_working = m_saved;
    // Rebuilt from the cells rather than copied, so m_region has the form that Write gives,
    // whatever form the caller's text had.
    m_region = MDRegionText::Write(m_working.data());
    m_mask->SetSelectSegment(m_working.data());
}

// Takes the cells as last read from the mask and does not read it again; Reset and the change
// check use them from here on.
void MDAreaEditWindow::CommitChange()
{
    m_saved = m_working;
}

void MDAreaEditWindow::ReadMask()
{
    m_mask->GetMDSelect(m_working.data());
}

// Also refreshes m_working and m_region from the mask; SlotSave relies on this for the text it
// sends. The comparison is by cells, so painting a cell and clearing it again counts as no change.
bool MDAreaEditWindow::IsRegionDirty()
{
    ReadMask();
    m_region = MDRegionText::Write(m_working.data());
    return m_working != m_saved;
}

bool MDAreaEditWindow::IsRegionEmpty()
{
    ReadMask();
    for (bool cell : m_working) {
        if (cell)
            return false;
    }
    return true;
}

// Clicking a checkable button that is already checked unchecks it, so Add is checked again here;
// one of the two modes thus stays active. SlotDeleteClick does the same for Delete.
void MDAreaEditWindow::SlotAddClick()
{
    m_addBtn->setChecked(true);
    m_deleteBtn->setChecked(false);
}

void MDAreaEditWindow::SlotDeleteClick()
{
    m_deleteBtn->setChecked(true);
    m_addBtn->setChecked(false);
}

// The array is filled and pushed whole to the mask; nothing is sent or committed, so Reset can
// still undo it.
void MDAreaEditWindow::SlotSelectAll()
{
    m_working.fill(true);
    m_mask->SetSelectSegment(m_working.data());
}

void MDAreaEditWindow::SlotDeleteAll()
{
    m_working.fill(false);
    m_mask->SetSelectSegment(m_working.data());
}

void MDAreaEditWindow::SlotReset()
{
    m_working = m_saved;
    m_mask->SetSelectSegment(m_working.data());
}

void MDAreaEditWindow::showEvent(QShowEvent *event)
{
    // Every show returns to Add mode, whichever mode was active before.
    SlotAddClick();
    // Only the first show waits for the snapshot result that lifts the mask.
    if (!m_snapshotResult) {
        SlotMask(false);
        SlotShowStatus(STATUS_LOADING);
    }
    BorvWindow::showEvent(event);
}

void MDAreaEditWindow::resizeEvent(QResizeEvent *event)
{
    BorvWindow::resizeEvent(event);
    ResizeImg();
}

bool MDAreaEditWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The layout can resize the area without a resize of the window, or after it, so the area is
    // watched as well. The event is only observed and still goes on to the base class.
    if (watched == m_imageArea && event->type() == QEvent::Resize)
        ResizeImg();
    return BorvWindow::eventFilter(watched, event);
}

void MDAreaEditWindow::SlotSetSnapshotImg(bool ok, QImage image)
{
    // Set for a failed result too, so the mask is lifted and the region can be edited without a
    // picture. A failed or null image leaves an earlier snapshot in place.
    m_snapshotResult = true;
    if (ok && !image.isNull()) {
        m_snapshot = image;
        ResizeImg();
    }
    SlotUnmask();
    SlotClearStatus();
}

void MDAreaEditWindow::ResizeImg()
{
    if (m_snapshot.isNull() || !m_imageArea)
        return;
    const QSize area = m_imageArea->size();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Scales from the original snapshot each time, so repeated resizes do not add up losses. A
    // 1920 × 1080 snapshot in an 800 × 600 area becomes 800 × 450.
    const QPixmap pixmap =
        QPixmap::fromImage(m_snapshot.scaled(area, Qt::KeepAspectRatio, Qt::FastTransformation));
    m_imageLabel->setPixmap(pixmap);
    m_imageLabel->setFixedSize(pixmap.size());
    // Label and mask take the scaled picture's exact size, not the area's, so that the cells stay
    // over the same parts of the picture at any window size.
    m_mask->SetImgSize(pixmap.size());
    m_mask->setFixedSize(pixmap.size());
}

void MDAreaEditWindow::SlotSave()
{
    ReadMask();
    // Checked before the change check, so an empty region gets this message even when the saved
    // one is empty too.
    if (IsRegionEmpty()) {
        // Built on first use and then reused; as a child of the window it is deleted with it.
        if (!m_emptyRegionBox) {
            m_emptyRegionBox = new BorvMsgWidget(this);
            MDAreaEditWindowFile::PrepareEditBox(m_emptyRegionBox, ICON_TYPE_NONE, MSG_BTNS_OK,
                                                 StrTable::LoadStr(StrTable::smartsearch_drag_zone));
            connect(m_emptyRegionBox, &BorvMsgWidget::SigOkClicked, m_emptyRegionBox, &QWidget::close);
        }
        m_emptyRegionBox->ShowAsModalWindow(this);
        return;
    }
    // Must run before the send below, since it rebuilds m_region from the mask.
    if (!IsRegionDirty()) {
        SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    SlotMask(false);
    SaveMDSegmentToCrv(m_region);
}

void MDAreaEditWindow::SaveMDSegmentToCrv(const QString &region)
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    params["keep"] = false;
    params["source"] = 1;
    params["region"] = region.toStdString();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Send save md area webapi, params = '%s'",
             VTRYJson::Write(params).c_str());
    // At most one save is in flight, so m_sentRegion belongs to the request whose answer arrives.
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
    m_sentRegion = region;
    m_pendingSave = SendWebApi(
        QStringLiteral("BORV.Vantory.Camera.Event"), QStringLiteral("MDParamSave"), 1, m_serverId, params,
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<MDAreaEditWindow>(this, &MDAreaEditWindow::SaveMDSegmentToCrvDone)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void MDAreaEditWindow::SaveMDSegmentToCrvDone(bool success, const Json::Value &data, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    // Cleared first, so that neither the destructor nor a later save aborts a request that has
    // already finished.
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', params = '%s'", int(success),
             VTRYJson::Write(params).c_str());
    SlotUnmask();
    if (success) {
        // On failure this is skipped: m_saved keeps the last accepted region and the mask keeps
        // the user's edits, which still count as unsaved and can be sent again.
        CommitChange();
        SlotShowStatus(STATUS_SUCCESS_APPLIED);
        // Only now does the page take the region: a refused save leaves its region as it was.
        emit SigSave(m_sentRegion);
    } else {
        SlotClearStatus();
        SlotShowWarning(GetErrorMsg(data), 5000);
    }
}

void MDAreaEditWindow::SlotCloseClicked()
{
    // Reads the mask afresh, so strokes painted since the last check count.
    if (!IsRegionDirty()) {
        close();
        return;
    }
    if (!m_lostChangeBox) {
        m_lostChangeBox = new BorvMsgWidget(this);
        MDAreaEditWindowFile::PrepareEditBox(m_lostChangeBox, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                                             StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange));
        connect(m_lostChangeBox, &BorvMsgWidget::SigYesClicked, this, &MDAreaEditWindow::SlotLostChange);
        connect(m_lostChangeBox, &BorvMsgWidget::SigNoClicked, this, &MDAreaEditWindow::SlotBackToEdit);
    }
    m_lostChangeBox->ShowAsModalWindow(this);
}

void MDAreaEditWindow::SlotLostChange()
{
    if (m_lostChangeBox)
        m_lostChangeBox->close();
    // Calls close directly, past SlotCloseClicked, so the question is not asked twice; the window
    // then deletes itself.
    close();
}

// Closes only the question; the cells and the mode stay as they were.
void MDAreaEditWindow::SlotBackToEdit()
{
    if (m_lostChangeBox)
        m_lostChangeBox->close();
}
