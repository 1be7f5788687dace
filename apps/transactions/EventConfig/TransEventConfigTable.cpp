/*
 * Keeps the events as rows of an item model and turns them from and to JSON: SetParsingRule fills
 * the rows, GetParsingRule reads them back, and IsDirty compares that result with the copy
 * CommitChange took. One persistent editor at a time is tracked by m_lastEditingIndex. The
 * delegate writes edits into the model as they are made, so reading, comparing and validating work
 * while an editor is open. The POS id is part of what is compared and has to be set before
 * CommitChange.
 */
#include "apps/transactions/EventConfig/TransEventConfigTable.h"

#include <algorithm>

#include <QStandardItemModel>

#include "apps/transactions/EventConfig/TransEventConfigDelegate.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvHeaderView.h"

namespace TransEventConfigTableFile {

enum { kEventColumn = 0, kTypeColumn = 1, kTextColumn = 2, kColumns = 3 };
// Extra values on the event column's item, next to the define id under Qt::UserRole.
constexpr int kPosIdRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;

QString Utf8(const std::string &text)
{
    // The length is passed along, so a null character inside the text does not end it.
    return QString::fromUtf8(text.data(), int(text.size()));
}

}  // namespace TransEventConfigTableFile

TransEventConfigTable::TransEventConfigTable(QWidget *parent)
    : BorvTable(parent), m_model(new QStandardItemModel(0, TransEventConfigTableFile::kColumns, this)),
      m_delegate(new TransEventConfigDelegate(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    InitHeader();
    setModel(m_model);
    SetItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetMouseResizable(true);
    connect(this, &QAbstractItemView::clicked, this, &TransEventConfigTable::SlotChangeItemEditor);
}

TransEventConfigTable::~TransEventConfigTable() = default;

void TransEventConfigTable::InitHeader()
{
    using namespace TransEventConfigTableFile;
    auto *header = new BorvHeaderView(Qt::Horizontal, this);
    header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setHorizontalHeader(header);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::transactions_event_col_event),
                                        StrTable::LoadStr(StrTable::transactions_event_col_match),
                                        StrTable::LoadStr(StrTable::transactions_rule_table_text)});
    SetColumnStretch(kEventColumn, 169);
    SetColumnStretch(kTypeColumn, 169);
    SetColumnStretch(kTextColumn, 455);
}

void TransEventConfigTable::SetParsingRule(const Json::Value &events)
{
    // The editor is closed while its index still names a cell; removing the rows makes the index
    // invalid.
    if (m_lastEditingIndex.isValid())
        closePersistentEditor(m_lastEditingIndex);
    m_lastEditingIndex = QPersistentModelIndex();
    // The old rows go before the type check, so a value that is not an array leaves an empty
    // table.
    m_model->removeRows(0, m_model->rowCount());
    if (!events.isArray())
        return;
    // An array of 70 events gives 64 rows, and the last six are left out.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(events.size(), kMaxEvents);
    for (Json::ArrayIndex i = 0; i < count; ++i)
        AddRow(events[i]);
}

void TransEventConfigTable::AddRow(const Json::Value &event)
{
    using namespace TransEventConfigTableFile;
    const int defineId = JsonIn(event, "define_id", 0);
    const bool regular = JsonIn(event, "is_regular", false);
    const QString content = Utf8(JsonIn(event, "content", ""));
    // The number shown is one above the stored define id: 0 appears as 1. The sum is done in 64
    // bits because the largest int plus one would overflow.
    auto *number = new QStandardItem(QStringLiteral("%1 %2")
                                         .arg(StrTable::LoadStr(StrTable::transactions_event_user_define))
                                         .arg(qint64(defineId) + 1));
    number->setData(defineId, Qt::UserRole);
    number->setData(JsonIn(event, "pos_id", 0), kPosIdRole);
    number->setData(JsonIn(event, "id", 0), kIdRole);
    number->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    auto *type = new QStandardItem(
        StrTable::LoadStr(regular ? StrTable::transactions_event_regex : StrTable::transactions_event_plain));
    type->setData(regular, Qt::UserRole);
    type->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    auto *text = new QStandardItem(content);
    // The content is stored twice: the editor, the validity check and GetParsingRule read this
    // role, while the cell draws the display text.
    text->setData(content, Qt::UserRole);
    text->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_model->appendRow({number, type, text});
}

Json::Value TransEventConfigTable::GetParsingRule() const
{
    using namespace TransEventConfigTableFile;
    Json::Value events(Json::arrayValue);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        Json::Value event(Json::objectValue);
        event["define_id"] = m_model->index(row, kEventColumn).data(Qt::UserRole).toInt();
        // The same id for each row, taken from SetPosIdOnHost and not from the event's own
        // "pos_id". Changing it after CommitChange makes a table with rows dirty.
        event["pos_id"] = m_posIdOnHost;
        event["id"] = m_model->index(row, kEventColumn).data(kIdRole).toInt();
        event["content"] = m_model->index(row, kTextColumn).data(Qt::UserRole).toString().toStdString();
        event["is_regular"] = m_model->index(row, kTypeColumn).data(Qt::UserRole).toBool();
        events.append(event);
    }
    return events;
}

void TransEventConfigTable::SetPosIdOnHost(int id)
{
    m_posIdOnHost = id;
}

void TransEventConfigTable::SetLastEditingIndex(const QModelIndex &index)
{
    m_lastEditingIndex = index;
    // The delegate gets a plain row number, and an invalid index leaves its last one in place.
    if (index.row() >= 0)
        m_delegate->SetLastEditingRow(index.row());
}

void TransEventConfigTable::SlotChangeItemEditor(const QModelIndex &index)
{
    using namespace TransEventConfigTableFile;
    if (index.column() == kEventColumn || !index.isValid())
        return;
    // A click on the cell being edited keeps its editor, with its cursor and selection.
    if (m_lastEditingIndex.isValid() && QModelIndex(m_lastEditingIndex) == index)
        return;
    if (m_lastEditingIndex.isValid())
        closePersistentEditor(m_lastEditingIndex);
    SetLastEditingIndex(index);
    openPersistentEditor(index);
    // The list drops down at once, so one click on a type cell is enough to reach the choices.
    if (auto *combo = qobject_cast<BorvComboBox *>(indexWidget(index)))
        combo->showPopup();
}

bool TransEventConfigTable::ValidateValue()
{
    using namespace TransEventConfigTableFile;
    // Cleared first, so that a check that passes leaves no field from an earlier refusal.
    m_invalidField.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex text = m_model->index(row, kTextColumn);
        if (TransEventConfigDelegate::IsInvalidExpression(text)) {
            // The search ends at the first bad row: with the regular expressions "a+", "(" and
            // "[", the second row is opened and the third is not looked at.
            setCurrentIndex(text);
            SlotChangeItemEditor(text);
            // An editor already open on the cell was not opened anew: it checks itself again, so
            // that it shows, and the refusal names, why it is refused.
            if (auto *edit = qobject_cast<BorvLineEdit *>(indexWidget(text)))
                edit->Validate();
            // Held through a QPointer, which turns null when the editor is deleted.
            m_invalidField = indexWidget(text);
            return false;
        }
    }
    return true;
}

bool TransEventConfigTable::IsDirty() const
{
    // Compares contents, so an edit typed and then undone by hand is not a change. Before the
    // first CommitChange the copy is a JSON null, which differs even from the empty array of an
    // empty table.
    return m_committed != GetParsingRule();
}

void TransEventConfigTable::CommitChange()
{
    m_committed = GetParsingRule();
}
