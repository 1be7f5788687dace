#pragma once
// Why a refused field was refused, in sight without a hover: a small note in the look of the
// kit's red tooltips, beside the field where its window has room to the field's right, else
// below it, where the column of rows holding the field makes room for it (an empty row below
// the field's row, gone with the note; a row of label and field that is a widget of its own
// grows at its bottom instead; below a whole list or table, as wide as its text): it covers
// no other control (a cover over the whole field, such as a question box's mask, is none; a
// table cell's row grows to hold the note
// below the cell, as wide as the cell's column, over no other cell's text). It lives inside the field's window, the
// nearest base window (inside the page of a scroll area that holds the field, so that it
// scrolls with it): it never covers another window. The refusal rule (BorvInvalidField::Reveal)
// shows it on the field it takes the user to; the note then stays until the field changes (its
// text, choice or value is edited, or it turns legal again), the field hides (its tab is left)
// or goes, or another note is shown in the same window: one note per window. It takes no input:
// clicks reach what lies under it.
//
// The note follows the field when the field moves (a layout change, a scrolled page) and hides
// while the field is scrolled out of sight. GUI thread only.

#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QPersistentModelIndex>
#include <QPointer>

class QBoxLayout;
class QLayout;
class QLayoutItem;
class QTableView;

class BorvFieldReason : public QLabel
{
    Q_OBJECT
public:
    // Shows text beside field (replacing any note of field's window); an empty text or a field
    // without a window shows nothing.
    static void Show(QWidget *field, const QString &text);
    // The note of field, if one shows; called by the kit's fields when they turn legal.
    static void Clear(const QWidget *field);
    // The note shown in the window of widget (its nearest base window, else its top-level
    // window), or null (tests and galleries).
    static BorvFieldReason *Of(const QWidget *widget);

    QWidget *GetField() const { return m_field; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void SlotFieldChanged();

private:
    BorvFieldReason(QWidget *host, QWidget *field, const QString &text);
    ~BorvFieldReason() override;
    void WatchChanges();
    void Place();
    // An empty row of height below the field's row, in the nearest column of the layouts that
    // hold the field (in a grid, the field's row grown by height); false when none can take one.
    bool MakeRoom(int height);
    // A table cell's note: the cell's row made as tall as the cell and the note below it, the
    // field kept to the cell's height at the row's top, the row in sight; true when it moved.
    bool MakeRowRoom(QTableView *table, int height);
    // The row of label and field, where it is a widget of its own, as tall as the field and
    // the note below it: its layout's bottom margin grown by height.
    void GrowRowBox(int height);
    void DropRoom();

    QPointer<QWidget> m_field;
    // While a cell's view scrolls to make room for the note below the cell.
    bool m_scrolling = false;
    // GrowRowBox is under way: what its new geometry moves places nothing until it is done.
    bool m_growing = false;
    QPointer<QWidget> m_room;
    QPointer<QLayout> m_roomColumn;
    // In a grid: the field's row made taller, its minimum height before, and the alignments of
    // its items before they kept to its top.
    int m_gridRow = -1;
    int m_gridRowHeight = 0;
    QHash<QLayoutItem *, Qt::Alignment> m_gridAlignments;
    // In a table: the row made taller, its height before, and the cell's own height.
    QPointer<QTableView> m_rowTable;
    QPersistentModelIndex m_rowCell;
    int m_rowHeight = 0;
    int m_cellHeight = 0;
    // A row of its own grown at its bottom, and its margins and height before.
    QPointer<QBoxLayout> m_rowBox;
    QMargins m_rowBoxMargins;
    int m_rowBoxHeight = 0;
};
