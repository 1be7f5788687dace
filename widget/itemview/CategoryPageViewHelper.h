#pragma once
// The bookkeeping of a paged list that keeps more rows than it shows: around the page the user is
// on, the model holds the previous (above page 0), the current and the next page of records, and
// the current page's rows carry true at the "shown" role (a BorvSimpleFilterModel shows only
// those). The helper fills the paging keys of the list request, marks the current page after a
// load, and moves the marked window by single rows when the server pushes new or deleted records,
// so that the page keeps showing exactly one page. Marks and window always agree: marking clears
// any mark outside the window, rows removed above the window move the window with them, and a
// move that cannot be completed changes nothing. The model is not owned. GUI thread only.

#include <QObject>
#include <QPointer>

#include <json/json.h>

class QAbstractItemModel;

class CategoryPageViewHelper : public QObject
{
    Q_OBJECT
public:
    CategoryPageViewHelper(QObject *parent, QAbstractItemModel *model, int pageSize, int shownRole);

    void UpdatePageNumber(int page);
    // "limit" and "offset" of the list request for the current page.
    void FillFilterParam(Json::Value &param) const;
    // The window starts at the current page's first row (called when records have been loaded).
    void ResetIndex();
    // Marks the rows of the window; false when the model ends inside it.
    bool InitView();
    // Rows were inserted above the window.
    void ItemAppended(int count);
    bool IsNewItemAppendable() const;
    int RecomendSize() const;
    bool IsTrimModelRequire() const;
    // Moves the window by n rows (down for n > 0); all or nothing.
    bool ShiftView(int n);
    int GetFirstShownRow() const { return m_firstShown; }

private:
    void SlotRowsRemoved(const QModelIndex &parent, int first, int last);

    int m_pageSize;
    int m_page = 0;
    int m_firstShown = 0;
    int m_shownRole;
    QPointer<QAbstractItemModel> m_model;
};
