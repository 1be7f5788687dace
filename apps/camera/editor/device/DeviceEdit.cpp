/*
 * Builds the camera editor's device form and runs what starts from it: connection test, snapshot,
 * capability renewal, camera search and file choice. Outside code reaches the widgets by editor
 * index, and queued editor commands clear, load and select the lists. The test and renewal buttons
 * first run ValidateCapRefreshParams, then pass GetCapRefreshParams to helpers made on first use,
 * whose signals return to slots here. SaveState fills an original and a current snapshot, and
 * their difference makes the page dirty. For user-defined cameras the stream path supplies
 * address, port, user name and password. The fields exist only after InitUi.
 */
#include "apps/camera/editor/device/DeviceEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/device/CamStreamPathEdit.h"
#include "apps/camera/editor/device/DeviceEditRules.h"
#include "apps/camera/editor/device/StreamPathParts.h"
#include "apps/camera/helptopics/CamFaqSettings.h"
#include "apps/camera/search/CamSearchDialog.h"
#include "apps/camera/webapi/CapRenewer.h"
#include "apps/camera/webapi/ConnectionTester.h"
#include "apps/camera/webapi/SnapshotLoader.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/CapRefreshParams.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvStreamPathValidator.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace DeviceEditFile {

// In pixels, set as the form's fixed width, so the snapshot column beside it starts at the same
// place whatever the rows contain.
const int kFormWidth = 380;
// The item data of the source type list. SourceType gives 0 without a choice, which matches none
// of the three.
const int kSourceRtsp = 1;
const int kSourceHttp = 2;
const int kSourceFile = 3;
// Compared with the item data of the brand list and not with its shown text, so a translated
// display name does not matter.
const char *const kUserVendor = "User";

// The keys IsDirty compares, in order ("videoMode" and "streamingType" are not compared).
const char *const kDirtyKeys[] = {"name",      "ip",         "port",           "vendor",
                                  "model",     "firmware",   "mountType",      "channel",
                                  "videoType", "audioType",  "userDefinePath", "userName",
                                  "password",  "tvStandard", "camClientId",    "camClientSecret"};

// Keys whose values never reach the journal: the password, the client secret and the stream
// path, which holds the stream's password.
bool IsSecretKey(const QString &key)
{
    return key == QLatin1String("password") || key == QLatin1String("camClientSecret") ||
           key == QLatin1String("userDefinePath");
}

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

QSize SkinSize(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, key);
}

// Asking is not without effect: Validate runs the field's check anew and shows its status.
bool Failed(BorvLineEdit *edit)
{
    return edit->Validate() != REASON_NONE;
}

// A row container: the widgets side by side without margins.
QWidget *RowBox(QWidget *parent, std::initializer_list<QWidget *> widgets, int spacing, int stretchIndex)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Counts along with the loop to find the one widget that gets the spare width. For the path
    // row, {m_protocol, m_path} with index 1 lets the path grow while the protocol label keeps its
    // width. An index outside the list stretches none.
    int i = 0;
    for (QWidget *widget : widgets) {
        // The widgets were made as children of the grid; as children of the box they disappear
        // with it when the row is hidden.
        widget->setParent(box);
        layout->addWidget(widget, i == stretchIndex ? 1 : 0);
        ++i;
    }
    return box;
}

}  // namespace DeviceEditFile

using namespace DeviceEditFile;

// Without a parent the editor window becomes the parent. The editor is used without null checks
// throughout the class, so it has to be a valid window that outlives the page.
DeviceEdit::DeviceEdit(CamBaseEditWindow *editor, QWidget *parent)
    : QWidget(parent ? parent : editor), m_editor(editor)
{
}

DeviceEdit::~DeviceEdit() = default;

QString DeviceEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_device_info"));
}

// Gives the grid row of an editor index, or -1 for one without a row. The protocol label and the
// test button are such cases, which is why GetEditor answers them before it asks here.
int DeviceEdit::RowOf(CAMERA_EDITOR_IDX index)
{
    switch (index) {
        case EDITOR_IDX_NAME:
            return DEVICE_ROW_NAME;
        case EDITOR_IDX_IP:
            return DEVICE_ROW_IP;
        case EDITOR_IDX_PORT:
            return DEVICE_ROW_PORT;
        case EDITOR_IDX_BRAND:
            return DEVICE_ROW_BRAND;
        case EDITOR_IDX_MODEL:
            return DEVICE_ROW_MODEL;
        case EDITOR_IDX_FIRMWARE:
            return DEVICE_ROW_FIRMWARE;
        case EDITOR_IDX_VIDEO_MODE:
            return DEVICE_ROW_VIDEO_MODE;
        case EDITOR_IDX_TV_STANDARD:
            return DEVICE_ROW_TV_STANDARD;
        case EDITOR_IDX_CHANNEL:
            return DEVICE_ROW_CHANNEL;
        case EDITOR_IDX_MOUNT_TYPE:
            return DEVICE_ROW_MOUNT_TYPE;
        case EDITOR_IDX_VIDEO_FORMAT:
            return DEVICE_ROW_VIDEO_FORMAT;
        case EDITOR_IDX_AUDIO_FORMAT:
            return DEVICE_ROW_AUDIO_FORMAT;
        case EDITOR_IDX_SOURCE_TYPE:
            return DEVICE_ROW_SOURCE_TYPE;
        case EDITOR_IDX_SOURCE_PATH:
            return DEVICE_ROW_SOURCE_PATH;
        case EDITOR_IDX_SOURCE_FILE:
            return DEVICE_ROW_SOURCE_FILE;
        case EDITOR_IDX_CLIENT_ID:
            return DEVICE_ROW_CLIENT_ID;
        case EDITOR_IDX_CLIENT_SECRET:
            return DEVICE_ROW_CLIENT_SECRET;
        case EDITOR_IDX_USER:
            return DEVICE_ROW_USER;
        case EDITOR_IDX_PASSWORD:
            return DEVICE_ROW_PASSWORD;
        default:
            return -1;
    }
}

// The third argument is the label's share of the row width: a label of 120 beside a field of 240
// gives 120 / 360, a third. The widths are floats because an integer division would make that 0.
QWidget *DeviceEdit::MakeLabel(const QString &text)
{
    const float labelWidth = SkinInt(SKIN_CAMERA::DEVICEEDIT_GRID_LABEL_WIDTH);
    const float fieldWidth = SkinInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
    auto *label = new BorvWrapLabel(m_gridWidget, m_gridWidget, labelWidth / (labelWidth + fieldWidth));
    label->setText(text);
    return label;
}

// Places a row and records it in m_rows, which the lookups and SetEditorVisible work from. If the
// field is a box around several widgets, the inner one has to be stored as the row's editor before
// this call; otherwise the box itself becomes the editor and GetEditor would return it. The label
// may be null.
void DeviceEdit::InitRow(QWidget *label, QWidget *field, DEVICE_EDIT_ROW_INDEX row)
{
    // The address and TV standard rows hold a button or an icon: they keep the default
    // alignment, so that their fields line up with the labels' first line.
    const bool plain = row == DEVICE_ROW_IP || row == DEVICE_ROW_TV_STANDARD;
    const Qt::Alignment alignment = plain ? Qt::Alignment() : Qt::AlignTop;
    if (label)
        m_grid->addWidget(label, row, 0, alignment);
    m_grid->addWidget(field, row, 1, alignment);
    m_rows[row].label = label;
    m_rows[row].field = field;
    if (!m_rows[row].editor)
        m_rows[row].editor = field;
}

// Needs m_gridWidget and m_grid to be set, since MakeLabel and InitRow use them. The row constant
// decides where a row appears, so the order of creation here does not affect the layout.
void DeviceEdit::InitForm(QWidget *grid)
{
    auto colon = [](StrTable::StringID id) { return LoadStrColon(id); };

    m_name = new BorvLineEdit(grid, VTYPE_NAME, false, 32);
    m_name->SetKbdType(KBD_TYPE_NAME);
    InitRow(MakeLabel(colon(StrTable::camera_camera_attr_name)), m_name, DEVICE_ROW_NAME);

    m_ip = new BorvLineEdit(grid, VTYPE_HOST, false, 128);
    m_ip->SetKbdType(KBD_TYPE_HOST);
    m_searchBtn = new BorvIconButton(grid);
    m_searchBtn->setObjectName(QStringLiteral("CamSearchButton"));
    m_searchBtn->setFixedSize(SkinSize(SKIN_CAMERA::CAM_SEARCH_BUTTON_SIZE));
    m_searchBtn->setIcon(
        QIcon(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_CAM_SEARCH)));
    m_searchBtn->setIconSize(SkinSize(SKIN_CAMERA::CAM_SEARCH_ICON_SIZE));
    m_searchBtn->setToolTip(StrTable::LoadStr(StrTable::camera_camera_search_btn));
    connect(m_searchBtn, &QAbstractButton::clicked, this, &DeviceEdit::SlotShowCamSearch);
    // Stored ahead of InitRow, so that a lookup of the address gives the line edit and not the box
    // it shares with the search button.
    m_rows[DEVICE_ROW_IP].editor = m_ip;
    InitRow(MakeLabel(colon(StrTable::camera_camera_attr_ip)), RowBox(grid, {m_ip, m_searchBtn}, 4, 0),
            DEVICE_ROW_IP);

    // Five characters are enough for the highest port, 65535.
    m_port = new BorvLineEdit(grid, VTYPE_PORT, false, 5);
    m_port->SetKbdType(KBD_TYPE_DIGITS);
    InitRow(MakeLabel(colon(StrTable::camera_camera_attr_port)), m_port, DEVICE_ROW_PORT);

    // Makes the brand and model boxes with a BorvLineEdit inside. The validation methods rely on
    // that type when they cast lineEdit() to reach its check.
    auto editable = [&](DEVICE_EDIT_ROW_INDEX row, StrTable::StringID text) {
        auto *box = new BorvEditableComboBox(grid);
        auto *editor = new BorvLineEdit(box, VTYPE_NONE);
        editor->SetKbdType(KBD_TYPE_NAME);
        // The box lays its editor out in its own edit field; a height of the editor's own would
        // push the text below the box's frame. Given its editor, the box is editable: no plain
        // editor made first only to be replaced, nor its pop-up made before it is opened.
        box->setLineEdit(editor);
        InitRow(MakeLabel(colon(text)), box, row);
        return box;
    };
    m_brand = editable(DEVICE_ROW_BRAND, StrTable::camera_camera_attr_vendor);
    m_model = editable(DEVICE_ROW_MODEL, StrTable::camera_camera_attr_model);

    // For rows that are a plain list: the box serves as field and editor at once, so nothing has
    // to be stored before InitRow.
    auto combo = [&](DEVICE_EDIT_ROW_INDEX row, StrTable::StringID text) {
        auto *box = new BorvComboBox(grid);
        InitRow(MakeLabel(colon(text)), box, row);
        return box;
    };
    m_firmware = combo(DEVICE_ROW_FIRMWARE, StrTable::camera_camera_attr_firmware);
    m_firmware->SetEmptyText(QStringLiteral("default_firmware"));
    m_videoMode = combo(DEVICE_ROW_VIDEO_MODE, StrTable::camera_camera_attr_video_mode);

    m_tvStandard = new BorvComboBox(grid);
    m_tvInfo = new BorvInfoIcon(grid);
    m_tvInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_tv_standard_info)));
    m_rows[DEVICE_ROW_TV_STANDARD].editor = m_tvStandard;
    InitRow(MakeLabel(colon(StrTable::camera_tv_standard)), RowBox(grid, {m_tvStandard, m_tvInfo}, 4, 0),
            DEVICE_ROW_TV_STANDARD);

    m_mountType = combo(DEVICE_ROW_MOUNT_TYPE, StrTable::camera_mount_type);
    m_channel = combo(DEVICE_ROW_CHANNEL, StrTable::camera_camera_attr_channel);
    m_videoFormat = combo(DEVICE_ROW_VIDEO_FORMAT, StrTable::camera_camera_attr_video_type);
    m_audioFormat = combo(DEVICE_ROW_AUDIO_FORMAT, StrTable::camera_camera_audio_format);
    m_sourceType = combo(DEVICE_ROW_SOURCE_TYPE, StrTable::camera_source_type);

    m_protocol = new BorvElideLabel(grid);
    m_path = new CamStreamPathEdit(grid);
    m_path->SetKbdType(KBD_TYPE_ALL);
    // The validator is a child of the field and is deleted with it.
    m_path->AddValidator(new BorvStreamPathValidator(m_path));
    m_rows[DEVICE_ROW_SOURCE_PATH].editor = m_path;
    InitRow(MakeLabel(colon(StrTable::camera_source_path)), RowBox(grid, {m_protocol, m_path}, 4, 1),
            DEVICE_ROW_SOURCE_PATH);

    m_fileBtn = new BorvButton(StrTable::LoadStr(StrTable::smartsearch_include), grid);
    m_file = new BorvElideLabel(grid);
    connect(m_fileBtn, &QAbstractButton::clicked, this, &DeviceEdit::SlotOpenFileSelectWin);
    // The label keeps two texts: it shows the file name, while its empty text carries the full
    // path that GetUserDefinedPath reads.
    m_rows[DEVICE_ROW_SOURCE_FILE].editor = m_file;
    InitRow(MakeLabel(colon(StrTable::camera_user_define_file)), RowBox(grid, {m_fileBtn, m_file}, 12, 1),
            DEVICE_ROW_SOURCE_FILE);

    // Common recipe for the login and client identity rows, which differ in label text, accepted
    // characters and maximum length.
    auto line = [&](DEVICE_EDIT_ROW_INDEX row, const QString &text, LineEditVType type, int maxLength) {
        auto *edit = new BorvLineEdit(grid, type, true, maxLength);
        edit->SetKbdType(KBD_TYPE_ALL);
        InitRow(MakeLabel(text), edit, row);
        return edit;
    };
    m_user = line(DEVICE_ROW_USER, colon(StrTable::camera_camera_attr_user), VTYPE_NONE, 32);
    m_password = line(DEVICE_ROW_PASSWORD, colon(StrTable::camera_camera_attr_password), VTYPE_NONE, 64);
    // Affects the display alone: text() still returns the password, which SaveState and
    // GetCapRefreshParams read.
    m_password->setEchoMode(QLineEdit::Password);
    m_clientId = line(DEVICE_ROW_CLIENT_ID, QStringLiteral("client_id:"), VTYPE_ALNUM, 127);
    m_clientSecret = line(DEVICE_ROW_CLIENT_SECRET, QStringLiteral("client_secret:"), VTYPE_ALNUM, 127);
    m_clientSecret->setEchoMode(QLineEdit::Password);

    m_renewPanel = new BorvSyncPanel(grid, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);
    m_renewPanel->SetButtons({{0, StrTable::LoadStr(StrTable::camera_cam_cap_renew)}}, false);
    // The button takes focus by Tab but not by a click, so clicking it leaves the focus in the
    // field being edited.
    m_renewPanel->GetButton(0)->setFocusPolicy(Qt::TabFocus);
    connect(m_renewPanel->GetButton(0), &QAbstractButton::clicked, this, &DeviceEdit::SlotRenewCap);
    // A row without a label. RowOf has no index for it, so SetRenewCapVisible is the way to show
    // or hide it.
    InitRow(nullptr, m_renewPanel, DEVICE_ROW_RENEW_CAP);
    m_renewPanel->hide();
}

// Runs at the first show, or earlier when ExportState, IsLocked, UpdateUniqueNameList or
// ApplyCamSearchData needs the fields. Later calls return at once.
void DeviceEdit::InitUi()
{
    if (m_uiInited)
        return;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(8, 0, 8, 0);
    auto *scroll = new BorvScrollArea(this, true);
    // The fields scroll rather than push the page taller than its window: the add wizard's page
    // title above them and the footnote below keep their height.
    scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    page->addWidget(scroll, 1);
    m_footnote = new BorvFootnoteLabel(this);
    m_footnote->setTextFormat(Qt::RichText);
    m_footnote->hide();
    connect(m_footnote, &QLabel::linkActivated, this, &DeviceEdit::SlotFootnoteLinkActivated);
    connect(m_footnote, &QLabel::linkHovered, this, &DeviceEdit::SlotFootnoteLinkHovered);
    page->addWidget(m_footnote);

    // Made in the viewport it is shown in: setWidget does not move it (and style it again with all
    // the fields it holds by then).
    auto *scrolled = new QWidget(scroll->viewport());
    auto *scrolledLayout = new QVBoxLayout(scrolled);
    // The editors' inset: the labels and fields keep off the scroll area's frame.
    constexpr int kInset = 8;
    scrolledLayout->setContentsMargins(kInset, kInset, 0, 0);
    auto *content = new QWidget(scrolled);
    scrolledLayout->addWidget(content);
    scrolledLayout->addStretch(1);
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(SkinInt(SKIN_CAMERA::FORM_SNAPSHOT_SPACING));

    m_form = new QWidget(content);
    m_form->setFixedWidth(kFormWidth);
    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_gridWidget = new QWidget(m_form);
    formLayout->addWidget(m_gridWidget);
    formLayout->addStretch(1);
    m_grid = new QGridLayout(m_gridWidget);
    m_grid->setContentsMargins(0, 0, 0, 0);
    const int spacing = SkinInt(SKIN_CAMERA::GENERAL_GRID_SPACING);
    m_grid->setHorizontalSpacing(spacing);
    m_grid->setVerticalSpacing(spacing);
    m_grid->setColumnMinimumWidth(0, SkinInt(SKIN_CAMERA::DEVICEEDIT_GRID_LABEL_WIDTH));
    m_grid->setColumnMinimumWidth(1, SkinInt(SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH));
    m_grid->setColumnStretch(1, 1);
    // Comes after the grid has been created and given its columns, because the rows are placed in
    // it straight away.
    InitForm(m_gridWidget);

    auto *right = new QWidget(content);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(right);
    frame->setObjectName(QStringLiteral("SnapshotFrame"));
    frame->setMinimumSize(SkinSize(SKIN_CAMERA::SNAPSHOT_MIN_SIZE));
    frame->setProperty("HasSnapshot", false);
    // Set once: until a snapshot the frame is a thumbnail's box (its ground and border) with the
    // camera placeholder in the middle, so that the picture reads as the place of the camera's
    // snapshot rather than a stray icon; the "HasSnapshot" property gives it the ground a
    // snapshot is shown on.
    Skin *skin = GetSkinInstance();
    // The two-argument arg fills both placeholders in one pass. %1 occurs in both rules, so the
    // ground is the same with and without a snapshot and only the border goes.
    frame->setStyleSheet(
        QStringLiteral("QFrame#SnapshotFrame{border-image: none; background: %1; border: 1px solid %2;}"
                       "QFrame#SnapshotFrame[HasSnapshot=\"true\"]{border-image: none; background: %1; border: none;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR).name(),
                 skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR).name()));
    m_snapshotFrame = frame;
    auto *frameLayout = new QGridLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_snapshotLabel = new QLabel(frame);
    m_snapshotLabel->hide();
    // The snapshot and the placeholder share cell 0, 0. Code that shows one has to hide the other,
    // as ShowPlaceholder and SlotSnapshotLoaded do.
    frameLayout->addWidget(m_snapshotLabel, 0, 0, Qt::AlignCenter);
    // The camera placeholder until a snapshot: its picture keeps its shape, centred, at its
    // logical size (a style sheet's image was drawn at the 2x picture's pixel size, twice as large
    // at scale 2).
    m_placeholder = new QLabel(frame);
    m_placeholder->setPixmap(LoadSkinPixmap(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_CAMERA_THUMBNAIL)));
    frameLayout->addWidget(m_placeholder, 0, 0, Qt::AlignCenter);
    rightLayout->addWidget(frame);
    m_testPanel = new BorvSyncPanel(right, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);
    m_testPanel->SetButtons({{0, StrTable::LoadStr(StrTable::camera_camera_test)}}, true);
    m_testPanel->GetButton(0)->setFocusPolicy(Qt::TabFocus);
    connect(m_testPanel->GetButton(0), &QAbstractButton::clicked, this, &DeviceEdit::SlotTestConnect);
    rightLayout->addWidget(m_testPanel);
    rightLayout->addStretch(1);

    contentLayout->addWidget(m_form, 0, Qt::AlignTop);
    contentLayout->addWidget(right, 0, Qt::AlignTop);
    // Takes the spare width, so the form and the snapshot column stay side by side at the left.
    contentLayout->addStretch(1);
    // Called once the layout is in place: a scroll area expects its widget to have its layout
    // before it is handed over.
    scroll->setWidget(scrolled);

    QWidget *order[] = {m_name,
                        m_ip,
                        m_searchBtn,
                        m_port,
                        m_brand,
                        m_model,
                        m_tvStandard,
                        m_mountType,
                        m_channel,
                        m_videoFormat,
                        m_audioFormat,
                        m_path,
                        m_user,
                        m_password,
                        m_clientId,
                        m_clientSecret,
                        m_testPanel->GetButton(0)};
    // setTabOrder links two widgets at a time, so the list is walked in overlapping pairs: name to
    // address, address to search button and so on. Starting at 1 keeps i - 1 inside the array. It
    // runs after the widgets have been put together because both of a pair must be in the same
    // window.
    for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // HideFields returns at once while the flag is false, so the flag comes first. The signal
    // comes last, when listeners find GetEditor working and the optional rows already hidden.
    m_uiInited = true;
    HideFields();
    emit SigUiInited();
}

// Builds before the event is passed on, so the fields are there when the page appears.
void DeviceEdit::showEvent(QShowEvent *event)
{
    InitUi();
    QWidget::showEvent(event);
}

// Takes the form back to its basic rows; the listed ones stay away until SetEditorVisible shows
// them. Used at the end of the build and by Reset.
void DeviceEdit::HideFields()
{
    if (!m_uiInited)
        return;
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_FIRMWARE, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_TV_STANDARD, EDITOR_IDX_MOUNT_TYPE,
          EDITOR_IDX_CHANNEL, EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH, EDITOR_IDX_SOURCE_FILE,
          EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT})
        HideEditor(index);
}

QWidget *DeviceEdit::GetEditor(CAMERA_EDITOR_IDX index)
{
    if (!m_uiInited)
        return nullptr;
    // The protocol label shares the row of the path, whose registered editor is the path field, so
    // it cannot be found through m_rows.
    if (index == EDITOR_IDX_SOURCE_PROTOCOL)
        return m_protocol;
    if (index == EDITOR_IDX_TEST_CONNECTION)
        return m_testPanel->GetButton(0);
    const int row = RowOf(index);
    // Gives the inner widget of a row, not the box around it. Callers must expect null for an
    // unknown index, and for every index before the build.
    return row < 0 ? nullptr : m_rows[row].editor;
}

void DeviceEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible)
{
    // Depends on the order of the enum: indices behind EDITOR_IDX_PASSWORD are passed over
    // silently, while one up to it without a row is logged as an error.
    if (!m_uiInited || index > EDITOR_IDX_PASSWORD)
        return;
    const int row = RowOf(index);
    if (row < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled eidtor element get '%d'",
                 static_cast<int>(index));
        return;
    }
    // The field itself follows its row, so that a test of a hidden field sees it hidden.
    for (QWidget *widget : {m_rows[row].label, m_rows[row].field, m_rows[row].editor}) {
        // In a plain row the field and the editor are the same widget; it is then set twice to the
        // same value, which changes nothing.
        if (widget)
            widget->setVisible(visible);
    }
}

QWidget *DeviceEdit::GetRowLabel(DEVICE_EDIT_ROW_INDEX row) const
{
    // The renewal row lies outside the accepted range because it has no label; the range check
    // also keeps the array access within bounds.
    return row >= 0 && row < DEVICE_ROW_RENEW_CAP ? m_rows[row].label : nullptr;
}

void DeviceEdit::SetTestConnectEnabled(const bool &enabled)
{
    // Before the build there is no panel, and the request is dropped rather than remembered, so it
    // has to be made again after SigUiInited.
    if (m_testPanel)
        m_testPanel->setEnabled(enabled);
}

void DeviceEdit::SetRenewCapVisible(const bool &visible)
{
    // As with the test panel, a call before the build has no later effect.
    if (m_renewPanel)
        m_renewPanel->setVisible(visible);
}

// The fallback is an invalid value, which converts to 0, so a missing list and a missing choice
// give the same answer.
int DeviceEdit::SourceType() const
{
    return m_sourceType ? m_sourceType->GetCurrentData(QVariant()).toInt() : 0;
}

// Gives the brand's item data, which the code compares and sends, rather than the name on display;
// empty before the build.
QString DeviceEdit::BrandData() const
{
    return m_brand ? m_brand->GetCurrentData(QVariant()).toString() : QString();
}

// ---- Validation ------------------------------------------------------------------------

void DeviceEdit::UpdateValidate()
{
    if (!m_uiInited)
        return;
    // Each field runs the check of its focus-out and shows its status.
    for (BorvLineEdit *edit : {m_name, m_password, m_ip, m_port})
        edit->Validate();
    // Each box has two checks, that of the line edit inside it and its own ValidateValue, and both
    // are run so that their statuses agree with the present text.
    for (BorvEditableComboBox *box : {m_brand, m_model}) {
        if (auto *edit = qobject_cast<BorvLineEdit *>(box->lineEdit()))
            edit->Validate();
        box->ValidateValue();
    }
}

// Checks just the fields that a camera search fills in. The name and the password keep the status
// they had, so picking a found camera does not raise messages on fields the user has not come to
// yet.
void DeviceEdit::UpdateCamSearchValidate()
{
    if (!m_uiInited)
        return;
    for (BorvLineEdit *edit : {m_ip, m_port})
        edit->Validate();
    for (BorvEditableComboBox *box : {m_brand, m_model}) {
        if (auto *edit = qobject_cast<BorvLineEdit *>(box->lineEdit()))
            edit->Validate();
        box->ValidateValue();
    }
}

bool DeviceEdit::IsLegal()
{
    if (!m_uiInited)
        return false;
    // Brings the statuses up to date first, so that the IsLegal calls below judge the present
    // texts and not those of an earlier check.
    UpdateValidate();
    // isHidden reports whether the row itself was hidden. While the whole page is out of sight the
    // answer stays the same, whereas isVisible would turn false and skip the checks.
    auto shown = [this](DEVICE_EDIT_ROW_INDEX row) { return !m_rows[row].field->isHidden(); };
    bool legal = !shown(DEVICE_ROW_NAME) || m_name->IsLegal();
    // A hidden or disabled address or port (a file source, a cloud camera) is none the user
    // could mend: it does not lock the page.
    if (shown(DEVICE_ROW_IP) && m_ip->isEnabled())
        legal = legal && m_ip->IsLegal();
    if (shown(DEVICE_ROW_PORT) && m_port->isEnabled())
        legal = legal && m_port->IsLegal();
    // Brand and model count whether or not their rows are shown.
    legal = legal && m_brand->IsLegal() && m_model->IsLegal();
    const std::pair<DEVICE_EDIT_ROW_INDEX, BorvLineEdit *> optional[] = {
        {DEVICE_ROW_USER, m_user},
        {DEVICE_ROW_PASSWORD, m_password},
        {DEVICE_ROW_CLIENT_ID, m_clientId},
        {DEVICE_ROW_CLIENT_SECRET, m_clientSecret}};
    // These rows count while they are shown; a hidden one cannot lock the page with a value the
    // user does not see.
    for (const auto &entry : optional) {
        if (shown(entry.first))
            legal = legal && entry.second->IsLegal();
    }
    // The stream path matters for a user-defined camera with an RTSP or HTTP source. With a file
    // source the path comes from the chooser, so there is no typed text to check.
    if (BrandData() == QLatin1String(kUserVendor)) {
        const int type = SourceType();
        if (type == kSourceRtsp || type == kSourceHttp) {
            m_path->Validate();
            legal = legal && m_path->IsLegal();
        }
    }
    return legal;
}

// Narrower than IsLegal: it covers what a request to the camera needs, so an empty camera name
// does not stop a connection test. It returns at the first field that fails, and the fields after
// that one are not checked.
bool DeviceEdit::ValidateCapRefreshParams()
{
    if (!m_uiInited)
        return false;
    if (!m_rows[DEVICE_ROW_IP].field->isHidden() && m_ip->isEnabled() && Failed(m_ip))
        return false;
    if (m_port->isEnabled() && !m_port->isHidden() && Failed(m_port))
        return false;
    if ((!m_brand->isHidden() && !m_brand->IsLegal()) || (!m_model->isHidden() && !m_model->IsLegal()))
        return false;
    // Reached once address, port, brand and model have passed; a camera without a shown stream
    // path needs nothing more.
    if (BrandData() != QLatin1String(kUserVendor) || m_rows[DEVICE_ROW_SOURCE_PATH].field->isHidden())
        return true;
    return !Failed(m_path);
}

// Marks the fields as passing without running a check. Reset calls it last so that the emptied
// fields do not keep messages about their former contents.
void DeviceEdit::ResetLegal()
{
    if (!m_uiInited)
        return;
    for (BorvLineEdit *edit : {m_name, m_ip, m_port, m_user, m_password, m_clientId, m_clientSecret})
        edit->SetStatus(true, QString(), false);
    m_brand->SetStatus(true);
    m_model->SetStatus(true);
}

bool DeviceEdit::IsLocked()
{
    InitUi();
    bool locked = false;
    // A failed refresh locks the page for one call: the flag is set back here, so the next call
    // depends on the fields alone. The field check still runs in that first call, which brings
    // their statuses up to date.
    if (!m_capRefreshSuccess) {
        m_capRefreshSuccess = true;
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Last refresh is failed, page locked");
        locked = true;
    }
    if (!IsLegal()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Some field is not legal, page locked");
        return true;
    }
    return locked;
}

// ---- State -----------------------------------------------------------------------------

QString DeviceEdit::GetUserDefinedPath()
{
    if (!m_uiInited)
        return QString();
    // A chosen file's full path is in the label's empty text, because its visible text is just the
    // file name.
    return SourceType() == kSourceFile ? m_file->GetEmptyText() : m_path->text();
}

void DeviceEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state[QStringLiteral("name")] = m_name->text();
    state[QStringLiteral("ip")] = m_ip->text();
    state[QStringLiteral("port")] = m_port->text();
    // Brand, model and firmware are saved as item data, while most other lists are saved by their
    // shown text. Revert depends on this: it looks the firmware up by data but the channel by
    // text.
    state[QStringLiteral("vendor")] = m_brand->currentData(Qt::UserRole);
    state[QStringLiteral("model")] = m_model->currentData(Qt::UserRole);
    state[QStringLiteral("firmware")] = m_firmware->GetCurrentData(QString());
    state[QStringLiteral("videoMode")] = m_videoMode->currentText();
    state[QStringLiteral("mountType")] = m_mountType->currentText();
    // The code the text stands for, kept as item data: a language switch does not change it.
    const QVariant mountCode = m_mountType->currentData(Qt::UserRole);
    // If the selected item carries no integer code, a code left by an earlier save is removed; it
    // would belong to a mount type that is no longer selected.
    if (mountCode.type() == QVariant::Int)
        state[QStringLiteral("mountTypeCode")] = mountCode;
    else
        state.remove(QStringLiteral("mountTypeCode"));
    state[QStringLiteral("channel")] = m_channel->currentText();
    state[QStringLiteral("videoType")] = m_videoFormat->currentText();
    state[QStringLiteral("audioType")] = m_audioFormat->currentText();
    state[QStringLiteral("tvStandard")] = m_tvStandard->currentText();
    state[QStringLiteral("streamingType")] = SourceType();
    state[QStringLiteral("userDefinePath")] = GetUserDefinedPath();
    state[QStringLiteral("userName")] = m_user->text();
    state[QStringLiteral("password")] = m_password->text();
    state[QStringLiteral("camClientId")] = m_clientId->text();
    state[QStringLiteral("camClientSecret")] = m_clientSecret->text();
    const int type = SourceType();
    // Replaces the four values saved above with those in the path. A path text of host:554/live
    // thus saves host as address and 554 as port, whatever the separate fields contain. This has
    // to stay behind the plain assignments, which would otherwise overwrite it.
    if (m_editor->IsCurrentCameraUserDefined() && (type == kSourceRtsp || type == kSourceHttp)) {
        const StreamPathParts parts = StreamPathParts::Parse(m_path->text(), type);
        state[QStringLiteral("ip")] = parts.host;
        state[QStringLiteral("port")] = parts.port;
        state[QStringLiteral("userName")] = parts.user;
        state[QStringLiteral("password")] = parts.password;
    }
}

void DeviceEdit::SaveCurrentState()
{
    SaveState(m_currentState);
}

// Takes the baseline and then lets IsDirty read the fields again. A difference at this point means
// a field does not read the same twice, and it is logged as an error without further action.
void DeviceEdit::SaveOriginalState()
{
    SaveState(m_originalState);
    const bool dirty = IsDirty();
    if (dirty)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Is dirty is true right after data initialized");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Dirty value after data init: '%d'", dirty ? 1 : 0);
}

// Also refreshes m_currentState, the snapshot that Revert goes back to.
QHash<QString, QVariant> DeviceEdit::ExportState()
{
    InitUi();
    SaveCurrentState();
    return m_currentState;
}

bool DeviceEdit::CompareStateString(QString key)
{
    // Compared as strings because one key can hold different types: the port is the field's text
    // or the number parsed from the path, and "554" equals 554 this way. A missing key equals an
    // empty value.
    const QString original = m_originalState.value(key).toString();
    const QString current = m_currentState.value(key).toString();
    if (original == current)
        return false;
    // The level is tested first, so nothing is prepared for a message that would not be written.
    // For a secret key the message names the key but leaves both values empty.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3)) {
        const bool secret = IsSecretKey(key);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "state '%s' is different, (ori, cur) = ('%s', '%s')",
                 qUtf8Printable(key), secret ? "" : qUtf8Printable(original),
                 secret ? "" : qUtf8Printable(current));
    }
    return true;
}

bool DeviceEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = false;
    // The comparison stands to the left of ||, so it runs for each key even after a difference has
    // been found, and the journal gets all the differing keys.
    for (const char *key : kDirtyKeys)
        dirty = CompareStateString(QLatin1String(key)) || dirty;
    return dirty;
}

// Goes back to the current snapshot, not to the original one: the selected list returns to what it
// held when SaveCurrentState last ran. Indices without a case are logged and change nothing.
void DeviceEdit::Revert(CAMERA_EDITOR_IDX index)
{
    if (!m_uiInited)
        return;
    switch (index) {
        case EDITOR_IDX_FIRMWARE: {
            const QVariant value = m_currentState.value(QStringLiteral("firmware"));
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Revert firmware to '%s'",
                     qUtf8Printable(value.toString()));
            // Keeps the restored choice from reaching the list's listeners as if the user had made
            // it. The blocker works until the end of this case's braces.
            BorvSignalBlocker blocker(m_firmware);
            m_firmware->SelectByData(value, 0);
            break;
        }
        case EDITOR_IDX_VIDEO_MODE: {
            const QVariant value = m_currentState.value(QStringLiteral("videoMode"));
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Revert video mode to '%s'",
                     qUtf8Printable(value.toString()));
            // The snapshot holds the mode's text: a mode whose item data differs from its text
            // is found by its text.
            BorvSignalBlocker blocker(m_videoMode);
            // With -1 as the fallback a failed search shows as a negative result, and the search
            // by text can follow. A fallback of 0 would settle on the first entry before the text
            // had been tried.
            if (m_videoMode->SelectByData(value, -1) < 0)
                m_videoMode->SelectByText(value.toString(), 0);
            break;
        }
        case EDITOR_IDX_TV_STANDARD: {
            const QString value = m_currentState.value(QStringLiteral("tvStandard")).toString();
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Revert tv standard to '%s'", qUtf8Printable(value));
            m_tvStandard->SelectByText(value, 0);
            break;
        }
        case EDITOR_IDX_CHANNEL: {
            const QString value = m_currentState.value(QStringLiteral("channel")).toString();
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Revert channel to '%s'", qUtf8Printable(value));
            m_channel->SelectByText(value, 0);
            break;
        }
        case EDITOR_IDX_MOUNT_TYPE: {
            const QString value = m_currentState.value(QStringLiteral("mountType")).toString();
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Revert mount type to '%s'", qUtf8Printable(value));
            m_mountType->SelectByText(value, 0);
            break;
        }
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled index in revert '%d'",
                     static_cast<int>(index));
            break;
    }
}

// Empties the form through the editor's commands instead of writing to the widgets, then returns
// rows, statuses and size to those of a fresh form.
void DeviceEdit::Reset()
{
    if (!m_uiInited)
        return;
    // Drops commands that are still waiting, which would otherwise be executed together with the
    // clearing ones.
    m_editor->ClearCommands();
    // The elements of a braced list are evaluated from left to right and added in that order, so
    // the vendor is cleared ahead of the model and the firmware. The objects are handed to the
    // editor and not deleted here.
    for (AbstractCamEditCmd *cmd : std::initializer_list<AbstractCamEditCmd *>{
             new CmdVendorClear, new CmdNameClear, new CmdIpClear, new CmdPortClear, new CmdModelClear,
             new CmdFirmwareClear, new CmdVideoModeClear, new CmdSourceTypeClear, new CmdSourcePathStmClear,
             new CmdSourcePathFileClear, new CmdTvClear, new CmdMountClear, new CmdUserClear,
             new CmdPasswordClear, new CmdChannelClear, new CmdClientIdClear, new CmdClientSecretClear,
             new CmdVideoClear, new CmdAudioClear})
        m_editor->AddCommand(cmd);
    m_editor->ExecuteAll();
    // Follows ExecuteAll, so that rows or statuses changed by the commands are put right as well.
    HideFields();
    ResetLegal();
    m_form->adjustSize();
}

// Refills the model list after the brand has changed without a user action. The steps depend on
// their order: old entries out, new ones in, then the selection among the new ones.
void DeviceEdit::ReloadModelList()
{
    // A copy of the executor's present parameters with another source, so the rest of the context
    // stays as it was. It is set before ExecuteAll, when the commands need it.
    CamEditCmdParams params = m_editor->GetCmdExecutor()->GetCmdParams();
    params.capSource = CMD_SOURCE_CAP_INFO;
    m_editor->ClearCommands();
    m_editor->AddCommand(new CmdModelClear);
    m_editor->AddCommand(new CmdModelLoad);
    m_editor->AddCommand(new CmdModelSelect(CMD_SOURCE_CAP_INFO));
    m_editor->GetCmdExecutor()->SetCmdParams(params);
    m_editor->ExecuteAll();
}

// Gathers what a request to the camera needs from the fields as they stand now. Before the build
// it returns default parameters. Later blocks overwrite earlier ones, so their order decides which
// source of a value wins.
CapRefreshParams DeviceEdit::GetCapRefreshParams()
{
    CapRefreshParams params;
    if (!m_uiInited)
        return params;
    // The widgets come through the editor and are cast to the expected type. A null or a widget of
    // another type ends up as an empty text or type 0 instead of a failed access.
    auto *format = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    auto *typeBox = qobject_cast<BorvComboBox *>(m_editor->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
    auto *pathEdit = qobject_cast<BorvLineEdit *>(m_editor->GetEditor(EDITOR_IDX_SOURCE_PATH, {}));
    auto *fileLabel = qobject_cast<BorvElideLabel *>(m_editor->GetEditor(EDITOR_IDX_SOURCE_FILE, {}));
    const QString path = pathEdit ? pathEdit->text() : QString();
    const QString file = fileLabel ? fileLabel->GetEmptyText() : QString();
    const int type = typeBox ? typeBox->GetCurrentData(QVariant()).toInt() : 0;

    // Defaults for the case that no video format is chosen or no capability information is loaded;
    // otherwise the protocol comes from the capabilities of the chosen format.
    params.streamingType = QStringLiteral("RTSP");
    params.videoType = QStringLiteral("H.264");
    if (format && !format->currentText().isEmpty() && m_editor->GetCapInfo()) {
        params.streamingType = m_editor->GetCapInfo()->GetVideoStmProtocol(format->currentText());
        params.videoType = format->currentText();
    }
    params.crvId = m_editor->GetCrvId();
    // With a crvId of 0 the editor's own camera id is sent, with any other the id from
    // GetCamIdOnRec.
    params.camId = params.crvId != 0 ? m_editor->GetCamIdOnRec() : m_editor->GetCamId();
    const QString vendor = BrandData();
    if (IsNetatmoCamera(vendor)) {
        // A cloud camera is reached by its client identity.
        params.ip = QStringLiteral("%1,%2").arg(m_clientId->text(), m_clientSecret->text());
        // 443 is the standard HTTPS port; the port field is not read for such a camera.
        params.port = 443;
    } else {
        params.ip = m_ip->text();
        // A text that is no number becomes 0.
        params.port = m_port->text().toInt(nullptr, 10);
    }
    params.vendor = vendor;
    params.model = m_model->GetCurrentData(QString()).toString();
    params.firmware = m_firmware->GetCurrentData(QString()).toString();
    params.channel = m_channel->currentText();
    params.user = m_user->text();
    params.password = m_password->text();
    params.sourcePath = type == kSourceFile ? file : path;
    // Comes last because it overrides: with a shown stream path, the address, login, path and
    // streaming type taken from it replace what was set above. If the path row is hidden, the
    // values from the separate fields and the chosen file stand.
    if (m_editor->IsCurrentCameraUserDefined() && !m_rows[DEVICE_ROW_SOURCE_PATH].field->isHidden()) {
        const StreamPathParts parts = StreamPathParts::Parse(path, type);
        params.ip = parts.host;
        params.port = parts.port;
        params.user = parts.user;
        params.password = parts.password;
        params.sourcePath = parts.path;
        params.streamingType = type == kSourceRtsp ? QStringLiteral("RTSP") : QStringLiteral("HTTP");
    }
    return params;
}

void DeviceEdit::UpdateUniqueNameList()
{
    // The rule is attached to the name field, so the page has to exist first.
    InitUi();
    // Asked at each check against the list as it stands: opening gathers no names.
    m_name->SetUniqueTextList(QStringList(), false);
    // The camera's ids are read at this call, so it has to be repeated when the editor turns to
    // another camera.
    m_name->SetUniqueTextRule(
        DeviceEditRules::TakenNameRule(GlobalStore::GetSrcList(), m_editor->GetCrvId(), m_editor->GetCamId()));
}

void DeviceEdit::UpdateUniqueFolderNameList(QString folder)
{
    if (!m_uiInited)
        return;
    // A copy of the server's data as it is now; changes made later reach the name field only with
    // another call.
    const BorvSrcInfo set = GlobalStore::GetSrcList()->GetServSrcInfo(m_editor->GetCrvId());
    m_name->SetUniqueFolderList(DeviceEditRules::UniqueFolders(set, m_editor->GetCamId()), folder);
}

// ---- Connection test and snapshot ----------------------------------------------------------

ConnectionTester *DeviceEdit::Tester()
{
    if (!m_tester) {
        m_tester = new ConnectionTester(this);
        connect(m_tester, &ConnectionTester::SigTested, this, &DeviceEdit::SlotConnectionTested);
        connect(m_tester, &ConnectionTester::SigUserDefineCapTested, this,
                &DeviceEdit::SlotUserDefineCapTested);
    }
    return m_tester;
}

// Created after the first successful test from the button, since a silent test loads no snapshot.
SnapshotLoader *DeviceEdit::Loader()
{
    if (!m_loader) {
        m_loader = new SnapshotLoader(this, m_editor->GetCrvId());
        connect(m_loader, &SnapshotLoader::SigLoaded, this, &DeviceEdit::SlotSnapshotLoaded);
    }
    return m_loader;
}

// One object serves both the renewal and the update; the two signals keep their answers apart.
CapRenewer *DeviceEdit::Renewer()
{
    if (!m_renewer) {
        m_renewer = new CapRenewer(this);
        connect(m_renewer, &CapRenewer::SigCapRenewed, this, &DeviceEdit::SlotCapRenewed);
        connect(m_renewer, &CapRenewer::SigCapUpdated, this, &DeviceEdit::SlotCapUpdated);
    }
    return m_renewer;
}

// Starts a test from code instead of the button. The flag makes SlotConnectionTested answer with
// the signal alone: no panel state, message box or snapshot.
void DeviceEdit::TestConn()
{
    m_silentTest = true;
    SlotTestConnect();
}

void DeviceEdit::SlotTestConnect()
{
    // A failing field stops the test before any request is made, and its status tells the user
    // why.
    if (!ValidateCapRefreshParams())
        return;
    const CapRefreshParams params = GetCapRefreshParams();
    // A user-defined camera takes the longer way: SlotUserDefineCapTested starts the connection
    // test once the source has been examined.
    if (m_editor->IsCurrentCameraUserDefined())
        Tester()->TestUserDefineCap(params);
    else
        Tester()->TestConnection(params);
    // The panel shows progress only for a test the user started; an old tooltip is removed so that
    // it does not describe the new run.
    if (!m_silentTest) {
        m_testPanel->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
        m_testPanel->GetSyncingWidget()->setToolTip(QString());
    }
}

void DeviceEdit::SlotUserDefineCapTested(Json::Value json)
{
    // Sent before the second stage, so a listener can still change fields; the parameters below
    // are gathered again and include such changes.
    emit SigUserDefinedCapTested(json);
    // A user-defined camera is tested in two stages: its source, then the connection.
    Tester()->TestConnection(GetCapRefreshParams());
}

// Counterpart of the last part of SlotSnapshotLoaded: picture hidden, placeholder shown and the
// frame property set back.
void DeviceEdit::ShowPlaceholder()
{
    m_snapshotLabel->hide();
    m_placeholder->show();
    m_snapshotFrame->setProperty("HasSnapshot", false);
    // Qt does not apply property selectors again when a property changes, so without unpolish and
    // polish the frame would keep the look of the other state.
    m_snapshotFrame->style()->unpolish(m_snapshotFrame);
    m_snapshotFrame->style()->polish(m_snapshotFrame);
}

void DeviceEdit::SlotConnectionTested(const QString &error)
{
    if (m_silentTest) {
        // Cleared before the signal: a listener may start the next silent test from its slot, and
        // clearing afterwards would make that one behave like a test from the button.
        m_silentTest = false;
        emit SigConnectionTested(error);
        return;
    }
    // A failed test also removes an earlier snapshot, which could come from other settings. The
    // panel and the listeners are served before the message box opens.
    if (!error.isEmpty()) {
        ShowPlaceholder();
        m_testPanel->SetSyncState(BorvSyncPanel::SYNC_IDLE);
        m_testPanel->GetSyncingWidget()->setToolTip(QString());
        emit SigConnectionTested(error);
        BorvMsgWidget::ShowMsgBox(this, error, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    m_testPanel->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
    m_testPanel->GetSyncingWidget()->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_conn_test_ok)));
    emit SigConnectionTested(QString());
    // The fields are read again for the snapshot, so it follows what they contain when the test
    // has succeeded.
    Loader()->LoadSnapshot(GetCapRefreshParams());
}

void DeviceEdit::SlotSnapshotLoaded(const QString &error, const QImage &image)
{
    // The frame keeps what it shows, and the user gets no message; the connection test itself has
    // already been reported as successful.
    if (!error.isEmpty() || image.isNull()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Load snapshot failed");
        return;
    }
    // Scaled to the frame in device pixels, so that the picture stays sharp at every scale.
    const qreal ratio = devicePixelRatioF();
    const QSize frame = m_snapshotFrame->size();
    // Example with a frame of 320 by 240 at ratio 2 and a picture of 1920 by 1080: the target is
    // 640 by 480, keeping the shape gives 640 by 360, and the shown size below is 320 by 180. The
    // label is centred, which leaves 30 pixels of frame above and below.
    QImage scaled = image.scaled(qRound(frame.width() * ratio), qRound(frame.height() * ratio),
                                 Qt::KeepAspectRatio, Qt::FastTransformation);
    // Tells Qt that the pixels are already device pixels; without it the picture would be drawn at
    // twice the intended size at ratio 2.
    scaled.setDevicePixelRatio(ratio);
    const QSize shown(qRound(scaled.width() / ratio), qRound(scaled.height() / ratio));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Snapshot widget size = [%d, %d]", frame.width(),
             frame.height());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Displayed image size = [%d, %d]", shown.width(),
             shown.height());
    // Switches the frame to the style rule without a border; as in ShowPlaceholder the style has
    // to be applied again by hand.
    m_snapshotFrame->setProperty("HasSnapshot", true);
    m_snapshotFrame->style()->unpolish(m_snapshotFrame);
    m_snapshotFrame->style()->polish(m_snapshotFrame);
    m_snapshotLabel->setFixedSize(shown);
    m_snapshotLabel->setPixmap(QPixmap::fromImage(scaled));
    m_placeholder->hide();
    m_snapshotLabel->show();
}

// ---- Capability renewal and update ---------------------------------------------------------

void DeviceEdit::SlotRenewCap()
{
    if (!ValidateCapRefreshParams())
        return;
    // The answer comes to SlotCapRenewed, which takes the panel out of the syncing state on
    // success and on failure.
    Renewer()->RenewCap(GetCapRefreshParams());
    m_renewPanel->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
    m_renewPanel->GetSyncingWidget()->setToolTip(QString());
}

void DeviceEdit::SlotCapRenewed(const bool &needUpdate, const QString &error)
{
    // On an error SigCapRenewed is not sent and needUpdate is not looked at, so listeners hear of
    // successful renewals alone.
    if (!error.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, error, ICON_TYPE_NONE, MSG_BTNS_OK);
        m_renewPanel->SetSyncState(BorvSyncPanel::SYNC_IDLE);
        m_renewPanel->GetSyncingWidget()->setToolTip(QString());
        return;
    }
    m_renewPanel->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
    m_renewPanel->GetSyncingWidget()->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_cam_cap_load)));
    emit SigCapRenewed(needUpdate);
}

// Unlike the renewal, the update shows its progress outside the form: a signal carries the loading
// text, and SlotCapUpdated sends the one that follows it.
void DeviceEdit::SlotUpdateCap()
{
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
    Renewer()->UpdateCap(GetCapRefreshParams());
}

void DeviceEdit::SlotCapUpdated(const QString &error)
{
    // Sent before the result and whatever the error, so the loading text does not stay after a
    // failed update.
    emit SigSetStatusWidget(3, QString(), 2, 0);
    emit SigCapUpdated(error);
}

// ---- Camera search -------------------------------------------------------------------------

void DeviceEdit::SlotShowCamSearch()
{
    auto *dialog = new CamSearchDialog();
    connect(dialog, &CamSearchDialog::SigCameraSelected, this, &DeviceEdit::OnCameraSearchSelected);
    // If the editor has a wrapper window, the dialog is shown over that one; without it the editor
    // window itself is used.
    BorvBaseWindow *over = m_editor->GetWrapperWin();
    dialog->ShowAsModalWindow(over ? over : m_editor);
}

void DeviceEdit::OnCameraSearchSelected(const CamSearchData &data)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Camera search select: ip = '%s', mac = '%s', vendor = '%s', model = '%s', port = '%s', "
             "nativeintegrated = '%d'",
             qUtf8Printable(data.ip), qUtf8Printable(data.mac), qUtf8Printable(data.vendor),
             qUtf8Printable(data.model), qUtf8Printable(QString::number(data.port)),
             data.nativeIntegrated ? 1 : 0);
    // An ONVIF device gets the generic model in place of the name it reports; the selection and
    // the signal below both use the replaced name.
    const QString model = IsOnvifCamera(data.vendor) ? QStringLiteral("Generic_ONVIF") : data.model;
    const QString port = QString::number(data.port);
    ApplyCamSearchData(data.ip, port, data.vendor, model);
    // Needed because the values were written with signals blocked; the checks now give the filled
    // fields their status.
    UpdateCamSearchValidate();
    // One signal stands for the whole change and is sent after the form is complete. It carries
    // the display names of vendor and model, not the raw names of the search result.
    emit SigCamSearchApplied(data.ip, port, CamCapUtils::MapVendorDisplayName(data.vendor),
                             CamCapUtils::MapModelDisplayName(data.vendor, model),
                             data.nativeIntegrated ? 1 : 0);
}

// Writes address, port, brand and model as one step. The blockers keep listeners from reacting to
// a half-filled form, for example a new address with the old brand, and they stay in force until
// the method returns.
void DeviceEdit::ApplyCamSearchData(const QString &ip, const QString &port, const QString &vendor,
                                    const QString &model)
{
    InitUi();
    BorvSignalBlocker ipBlocker(m_ip);
    BorvSignalBlocker portBlocker(m_port);
    BorvSignalBlocker brandBlocker(m_brand);
    m_ip->setText(ip);
    m_port->setText(port);
    m_brand->SelectByText(CamCapUtils::MapVendorDisplayName(vendor), -1);
    // Stands between brand and model on purpose: the entries are replaced here, so a model
    // selected earlier would be lost.
    ReloadModelList();
    // Blocked from here on, so that the reload above still works with the model list's signals.
    BorvSignalBlocker modelBlocker(m_model);
    m_model->SelectByText(CamCapUtils::MapModelDisplayName(vendor, model), 0);
}

// ---- File source ---------------------------------------------------------------------------

void DeviceEdit::SlotOpenFileSelectWin()
{
    auto *chooser = new CustWallpaperWin(DIR_LIST_MP4, m_editor->GetCrvId());
    // Nothing here keeps the chooser, so it deletes itself when it is closed; the chosen path
    // arrives through the signal.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &CustWallpaperWin::SigMp4Selected, this, &DeviceEdit::SlotSetMp4Path);
    OpenModalWin(this, chooser);
}

void DeviceEdit::SlotSetMp4Path(const QString &path)
{
    if (!m_uiInited)
        return;
    // Keeps the path with its prefix where GetUserDefinedPath and GetCapRefreshParams read it: for
    // /a/b.mp4 the empty text is file:/a/b.mp4. The visible text set next is only for the user.
    m_file->SetEmptyText(QStringLiteral("file:") + path);
    m_file->setText(DeviceEditRules::FileNameOfPath(path));
}

// ---- Footnote ------------------------------------------------------------------------------

void DeviceEdit::SetFootnote(const QString &text)
{
    if (!m_uiInited)
        return;
    // An empty text hides the label, so it takes no room below the form.
    if (text.isEmpty()) {
        m_footnote->hide();
        return;
    }
    m_footnote->SetFootnote(text);
    m_footnote->show();
}

void DeviceEdit::SlotUpdateFootnote(CameraCapInfo *capInfo)
{
    if (!m_uiInited)
        return;
    // A user-defined camera's note depends on its source type, so the capability information
    // passed in is not used for it.
    if (BrandData() == QLatin1String(kUserVendor)) {
        SlotUpdateUserDefineFootnote();
        return;
    }
    // Without capability information the text is empty, and SetFootnote then removes the note of
    // the camera chosen before.
    SetFootnote(capInfo
                    ? ParseFootnote(capInfo->GetCamDeviceCap()->informationHint, QStringLiteral("DEV_INFO"))
                    : QString());
}

void DeviceEdit::SlotUpdateUserDefineFootnote()
{
    if (!m_uiInited)
        return;
    // While the source type row is hidden there is no type the user could see, so no note about it
    // is shown.
    if (m_sourceType->isHidden()) {
        SetFootnote(QString());
        return;
    }
    SetFootnote(DeviceEditRules::UserDefineFootnote(SourceType()));
}

void DeviceEdit::SlotFootnoteLinkActivated(const QString &link)
{
    // The footnote comes from the server: only web addresses open (refusals are logged).
    CamFaqSettings::OpenHelpUrl(link);
}

void DeviceEdit::SlotFootnoteLinkHovered(const QString &link)
{
    // Lets the user see the target before clicking. Qt sends an empty link when the pointer
    // leaves, which clears the tooltip again.
    m_footnote->setToolTip(link);
}
