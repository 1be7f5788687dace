/*
 * Lets the user set a size percentage over live or recorded video, either by typing it or through
 * the overlay on the picture. Overlay changes are written to the field, and validated text is sent
 * back to the overlay with its signals blocked, so the two stay in step without echoing each
 * other. Every value passes through a clamp and a formatter before it is shown, and what is shown
 * is what OK reports. The constructor creates the view first because the overlay is reached
 * through it. Live mode uses camera status updates, while playback uses a controller that the
 * destructor has to stop.
 */
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackControlPanel.h"
#include "apps/videoanalytics/RecordingComponent/PlayBackCtrler.h"
#include "apps/videoanalytics/RecordingComponent/RecordingSlider.h"
#include "apps/videoanalytics/RecordingComponent/ShowPlayMaskHandle.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvBaseView.h"
#include "strings/StrTable.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/window/BorvMsgWidget.h"

namespace VAObjectSizeEditWindowFile {
// The player keeps the camera's aspect ratio inside this size.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 360;
// The least it shrinks to on a small desktop.
constexpr int kViewMinWidth = 320;
constexpr int kViewMinHeight = 180;
constexpr int kMargin = 20;
constexpr int kRowSpacing = 12;
constexpr int kFieldWidth = 80;
const char *const kBorderColour = "#5a6068";

double Clamp(double percent)
{
    // Written so that a value that is no number lands on the least.
    if (percent > VAObjectSizeEditWindow::kMaxPercent) {
        return VAObjectSizeEditWindow::kMaxPercent;
    }
    // For NaN both > tests are false, and the negation turns that into a match. A plain < or <=
    // test would let NaN through to the last return.
    if (!(percent > VAObjectSizeEditWindow::kMinPercent)) {
        return VAObjectSizeEditWindow::kMinPercent;
    }
    return percent;
}
}  // namespace VAObjectSizeEditWindowFile

VAObjectSizeEditWindow::VAObjectSizeEditWindow(const sMediaInfo &media, bool live, double percent,
                                               bool peopleCounting)
    : BorvViewContainer(this), m_media(media), m_live(live)
{
    // Closing deletes the window, so the result has to be taken from SigObjectSizeChanged and not
    // read from the window afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
    if (m_live) {
        InitPreviewPlayer();
    } else {
        InitPlaybackPlayer();
    }
    InitSetting();
    RetranslateUi(peopleCounting);
    InitSignal();
    AddRevertable(m_edit);
    // A base window is a child widget: its layout alone never holds it at its content's size.
    KeepContentWhole();
    adjustSize();
    // The picture at its usual size where the desktop has room (at scale 2 it has not).
    using namespace VAObjectSizeEditWindowFile;
    // Adds the gap between the view's largest and least size, 640 - 320 = 320 wide and 360 - 180 =
    // 180 high, to the fitted size. A fitted window of 360 x 260 would thus ask for 680 x 440.
    QSize wanted = size() + QSize(kViewWidth - kViewMinWidth, kViewHeight - kViewMinHeight);
    const QRect desktop = GetScreenDesktop();
    if (desktop.isValid()) {
        // Limited to the desktop first and then raised to the minimum, so the minimum wins where
        // the desktop is smaller than the content needs.
        wanted = wanted.boundedTo(desktop.size()).expandedTo(minimumSize());
    }
    resize(wanted);
    SetEditText(percent);
    // Makes the opening value the reference for IsDirty. It is committed after clamping, so a
    // start value out of range does not by itself make the window ask about lost changes.
    CommitChange();
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        overlay->ShowObjectSizeEdit();
        const BorvSignalBlocker block(overlay);
        // The overlay gets the number read back from the field, not percent itself, so both start
        // from the same clamped and formatted value.
        overlay->SlotSetObjectSize(m_edit->text().toDouble());
    }
}

VAObjectSizeEditWindow::~VAObjectSizeEditWindow()
{
    UnregisterCamStatusMgr();
    // Only playback mode creates a controller; live mode has nothing more to stop here.
    if (m_ctrler) {
        // No play-again mask for a window that goes; the controller keeps the decode budget
        // until told to stop.
        delete m_playMask;
        m_playMask = nullptr;
        m_ctrler->StopRec();
    }
}

void VAObjectSizeEditWindow::InitUi()
{
    using namespace VAObjectSizeEditWindowFile;
    auto *content = GetContentLayout();
    content->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    content->setSpacing(0);
    m_playerWidget = new QWidget(GetContent());
    m_playerWidget->setObjectName(QStringLiteral("PlayerWidget"));
    // The selector names this one widget by class and object name, so the border is not inherited
    // by the view and controls inside it.
    m_playerWidget->setStyleSheet(
        QStringLiteral(".QWidget#PlayerWidget{border: 1px solid %1; margin-top: 0px}").arg(QLatin1String(kBorderColour)));
    m_playerLayout = new QVBoxLayout(m_playerWidget);
    m_playerLayout->setContentsMargins(0, 0, 0, 0);
    m_playerLayout->setSpacing(0);
    // The stretch gives spare height to the player; the setting row keeps its own height and is
    // filled later by InitSetting.
    content->addWidget(m_playerWidget, 1);
    content->addSpacing(kRowSpacing);
    m_settingRow = new QWidget(GetContent());
    content->addWidget(m_settingRow);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
}

void VAObjectSizeEditWindow::AddView(int viewType)
{
    using namespace VAObjectSizeEditWindowFile;
    m_view = BorvBaseView::CreateView(static_cast<VIEW_TYPE>(viewType), m_playerWidget);
    // The constructor's size calculation relies on these limits: it fits the window with the view
    // at its least and then adds the gap up to the largest.
    m_view->setMinimumSize(kViewMinWidth, kViewMinHeight);
    m_view->setMaximumSize(kViewWidth, kViewHeight);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->SetFixedAspectRatio(true);
    m_playerLayout->addWidget(m_view);
}

void VAObjectSizeEditWindow::InitPreviewPlayer()
{
    AddView(VIEW_TYPE_VA_OBJECT_SIZE_LIVE);
    if (BorvOsdPanel *osd = m_view->GetOsdPanel()) {
        connect(osd, &BorvOsdPanel::SigPause, m_view->GetPlayer(), &BorvPlayer::SlotPause);
    }
    // Registered before playing starts, so status changes that arrive during the start already
    // reach the view and the player.
    RegisterCamStatusMgr();
    // With camera id 0 no video is started, but the window still opens and the value can be
    // edited.
    if (m_media.cameraId != 0) {
        m_view->PlayVideo(m_media);
    }
}

void VAObjectSizeEditWindow::InitPlaybackPlayer()
{
    AddView(VIEW_TYPE_VA_PLAYBACK);
    // The bar's floating slider, tip and dash line are children of the player widget, over the
    // picture's lower edge.
    m_slider = new RecordingSlider(m_playerWidget);
    const int flags = PlayBackControlPanel::FLAG_BUTTONS | PlayBackControlPanel::FLAG_TIME_TEXT;
    m_panel = new PlayBackControlPanel(m_playerWidget, flags);
    m_playerLayout->addWidget(m_slider);
    m_playerLayout->addWidget(m_panel);
    // The controller takes the view, slider and panel, and the mask takes the controller, so they
    // are built in that order. The media is handed over last, when every part is in place.
    m_ctrler = new PlayBackCtrler(this, m_view, m_slider, m_panel);
    m_playMask = new ShowPlayMaskHandle(this, m_view, m_ctrler);
    m_ctrler->UpdateMedia(m_media);
}

void VAObjectSizeEditWindow::ShowPlayFailed(const QString &message)
{
    // Without a controller the window is in live mode and there is no playback to fail.
    if (!m_ctrler) {
        return;
    }
    // Play again would only offer the recording that cannot play.
    delete m_playMask;
    // Cleared because the destructor deletes the mask too; deleting a null pointer does nothing.
    m_playMask = nullptr;
    m_ctrler->StopRec();
    m_ctrler->ShowPlayFailed();
    SlotShowWarning(message, 0);
}

void VAObjectSizeEditWindow::InitSetting()
{
    using namespace VAObjectSizeEditWindowFile;
    auto *row = new QHBoxLayout(m_settingRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_label = new BorvElideLabel(m_settingRow);
    m_edit = new BorvLineEdit(m_settingRow, VTYPE_DECIMAL, false);
    m_edit->setFixedWidth(kFieldWidth);
    m_edit->SetFloatRange(kMinPercent, kMaxPercent, 1);
    m_info = new BorvInfoIcon(m_settingRow);
    // A copy taken once, after the range is set. Later changes to the field's tooltip do not reach
    // the icon.
    m_info->setToolTip(m_edit->toolTip());
    row->addWidget(m_label);
    row->addWidget(m_edit);
    row->addWidget(m_info);
    row->addStretch(1);
}

// The flag changes only the wording of title and label; range, clamping and the emitted value are
// the same in both cases.
void VAObjectSizeEditWindow::RetranslateUi(bool peopleCounting)
{
    SetTitle(StrTable::LoadStr(peopleCounting ? StrTable::video_analytics_edit_screen_head_size
                                              : StrTable::video_analytics_edit_object_size_limit));
    m_label->setText(QStringLiteral("%1 (%):").arg(StrTable::LoadStr(
        peopleCounting ? StrTable::video_analytics_screen_head_size : StrTable::video_analytics_minimum_object_size)));
}

void VAObjectSizeEditWindow::InitSignal()
{
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        // Setting the text from code does not raise editingFinished, so a change coming from the
        // overlay does not start the validation below.
        connect(overlay, &BorvOsdVideoAnalysisPanel::SigObjectSizeChanged, this,
                [this](double percent) { SetEditText(percent); });
    }
    connect(m_edit, &QLineEdit::editingFinished, this, [this]() { m_edit->Validate(); });
    // Leaving the field or pressing Enter runs Validate, whose signal leads to SlotValidated,
    // where the text is normalised and passed to the overlay.
    connect(m_edit, &BorvLineEdit::SigValidated, this, &VAObjectSizeEditWindow::SlotValidated);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &VAObjectSizeEditWindow::SlotOk);
    // Cancel is routed through the window's own close signal, so both ways out ask the same
    // question about unsaved changes.
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &VAObjectSizeEditWindow::SlotClose);
}

// Null while there is no view or when the view has no panel, so each caller tests the result
// before using it.
BorvOsdVideoAnalysisPanel *VAObjectSizeEditWindow::GetOverlay() const
{
    BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr;
    return osd ? osd->GetVAPanel() : nullptr;
}

QString VAObjectSizeEditWindow::ToShownText(double percent)
{
    return VAUtils::GetPercentString(VAObjectSizeEditWindowFile::Clamp(percent), QString());
}

void VAObjectSizeEditWindow::SetEditText(double percent)
{
    m_edit->setText(ToShownText(percent));
    // The clamped text is in range, so an invalid mark left by earlier input is cleared here.
    m_edit->SetLegal(true);
}

void VAObjectSizeEditWindow::SlotValidated()
{
    bool ok = false;
    const double typed = m_edit->text().toDouble(&ok);
    // Text that is not a number, including an empty field, becomes the minimum; a number beyond
    // the maximum is brought down to it by the clamp.
    SetEditText(ok ? typed : kMinPercent);
    if (BorvOsdVideoAnalysisPanel *overlay = GetOverlay()) {
        // Without the block, the overlay could report the new size back and have the field
        // rewritten while it is being handled.
        const BorvSignalBlocker block(overlay);
        overlay->SlotSetObjectSize(m_edit->text().toDouble());
    }
}

void VAObjectSizeEditWindow::SlotOk()
{
    // The validation brings the text into range, so a legal field is what the check leaves.
    m_edit->Validate();
    if (!m_edit->IsLegal()) {
        // The field takes the focus, its range beside it.
        BorvInvalidField::Reveal(m_edit);
        SlotShowWarning(BorvInvalidField::Message(m_edit), 0);
        return;
    }
    // Sent before close, while the window is certainly still there. The value is parsed from the
    // normalised text, so the receiver gets exactly what the user saw.
    emit SigObjectSizeChanged(static_cast<float>(m_edit->text().toDouble()));
    close();
}

void VAObjectSizeEditWindow::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    // Calls close directly, since going through SigCloseClicked would ask again. Answering no
    // needs no handler: the window simply stays open.
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() { close(); });
}

void VAObjectSizeEditWindow::UpdateViewZOrder(int zOrder)
{
    // Used without a null test, here and below, because either branch of the constructor creates
    // the view.
    m_view->UpdateZOrder(zOrder);
}

void VAObjectSizeEditWindow::UpdateViewFocus(bool focus)
{
    m_view->SetFocus(focus, false);
}

void VAObjectSizeEditWindow::RegisterCamStatusMgr()
{
    // Removing any earlier registration first keeps a repeated call from connecting the slot
    // twice.
    UnregisterCamStatusMgr();
    m_watched = {ItemIdentifier(LAYOUT_ITEM_CAMERA, m_media.cameraId, m_media.serverId)};
    CamStatusMgr *status = CamStatusMgr::GetInstance();
    if (!status) {
        return;
    }
    // Connected before the client registers, so a status reported during registration is not
    // missed.
    connect(status, &CamStatusMgr::SigCamStatusChanged, this, &VAObjectSizeEditWindow::SlotCamStatusChanged);
    status->RegisterCrvInfo(m_media.serverId);
    status->RegisterClient(this, m_watched, nullptr);
}

void VAObjectSizeEditWindow::UnregisterCamStatusMgr()
{
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        // Drops every connection from the manager to this window, so no status reaches it once it
        // is unregistered.
        disconnect(status, nullptr, this, nullptr);
        status->UnregisterClient(this);
    }
}

void VAObjectSizeEditWindow::SlotCamStatusChanged(CameraStatusInfo status)
{
    // Statuses whose key is not the camera this window registered for are ignored.
    if (!m_watched.contains(status.key)) {
        return;
    }
    m_view->UpdateCamStatus(status);
    m_view->GetPlayer()->UpdateCamStatus(status);
}
