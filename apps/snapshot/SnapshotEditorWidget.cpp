/*
 * Runs the snapshot editor window: it finds or opens the editor of a snapshot, builds the widgets,
 * and loads, stores, downloads or deletes the snapshot. SetImage is the centre: it uses a buffered
 * record if there is one, tries a local file and otherwise asks the server, and both ways hand the
 * picture to SetContent. Edits gather in m_editedImage and m_changeFlags, from which UpdateButtons
 * derives the button states; a successful store makes the edited picture the new base. Mask()
 * blocks input while a picture or a store is awaited, and the callbacks lift it.
 */
#include "apps/snapshot/SnapshotEditorWidget.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QModelIndex>
#include <QPushButton>
#include <QResizeEvent>

#include "apps/snapshot/SnapshotEditorIcons.h"
#include "apps/snapshot/SnapshotImgWidget.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvIconButton.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotEditorWidgetFile {

// Returns a reference to a static, so SetLocalSnapshotFolder can replace the folder for all
// editors at run time. An empty folder turns the local loading off in LoadLocalImage.
QString &LocalFolder()
{
    static QString folder = QStringLiteral("/var/packages/Vantory/target/@wardex/@Snapshot");
    return folder;
}

// A missing member or one of another type gives an empty text, so a malformed record does not stop
// the loading.
QString Text(const Json::Value &record, const char *name)
{
    const Json::Value &value = VTRYJson::MemberOrNull(record, name);
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

// As with Text, a value of another type or outside the range of int gives the fallback.
int Int(const Json::Value &record, const char *name, int fallback)
{
    const Json::Value &value = VTRYJson::MemberOrNull(record, name);
    return value.isInt() ? value.asInt() : fallback;
}

// The transparent icon-only look of the bar buttons, with a soft hover.
const char kBarButtonStyle[] =
    "QPushButton{background-color: transparent; border: 0px; padding: 0px; outline: none; border-radius: "
    "4px;}"
    "QPushButton:hover:!pressed{background-color: rgba(0, 0, 0, 18);}"
    "QPushButton:pressed{background-color: rgba(0, 0, 0, 36);}";

}  // namespace SnapshotEditorWidgetFile

// ---- Registry and opening -------------------------------------------------------------------

QHash<int, QPointer<SnapshotEditorWidget>> &SnapshotEditorWidget::Registry()
{
    // Maps the id an editor was opened with to the editor; moving to another snapshot does not
    // change the key. QPointer turns null when the editor is destroyed, so an entry has to be
    // tested before use.
    static QHash<int, QPointer<SnapshotEditorWidget>> registry;
    return registry;
}

SnapshotEditorWidget *SnapshotEditorWidget::FindEditor(int snapshotId)
{
    const auto found = Registry().constFind(snapshotId);
    return found == Registry().constEnd() ? nullptr : found.value().data();
}

void SnapshotEditorWidget::SetLocalSnapshotFolder(const QString &folder)
{
    SnapshotEditorWidgetFile::LocalFolder() = folder;
}

QString SnapshotEditorWidget::GetLocalSnapshotFolder()
{
    return SnapshotEditorWidgetFile::LocalFolder();
}

SnapshotEditorWidget *SnapshotEditorWidget::GetEditorForSnapshot(QWidget *parent, int snapshotId, int crvId,
                                                                 const Json::Value &filterRule,
                                                                 bool noNavigate)
{
    // An editor already registered for the id comes to the front and keeps its own filter rule and
    // navigation setting; the arguments given here are not applied to it.
    if (SnapshotEditorWidget *open = FindEditor(snapshotId)) {
        open->Show(nullptr);
        open->raise();
        return open;
    }
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    // The editor opens on the screen under the mouse; the screen of the parent's window is the
    // second choice.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvAppWindow *anchor = parent ? GetAppWindow(parent) : nullptr;
    if (!screen && anchor) {
        screen = anchor->GetScreen();
    }
    auto *editor = qobject_cast<SnapshotEditorWidget *>(windows->CreateApp(
        screen, APP_SNAPSHOT_EDITOR, crvId, anchor ? static_cast<QWidget *>(anchor) : parent));
    if (!editor) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_INFO, "No editor window for snapshot %d", snapshotId);
        return nullptr;
    }
    editor->Register(snapshotId);
    editor->Mask();
    // The filter rule and the navigation setting have to be in place before SetImage, since it may
    // at once request the list of neighbours with them.
    editor->m_filterRule = filterRule;
    editor->m_noNavigate = noNavigate;
    editor->SetSnapshotId(snapshotId);
    if (snapshotId >= 0) {
        editor->SetImage(snapshotId);
    }
    editor->Show(nullptr);
    editor->raise();
    return editor;
}

SnapshotEditorWidget *SnapshotEditorWidget::GetEditorForSnapshot(QWidget *parent, const QModelIndex &index,
                                                                 int crvId, const Json::Value &filterRule,
                                                                 bool noNavigate)
{
    return GetEditorForSnapshot(parent, index.data(SNAPSHOT_ROLE_ID).toInt(), crvId, filterRule, noNavigate);
}

// Reaches only the editors open at the moment, so it has to be called again after a new one is
// opened. Qt::UniqueConnection keeps a repeated call from delivering the signal twice to the same
// slot.
void SnapshotEditorWidget::ConnectRefreshSignal(QObject *receiver, const char *slot)
{
    for (const QPointer<SnapshotEditorWidget> &editor : Registry()) {
        if (editor) {
            connect(editor.data(), SIGNAL(SigReLoad(bool)), receiver, slot, Qt::UniqueConnection);
        }
    }
}

// Moves this editor's entry to a new id. The old entry is erased only if it still names this
// editor, because a later insert under the same id replaces the value, and the entry then belongs
// to another window.
void SnapshotEditorWidget::Register(int snapshotId)
{
    if (m_registered) {
        const auto found = Registry().find(m_initialId);
        if (found != Registry().end() && found.value() == this) {
            Registry().erase(found);
        }
    }
    m_initialId = snapshotId;
    m_registered = true;
    Registry().insert(snapshotId, this);
}

void SnapshotEditorWidget::LaunchCustom(const Json::Value &launch)
{
    // A desktop shortcut's editor entry: {"param": {"snapshotId": id}}, one snapshot.
    const Json::Value &param = VTRYJson::MemberOrNull(launch, "param");
    // A launch entry without a usable id gives -1, the value for no snapshot.
    const int id = SnapshotEditorWidgetFile::Int(param, "snapshotId", -1);
    SnapshotEditorWidget *open = FindEditor(id);
    if (open && open != this) {
        // The rule of GetEditorForSnapshot: the editor already open for the snapshot comes up
        // and this new window goes away.
        open->Show(nullptr);
        open->raise();
        hide();
        SlotClose();
        return;
    }
    Register(id);
    Mask();
    m_filterRule = Json::Value();
    // Set before SetImage and ShowEmptyPanel, because the first reads it to decide on the
    // navigation and the second to choose the text of the hint.
    m_noNavigate = true;
    SetSnapshotId(id);
    if (id >= 0) {
        SetImage(id);
    } else {
        ShowEmptyPanel();
        // No picture request is sent in this case, so no callback would lift the mask.
        UnMask();
    }
}

// ---- Construction ---------------------------------------------------------------------------

SnapshotEditorWidget::SnapshotEditorWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_SNAPSHOT_EDITOR, crvId, screen, WINDOW_MARGIN_BORDER)
{
    // Not among the windows restored with the desktop (a flag cleared: the others stay).
    SetWindowFlag(GetWindowFlag() & ~int(WINDOW_FLAG_APP_STATE), false);
    // The order matters: ResetSetting and RetranslateUi use the widgets InitWidget creates, and
    // the signals come last so that no slot runs on a half-built window.
    InitWidget();
    ResetSetting(true);
    RetranslateUi();
    InitSignal();
}

SnapshotEditorWidget::~SnapshotEditorWidget()
{
    if (m_registered) {
        const auto found = Registry().find(m_initialId);
        // Another editor registered under the same id since then keeps its entry.
        if (found != Registry().end() && (found.value() == this || found.value().isNull())) {
            Registry().erase(found);
        }
    }
}

// The slot is a SLOT() string; with nullptr the caller connects the button itself. The button
// starts disabled and gets its state later from UpdateButtons or the navigation methods.
QPushButton *SnapshotEditorWidget::NewBarButton(const QString &icon, const char *slot)
{
    auto *button = new BorvIconButton(m_buttonBar);
    button->setObjectName(icon);
    button->setFixedSize(32, 32);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(SnapshotEditorIcons::Icon(icon));
    button->setIconSize(QSize(24, 24));
    button->setStyleSheet(QString::fromLatin1(SnapshotEditorWidgetFile::kBarButtonStyle));
    if (slot) {
        connect(button, SIGNAL(clicked()), this, slot);
    }
    button->setEnabled(false);
    return button;
}

void SnapshotEditorWidget::InitWidget()
{
    const Skin *skin = GetSkinInstance();
    m_infoBar = new BorvPlayerInfoBar(GetContent());
    m_timeLabel = new QLabel(m_infoBar);
    m_timeLabel->setStyleSheet(
        QStringLiteral("QLabel{color: %1; font-size: %2px; background: transparent;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PLAYER_INFOBAR_TEXT_COLOR_BLACK).name())
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    m_infoBar->AddToInfoBar(m_timeLabel, INFO_BAR_RIGHT);

    m_content = new QWidget(GetContent());
    m_content->setObjectName(QStringLiteral("ContentWidget"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The draw widget is a child of m_content but stays out of its layout, because
    // AdjustImagePosition and MoveDrawWidget place it by hand.
    m_draw = new SnapshotImgWidget(m_content);
    m_draw->setObjectName(QStringLiteral("DrawWidget"));
    // The widget gets the address of the member and not a picture, so after an edit
    // ScaleOutputImage only has to ask for a repaint.
    m_draw->SetImagePtr(&m_editedImage);
    m_draw->hide();
    m_hint = new BorvHintPanel(m_content);
    m_hint->SetIcon(BORV_ICON_TYPE(1));
    m_hint->hide();
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_hint);
    // The hint fills the area through the layout and lets the mouse through to what lies below it.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Floats over the picture at a fixed place outside the layout; UpdateButtons raises it above
    // the draw widget. The radius of 24 is half the side of 48, which makes it round.
    m_resetBtn = new BorvIconButton(m_content);
    m_resetBtn->setObjectName(QStringLiteral("btn_editor_revert"));
    m_resetBtn->setFixedSize(48, 48);
    m_resetBtn->move(17, 16);
    m_resetBtn->setFocusPolicy(Qt::NoFocus);
    m_resetBtn->setCursor(Qt::PointingHandCursor);
    m_resetBtn->setIcon(SnapshotEditorIcons::Icon(QStringLiteral("btn_editor_revert"), 32));
    m_resetBtn->setIconSize(QSize(32, 32));
    m_resetBtn->setStyleSheet(
        QStringLiteral("QPushButton{background-color: rgba(255, 255, 255, 200); border: 0px; border-radius: "
                       "24px; outline: none;}"
                       "QPushButton:hover:!pressed{background-color: rgba(255, 255, 255, 235);}"
                       "QPushButton:pressed{background-color: rgba(255, 255, 255, 160);}"));
    connect(m_resetBtn, &QAbstractButton::clicked, this, &SnapshotEditorWidget::SlotReset);
    m_resetBtn->hide();

    m_buttonBar = new QWidget(GetContent());
    m_buttonBar->setFixedHeight(48);
    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(12);
    m_previousBtn = NewBarButton(QStringLiteral("btn_editor_previous"), SLOT(SlotNavigate()));
    m_nextBtn = NewBarButton(QStringLiteral("btn_editor_next"), SLOT(SlotNavigate()));
    m_rotateLeftBtn = NewBarButton(QStringLiteral("btn_editor_rotate_left"), SLOT(SlotRotateLeft()));
    m_rotateRightBtn = NewBarButton(QStringLiteral("btn_editor_rotate_right"), SLOT(SlotRotateRight()));
    m_blurBtn = NewBarButton(QStringLiteral("btn_editor_blur"), SLOT(SlotBlurImage()));
    m_maskBtn = NewBarButton(QStringLiteral("btn_editor_blackmask"), SLOT(SlotMaskImage()));

    m_saveMenu = new BorvMenuButton(m_buttonBar);
    m_saveMenu->setObjectName(QStringLiteral("btn_editor_save"));
    m_saveMenu->SetDropDownType(-1);
    m_saveMenu->SetDrawIndicator(false);
    m_saveMenu->RemoveButtonShadow();
    m_saveMenu->setFixedSize(32, 32);
    m_saveMenu->setFocusPolicy(Qt::NoFocus);
    m_saveMenu->setCursor(Qt::PointingHandCursor);
    m_saveMenu->setIcon(SnapshotEditorIcons::Icon(QStringLiteral("btn_editor_save")));
    m_saveMenu->setIconSize(QSize(24, 24));
    m_saveMenu->setStyleSheet(QString::fromLatin1(SnapshotEditorWidgetFile::kBarButtonStyle) +
                              QStringLiteral("QPushButton:checked{background-color: rgba(0, 0, 0, 36);}"));
    const QString itemStyle =
        QStringLiteral(
            "QPushButton{background-color: transparent; border: 0px; text-align: left; padding-left: 8px;"
            " color: %1; font-size: %2px;}QPushButton:hover{background-color: %3;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name())
            .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name());
    m_saveBtn = new QPushButton;
    m_saveAsBtn = new QPushButton;
    for (QPushButton *item : {m_saveBtn, m_saveAsBtn}) {
        item->setMinimumSize(90, 32);
        item->setStyleSheet(itemStyle);
        item->setCursor(Qt::PointingHandCursor);
    }
    connect(m_saveBtn, &QAbstractButton::clicked, this, &SnapshotEditorWidget::SlotSave);
    connect(m_saveAsBtn, &QAbstractButton::clicked, this, &SnapshotEditorWidget::SlotSaveAs);
    m_saveMenu->UpdateBtnList({m_saveBtn, m_saveAsBtn});
    m_saveMenu->setEnabled(false);

    m_downloadBtn = NewBarButton(QStringLiteral("btn_editor_download"), nullptr);
    // The lambda passes a fixed false, as the checked argument of clicked() would otherwise arrive
    // as blDirectDownload.
    connect(m_downloadBtn, &QAbstractButton::clicked, this, [this] { SlotDownload(false); });
    m_deleteBtn = NewBarButton(QStringLiteral("btn_editor_delete"), SLOT(SlotDelete()));

    bar->addStretch(1);
    for (QWidget *button :
         std::initializer_list<QWidget *>{m_previousBtn, m_nextBtn, m_rotateLeftBtn, m_rotateRightBtn,
                                          m_blurBtn, m_maskBtn, m_saveMenu, m_downloadBtn, m_deleteBtn}) {
        bar->addWidget(button);
    }
    bar->addStretch(1);
    m_previousBtn->setEnabled(true);
    m_nextBtn->setEnabled(true);
    SetEditModeStyle();

    QBoxLayout *layout = GetContentLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_infoBar);
    // The stretch of 1 gives the spare height to the picture area and not to the bars.
    layout->addWidget(m_content, 1);
    layout->addWidget(m_buttonBar);
    setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_EDITOR));
    // The signal reports only later changes, so the first colour is set here.
    SlotUpdateColor();
}

void SnapshotEditorWidget::InitSignal()
{
    // Each of these singletons may be absent; its signals are then simply not connected.
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateSnapShotSetting, this,
                &SnapshotEditorWidget::SlotUpdateInfoBarText);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this,
                &SnapshotEditorWidget::SlotUpdateColor);
        connect(signaler, &AppSignaler::SigSnapshotChanged, this, &SnapshotEditorWidget::SlotUpdate);
    }
    if (SnapshotSetting *setting = SnapshotSetting::GetInstance()) {
        connect(setting, &SnapshotSetting::SigCloseEditor, this, &SnapshotEditorWidget::SlotCloseEditor);
    }
}

// Looks up a button by a short name that differs from its object name; an unknown name gives
// nullptr.
QPushButton *SnapshotEditorWidget::GetButton(const QString &name) const
{
    const QHash<QString, QPushButton *> buttons{
        {QStringLiteral("previous"), m_previousBtn},
        {QStringLiteral("next"), m_nextBtn},
        {QStringLiteral("rotateLeft"), m_rotateLeftBtn},
        {QStringLiteral("rotateRight"), m_rotateRightBtn},
        {QStringLiteral("blur"), m_blurBtn},
        {QStringLiteral("mask"), m_maskBtn},
        {QStringLiteral("saveMenu"), m_saveMenu},
        {QStringLiteral("save"), m_saveBtn},
        {QStringLiteral("saveAs"), m_saveAsBtn},
        {QStringLiteral("download"), m_downloadBtn},
        {QStringLiteral("delete"), m_deleteBtn},
        {QStringLiteral("reset"), m_resetBtn},
    };
    return buttons.value(name, nullptr);
}

// ---- Window hooks ---------------------------------------------------------------------------

QString SnapshotEditorWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("SnapshotEditor"))
        .replace(QLatin1String("Instance"), QLatin1String("Application"));
}

void SnapshotEditorWidget::Activate()
{
}

void SnapshotEditorWidget::Deactivate()
{
}

void SnapshotEditorWidget::Abort()
{
}

void SnapshotEditorWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::snapshot_snapshot_editor));
    m_previousBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_previous));
    m_nextBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_next));
    m_rotateLeftBtn->setToolTip(StrTable::LoadStr(StrTable::snapshot_editor_rotate_left));
    m_rotateRightBtn->setToolTip(StrTable::LoadStr(StrTable::snapshot_editor_rotate_right));
    m_blurBtn->setToolTip(StrTable::LoadStr(StrTable::snapshot_editor_blur));
    m_maskBtn->setToolTip(StrTable::LoadStr(StrTable::snapshot_editor_mask));
    m_saveMenu->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_saveBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_saveBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_save));
    m_saveAsBtn->setText(StrTable::LoadStr(StrTable::snapshot_editor_save_as));
    m_saveAsBtn->setToolTip(StrTable::LoadStr(StrTable::snapshot_editor_save_as));
    m_downloadBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_deleteBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_resetBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_reset));
    // In the constructor ResetSetting has already cleared m_hasSnapshot, so the hint gets its
    // first text here. Later calls change it only while it is shown or no snapshot is loaded.
    if (m_hint->isVisible() || !m_hasSnapshot) {
        m_hint->SetText(StrTable::LoadStr(m_noNavigate ? StrTable::vtry_common_object_not_exist
                                                       : StrTable::snapshot_editor_no_snapshots));
    }
    BorvAppWindow::RetranslateUi();
}

bool SnapshotEditorWidget::IsDirty()
{
    // The zoom changes the view and not the picture: CHANGE_ZOOM alone gives false, CHANGE_ZOOM
    // together with CHANGE_AREA gives true.
    return (m_changeFlags & ~unsigned(CHANGE_ZOOM)) != 0;
}

QString SnapshotEditorWidget::GetTaskabrIconTooltip() const
{
    QString tooltip = StrTable::LoadStr(StrTable::snapshot_snapshot_editor);
    if (!m_camName.isEmpty() && !m_timeText.isEmpty()) {
        tooltip += QStringLiteral(" - ") + m_camName + QStringLiteral(" - ") + m_timeText;
    }
    return tooltip;
}

void SnapshotEditorWidget::resizeEvent(QResizeEvent *event)
{
    SetInfoBarText(m_camName, m_timeText);
    // DisplaySize depends on the content area, so the picture is fitted anew. Zoom level and
    // centre are kept, and the same part stays in the middle as far as the edges allow.
    ScaleOutputImage();
    RelayoutContent();
    UpdateBoundary();
    BorvAppWindow::resizeEvent(event);
}

// ---- Snapshot data --------------------------------------------------------------------------

void SnapshotEditorWidget::SetSnapshotId(int id)
{
    // Sets the number and the flag together; a negative id means that there is no snapshot.
    // Nothing is loaded here.
    m_snapshotId = id;
    m_hasSnapshot = id >= 0;
}

// Takes the fields from a list row. With file name, camera and time filled in, SetImage can try
// the local file even while the navigation buffer is empty.
void SnapshotEditorWidget::SetSnapshotInfo(const QModelIndex &index)
{
    m_timeText = TimeTextOf(index.data(SNAPSHOT_ROLE_DISPLAY_TIME).toInt());
    SetSnapshotId(index.data(SNAPSHOT_ROLE_ID).toInt());
    m_fileName = index.data(SNAPSHOT_ROLE_FILE_NAME).toString();
    m_camName = index.data(SNAPSHOT_ROLE_CAM_NAME).toString();
    m_byteSize = qint64(index.data(SNAPSHOT_ROLE_BYTE_SIZE).toDouble());
    m_locked = index.data(SNAPSHOT_ROLE_LOCKED).toBool();
}

void SnapshotEditorWidget::Load()
{
    if (m_snapshotId >= 0) {
        SetImage(m_snapshotId);
    }
}

void SnapshotEditorWidget::Mask()
{
    // The mouse and wheel handlers test this flag and drop their input. It is no counter: one
    // UnMask() ends any number of Mask() calls.
    m_masked = true;
    SlotMask(true);
}

void SnapshotEditorWidget::UnMask()
{
    m_masked = false;
    SlotUnmask();
}

void SnapshotEditorWidget::Relayout()
{
    RelayoutContent();
    UpdateBoundary();
}

// The time shown is the one the sort rule names: the creation time for "snapshot_time", the video
// time for any other rule. Without a setting object the rule of index 0 is used.
int SnapshotEditorWidget::DisplayTime() const
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    const QString rule = setting ? setting->GetSortRule() : SnapshotSetting::SortRuleOf(0);
    return rule == QLatin1String("snapshot_time") ? m_createdTm : m_videoTm;
}

QString SnapshotEditorWidget::TimeTextOf(int displayTime) const
{
    const TimeInfo *zone = GlobalStore::GetTimeInfo();
    // Without a TimeInfo the text is empty, and the tooltip then leaves out camera and time.
    return zone ? zone->GetDateTimeString(unsigned(displayTime), QStringLiteral("yyyy/MM/dd HH:mm:ss"))
                : QString();
}

// Overwrites all the fields it reads, with 0, false or an empty text for a missing or mistyped
// member, so that nothing of the previous snapshot remains in them.
void SnapshotEditorWidget::ReadRecord(const Json::Value &record)
{
    using namespace SnapshotEditorWidgetFile;
    m_createdTm = Int(record, "createdTm", 0);
    m_videoTm = Int(record, "videoTm", 0);
    m_fileName = Text(record, "fileName");
    m_camName = Text(record, "camName");
    const Json::Value &size = VTRYJson::MemberOrNull(record, "byteSize");
    m_byteSize = size.isIntegral() && !size.isBool() ? qint64(size.asInt64()) : 0;
    const Json::Value &locked = VTRYJson::MemberOrNull(record, "locked");
    m_locked = locked.isBool() && locked.asBool();
    // Comes last because DisplayTime chooses between the two times read above.
    m_timeText = TimeTextOf(DisplayTime());
}

void SnapshotEditorWidget::SetImage(int id)
{
    SetSnapshotId(id);
    // Uses m_snapshotId as the anchor, so the id has to be set before. A requested list arrives
    // later through a callback; the test below works with the buffer as it is now.
    UpdateNavigateList();
    // Three cases: a buffered record supplies the fields; with a wholly empty buffer, a file name,
    // camera and time already known are used; in any other case the server is asked for record and
    // picture together.
    if (!m_nav.IsEmpty() && m_nav.IndexOf(id) >= 0) {
        ReadRecord(*m_nav.Record(id));
    } else if (!(m_nav.Ids().isEmpty() && m_nav.Records().isEmpty() && !m_fileName.isEmpty() &&
                 !m_camName.isEmpty() && !m_timeText.isEmpty())) {
        SendPictureRequest(id);
        return;
    }
    // The local file spares the transfer. A failure leaves the shown content alone and falls back
    // to the server.
    if (!LoadLocalImage()) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Load local image error.");
        SendPictureRequest(id);
    }
}

bool SnapshotEditorWidget::LoadLocalImage()
{
    // Only a plain name of a file right in the server's own snapshot folder: a name from the
    // server with separators or ".." would read any picture of this computer.
    const QString folder = GetLocalSnapshotFolder();
    if (folder.isEmpty() || !DownloadInfo::IsPlainFileName(m_fileName)) {
        return false;
    }
    const QString path = folder + QLatin1Char('/') + m_fileName;
    const QFileInfo info(path);
    // The size limit is tested before decoding, so that a huge file is not read at all.
    if (!info.isFile() || info.size() > kMaxLocalFileBytes || !DownloadInfo::IsInFolder(folder, path)) {
        return false;
    }
    QImage picture;
    // The pixel limit is separate from the byte limit, since a small compressed file can unfold
    // into a very large picture.
    if (BoundedImage::DecodeFile(path, kMaxLocalFileBytes, SnapshotRules::kMaxPicturePixels, picture) !=
        BoundedImage::Decoded) {
        return false;
    }
    SetContent(&picture, m_camName, m_timeText);
    UpdateButtons();
    // GetEditorForSnapshot and LaunchCustom mask the window before SetImage, and on this path no
    // picture callback lifts the mask.
    UnMask();
    return true;
}

void SnapshotEditorWidget::SendPictureRequest(int id)
{
    // Busy until the picture is in: the one shown is not the snapshot's any more.
    Mask();
    Json::Value params(Json::objectValue);
    params["imgSize"] = 2;
    // Asks for a single snapshot; LoadCallback accordingly takes only the first record of the
    // answer.
    params["idList"] = id;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<SnapshotEditorWidget>(this, &SnapshotEditorWidget::LoadCallback));
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("List"), SnapshotApi::kVersion,
               GetAppCrvId(this), params, QSharedPointer<Destructible>(), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotEditorWidget::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "WebAPI error.");
        ShowMsg(SNAPSHOT_MSG_FAILED);
    } else {
        const Json::Value &records = VTRYJson::MemberOrNull(data, "data");
        const Json::Value &record =
            records.isArray() && !records.empty() ? records[0] : Json::Value::nullSingleton();
        // The request succeeded but brought no record, so the editor shows that there is nothing
        // to edit.
        if (!record.isObject()) {
            ShowEmptyPanel();
        } else {
            // The fields come before SetContent, which builds the tooltip from m_camName and
            // m_timeText.
            ReadRecord(record);
            const Json::Value &text = VTRYJson::MemberOrNull(record, "imageData");
            QImage picture = SnapshotRules::DecodePicture(text.isString() ? text.asString() : std::string());
            if (!picture.isNull()) {
                SetContent(&picture, m_camName, m_timeText);
            } else {
                VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Load image error.");
            }
        }
    }
    UpdateButtons();
    // Runs after failure and success alike, so that the mask ends with the request.
    UnMask();
}

// ---- Store, download, delete ----------------------------------------------------------------

void SnapshotEditorWidget::SlotSave()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kChange)) {
        SendEditWebAPI(false, false);
    }
}

void SnapshotEditorWidget::SlotSaveAs()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kChange)) {
        m_resetBtn->hide();
        // The editor goes on with the copy: SaveAndEditCallback takes over the id the server
        // returns.
        SendEditWebAPI(true, false);
    }
}

// The answer Yes to saving before a download. The download works by id on the stored snapshot, so
// it starts only from SaveAndEditCallback, after the edits have been stored.
void SnapshotEditorWidget::SlotEditDownload()
{
    if (PrivUtils::IsOperAllow(SnapshotOper::kDownload)) {
        SendEditWebAPI(false, true);
    }
}

void SnapshotEditorWidget::SendEditWebAPI(bool createCopy, bool downloadAfter)
{
    if (!m_hasSnapshot || m_editedImage.isNull()) {
        return;
    }
    // Blocks further selections until the answer, since SaveAndEditCallback takes m_editedImage as
    // the stored state.
    Mask();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    m_editedImage.save(&buffer, "JPG");
    Json::Value params(Json::objectValue);
    params["id"] = m_snapshotId;
    params["width"] = m_editedImage.width();
    params["height"] = m_editedImage.height();
    params["createCopy"] = createCopy;
    // The length of the JPEG itself and not of the text sent: 3000 bytes become 4000 base64
    // characters.
    params["byteSize"] = Json::Int64(jpeg.size());
    params["imageData"] = jpeg.toBase64().toStdString();
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<SnapshotEditorWidget>(
        this, &SnapshotEditorWidget::SaveAndEditCallback));
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("Edit"), SnapshotApi::kVersion,
               GetAppCrvId(this), params, QSharedPointer<Destructible>(new SnapshotEditEvent(downloadAfter)),
               callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotEditorWidget::SaveAndEditCallback(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible> owner)
{
    const auto *event = dynamic_cast<const SnapshotEditEvent *>(owner.data());
    if (!event) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        UnMask();
        return;
    }
    const Json::Value &newId = VTRYJson::MemberOrNull(data, "snapshotId");
    // A reported success without a usable id counts as a failure.
    if (!success || !newId.isInt() || newId.asInt() < 0) {
        // The snapshot, its base picture and the edits stay: the user may store again or reset.
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Save or edit error.");
        UpdateButtons();
        UnMask();
        ShowMsg(SNAPSHOT_MSG_FAILED);
        return;
    }
    // Kept to recognise a stored copy, which comes back with another id.
    const int oldId = m_snapshotId;
    m_hasSnapshot = true;
    m_resetBtn->hide();
    m_snapshotId = newId.asInt();
    const Json::Value &record = VTRYJson::MemberOrNull(data, "recordData");
    if (record.isObject()) {
        ReadRecord(record);
    }
    SetInfoBarText(m_camName, m_timeText);
    // Keeps the buffered record in step, as SetImage reads it when the user returns to this
    // snapshot.
    if (Json::Value *buffered = m_nav.Record(m_snapshotId); buffered && record.isObject()) {
        *buffered = record;
    }
    emit SigReLoad(false);
    m_changeFlags = 0;
    // What was stored becomes the state that a later reset goes back to.
    m_baseImage = m_editedImage.copy();
    UpdateButtons();
    UnMask();
    // The buffer was built around the old id, so it is emptied and UpdateNavigateList loads one
    // around the new id.
    if (m_snapshotId != oldId) {
        m_nav.Clear();
    }
    m_hasSnapshot = m_snapshotId >= 0;
    UpdateNavigateList();
    // m_changeFlags is 0 by now, so SlotDownload starts at once and does not ask about saving
    // again.
    if (event->IsDownload()) {
        SlotDownload(false);
    }
}

void SnapshotEditorWidget::SlotDownload(bool blDirectDownload)
{
    if (!PrivUtils::IsOperAllow(SnapshotOper::kDownload)) {
        return;
    }
    // A direct download takes the snapshot as stored and leaves the edits in the editor. Otherwise
    // any change flag, the zoom included, leads to the question first.
    if (blDirectDownload || m_changeFlags == 0) {
        StartDownload();
        return;
    }
    ShowMsg(SNAPSHOT_MSG_SAVE_BEFORE_DOWNLOAD);
}

void SnapshotEditorWidget::SlotDirectDownload()
{
    SlotDownload(true);
}

void SnapshotEditorWidget::StartDownload()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads || !m_hasSnapshot) {
        return;
    }
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    // Naming rule 0, or no setting object, puts the creation time into the file name, any other
    // rule the video time.
    const int time = setting && setting->GetNamingRule() != 0 ? m_videoTm : m_createdTm;
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_SNAPSHOT;
    info.m_FileName = SnapshotListWidget::GenFileName(m_fileName, m_camName, time);
    info.m_CrvId = GetAppCrvId(this);
    info.m_FileSizeByte = m_byteSize;
    info.m_JsonParams = Json::Value(Json::objectValue);
    // The task gets the id and no picture, so the file comes from the stored snapshot and not from
    // m_editedImage.
    info.m_JsonParams["id"] = m_snapshotId;
    downloads->InsertTask(info);
}

void SnapshotEditorWidget::SlotDelete()
{
    ShowMsg(SNAPSHOT_MSG_DELETE);
}

void SnapshotEditorWidget::SlotConfirmDelete()
{
    // Tested here because the state can change while the question is open: an announced delete may
    // have emptied the editor.
    if (!m_hasSnapshot || !PrivUtils::IsOperAllow(SnapshotOper::kDelete)) {
        return;
    }
    QList<int> ids{m_snapshotId};
    Json::Value params(Json::objectValue);
    params["objList"] = SnapshotRules::ObjList(ids);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<SnapshotEditorWidget>(this, &SnapshotEditorWidget::DeleteCallback));
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("Delete"), SnapshotApi::kVersion,
               GetAppCrvId(this), params, QSharedPointer<Destructible>(), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void SnapshotEditorWidget::DeleteCallback(bool success, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "Delete error.");
        ShowMsg(SNAPSHOT_MSG_FAILED);
        return;
    }
    // The edits have lost their snapshot, so they no longer count as unsaved.
    m_changeFlags = 0;
    emit SigReLoad(true);
    // SetNextImage starts from m_snapshotId, looks up its neighbour and takes the deleted id out
    // of the buffer.
    SetNextImage();
}

// ---- Buttons, messages, panels --------------------------------------------------------------

void SnapshotEditorWidget::UpdateButtons()
{
    // The states are derived from permission, snapshot, lock and change flags, so this method has
    // to follow any change of these.
    const bool edit = PrivUtils::IsOperAllow(SnapshotOper::kChange) && m_hasSnapshot;
    const bool download = PrivUtils::IsOperAllow(SnapshotOper::kDownload) && m_hasSnapshot;
    for (QPushButton *button : {m_rotateLeftBtn, m_rotateRightBtn, m_blurBtn, m_maskBtn}) {
        button->setEnabled(edit);
    }
    m_downloadBtn->setEnabled(download);
    if (IsDirty()) {
        m_saveMenu->setEnabled(edit);
        m_resetBtn->show();
        // The draw widget has the same parent and could otherwise cover the button.
        m_resetBtn->raise();
    } else {
        m_saveMenu->setEnabled(false);
        m_resetBtn->hide();
    }
    // The lock bars only the delete; the edit buttons do not depend on it.
    m_deleteBtn->setEnabled(m_hasSnapshot && !m_locked && PrivUtils::IsOperAllow(SnapshotOper::kDelete));
}

void SnapshotEditorWidget::ShowEmptyPanel()
{
    // Has to come before the loop, because a full reset enables the previous and next buttons.
    ResetSetting(true);
    m_draw->hide();
    for (QPushButton *button :
         {m_previousBtn, m_nextBtn, m_rotateLeftBtn, m_rotateRightBtn, m_blurBtn, m_maskBtn,
          static_cast<QPushButton *>(m_saveMenu), m_saveBtn, m_saveAsBtn, m_downloadBtn, m_deleteBtn}) {
        button->setEnabled(false);
    }
    m_resetBtn->hide();
    // Emptied so that SetImage does not try the local file of the snapshot shown before.
    m_camName.clear();
    m_timeText.clear();
    m_fileName.clear();
    SetInfoBarText(QString(), QString());
    SetIconTooltip(StrTable::LoadStr(StrTable::snapshot_snapshot_editor));
    m_infoBar->hide();
    m_hint->SetText(StrTable::LoadStr(m_noNavigate ? StrTable::vtry_common_object_not_exist
                                                   : StrTable::snapshot_editor_no_snapshots));
    m_hint->show();
}

void SnapshotEditorWidget::HideEmptyPanel()
{
    m_draw->show();
    m_infoBar->show();
    m_hint->hide();
    // ShowEmptyPanel disabled these two, and UpdateButtons only switches the menu that holds them.
    m_saveBtn->setEnabled(true);
    m_saveAsBtn->setEnabled(true);
}

void SnapshotEditorWidget::ShowMsg(SNAPSHOT_MSG_TYPE type)
{
    BorvMsgWidget *box = nullptr;
    switch (type) {
        case SNAPSHOT_MSG_FAILED:
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system),
                                      ICON_TYPE_NONE, MSG_BTNS_OK);
            return;
        case SNAPSHOT_MSG_LEAVE_PREVIOUS:
        case SNAPSHOT_MSG_LEAVE_NEXT:
            box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
            // The box can be null. Only Yes is connected, so any other answer leaves the picture
            // and its edits as they are.
            if (box) {
                connect(box, SIGNAL(SigYesClicked()), this,
                        type == SNAPSHOT_MSG_LEAVE_NEXT ? SLOT(SlotNext()) : SLOT(SlotPrevious()));
            }
            return;
        case SNAPSHOT_MSG_SAVE_BEFORE_DOWNLOAD:
            box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::snapshot_editor_unsaved_save),
                                            ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            // Yes stores the edits and downloads afterwards; No downloads the snapshot as it was
            // last stored.
            if (box) {
                connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotEditDownload()));
                connect(box, SIGNAL(SigNoClicked()), this, SLOT(SlotDirectDownload()));
            }
            return;
        case SNAPSHOT_MSG_DELETE:
            box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::snapshot_delete_confirm),
                                            ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            if (box) {
                connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotConfirmDelete()));
            }
            return;
        default:
            return;
    }
}

void SnapshotEditorWidget::SetInfoBarText(const QString &title, const QString &time)
{
    m_timeLabel->setText(time);
    m_infoBar->SetTitle(title, title);
}

void SnapshotEditorWidget::SlotCloseEditor(int crvId, int snapshotId)
{
    // Compared with the snapshot shown now, which may differ from the one the editor was opened
    // with.
    if (snapshotId == m_snapshotId && crvId == 0) {
        SlotClose();
    }
}

void SnapshotEditorWidget::SlotUpdateInfoBarText()
{
    // The sort rule may have changed, and with it the choice between creation and video time.
    m_timeText = TimeTextOf(DisplayTime());
    m_timeLabel->setText(m_timeText);
}

void SnapshotEditorWidget::SlotUpdateColor()
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    // Only the value 1 selects black; any other value, or no settings object, gives the dark
    // colour.
    const bool black = settings && settings->GetPlayerBgColor() == 1;
    const QColor colour = GetSkinInstance()->GetColor(
        SKIN_MODULE::GENERAL, black ? SKIN_GENERAL::VIEW_BLACK_BG_COLOR : SKIN_GENERAL::VIEW_DARK_BG_COLOR);
    // The selector by object name limits the colour to this widget; without it the children would
    // take it over too.
    m_content->setStyleSheet(QStringLiteral("#ContentWidget{background-color: %1;}").arg(colour.name()));
}
