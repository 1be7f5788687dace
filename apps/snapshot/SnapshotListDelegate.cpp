/*
 * Draws the parts of one snapshot row from the model's item roles and sets the tooltips that
 * belong to them. Text is measured while it is drawn: the width that DrawText hands back places
 * the tags behind the camera name and limits the tooltip area of the time. Each drawing method
 * that changes the painter holds a PainterSaver first, so fonts and render hints do not leak from
 * one part into the next.
 */
#include "apps/snapshot/SnapshotListDelegate.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotRules.h"
#include "core/DateTimeFormatter.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace SnapshotListDelegateFile {

// The ground of the picture box where no picture covers it (the camera list's placeholder).
const QColor kPlaceholder(0xE6, 0xE6, 0xE6);

int RowFontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

}  // namespace SnapshotListDelegateFile

SnapshotListDelegate::SnapshotListDelegate(QObject *parent) : BorvListDelegate(parent, 0) {}

QString SnapshotListDelegate::FileSizeDisplay(int bytes)
{
    return SnapshotRules::FileSizeDisplay(bytes);
}

QString SnapshotListDelegate::TagText(const QModelIndex &index)
{
    QStringList tags;
    if (index.data(SNAPSHOT_ROLE_LOCKED).toBool()) {
        tags << StrTable::LoadStr(StrTable::event_event_status_locked);
    }
    if (index.data(SNAPSHOT_ROLE_MODIFIED_CNT).toInt() != 0) {
        tags << StrTable::LoadStr(StrTable::snapshot_modified);
    }
    // The leading separator belongs to the text, so DrawTitle can place it directly behind the
    // name. Two tags A and B give " - A, B", one gives " - A".
    return tags.isEmpty() ? QString() : QStringLiteral(" - %1").arg(tags.join(QStringLiteral(", ")));
}

QString SnapshotListDelegate::TimesTip(const QModelIndex &index)
{
    // The four texts go into a single arg() call, which replaces the places in one pass. A percent
    // sign followed by a digit in a translated label is therefore not taken for a place of its
    // own.
    return QStringLiteral("%1: %2\n%3: %4")
        .arg(StrTable::LoadStr(StrTable::snapshot_taken_time),
             DateTimeFormatter::Utc2DateTimeSecStr(index.data(SNAPSHOT_ROLE_CREATED_TIME).toLongLong()),
             StrTable::LoadStr(StrTable::snapshot_video_time),
             DateTimeFormatter::Utc2DateTimeSecStr(index.data(SNAPSHOT_ROLE_VIDEO_TIME).toLongLong()));
}

bool SnapshotListDelegate::IsShowPlayBtn(const QModelIndex &) const
{
    return true;
}

void SnapshotListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) {
        // The snapshot in the box with its own shape, the box's colour beside it.
        painter->fillRect(rect, SnapshotListDelegateFile::kPlaceholder);
        // The largest size of the picture's shape that fits the box: 1920x1080 in a 100x100 box
        // becomes 100x56, centred below.
        const QSize size = LogicalSize(picture).scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(GetRectCenterAlign(rect, size), picture);
        return;
    }
    // Not decoded: the disabled-camera symbol at its own size (smaller only when the box is) in
    // the middle of a plain placeholder, never blown up over the box.
    const QPixmap symbol =
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_DISABLE_PATH));
    painter->fillRect(rect, SnapshotListDelegateFile::kPlaceholder);
    if (symbol.isNull()) {
        return;
    }
    const QSize own = LogicalSize(symbol);
    // boundedTo caps each side at the box, so scaled() can shrink but not enlarge. A 64x64 symbol
    // stays 64x64 in a 100x80 box and becomes 30x30 in a 40x30 one.
    painter->drawPixmap(GetRectCenterAlign(rect, own.scaled(own.boundedTo(rect.size()), Qt::KeepAspectRatio)),
                        symbol);
}

void SnapshotListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace SnapshotListDelegateFile;
    PainterSaver saver(painter);
    const QString tags = TagText(index);
    int tagWidth = 0;
    if (!tags.isEmpty()) {
        // The tags are measured in the font they are drawn in later; measuring in the bold name
        // font would reserve the wrong width.
        SetPainterFont(painter, QFont::Normal, RowFontSize());
        tagWidth = painter->fontMetrics().horizontalAdvance(tags);
    }
    QRect nameRect = rect;
    // The tags take their width first, so a long camera name has to make do with the rest instead
    // of pushing them out of the row.
    nameRect.setRight(rect.right() - tagWidth);
    SetPainterFont(painter, QFont::Bold, RowFontSize());
    const QString name = index.data(SNAPSHOT_ROLE_CAM_NAME).toString();
    const QPair<int, QString> drawn = DrawText(painter, nameRect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, nameRect, index, name, drawn.second, true);
    if (!tags.isEmpty()) {
        SetPainterFont(painter, QFont::Normal, RowFontSize());
        const int x = rect.left() + drawn.first;
        // QRect::right() is left + width - 1, hence the + 1: with right at 199 and x at 150 the
        // tags get 50 pixels. qMax keeps the width from turning negative when x lies beyond the
        // row.
        DrawText(painter, QRect(x, rect.top(), qMax(0, rect.right() - x + 1), rect.height()), tags);
    }
}

void SnapshotListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, SnapshotListDelegateFile::RowFontSize());
    const QPair<int, QString> drawn = DrawText(painter, rect, index.data(SNAPSHOT_ROLE_DISPLAY_TEXT).toString());
    // Limits the tooltip to the drawn text, so the empty space behind a short time does not show
    // it.
    const QRect over(rect.left(), rect.top(), drawn.first, rect.height());
    SetElideToolTip(ELIDE_TOOLTIP_DESC, over, index, TimesTip(index), drawn.second, true);
}

void SnapshotListDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, SnapshotListDelegateFile::RowFontSize());
    // The role holds the pattern "%1x%2", which SetItemData of the list writes; 1920 and 1080 make
    // it "1920x1080".
    const QString text = index.data(SNAPSHOT_ROLE_RESOLUTION)
                             .toString()
                             .arg(index.data(SNAPSHOT_ROLE_WIDTH).toInt())
                             .arg(index.data(SNAPSHOT_ROLE_HEIGHT).toInt());
    DrawText(painter, rect, text, Qt::AlignRight);
}

void SnapshotListDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, SnapshotListDelegateFile::RowFontSize());
    DrawText(painter, rect, FileSizeDisplay(index.data(SNAPSHOT_ROLE_BYTE_SIZE).toInt()), Qt::AlignRight);
}

void SnapshotListDelegate::DrawExpList(QPainter *, const QRect &, const QModelIndex &) const {}
