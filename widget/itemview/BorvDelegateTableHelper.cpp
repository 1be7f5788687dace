/*
 * Computes the layout, paging and painting of a small paged table drawn inside an item of a view.
 * The record count and current page are read from the item's data at two configurable roles, and
 * everything else, from page count to button rectangles, is derived from them on each call.
 * DrawTable paints from these values and returns the text rectangles, while the same geometry
 * methods can be called without painting. UpdateCurPage writes the new page back into the item,
 * which is the only state that paging changes.
 */
#include "widget/itemview/BorvDelegateTableHelper.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

// Starts with an offset function that returns 0, so GetTopOffset has something to call before one
// is set.
BorvDelegateTableHelper::BorvDelegateTableHelper(QObject *parent)
    : QObject(parent), m_topOffset([](const QModelIndex &) { return 0; })
{
}

void BorvDelegateTableHelper::SetTotalCntIndexRole(int role)
{
    m_totalCntRole = role;
}

void BorvDelegateTableHelper::SetCurPageIndexRole(int role)
{
    m_curPageRole = role;
}

// Values below 1 are ignored because GetTotalPage divides by m_maxRow.
void BorvDelegateTableHelper::SetMaxRow(int rows)
{
    if (rows >= 1) {
        m_maxRow = rows;
    }
}

// Values below 1 are ignored because DrawTable divides the width by m_columns.
void BorvDelegateTableHelper::SetColumn(int columns)
{
    if (columns >= 1) {
        m_columns = columns;
    }
}

void BorvDelegateTableHelper::SetTabelPadding(const QPair<int, int> &leftRight)
{
    m_paddingLeft = leftRight.first;
    m_paddingRight = leftRight.second;
}

void BorvDelegateTableHelper::SetTopOffsetFun(std::function<int(const QModelIndex &)> fun)
{
    // Calling an empty std::function throws, so an empty one leaves the current function in place.
    if (fun) {
        m_topOffset = std::move(fun);
    }
}

int BorvDelegateTableHelper::GetTopOffset(const QModelIndex &index) const
{
    return m_topOffset(index);
}

// A role of -1 stands for one that is not set. That, an index without a model and a value that is
// not a number all read as 0.
int BorvDelegateTableHelper::ReadRole(const QModelIndex &index, int role) const
{
    if (role == -1 || !index.model()) {
        return 0;
    }
    return index.data(role).toInt();
}

int BorvDelegateTableHelper::GetTotalCnt(const QModelIndex &index) const
{
    return ReadRole(index, m_totalCntRole);
}

// The stored page counts from 1 and is forced into the valid range on reading. An unset page reads
// as 1, and a stored 5 reads as 3 once the records shrink to three pages. Without records it is
// still 1, although GetTotalPage is 0.
int BorvDelegateTableHelper::GetCurPage(const QModelIndex &index) const
{
    return std::clamp(ReadRole(index, m_curPageRole), 1, std::max(1, GetTotalPage(index)));
}

int BorvDelegateTableHelper::GetTotalPage(const QModelIndex &index) const
{
    const int total = GetTotalCnt(index);
    // Rounds up: 21 records at 10 per page give (21 + 9) / 10 = 3 pages, and 20 give 2.
    return total <= 0 ? 0 : (total + m_maxRow - 1) / m_maxRow;
}

bool BorvDelegateTableHelper::IsShowTable(const QModelIndex &index) const
{
    return GetTotalCnt(index) > 0;
}

// Exactly m_maxRow records still fit on one page and need no bar.
bool BorvDelegateTableHelper::IsShowPageBar(const QModelIndex &index) const
{
    return GetTotalCnt(index) > m_maxRow;
}

// Does not depend on the current page: 25 records at 10 per page give 10 rows on page 3 too, so
// the table keeps its height while paging.
int BorvDelegateTableHelper::GetContentRow(const QModelIndex &index) const
{
    return std::max(0, std::min(GetTotalCnt(index), m_maxRow));
}

int BorvDelegateTableHelper::GetTableHeight(const QModelIndex &index) const
{
    if (GetTotalCnt(index) <= 0) {
        return 0;
    }
    // One band for the titles, one per row and one for the page bar: 25 records at 10 per page
    // take 12 bands, 4 records take 5.
    return (GetContentRow(index) + 1) * kBandHeight + (IsShowPageBar(index) ? kBandHeight : 0);
}

// Both ends are zero-based and inclusive: 25 records at 10 per page give 20 to 24 on page 3. No
// records give 0 to 0, the same as a single record, so check IsShowTable first.
QPair<int, int> BorvDelegateTableHelper::GetDisplayItemIdxRange(const QModelIndex &index) const
{
    const int total = GetTotalCnt(index);
    if (total <= 0) {
        return {0, 0};
    }
    const int first = m_maxRow * (GetCurPage(index) - 1);
    return {first, std::min(first + m_maxRow, total) - 1};
}

QString BorvDelegateTableHelper::GetPageBarText(const QModelIndex &index) const
{
    return QStringLiteral("%1/%2").arg(GetCurPage(index)).arg(GetTotalPage(index));
}

// Measured with the application font rather than a painter's, so the rectangles can be computed
// outside painting.
int BorvDelegateTableHelper::GetPageBarTextWidth(const QModelIndex &index) const
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(GetPageBarText(index));
}

int BorvDelegateTableHelper::TableTop(const QModelIndex &index, const QRect &rowRect) const
{
    return rowRect.top() + GetTopOffset(index);
}

// Places the elements around the page text, which is centred between the two skin paddings.
// Horizontally only the width of rowRect counts, with x measured from 0. Without a page bar the
// rectangle is null.
QRect BorvDelegateTableHelper::GetPageBarElementRect(const QModelIndex &index, PAGE_BAR_ELEMENT element,
                                                     const QRect &rowRect) const
{
    if (!IsShowPageBar(index)) {
        return QRect();
    }
    Skin *skin = GetSkinInstance();
    const int left = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::VIEW_CONTENT_PADDING_LEFT);
    const int right = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    const int bottom = TableTop(index, rowRect) + GetTableHeight(index);
    const int textWidth = GetPageBarTextWidth(index);
    const int start = left + (rowRect.width() - left - right) / 2 - textWidth / 2;
    const auto band = [bottom](int x, int width) {
        // Both corner points are inclusive, so the rectangle is exactly width pixels wide and 28
        // high, and ends within the last band of the table.
        return QRect(QPoint(x, bottom - 29), QPoint(x + width - 1, bottom - 2));
    };
    switch (element) {
        case PAGE_BAR_FIRST:
            // The first button covers start - 92 to start - 65 and the previous one begins at
            // start - 62, which leaves two pixels between them. Next and last have the same
            // distance on the other side.
            return band(start - 92, 28);
        case PAGE_BAR_PREVIOUS:
            return band(start - 62, 28);
        case PAGE_BAR_NEXT:
            return band(start + textWidth + 32, 28);
        case PAGE_BAR_LAST:
            return band(start + textWidth + 62, 28);
        case PAGE_BAR_TEXT:
            return band(start, textWidth);
        default:
            return band(left, 28);
    }
}

QMap<PAGE_BAR_ELEMENT, QRect> BorvDelegateTableHelper::GetPageBarElementRectMap(const QModelIndex &index,
                                                                                const QRect &rowRect) const
{
    QMap<PAGE_BAR_ELEMENT, QRect> rects;
    for (PAGE_BAR_ELEMENT element :
         {PAGE_BAR_FIRST, PAGE_BAR_PREVIOUS, PAGE_BAR_NEXT, PAGE_BAR_LAST, PAGE_BAR_TEXT}) {
        rects.insert(element, GetPageBarElementRect(index, element, rowRect));
    }
    return rects;
}

QList<PAGE_BAR_ELEMENT> BorvDelegateTableHelper::GetPageBarBtnElementList() const
{
    return {PAGE_BAR_FIRST, PAGE_BAR_PREVIOUS, PAGE_BAR_NEXT, PAGE_BAR_LAST};
}

// On a single page all four buttons are disabled, since page 1 is also the last. Without pages
// every element is, the text included.
bool BorvDelegateTableHelper::IsPageBarElementDisabled(const QModelIndex &index,
                                                       PAGE_BAR_ELEMENT element) const
{
    const int pages = GetTotalPage(index);
    if (pages <= 0) {
        return true;
    }
    switch (element) {
        case PAGE_BAR_FIRST:
        case PAGE_BAR_PREVIOUS:
            return GetCurPage(index) == 1;
        case PAGE_BAR_NEXT:
        case PAGE_BAR_LAST:
            return GetCurPage(index) == pages;
        default:
            return false;
    }
}

QString BorvDelegateTableHelper::GetPageBarBtnPath(PAGE_BAR_ELEMENT element, bool disabled,
                                                   QStyle::StateFlag state) const
{
    int key = -1;
    switch (element) {
        case PAGE_BAR_FIRST:
            key = SKIN_BORV_LIST::BTN_FIRSTPAGE;
            break;
        case PAGE_BAR_PREVIOUS:
            key = SKIN_BORV_LIST::BTN_PREVIOUSPAGE;
            break;
        case PAGE_BAR_NEXT:
            key = SKIN_BORV_LIST::BTN_NEXTPAGE;
            break;
        case PAGE_BAR_LAST:
            key = SKIN_BORV_LIST::BTN_LASTPAGE;
            break;
        default:
            return QString();
    }
    // Disabled wins over the mouse state. The state is compared as a single flag, so a combination
    // of flags would fall through to the normal look.
    const char *look = disabled                           ? "disabled"
                       : state == QStyle::State_On        ? "pressed"
                       : state == QStyle::State_MouseOver ? "hover"
                                                          : "normal";
    // The skin path carries a %1 placeholder that is filled with the name of the look.
    return GetSkinInstance()
        ->GetPath(SKIN_MODULE::BORV_LIST, key)
        .replace(QLatin1String("%1"), QLatin1String(look));
}

// The index must belong to the model passed in. One proxy level is resolved, after which the model
// has to be a QStandardItemModel; anything else, a second proxy included, is reported on stderr
// and changes nothing.
void BorvDelegateTableHelper::UpdateCurPage(QAbstractItemModel *model, const QModelIndex &index,
                                            PAGE_BAR_ELEMENT element)
{
    QModelIndex target = index;
    if (auto *proxy = qobject_cast<QAbstractProxyModel *>(model)) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Model in view is proxy model");
        target = proxy->mapToSource(index);
        model = proxy->sourceModel();
    } else {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Model in view is normal model");
    }
    auto *standard = qobject_cast<QStandardItemModel *>(model);
    // Also ensures that itemFromIndex below returns an item, as it gives null for an invalid index
    // or one of another model.
    if (!standard || !target.isValid() || target.model() != standard) {
        std::fprintf(stderr, "Can not update current page, source model [%p], index row [%d] valid [%d]\n",
                     static_cast<void *>(standard), index.row(), index.isValid() ? 1 : 0);
        return;
    }
    const int current = GetCurPage(target);
    const int pages = std::max(1, GetTotalPage(target));
    // The first-page button keeps this value, as does an element that is not a button.
    int page = 1;
    switch (element) {
        case PAGE_BAR_PREVIOUS:
            page = current - 1;
            break;
        case PAGE_BAR_NEXT:
            page = current + 1;
            break;
        case PAGE_BAR_LAST:
            page = pages;
            break;
        default:
            break;
    }
    // The clamp absorbs steps past either end: previous on page 1 asks for 0 and stays on 1, next
    // on page 3 of 3 asks for 4 and stays on 3.
    standard->itemFromIndex(target)->setData(std::clamp(page, 1, pages), m_curPageRole);
}

// Returns the width of the text as drawn, after eliding, so that callers can tell which part of
// the cell it covers. An empty text is drawn as two dashes and has a width too.
int BorvDelegateTableHelper::DrawText(QPainter *painter, const QRect &rect, const QString &text) const
{
    const QString full = text.isEmpty() ? QStringLiteral("--") : text;
    const QString shown = painter->fontMetrics().elidedText(full, Qt::ElideRight, rect.width());
    painter->drawText(rect, Qt::AlignCenter, shown);
    return painter->fontMetrics().horizontalAdvance(shown);
}

// Draws one text per band downwards from rect. The returned rectangles, in the order of the texts,
// enclose the drawn text and not the whole cell.
QList<QRect> BorvDelegateTableHelper::DrawTexts(QPainter *painter, const QRect &rect,
                                                const QStringList &texts) const
{
    QList<QRect> rects;
    QRect cell = rect;
    const int fontHeight = painter->fontMetrics().height();
    for (const QString &text : texts) {
        const int width = DrawText(painter, cell, text);
        rects.append(GetRectCenterAlign(cell, QSize(width, fontHeight)));
        cell.translate(0, cell.height());
    }
    return rects;
}

// A button missing from states gets its normal look, and one whose image cannot be loaded is left
// out.
void BorvDelegateTableHelper::DrawPageBar(QPainter *painter, const QMap<PAGE_BAR_ELEMENT, QRect> &rects,
                                          const QModelIndex &index,
                                          const QMap<PAGE_BAR_ELEMENT, QStyle::StateFlag> &states) const
{
    for (PAGE_BAR_ELEMENT element : GetPageBarBtnElementList()) {
        const QStyle::StateFlag state = states.value(element, QStyle::State_None);
        const QPixmap pixmap =
            LoadSkinPixmap(GetPageBarBtnPath(element, IsPageBarElementDisabled(index, element), state));
        if (!pixmap.isNull()) {
            painter->drawPixmap(rects.value(element), pixmap);
        }
    }
    painter->drawText(rects.value(PAGE_BAR_TEXT), Qt::AlignCenter, GetPageBarText(index));
}

// The result holds one list per column, each with one rectangle per drawn text from top to bottom.
// It is empty if there is no painter or if info does not have exactly m_columns columns, in which
// case nothing is painted.
QList<QList<QRect>> BorvDelegateTableHelper::DrawTable(QPainter *painter, const QRect &rowRect,
                                                       const QModelIndex &index, const TableInfo &info) const
{
    if (!painter) {
        return {};
    }
    if (info.columns.size() != m_columns) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Column count of text and setting do not match");
        return {};
    }
    PainterSaver saver(painter);
    Skin *skin = GetSkinInstance();
    const int rows = GetContentRow(index);
    const bool pageBar = IsShowPageBar(index);
    const int top = TableTop(index, rowRect);
    const int width = rowRect.width() - m_paddingLeft - m_paddingRight;
    // Integer division: a width of 100 with 3 columns gives 33 each, and the spare pixel stays
    // empty at the right edge.
    const int columnWidth = width / m_columns;
    const QColor body = skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_BG_COLOR);

    painter->fillRect(QRect(m_paddingLeft, top, width, kBandHeight),
                      skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_TITLE_BG_COLOR));
    painter->fillRect(
        QRect(m_paddingLeft, top + kBandHeight, width, (rows + (pageBar ? 1 : 0)) * kBandHeight), body);

    painter->setPen(
        QPen(skin->GetColor(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TABLE_LINE_COLOR), 1));
    // One line above every band and one below the last band: no line below a table without page bar.
    const int lines = rows + (pageBar ? 2 : 1);
    for (int i = 0; i <= lines; ++i) {
        painter->drawLine(m_paddingLeft, top + kBandHeight * i, m_paddingLeft + width - 1,
                          top + kBandHeight * i);
    }
    // Separators between columns cross the title band only; the body has none.
    for (int i = 1; i < m_columns; ++i) {
        const int x = m_paddingLeft + i * columnWidth;
        painter->drawLine(x, top, x, top + kBandHeight);
    }

    SetPainterFont(painter, QFont::Normal,
                   skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QColor primary = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    SetPainterPenColor(painter, primary);
    for (int c = 0; c < m_columns; ++c) {
        DrawText(painter, QRect(m_paddingLeft + c * columnWidth, top, columnWidth, kBandHeight),
                 info.columns[c].title);
    }
    QList<QList<QRect>> result;
    for (int c = 0; c < m_columns; ++c) {
        const TableCol &column = info.columns[c];
        SetPainterPenColor(
            painter, column.link ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)
                                 : primary);
        // Set for each column, so that the underline of a link column does not carry over to the
        // next one.
        SetPainterFontUnderline(painter, column.link);
        // The texts are taken from the start of the list whatever the current page, so the caller
        // must supply those of the current page only. Surplus texts are dropped, and missing ones
        // leave their bands blank, as on a last page with 5 records out of 10.
        result.append(DrawTexts(
            painter, QRect(m_paddingLeft + c * columnWidth, top + kBandHeight, columnWidth, kBandHeight),
            column.texts.mid(0, rows)));
    }
    // The page bar is drawn with the same painter, so a link in the last column must not leave its
    // underline and colour behind.
    SetPainterFontUnderline(painter, false);
    SetPainterPenColor(painter, primary);
    if (pageBar) {
        DrawPageBar(painter, GetPageBarElementRectMap(index, rowRect), index, info.btnStates);
    }
    return result;
}
