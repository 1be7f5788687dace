#include "widget/panel/BorvFlowLayout.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace BorvFlowLayoutFile {

constexpr int kMoveDurationMs = 300;

bool IsSkipped(QLayoutItem *item)
{
    return item->widget() != nullptr && item->widget()->isHidden();
}

}  // namespace BorvFlowLayoutFile

using BorvFlowLayoutFile::IsSkipped;

BorvFlowLayout::BorvFlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing,
                               bool horizontalFlow)
    : QLayout(parent),
      m_horizontalSpacing(horizontalSpacing),
      m_verticalSpacing(verticalSpacing),
      m_horizontalFlow(horizontalFlow)
{
}

BorvFlowLayout::~BorvFlowLayout()
{
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void BorvFlowLayout::addItem(QLayoutItem *item)
{
    // The animation has no Qt parent: it must not die with a widget the layout still lists.
    auto *animation = new QPropertyAnimation(item->widget(), QByteArrayLiteral("geometry"));
    animation->setDuration(BorvFlowLayoutFile::kMoveDurationMs);
    m_animations.insert(item, animation);
    m_items.append(item);
    m_itemChanged = true;
}

int BorvFlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *BorvFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *BorvFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        return nullptr;
    }
    QLayoutItem *item = m_items.takeAt(index);
    if (QPropertyAnimation *animation = m_animations.take(item)) {
        animation->stop();
        delete animation;
    }
    m_itemChanged = true;
    return item;
}

Qt::Orientations BorvFlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool BorvFlowLayout::hasHeightForWidth() const
{
    return true;
}

int BorvFlowLayout::heightForWidth(int width) const
{
    const QRect rect(0, 0, width, 0);
    return m_horizontalFlow ? DoLayoutHorizontal(rect, false) : DoLayoutVertical(rect, false);
}

QSize BorvFlowLayout::sizeHint() const
{
    return contentsRect().size();
}

QSize BorvFlowLayout::minimumSize() const
{
    return contentsRect().size();
}

QSize BorvFlowLayout::minimumSizeHint() const
{
    return sizeHint();
}

void BorvFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (m_horizontalFlow) {
        DoLayoutHorizontal(rect, true);
    } else {
        DoLayoutVertical(rect, true);
    }
}

int BorvFlowLayout::horizontalSpacing() const
{
    return m_horizontalSpacing;
}

int BorvFlowLayout::verticalSpacing() const
{
    return m_verticalSpacing;
}

int BorvFlowLayout::VisibleCount() const
{
    int visible = 0;
    for (QLayoutItem *item : m_items) {
        if (item->widget() != nullptr && !item->widget()->isHidden()) {
            ++visible;
        }
    }
    return visible;
}

bool BorvFlowLayout::MoveItem(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to >= m_items.size() || from == to) {
        return false;
    }
    m_items.move(from, to);
    m_itemChanged = true;
    update();
    return true;
}

void BorvFlowLayout::SetItemChanged(bool changed)
{
    m_itemChanged = changed;
}

bool BorvFlowLayout::IsItemChanged() const
{
    return m_itemChanged;
}

void BorvFlowLayout::SetAnimationDisabled(bool disabled)
{
    m_animationDisabled = disabled;
}

void BorvFlowLayout::StartMoveItemAnimation(QLayoutItem *item, const QRect &from, const QRect &to) const
{
    if (item == nullptr) {
        return;
    }
    QPropertyAnimation *animation = m_animations.value(item);
    // An item never placed yet (still at the origin) goes to its place at once, or it would
    // fly in from the corner.
    if (from.topLeft() == QPoint(0, 0) || m_animationDisabled) {
        if (animation != nullptr) {
            animation->stop();
        }
        item->setGeometry(to);
        return;
    }
    if (animation == nullptr) {
        return;
    }
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

int BorvFlowLayout::DoLayoutHorizontal(const QRect &rect, bool apply) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int x0 = rect.x() + left;
    const int xMax = rect.x() + rect.width() - 1 - right;
    int x = x0;
    int y = rect.y() + top;
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (IsSkipped(item)) {
            continue;
        }
        const QSize size = item->sizeHint();
        int nextX = 0;
        if (x + size.width() - 1 <= xMax || lineHeight == 0) {
            nextX = x + size.width() + m_horizontalSpacing;
        } else {
            x = x0;
            y += lineHeight + m_verticalSpacing;
            nextX = x0 + size.width() + m_horizontalSpacing;
            lineHeight = 0;
        }
        if (apply) {
            StartMoveItemAnimation(item, item->geometry(), QRect(QPoint(x, y), size));
        }
        x = nextX;
        lineHeight = qMax(lineHeight, size.height());
    }
    return y + lineHeight + bottom - rect.y();
}

int BorvFlowLayout::DoLayoutVertical(const QRect &rect, bool apply) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const int y0 = rect.y() + top;
    const int yMax = rect.y() + rect.height() - 1 - bottom;
    int x = rect.x() + left;
    int y = y0;
    int columnWidth = 0;
    int columnHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (IsSkipped(item)) {
            continue;
        }
        const QSize size = item->sizeHint();
        int nextY = 0;
        if (y + size.height() - 1 <= yMax || columnWidth == 0) {
            nextY = y + size.height() + m_verticalSpacing;
        } else {
            x += columnWidth + m_horizontalSpacing;
            y = y0;
            nextY = y0 + size.height() + m_verticalSpacing;
            columnWidth = 0;
            columnHeight = 0;
        }
        if (apply) {
            StartMoveItemAnimation(item, item->geometry(), QRect(QPoint(x, y), size));
        }
        y = nextY;
        columnHeight = qMax(columnHeight, size.height());
        columnWidth = qMax(columnWidth, size.width());
    }
    // The vertical result mirrors the horizontal one item by item; only heightForWidth reads it.
    return columnHeight + y + bottom - rect.y();
}
