/*
 * Draws the shared parts of an expandable list row, taking texts, icon path and expansion role
 * from the Card a subclass passes to the constructor. sizeHint and BeginExpList depend on each
 * other: the first reserves the plain row height plus the subclass's ExpandedHeight, the second
 * starts the detail lines below that same plain height. DrawNameAndStatus lays out name, separator
 * and state from left to right and returns where the state went. Texts that may be cut are handed
 * to SetElideToolTip together with what was drawn.
 */
#include "widget/itemview/BorvTaskCardDelegate.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <cmath>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace BorvTaskCardDelegateFile {

const QString kSeparator = QStringLiteral(" - ");

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

// The skin image of a path, loaded once; a null pixmap when it does not load.
QPixmap Icon(const QString &path)
{
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // A failed load is not remembered, so the file is tried again at the next paint and DrawIcon
    // logs again.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

}  // namespace BorvTaskCardDelegateFile

// The wide right-hand column: the right texts fit beside the title at the window's smallest
// width.
BorvTaskCardDelegate::BorvTaskCardDelegate(QObject *parent, Card card)
    : BorvListDelegate(parent, LIST_STYLE_WIDE_RIGHT_COLUMN), m_card(std::move(card))
{
}

int BorvTaskCardDelegate::RoleInt(const QModelIndex &index, int role)
{
    return index.data(role).toInt();
}

bool BorvTaskCardDelegate::RoleBool(const QModelIndex &index, int role)
{
    return index.data(role).toBool();
}

QColor BorvTaskCardDelegate::GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int BorvTaskCardDelegate::FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

QString BorvTaskCardDelegate::StorageText(const QString &path)
{
    if (path.isEmpty()) {
        return QString();
    }
    // For "/volume1/backup/taskA" the last slash splits off taskA, and the greedy pattern then
    // turns "/volume1/backup" into "1/backup". Without a slash the index is -1, and mid(0) takes
    // the whole path as the name.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString folder = slash < 0 ? QString() : path.left(slash);
    folder.remove(QRegularExpression(QStringLiteral(".*volume")));
    // Both values go into one arg call, so a "%1" inside a folder name is not replaced again.
    return QStringLiteral("%1 (%2)").arg(
        path.mid(slash + 1),
        QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_recording_volume), folder));
}

QSize BorvTaskCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int height = BorvTaskCardDelegateFile::ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    if (IsShowExpList(index)) {
        height += ExpandedHeight(index);
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool BorvTaskCardDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool BorvTaskCardDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(m_card.expandedRole).toBool();
}

void BorvTaskCardDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QPixmap icon = BorvTaskCardDelegateFile::Icon(m_card.iconPath(index));
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG(m_card.logCateg), LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        return;
    }
    const qreal ratio = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const int width = qRound(icon.width() / ratio);
    const int height = qRound(icon.height() / ratio);
    const QPoint centre = rect.center();
    // QRect::center rounds down, and (width - 1) / 2 matches that: in a rect from 0 to 39 the
    // centre is 19, and a 24 wide icon starts at 8 and leaves 8 pixels on either side.
    painter->drawPixmap(QRect(centre.x() - (width - 1) / 2, centre.y() - (height - 1) / 2, width, height), icon);
}

void BorvTaskCardDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    DrawText(painter, rect, m_card.desc(index));
}

void BorvTaskCardDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    const QString text = m_card.descRight(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, m_card.descRightTipAlways);
}

QRect BorvTaskCardDelegate::DrawNameAndStatus(QPainter *painter, const QRect &rect, const QModelIndex &index,
                                              const QString &name, const QString &status, const QColor &colour,
                                              bool link) const
{
    using BorvTaskCardDelegateFile::kSeparator;
    PainterSaver saver(painter);
    const bool shown = !status.isEmpty();
    int statusWidth = 0;
    int linkWidth = 0;
    if (shown) {
        SetPainterFont(painter, QFont::Normal, FontSize());
        // Measured before the name is drawn, in the normal weight the state uses, since the name
        // must leave this room at the right. The link width below omits the separator and is
        // rounded up, so that it covers the whole text.
        statusWidth = painter->fontMetrics().horizontalAdvance(kSeparator + status);
        linkWidth = static_cast<int>(std::ceil(QFontMetricsF(painter->font()).horizontalAdvance(status)));
    }
    SetPainterFont(painter, QFont::Bold, FontSize());
    QRect nameRect = rect;
    nameRect.setRight(rect.right() - statusWidth);
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    if (!shown) {
        return QRect();
    }
    SetPainterFont(painter, QFont::Normal, FontSize());
    // The separator follows the drawn name, not the right edge: with a rect starting at 10 and a
    // name 80 wide it begins at 90. The widths below add 1 because QRect::right is the last pixel
    // inside, and qMax keeps them from going negative.
    const int sepLeft = rect.left() + drawn.first;
    const QPair<int, QString> sep = DrawText(
        painter, QRect(sepLeft, rect.top(), qMax(0, rect.right() - sepLeft + 1), rect.height()), kSeparator);
    painter->setPen(colour);
    const int statusLeft = sepLeft + sep.first;
    QRect statusRect(statusLeft, rect.top(), qMax(0, rect.right() - statusLeft + 1), rect.height());
    if (link) {
        SetPainterFontUnderline(painter, true);
        statusRect.setWidth(qMin(statusRect.width(), linkWidth));
    }
    DrawText(painter, statusRect, status);
    return statusRect;
}

BorvTaskCardDelegate::ExpFrame BorvTaskCardDelegate::BeginExpList(QPainter *painter, const QRect &rect) const
{
    using BorvTaskCardDelegateFile::ListInt;
    const int padLeft = ListInt(SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    ExpFrame frame;
    frame.top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    // The row less its side paddings, split in three by integer division: 620 wide with paddings
    // of 10 and 10 gives 200.
    frame.column = (rect.width() - padLeft - ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT)) / 3;
    frame.line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    frame.left = rect.left() + padLeft;
    // There is no PainterSaver here: pen and font must still be in force when the caller draws its
    // labels, so restoring them is up to the caller.
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    SetPainterFont(painter, QFont::Bold, FontSize());
    return frame;
}
