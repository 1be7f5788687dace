#pragma once
// Paints every cell of a BorvTable in the client's look: the selected or hovered row
// background, then exactly one kind of content (an icon when the table has an icon size, a
// check box in a check-box column, an animated icon, rich text, or plain text that may be a
// link), then a grid line under the row from the view's left edge.
//
// While it paints it records in the model, through SetDataIfChanged (an equal value is not
// written, so steady repaints announce nothing): the full text of an elided cell at
// BORV_ROLE_ELIDED_TEXT (shown as the tooltip when the cell has none) and, for a link, the
// rectangle of the painted text at BORV_ROLE_HYPERLINK_RECT, relative to the cell's top-left
// corner, which the table hit-tests for its pointing-hand cursor and link clicks.
//
// Rich text (BORV_ROLE_RICH_TEXT) is set as HTML: owners escape the data they build it from
// (QString::toHtmlEscaped) so that a server name shows as written; the delegate clips rich text
// to its cell. One QMovie per movie type is shared by all cells; it runs while some cell paints
// it and pauses one frame after none does. Mouse events of cells go to the check-box helper
// first. GUI thread only.

#include <QMap>
#include <QMultiMap>
#include <QPen>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

class BorvTable;
class QMovie;

enum BORVTABLE_MOVIE_TYPE : int
{
    BORVTABLE_MOVIE_LOADING = 0,
};

class BorvTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BorvTableDelegate(QObject *parent = nullptr);
    ~BorvTableDelegate() override;

    void SetTableView(BorvTable *table);
    BorvTable *GetTableView() const { return m_table; }
    void SetHoverRow(int row);
    int GetHoverRow() const { return m_hoverRow; }
    void ClearMouseOver();
    void EnableDefToolTip(bool enabled);

    BorvCheckBoxDelegateHelper *GetCheckBoxHelper();
    void SetCheckBoxRole(int role);
    QMovie *GetMovie(BORVTABLE_MOVIE_TYPE type);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    void PaintBackGround(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const;
    void PaintConetent(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void PaintGridLine(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void PaintIcon(QPainter *painter, const QModelIndex &index, const QStyleOptionViewItem &option,
                   const QIcon &icon, const QSize &size) const;

public slots:
    bool helpEvent(QHelpEvent *pEvent, QAbstractItemView *pView, const QStyleOptionViewItem &Option,
                   const QModelIndex &Index) override;
    void SlotToggleEdit(bool blEdit);

private slots:
    void SlotMovieUpdated();

protected:
    // Writes a value the delegate derives while painting into the table's model.
    void RecordCellValue(const QModelIndex &index, const QVariant &value, int role) const;

private:
    void PaintText(QPainter *painter, const QStyleOptionViewItem &content, const QModelIndex &index) const;
    void PaintRichText(QPainter *painter, const QStyleOptionViewItem &content, const QString &text) const;
    void PaintMovie(QPainter *painter, const QStyleOptionViewItem &option, const QRect &content,
                    QMovie *movie, const QModelIndex &index) const;

    BorvTable *m_table = nullptr;
    int m_hoverRow = -1;
    QPen m_gridPen;
    bool m_defToolTip = true;
    BorvCheckBoxDelegateHelper m_checkBoxHelper;
    mutable QMultiMap<QMovie *, QPersistentModelIndex> m_movieCells;
    QMap<BORVTABLE_MOVIE_TYPE, QMovie *> m_movies;
};
