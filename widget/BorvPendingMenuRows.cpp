#include "widget/BorvPendingMenuRows.h"

#include <QPushButton>
#include <QSet>

#include "widget/BorvMenu.h"

BorvPendingMenuRows::~BorvPendingMenuRows()
{
    delete m_holder.data();
}

void BorvPendingMenuRows::Set(const QList<QPushButton *> &rows)
{
    QSet<QPushButton *> kept;
    for (QPushButton *row : rows) {
        kept.insert(row);
    }
    for (const Row &pending : m_rows) {
        if (pending.row && !kept.contains(pending.row.data())) {
            pending.row->hide();
            pending.row->deleteLater();
        }
    }
    m_rows.clear();
    if (!m_holder) {
        m_holder = new QWidget;
        m_holder->hide();
    }
    for (QPushButton *row : rows) {
        if (row) {
            // Under the hidden holder a row keeps its own shown state for the menu: shown, as the
            // menu shows every row handed in, unless its owner hides it later.
            row->setParent(m_holder);
            if (row->isHidden()) {
                row->show();
            }
        }
        m_rows.append(Row{row == nullptr, row});
    }
}

void BorvPendingMenuRows::HandTo(BorvMenu *menu)
{
    if (!m_rows.isEmpty() && menu) {
        QList<QPushButton *> rows;
        for (const Row &pending : m_rows) {
            // A row deleted while it waited is left out, not turned into a separator.
            if (pending.separator || pending.row) {
                rows.append(pending.row.data());
            }
        }
        // Rows hidden since they were handed in stay hidden, as they would in a menu made at once.
        QList<QPushButton *> hidden;
        for (QPushButton *row : rows) {
            if (row && row->isHidden()) {
                hidden.append(row);
            }
        }
        menu->UpdateBtnList(rows);
        for (QPushButton *row : hidden) {
            row->hide();
        }
    }
    m_rows.clear();
    delete m_holder.data();
}
