/*
 * Shows and edits the live broadcast settings of one server: the stream's path and key, the source
 * camera with its profile, and the switch that turns the broadcast on. Replies from the web API
 * fill the fields, and CommitData then copies them into the saved values that the dirty checks and
 * the reset use. While the switch is on, a single-shot timer asks for the connection state and
 * each reply starts it again. The switch, m_RtmpConnected and the camera's state together choose
 * the status icon and the warning line, so a change to one of them is followed by a refresh of
 * both.
 */
#include "apps/livebroadcast/LiveBroadcastWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/camera/list/CamListWidget.h"
#include "apps/livebroadcast/LiveBroadcastDescLabel.h"
#include "core/VTRYJson.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/SwitchButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace LiveBroadcastWidgetFile {

const char kApi[] = "BORV.Vantory.YoutubeLive";
const int kVersion = 1;
const int kFieldWidth = 230;
const int kInset = 8;
const int kStatusMs = 5000;
const char kDashboardKey[] = "LiveBroadcast/DashboardUrl";
const char kDashboardDefault[] = "https://studio.youtube.com/";
// The two video types ValidateCam accepts; a camera with another one gets CAM_BAD_VIDEO.
const int kVideoH264 = 3;
const int kVideoH264Plus = 7;

QString SkinStr(int module, int key)
{
    return GetSkinInstance()->GetString(module, key);
}

QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

QString WithColon(StrTable::StringID id)
{
    return Str(id) + QStringLiteral(":");
}

// The least widths of a field set's first four columns; a fifth one takes the rest.
constexpr int kColumnWidths[] = {90, 150, 230, 32};
// A line across all columns is never narrower than this (the grid has no spacing between
// columns).
constexpr int kGridWidth = kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2] + kColumnWidths[3];

// The same least widths in each set line its labels and fields up with those of the other sets.
// kGridWidth counts on the zero horizontal spacing set here: 90 + 150 + 230 + 32 = 502.
FieldSetGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    // The editors' inset: the labels and fields keep off the window's left edge.
    QMargins margins = grid->contentsMargins();
    margins.setLeft(kInset);
    grid->setContentsMargins(margins);
    for (int i = 0; i < 4; ++i) {
        grid->setColumnMinimumWidth(i, kColumnWidths[i]);
    }
    grid->setColumnStretch(4, 1);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(4);
    return grid;
}

// Made in the set's body, where the set keeps it: a content made elsewhere is moved there, which
// styles its whole tree again.
QWidget *NewContent(BorvFieldSet *set)
{
    return new QWidget(set->GetBodyWidget());
}

}  // namespace LiveBroadcastWidgetFile

LiveBroadcastWidget::LiveBroadcastWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_YOUTUBE_LIVE, serverId, screen, WINDOW_MARGIN_NONE)
{
    FitOpeningToRows();
    setMinimumSize(896, 600);
    // Must come before the connections, which use the widgets made here.
    BuildUi();
    connect(m_LiveSwitch, &SwitchButton::SigToggleBtn, this, &LiveBroadcastWidget::SlotSwitchChanged);
    connect(m_BottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &LiveBroadcastWidget::SlotSave);
    connect(m_BottomBar->GetButton(BOTTOM_BTN_RESET), &QAbstractButton::clicked, this, &LiveBroadcastWidget::SlotReset);
    connect(m_PreviewBtn, &QPushButton::clicked, this, &LiveBroadcastWidget::SlotPreview);
    // The profiles belong to a camera, so another choice fills the profile list again.
    connect(m_CameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { SelectStreamProfile(); });
    // Without a task queue the window still works: it then learns of a lost connection from its
    // own polling only.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigLiveBroadcastConn, this, &LiveBroadcastWidget::SlotUpdateLiveStatusUI);
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, &LiveBroadcastWidget::SlotUpdateCamInfo);
    }
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &LiveBroadcastWidget::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
    connect(m_WarningLabel, &QLabel::linkActivated, this, &LiveBroadcastWidget::SlotOpenCamApp);
    m_pPollTimer = new QTimer(this);
    // Single shot, so the interval counts from a reply and not from the request: a slow server
    // delays the next question instead of letting them pile up.
    m_pPollTimer->setSingleShot(true);
    m_pPollTimer->setInterval(kPollMs);
    connect(m_pPollTimer, &QTimer::timeout, this, &LiveBroadcastWidget::SlotGetConnectStatus);
    SlotUpdateStatusIcon();
    RetranslateUi();
    // Comes before Load, whose reply looks its camera up in this list.
    ReloadCamList();
    Load();
}

LiveBroadcastWidget::~LiveBroadcastWidget() = default;

void LiveBroadcastWidget::BuildUi()
{
    using namespace LiveBroadcastWidgetFile;
    QWidget *content = GetContent();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_StatusSet = new BorvFieldSet(content);
    QWidget *statusContent = NewContent(m_StatusSet);
    FieldSetGridLayout *statusGrid = Grid(statusContent);
    m_StatusIcon = new QLabel(statusContent);
    m_StatusIcon->setFixedSize(72, 72);
    m_LiveLabel = new BorvElideLabel(statusContent);
    m_LiveLabel->setWordWrap(true);
    m_LiveLabel->setStyleSheet(QStringLiteral("BorvElideLabel{font-size: ") +
                               SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_LIVE_BROADCAST_LIVE) +
                               QStringLiteral("px; color: ") +
                               SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) + QStringLiteral("}"));
    m_LiveSwitch = new SwitchButton(statusContent);
    statusGrid->addWidget(m_StatusIcon, 0, 0);
    statusGrid->addWidget(m_LiveLabel, 0, 1);
    statusGrid->addWidget(m_LiveSwitch, 0, 2, Qt::AlignLeft);

    m_SettingSet = new BorvFieldSet(content);
    QWidget *settingContent = NewContent(m_SettingSet);
    FieldSetGridLayout *settingGrid = Grid(settingContent);
    m_DescLabel = new LiveBroadcastDescLabel(settingContent);
    m_DescLabel->setWordWrap(true);
    m_DescLabel->setTextFormat(Qt::RichText);
    m_DescLabel->setOpenExternalLinks(true);
    // A wrapped label with no least width lays its text out at several trial widths each time it
    // is measured, which for this rich text costs more than the rest of the window; given the
    // width the grid never goes below, it tries that width only, and wraps as before.
    m_DescLabel->setMinimumWidth(kGridWidth);
    m_RtmpPathLabel = new QLabel(settingContent);
    m_KeyLabel = new QLabel(settingContent);
    m_RtmpPathEdit = new BorvLineEdit(settingContent, VTYPE_NONE, false, 0);
    m_RtmpPathEdit->setFixedWidth(kFieldWidth);
    m_KeyEdit = new BorvLineEdit(settingContent, VTYPE_NONE, false, 0);
    m_KeyEdit->setFixedWidth(kFieldWidth);
    m_KeyEdit->setEchoMode(QLineEdit::Password);
    settingGrid->addWidget(m_DescLabel, 0, 0, 1, 5);
    settingGrid->addWidget(m_RtmpPathLabel, 2, 0, 1, 2);
    settingGrid->addWidget(m_RtmpPathEdit, 2, 2);
    settingGrid->addWidget(m_KeyLabel, 3, 0, 1, 2);
    settingGrid->addWidget(m_KeyEdit, 3, 2);

    m_SourceSet = new BorvFieldSet(content);
    QWidget *sourceContent = NewContent(m_SourceSet);
    FieldSetGridLayout *sourceGrid = Grid(sourceContent);
    m_H264Label = new QLabel(sourceContent);
    m_H264Label->setWordWrap(true);
    m_CameraLabel = new QLabel(sourceContent);
    m_ProfileLabel = new QLabel(sourceContent);
    m_CameraCombo = new BorvComboBox(sourceContent);
    m_CameraCombo->setFixedWidth(kFieldWidth);
    m_CameraCombo->SetInvalidIndex(-1, false);
    // Lets eventFilter see the focus leave the list.
    m_CameraCombo->installEventFilter(this);
    m_PreviewBtn = new QPushButton(sourceContent);
    m_PreviewBtn->setFixedSize(32, 32);
    const Skin *skin = GetSkinInstance();
    m_PreviewBtn->setStyleSheet(
        QStringLiteral("QPushButton{border: none; background: url(") +
        skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_NORMAL) +
        QStringLiteral(") no-repeat center;}QPushButton:hover{border: none; background: url(") +
        skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_HOVER) +
        QStringLiteral(") no-repeat center;}QPushButton:disabled{border: none; background: url(") +
        skin->GetPath(SKIN_MODULE::BORV_PLAY_BTN_DELEGATE_HELPER, SKIN_BORV_PLAY_BTN_DELEGATE_HELPER::PLAY_DISABLED) +
        QStringLiteral(") no-repeat center;}"));
    m_StmProfileCombo = new BorvComboBox(sourceContent);
    m_StmProfileCombo->setFixedWidth(kFieldWidth);
    sourceGrid->addWidget(m_H264Label, 0, 0, 1, 5);
    sourceGrid->addWidget(m_CameraLabel, 1, 0, 1, 2);
    sourceGrid->addWidget(m_CameraCombo, 1, 2);
    sourceGrid->addWidget(m_PreviewBtn, 1, 3);
    sourceGrid->addWidget(m_ProfileLabel, 2, 0, 1, 2);
    sourceGrid->addWidget(m_StmProfileCombo, 2, 2);

    m_WarningLabel = new QLabel(content);
    m_WarningLabel->setWordWrap(true);
    m_WarningLabel->setTextFormat(Qt::RichText);
    // Hidden until UpdateCameraValid has something to warn of.
    m_WarningLabel->hide();
    m_WarningLabel->setStyleSheet(
        QStringLiteral("QLabel{font-size: ") + SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL) +
        QStringLiteral("px; color: ") + SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR) +
        QStringLiteral("}"));
    m_BottomBar = new BorvBottomBar(content);
    m_BottomBar->AddRight(BOTTOM_BTN_RESET);
    m_BottomBar->AddRight(BOTTOM_BTN_SAVE);

    // Installed once filled, so that each field set takes its content's height.
    InitFldset(m_StatusSet, statusContent, true);
    InitFldset(m_SettingSet, settingContent, true);
    InitFldset(m_SourceSet, sourceContent, true);
    // The wrapped description and format note take the lines their width needs: each set's
    // height follows its width. At the height of the contents' first size hint the path and key
    // fields were squeezed together to pay for the description's second line.
    for (BorvFieldSet *set : {m_StatusSet, m_SettingSet, m_SourceSet}) {
        set->EnabledHfwSupport();
    }
    column->addWidget(m_StatusSet);
    column->addWidget(m_SettingSet);
    column->addWidget(m_SourceSet);
    column->addStretch(1);
    auto *warningRow = new QHBoxLayout();
    warningRow->setContentsMargins(kInset, 0, kInset, 0);
    warningRow->addWidget(m_WarningLabel);
    column->addLayout(warningRow);
    column->addWidget(m_BottomBar);
}

// The address can be replaced in the stored settings; with no value there the built-in one is
// used. It is read at each call, so the next RetranslateUi picks up a change.
QString LiveBroadcastWidget::DashboardUrl()
{
    using namespace LiveBroadcastWidgetFile;
    return QSettings().value(QLatin1String(kDashboardKey), QLatin1String(kDashboardDefault)).toString();
}

void LiveBroadcastWidget::RetranslateUi()
{
    using namespace LiveBroadcastWidgetFile;
    BorvAppWindow::RetranslateUi();
    SetTitle(Str(StrTable::youtube_live_youtube_live));
    m_StatusSet->SetTitle(Str(StrTable::vtry_common_status));
    m_SettingSet->SetTitle(Str(StrTable::youtube_live_youtube_settings));
    m_SourceSet->SetTitle(Str(StrTable::youtube_live_live_stream_src));
    m_LiveLabel->setText(Str(StrTable::youtube_live_live));
    // Escaped before the placeholders are filled, so that special characters in the translation
    // show as text while the link put in afterwards stays markup. The words between {0} and {1}
    // become the bold link.
    QString desc = Str(StrTable::youtube_live_youtube_settings_desc).toHtmlEscaped();
    // The address is escaped as well: a quote in it would otherwise end the attribute early.
    desc.replace(QStringLiteral("{0}"), QStringLiteral("<a href=\"") + DashboardUrl().toHtmlEscaped() +
                                            QStringLiteral("\" style=\"color:") +
                                            SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) +
                                            QStringLiteral("\"><b>"));
    desc.replace(QStringLiteral("{1}"), QStringLiteral("</b></a>"));
    m_DescLabel->setText(desc);
    m_RtmpPathLabel->setText(WithColon(StrTable::youtube_live_rtmp_path));
    m_KeyLabel->setText(WithColon(StrTable::youtube_live_key));
    m_H264Label->setText(Str(StrTable::youtube_live_only_support_h264_tips));
    m_CameraLabel->setText(WithColon(StrTable::vtry_common_common_camera));
    m_ProfileLabel->setText(WithColon(StrTable::video_analytics_stream_profile));
    m_BottomBar->RetranslateUi();
}

// ---- Cameras and profiles ----

int LiveBroadcastWidget::CurCamId() const
{
    // 0 stands for no camera chosen; the callers test for it before they use the id.
    return m_CameraCombo->currentIndex() < 0 ? 0 : m_CameraCombo->GetCurrentData(0).toInt();
}

int LiveBroadcastWidget::CurProfile() const
{
    // Gives 0 both for no choice and for an entry of type 0, which is why SlotSave looks at the
    // index itself.
    return m_StmProfileCombo->currentIndex() < 0 ? 0 : m_StmProfileCombo->GetCurrentData(0).toInt();
}

void LiveBroadcastWidget::ReloadCamList()
{
    const BorvSrcInfo sources = GlobalStore::GetSrcList()->GetServSrcInfo(GetCrvId());
    // Clearing, adding the first entry and selecting would each report a change and refill the
    // profiles half way; with the signals blocked this is done once, at the end.
    const QSignalBlocker block(m_CameraCombo);
    m_CameraCombo->clear();
    int first = -1;
    for (const BorvDevInfo &camera : sources.cameras) {
        m_CameraCombo->addItem(camera.name, camera.id);
        // Accepts the same two states as ValidateCam. With states 2, 13 and 1 the second camera is
        // chosen; when no camera qualifies, first stays -1 and nothing is selected.
        if (first < 0 && (camera.camStatus == 1 || camera.camStatus == 13)) {
            first = m_CameraCombo->count() - 1;
        }
    }
    m_CameraCombo->setCurrentIndex(first);
    UpdateCamCmbEmptyStr();
    // Called by hand because the change signal was blocked, and after the selection because it
    // reads the chosen camera. The 3 asks for the first profile.
    SelectStreamProfile(3);
}

void LiveBroadcastWidget::UpdateCamCmbEmptyStr()
{
    // An empty selection has two causes: the server has no camera at all, or it has some but the
    // chosen one is no longer among them.
    const bool none = GlobalStore::GetSrcList()->GetServSrcInfo(GetCrvId()).cameras.isEmpty();
    m_CameraCombo->SetEmptyText(LiveBroadcastWidgetFile::Str(none ? StrTable::camera_no_cam_found
                                                                  : StrTable::time_lapse_cam_deleted));
}

void LiveBroadcastWidget::SlotUpdateCamInfo()
{
    // Remembered as an id, since the reload selects a camera of its own and the positions in the
    // list may shift.
    const int chosen = CurCamId();
    const bool hadNone = GlobalStore::GetSrcList()->GetServSrcInfo(GetCrvId()).cameras.isEmpty();
    ReloadCamList();
    // Replaces the text ReloadCamList has just set: "no camera" is shown only if none was chosen
    // and there is none; in the other cases the text speaks of a deleted camera.
    m_CameraCombo->SetEmptyText(LiveBroadcastWidgetFile::Str(
        chosen == 0 && hadNone ? StrTable::camera_no_cam_found : StrTable::time_lapse_cam_deleted));
    // findData gives -1 when the camera is gone, which leaves the selection empty. The signal is
    // not blocked here, so the profiles are filled again if this differs from the camera
    // ReloadCamList picked.
    m_CameraCombo->setCurrentIndex(m_CameraCombo->findData(chosen));
}

QString LiveBroadcastWidget::StreamProfileText(int type, const QString &resolution, int fps)
{
    using LiveBroadcastWidgetFile::Str;
    // Types other than 1 and 2 are named high quality, and so is an entry that carries no type.
    const QString name = type == 1   ? Str(StrTable::camera_profile_balanced)
                         : type == 2 ? Str(StrTable::camera_profile_low_bandwidth)
                                     : Str(StrTable::camera_profile_high_quality);
    QString detail = resolution;
    // A rate of 0 means it is not known and is left out: "1280x720" with 15 gives "(1280x720,
    // 15FPS)" after the name, with 0 just "(1280x720)".
    if (fps != 0) {
        detail += QStringLiteral(", %1FPS").arg(fps);
    }
    // Both arguments go in with one call, so a percent sign followed by a digit inside the name or
    // the detail is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(name, detail);
}

QList<QPair<int, QString>> LiveBroadcastWidget::StreamProfiles(const Json::Value &streamInfo, bool thirdStream)
{
    QList<QPair<int, QString>> profiles;
    // A camera without stream information gives an empty list, and the profile field then has no
    // selection.
    if (!streamInfo.isArray()) {
        return profiles;
    }
    for (const Json::Value &entry : streamInfo) {
        // Checked before each entry, so the list never grows beyond the limit. Entries skipped
        // below do not count towards it.
        if (profiles.size() >= kMaxStreamProfiles) {
            break;
        }
        const int type = JsonIn(entry, "type", 0);
        // The low bandwidth profile is offered only for a camera that has a third stream.
        if (type == 2 && !thirdStream) {
            continue;
        }
        const QString resolution = QString::fromStdString(JsonIn(entry, "resolution", "0x0"));
        profiles.append({type, StreamProfileText(type, resolution, JsonIn(entry, "fps", 0))});
    }
    return profiles;
}

LiveBroadcastWidget::LiveSetting LiveBroadcastWidget::ReadSetting(const Json::Value &data)
{
    LiveSetting setting;
    // This is the server's own number for the camera; LoadBack turns it into the id used in the
    // camera list.
    setting.camIdOnRec = JsonIn(data, "cam_id", 0);
    // A missing profile becomes 3, which SelectStreamProfile reads as the first one in the list.
    setting.streamProfile = JsonIn(data, "stream_profile", 3);
    setting.rtmpPath = QString::fromStdString(JsonIn(data, "rtmp_path", ""));
    setting.key = QString::fromStdString(JsonIn(data, "key", ""));
    setting.liveOn = JsonIn(data, "live_on", false);
    setting.connect = JsonIn(data, "connect", false);
    return setting;
}

void LiveBroadcastWidget::SelectStreamProfile(int StmType)
{
    const QSignalBlocker block(m_StmProfileCombo);
    m_StmProfileCombo->clear();
    const int camId = CurCamId();
    // With no camera the list stays empty and disabled, and the warning and the preview button are
    // brought up to date before leaving.
    if (camId == 0) {
        m_StmProfileCombo->setEnabled(false);
        UpdateCameraValid();
        return;
    }
    const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(-1, camId, 0, 0);
    for (const QPair<int, QString> &profile : StreamProfiles(camera.addon.streamInfo, camera.addon.thirdStream)) {
        m_StmProfileCombo->addItem(profile.second, profile.first);
    }
    m_StmProfileCombo->setEnabled(true);
    // 3 does not look for an entry of that type but takes the first, or none when the camera
    // offers no profile. Other values are looked up by the type stored with each entry.
    if (StmType == 3) {
        m_StmProfileCombo->setCurrentIndex(m_StmProfileCombo->count() > 0 ? 0 : -1);
    } else {
        m_StmProfileCombo->SelectByData(StmType, 0);
    }
    UpdateCameraValid();
}

// The checks run from the most basic to the most passing, and the first that fails decides: a
// camera with both an unsupported video type and a bad state gives CAM_BAD_VIDEO.
int LiveBroadcastWidget::ValidateCam(int camId) const
{
    if (camId <= 0) {
        return CAM_NONE;
    }
    const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(-1, camId, 0, 0);
    // An id that the source list does not know comes back as an entry with id 0.
    if (camera.id == 0) {
        return CAM_NONE;
    }
    if (camera.addon.videoType != LiveBroadcastWidgetFile::kVideoH264 &&
        camera.addon.videoType != LiveBroadcastWidgetFile::kVideoH264Plus) {
        return CAM_BAD_VIDEO;
    }
    if (camera.camStatus != 1 && camera.camStatus != 13) {
        return CAM_ABNORMAL;
    }
    return CAM_USABLE;
}

void LiveBroadcastWidget::UpdateCameraValid()
{
    using LiveBroadcastWidgetFile::Str;
    // Both are reset first, so that a branch has to turn on only what it needs, and a window
    // without a camera ends with no preview and no warning.
    m_PreviewBtn->setEnabled(false);
    m_WarningLabel->hide();
    const int camId = CurCamId();
    const int result = camId == 0 ? -1 : ValidateCam(camId);
    if (result == CAM_BAD_VIDEO) {
        m_WarningLabel->setText(Str(StrTable::youtube_live_unsupport_video_codec_tips).toHtmlEscaped());
        m_WarningLabel->show();
    } else if (result == CAM_ABNORMAL) {
        // The text holds a link; a click on it reaches SlotOpenCamApp through linkActivated.
        m_WarningLabel->setText(FillHyperText(
            Str(StrTable::youtube_live_abnormal_camera_status_tips), QStringLiteral("#CAM_ADD"),
            LiveBroadcastWidgetFile::SkinStr(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR),
            QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
        m_WarningLabel->show();
    } else if (result == CAM_USABLE) {
        // The lost connection is reported only while the list stands at its default entry: the
        // connection state says nothing about a camera that was just picked and not yet saved.
        if (m_LiveSwitch->IsOn() && m_CameraCombo->currentIndex() == m_CameraCombo->GetDefaultIndex() &&
            !m_RtmpConnected) {
            m_WarningLabel->setText(Str(StrTable::youtube_live_conn_lost_check_settings_tips).toHtmlEscaped());
            m_WarningLabel->show();
        }
        m_PreviewBtn->setEnabled(true);
    }
}

void LiveBroadcastWidget::SlotUpdateStatusIcon()
{
    int key = SKIN_LIVE_BROADCAST::STATUS_ICON_NORMAL;
    if (m_LiveSwitch->IsOn()) {
        // Reads the list's default and not the current choice, so picking another camera does not
        // change the icon before it is saved.
        const int committed = m_CameraCombo->GetDefaultData().toInt();
        // The switch alone is not enough for the "on" icon: with the switch on and the connection
        // up, a camera in a bad state still gives the abnormal one.
        key = m_RtmpConnected && ValidateCam(committed) == CAM_USABLE ? SKIN_LIVE_BROADCAST::STATUS_ICON_ON
                                                                       : SKIN_LIVE_BROADCAST::STATUS_ICON_ABNORMAL;
    }
    m_StatusIconKey = key;
    m_StatusIcon->setPixmap(LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::LIVE_BROADCAST, key)));
}

void LiveBroadcastWidget::UpdateLiveStatusUI()
{
    UpdateCameraValid();
    SlotUpdateStatusIcon();
}

// ---- Load, save and close ----

void LiveBroadcastWidget::Load()
{
    using namespace LiveBroadcastWidgetFile;
    SendWebApi(QLatin1String(kApi), QStringLiteral("Load"), kVersion, GetCrvId(), Json::Value(Json::objectValue),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LiveBroadcastWidget>(this, &LiveBroadcastWidget::LoadBack)));
}

void LiveBroadcastWidget::ShowError(const Json::Value &data, bool revertSwitch)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    // The switch goes back when the user confirms the message, not when it appears. LoadBack asks
    // for no revert, since a failed load changed nothing.
    if (box && revertSwitch) {
        connect(box, &BorvMsgWidget::SigOkClicked, this, &LiveBroadcastWidget::SlotRevertSwitch);
    }
}

void LiveBroadcastWidget::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // After a failed load the fields stay as they were and no polling starts.
    if (!success) {
        ShowError(data, false);
        return;
    }
    const LiveSetting setting = ReadSetting(data);
    // The server numbers its cameras in its own way; SlotSave makes the opposite conversion.
    const int camId = GlobalStore::GetSrcList()->GetCamIdOnHost(GetCrvId(), setting.camIdOnRec);
    const int index = m_CameraCombo->findData(camId);
    // A camera that is not in the list leaves the selection made by ReloadCamList.
    if (index >= 0) {
        m_CameraCombo->setCurrentIndex(index);
    }
    // Comes after the camera, whose profiles it lists. The camera's change signal may already have
    // filled the list, but without the loaded profile selected.
    SelectStreamProfile(setting.streamProfile);
    m_RtmpPathEdit->setText(setting.rtmpPath);
    m_KeyEdit->setText(setting.key);
    m_LiveSwitch->SetOn(setting.liveOn);
    // Taken once all fields are filled, so that the window does not count as changed right after
    // loading.
    CommitData();
    // Set before the two refreshes below, which read it.
    m_RtmpConnected = setting.connect;
    UpdateCameraValid();
    SlotUpdateStatusIcon();
    PollingConnStatus();
}

void LiveBroadcastWidget::SlotSave()
{
    using namespace LiveBroadcastWidgetFile;
    // IsLegal also marks the faulty fields, and GoTo then leads the user to one of them.
    if (!IsLegal()) {
        m_BottomBar->SlotShowWarning(BorvInvalidField::GoTo(this), kStatusMs);
        return;
    }
    if (!IsDirty()) {
        m_BottomBar->SlotShowWarning(Str(StrTable::vtry_common_setting_nochange), kStatusMs);
        return;
    }
    // The camera's state matters only for a running broadcast: with the switch off, settings for a
    // camera in a bad state can still be saved.
    if (m_LiveSwitch->IsOn()) {
        const int result = ValidateCam(CurCamId());
        if (result == CAM_BAD_VIDEO || result == CAM_ABNORMAL) {
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
                this,
                Str(result == CAM_BAD_VIDEO ? StrTable::youtube_live_unsupport_video_codec_msg
                                            : StrTable::camera_status_abnormal),
                ICON_TYPE_NONE, MSG_BTNS_OK);
            if (box) {
                // Nothing has been sent at this point, so the switch returns to the saved state
                // once the user confirms.
                connect(box, &BorvMsgWidget::SigOkClicked, this, &LiveBroadcastWidget::SlotRevertSwitch);
            }
            return;
        }
    }
    // Stays until SlotSaveBack clears it, whatever the result.
    m_BottomBar->SlotShowLoading(Str(StrTable::vtry_common_common_saving));
    Json::Value params(Json::objectValue);
    params["rtmp_path"] = m_RtmpPathEdit->text().toStdString();
    params["key"] = m_KeyEdit->text().toStdString();
    params["cam_id"] = GlobalStore::GetSrcList()->GetCamIdOnRec(GetCrvId(), CurCamId());
    // An empty selection is sent as -1, because CurProfile would give 0 for it.
    params["stream_profile"] = m_StmProfileCombo->currentIndex() < 0 ? -1 : CurProfile();
    params["live_on"] = m_LiveSwitch->IsOn();
    // The key travels only inside the encrypted block.
    SendWebApi(QLatin1String(kApi), QStringLiteral("Save"), kVersion, GetCrvId(), params, QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LiveBroadcastWidget>(this, &LiveBroadcastWidget::SlotSaveBack)),
               QList<std::string>{"key"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LiveBroadcastWidget::SlotSaveBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    using namespace LiveBroadcastWidgetFile;
    // Cleared before the result is looked at, so that the loading message does not stay after a
    // failure.
    m_BottomBar->SlotClearStatus();
    if (!success) {
        ShowError(data, true);
        return;
    }
    CommitData();
    m_BottomBar->SlotShowSuccess(Str(StrTable::vtry_common_setting_applied), kStatusMs);
    // Taken as connected until the first poll answers; otherwise the warning of a lost connection
    // would show right after each save with the switch on.
    m_RtmpConnected = true;
    UpdateCameraValid();
    SlotUpdateStatusIcon();
    PollingConnStatus();
}

void LiveBroadcastWidget::SlotCloseLive()
{
    using namespace LiveBroadcastWidgetFile;
    m_BottomBar->SlotShowLoading(Str(StrTable::vtry_common_common_saving));
    // Switching off has a call of its own that carries no settings, so it works even while the
    // fields hold invalid or unsaved values.
    SendWebApi(QLatin1String(kApi), QStringLiteral("CloseLive"), kVersion, GetCrvId(), Json::Value(Json::objectValue),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<LiveBroadcastWidget>(this, &LiveBroadcastWidget::SlotCloseLiveBack)));
}

void LiveBroadcastWidget::SlotCloseLiveBack(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    using namespace LiveBroadcastWidgetFile;
    m_BottomBar->SlotClearStatus();
    if (!success) {
        ShowError(data, true);
        return;
    }
    m_LiveSwitch->SetOn(false);
    CommitData();
    m_BottomBar->SlotShowSuccess(Str(StrTable::vtry_common_setting_applied), kStatusMs);
    // A status request still under way cannot start the timer again: its reply goes through
    // PollingConnStatus, which checks the switch.
    m_pPollTimer->stop();
    UpdateCameraValid();
    SlotUpdateStatusIcon();
}

// ---- Switch and connection ----

void LiveBroadcastWidget::SlotSwitchChanged(bool blChecked)
{
    using LiveBroadcastWidgetFile::Str;
    if (blChecked) {
        const bool legal = IsLegal();
        // Asks IsSettingDirty and not IsDirty: the switch has already moved and differs from its
        // saved state, so IsDirty would be true each time.
        if (!legal || IsSettingDirty()) {
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
                this, Str(legal ? StrTable::vtry_common_change_not_save : StrTable::vtry_common_forminvalid),
                ICON_TYPE_NONE, MSG_BTNS_OK);
            if (box) {
                connect(box, &BorvMsgWidget::SigOkClicked, this, &LiveBroadcastWidget::SlotRevertSwitch);
            }
        } else {
            // The moved switch alone makes IsDirty true, so SlotSave does not stop at its "nothing
            // changed" message.
            SlotSave();
        }
    } else {
        SlotCloseLive();
    }
    // Shows the new position of the switch at once, before the server has answered.
    SlotUpdateStatusIcon();
}

void LiveBroadcastWidget::SlotRevertSwitch()
{
    // Keeps this move from reaching SlotSwitchChanged, which would take it for the user's and send
    // a save or a close.
    const QSignalBlocker block(m_LiveSwitch);
    m_LiveSwitch->SetOn(m_SavedLiveOn);
    SlotUpdateStatusIcon();
}

void LiveBroadcastWidget::PollingConnStatus()
{
    // One timer: a new start replaces the count-down of the one before.
    if (m_LiveSwitch->IsOn()) {
        m_pPollTimer->start();
    }
}

void LiveBroadcastWidget::SlotGetConnectStatus()
{
    using namespace LiveBroadcastWidgetFile;
    SendWebApi(QLatin1String(kApi), QStringLiteral("GetConnectStatus"), kVersion, GetCrvId(),
               Json::Value(Json::objectValue),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LiveBroadcastWidget>(
                   this, &LiveBroadcastWidget::SlotGetConnectStatusBack)));
}

void LiveBroadcastWidget::SlotGetConnectStatusBack(bool success, const Json::Value &data, const Json::Value &,
                                                   QSharedPointer<Destructible>)
{
    // Comes before the check of the result, so one failed request does not end the polling. It
    // ends when the switch is off.
    PollingConnStatus();
    if (!success) {
        return;
    }
    // Reached only with a valid answer; after a failure the last known state stays on show.
    m_RtmpConnected = JsonIn(data, "connect", false);
    UpdateCameraValid();
    SlotUpdateStatusIcon();
}

void LiveBroadcastWidget::SlotUpdateLiveStatusUI(bool blRtmpConnected)
{
    // A report from the task queue takes effect at once; the poll timer runs on beside it.
    m_RtmpConnected = blRtmpConnected;
    UpdateLiveStatusUI();
}

void LiveBroadcastWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &)
{
    // The message serves only as a trigger: the camera's state is read again from the source list
    // and not from the message.
    if (CmdType == WS_CMD_CAM_UPDATE) {
        UpdateLiveStatusUI();
    }
}

// ---- Camera actions ----

void LiveBroadcastWidget::SlotPreview()
{
    const int camId = CurCamId();
    // There is nothing to play without a camera.
    if (camId == 0) {
        return;
    }
    PreviewPlayerParam param;
    param.camIdOnHost = camId;
    param.name = GlobalStore::GetSrcList()->GetCamName(camId);
    PreviewPlayerWidget::OpenPreviewerWin(this, param);
}

void LiveBroadcastWidget::SlotOpenCamApp()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return;
    }
    const int server = GetCrvId();
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CAMERA, server);
    // A camera window already open for this server is used again; a new one is made only when
    // there is none.
    auto *list = open.isEmpty()
                     ? qobject_cast<CamListWidget *>(windows->CreateApp(FindScreen(this), APP_CAMERA, server, GetBaseWindow(this)))
                     : qobject_cast<CamListWidget *>(open.first());
    // Null when no window could be made or when it is not a camera list.
    if (!list) {
        return;
    }
    const int camId = CurCamId();
    const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(-1, camId, 0, 0);
    // -1 is passed when no camera is chosen.
    list->ManualSelect(server, camId == 0 ? -1 : camId, camera.vendor);
    list->show();
    // A reused window may lie behind others, so showing it is not enough.
    list->raise();
}

// ---- Dirty state ----

void LiveBroadcastWidget::CommitData()
{
    // The values kept here, those compared in IsSettingDirty and IsDirty, and those put back in
    // SlotReset must stay the same set: a new field has to be added to each.
    m_SavedLiveOn = m_LiveSwitch->IsOn();
    m_SavedCamId = CurCamId();
    m_CameraCombo->CommitChange();
    m_SavedStmProfile = CurProfile();
    m_StmProfileCombo->CommitChange();
    m_SavedRtmpPath = m_RtmpPathEdit->text();
    m_SavedKey = m_KeyEdit->text();
}

bool LiveBroadcastWidget::IsSettingDirty() const
{
    // Leaves the switch out, so that SlotSwitchChanged can ask about the other settings alone.
    return CurCamId() != m_SavedCamId || CurProfile() != m_SavedStmProfile || m_RtmpPathEdit->text() != m_SavedRtmpPath ||
           m_KeyEdit->text() != m_SavedKey;
}

bool LiveBroadcastWidget::IsDirty()
{
    return m_LiveSwitch->IsOn() != m_SavedLiveOn || IsSettingDirty();
}

void LiveBroadcastWidget::SlotReset()
{
    {
        // The block of its own ends the blocking right after the switch is set back. Without the
        // blocker a reset could be taken for a click and start or stop the broadcast.
        const QSignalBlocker block(m_LiveSwitch);
        m_LiveSwitch->SetOn(m_SavedLiveOn);
    }
    m_RtmpPathEdit->setText(m_SavedRtmpPath);
    m_KeyEdit->setText(m_SavedKey);
    const int camera = m_CameraCombo->findData(m_SavedCamId);
    // Comes before the profile, because a changed camera fills the profile list again. If the
    // saved camera is gone, the first one is taken, or none from an empty list.
    m_CameraCombo->setCurrentIndex(camera >= 0 ? camera : (m_CameraCombo->count() > 0 ? 0 : -1));
    // Searched in the list of the camera just set, with the same fallback to the first entry or
    // none.
    const int profile = m_StmProfileCombo->findData(m_SavedStmProfile);
    m_StmProfileCombo->setCurrentIndex(profile >= 0 ? profile : (m_StmProfileCombo->count() > 0 ? 0 : -1));
    // The switch moved with its signals blocked, so the icon and the warning have to be refreshed
    // by hand.
    UpdateLiveStatusUI();
}

void LiveBroadcastWidget::Validate()
{
    m_RtmpPathEdit->Validate();
    m_CameraCombo->ValidateValue();
    // The key is checked only once the path is legal; with a bad path it keeps the result of its
    // last check.
    if (m_RtmpPathEdit->IsLegal()) {
        m_KeyEdit->Validate();
    }
}

bool LiveBroadcastWidget::IsLegal()
{
    // Runs the checks anew at each call, so the answer fits what the fields hold now; it also
    // updates the marks on them.
    Validate();
    return m_RtmpPathEdit->IsLegal() && m_KeyEdit->IsLegal() && m_CameraCombo->IsLegal();
}

bool LiveBroadcastWidget::eventFilter(QObject *watched, QEvent *event)
{
    // When the focus leaves the list, the empty text is chosen again from the cameras there are
    // now, replacing the one SlotUpdateCamInfo may have set.
    if (watched == m_CameraCombo && event->type() == QEvent::FocusOut) {
        UpdateCamCmbEmptyStr();
    }
    // The event is only observed here; the base class decides whether it goes on to the list.
    return BorvAppWindow::eventFilter(watched, event);
}
