#include "widget/itemview/BorvGroupTableDelegate.h"

#include <QHelpEvent>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <iterator>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/BorvGroupTable.h"
#include "widget/itemview/ItemViewUtils.h"

namespace BorvGroupTableDelegate_ {

int GroupInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_GROUP_TABLE, key);
}

QSize GroupSize(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::BORV_GROUP_TABLE, key);
}

}  // namespace BorvGroupTableDelegate_

using namespace BorvGroupTableDelegate_;

BorvGroupTableDelegate::BorvGroupTableDelegate(BorvGroupTable *table)
    : QStyledItemDelegate(table), m_pGroupTable(table)
{
}

void BorvGroupTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem copy(option);
    QRect rect = copy.rect;
    PaintBackground(painter, copy);
    PaintGrid(painter, rect);
    PaintBranch(painter, index, rect);
    PaintContent(painter, copy, index, rect);
}

void BorvGroupTableDelegate::PaintBackground(QPainter *painter, const QStyleOptionViewItem &option) const
{
    QColor color(Qt::transparent);
    if (option.state & QStyle::State_Selected) {
        color = GetSkinInstance()->GetColor(SKIN_MODULE::BORV_GROUP_TABLE,
                                            SKIN_BORV_GROUP_TABLE::BACKGROUND_COLOR_SELECTED);
    } else if (option.state & QStyle::State_MouseOver) {
        color = GetSkinInstance()->GetColor(SKIN_MODULE::BORV_GROUP_TABLE,
                                            SKIN_BORV_GROUP_TABLE::BACKGROUND_COLOR_MOUSEOVER);
    }
    painter->fillRect(option.rect, color);
}

void BorvGroupTableDelegate::PaintGrid(QPainter *painter, QRect &rect) const
{
    painter->save();
    painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::BORV_GROUP_TABLE,
                                                SKIN_BORV_GROUP_TABLE::GROUPTABLE_GRID_COLOR));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    rect.setBottom(rect.bottom() - 1);
    painter->restore();
}

void BorvGroupTableDelegate::PaintBranch(QPainter *painter, const QModelIndex &index, QRect &rect) const
{
    if (index.column() != 0) {
        return;
    }
    if (!index.parent().isValid()) {
        PaintBranchPixmap(painter, rect, m_pGroupTable->isExpanded(index));
    }
    rect.setLeft(rect.left() + GroupInt(SKIN_BORV_GROUP_TABLE::GROUPTABLE_INDENT));
}

void BorvGroupTableDelegate::PaintBranchPixmap(QPainter *painter, const QRect &rect, bool expanded) const
{
    const QSize room = GroupSize(SKIN_BORV_GROUP_TABLE::PIXMAP_BRANCH_SIZE);
    if (rect.width() < room.width() || rect.height() < room.height()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                 "Remainder rect does not contain enough size for branch pixmap to paint");
        return;
    }
    const int y = rect.top() + (rect.height() - room.height()) / 2;
    const QPoint offset = GetSkinInstance()->GetPoint(SKIN_MODULE::BORV_GROUP_TABLE,
                                                      SKIN_BORV_GROUP_TABLE::PIXMAP_BRANCH_PAINT_OFFSET);
    const QString path = GetSkinInstance()->GetPath(
        SKIN_MODULE::BORV_TABLE,
        expanded ? SKIN_BORV_TABLE::GROUP_ICON_COLLAPSE_PATH : SKIN_BORV_TABLE::GROUP_ICON_EXPAND_PATH);
    const QRect target(QPoint(rect.left() + offset.x(), y + offset.y()),
                       GroupSize(SKIN_BORV_GROUP_TABLE::PIXMAP_BRANCH_PAINT_SIZE));
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, LoadSkinPixmap(path));
    painter->restore();
}

void BorvGroupTableDelegate::PaintContent(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, QRect &rect) const
{
    bool hasIcon = false;
    bool hasText = false;
    const QSize size = GetContentSize(index, option, hasIcon, hasText);
    AdjustPaintRect(rect, size, index);
    if (hasIcon) {
        PaintIcon(painter, option, index, rect);
        rect.setLeft(rect.left() + GroupInt(SKIN_BORV_GROUP_TABLE::GROUPTABLE_CONTENT_SPACING));
    }
    if (hasText) {
        PaintText(painter, option, index, rect);
    }
}

QSize BorvGroupTableDelegate::GetContentSize(const QModelIndex &index, const QStyleOptionViewItem &option,
                                             bool &hasIcon, bool &hasText) const
{
    hasIcon = IsIconPaintable(index);
    const QSize icon = hasIcon ? m_pGroupTable->iconSize() : QSize(0, 0);
    const QSize text = GetTextSize(index, option, hasText);
    int width = text.width() + icon.width();
    if (hasIcon && hasText) {
        width += GroupInt(SKIN_BORV_GROUP_TABLE::GROUPTABLE_CONTENT_SPACING);
    }
    return QSize(width, std::max(text.height(), icon.height()));
}

bool BorvGroupTableDelegate::IsIconPaintable(const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DecorationRole);
    const QSize size = m_pGroupTable->iconSize();
    if (value.isNull() || size.width() <= 0 || size.height() <= 0) {
        return false;
    }
    return value.canConvert<QIcon>() || value.canConvert<QPixmap>();
}

QSize BorvGroupTableDelegate::GetTextSize(const QModelIndex &index, const QStyleOptionViewItem &,
                                          bool &hasText) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    hasText = !text.isEmpty();
    if (!hasText) {
        return QSize(0, 0);
    }
    // Measured with the table's normal font, also for a bold group title.
    return m_pGroupTable->fontMetrics().size(Qt::TextSingleLine, text);
}

void BorvGroupTableDelegate::AdjustPaintRect(QRect &rect, const QSize &size, const QModelIndex &index) const
{
    const Qt::Alignment alignment(index.data(Qt::TextAlignmentRole).toInt());
    AdjustHorizontal(rect, size, alignment);
    AdjustVertical(rect, size, alignment);
}

void BorvGroupTableDelegate::AdjustHorizontal(QRect &rect, const QSize &size,
                                              const Qt::Alignment &alignment) const
{
    if (!(alignment & Qt::AlignLeft)) {
        const int extra = rect.width() - size.width();
        rect.setLeft(rect.left() + ((alignment & Qt::AlignRight) ? extra : extra / 2));
    }
    rect.setRight(rect.left() + size.width() - 1);
}

void BorvGroupTableDelegate::AdjustVertical(QRect &rect, const QSize &size,
                                            const Qt::Alignment &alignment) const
{
    if (!(alignment & Qt::AlignTop)) {
        const int extra = rect.height() - size.height();
        rect.setTop(rect.top() + ((alignment & Qt::AlignBottom) ? extra : extra / 2));
    }
    rect.setBottom(rect.top() + size.height() - 1);
}

QPixmap BorvGroupTableDelegate::GetPixmap(const QModelIndex &index, const QStyleOptionViewItem &option) const
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.type() == QVariant::Icon || (value.canConvert<QIcon>() && value.type() != QVariant::Pixmap)) {
        const QIcon::Mode mode = (index.flags() & Qt::ItemIsEditable) ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state =
            index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QIcon::On : QIcon::Off;
        return value.value<QIcon>().pixmap(option.decorationSize, mode, state);
    }
    if (value.canConvert<QPixmap>()) {
        return value.value<QPixmap>();
    }
    return QPixmap();
}

void BorvGroupTableDelegate::PaintIcon(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index, QRect &rect) const
{
    if (!IsIconPaintable(index)) {
        return;
    }
    const QSize icon = m_pGroupTable->iconSize();
    const QPixmap pixmap = GetPixmap(index, option);
    const QSize ps = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    const int w = std::min(ps.width(), icon.width());
    const int h = std::min(ps.height(), icon.height());
    const QRect target(rect.left(), rect.top() + (rect.height() - h) / 2, w, h);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, pixmap);
    painter->restore();
    RecordIconRect(index, target);
    rect.setLeft(rect.left() + icon.width());
}

void BorvGroupTableDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &,
                                       const QModelIndex &index, QRect &rect) const
{
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>()) {
        painter->setFont(font.value<QFont>());
    }
    const QVariant brush = index.data(Qt::ForegroundRole);
    if (brush.canConvert<QBrush>()) {
        painter->setPen(brush.value<QBrush>().color());
    }
    painter->drawText(rect, Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip,
                      index.data(Qt::DisplayRole).toString());
    RecordTextRect(index, rect);
    painter->restore();
}

void BorvGroupTableDelegate::BindRectsModel(const QAbstractItemModel *model) const
{
    if (model == m_rectsModel) {
        return;
    }
    // Another model (or the first painting): the rectangles of the old one are of no use.
    if (m_rectsModel) {
        disconnect(m_rectsModel, nullptr, this, nullptr);
    }
    m_rectsModel = model;
    m_iconRects.clear();
    m_textRects.clear();
    if (!model) {
        return;
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this]() {
        m_iconRects.clear();
        m_textRects.clear();
    });
    // Removed cells leave invalid keys behind: drop them.
    const auto prune = [this]() {
        for (QHash<QPersistentModelIndex, QRect> *rects : {&m_iconRects, &m_textRects}) {
            for (auto it = rects->begin(); it != rects->end();) {
                it = it.key().isValid() ? std::next(it) : rects->erase(it);
            }
        }
    };
    connect(model, &QAbstractItemModel::rowsRemoved, this, prune);
    connect(model, &QAbstractItemModel::columnsRemoved, this, prune);
}

void BorvGroupTableDelegate::RecordIconRect(const QModelIndex &index, const QRect &rect) const
{
    BindRectsModel(index.model());
    m_iconRects.insert(QPersistentModelIndex(index), rect);
}

void BorvGroupTableDelegate::RecordTextRect(const QModelIndex &index, const QRect &rect) const
{
    BindRectsModel(index.model());
    m_textRects.insert(QPersistentModelIndex(index), rect);
}

QRect BorvGroupTableDelegate::GetPaintedIconRect(const QModelIndex &index) const
{
    return index.model() == m_rectsModel ? m_iconRects.value(QPersistentModelIndex(index)) : QRect();
}

QRect BorvGroupTableDelegate::GetPaintedTextRect(const QModelIndex &index) const
{
    return index.model() == m_rectsModel ? m_textRects.value(QPersistentModelIndex(index)) : QRect();
}

bool BorvGroupTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool handled = QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRect iconRect = GetPaintedIconRect(index);
    const QRect textRect = GetPaintedTextRect(index);
    if (iconRect.contains(event->pos())) {
        m_pGroupTable->setToolTip(m_pGroupTable->GetIconToolTip(index));
    } else if (textRect.contains(event->pos())) {
        m_pGroupTable->setToolTip(m_pGroupTable->GetTextToolTip(index));
    } else {
        m_pGroupTable->setToolTip(QString());
    }
    return handled;
}

bool BorvGroupTableDelegate::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                                         const QModelIndex &)
{
    return false;
}
