#include "apps/snapshot/SnapshotPreviewWidget.h"

#include <QBuffer>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <cmath>

#include <json/json.h>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvIconButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotPreviewWidgetFile {

constexpr int kCloseSize = 16;
constexpr int kBarHeight = 28;

SnapshotPreviewWidget::Clock &PreviewClock()
{
    static SnapshotPreviewWidget::Clock clock;
    return clock;
}

qint64 PreviewNowMs()
{
    const SnapshotPreviewWidget::Clock &clock = PreviewClock();
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

QString PreviewSkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::SNAPSHOT, key);
}

QString PreviewCloseStyle()
{
    const QString part = QStringLiteral("); background-repeat: no-repeat; background-position: center center;}");
    return QStringLiteral("QPushButton{background-color: rgba(0.0, 0.0, 0.0, 0.7); border: none; padding: 0px; "
                          "outline: none; border-radius: 0px;}QPushButton{background-image: url(") +
           PreviewSkinPath(SKIN_SNAPSHOT::PREVIEW_OSD_CLOSE_NORMAL) + part +
           QStringLiteral("QPushButton:hover:!pressed{background-image: url(") +
           PreviewSkinPath(SKIN_SNAPSHOT::PREVIEW_OSD_CLOSE_HOVER) + part +
           QStringLiteral("QPushButton:pressed{background-image: url(") +
           PreviewSkinPath(SKIN_SNAPSHOT::PREVIEW_OSD_CLOSE_PRESSED) + part;
}

QString PreviewButtonImage(int key, const QString &tag, const char *name)
{
    return PreviewSkinPath(key).replace(QLatin1String("%1"), tag).replace(QLatin1String("%2"), QLatin1String(name));
}

QString PreviewButtonStyle(const QString &tag, const char *name)
{
    return QStringLiteral("QPushButton{background-color: transparent; border:none; padding: 0px; outline: none;}"
                          "QPushButton{background-image: url(") +
           PreviewButtonImage(SKIN_SNAPSHOT::PREVIEW_OSD_NORMAL, tag, name) +
           QStringLiteral(");}QPushButton:hover:!pressed{background-image: url(") +
           PreviewButtonImage(SKIN_SNAPSHOT::PREVIEW_OSD_HOVER, tag, name) +
           QStringLiteral(");}QPushButton:pressed{background-image: url(") +
           PreviewButtonImage(SKIN_SNAPSHOT::PREVIEW_OSD_PRESSED, tag, name) + QStringLiteral(");}");
}

BorvIconButton *NewPreviewButton(QWidget *parent)
{
    auto *button = new BorvIconButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

using PreviewMember = void (SnapshotPreviewWidget::*)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>);

void SendPreviewCall(SnapshotPreviewWidget *preview, const char *method, const Json::Value &params, int seq, PreviewMember member)
{
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<SnapshotPreviewWidget>(preview, member));
    // The save's number goes with the request: a reply of a superseded save is dropped.
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QString::fromLatin1(method), SnapshotApi::kVersion, 0,
               params, QSharedPointer<Destructible>(new IdHolder(seq)), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

int PreviewSeqOf(const QSharedPointer<Destructible> &owner)
{
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    return holder ? holder->GetId() : -1;
}

}  // namespace SnapshotPreviewWidgetFile

SnapshotPreviewWidget::SnapshotPreviewWidget(QWidget *parent) : BorvSnapshotPreview(parent)
{
    m_camName = StrTable::LoadStr(StrTable::snapshot_default_naming);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    InitWidget();
    RetranslateUi();
}

SnapshotPreviewWidget::~SnapshotPreviewWidget() = default;

void SnapshotPreviewWidget::SetClock(Clock clock)
{
    SnapshotPreviewWidgetFile::PreviewClock() = std::move(clock);
}

void SnapshotPreviewWidget::InitWidget()
{
    using namespace SnapshotPreviewWidgetFile;
    setCursor(GetCursor(CURSOR_ARROW));
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("SnapshotImg"));
    m_pictureLabel->setStyleSheet(
        QStringLiteral("#SnapshotImg{border: 1px solid") +
        GetSkinInstance()->GetColor(SKIN_MODULE::SNAPSHOT, SKIN_SNAPSHOT::PREVIEW_BORDER_COLOR).name() +
        QStringLiteral("}"));
    m_pictureLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    m_closeBtn = NewPreviewButton(m_pictureLabel);
    m_closeBtn->setStyleSheet(PreviewCloseStyle());
    m_closeBtn->setFixedSize(kCloseSize, kCloseSize);
    m_closeBtn->hide();

    m_buttonBar = new BorvButtonBar(m_pictureLabel);
    m_buttonBar->setStyleSheet(QStringLiteral(".BorvButtonBar{background-image: url(") +
                               PreviewSkinPath(SKIN_SNAPSHOT::PREVIEW_BG) +
                               QStringLiteral("); background-color: transparent;}"));
    m_buttonBar->setFixedHeight(kBarHeight);
    m_buttonBar->SetMargins(8, 0, 8, 0);
    m_buttonBar->hide();
    m_downloadBtn = NewPreviewButton(m_buttonBar);
    m_editBtn = NewPreviewButton(m_buttonBar);
    m_deleteBtn = NewPreviewButton(m_buttonBar);
    m_buttonBar->AddButton(m_downloadBtn);
    m_buttonBar->AddButton(m_editBtn);
    m_buttonBar->AddButton(m_deleteBtn);

    connect(m_closeBtn, &QAbstractButton::clicked, this, &BorvSnapshotPreview::SigCloseClicked);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &SnapshotPreviewWidget::SlotDownload);
    connect(m_editBtn, &QAbstractButton::clicked, this, &SnapshotPreviewWidget::SlotEdit);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &SnapshotPreviewWidget::SlotDelete);
    connect(m_timer, &QTimer::timeout, this, &BorvSnapshotPreview::SigCloseClicked);
}

void SnapshotPreviewWidget::RetranslateUi()
{
    m_closeBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_close));
    m_downloadBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_editBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_deleteBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
}

// ---- Look and place -----------------------------------------------------------------------------

void SnapshotPreviewWidget::enterEvent(QEvent *event)
{
    BorvSnapshotPreview::enterEvent(event);
    m_closeBtn->show();
    m_buttonBar->show();
}

void SnapshotPreviewWidget::leaveEvent(QEvent *event)
{
    BorvSnapshotPreview::leaveEvent(event);
    m_closeBtn->hide();
    m_buttonBar->hide();
}

void SnapshotPreviewWidget::resizeEvent(QResizeEvent *event)
{
    using namespace SnapshotPreviewWidgetFile;
    BorvSnapshotPreview::resizeEvent(event);
    ScaleOutputImage();
    UpdateButtonsEnabled(true);
    DetermineBtnSize();
    // Style sheets are parsed when set: only a change of the icon size sets them again.
    if (m_styledTag != m_iconTag) {
        m_styledTag = m_iconTag;
        m_downloadBtn->setStyleSheet(PreviewButtonStyle(m_iconTag, "download"));
        m_editBtn->setStyleSheet(PreviewButtonStyle(m_iconTag, "edit"));
        m_deleteBtn->setStyleSheet(PreviewButtonStyle(m_iconTag, "delete"));
    }
    for (BorvIconButton *button : {m_downloadBtn, m_editBtn, m_deleteBtn}) {
        button->setFixedSize(m_btnSize, m_btnSize);
    }
}

void SnapshotPreviewWidget::showEvent(QShowEvent *event)
{
    BorvSnapshotPreview::showEvent(event);
    if (!m_timer->isActive()) {
        StartTimer(0);
    }
}

void SnapshotPreviewWidget::DetermineBtnSize()
{
    const QSize threshold =
        GetSkinInstance()->GetSize(SKIN_MODULE::BORV_OSD_PANEL, SKIN_BORV_OSD_PANEL::MIN_SNAPSHOT_WIDGET_SIZE_M);
    const bool small = SnapshotRules::IsSmallPreview(size(), threshold);
    m_iconTag = small ? QStringLiteral("A") : QStringLiteral("B");
    m_btnSize = small ? 20 : 24;
}

void SnapshotPreviewWidget::ScaleOutputImage()
{
    if (!m_pictureLabel) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // std::lround rounds halves away from zero.
    const QSize target(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)));
    QPixmap pixmap;
    if (!m_image.isNull() && !target.isEmpty()) {
        pixmap = QPixmap::fromImage(m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(ratio);
    }
    m_pictureLabel->setFixedSize(size());
    m_pictureLabel->setPixmap(pixmap);
    RelayoutButtons();
}

void SnapshotPreviewWidget::RelayoutButtons()
{
    const int labelWidth = m_pictureLabel->width();
    const int labelHeight = m_pictureLabel->height();
    m_closeBtn->move(labelWidth - m_closeBtn->width() - 1, 1);
    m_buttonBar->setFixedWidth(qMax(0, labelWidth - 2));
    m_buttonBar->move(1, labelHeight - m_buttonBar->height() - 1);
    UpdateButtonsEnabled(false);
}

void SnapshotPreviewWidget::UpdateButtonsEnabled(bool enable)
{
    const bool download = PrivUtils::IsOperAllow(SnapshotOper::kDownload);
    const bool edit = m_saved && PrivUtils::IsOperAllow(SnapshotOper::kChange);
    const bool remove = m_saved && PrivUtils::IsOperAllow(SnapshotOper::kDelete);
    m_downloadBtn->setVisible(download);
    m_editBtn->setVisible(edit);
    m_deleteBtn->setVisible(remove);
    m_downloadBtn->setEnabled(enable && download);
    m_editBtn->setEnabled(enable && edit);
    m_deleteBtn->setEnabled(enable && remove);
}

// ---- Content and timer --------------------------------------------------------------------------

void SnapshotPreviewWidget::SetContent(const QImage &image, int time)
{
    m_image = image;
    ScaleOutputImage();
    if (!isHidden()) {
        StartTimer(0);
    }
    UpdateButtonsEnabled(false);
    m_createdTm = time;
    SaveSnapshotWebAPI();
}

void SnapshotPreviewWidget::StartTimer(int ms)
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const bool enabled = settings ? settings->IsSnapshotPreviewEnabled() : true;
    const int index = settings ? settings->GetSnapshotPreviewDuration() : -1;
    const int hideMs = SnapshotRules::PreviewHideMs(enabled, index, ms);
    if (hideMs == 0) {
        hide();
        return;
    }
    if (hideMs > 0) {
        m_timer->start(hideMs);
    }
    show();
}

void SnapshotPreviewWidget::PauseTimer()
{
    m_remainingMs = m_timer->isActive() ? m_timer->remainingTime() : 0;
    m_timer->stop();
}

void SnapshotPreviewWidget::SlotRestartTimer()
{
    if (m_remainingMs > 0) {
        StartTimer(m_remainingMs);
        m_remainingMs = 0;
    }
}

// ---- Save, download, edit, delete ---------------------------------------------------------------

QByteArray SnapshotPreviewWidget::EncodeJpeg() const
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "JPG");
    return jpeg;
}

void SnapshotPreviewWidget::SaveSnapshotWebAPI()
{
    m_saved = false;
    m_saveTm = SnapshotPreviewWidgetFile::PreviewNowMs() / 1000;
    // SetContent left the handed time here.
    m_createdTm = m_createdTm > 0 ? m_createdTm : m_saveTm;
    const QByteArray jpeg = EncodeJpeg();
    m_byteSize = jpeg.size();
    Json::Value params(Json::objectValue);
    params["width"] = m_image.width();
    params["height"] = m_image.height();
    params["camName"] = m_camName.toStdString();
    params["createdTm"] = Json::Int64(m_createdTm);
    params["byteSize"] = m_byteSize;
    params["imageData"] = jpeg.toBase64().toStdString();
    SnapshotPreviewWidgetFile::SendPreviewCall(this, "Save", params, ++m_saveSeq, &SnapshotPreviewWidget::SaveCallback);
}

void SnapshotPreviewWidget::SaveCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible> owner)
{
    if (SnapshotPreviewWidgetFile::PreviewSeqOf(owner) != m_saveSeq) {
        return;
    }
    m_saved = false;
    if (success) {
        m_snapshotId = JsonIn(data, "snapshotId", -1);
        if (m_snapshotId < 0) {
            VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "Snapshot webapi response SnapshotId invalid.");
        } else {
            if (!JsonIn(data, "blShareAvail", true)) {
                ShowDownloadMsgBox();
            }
            m_saved = true;
            if (SnapshotSetting *setting = SnapshotSetting::GetInstance()) {
                setting->UpdateList();
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "Snapshot webapi save error.");
        ShowDownloadMsgBox();
    }
    UpdateButtonsEnabled(true);
}

void SnapshotPreviewWidget::ShowDownloadMsgBox()
{
    if (!PrivUtils::IsOperAllow(SnapshotOper::kDownload)) {
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::snapshot_storage_unavailable),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] {
            SlotDownload();
            SlotRestartTimer();
        });
        connect(box, &BorvMsgWidget::SigNoClicked, this, &SnapshotPreviewWidget::SlotRestartTimer);
    }
    PauseTimer();
}

QString SnapshotPreviewWidget::GetDownloadFileName() const
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    const qint64 fileTime = setting && setting->GetNamingRule() != 0 ? m_createdTm : m_saveTm;
    // The server's time of day, as the snapshot list names the same picture.
    const TimeInfo *zone = GlobalStore::GetTimeInfo();
    const QString timeText = zone ? zone->GetDateTimeString(unsigned(fileTime), QStringLiteral("yyyyMMdd-hhmmss"))
                                  : QDateTime::fromSecsSinceEpoch(fileTime).toString(QStringLiteral("yyyyMMdd-hhmmss"));
    return SnapshotRules::PreviewFileName(m_camName, timeText);
}

void SnapshotPreviewWidget::SlotDownload()
{
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads || !PrivUtils::IsOperAllow(SnapshotOper::kDownload)) {
        return;
    }
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_SNAPSHOT;
    info.m_FileName = GetDownloadFileName();
    info.m_FileSizeByte = m_byteSize;
    info.m_CrvId = m_crvId;
    if (m_saved) {
        info.m_JsonParams = Json::Value(Json::objectValue);
        info.m_JsonParams["id"] = m_snapshotId;
    } else {
        info.m_SnapshotData = QString::fromLatin1(EncodeJpeg().toBase64());
        info.m_SnapshotFormat = QStringLiteral("JPG");
    }
    downloads->InsertTask(info);
}

SnapshotEditorWidget *SnapshotPreviewWidget::GetEditor() const
{
    return m_editor.data();
}

void SnapshotPreviewWidget::SlotEdit()
{
    if (m_editor) {
        disconnect(m_editor.data(), nullptr, this, nullptr);
    }
    m_editor = SnapshotEditorWidget::GetEditorForSnapshot(GetAppWindow(this), m_snapshotId, m_crvId, Json::Value(),
                                                          true);
    if (m_editor) {
        connect(m_editor.data(), &SnapshotEditorWidget::SigReLoad, this, &SnapshotPreviewWidget::SlotUpdate,
                Qt::UniqueConnection);
    }
}

void SnapshotPreviewWidget::SlotUpdate(bool blDelete)
{
    if (blDelete) {
        emit SigCloseClicked();
    }
}

void SnapshotPreviewWidget::SlotDelete()
{
    if (!m_saved || m_snapshotId < 0) {
        emit SigCloseClicked();
        return;
    }
    hide();
    Json::Value params(Json::objectValue);
    params["objList"] = SnapshotRules::ObjList({m_snapshotId});
    SnapshotPreviewWidgetFile::SendPreviewCall(this, "Delete", params, m_saveSeq, &SnapshotPreviewWidget::DeleteCallback);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifySnapshotChanged(SNAPSHOT_ACTION_DELETE, params);
    }
}

void SnapshotPreviewWidget::DeleteCallback(bool success, const Json::Value &, const Json::Value &,
                                           QSharedPointer<Destructible> owner)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "WebAPI Delete error.");
    }
    // A snapshot taken since the delete went out keeps its preview.
    if (SnapshotPreviewWidgetFile::PreviewSeqOf(owner) == m_saveSeq) {
        emit SigCloseClicked();
    }
    if (SnapshotSetting *setting = SnapshotSetting::GetInstance()) {
        setting->UpdateList();
    }
}
