/*
 * Keeps a parsing rule in a standard item model and controls which cell has its editor open. Rules
 * come in as text through TransParsingRule and are read back from the model, so the model is the
 * single source for JSON, validation and the dirty check. At most one editor is tracked, by a
 * persistent index, and it has to be closed before its row goes. The delegate creates the editors
 * and writes their values into the model; its change signal is passed on as the table's own.
 */
#include "apps/transactions/Wizard/TextFilterTable.h"

#include <QStandardItemModel>

#include "apps/transactions/Wizard/TextFilterTableDelegate.h"
#include "core/JournalSender.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvHeaderView.h"

namespace TextFilterTableFile {

// The delegate has its own constants for columns 0 and 1; both sets must agree.
enum { kTextColumn = 0, kActionColumn = 1, kDeleteColumn = 2, kColumns = 3 };

}  // namespace TextFilterTableFile

TextFilterTable::TextFilterTable(QWidget *parent)
    : BorvTable(parent), m_model(new QStandardItemModel(0, TextFilterTableFile::kColumns, this)),
      m_delegate(new TextFilterTableDelegate(this))
{
    using namespace TextFilterTableFile;
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *header = new BorvHeaderView(Qt::Horizontal, this);
    header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setHorizontalHeader(header);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::transactions_rule_table_text),
                                        StrTable::LoadStr(StrTable::transactions_rule_table_action), QString()});
    setModel(m_model);
    SetItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetMouseResizable(true);
    SetColumnStretch(kTextColumn, 253);
    SetColumnStretch(kActionColumn, 509);
    SetColumnStretch(kDeleteColumn, 23);
    connect(m_delegate, &TextFilterTableDelegate::SigRuleChanged, this, &TextFilterTable::SigRuleChanged);
    connect(this, &QAbstractItemView::clicked, this, &TextFilterTable::SlotChangeItemEditor);
    connect(m_delegate->GetCancelHelper(), &BorvCancelBtnDelegateHelper::SigCancelClicked, this,
            &TextFilterTable::SlotDeleteItem);
}

TextFilterTable::~TextFilterTable() = default;

void TextFilterTable::SetParsingRule(const QString &rule)
{
    const TransParsingRule parsed(rule);
    // The editor goes before its row does, while the index still points to a cell.
    if (m_lastEditingIndex.isValid())
        closePersistentEditor(m_lastEditingIndex);
    m_lastEditingIndex = QPersistentModelIndex();
    // Removing the rows keeps the header labels, which clear() on the model would also drop.
    m_model->removeRows(0, m_model->rowCount());
    for (const QList<QStandardItem *> &row : parsed.GetRowItems())
        m_model->appendRow(row);
    // The loaded rule becomes the baseline, so IsDirty is false right after loading.
    CommitChange();
}

TransParsingRule TextFilterTable::GetParsingRule() const
{
    return TransParsingRule(m_model);
}

Json::Value TextFilterTable::GetJsonParsingRule() const
{
    return TransParsingRule::GetJsonRule(m_model);
}

void TextFilterTable::AppendNewRule()
{
    m_model->appendRow(TransParsingRule::GetNewItem());
    emit SigRuleChanged();
}

void TextFilterTable::SlotDeleteItem(const QModelIndex &index)
{
    // An invalid index has row -1 and removes nothing.
    if (index.row() >= 0 && index.row() < m_model->rowCount()) {
        // An editor in another row stays open, and its persistent index follows when rows above it
        // are removed.
        if (m_lastEditingIndex.isValid() && m_lastEditingIndex.row() == index.row()) {
            closePersistentEditor(m_lastEditingIndex);
            m_lastEditingIndex = QPersistentModelIndex();
        }
        m_model->removeRow(index.row());
    }
    emit SigRuleChanged();
}

void TextFilterTable::SlotChangeItemEditor(const QModelIndex &index)
{
    using namespace TextFilterTableFile;
    // A click in the delete column leaves the open editor alone.
    if (index.column() != kTextColumn && index.column() != kActionColumn)
        return;
    if (m_lastEditingIndex.isValid()) {
        const QModelIndex last = m_lastEditingIndex;
        // An open combo box listens for this signal and commits itself if the index is its own, so
        // it must be sent before the editor is closed.
        emit SigCommitEditor(last);
        closePersistentEditor(last);
    }
    SetLastEditingIndex(index);
    openPersistentEditor(index);
    // The list drops down with the same click; for a text cell the cast gives null and nothing
    // more happens.
    if (auto *combo = qobject_cast<BorvComboBox *>(indexWidget(index)))
        combo->showPopup();
}

void TextFilterTable::SetLastEditingIndex(const QModelIndex &index)
{
    m_lastEditingIndex = index;
    if (index.row() >= 0)
        m_delegate->SetLastEditingRow(index.row());
}

// Goes through the rows from the top and stops at the first refusal. For an open line editor the
// typed text is judged, for other rows the stored raw pattern. An empty pattern is refused unless
// its key is cancel.
bool TextFilterTable::ValidateValue()
{
    using namespace TextFilterTableFile;
    // Cleared first, so that a pass leaves no field from an earlier refusal.
    m_invalidField.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem *item = m_model->item(row, kTextColumn);
        if (!item) {
            VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Cannot find item");
            continue;
        }
        // An open editor's text is what the cell is about to hold (it is written back when the
        // editor closes): that is what is judged.
        auto *open = qobject_cast<BorvLineEdit *>(indexWidget(item->index()));
        const QString pattern =
            open ? TransUtils::CtrlToRaw(open->text()) : item->data(TransParsingRule::kRawRole).toString();
        const bool optional = TextFilterTableDelegate::IsOptionalPattern(item->index());
        if (open && (open->Validate() != REASON_NONE)) {
            m_invalidField = open;
            return false;
        }
        // A marker's regular expression that does not compile would reach the server as if valid.
        if ((pattern.isEmpty() && !optional) || TextFilterTableDelegate::IsInvalidExpression(item->index(), pattern)) {
            // The refused cell may have no editor yet, so one is opened, and indexWidget then
            // finds it for GetInvalidField.
            SlotChangeItemEditor(item->index());
            m_invalidField = indexWidget(item->index());
            return false;
        }
    }
    return true;
}

bool TextFilterTable::IsDirty() const
{
    // Compares contents, so a change that was put back by hand counts as clean.
    return m_committed != GetJsonParsingRule();
}

void TextFilterTable::CommitChange()
{
    m_committed = GetJsonParsingRule();
}
