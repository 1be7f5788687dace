#pragma once
// The rows of a drop-down menu (BorvMenu) that its button makes only when first needed: rows
// handed in before the menu exists wait, in order, under a hidden holder widget of their own
// (a null row is a separator), and are handed to the menu when it is made. The holder is a
// window of its own, outside the button's window: a window polishes every widget it holds when
// it shows, and waiting rows would be styled twice, there and in the menu. As the menu
// does, rows left out by a later list are deleted; a row deleted while it waited is left out, and
// a row its owner hid since it was handed in stays hidden in the menu. GUI thread only.

#include <QList>
#include <QPointer>

class BorvMenu;
class QPushButton;
class QWidget;

class BorvPendingMenuRows
{
public:
    BorvPendingMenuRows() = default;
    BorvPendingMenuRows(const BorvPendingMenuRows &) = delete;
    BorvPendingMenuRows &operator=(const BorvPendingMenuRows &) = delete;
    ~BorvPendingMenuRows();

    // The rows waiting from now on.
    void Set(const QList<QPushButton *> &rows);
    bool IsEmpty() const { return m_rows.isEmpty(); }
    // Hands the waiting rows to the menu and drops the holder.
    void HandTo(BorvMenu *menu);

private:
    struct Row
    {
        bool separator = false;
        QPointer<QPushButton> row;
    };
    QList<Row> m_rows;
    QPointer<QWidget> m_holder;
};
