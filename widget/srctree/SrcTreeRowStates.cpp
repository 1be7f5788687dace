#include "widget/srctree/SrcTreeRowStates.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <utility>

#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/SrcTreeItem.h"
#include "widget/srctree/SrcTreeRow.h"

QString SrcTreeRowStates::Fold(const QString &text)
{
    QString folded = text;
    FoldInPlace(folded);
    return folded;
}

void SrcTreeRowStates::FoldInPlace(QString &folded)
{
    const int size = folded.size();
    ushort *at = reinterpret_cast<ushort *>(folded.data());
    for (int i = 0; i < size; ++i) {
        const ushort unit = at[i];
        if (unit < 0x80) {
            if (unit >= 'A' && unit <= 'Z')
                at[i] = ushort(unit + ('a' - 'A'));
            continue;
        }
        // A surrogate pair folds as one character, in place (folding never leaves its plane).
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(at[i + 1])) {
            const uint folding = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, at[i + 1]));
            if (QChar::requiresSurrogates(folding)) {
                at[i] = QChar::highSurrogate(folding);
                at[i + 1] = QChar::lowSurrogate(folding);
            }
            ++i;
            continue;
        }
        at[i] = QChar::toCaseFolded(unit);
    }
}

bool SrcTreeRowStates::Matches(int i, const QString &foldedText) const
{
    // An exact search of code units (the text is short: QString's general search costs more
    // than the scan of a name).
    const int needed = foldedText.size();
    if (needed == 0)
        return true;
    const QString &name = m_rows[size_t(i)].folded;
    if (needed > name.size())
        return false;
    const QChar *text = foldedText.constData();
    const QChar first = text[0];
    const QChar *at = name.constData();
    const QChar *last = at + (name.size() - needed);
    for (; at <= last; ++at) {
        if (*at == first && std::equal(text + 1, text + needed, at + 1))
            return true;
    }
    return false;
}

void SrcTreeRowStates::MatchAll(const QString &foldedText)
{
    // 1: only rows that matched are searched again, -1: only rows that did not, 0: every row.
    int kept = 0;
    if (m_matchedValid) {
        if (foldedText == m_matchedText)
            return;
        if (foldedText.contains(m_matchedText))
            kept = 1;
        else if (m_matchedText.contains(foldedText))
            kept = -1;
    }
    const quint64 units = UnitsOf(foldedText);
    const int count = int(m_rows.size());
    for (int i = 0; i < count; ++i) {
        Row &row = m_rows[size_t(i)];
        if (kept == 0 || row.matched == (kept > 0))
            row.matched = (row.units & units) == units && Matches(i, foldedText);
    }
    m_matchedText = foldedText;
    m_matchedValid = true;
}

quint64 SrcTreeRowStates::UnitsOf(const QString &folded)
{
    quint64 units = 0;
    for (const QChar unit : folded)
        units |= quint64(1) << (unit.unicode() % 64);
    return units;
}

void SrcTreeRowStates::Invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_rows.clear();
    m_index.clear();
    m_tops.clear();
    m_listedParents.clear();
    m_matchedValid = false;
}

void SrcTreeRowStates::Read(const QTreeWidget *tree)
{
    m_rows.clear();
    m_index.clear();
    m_tops.clear();
    m_listedParents.clear();
    m_matchedValid = false;
    m_tree = tree;
    struct Pending
    {
        QTreeWidgetItem *item;
        int parent;
        int depth;
        int position;
    };
    std::vector<Pending> stack;
    // The top-level rows and their children, most rows of a tree (a camera's regions and ports
    // are few): one allocation for the record instead of one per doubling.
    size_t rows = 0;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        stack.push_back({tree->topLevelItem(i), -1, 0, i});
        rows += 1 + size_t(tree->topLevelItem(i)->childCount());
    }
    m_rows.reserve(rows);
    std::vector<int> lastChild;
    lastChild.reserve(rows);
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        Row row;
        row.item = next.item;
        // The fold is kept on the row's values, which its copies share (the category row, the
        // clone shown, another tree's copy): a name is folded once, not at every fill.
        const SrcTreeItem *item = SrcTreeItem::Of(next.item);
        if (const QString *kept = item ? item->KeptFoldedName() : nullptr) {
            row.folded = *kept;
        } else {
            const QString *stored = item ? item->StoredText(COL_NAME) : nullptr;
            row.folded = Fold(stored ? *stored : next.item->text(COL_NAME));
            if (item)
                item->KeepFoldedName(row.folded);
        }
        row.units = UnitsOf(row.folded);
        row.parent = next.parent;
        row.depth = next.depth;
        row.position = next.position;
        row.listed = next.depth > 0 ? next.depth <= 2 : SrcTreeRow::IntCol(next.item, COL_TYPE) != -1;
        row.hidden = next.item->isHidden();
        const int index = int(m_rows.size());
        m_rows.push_back(std::move(row));
        lastChild.push_back(-1);
        if (next.parent >= 0) {
            int &last = lastChild[size_t(next.parent)];
            if (last < 0)
                m_rows[size_t(next.parent)].firstChild = index;
            else
                m_rows[size_t(last)].nextSibling = index;
            last = index;
        }
        for (int c = next.item->childCount() - 1; c >= 0; --c)
            stack.push_back({next.item->child(c), index, next.depth + 1, c});
        if (next.depth == 0)
            m_tops.push_back(index);
        else if (m_rows.back().listed && next.item->childCount() > 0)
            m_listedParents.push_back(index);
    }
    m_valid = true;
}

int SrcTreeRowStates::IndexOf(const QTreeWidgetItem *item)
{
    if (m_index.isEmpty() && !m_rows.empty()) {
        m_index.reserve(int(m_rows.size()));
        for (int i = 0; i < int(m_rows.size()); ++i)
            m_index.insert(m_rows[size_t(i)].item, i);
    }
    return m_index.value(item, -1);
}

bool SrcTreeRowStates::AllChildrenHidden(int i) const
{
    for (int c = m_rows[size_t(i)].firstChild; c >= 0; c = m_rows[size_t(c)].nextSibling) {
        if (!m_rows[size_t(c)].hidden)
            return false;
    }
    return true;
}

const QString &SrcTreeRowStates::Key(int i)
{
    Row &row = m_rows[size_t(i)];
    if (row.key.isEmpty()) {
        row.key = QString::number(SrcTreeRow::IntCol(row.item, COL_ITEM_ID)) + QLatin1Char('_') +
                  QString::number(SrcTreeRow::IntCol(row.item, COL_CRV_ID));
    }
    return row.key;
}

void SrcTreeRowStates::ChangeHidden(int i, bool hidden)
{
    Row &row = m_rows[size_t(i)];
    if (m_hold && m_view && m_indexLookup) {
        const QPersistentModelIndex &index = Held(i);
        const QModelIndex parent = row.parent >= 0 ? QModelIndex(Held(row.parent)) : QModelIndex();
        if (index.isValid() && (row.parent < 0 || parent.isValid())) {
            m_view->setRowHidden(index.row(), parent, hidden);
            row.hidden = hidden;
            return;
        }
    }
    row.item->setHidden(hidden);
    row.hidden = hidden;
}

const QPersistentModelIndex &SrcTreeRowStates::Held(int i)
{
    Row &row = m_rows[size_t(i)];
    if (!row.held.isValid())
        row.held = ModelIndex(i);
    return row.held;
}

QTreeWidgetItem *SrcTreeRowStates::ItemAt(const QTreeWidgetItem *parent, int position) const
{
    return parent ? parent->child(position) : m_tree->topLevelItem(position);
}

QModelIndex SrcTreeRowStates::ModelIndex(int i)
{
    // The view's own lookup of an item searches its parent's children from the end whenever its
    // guess of the row is off (after every sort): the row is found at the place the record has
    // for it, and a sort having moved the rows, the places of all its siblings are read again.
    Row &row = m_rows[size_t(i)];
    const QTreeWidgetItem *parentItem = row.item->parent();
    if (ItemAt(parentItem, row.position) != row.item) {
        const int count = parentItem ? parentItem->childCount() : m_tree->topLevelItemCount();
        for (int c = 0; c < count; ++c) {
            const int sibling = IndexOf(ItemAt(parentItem, c));
            if (sibling >= 0)
                m_rows[size_t(sibling)].position = c;
        }
    }
    if (ItemAt(parentItem, row.position) == row.item) {
        const QModelIndex parent = row.parent >= 0 ? QModelIndex(Held(row.parent)) : QModelIndex();
        if (row.parent < 0 || parent.isValid())
            return m_view->model()->index(row.position, 0, parent);
    }
    return m_indexLookup(row.item);
}

void SrcTreeRowStates::ReadHidden(int i)
{
    Row &row = m_rows[size_t(i)];
    row.hidden = row.item->isHidden();
}

void SrcTreeRowStates::HoldIndexes(bool hold)
{
    if (hold == m_hold)
        return;
    m_hold = hold;
    if (hold)
        return;
    for (Row &row : m_rows)
        row.held = QPersistentModelIndex();
}
