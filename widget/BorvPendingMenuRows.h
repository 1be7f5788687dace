#pragma once
// The rows of a drop-down menu (BorvMenu) that its button makes only when first needed: rows
// handed in before the menu exists wait, in order, hidden under a holder widget below the
// button (a null row is a separator), and are handed to the menu when it is made. As the menu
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

    // The rows waiting from now on, held under a hidden child of owner.
    void Set(QWidget *owner, const QList<QPushButton *> &rows);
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
