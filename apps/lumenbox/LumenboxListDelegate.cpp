/*
 * Turns the roles of one list row into texts, colours and an icon, and paints them. The static
 * functions read the index and decide what to show; the Draw overrides call them, set the painter
 * up, paint, and for text register a tooltip with the full wording. The status number drives the
 * icon, the status colour and the choice between icon and loading animation, so these must agree
 * on what counts as configuring. Nothing about a row is kept between calls; the state that lasts
 * is a cache of skin images.
 */
#include "apps/lumenbox/LumenboxListDelegate.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxReader.h"
#include "apps/lumenbox/LumenboxRules.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvListTitleDelegateHelper.h"

namespace LumenboxListDelegateFile {

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// A skin image, loaded once per path.
QPixmap Icon(const QString &path)
{
    // Shared by every delegate for the life of the process and used without a lock, which is
    // enough while painting stays on the GUI thread. The path is the whole key, so a path keeps
    // the first image loaded for it.
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // A failed load is not stored, so the next paint tries the file again instead of leaving the
    // icon missing until the program ends.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

int Status(const QModelIndex &index)
{
    // A row that answers nothing for this role gives an invalid variant, which toInt() reads as 0,
    // so a missing status is treated as status 0.
    return index.data(LMX_ROLE_STATUS).toInt();
}

}  // namespace LumenboxListDelegateFile

LumenboxListDelegate::LumenboxListDelegate(QObject *parent) : BorvListDelegate(parent, 0)
{
}

// The text depends on the lock flag and the owning server as well as the status. DrawTitle leaves
// the status part out when the result is empty.
QString LumenboxListDelegate::GetLmxStatusText(const QModelIndex &index)
{
    return LumenboxRules::StatusText(LumenboxListDelegateFile::Status(index),
                                     index.data(LMX_ROLE_LOCK).toBool(),
                                     index.data(LMX_ROLE_OWNER_CRV_ID).toInt());
}

QColor LumenboxListDelegate::GetStatusPenColor(const QModelIndex &index)
{
    using LumenboxListDelegateFile::General;
    // The rules pick an abstract colour and only this switch ties it to the skin. The default
    // shares the secondary colour, so a value without a case of its own still gets a pen.
    switch (LumenboxRules::StatusColor(LumenboxListDelegateFile::Status(index))) {
        case LumenboxRules::COLOR_RED:
            return General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
        case LumenboxRules::COLOR_DISABLED:
            return General(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
        case LumenboxRules::COLOR_SECONDARY:
        default:
            return General(SKIN_GENERAL::SECONDARY_TEXT_COLOR);
    }
}

QString LumenboxListDelegate::GetIconPath(const QModelIndex &index)
{
    const int status = LumenboxListDelegateFile::Status(index);
    // Must come first: the empty path tells DrawIcon to leave the area to the loading animation,
    // and the comparison below would otherwise let a configuring device fall through to the error
    // icon.
    if (LumenboxReader::IsConfiguring(status)) {
        return QString();
    }
    // The error icon is the fallback: a status at or above STATUS_CONFIGURING that is neither
    // configuring nor disabled keeps it.
    int key = SKIN_LUMENBOX::ICON_ERROR_PATH;
    // Relies on the numeric order of the statuses: whatever lies below STATUS_CONFIGURING gets the
    // default icon. A status added to the enum has to be placed with this in mind.
    if (status < LumenboxReader::STATUS_CONFIGURING) {
        key = SKIN_LUMENBOX::ICON_DEFAULT_PATH;
    } else if (status == LumenboxReader::STATUS_DISABLED) {
        key = SKIN_LUMENBOX::ICON_DISABLED_PATH;
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::LUMENBOX, key);
}

QPair<QString, QColor> LumenboxListDelegate::TitleOf(const QModelIndex &index)
{
    using LumenboxListDelegateFile::General;
    const QString name = index.data(LMX_ROLE_NAME).toString();
    // A device that has not told its model yet reads "--" in its brackets.
    QString model = index.data(LMX_ROLE_PLATFORM).toString().trimmed();
    if (model.isEmpty()) {
        model = QStringLiteral("--");
    }
    if (name.isEmpty()) {
        return qMakePair(
            QStringLiteral("%1 [%2]").arg(StrTable::LoadStr(StrTable::camera_conn_status_unknown), model),
            General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR));
    }
    // The two-argument arg() fills both places in one pass, so a name that itself contains "%2" is
    // shown as typed and does not swallow the model.
    return qMakePair(QStringLiteral("%1 [%2]").arg(name, model), General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
}

QPair<QString, QColor> LumenboxListDelegate::DescOf(const QModelIndex &index)
{
    using LumenboxListDelegateFile::General;
    const QString ip = index.data(LMX_ROLE_IP).toString();
    if (ip == QLatin1String("0.0.0.0")) {
        return qMakePair(StrTable::LoadStr(StrTable::camera_conn_status_unknown),
                         General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR));
    }
    return qMakePair(index.data(LMX_ROLE_DHCP).toBool() ? ip + QStringLiteral(" (DHCP)") : ip,
                     General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
}

QPair<QString, QColor> LumenboxListDelegate::TitleRightOf(const QModelIndex &index)
{
    using LumenboxListDelegateFile::General;
    const QString version = index.data(LMX_ROLE_VERSION).toString();
    if (version.isEmpty()) {
        return qMakePair(QStringLiteral("-"), General(SKIN_GENERAL::STATUS_TEXT_RED_COLOR));
    }
    return qMakePair(version, General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
}

QString LumenboxListDelegate::DescRightOf(const QModelIndex &index)
{
    const QString owner = index.data(LMX_ROLE_OWNER_NAME).toString().trimmed();
    // An owner of blanks only, or the empty name the model gives when there is no server list,
    // reads "[--]".
    return QStringLiteral("[%1]").arg(owner.isEmpty() ? QStringLiteral("--") : owner);
}

bool LumenboxListDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    // The same test that empties GetIconPath, so a row shows either the animation or the icon, not
    // both.
    return LumenboxReader::IsConfiguring(LumenboxListDelegateFile::Status(index));
}

void LumenboxListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString path = GetIconPath(index);
    if (path.isEmpty() || rect.isEmpty()) {
        return;
    }
    const QPixmap image = LumenboxListDelegateFile::Icon(path);
    if (image.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Centred at its logical size (scaled down only when the area is smaller).
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    // The pixmap's size is in device pixels: a 48x48 image with ratio 2 is laid out as 24x24.
    QSize size = (QSizeF(image.size()) / ratio).toSize();
    // A 40x20 icon in a 30x30 area becomes 30x15. Smaller icons are not enlarged, which would blur
    // them.
    if (size.width() > rect.width() || size.height() > rect.height()) {
        size = size.scaled(rect.size(), Qt::KeepAspectRatio);
    }
    const QPoint centre = rect.center();
    // QRect's centre is a whole pixel and its right edge is inclusive, hence the minus ones. In an
    // area 32 wide starting at 0 the centre is 15; a 24 wide icon starts at 15 - 11 = 4 and ends
    // at 27, with 4 pixels free on both sides.
    painter->drawPixmap(QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2,
                              size.width(), size.height()),
                        image);
}

void LumenboxListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPair<QString, QColor> title = TitleOf(index);
    BorvListTitleDelegateHelper::TitleParts parts;
    parts.insert(BorvListTitleDelegateHelper::TITLE_MAIN, title);
    const QString status = GetLmxStatusText(index);
    // An empty status is not inserted at all, so the helper gets no status part to place.
    if (!status.isEmpty()) {
        parts.insert(BorvListTitleDelegateHelper::TITLE_STATUS, qMakePair(status, GetStatusPenColor(index)));
    }
    bool cut = false;
    BorvListTitleDelegateHelper::PaintTitle(painter, rect, parts, false, &cut);
    // PaintTitle reports only whether it cut something, not what it drew. A cut title therefore
    // passes an empty drawn text, and the tooltip holds the title without the status.
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, title.first, cut ? QString() : title.first, cut);
}

void LumenboxListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPair<QString, QColor> desc = DescOf(index);
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, LumenboxListDelegateFile::FontSize());
    painter->setPen(desc.second);
    // DrawText hands back the text it really drew, and the tooltip call gets it beside the full
    // text.
    const QPair<int, QString> drawn = DrawText(painter, rect, desc.first);
    SetElideToolTip(ELIDE_TOOLTIP_DESC, rect, index, desc.first, drawn.second);
}

void LumenboxListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect,
                                          const QModelIndex &index) const
{
    const QPair<QString, QColor> version = TitleRightOf(index);
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, LumenboxListDelegateFile::FontSize());
    painter->setPen(version.second);
    const QPair<int, QString> drawn = DrawText(painter, rect, version.first, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE_RIGHT, rect, index, version.first, drawn.second);
}

void LumenboxListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString text = DescRightOf(index);
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, LumenboxListDelegateFile::FontSize());
    painter->setPen(LumenboxListDelegateFile::General(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second);
}

// Overridden to draw nothing: these rows have no expanded part.
void LumenboxListDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const
{
}
