#include "apps/transactions/TransListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace TransListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int TransInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TRANSACTIONS, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

QColor Colour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// An image, loaded once per path.
QPixmap Image(const QString &path)
{
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return found.value();
    const QPixmap pixmap = LoadSkinPixmap(path);
    if (!pixmap.isNull())
        cache.insert(path, pixmap);
    return pixmap;
}

BorvDevInfo PairedCamera(const QModelIndex &index)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int crvId = index.data(POS_IDX_CRV_ID).toInt();
    const int camId = index.data(POS_IDX_PAIREDCAM_ID).toInt();
    if (!sources || camId <= 0)
        return BorvDevInfo();
    return sources->GetCamInfo(crvId, sources->GetDevIdOnHost(crvId, camId, 1), camId, 0);
}

QString Load(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

}  // namespace TransListDelegateFile

using namespace TransListDelegateFile;

TransListDelegate::TransListDelegate(QObject *parent)
    : BorvListDelegate(parent, 0), m_snapshots(new TransListSnapshotController(this))
{
}

TransListDelegate::~TransListDelegate() = default;

int TransListDelegate::ExpandedExtra()
{
    return TransInt(SKIN_TRANSACTIONS::LIST_EXP_HEIGHT);
}

TransListDelegate::ICON_KIND TransListDelegate::IconKindOf(const QModelIndex &index)
{
    const int status = index.data(POS_IDX_STATUS).toInt();
    if (!index.data(POS_IDX_ENABLE).toBool())
        return ICON_THUMB_DISABLE;
    if (status == 1 || status == 9)
        return ICON_THUMB_DISCONNECT;
    if (index.data(POS_IDX_PAIREDCAM_ENABLE).toBool()) {
        const BorvDevInfo camera = PairedCamera(index);
        return camera.id > 0 && IsCamDisconnectSts(camera.camStatus) ? ICON_CAMERA_ERROR : ICON_CAMERA_DISABLE;
    }
    return ICON_THUMB_NORMAL;
}

QPair<QString, QColor> TransListDelegate::TitleOf(const QModelIndex &index)
{
    const QString name = index.data(POS_IDX_NAME).toString();
    if (name.isEmpty())
        return {Load(StrTable::camera_conn_status_unknown), Colour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR)};
    const QString source = TransUtils::GetTransSourceString(index.data(POS_IDX_TRANS_SOURCE).toInt());
    return {source.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, source),
            Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR)};
}

QPair<QString, QColor> TransListDelegate::TitleStatusOf(const QModelIndex &index)
{
    const int status = index.data(POS_IDX_STATUS).toInt();
    if (status == 0)
        return {};
    return {TransUtils::GetPosStatusStr(status), TransUtils::GetPosStatusColor(status)};
}

QString TransListDelegate::DescOf(const QModelIndex &index)
{
    const int connector = index.data(POS_IDX_CONNECTOR).toInt();
    if (connector == 1)
        return Load(StrTable::transactions_conn_serial);
    const QString kind = Load(connector == 2 ? StrTable::transactions_conn_webapi : StrTable::transactions_conn_tcp);
    const QString host = index.data(POS_IDX_HOST).toString();
    const QString port = index.data(POS_IDX_PORT).toString();
    return QStringLiteral("%1 (%2:%3)")
        .arg(kind, host.isEmpty() ? QStringLiteral("--") : host,
             port.isEmpty() || port == QLatin1String("0") ? QStringLiteral("--") : port);
}

QString TransListDelegate::TitleRightOf(const QModelIndex &index)
{
    const BorvDevInfo camera = PairedCamera(index);
    return camera.id > 0 && camera.camStatus != 2 ? camera.name : QString();
}

QString TransListDelegate::DescRightOf(const QModelIndex &index)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    const QString name = servers ? servers->GetServName(index.data(POS_IDX_CRV_ID).toInt(), true, false) : QString();
    return QStringLiteral("[%1]").arg(name);
}

QList<QPair<QString, QString>> TransListDelegate::DetailRowsOf(const QModelIndex &index)
{
    auto pick = [](int value, const QList<QPair<int, StrTable::StringID>> &names) {
        for (const auto &name : names) {
            if (name.first == value)
                return Load(name.second);
        }
        return QString();
    };
    const int position = index.data(POS_IDX_OSD_POSITION).toInt();
    const int align = index.data(POS_IDX_OSD_TEXTALIGN).toInt();
    const int size = index.data(POS_IDX_OSD_FONTSIZE).toInt();
    const int style = index.data(POS_IDX_OSD_FONTSTYLE).toInt();
    return {
        {Load(StrTable::transactions_osd_position),
         pick(position, {{0, StrTable::transactions_osd_left}, {1, StrTable::transactions_osd_right}})},
        {Load(StrTable::transactions_osd_alignment),
         pick(align, {{0, StrTable::transactions_osd_left},
                      {1, StrTable::transactions_osd_center},
                      {2, StrTable::transactions_osd_right}})},
        {Load(StrTable::transactions_osd_font_color), index.data(POS_IDX_OSD_FONTCOLOR).toString()},
        {Load(StrTable::transactions_osd_font_size),
         pick(size, {{12, StrTable::transactions_osd_small},
                     {14, StrTable::transactions_osd_medium},
                     {16, StrTable::transactions_osd_large}})},
        {Load(StrTable::transactions_osd_font_style),
         pick(style, {{0, StrTable::transactions_osd_normal}, {1, StrTable::transactions_osd_bold}})},
        {Load(StrTable::transactions_osd_bg_color), index.data(POS_IDX_OSD_BG_COLOR).toString()},
        {Load(StrTable::transactions_osd_transparency),
         QStringLiteral("%1 %").arg(index.data(POS_IDX_OSD_BG_TRANS).toInt())},
    };
}

QSize TransListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int row = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                 IsShowExpList(index) ? row + ExpandedExtra() : row);
}

bool TransListDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return index.data(POS_IDX_STATUS).toInt() == 0 && index.data(POS_IDX_CRV_ID).toInt() >= 0;
}

bool TransListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool TransListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(POS_IDX_EXPANDED).toBool();
}

QPixmap TransListDelegate::IconImage(ICON_KIND kind)
{
    const Skin *skin = GetSkinInstance();
    switch (kind) {
        case ICON_THUMB_DISABLE:
            return Image(skin->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::THUMB_DISABLE));
        case ICON_THUMB_DISCONNECT:
            return Image(skin->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::THUMB_DISCONNECT));
        case ICON_CAMERA_ERROR:
            return Image(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_ERROR_PATH));
        case ICON_CAMERA_DISABLE:
            return Image(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
        case ICON_THUMB_NORMAL:
            break;
    }
    return Image(skin->GetPath(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::THUMB_NORMAL));
}

QPixmap TransListDelegate::PictureOf(const QModelIndex &index) const
{
    return PictureOf(index, nullptr);
}

QPixmap TransListDelegate::PictureOf(const QModelIndex &index, bool *snapshot) const
{
    QPixmap picture;
    if (index.data(POS_IDX_PAIREDCAM_ENABLE).toBool() && index.data(POS_IDX_ENABLE).toBool()) {
        const int status = index.data(POS_IDX_STATUS).toInt();
        const BorvDevInfo camera = PairedCamera(index);
        // A camera the source list does not know gives no snapshot (there is no camera to ask).
        const bool allowed = camera.id > 0 && IsValidToGetSnapshot(camera.camStatus);
        if (status == 1 || status == 9) {
            m_snapshots->RemoveSnapshot(index);
        } else if (status == 0 && !m_snapshots->IsContainValidSnapshot(index)) {
            if (allowed)
                m_snapshots->LoadSnapshot(index);
            else
                m_snapshots->RemoveSnapshot(index);
        } else if (allowed) {
            picture = m_snapshots->GetSnapshot(index);
        } else {
            m_snapshots->RemoveSnapshot(index);
        }
    }
    if (snapshot)
        *snapshot = !picture.isNull();
    return picture.isNull() ? IconImage(IconKindOf(index)) : picture;
}

void TransListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    bool snapshot = false;
    const QPixmap image = PictureOf(index, &snapshot);
    if (image.isNull()) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        return;
    }
    if (rect.isEmpty())
        return;
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The snapshot is kept at the camera list's small size: scaled into the whole icon area, as
    // the other camera rows draw it.
    if (snapshot) {
        painter->drawPixmap(rect, image);
        return;
    }
    // An icon: as large as the icon area holds it, in its middle.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const QSize size = (QSizeF(image.size()) / ratio).toSize().scaled(rect.size(), Qt::KeepAspectRatio);
    const QPoint centre = rect.center();
    painter->drawPixmap(
        QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(), size.height()),
        image);
}

void TransListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    BorvListTitleDelegateHelper::TitleParts parts;
    const QPair<QString, QColor> title = TitleOf(index);
    parts.insert(BorvListTitleDelegateHelper::TITLE_MAIN, title);
    const QPair<QString, QColor> status = TitleStatusOf(index);
    if (!status.first.isEmpty())
        parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, status);
    bool cut = false;
    BorvListTitleDelegateHelper::PaintTitle(painter, rect, parts, false, &cut);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, title.first, cut ? QString() : title.first, cut);
}

void TransListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = DescOf(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text);
    SetElideToolTip(ELIDE_TOOLTIP_DESC, rect, index, text, drawn.second);
}

void TransListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = TitleRightOf(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE_RIGHT, rect, index, text, drawn.second);
}

void TransListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = DescRightOf(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second);
}

void TransListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    const int left = rect.left() + 2 * ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT) + ListInt(SKIN_BORV_LIST::ICON_WIDTH);
    const int width = rect.width();
    const int height = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const QColor primary = Colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    painter->setPen(primary);
    SetPainterFont(painter, QFont::Bold, FontSize());
    DrawText(painter, QRect(left, rect.top() + TransInt(SKIN_TRANSACTIONS::LIST_EXP_DETAIL_TITLE_OFFSET), width, height),
             Load(StrTable::transactions_osd_title));
    const QList<QPair<QString, QString>> rows = DetailRowsOf(index);
    const int colourRows[] = {2, 5};
    const int top = rect.top() + TransInt(SKIN_TRANSACTIONS::LIST_EXP_DETAIL_TOP);
    const int rowHeight = TransInt(SKIN_TRANSACTIONS::LIST_EXP_DETAIL_ROW_H);
    const int minLabel = TransInt(SKIN_TRANSACTIONS::LIST_EXP_DETAIL_MIN_W);
    for (int i = 0; i < rows.size(); ++i) {
        const QRect cell(left, top + i * rowHeight, width, height);
        const QRect label(cell.left(), cell.top(), qMax(int(0.4 * cell.width()), minLabel), cell.height());
        painter->setPen(primary);
        SetPainterFont(painter, QFont::Bold, FontSize());
        DrawText(painter, label, rows.at(i).first);
        SetPainterFont(painter, QFont::Normal, FontSize());
        const bool colour = i == colourRows[0] || i == colourRows[1];
        if (!colour) {
            DrawText(painter, QRect(label.right(), cell.top(), label.width(), cell.height()), rows.at(i).second);
            continue;
        }
        // The colour's swatch (20 by 20 px, centred on the row), then its name.
        const int swatchTop = cell.top() + (cell.height() - 20) / 2;
        painter->save();
        painter->setPen(QColor(QStringLiteral("#B1BFC1")));
        painter->setBrush(QColor(rows.at(i).second));
        painter->drawRect(QRect(label.right(), swatchTop, 19, 19));
        painter->restore();
        DrawText(painter, QRect(label.right() + 28, cell.top(), label.width(), cell.height()), rows.at(i).second);
    }
}
