#pragma once
// A small paged table painted inside one row of a list or thumbnail view, below the row's own
// content: a header band of column titles, up to a page of rows (one text per column) and, when
// the items exceed a page, a page bar (first, previous, next, last around "page/pages"). Every
// band is 32 pixels high. The helper draws only when its owning delegate calls it; it measures
// the table for the row's size hint, places the page-bar buttons for hit tests, and writes the
// page a button leads to into the model. The current page read from the model is always taken
// within 1 .. number of pages, so a page left stale by deletions never yields negative ranges.
// The table runs horizontally from the left padding, measured from x = 0 of the delegate's
// coordinates (the row's own left edge is not added). GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QStringList>
#include <QStyle>

#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QPainter;

enum PAGE_BAR_ELEMENT : int
{
    PAGE_BAR_NONE = 0,
    PAGE_BAR_FIRST = 1,
    PAGE_BAR_PREVIOUS = 2,
    PAGE_BAR_NEXT = 3,
    PAGE_BAR_LAST = 4,
    PAGE_BAR_TEXT = 5,
};
Q_DECLARE_METATYPE(PAGE_BAR_ELEMENT)

class BorvDelegateTableHelper : public QObject
{
public:
    static constexpr int kBandHeight = 32;

    struct TableCol
    {
        QString title;
        QStringList texts;  // this column's texts for the rows of the current page, top to bottom
        bool link = false;
    };
    struct TableInfo
    {
        QList<TableCol> columns;
        QMap<PAGE_BAR_ELEMENT, QStyle::StateFlag> btnStates;
    };

    explicit BorvDelegateTableHelper(QObject *parent = nullptr);

    void SetTotalCntIndexRole(int role);
    void SetCurPageIndexRole(int role);
    // Values below 1 are ignored.
    void SetMaxRow(int rows);
    void SetColumn(int columns);
    void SetTabelPadding(const QPair<int, int> &leftRight);
    void SetTopOffsetFun(std::function<int(const QModelIndex &)> fun);

    int GetMaxRow() const { return m_maxRow; }
    int GetColumn() const { return m_columns; }
    int GetTopOffset(const QModelIndex &index) const;
    int GetTotalCnt(const QModelIndex &index) const;
    // The page stored in the model, clamped to 1 .. GetTotalPage (1 without pages).
    int GetCurPage(const QModelIndex &index) const;
    int GetTotalPage(const QModelIndex &index) const;
    bool IsShowTable(const QModelIndex &index) const;
    bool IsShowPageBar(const QModelIndex &index) const;
    int GetContentRow(const QModelIndex &index) const;
    int GetTableHeight(const QModelIndex &index) const;
    // First and last item number of the current page; (0, 0) without items.
    QPair<int, int> GetDisplayItemIdxRange(const QModelIndex &index) const;
    QString GetPageBarText(const QModelIndex &index) const;
    int GetPageBarTextWidth(const QModelIndex &index) const;
    QRect GetPageBarElementRect(const QModelIndex &index, PAGE_BAR_ELEMENT element,
                                const QRect &rowRect) const;
    QMap<PAGE_BAR_ELEMENT, QRect> GetPageBarElementRectMap(const QModelIndex &index,
                                                           const QRect &rowRect) const;
    QList<PAGE_BAR_ELEMENT> GetPageBarBtnElementList() const;
    bool IsPageBarElementDisabled(const QModelIndex &index, PAGE_BAR_ELEMENT element) const;
    QString GetPageBarBtnPath(PAGE_BAR_ELEMENT element, bool disabled, QStyle::StateFlag state) const;
    // Writes the page the element leads to into the row's item (a proxy model is unwrapped first).
    void UpdateCurPage(QAbstractItemModel *model, const QModelIndex &index, PAGE_BAR_ELEMENT element);

    int DrawText(QPainter *painter, const QRect &rect, const QString &text) const;
    QList<QRect> DrawTexts(QPainter *painter, const QRect &rect, const QStringList &texts) const;
    void DrawPageBar(QPainter *painter, const QMap<PAGE_BAR_ELEMENT, QRect> &rects, const QModelIndex &index,
                     const QMap<PAGE_BAR_ELEMENT, QStyle::StateFlag> &states) const;
    // Per column, the rectangles of the texts drawn in its rows; empty on a column-count mismatch.
    QList<QList<QRect>> DrawTable(QPainter *painter, const QRect &rowRect, const QModelIndex &index,
                                  const TableInfo &info) const;

private:
    int ReadRole(const QModelIndex &index, int role) const;
    int TableTop(const QModelIndex &index, const QRect &rowRect) const;

    int m_totalCntRole = -1;
    int m_curPageRole = -1;
    int m_maxRow = 1;
    int m_columns = 1;
    int m_paddingLeft = 0;
    int m_paddingRight = 0;
    std::function<int(const QModelIndex &)> m_topOffset;
};
