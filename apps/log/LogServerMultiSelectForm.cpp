/*
 * Builds a table of servers from a source model and a filtering proxy, and reads the ticks back
 * from the source model. Rows are built in m_model, while the view and the empty check look at
 * m_filterModel, so a keyword hides rows without touching their ticks. A mode change goes out as
 * SigToggleEdit, which reaches the header box and the cell boxes together. The constructor leaves
 * the table empty; rows come with UpdateServerTable.
 */
#include "apps/log/LogServerMultiSelectForm.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/log/LogServerMultiSelectDelegate.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/filter/BorvKeywordFilter.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace LogServerMultiSelectFormFile {
constexpr int kIdRole = Qt::UserRole;            // 256: the server id
constexpr int kCheckBoxRole = Qt::UserRole + 1;  // 257: the cell is a check box
constexpr int kApplyColumn = 1;
// Server states in which a recording server takes settings: normal, and normal without recording.
constexpr int kStatusNormal = 0;
constexpr int kStatusNormalAlt = BorvServerInfo::STATUS_NON_REC;
}  // namespace LogServerMultiSelectFormFile

// m_keyword must exist before InitUi, which hands it to the proxy, and RetranslateUi comes last
// because it writes into the widgets and the model made there.
LogServerMultiSelectForm::LogServerMultiSelectForm(QWidget *parent)
    : QWidget(parent), m_keyword(new BorvKeywordFilter(QString()))
{
    InitUi();
    RetranslateUi();
}

void LogServerMultiSelectForm::InitUi()
{
    using namespace LogServerMultiSelectFormFile;
    m_bar = new BorvButtonBar(this);
    m_modeBtn = new BorvMenuButton(m_bar);
    QWidget *menu = m_modeBtn->GetMenu();
    m_editBtn = new BorvTickButton(menu);
    m_previewBtn = new BorvTickButton(menu);
    m_modeBtn->UpdateBtnList({m_editBtn, m_previewBtn});
    m_modeBtn->UpdateCycleList({m_editBtn, m_previewBtn});
    m_modeBtn->SetDropDownType(2);
    m_filterBox = new BorvFilterTextBar(m_bar, false, VTYPE_NONE);
    m_bar->AddRightButton(m_filterBox);
    m_bar->AddRightButton(m_modeBtn);

    m_table = CreateGridBorvTable(this, false);
    // The two columns exist from the start, without rows, because setHeaderData refuses a section
    // beyond the column count.
    m_model = new QStandardItemModel(0, 2, m_table);
    m_filterModel = new BorvGroupFilterModel(m_table);
    m_filterModel->setSourceModel(m_model);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, m_table);
    m_delegate = new LogServerMultiSelectDelegate(m_table, m_table);
    SetColumnHeaderCheckable(kApplyColumn, m_model, false);
    m_table->verticalHeader()->setDefaultSectionSize(28);
    m_table->setModel(m_filterModel);
    m_table->setHorizontalHeader(m_header);
    m_table->setItemDelegate(m_delegate);
    m_table->SetMouseResizable(true);
    m_table->SetColumnStretch(0, 863);
    m_table->SetColumnStretch(1, 137);
    // The proxy shares this filter object with the form; SlotUpdateFilterKeyword later changes the
    // keyword in the same object.
    m_filterModel->InsertFilter(m_keyword);

    connect(m_editBtn, &BorvTickButton::clicked, this, [this] { SlotSetFormMode(0); });
    connect(m_previewBtn, &BorvTickButton::clicked, this, [this] { SlotSetFormMode(1); });
    connect(m_filterBox, &QLineEdit::textChanged, this, &LogServerMultiSelectForm::SlotUpdateFilterKeyword);
    connect(this, &LogServerMultiSelectForm::SigToggleEdit, m_header, &BorvCheckBoxHeaderView::SlotToggleEdit);
    connect(this, &LogServerMultiSelectForm::SigToggleEdit, m_delegate, &LogServerMultiSelectDelegate::SlotToggleEdit);
    connect(m_filterModel, &BorvGroupFilterModel::SigFilterInvalidated, this,
            &LogServerMultiSelectForm::SlotCheckToShowEmptyStyle);

    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    // Made without a parent; addLayout below puts it under the form's layout. The order of the two
    // pages matters: index 0 is the hint and 1 the table, as IsShowingHint and
    // SlotCheckToShowEmptyStyle expect.
    m_stack = new QStackedLayout;
    m_stack->setSpacing(0);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_hint);
    m_stack->addWidget(m_table);
    m_stack->setCurrentIndex(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addLayout(m_stack, 1);
}

// Sets the buttons, the hint and the column titles only. The "Local Host" row takes its text in
// UpdateServerTable, so it changes with the next rebuild.
void LogServerMultiSelectForm::RetranslateUi()
{
    m_editBtn->setText(StrTable::LoadStr(StrTable::vtry_common_edit_mode));
    m_previewBtn->setText(StrTable::LoadStr(StrTable::vtry_common_preview_mode));
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_wardex_server), Qt::EditRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->setHeaderData(1, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply), Qt::EditRole);
}

// Without a server list the map stays empty and the table holds just the local row. The keyword is
// kept, so the new rows may be hidden at once.
void LogServerMultiSelectForm::UpdateServerTable()
{
    using namespace LogServerMultiSelectFormFile;
    QMap<int, BorvServerInfo> servers;
    if (const BorvServerList *list = GlobalStore::GetServerList()) {
        servers = list->GetRecServMap();
    }
    // The id and the tick both sit on the "Apply" cell, so the readers below need no other column;
    // the name is stored a second time under the role for keyword filtering. appendRow takes
    // ownership of both items.
    auto makeRow = [](const QString &name, int id) {
        auto *server = new QStandardItem(name);
        server->setToolTip(name);
        server->setData(name, KEYWORD_ROLE_ITEM_NAME);
        auto *apply = new QStandardItem();
        apply->setData(false, Qt::DisplayRole);
        apply->setData(id, kIdRole);
        apply->setData(true, kCheckBoxRole);
        return QList<QStandardItem *>{server, apply};
    };
    // The rows change in place: a few servers, and the shown table keeps its column widths.
    m_model->removeRows(0, m_model->rowCount());
    m_model->appendRow(makeRow(StrTable::LoadStr(StrTable::vtry_common_local_host), 0));
    // QMap iterates by key, which gives the ascending order. A server in another state, such as 3,
    // gets no row and so can't be picked.
    for (auto it = servers.cbegin(); it != servers.cend(); ++it) {
        const int status = it.value().GetStatus();
        if (status != kStatusNormal && status != kStatusNormalAlt) {
            continue;
        }
        m_model->appendRow(makeRow(it.value().GetName(), it.value().GetCrvId()));
    }
    // Sends the kept mode out again, so that the header and the delegate agree with m_mode after
    // the rebuild.
    SlotSetFormMode(m_mode);
    SlotCheckToShowEmptyStyle();
}

// Walks the source model, not the proxy. With rows 0, 3 and 7 and the first and last ticked it
// gives "0,7"; with no tick it gives an empty string, which LogServerSelectPage refuses.
QString LogServerMultiSelectForm::GetSelectedCrvIds() const
{
    using namespace LogServerMultiSelectFormFile;
    QStringList ids;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex apply = m_model->index(row, kApplyColumn);
        if (apply.data().toBool()) {
            ids << QString::number(apply.data(kIdRole).toInt());
        }
    }
    return ids.join(QLatin1Char(','));
}

bool LogServerMultiSelectForm::HasHiddenSelection() const
{
    using namespace LogServerMultiSelectFormFile;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex apply = m_model->index(row, kApplyColumn);
        // A row that the proxy filters out has no proxy index, so the mapping comes back invalid.
        if (apply.data().toBool() && !m_filterModel->mapFromSource(apply).isValid()) {
            return true;
        }
    }
    return false;
}

// Clearing an empty box emits no textChanged, so the slot is called directly as well; the filter
// is then reset in either case.
void LogServerMultiSelectForm::ClearKeyword()
{
    m_filterBox->clear();
    SlotUpdateFilterKeyword(QString());
}

bool LogServerMultiSelectForm::IsShowingHint() const
{
    return m_stack->currentIndex() == 0;
}

// Mode is 0 for edit and 1 for preview and also serves as the icon index. Both buttons are set
// each time, so that one is ticked and the other not, whatever the click did to them.
void LogServerMultiSelectForm::SlotSetFormMode(int Mode)
{
    m_mode = Mode;
    emit SigToggleEdit(Mode == 0);
    m_modeBtn->SetCurrentIconIndex(Mode);
    m_editBtn->setChecked(Mode == 0);
    m_previewBtn->setChecked(Mode == 1);
    m_modeBtn->update();
    // The lock lives in the delegate, not in the model, so no data change would make the view
    // repaint the boxes.
    m_table->viewport()->update();
}

void LogServerMultiSelectForm::SlotUpdateFilterKeyword(const QString &strKeyword)
{
    m_keyword->SetKeyword(strKeyword);
    m_filterModel->InsertFilter(m_keyword);
}

// Counts the proxy's rows, so the hint shows for a keyword without matches even though the source
// model still holds servers.
void LogServerMultiSelectForm::SlotCheckToShowEmptyStyle()
{
    m_stack->setCurrentIndex(m_filterModel->rowCount() > 0 ? 1 : 0);
}
