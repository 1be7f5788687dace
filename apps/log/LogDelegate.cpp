/*
 * Draws one log table cell at a time, choosing the drawing by column: an icon, a centred text or
 * an event text with an optional link. SplitLink is the single place that understands the link
 * markers, and both PlainText and DrawEventItem build on it. Painting an event with a link also
 * writes to the model: the link's rectangle is stored on the cell, so what can be clicked follows
 * from what was last painted.
 */
#include "apps/log/LogDelegate.h"

#include <QPainter>
#include <QPixmap>
#include <QTableView>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/ItemViewUtils.h"

namespace LogDelegateFile {

const QString kOpen = QStringLiteral("{^%}");
const QString kClose = QStringLiteral("{%^}");
constexpr int kEventIndent = 7;
constexpr int kMaxPlainLink = 999;

}  // namespace LogDelegateFile

LogDelegate::LogDelegate(QTableView *view, QObject *parent) : BorvGridDelegate(view, parent) {}

bool LogDelegate::SplitLink(const QString &text, LinkParts &parts)
{
    using namespace LogDelegateFile;
    // Clearing first keeps parts of an earlier text out of the result when the caller reuses the
    // struct.
    parts = LinkParts();
    const int open = text.indexOf(kOpen);
    // The search starts behind the opening marker, so a closing marker that stands earlier is
    // ignored. For "Deleted {^%}12{%^} files", open is 8 and close is 14, which gives "Deleted ",
    // "12" and " files".
    const int close = open < 0 ? -1 : text.indexOf(kClose, open + kOpen.size());
    if (open < 0 || close < 0) {
        parts.prefix = text;
        return false;
    }
    parts.prefix = text.left(open);
    parts.link = text.mid(open + kOpen.size(), close - open - kOpen.size());
    parts.suffix = text.mid(close + kClose.size());
    return true;
}

bool LogDelegate::IsClickableLink(const QString &link)
{
    bool isInt = false;
    const int value = link.toInt(&isInt);
    // "999" and "some files" are clickable, "1000" is not. A text that does not convert to an int
    // counts as clickable whatever it says.
    return !(isInt && value > LogDelegateFile::kMaxPlainLink);
}

QString LogDelegate::PlainText(const QString &text)
{
    LinkParts parts;
    if (!SplitLink(text, parts)) {
        return text;
    }
    return parts.prefix + parts.link + parts.suffix;
}

void LogDelegate::PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const
{
    if (index.column() > 4) {
        return;
    }
    RepaintItem(painter, index.column(), index.data(Qt::DisplayRole).toString(), rect, index);
}

void LogDelegate::RepaintItem(QPainter *painter, int column, const QString &text, QRect rect,
                              const QModelIndex &index) const
{
    const Skin *skin = GetSkinInstance();
    if (column == 0) {
        // A text that is not a number converts to 0 and so gets the information icon.
        const int level = text.toInt();
        const int key = level == 2 ? SKIN_ICON::ICON_WARN : level == 3 ? SKIN_ICON::ICON_ERROR : SKIN_ICON::ICON_INFO;
        // The 2x file's pixmap carries the kit's image ratio, so it paints at its logical size.
        const QPixmap image = LoadSkinPixmap(skin->GetPath(SKIN_MODULE::ICON, key));
        if (image.isNull()) {
            return;
        }
        painter->drawPixmap(GetRectCenterAlign(rect, LogicalSize(image)), image);
        return;
    }
    if (column < 4) {
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
        painter->drawText(rect, Qt::AlignCenter, shown);
        SetElideTip(text, shown, index);
        return;
    }
    DrawEventItem(painter, text, rect, index);
}

void LogDelegate::DrawEventItem(QPainter *painter, const QString &text, QRect rect, const QModelIndex &index) const
{
    using namespace LogDelegateFile;
    const Skin *skin = GetSkinInstance();
    PainterStyleModifier style(painter, QFont::Normal, -1);
    // The whole cell is kept before the indent is applied, because the link rectangle is measured
    // from the cell's own edge.
    const QRect cell = rect;
    rect.setLeft(rect.left() + kEventIndent);
    const int budget = cell.width() - kEventIndent;
    LinkParts parts;
    if (!SplitLink(text, parts)) {
        const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, budget);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        SetElideTip(text, shown, index);
        return;
    }
    int left = rect.left();
    int used = 0;
    if (!parts.prefix.isEmpty()) {
        painter->drawText(QRect(left, rect.top(), qMax(0, budget), rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          parts.prefix);
        const int width = painter->fontMetrics().horizontalAdvance(parts.prefix);
        left += width;
        used += width;
    }
    QRect linkRect;
    if (!parts.link.isEmpty()) {
        // The save and restore pair keeps the link's font, colour and underline off the suffix
        // drawn afterwards.
        painter->save();
        const bool clickable = IsClickableLink(parts.link);
        SetPainterFont(painter, QFont::Normal, skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
        SetPainterPenColor(painter, skin->GetColor(SKIN_MODULE::GENERAL, clickable ? SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR
                                                                                   : SKIN_GENERAL::PRIMARY_TEXT_COLOR));
        SetPainterFontUnderline(painter, clickable);
        // The width is taken after the link font is set; measured earlier, it could differ from
        // what is drawn and shift both the click area and the suffix.
        const int width = painter->fontMetrics().horizontalAdvance(parts.link);
        painter->drawText(QRect(left, rect.top(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, parts.link);
        if (clickable) {
            // With a cell starting at x 100, a prefix 50 wide and a link 20 wide, left is 157 and
            // the stored rectangle starts at 57 with width 20. It spans the full cell height.
            linkRect = QRect(left - cell.left(), 0, width, cell.height());
        }
        painter->restore();
        left += width;
        used += width;
    }
    // The index hands out a const model, hence the cast. An invalid QVariant replaces the
    // rectangle when the link is empty or not clickable, so an old click area does not linger.
    if (QAbstractItemModel *model = const_cast<QAbstractItemModel *>(index.model())) {
        SetDataIfChanged(model, index, linkRect.isValid() ? QVariant(linkRect) : QVariant(), BORV_ROLE_HYPERLINK_RECT);
    }
    // Prefix and link may already have used more than the budget; qMax then gives the suffix a
    // width of 0 instead of a negative one.
    const QString suffix = painter->fontMetrics().elidedText(parts.suffix, Qt::ElideRight, qMax(0, budget - used));
    painter->drawText(QRect(left, rect.top(), qMax(0, cell.right() - left + 1), rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, suffix);
    SetElideTip(parts.prefix + parts.link + parts.suffix, parts.prefix + parts.link + suffix, index);
}
