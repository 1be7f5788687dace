/*
 * Builds one titled box that shows table panels side by side: a note in place of a hidden panel,
 * two panels stacked in a list, and a panel with unequal lists. All widgets hang from the box, so
 * the caller has one widget to place. The row selection is the one step left to the event loop.
 */
#include "widget/gallery/TablePanelSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/panel/TablePanel.h"
#include "widget/panel/TablePanelList.h"

QWidget *TablePanelSection(QWidget *parent)
{
    auto *box =
        new QGroupBox(QStringLiteral("Table panels (unfilled, filled list, mismatched lists)"), parent);
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    auto *row = new QHBoxLayout(box);
    row->setSpacing(16);

    // Rows are added on the first showing: this panel is never shown, so it has none.
    auto *unfilled = new TablePanel(box, QStringLiteral("Never shown"), {"Model"}, {"CRV-920"});
    unfilled->hide();
    auto *unfilledNote = new QLabel(QStringLiteral("Unfilled panel: %1 rows").arg(0), box);
    unfilledNote->setStyleSheet(QStringLiteral("color: #8A939A; font-size: 11px;"));
    row->addWidget(unfilledNote, 0, Qt::AlignTop);

    auto *list = new TablePanelList(box);
    list->AddTable(QStringLiteral("General"), {"Server name", "Model", "Serial number"},
                   {"vantory-sim", "CRV-920", "SIM0000001"});
    TablePanel *network =
        list->AddTable(QStringLiteral("Network"), {"IP address", "Port"}, {"192.168.1.20", "5001"});
    list->setFixedSize(360, 260);
    row->addWidget(list);
    // Queued because the panel has no rows until it is shown: a direct selectRow(0) would find
    // nothing to select. The panel is also the context object, so the call is dropped if the panel
    // is destroyed first.
    QMetaObject::invokeMethod(
        network, [network]() { network->GetTable()->selectRow(0); }, Qt::QueuedConnection);

    // Three titles stand against two contents: MAC has no partner.
    auto *mismatched = new TablePanel(box, QStringLiteral("Mismatched"), {"Model", "Serial number", "MAC"},
                                      {"CRV-920", "SIM0000001"});
    mismatched->setFixedWidth(240);
    row->addWidget(mismatched, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}
