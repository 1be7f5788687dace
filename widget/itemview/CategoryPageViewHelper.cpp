/*
 * Shows one page out of a model that holds more rows, by setting a flag under the shown role on
 * the rows of a window starting at m_firstShown. After a page change ResetIndex places the window
 * and InitView then sets the flags; ShiftView slides it, and ItemAppended and SlotRowsRemoved move
 * its start when rows above it come or go.
 */
#include "widget/itemview/CategoryPageViewHelper.h"

#include <QAbstractItemModel>
#include <QList>

#include <algorithm>

CategoryPageViewHelper::CategoryPageViewHelper(QObject *parent, QAbstractItemModel *model, int pageSize,
                                               int shownRole)
    : QObject(parent), m_pageSize(pageSize), m_shownRole(shownRole), m_model(model)
{
    if (model) {
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CategoryPageViewHelper::SlotRowsRemoved);
    }
}

void CategoryPageViewHelper::UpdatePageNumber(int page)
{
    m_page = page;
}

void CategoryPageViewHelper::FillFilterParam(Json::Value &param) const
{
    param["limit"] = RecomendSize();
    // Pages count from 0, and the page before is requested too. With page size 20, page 3 asks for
    // 60 items from offset 40, so its own items 60 to 79 land in rows 20 to 39, where ResetIndex
    // puts the window. Page 0 asks for 40 from 0.
    param["offset"] = std::max(0, (m_page - 1) * m_pageSize);
}

void CategoryPageViewHelper::ResetIndex()
{
    m_firstShown = m_page > 0 ? m_pageSize : 0;
}

bool CategoryPageViewHelper::InitView()
{
    if (!m_model) {
        return false;
    }
    const int rows = m_model->rowCount();
    // Marks left outside the window (by removals or an earlier page) would show a row too many.
    for (int row = 0; row < rows; ++row) {
        const bool inside = row >= m_firstShown && row < m_firstShown + m_pageSize;
        const QModelIndex cell = m_model->index(row, 0);
        if (!inside && cell.data(m_shownRole).toBool()) {
            m_model->setData(cell, false, m_shownRole);
        }
    }
    for (int i = 0; i < m_pageSize; ++i) {
        // False means the page is not full; the rows marked so far stay shown.
        if (m_firstShown + i >= rows) {
            return false;
        }
        m_model->setData(m_model->index(m_firstShown + i, 0), true, m_shownRole);
    }
    return true;
}

void CategoryPageViewHelper::ItemAppended(int count)
{
    // Keeps the window on the same items only if the new rows went in above it.
    m_firstShown += count;
}

bool CategoryPageViewHelper::IsNewItemAppendable() const
{
    return m_page == 0;
}

int CategoryPageViewHelper::RecomendSize() const
{
    return (m_page > 0 ? 3 : 2) * m_pageSize;
}

bool CategoryPageViewHelper::IsTrimModelRequire() const
{
    return m_model && m_model->rowCount() > RecomendSize();
}

bool CategoryPageViewHelper::ShiftView(int n)
{
    if (!m_model) {
        return false;
    }
    const int rows = m_model->rowCount();
    int first = m_firstShown;
    QList<int> show;
    QList<int> hide;
    // The steps only collect rows, so a shift that proves impossible returns with window and flags
    // untouched.
    for (int step = 0; step < std::abs(n); ++step) {
        if (n > 0) {
            if (rows < first + m_pageSize) {
                return false;
            }
            hide.append(first);
            if (first + m_pageSize < rows) {
                show.append(first + m_pageSize);
            }
            ++first;
        } else {
            if (first == 0) {
                return false;
            }
            hide.append(first + m_pageSize - 1);
            --first;
            show.append(first);
        }
    }
    m_firstShown = first;
    for (int row : show) {
        m_model->setData(m_model->index(row, 0), true, m_shownRole);
    }
    // Hiding must come last: a shift by 25 with page size 20 from row 0 lists rows 20 to 24 in
    // both lists, and they must end hidden.
    for (int row : hide) {
        if (row < rows) {
            m_model->setData(m_model->index(row, 0), false, m_shownRole);
        }
    }
    return true;
}

void CategoryPageViewHelper::SlotRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first >= m_firstShown) {
        return;
    }
    // Rows removed above the window: the window's rows moved up with them.
    m_firstShown -= std::min(last, m_firstShown - 1) - first + 1;
}
