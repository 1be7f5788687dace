/*
 * Paints the cells of an e-map row from the data roles that the list widget stores on each item.
 * The base delegate calls the Draw methods with a rectangle each; the text methods take their
 * words from a role or from a static helper, draw them with skin fonts and colours, then hand the
 * drawn text to the tooltip code so that a shortened text can still be read in full. ThumbSize
 * serves the loading side instead: it tells the list how large a picture has to be decoded for the
 * icon area.
 */
#include "apps/emap/EmapListDelegate.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include <cmath>

#include "apps/emap/EmapListDefs.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace EmapListDelegateFile {

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// The skin's icon for a map without image, loaded once.
const QPixmap &NoImage()
{
    // Function-local so that the pixmap is made at the first draw and not at program start: a
    // QPixmap needs a running GUI application.
    static const QPixmap pixmap =
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
    return pixmap;
}

}  // namespace EmapListDelegateFile

EmapListDelegate::EmapListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

QString EmapListDelegate::ResolutionText(const QModelIndex &index)
{
    // The pattern has two places and arg fills the lowest-numbered one first, so width must come
    // before height: 800 and 600 turn "%1x%2" into "800x600".
    return index.data(EMAP_ROLE_RESOLUTION)
        .toString()
        .arg(index.data(EMAP_ROLE_WIDTH).toInt())
        .arg(index.data(EMAP_ROLE_HEIGHT).toInt());
}

QString EmapListDelegate::FileSizeText(int bytes)
{
    // The division is done in double so that rounding sees the fraction: 1535 bytes give 1 KB,
    // 1536 bytes (1.5) give 2 KB, and a file below 512 bytes shows as 0 KB.
    const long long kb = std::llround(double(bytes) / 1024.0);
    return QStringLiteral("%1 %2").arg(kb).arg(StrTable::LoadStr(StrTable::vtry_common_size_kb));
}

QSize EmapListDelegate::ThumbSize(qreal devicePixelRatio)
{
    const Skin *skin = GetSkinInstance();
    const int border = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_BORDER_WIDTH);
    const QSize drawn(skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_WIDTH) - 2 * border,
                      skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_HEIGHT) - 2 * border);
    // A ratio below 1 counts as 1, and fractions round up so that the picture is not smaller than
    // the area it covers. With a 90x60 icon, a border of 1 and a ratio of 1.5, the drawn 88x58
    // becomes 132x87.
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatio);
    return QSize(qCeil(drawn.width() * ratio), qCeil(drawn.height() * ratio));
}

void EmapListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (!value.isValid()) {
        // The picture is still being read: the frame stays empty until it is set.
        return;
    }
    QPixmap pixmap = value.value<QPixmap>();
    // A role that is set but holds a null picture marks a failed image. It stays null through this
    // conversion and gets the "no image" icon below, unlike an unset role, which has already
    // returned.
    if (pixmap.isNull() && value.canConvert<QImage>()) {
        pixmap = QPixmap::fromImage(value.value<QImage>());
    }
    if (pixmap.isNull()) {
        pixmap = EmapListDelegateFile::NoImage();
    }
    if (pixmap.isNull() || rect.isEmpty()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(rect, pixmap);
}

void EmapListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString name = index.data(EMAP_ROLE_NAME).toString();
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, EmapListDelegateFile::FontSize());
    painter->setPen(EmapListDelegateFile::General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawText(painter, rect, name);
    // The full name is always the tooltip, cut or not.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, name, QString(), true);
}

void EmapListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString text = index.data(EMAP_ROLE_FORMAT).toString();
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, EmapListDelegateFile::FontSize());
    painter->setPen(EmapListDelegateFile::General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    // DrawText returns the text as it was drawn, perhaps shortened; the tooltip code gets it
    // together with the full text.
    const QPair<int, QString> drawn = DrawText(painter, rect, text);
    SetElideToolTip(ELIDE_TOOLTIP_DESC, rect, index, text, drawn.second);
}

void EmapListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString text = ResolutionText(index);
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, EmapListDelegateFile::FontSize());
    painter->setPen(EmapListDelegateFile::General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE_RIGHT, rect, index, text, drawn.second);
}

void EmapListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString text = FileSizeText(index.data(EMAP_ROLE_FILE_SIZE).toInt());
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, EmapListDelegateFile::FontSize());
    painter->setPen(EmapListDelegateFile::General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second);
}

void EmapListDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const
{
}

bool EmapListDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    // The button leads to EmapListWidget::SlotPreview, which the list sets as its play behaviour.
    return true;
}
