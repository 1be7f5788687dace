/*
 * Shows the newest alerts as thumbnail cards and keeps them in step with the server. Change
 * notices are paced through a timer into controller loads; the answer arrives in SlotEventLoad,
 * which merges the records into the existing rows, so unchanged cards keep their item, selection
 * and decoded snapshot. SetItemData turns a record into item roles, and those roles are what the
 * menu, play and download code reads later. Rows are identified by server, device type and id
 * together. Selection survives a layout change as stored key texts, and four hidden buttons carry
 * the enabled state of the menu entries.
 */
#include "apps/alert/AlertPanel.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <ctime>

#include "apps/alert/AlertController.h"
#include "apps/alert/AlertThumbnailDelegate.h"
#include "apps/alert/AlertUtils.h"
#include "apps/recording_player/PairedCamRecLauncher.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/BoundedImage.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/FisheyeParameter.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace AlertPanelFile {

// Numbering starts at Qt::UserRole (256). The AlertList files use several of these as plain
// numbers, such as 284, 288 and 298, and the player gets the view's selection model, so values
// must not be renumbered here alone.
enum ROLE : int
{
    ROLE_ID = 256,
    ROLE_DEV_TYPE = 257,
    ROLE_CRV_ID = 258,
    ROLE_DEV_ID_ON_HOST = 259,
    ROLE_DEV_ID_ON_REC = 260,
    ROLE_PLAY_CRV_ID = 261,
    ROLE_PLAY_CAM_ID = 262,
    ROLE_PLAY_CAM_ID_ON_REC = 263,
    ROLE_MOUNT_ID = 264,
    ROLE_FISHEYE = 267,
    ROLE_MOUNT_TYPE = 268,
    ROLE_CAM_NAME = 269,
    ROLE_DISP_CAM_NAME = 270,
    ROLE_FOLDER = 271,
    ROLE_FILE_NAME = 272,
    ROLE_START_TIME = 273,
    ROLE_STOP_TIME = 274,
    ROLE_FRAME_COUNT = 277,
    ROLE_VIDEO_TYPE = 278,
    ROLE_SIZE = 279,
    ROLE_RESO_W = 280,
    ROLE_RESO_H = 281,
    ROLE_HAS_AUDIO = 282,
    ROLE_LOCKED = 283,
    ROLE_RECORDING = 284,
    ROLE_CLOSING = 285,
    ROLE_FILE_DELETED = 287,
    ROLE_PLAYABLE = 288,
    ROLE_START_TEXT = 289,
    ROLE_DURATION_TEXT = 290,
    ROLE_EVENT_TYPE = 297,
    ROLE_EVENT_TEXTS = 298,
    ROLE_REC_EVENT = 302,
    ROLE_FILE_PREFIX = 303,
    ROLE_TASK_ID = 318,
};

constexpr int kCamera = 1;
constexpr int kIoModule = 16;
constexpr int kPos = 256;
constexpr int kAnalytics = 1024;
// A bit in a camera's privilege mask, tested with &, unlike the device types above, which are
// compared whole.
constexpr int kCamPrivAudio = 8;
constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
constexpr int kOperLock = Privilege::PRIV_OPER_LOCK_RECORDING;
constexpr int kOperDelete = Privilege::PRIV_OPER_DELETE_RECORDING;
// Page numbers follow the order of the addWidget calls on d->pages in the constructor.
constexpr int kPageEmpty = 0;
constexpr int kPageList = 1;
constexpr int kExpandButtonWidth = 22;
// Snapshots larger than this are not decoded (base64 text carries three bytes in four).
constexpr int kMaxSnapshotBytes = 4 * 1024 * 1024;
// 67,108,864 pixels; the product still fits in an int before it is widened.
constexpr qint64 kMaxSnapshotPixels = 8192 * 8192;

QString Str(const Json::Value &rec, const char *key)
{
    return QString::fromStdString(JsonIn(rec, key, ""));
}

// The snapshot decoded straight into the card's size (the JPEG decoder scales while it reads);
// a null pixmap for text that is no picture, or one too large to read.
QPixmap DecodeSnapshot(const Json::Value &rec, const QSize &size)
{
    const Json::Value &text = VTRYJson::MemberOrNull(rec, "snapshot_medium");
    if (!text.isString()) {
        return QPixmap();
    }
    const char *begin = nullptr;
    const char *end = nullptr;
    text.getString(&begin, &end);
    // Dividing first gives the decoded size without decoding: 5,592,408 characters count as
    // 4,194,306 bytes and are refused, one character fewer passes. The limit also keeps the length
    // within int for the cast below.
    if (!begin || begin == end || (end - begin) / 4 * 3 > kMaxSnapshotBytes) {
        return QPixmap();
    }
    // fromRawData does not copy the text; rec keeps it alive for this expression, and fromBase64
    // returns bytes of its own.
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(begin, static_cast<int>(end - begin)));
    if (BoundedImage::Check(bytes, kMaxSnapshotPixels, "jpeg") != BoundedImage::Decoded) {
        return QPixmap();
    }
    // The buffer reads from bytes in place, so bytes has to outlive both buffer and reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPG");
    reader.setQuality(100);
    reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image)) {
        return QPixmap();
    }
    // Covers a reader that did not deliver the requested size; the card's cell is filled exactly,
    // without keeping the aspect ratio.
    if (image.size() != size) {
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(image);
}

// Which alert a row or record is: server, device type and id.
struct AlertKey
{
    int crvId = 0;
    int devType = 0;
    int id = 0;
    bool operator==(const AlertKey &o) const
    {
        return crvId == o.crvId && devType == o.devType && id == o.id;
    }
    // Must stay the same format as GetAlertEventId, since stored selections are looked up by this
    // text: server 2, type 1, id 57 gives "2_1_57".
    QString Text() const { return QStringLiteral("%1_%2_%3").arg(crvId).arg(devType).arg(id); }
};

uint qHash(const AlertKey &key, uint seed = 0)
{
    // << binds tighter than ^, so server 2 and type 1 give 8192 ^ 1 = 8193. The type values used
    // here stay below 4096 and so do not run into the server's bits.
    return ::qHash(key.id, seed) ^ ::qHash(key.crvId << 12 ^ key.devType, seed);
}

AlertKey RecordKey(const Json::Value &rec)
{
    return {JsonIn(rec, "crvId", 0), JsonIn(rec, "devType", 0), JsonIn(rec, "id", 0)};
}

AlertKey RowKey(const QStandardItem *item)
{
    // Has to read the same three values, in the same order, as RecordKey; SetItemData writes them.
    return {item->data(ROLE_CRV_ID).toInt(), item->data(ROLE_DEV_TYPE).toInt(), item->data(ROLE_ID).toInt()};
}

// The row's event types as the record's text holds them, compared without a copy.
bool SameText(const QVariant &row, const Json::Value &rec, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(rec, key);
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!value.isString() || !value.getString(&begin, &end)) {
        // A record without the text equals a row with an empty one, which is what Str gives
        // SetItemData for a missing key.
        return row.toString().isEmpty();
    }
    return row.toString() == QString::fromUtf8(begin, static_cast<int>(end - begin));
}

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QString StyleSheet()
{
    const Skin *skin = GetSkinInstance();
    const QString expand = QStringLiteral("QPushButton#AlertPanelExpand");
    // %x is left alone by arg(), which replaces only a % followed by digits; it is resolved by
    // GetImageDprReplacedPath once the whole sheet is built.
    const QString right = QStringLiteral(":/Liveview/images/%x/btn_right_adjust");
    const QString left = QStringLiteral(":/Liveview/images/%x/btn_left_adjust");
    QString sheet =
        QStringLiteral(
            "AlertPanel#AlertPanel{background: %1; margin: %2;}"
            "AlertPanel#AlertPanel{border-width: %3; border-style: solid; border-color: %4;}"
            "QLabel#AlertPanelTitle{padding: %5; background: %6;}"
            "QLabel#AlertPanelTitle{color: %7; font-size: %8px; font-weight: bold;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name(),
                 skin->GetString(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_MARGIN),
                 skin->GetString(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_BORDER),
                 skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::LISTVIEW_BORDER_COLOR).name(),
                 skin->GetString(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_TITLE_PADDING),
                 skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::TABLE_HEADER_BG_COLOR).name(),
                 skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX).name(),
                 QString::number(
                     skin->GetInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_TITLE_FONT_SIZE)));
    sheet += QStringLiteral(
                 "%1{background-position: center; background-repeat: no-repeat; border: 0px;"
                 " background-image: url(%2_normal.png);}"
                 // Not a push button's least size: as wide as set, as tall as the title's text line.
                 "%1{padding: 0px; min-width: 0px; min-height: 0px; background-color: transparent;}"
                 "%1:hover:!pressed{background-image: url(%2_hover.png);}"
                 "%1:pressed{background-image: url(%2_pressed.png);}"
                 "%1:checked{background-image: url(%3_normal.png);}"
                 "%1:checked:hover:!pressed{background-image: url(%3_hover.png);}"
                 "%1:checked:pressed{background-image: url(%3_pressed.png);}")
                 .arg(expand, right, left);
    return DpiUtils::GetImageDprReplacedPath(sheet, 0);
}

}  // namespace AlertPanelFile

class AlertPanel::Private
{
public:
    AlertController *controller = nullptr;
    QStandardItemModel *model = nullptr;
    BorvThumbnailView *view = nullptr;
    AlertThumbnailDelegate *delegate = nullptr;
    BorvLoadingMask *mask = nullptr;
    BorvButton *downloadBtn = nullptr;
    BorvButton *deleteBtn = nullptr;
    BorvButton *lockBtn = nullptr;
    BorvButton *unlockBtn = nullptr;
    QTimer *reloadTimer = nullptr;
    QTimer *recordingTimer = nullptr;
    QTimer *highlightTimer = nullptr;
    QLabel *title = nullptr;
    QPushButton *expandBtn = nullptr;
    QStackedLayout *pages = nullptr;
    BorvEmptyWidget *empty = nullptr;
    QWidget *loadingMore = nullptr;
    BorvLoadingWidget *loadingWidget = nullptr;
    // Gates SlotAlertChanged alone; explicit loads run whatever its value.
    bool updateEnabled = false;
    // The row count the last SlotLoad asked for. If the model holds exactly this many rows, the
    // server may have more; fewer rows mean the end was reached.
    int rowLimit = AlertPanel::kLoadStep;
    // The newest highlighted alert id per server: ids repeat across a host's recording servers.
    QMap<int, int> lastHighlighted;
    // In seconds of now(). It can lie in the future, as it takes the planned time when a reload is
    // put off.
    qint64 lastReloadTime = 0;
    // Key texts of the rows to select again after the next load, with the current row's key first.
    QStringList storedSelection;
    std::function<qint64()> now = [] { return static_cast<qint64>(::time(nullptr)); };
};

AlertPanel::AlertPanel(QWidget *parent) : QWidget(parent), d(new Private)
{
    using namespace AlertPanelFile;
    d->controller = new AlertController(this, true);
    d->view = new BorvThumbnailView(this);
    d->delegate = new AlertThumbnailDelegate(this);
    d->model = new QStandardItemModel(this);
    d->mask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);
    d->downloadBtn = new BorvButton(this);
    d->deleteBtn = new BorvButton(this);
    d->lockBtn = new BorvButton(this);
    d->unlockBtn = new BorvButton(this);
    // These buttons never appear: SlotSelected sets their enabled state and the menu entries
    // follow it.
    for (BorvButton *button : {d->downloadBtn, d->deleteBtn, d->lockBtn, d->unlockBtn}) {
        button->hide();
    }
    d->reloadTimer = new QTimer(this);
    d->recordingTimer = new QTimer(this);
    d->highlightTimer = new QTimer(this);
    // Single shot, so a refresh repeats only if the load it caused starts the timer again.
    for (QTimer *timer : {d->reloadTimer, d->recordingTimer, d->highlightTimer}) {
        timer->setSingleShot(true);
    }
    d->recordingTimer->setInterval(kRecordingRefreshMs);
    d->highlightTimer->setInterval(kHighlightMs);

    setMouseTracking(true);
    setObjectName(QStringLiteral("AlertPanel"));
    setStyleSheet(StyleSheet());
    setFixedWidth(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_FIX_WIDTH));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_CONTENT_MARGIN));
    main->setSpacing(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));

    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("AlertPanelTitle"));
    d->title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    d->expandBtn = new QPushButton(d->title);
    d->expandBtn->setObjectName(QStringLiteral("AlertPanelExpand"));
    d->expandBtn->setCheckable(true);
    d->expandBtn->setFixedWidth(kExpandButtonWidth);
    // Ignored vertically, so the button takes the title row's height and does not stretch it.
    d->expandBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    d->expandBtn->setFocusPolicy(Qt::NoFocus);
    auto *titleRow = new QHBoxLayout(d->title);
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addStretch();
    titleRow->addWidget(d->expandBtn);
    main->addWidget(d->title);

    auto *container = new QWidget(this);
    container->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    d->pages = new QStackedLayout(container);
    d->empty = new BorvEmptyWidget(container, StrTable::liveview_alert_panel_no_event);
    // Added before the list page, which makes it index 0 and matches kPageEmpty.
    d->pages->addWidget(d->empty);
    auto *listPage = new QWidget(container);
    auto *list = new QVBoxLayout(listPage);
    list->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    list->setSpacing(0);
    d->pages->addWidget(listPage);
    main->addWidget(container);

    d->view->setParent(listPage);
    d->view->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    d->view->SetItemDelegate(d->delegate);
    d->view->SetModel(d->model);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_download, SLOT(SlotDownload()), d->downloadBtn,
                                this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_delete, SLOT(SlotConfirmDelete()), d->deleteBtn,
                                this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_lock, SLOT(SlotLock()), d->lockBtn, this);
    d->view->AddContextMenuItem(StrTable::vtry_common_common_unlock, SLOT(SlotUnlock()), d->unlockBtn, this);
    d->view->SetSelectedBehavior(SLOT(SlotSelected()), this);
    d->view->SetPlayBehavior(SLOT(SlotPlay()), this);
    d->view->SetMinColCnt(1);
    d->view->SetViewLrPadding(0);
    d->delegate->SetThumbnailView(d->view);
    list->addWidget(d->view);

    d->loadingMore = new QWidget(listPage);
    d->loadingMore->setFixedHeight(
        SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_LOADING_WIDGET_HEIGHT));
    auto *loadingRow = new QHBoxLayout(d->loadingMore);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    auto *loadingColumn = new QVBoxLayout;
    d->loadingWidget = new BorvLoadingWidget(d->loadingMore);
    d->loadingWidget->SetStyle(LOADING_WIDGET_STYLE_TRANSPARENT);
    loadingColumn->addWidget(d->loadingWidget);
    loadingRow->addStretch();
    loadingRow->addLayout(loadingColumn);
    loadingRow->addStretch();
    list->addWidget(d->loadingMore);
    d->loadingMore->hide();

    connect(d->view->verticalScrollBar(), &QScrollBar::valueChanged, this, &AlertPanel::SlotScrollChanged);
    connect(d->expandBtn, &QPushButton::clicked, this, &AlertPanel::SlotToggleExpand);
    connect(d->controller, &AlertController::SigEventLoad, this, &AlertPanel::SlotEventLoad);
    connect(d->controller, &AlertController::SigMask, this, &AlertPanel::SlotMask);
    connect(d->controller, &AlertController::SigUnmask, this, &AlertPanel::SlotUnmask);
    connect(d->reloadTimer, &QTimer::timeout, this, &AlertPanel::SlotLoadUpdate);
    connect(d->recordingTimer, &QTimer::timeout, this, &AlertPanel::SlotLoadUpdate);
    connect(d->highlightTimer, &QTimer::timeout, d->delegate,
            &BorvThumbnailDelegate::SlotClearHighlightIndex);
    // Needs the title, empty page, view, mask and loading widget, so it comes after all of them
    // are built.
    RetranslateUi();
    // The list page shows first although it has no rows; the "no event" page waits until a load
    // has really come back empty.
    d->pages->setCurrentIndex(kPageList);
}

AlertPanel::~AlertPanel() = default;

// ---- What the live view calls ----

void AlertPanel::EnableUpdate(bool on)
{
    d->updateEnabled = on;
    // Switching on loads at once, to catch up on notices ignored meanwhile. Switching off drops
    // the paced reload, while a running recordingTimer is left to fire.
    if (on) {
        SlotLoad(true, false);
    } else {
        d->reloadTimer->stop();
    }
}

bool AlertPanel::IsUpdateEnabled() const
{
    return d->updateEnabled;
}

void AlertPanel::SetPanelExpand(bool expand)
{
    // setChecked does not emit clicked(), the signal the slot is connected to, so the width change
    // is triggered by hand.
    d->expandBtn->setChecked(expand);
    SlotToggleExpand(expand);
}

bool AlertPanel::IsPanelExpand() const
{
    return d->expandBtn->isChecked();
}

void AlertPanel::ClearEvents()
{
    // Removes the rows only. The highlight memory stays, so alerts highlighted before are not
    // highlighted again when they return.
    d->model->removeRows(0, d->model->rowCount());
}

void AlertPanel::RetranslateUi()
{
    d->title->setText(StrTable::LoadStr(StrTable::liveview_analytics_alert_panel));
    d->empty->RetranslateUi();
    d->view->RetranslateUi();
    d->mask->RetranslateUi();
    d->loadingWidget->RetranslateUi();
}

void AlertPanel::SlotUpdateLayoutConf(Json::Value jsonLayoutConf)
{
    SetLayoutData(std::move(jsonLayoutConf));
}

void AlertPanel::SetLayoutData(Json::Value layout)
{
    // A hidden panel hands the layout to the controller without loading anything.
    if (isHidden()) {
        d->controller->SetLayoutData(layout);
        return;
    }
    d->rowLimit = kLoadStep;
    d->controller->SetLayoutData(layout);
    // The keys are taken before the load, while the old rows still exist; SlotEventLoad selects
    // those that come back.
    StoreSelection();
    if (d->storedSelection.isEmpty()) {
        d->view->scrollToTop();
    }
    SlotLoad(true, false);
}

void AlertPanel::SetClock(std::function<qint64()> now)
{
    d->now = std::move(now);
}

// ---- Loading ----

void AlertPanel::SlotLoad(bool blMask, bool blExtend)
{
    // This load covers whatever a pending reload would have fetched.
    d->reloadTimer->stop();
    const int rows = d->model->rowCount();
    // With 30 rows and a limit of 50 the last load fell short, so 30 + kLoadStep are asked for,
    // leaving room for new alerts. With 50 rows and a limit of 50 the same 50 are asked for again,
    // unless blExtend adds a step.
    d->rowLimit = (d->rowLimit > rows || blExtend) ? rows + kLoadStep : rows;
    Json::Value params(Json::objectValue);
    params["limit"] = d->rowLimit;
    d->controller->Load(blMask, params);
}

void AlertPanel::SlotLoadUpdate()
{
    d->controller->LoadUpdate();
}

void AlertPanel::SlotScrollChanged(int ScrollValue)
{
    // More is fetched only at the very bottom and only if the last load came back full. SlotLoad
    // then raises the limit above the row count, so further scrolling to the bottom asks nothing
    // more until the answer has arrived.
    if (ScrollValue != d->view->verticalScrollBar()->maximum() || d->rowLimit != d->model->rowCount()) {
        return;
    }
    SlotLoad(false, true);
    // Hidden again at the end of SlotEventLoad.
    d->loadingMore->show();
}

void AlertPanel::SlotAlertChanged(bool blHighPriority)
{
    if (!d->updateEnabled) {
        return;
    }
    const qint64 now = d->now();
    // An urgent change, or one after a quiet spell, reloads after kUrgentReloadMs. start() on a
    // running timer restarts it, so an urgent change also replaces a longer wait.
    if (now - d->lastReloadTime > kReloadPaceSec || blHighPriority) {
        d->reloadTimer->start(kUrgentReloadMs);
        // Were kReloadPaceSec 10, with a last reload at 100 and a change at 103, the timer would
        // run 100 - 103 + 10 = 7 seconds and lastReloadTime would become 110, the moment it fires.
        // Changes until then find the timer active and are absorbed by that one reload.
        d->lastReloadTime = now;
    } else if (!d->reloadTimer->isActive()) {
        d->reloadTimer->start(static_cast<int>((d->lastReloadTime - now + kReloadPaceSec) * 1000));
        d->lastReloadTime += kReloadPaceSec;
    }
}

// ---- Rows ----

QString AlertPanel::GetAlertEventId(const QModelIndex &index)
{
    using namespace AlertPanelFile;
    // Same text as AlertKey::Text, built from the row instead of the key.
    return QStringLiteral("%1_%2_%3")
        .arg(index.data(ROLE_CRV_ID).toInt())
        .arg(index.data(ROLE_DEV_TYPE).toInt())
        .arg(index.data(ROLE_ID).toInt());
}

bool AlertPanel::IsItemDirty(const QModelIndex &row, const Json::Value &rec) const
{
    using namespace AlertPanelFile;
    // Just these three fields decide whether a row of the same alert is rebuilt. Any other field
    // that can change during an alert's life has to be added here, or the card keeps its old
    // value.
    return !SameText(row.data(ROLE_EVENT_TYPE), rec, "event_type") ||
           row.data(ROLE_RECORDING).toBool() != JsonIn(rec, "recording", false) ||
           row.data(ROLE_LOCKED).toBool() != JsonIn(rec, "archived", false);
}

void AlertPanel::SetItemData(QStandardItem *item, const Json::Value &rec)
{
    using namespace AlertPanelFile;
    if (!item) {
        return;
    }
    const int camId = JsonIn(rec, "cameraId", 0);
    const int crvId = JsonIn(rec, "crvId", 0);
    const int type = JsonIn(rec, "devType", 0);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const bool camera = type == kCamera;
    // A camera record with a server id other than 0 carries the id the camera has on that server;
    // other records are taken to carry the host's id.
    const bool onRecServer = camera && crvId != 0;

    // For a camera with crvId 3 and cameraId 12, 12 is the id on the recording server and the host
    // id is looked up. With crvId 0 it is the reverse: 12 is the host id and the other one is
    // looked up. Without a source list a looked-up id is 0.
    const int idOnHost = onRecServer ? (sources ? sources->GetDevIdOnHost(crvId, camId, kCamera) : 0) : camId;
    int idOnRec = camId;
    if (!onRecServer && type != kAnalytics) {
        idOnRec = sources ? sources->GetDevIdOnRec(crvId, camId, type) : 0;
    }
    // What gets played is the camera itself or, for any other device type, the camera the record
    // names as paired. A missing pair leaves 0, which makes the row unplayable below.
    const int playCrvId = camera ? crvId : JsonIn(rec, "pairedCamCrvId", 0);
    const int playCamId = onRecServer ? idOnHost : camera ? camId : JsonIn(rec, "pairedCamId", 0);
    int playCamIdOnRec = JsonIn(rec, "pairedCamIdOnRec", 0);
    if (onRecServer) {
        playCamIdOnRec = camId;
    } else if (camera) {
        playCamIdOnRec = sources ? sources->GetDevIdOnRec(0, camId, kCamera) : 0;
    }
    const QString camName = Str(rec, "camera_name");
    // A device that is not a camera shows the name of its paired camera, or nothing without a
    // source list.
    const QString displayName =
        camera ? camName : (sources ? sources->GetCamInfo(playCrvId, playCamId, 0, 0).name : QString());
    const int startTime = JsonIn(rec, "startTime", 0);
    const int stopTime = JsonIn(rec, "stopTime", 0);
    const double size = JsonIn(rec, "eventSize", 0.0);
    bool hasAudio = !Str(rec, "audio_format").isEmpty();
    // A viewer needs the audio privilege on the camera that will be played; for other users the
    // recording's audio format is enough.
    if (hasAudio && PrivUtils::IsViewer()) {
        hasAudio = sources && (sources->GetCamInfo(-1, playCamId, 0, 0).privilege & kCamPrivAudio) != 0;
    }
    FisheyeParameter fisheye;
    const Json::Value &fisheyeJson = VTRYJson::MemberOrNull(rec, "fisheyeParam");
    if (!fisheyeJson.isNull()) {
        ParseFisheyeParam(fisheye, fisheyeJson);
    }
    const QSize thumb(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_W),
                      SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_LIST_DELEGATE_ALERT_THUMB_H));
    const QPixmap snapshot = DecodeSnapshot(rec, thumb);
    // Both a decoded snapshot and a camera to play are required. SlotPlay and the play button on
    // the card go by this flag.
    const bool playable = !snapshot.isNull() && playCamId > 0;
    if (playable) {
        item->setData(snapshot, Qt::DecorationRole);
    }
    item->setData(JsonIn(rec, "id", 0), ROLE_ID);
    item->setData(type, ROLE_DEV_TYPE);
    item->setData(crvId, ROLE_CRV_ID);
    item->setData(idOnHost, ROLE_DEV_ID_ON_HOST);
    item->setData(idOnRec, ROLE_DEV_ID_ON_REC);
    item->setData(playCrvId, ROLE_PLAY_CRV_ID);
    item->setData(playCamId, ROLE_PLAY_CAM_ID);
    item->setData(playCamIdOnRec, ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(JsonIn(rec, "mountId", 0), ROLE_MOUNT_ID);
    item->setData(QVariant::fromValue(fisheye), ROLE_FISHEYE);
    item->setData(JsonIn(rec, "mount_type", 0), ROLE_MOUNT_TYPE);
    item->setData(camName, ROLE_CAM_NAME);
    item->setData(displayName, ROLE_DISP_CAM_NAME);
    item->setData(Str(rec, "folder"), ROLE_FOLDER);
    item->setData(Str(rec, "name"), ROLE_FILE_NAME);
    item->setData(startTime, ROLE_START_TIME);
    item->setData(stopTime, ROLE_STOP_TIME);
    item->setData(JsonIn(rec, "frameCount", 0), ROLE_FRAME_COUNT);
    item->setData(static_cast<int>(MapVideoType(static_cast<VIDEO_TYPE>(JsonIn(rec, "video_type", 0)))),
                  ROLE_VIDEO_TYPE);
    // The finite and range tests come before the cast because converting a NaN or an oversized
    // double to int is undefined. 2.0e9 lies below INT_MAX; sizes are rounded, so 2.5 becomes 3,
    // and a value outside the range is stored as 0.
    item->setData(
        std::isfinite(size) && std::fabs(size) < 2.0e9 ? static_cast<int>(std::floor(size + 0.5)) : 0,
        ROLE_SIZE);
    item->setData(JsonIn(rec, "resoW", 0), ROLE_RESO_W);
    item->setData(JsonIn(rec, "resoH", 0), ROLE_RESO_H);
    item->setData(hasAudio, ROLE_HAS_AUDIO);
    item->setData(JsonIn(rec, "archived", false), ROLE_LOCKED);
    item->setData(JsonIn(rec, "recording", false), ROLE_RECORDING);
    item->setData(JsonIn(rec, "closing", false), ROLE_CLOSING);
    item->setData(JsonIn(rec, "blFileDel", false), ROLE_FILE_DELETED);
    item->setData(playable, ROLE_PLAYABLE);
    item->setData(GetFormatedDateTime(startTime, false, true, true, false), ROLE_START_TEXT);
    // Subtracted in 64 bits and then clamped: a start of -2,000,000,000 and a stop of
    // 2,000,000,000 give 4,000,000,000, which is stored as INT_MAX instead of overflowing.
    item->setData(SecToDurationStr(int(qBound<qint64>(INT_MIN, qint64(stopTime) - startTime, INT_MAX))), ROLE_DURATION_TEXT);
    item->setData(Str(rec, "event_type"), ROLE_EVENT_TYPE);
    // One text per line, the form the card painter and tooltips expect.
    item->setData(GetAlertRecordTexts(rec, idOnHost).join(QLatin1Char('\n')), ROLE_EVENT_TEXTS);
    item->setData(1, ROLE_REC_EVENT);
    const QString prefix = Str(rec, "filePrefix");
    item->setData(prefix.isEmpty() ? displayName : prefix, ROLE_FILE_PREFIX);
    // Rows of other types have no value under this role, so reading it as an int gives 0.
    if (type == kAnalytics) {
        item->setData(camId, ROLE_TASK_ID);
    }
}

void AlertPanel::SlotEventLoad(const BorvWebApiStore *, RecordPtrList Records)
{
    using namespace AlertPanelFile;
    QStandardItemModel *model = d->model;
    // Keeps half-merged rows off the screen. Every path has to reach the setUpdatesEnabled(true)
    // at the end, so an early return must not be added in between.
    d->view->setUpdatesEnabled(false);
    d->delegate->ClearHoverIndex();

    // Rows and records are both in the controller's order: walk them together. The rows' keys
    // are read once; the walk keeps them beside the rows.
    QVector<AlertKey> rowKeys;
    rowKeys.reserve(model->rowCount() + Records.size());
    for (int r = 0; r < model->rowCount(); ++r) {
        rowKeys.append(RowKey(model->item(r)));
    }
    QVector<AlertKey> keys;
    keys.reserve(Records.size());
    // How many records with this key are still to be placed. A count, not a set, so a key
    // occurring twice keeps its row until both are placed.
    QHash<AlertKey, int> pending;
    for (const QSharedPointer<Record> &record : Records) {
        keys.append(RecordKey(record->data));
        ++pending[keys.last()];
    }
    for (int i = 0; i < Records.size(); ++i) {
        const Json::Value &rec = Records.at(i)->data;
        const AlertKey &key = keys.at(i);
        int gone = 0;
        // Rows at this position that no remaining record needs are removed in one go. Rows A B C
        // against records D B C: A goes, D is inserted in its place, and B and C are found where
        // they belong and stay untouched.
        while (i + gone < rowKeys.size() && pending.value(rowKeys.at(i + gone)) == 0) {
            ++gone;
        }
        if (gone > 0) {
            model->removeRows(i, gone);
            rowKeys.remove(i, gone);
        }
        const bool same = i < rowKeys.size() && rowKeys.at(i) == key;
        // A clean match is skipped altogether, which also saves decoding its snapshot again. The
        // model takes ownership of the new item, and setItem deletes the one it replaces.
        if (!same || IsItemDirty(model->index(i, 0), rec)) {
            auto *item = new QStandardItem();
            SetItemData(item, rec);
            if (same) {
                model->setItem(i, 0, item);
            } else {
                // Model and rowKeys change together at every step; if they drifted apart, later
                // comparisons would look at the wrong row.
                model->insertRow(i, item);
                rowKeys.insert(i, key);
            }
        }
        // From here on a second row with this key counts as gone, unless another record still
        // needs it.
        --pending[key];
    }
    // Rows beyond the last record are left over, for example after a swap: rows A B against
    // records B A become B A B, and the last B goes here. Afterwards row r, record r and
    // rowKeys[r] belong together.
    if (model->rowCount() > Records.size()) {
        model->removeRows(Records.size(), model->rowCount() - Records.size());
        rowKeys.resize(Records.size());
    }

    // The first new alert that still records gets the highlight, once; ids count per server.
    QSet<int> seen;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int crvId = rowKeys.at(row).crvId;
        if (seen.contains(crvId)) {
            continue;
        }
        const QModelIndex index = model->index(row, 0);
        const bool recording = index.data(ROLE_RECORDING).toBool();
        // An analytics alert still recording gets a refresh after a while without any change
        // notice, since its row will change when it ends.
        if (index.data(ROLE_DEV_TYPE).toInt() == kAnalytics && recording) {
            d->recordingTimer->start();
        }
        const int id = rowKeys.at(row).id;
        // The default of -1 lets any id from 0 up pass for a server without a highlight so far.
        // With 40 remembered and rows 43 (finished), 42 (recording) and 41, 43 is passed over and
        // 42 is highlighted and remembered; on the next load 42 ends the search for that server.
        if (id <= d->lastHighlighted.value(crvId, -1)) {
            seen.insert(crvId);
            continue;
        }
        if (recording) {
            d->lastHighlighted[crvId] = id;
            d->delegate->SetHighlightIndex(index);
            d->highlightTimer->start();
            // One highlight per load; an alert on another server waits for a later load.
            break;
        }
    }

    if (model->rowCount() > 0) {
        d->pages->setCurrentIndex(kPageList);
        if (!d->storedSelection.isEmpty()) {
            QItemSelectionModel *selection = d->view->selectionModel();
            // The old selection is dropped first, because the select() calls below only add to it.
            d->view->setCurrentIndex(QModelIndex());
            d->view->scrollToTop();
            d->view->clearSelection();
            // A lookup by text, so restoring a large selection does not scan all rows for each
            // key.
            QHash<QString, int> rowOfKey;
            for (int r = 0; r < rowKeys.size(); ++r) {
                rowOfKey.insert(rowKeys.at(r).Text(), r);
            }
            for (const QString &key : d->storedSelection) {
                // The alert is no longer in the list; the others are still restored.
                if (!rowOfKey.contains(key)) {
                    continue;
                }
                const QModelIndex index = model->index(rowOfKey.value(key), 0);
                selection->select(index, QItemSelectionModel::Select);
                // The first key found becomes current: the former current row if it still exists,
                // otherwise the next survivor. NoUpdate keeps this from altering the selection
                // being built.
                if (!d->view->currentIndex().isValid()) {
                    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                }
            }
        }
    } else {
        d->pages->setCurrentIndex(kPageEmpty);
    }
    // Used for one load only, also when it came back empty; later loads rely on the merge to keep
    // the selection.
    d->storedSelection.clear();
    d->view->setUpdatesEnabled(true);
    d->loadingMore->hide();
}

void AlertPanel::StoreSelection()
{
    d->storedSelection.clear();
    const QModelIndex current = d->view->currentIndex();
    for (const QModelIndex &index : SelectedRows()) {
        // Putting the current row first is how SlotEventLoad knows which row to make current
        // again.
        if (index == current) {
            d->storedSelection.prepend(GetAlertEventId(index));
        } else {
            d->storedSelection.append(GetAlertEventId(index));
        }
    }
}

QList<QModelIndex> AlertPanel::SelectedRows() const
{
    // The model is filled in a single column, so each index stands for one row.
    QItemSelectionModel *selection = d->view->selectionModel();
    return selection ? selection->selectedIndexes() : QList<QModelIndex>();
}

// ---- Menu and actions ----

void AlertPanel::SlotSelected()
{
    using namespace AlertPanelFile;
    const QList<QModelIndex> rows = SelectedRows();
    bool unlocked = false;
    bool locked = false;
    bool recording = false;
    bool device = false;
    for (const QModelIndex &index : rows) {
        (index.data(ROLE_LOCKED).toBool() ? locked : unlocked) = true;
        recording = recording || index.data(ROLE_RECORDING).toBool();
        const int type = index.data(ROLE_DEV_TYPE).toInt();
        device = device || type == kIoModule || type == kPos;
        // With all four flags set, further rows cannot change the outcome.
        if (unlocked && locked && recording && device) {
            break;
        }
    }
    // Everything is switched off first, so an empty selection or a missing privilege leaves no
    // entry on.
    for (BorvButton *button : {d->downloadBtn, d->deleteBtn, d->lockBtn, d->unlockBtn}) {
        button->setEnabled(false);
    }
    if (rows.isEmpty()) {
        return;
    }
    // Download takes exactly one row that is neither an I/O module nor a POS; SlotDownload relies
    // on this when it checks just the first row.
    d->downloadBtn->setEnabled(rows.size() == 1 && !device && PrivUtils::IsOperAllow(kOperDownload));
    // One unlocked row is enough for delete, even if others in the selection are locked.
    d->deleteBtn->setEnabled(unlocked && PrivUtils::IsOperAllow(kOperDelete));
    // A mixed selection enables both lock and unlock; a single row still recording disables both.
    if (!recording && PrivUtils::IsOperAllow(kOperLock)) {
        d->unlockBtn->setEnabled(locked);
        d->lockBtn->setEnabled(unlocked);
    }
}

void AlertPanel::SlotPlay()
{
    using namespace AlertPanelFile;
    // Plays the current row, not the whole selection. Without a current row the index is invalid,
    // its data reads as false, and nothing happens.
    const QModelIndex index = d->view->currentIndex();
    if (!index.data(ROLE_PLAYABLE).toBool()) {
        return;
    }
    // The privilege is checked before the deleted file, so a user who may not play is told that
    // first.
    if (!PrivUtils::IsOperAllow(kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (index.data(ROLE_FILE_DELETED).toBool()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    const int type = index.data(ROLE_DEV_TYPE).toInt();
    if (type == kAnalytics) {
        RecordingPlayerWidget::OpenPlayerWin(GetBaseWindow(this), this, d->view->selectionModel(), false,
                                             false, QString());
    } else if (type == kCamera) {
        RecordingPlayerWidget::OpenPlayerWin(GetAppWindow(this), this, d->view->selectionModel(), false,
                                             false, QString());
    } else {
        // Other device types have no video of their own: the paired camera's recording between the
        // alert's start and stop time is opened instead.
        auto *launcher = new PairedCamRecLauncher(0, this);
        launcher->Launch(this, index.data(ROLE_PLAY_CRV_ID).toInt(), index.data(ROLE_PLAY_CAM_ID).toInt(),
                         index.data(ROLE_START_TIME).toInt(), index.data(ROLE_STOP_TIME).toInt(),
                         index.data(ROLE_CAM_NAME).toString());
    }
}

void AlertPanel::SlotDownload()
{
    using namespace AlertPanelFile;
    const QList<QModelIndex> rows = SelectedRows();
    if (rows.isEmpty()) {
        return;
    }
    // The row can outlive its file, so this is checked before the controller is asked.
    if (rows.first().data(ROLE_FILE_DELETED).toBool()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    d->controller->Download(rows);
}

void AlertPanel::SlotLock()
{
    SendLockWebapi(true);
}

void AlertPanel::SlotUnlock()
{
    SendLockWebapi(false);
}

void AlertPanel::SendLockWebapi(bool lock)
{
    // Shown before the request goes out, to block further clicks; the controller's SigUnmask takes
    // it away.
    SlotMask();
    d->controller->Lock(SelectedRows(), lock, true);
}

void AlertPanel::SlotConfirmDelete()
{
    BorvMsgWidget *box =
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::liveview_alert_history_del_warning),
                                  ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // The answer comes later through the signal, so SlotDelete works on the rows selected when
        // Yes is clicked.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &AlertPanel::SlotDelete);
    }
}

void AlertPanel::SlotDelete()
{
    SlotMask();
    d->controller->Delete(SelectedRows(), true);
}

void AlertPanel::SlotMask()
{
    // The panel's own mask and the controller's for the same request are one mask.
    if (!d->mask->isVisible()) {
        d->mask->Show(true);
    }
}

void AlertPanel::SlotUnmask()
{
    d->mask->Hide();
}

void AlertPanel::SlotToggleExpand(bool blExpand)
{
    // Changing the width moves the button away from the pointer; clearing the attribute drops the
    // hover picture until the pointer enters again.
    d->expandBtn->setAttribute(Qt::WA_UnderMouse, false);
    const int width = AlertPanelFile::SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_PANEL_FIX_WIDTH);
    // The signal follows the new width, so receivers already see it when they lay out again.
    setFixedWidth(blExpand ? 2 * width : width);
    emit SigToggleExpand();
}

void AlertPanel::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass does not paint its style sheet background and border by itself;
    // this draws them.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// ---- Accessors ----

AlertController *AlertPanel::GetController() const
{
    return d->controller;
}

QStandardItemModel *AlertPanel::GetModel() const
{
    return d->model;
}

BorvThumbnailView *AlertPanel::GetView() const
{
    return d->view;
}

AlertThumbnailDelegate *AlertPanel::GetDelegate() const
{
    return d->delegate;
}

int AlertPanel::GetRowLimit() const
{
    return d->rowLimit;
}

const QStringList &AlertPanel::GetStoredSelection() const
{
    // A reference into the panel: it empties at the end of the next SlotEventLoad, so copy it to
    // keep the keys.
    return d->storedSelection;
}

QAbstractButton *AlertPanel::GetDownloadStateButton() const
{
    // Like the other three state buttons it stays hidden; its enabled flag is what counts.
    return d->downloadBtn;
}

QAbstractButton *AlertPanel::GetDeleteStateButton() const
{
    return d->deleteBtn;
}

QAbstractButton *AlertPanel::GetLockStateButton() const
{
    return d->lockBtn;
}

QAbstractButton *AlertPanel::GetUnlockStateButton() const
{
    return d->unlockBtn;
}

QAbstractButton *AlertPanel::GetExpandButton() const
{
    return d->expandBtn;
}

QTimer *AlertPanel::GetReloadTimer() const
{
    return d->reloadTimer;
}

QTimer *AlertPanel::GetRecordingRefreshTimer() const
{
    return d->recordingTimer;
}

QTimer *AlertPanel::GetHighlightTimer() const
{
    return d->highlightTimer;
}

QWidget *AlertPanel::GetLoadingMoreArea() const
{
    return d->loadingMore;
}

int AlertPanel::GetCurrentPage() const
{
    // Either kPageEmpty (0) or kPageList (1).
    return d->pages->currentIndex();
}
