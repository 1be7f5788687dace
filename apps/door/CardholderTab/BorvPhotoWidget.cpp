/*
 * Shows one picture chosen by the current source and tracks how that source differs from the
 * committed one. Setters change the current source, and ReloadPhoto turns it into the pixmap that
 * paintEvent draws. A finished download comes back through ReloadPhoto too, so whatever source is
 * current at that moment decides the picture. Commit and revert copy the source between the two
 * members; the upload and delete questions are answered by comparing them.
 */
#include "apps/door/CardholderTab/BorvPhotoWidget.h"

#include <QImage>
#include <QPainter>

#include "apps/user/UserPhotoManager.h"
#include "core/BoundedImage.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

const ImageSource BorvPhotoWidget::DEFAULT_IMAGE(IMAGE_SOURCE_DEFAULT, QString(), 0);

namespace BorvPhotoWidgetFile {

// A picked photo, bounded by the picture its decoder allocates before it is decoded.
QPixmap LocalPixmap(const QString &path)
{
    QImage image;
    // The result is read from the image, not from the return value: a null image becomes a null
    // pixmap, which is what SetLocalPhoto tests for.
    BoundedImage::DecodeFile(path, 20 * 1024 * 1024, BoundedImage::kDefaultMaxPixels, image);
    return QPixmap::fromImage(image);
}

}  // namespace BorvPhotoWidgetFile

BorvPhotoWidget::BorvPhotoWidget(QWidget *parent) : QLabel(parent)
{
    InitPhotoMgr();
}

void BorvPhotoWidget::InitPhotoMgr()
{
    m_photos = new UserPhotoManager(0, this);
    connect(m_photos, &UserPhotoManager::SigDownloadDone, this, &BorvPhotoWidget::ReloadPhoto);
}

void BorvPhotoWidget::SetDefaultPhotoPath(const QString &path)
{
    // Only stored; it is seen at the next ReloadPhoto with the default source.
    m_defaultPath = path;
}

void BorvPhotoWidget::SetRemotePhoto(const QString &name, long long timestamp)
{
    m_current = ImageSource(IMAGE_SOURCE_REMOTE, name, timestamp);
    // The manager must know the server before ReloadPhoto asks it for the photo. The committed
    // source is left alone, so a freshly loaded page has to call CommitChange to be unmodified.
    m_photos->UpdateCrvId(GetAppCrvId(this));
    ReloadPhoto();
}

bool BorvPhotoWidget::SetLocalPhoto(const QString &path)
{
    // Decoded before any member changes, so a refused file leaves both the source and the picture
    // as they were.
    const QPixmap picture = BorvPhotoWidgetFile::LocalPixmap(path);
    if (picture.isNull()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::emap_failed_read_image_attr), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return false;
    }
    m_pixmap = picture;
    m_current = ImageSource(IMAGE_SOURCE_LOCAL, path, 0);
    update();
    return true;
}

void BorvPhotoWidget::ClearPhoto()
{
    m_current = DEFAULT_IMAGE;
    ReloadPhoto();
}

void BorvPhotoWidget::ReloadPhoto()
{
    switch (m_current.Type()) {
    case IMAGE_SOURCE_REMOTE: {
        QPixmap picture;
        // When the manager has no picture to give, the old pixmap stays on show.
        if (m_photos->GetPhoto(m_current.Text(), m_current.Timestamp(), &picture)) {
            m_pixmap = picture;
        }
        break;
    }
    case IMAGE_SOURCE_LOCAL:
        m_pixmap = BorvPhotoWidgetFile::LocalPixmap(m_current.Text());
        break;
    case IMAGE_SOURCE_DEFAULT:
        m_pixmap = QPixmap(DpiUtils::GetImageDprReplacedPath(m_defaultPath, 0));
        break;
    }
    update();
}

QPixmap BorvPhotoWidget::GetLocalPixmap() const
{
    return m_current.Type() == IMAGE_SOURCE_LOCAL ? BorvPhotoWidgetFile::LocalPixmap(m_current.Text()) : QPixmap();
}

// True only when a server photo was committed and nothing replaces it; picking a file instead
// makes it an upload.
bool BorvPhotoWidget::IsDeletePhoto() const
{
    return m_committed.Type() == IMAGE_SOURCE_REMOTE && m_current == DEFAULT_IMAGE;
}

bool BorvPhotoWidget::IsUploadPhoto()
{
    return IsDirty() && m_current.Type() == IMAGE_SOURCE_LOCAL;
}

void BorvPhotoWidget::UpdateCrvId(int serverId)
{
    m_photos->UpdateCrvId(serverId);
}

// Goes to the default picture, not to the committed one as Revert does, so the widget may be dirty
// afterwards.
void BorvPhotoWidget::Reset()
{
    ClearPhoto();
}

void BorvPhotoWidget::Revert()
{
    m_current = m_committed;
    ReloadPhoto();
}

bool BorvPhotoWidget::IsDirty()
{
    return m_current != m_committed;
}

bool BorvPhotoWidget::IsDefault()
{
    return m_current == DEFAULT_IMAGE;
}

void BorvPhotoWidget::CommitChange()
{
    m_committed = m_current;
}

void BorvPhotoWidget::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull()) {
        return;
    }
    QPixmap picture = m_pixmap;
    // Set on a copy, so ShownPixmap keeps its own ratio.
    picture.setDevicePixelRatio(devicePixelRatioF());
    // Small pictures are enlarged as well: 400 x 300 in a 100 x 100 widget becomes 100 x 75, and
    // so does 40 x 30.
    const QSize size = picture.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect frame = GetRectCenterAlign(rect(), size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(frame, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    painter.drawPixmap(frame, picture);
    painter.setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR));
    // The half-pixel shift centres the one-pixel line on the edge pixels: a frame 100 wide at 0
    // gets its sides at 0.5 and 99.5, inside the picture's area.
    painter.drawRect(QRectF(frame.left() + 0.5, frame.top() + 0.5, frame.width() - 1, frame.height() - 1));
}
