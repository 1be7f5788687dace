/*
 * Stores one value per column of a tree row in a compact block of cells, by kind, and leaves other
 * roles to QTreeWidgetItem. Copies start out on the same block as their source, which makes
 * cloning cheap and lets two untouched copies be recognised by address. StoreInt and StoreText
 * fill a row before it joins a tree; setData also works afterwards, because it announces the
 * change to the view. Each write passes through Drop first, so a column never keeps leftovers of
 * its former kind.
 */
#include "widget/srctree/SrcTreeItem.h"

std::atomic<quint64> SrcTreeItem::s_madeOrDeleted{0};

SrcTreeItem::~SrcTreeItem()
{
    // Atomic because rows may be deleted on a pool thread; relaxed order is enough for a bare
    // count that publishes no other data.
    s_madeOrDeleted.fetch_add(1, std::memory_order_relaxed);
}

SrcTreeItem::SrcTreeItem(const SrcTreeItem &other) : QTreeWidgetItem(kType), m_cells(other.m_cells)
{
    s_madeOrDeleted.fetch_add(1, std::memory_order_relaxed);
    // QTreeWidgetItem's copy would make a row of its own type; its assignment copies the rest.
    QTreeWidgetItem::operator=(other);
    // Set last: the row now equals its source, whatever was written to the source before. The base
    // assignment brings no children; clone adds those.
    m_unwritten = true;
}

// True only if both rows are copies not written since and share one cell block, and their children
// match pairwise in order. It compares no values, so false means "not known to be equal", not
// "different".
bool SrcTreeItem::IsUnwrittenTwinOf(const SrcTreeItem &other) const
{
    if (!m_unwritten || !other.m_unwritten || m_cells.constData() != other.m_cells.constData() ||
        flags() != other.flags() || childIndicatorPolicy() != other.childIndicatorPolicy() ||
        childCount() != other.childCount())
        return false;
    for (int i = 0; i < childCount(); ++i) {
        const SrcTreeItem *mine = Of(child(i));
        const SrcTreeItem *theirs = Of(other.child(i));
        if (!mine || !theirs || !mine->IsUnwrittenTwinOf(*theirs))
            return false;
    }
    return true;
}

// Maps a column to its index in texts: 0 gives 0, 13 gives 1, 16 gives 4. Other columns give -1,
// so KIND_TEXT may only be set where this is not negative.
int SrcTreeItem::TextSlot(int column)
{
    // COL_NAME, then COL_SORT_NAME_ASC to COL_SORT_TIME_DESC (13 to 16).
    if (column == 0)
        return 0;
    if (column >= 13 && column <= 16)
        return column - 12;
    return -1;
}

QVariant SrcTreeItem::Value(int column) const
{
    switch (m_cells->kinds[column]) {
        case KIND_INT:
            return QVariant(m_cells->numbers[column]);
        case KIND_BOOL:
            return QVariant(m_cells->numbers[column] != 0);
        case KIND_TEXT:
            return QVariant(m_cells->texts[TextSlot(column)]);
        case KIND_TEXTS:
            return QVariant(m_cells->tooltips);
        case KIND_VARIANT:
            for (const auto &cell : m_cells->variants) {
                if (cell.first == column)
                    return cell.second;
            }
            return QVariant();
        default:
            return QVariant();
    }
}

const QString *SrcTreeItem::KeptFoldedName() const
{
    return m_cells->foldedKept ? &m_cells->foldedName : nullptr;
}

// Writing through constData keeps the shared block in place, so a fold worked out for one copy
// serves them all.
void SrcTreeItem::KeepFoldedName(const QString &folded) const
{
    // Shared with the copies on purpose: the fold is of the name they share. Rows are written on
    // the GUI thread only (a pool thread only deletes rows, which reads no value).
    Cells *cells = const_cast<Cells *>(m_cells.constData());
    cells->foldedName = folded;
    cells->foldedKept = true;
}

// Releases what the column holds but leaves its kind as it was, so the caller must set a new kind
// straight after.
void SrcTreeItem::Drop(int column)
{
    if (column == 0) {
        // The fold derives from the name in column 0 and would be stale once that changes.
        m_cells->foldedName = QString();
        m_cells->foldedKept = false;
    }
    const quint8 kind = m_cells->kinds[column];
    if (kind == KIND_TEXT)
        m_cells->texts[TextSlot(column)] = QString();
    if (kind == KIND_TEXTS)
        m_cells->tooltips = QStringList();
    if (kind == KIND_VARIANT) {
        for (int i = 0; i < m_cells->variants.size(); ++i) {
            if (m_cells->variants.at(i).first == column) {
                m_cells->variants.remove(i);
                // Store drops before it appends, so a column has at most one entry here.
                break;
            }
        }
    }
}

bool SrcTreeItem::StoreInt(int column, int value)
{
    // The unsigned cast turns -1 into a huge number, so one comparison rejects both ends. A row
    // already in a tree is refused, since this path announces nothing; setData must be used there.
    if (unsigned(column) >= unsigned(kColumns) || treeWidget())
        return false;
    m_unwritten = false;
    Drop(column);
    m_cells->kinds[column] = KIND_INT;
    m_cells->numbers[column] = value;
    return true;
}

bool SrcTreeItem::StoreText(int column, const QString &text)
{
    if (unsigned(column) >= unsigned(kColumns) || TextSlot(column) < 0 || treeWidget())
        return false;
    m_unwritten = false;
    Drop(column);
    m_cells->kinds[column] = KIND_TEXT;
    m_cells->texts[TextSlot(column)] = text;
    return true;
}

void SrcTreeItem::Store(int column, const QVariant &value)
{
    Drop(column);
    quint8 &kind = m_cells->kinds[column];
    // A null integer (QVariant(QVariant::Int)) keeps its null state as a variant.
    const int type = value.userType();
    if (type == QMetaType::Int && !value.isNull()) {
        kind = KIND_INT;
        m_cells->numbers[column] = *static_cast<const int *>(value.constData());
    } else if (type == QMetaType::Bool && !value.isNull()) {
        kind = KIND_BOOL;
        m_cells->numbers[column] = *static_cast<const bool *>(value.constData()) ? 1 : 0;
    } else if (type == QMetaType::QString && TextSlot(column) >= 0) {
        kind = KIND_TEXT;
        m_cells->texts[TextSlot(column)] = *static_cast<const QString *>(value.constData());
    } else if (type == QMetaType::QStringList && column == kTextsColumn) {
        kind = KIND_TEXTS;
        m_cells->tooltips = *static_cast<const QStringList *>(value.constData());
    } else if (!value.isValid()) {
        kind = KIND_NONE;
    } else {
        kind = KIND_VARIANT;
        // Also takes text for a column without a text slot, such as column 5.
        m_cells->variants.append(qMakePair(column, value));
    }
}

const QString *SrcTreeItem::StoredText(int column) const
{
    if (unsigned(column) >= unsigned(kColumns) || m_cells->kinds[column] != KIND_TEXT)
        return nullptr;
    return &m_cells->texts[TextSlot(column)];
}

// Booleans read as 0 or 1. On false, *value is left untouched.
bool SrcTreeItem::StoredInt(int column, int *value) const
{
    if (unsigned(column) >= unsigned(kColumns))
        return false;
    const quint8 kind = m_cells->kinds[column];
    if (kind != KIND_INT && kind != KIND_BOOL)
        return false;
    *value = m_cells->numbers[column];
    return true;
}

QVariant SrcTreeItem::data(int column, int role) const
{
    if (IsStored(column, role))
        return Value(column);
    return QTreeWidgetItem::data(column, role);
}

void SrcTreeItem::setData(int column, int role, const QVariant &value)
{
    // Cleared even if the value turns out equal below, which at worst costs a missed twin.
    m_unwritten = false;
    if (!IsStored(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (!treeWidget()) {
        Store(column, value);
        return;
    }
    // As QTreeWidgetItem: an equal value is no change.
    const QVariant old = Value(column);
    // Validity is compared separately so that clearing a cell is not mistaken for an equal empty
    // value.
    if (old.isValid() == value.isValid() && old == value)
        return;
    Store(column, value);
    // QTreeWidgetItem announces a change of a column only from its own store: its store of a
    // role of this column is given a new value, which it announces for that column.
    QTreeWidgetItem::setData(column, kChangeRole, ++m_changes);
}

QTreeWidgetItem *SrcTreeItem::clone() const
{
    // The constructor shares the cells but copies no children, so each child is cloned recursively
    // and the list attached in one call.
    auto *copy = new SrcTreeItem(*this);
    if (childCount() > 0) {
        QList<QTreeWidgetItem *> children;
        children.reserve(childCount());
        for (int i = 0; i < childCount(); ++i)
            children.append(child(i)->clone());
        copy->addChildren(children);
    }
    return copy;
}
