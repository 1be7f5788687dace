/*
 * Stacks panels in a vertical layout that ends in a stretch, and lets a selection in one panel
 * clear the others.
 */
#include "widget/panel/TablePanelList.h"

#include <QVBoxLayout>

#include "widget/panel/TablePanel.h"

TablePanelList::TablePanelList(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    Init();
}

void TablePanelList::Init()
{
    auto *content = new QWidget(viewport());
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(content);
}

TablePanel *TablePanelList::AddTable(const QString &title, const QStringList &titles,
                                     const QStringList &contents)
{
    auto *panel = new TablePanel(widget(), title, titles, contents);
    // The stretch stays last and takes the spare height, which keeps the panels at the top: with
    // two panels the layout counts three items, so a third panel goes in at index 2.
    m_layout->insertWidget(m_layout->count() - 1, panel);
    m_tables.append(panel);
    connect(panel, &TablePanel::SigSelected, this, &TablePanelList::SlotTableSelected);
    return panel;
}

QList<TablePanel *> TablePanelList::GetTables() const
{
    QList<TablePanel *> tables;
    for (const QPointer<TablePanel> &panel : m_tables) {
        if (panel) {
            tables.append(panel);
        }
    }
    return tables;
}

void TablePanelList::SlotTableSelected()
{
    // When this is called directly rather than by a signal there is no sender, so selected is null
    // and every living panel is cleared.
    auto *selected = qobject_cast<TablePanel *>(sender());
    for (TablePanel *panel : GetTables()) {
        if (panel != selected) {
            panel->ClearSelection();
        }
    }
}
