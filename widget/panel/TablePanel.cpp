/*
 * Builds an empty three-column table at construction and leaves its rows to the first show. The
 * constructor stores the title and the two lists; showEvent later calls UpdateContent, which sets
 * the title, adds a row for each pair and fixes the table's height to fit. Selections travel the
 * other way, from the table's selection model to SigSelected.
 */
#include "widget/panel/TablePanel.h"

#include <QItemSelectionModel>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/itemview/BorvTableDelegate.h"

TablePanel::TablePanel(QWidget *parent, const QString &title, const QStringList &titles,
                       const QStringList &contents)
    : BorvPanel(parent), m_title(title), m_titles(titles), m_contents(contents)
{
    EnableAutoWidth(true);
    InitUi();
}

void TablePanel::InitUi()
{
    QWidget *content = GetContentWidget();
    m_table = new BorvFitContentHeightTable(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new QStandardItemModel(0, 3, m_table);
    // Has to come before the header and selection code below: without the model's columns the
    // header has no sections to configure, and setModel installs a new selection model, so an
    // earlier connection would listen to the wrong one.
    m_table->setModel(m_model);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(
        0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::TABLE_PANEL_SPACER_W));
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->SetItemDelegate(new BorvTableDelegate(this));
    layout->addWidget(m_table);
    // Any selection, by pointer or by code, clears the other panels of a list.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) {
                // Clearing reports no newly selected cells, so ClearSelection does not emit
                // SigSelected and panels that clear each other cannot loop.
                if (!selected.isEmpty()) {
                    emit SigSelected();
                }
            });
}

void TablePanel::AddRow(const QString &title, const QString &content)
{
    auto *titleItem = new QStandardItem(title);
    QFont bold = titleItem->font();
    bold.setWeight(75);
    titleItem->setFont(bold);
    auto *contentItem = new QStandardItem(content);
    QFont normal = contentItem->font();
    normal.setWeight(50);
    contentItem->setFont(normal);
    titleItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    contentItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_model->appendRow({new QStandardItem(), titleItem, contentItem});
}

void TablePanel::UpdateContent()
{
    if (m_titles.size() != m_contents.size()) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Different TitleList ContentList size found");
        m_table->setFixedHeight(m_table->sizeHint().height());
        return;
    }
    SetTitle(m_title);
    for (int i = 0; i < m_titles.size(); ++i) {
        AddRow(m_titles.at(i), m_contents.at(i));
    }
    m_table->setFixedHeight(m_table->sizeHint().height());
}

void TablePanel::showEvent(QShowEvent *event)
{
    BorvPanel::showEvent(event);
    if (!m_filled) {
        // Set whatever the outcome of the filling. AddRow appends without clearing, so a second
        // pass would double the rows; lists of unequal length are not tried again either.
        m_filled = true;
        UpdateContent();
    }
}

void TablePanel::ClearSelection()
{
    m_table->clearSelection();
}
