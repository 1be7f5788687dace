#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "widget/WidgetUtils.h"

namespace IpSpeakerGrpListDelegateFile {

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// A skin image, loaded once per path.
QPixmap Icon(SKIN_MODULE::Id module, int key)
{
    static QHash<QString, QPixmap> cache;
    const QString path = GetSkinInstance()->GetPath(module, key);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

BorvDevInfo PairedCamera(const QModelIndex &index)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetCamInfo(-1, index.data(IPSPK_GRP_ROLE_PAIRED_CAM_ID).toInt(), 0, 0) : BorvDevInfo();
}

}  // namespace IpSpeakerGrpListDelegateFile

IpSpeakerGrpListDelegate::IpSpeakerGrpListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

IpSpeakerGrpListDelegate::ICON_KIND IpSpeakerGrpListDelegate::IconKindOf(const QModelIndex &index)
{
    if (!index.data(IPSPK_GRP_ROLE_PAIRED).toBool()) {
        return ICON_GROUP;
    }
    const BorvDevInfo camera = IpSpeakerGrpListDelegateFile::PairedCamera(index);
    if (camera.id <= 0) {
        return ICON_GROUP;
    }
    if (camera.camStatus == 1 && !index.data(IPSPK_GRP_ROLE_SNAPSHOT).value<QPixmap>().isNull()) {
        return ICON_SNAPSHOT;
    }
    return IsCamDisconnectSts(camera.camStatus) ? ICON_CAMERA_ERROR : ICON_CAMERA_DISABLED;
}

QString IpSpeakerGrpListDelegate::TitleRightOf(const QModelIndex &index)
{
    const int cameraId = index.data(IPSPK_GRP_ROLE_PAIRED_CAM_ID).toInt();
    if (cameraId == -1) {
        return QStringLiteral("--");
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources ? sources->GetCamName(cameraId) : QString();
}

QSize IpSpeakerGrpListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT));
}

bool IpSpeakerGrpListDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return true;
}

bool IpSpeakerGrpListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return false;
}

bool IpSpeakerGrpListDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}

void IpSpeakerGrpListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using IpSpeakerGrpListDelegateFile::Icon;
    if (rect.isEmpty()) {
        return;
    }
    const ICON_KIND kind = IconKindOf(index);
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (kind == ICON_SNAPSHOT) {
        painter->drawPixmap(rect, index.data(IPSPK_GRP_ROLE_SNAPSHOT).value<QPixmap>());
        return;
    }
    if (kind != ICON_GROUP) {
        const QPixmap image = Icon(SKIN_MODULE::CAMERA, kind == ICON_CAMERA_ERROR ? SKIN_CAMERA::ICON_ERROR_PATH
                                                                                  : SKIN_CAMERA::ICON_DISABLE_PATH);
        if (!image.isNull()) {
            painter->drawPixmap(rect, image);
        }
        return;
    }
    const QPixmap image = Icon(SKIN_MODULE::IP_SPEAKER, SKIN_IP_SPEAKER::ICON_THUMB_GROUP);
    if (image.isNull()) {
        return;
    }
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSize size(qRound(image.width() / ratio), qRound(image.height() / ratio));
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        image);
}

void IpSpeakerGrpListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, IpSpeakerGrpListDelegateFile::FontSize());
    const QString name = index.data(IPSPK_GRP_ROLE_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, rect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, name, drawn.second);
}

void IpSpeakerGrpListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerGrpListDelegateFile::FontSize());
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, rect, index.data(IPSPK_GRP_ROLE_DESCRIPTION).toString());
}

void IpSpeakerGrpListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                              const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, IpSpeakerGrpListDelegateFile::FontSize());
    DrawText(painter, rect, TitleRightOf(index), Qt::AlignRight);
}

void IpSpeakerGrpListDelegate::DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void IpSpeakerGrpListDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const
{
}
