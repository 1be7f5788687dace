#pragma once
// A row of the source tree that keeps its numbered data columns (BorvSrcItem.h) in itself,
// instead of QTreeWidgetItem's growing lists of values per column. A camera row sets about
// fifteen of the thirty-four columns at every load and the tree holds every row twice (the
// category lists and their clones under the parent rows): integers and truth values are kept
// as such, the name and the four sort keys as texts, the tooltips as a list of texts, and only
// other values (hit areas, a value of an unusual type) as variants, so that a row is one allocation more than
// QTreeWidgetItem's own and a set is an assignment. A copy shares its original's store until one
// of the two is given a value (the tree's clones of 10,000 camera rows then cost a row each, not a
// copy of every column's value).
//
// Contract: data and setData of the display and edit roles on columns 0 to kColumns - 1 read
// and write that store, the two roles sharing one value as they do on any QTreeWidgetItem, and
// a value reads back as the variant it was set as (type and null state); every other role and
// column is QTreeWidgetItem's own. A column never set reads as an invalid value. A row in a
// tree that is given a different value is announced as QTreeWidgetItem announces it
// (dataChanged of that column, itemChanged), through its own change role; a row outside a tree
// only stores the value. clone copies the row and its children, each with its own class.
//
// GUI thread only, as every QTreeWidgetItem.

#include <QPair>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVariant>
#include <QVector>

#include <atomic>

class SrcTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int kColumns = 34;
    // The role whose value changes with every announced change of a stored column: the view
    // hears of that column through it (dataChanged then lists this role).
    static constexpr int kChangeRole = Qt::UserRole + 0x5354;
    // The type() of every SrcTreeItem, copies included.
    static constexpr int kType = QTreeWidgetItem::UserType + 0x5354;

    SrcTreeItem() : QTreeWidgetItem(kType), m_cells(new Cells)
    {
        s_madeOrDeleted.fetch_add(1, std::memory_order_relaxed);
    }
    ~SrcTreeItem() override;
    // Copies the columns (shared until either row is given a value), the flags and the other roles;
    // the children, the tree and the hidden, selected and expanded states stay behind (as
    // QTreeWidgetItem's copy), the type does not.
    SrcTreeItem(const SrcTreeItem &other);
    SrcTreeItem &operator=(const SrcTreeItem &) = delete;

    QVariant data(int column, int role) const override;
    // The text a column holds as a text slot (the name, a sort key), or null when the column
    // holds something else: a read without a variant, for sorts.
    const QString *StoredText(int column) const;
    // The name (COL_NAME) folded for matching as the filters last kept it for this row or a copy
    // of it, or null when none was kept since the name was last set.
    const QString *KeptFoldedName() const;
    // Keeps the folded name for the row and the copies that share its values (dropped when the
    // name changes).
    void KeepFoldedName(const QString &folded) const;
    // The integer a column holds as an integer or a truth value (as QVariant::toInt reads it),
    // in `value`; false when the column holds something else: a read without a variant.
    bool StoredInt(int column, int *value) const;
    // The row as a SrcTreeItem, or null for any other row.
    static const SrcTreeItem *Of(const QTreeWidgetItem *row)
    {
        return row && row->type() == kType ? static_cast<const SrcTreeItem *>(row) : nullptr;
    }
    void setData(int column, int role, const QVariant &value) override;
    // A row being built (in no tree) takes a value without a variant: stored as setData of that
    // int, or of that text on the name and sort-key columns, stores it. False (nothing set) for
    // a row in a tree or a column without such a slot: there setData is the way.
    bool StoreInt(int column, int value);
    bool StoreText(int column, const QString &text);
    QTreeWidgetItem *clone() const override;
    // Whether this row and `other` are copies of one row that neither has been written since
    // (their values, flags and children alike, the children so too): either then stands for the
    // other as a clone of it would.
    bool IsUnwrittenTwinOf(const SrcTreeItem &other) const;
    // Counts every row made and deleted (the tree deletes its old rows on a pool thread): a
    // look-up table of rows made when it read N knows of no row made or deleted since while it
    // still reads N.
    static quint64 MadeOrDeleted() { return s_madeOrDeleted.load(std::memory_order_relaxed); }

private:
    static std::atomic<quint64> s_madeOrDeleted;
    enum Kind : quint8
    {
        KIND_NONE = 0,
        KIND_INT,
        KIND_BOOL,
        KIND_TEXT,
        KIND_TEXTS,
        KIND_VARIANT,
    };
    static constexpr int kTextSlots = 5;
    static bool IsStored(int column, int role)
    {
        return (role == Qt::DisplayRole || role == Qt::EditRole) && unsigned(column) < unsigned(kColumns);
    }
    // The text slot of a column that holds a text on every row (the name, the sort keys), or -1.
    static int TextSlot(int column);
    // The one column whose list of texts has a slot of its own (COL_TOOLTIPS).
    static constexpr int kTextsColumn = 12;
    QVariant Value(int column) const;
    // Drops what a column holds (its kind is left to the caller to set).
    void Drop(int column);
    void Store(int column, const QVariant &value);

    // Shared by a row and its copies until one of them is written (the count is atomic: old rows
    // are deleted on a pool thread while their copies live on).
    struct Cells : QSharedData
    {
        quint8 kinds[kColumns] = {};
        int numbers[kColumns] = {};
        QString texts[kTextSlots];
        QStringList tooltips;
        // (column, value) of the columns of KIND_VARIANT.
        QVector<QPair<int, QVariant>> variants;
        // The name folded for the filters, once asked (KeepFoldedName); dropped with the name.
        QString foldedName;
        bool foldedKept = false;
    };
    QSharedDataPointer<Cells> m_cells;
    int m_changes = 0;
    // A copy that has been given no value (of any role) since it was made.
    bool m_unwritten = false;
};
