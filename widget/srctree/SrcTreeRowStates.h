#pragma once
// What the source tree's filter passes keep of every row of the tree from one pass to the next:
// the row's name folded for matching, its key ("<item id>_<server id>", made when first asked
// for), whether the tree hides it and where it sits (parent, first child, next sibling, depth).
// The rows are read in one walk of the tree the first time a pass needs them after a change of
// the rows, so that a keystroke neither reads nor folds a name again; a pass hides and shows
// rows through SetHidden, which calls Qt only for a row whose state changes (a hidden row costs
// Qt a persistent index and a relayout request, and asking Qt whether a row is hidden costs a
// lookup of that index).
//
// Matching is QString's case-insensitive containment: names and the text are folded per
// character the way QString's case-insensitive search folds them, then compared exactly. A pass
// matches every row once (MatchAll) and reads the outcome per row (Matched); a keystroke that
// lengthens or shortens the text searches only the rows whose outcome can change.
//
// While the owner asks it to (HoldIndexes, for as long as a typed text hides rows), a row keeps
// the persistent index the tree makes for it when first hidden, so that hiding and showing it
// again on the next keystrokes neither makes nor drops Qt's record of that index; such a row is
// then hidden through the view by its held index and its parent's, which Qt keeps in place
// through sorts, instead of looking both up again. A held index is made from the row's place
// among its parent's children as the record last read it (read again for all the siblings once
// a sort has moved them). The owner gives the view and the lookup of a row's index, for a row not
// found at its place (SetIndexLookup); without them, nothing is held.
//
// Contract: the owner calls Invalidate whenever rows are inserted, removed or reset, or a row
// gets another name, type, item id or server id; a sort keeps the states (every row keeps its
// parent), and so does a change of the row's flags. Every row is hidden and shown only through
// SetHidden while the states are valid. GUI thread only.

#include <QHash>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>
#include <vector>

class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class SrcTreeRowStates
{
public:
    struct Row
    {
        QTreeWidgetItem *item = nullptr;
        QString folded;
        QString key;
        int parent = -1;
        int firstChild = -1;
        int nextSibling = -1;
        int depth = 0;
        // The row's place among its parent's children, as last read (a sort moves rows).
        int position = 0;
        // A row the tree's lookups list (GetAllTreeItems): a top-level row of a kind (not a
        // category or server row), its children and their children.
        bool listed = false;
        bool hidden = false;
        // Whether the name contains the text of the last MatchAll.
        bool matched = false;
        // The code units of folded, each as bit (unit % 64): a name lacking a bit of the text's
        // cannot contain it.
        quint64 units = 0;
        // Set while indexes are held, from the row's first change of state.
        QPersistentModelIndex held;
    };
    using IndexLookup = std::function<QModelIndex(const QTreeWidgetItem *)>;

    // text folded as QString's case-insensitive comparison folds each character.
    static QString Fold(const QString &text);
    // Fold on a text of the caller's own (no copy when it is not shared).
    static void FoldInPlace(QString &text);

    bool IsValid() const { return m_valid; }
    void Invalidate();
    // Reads every row of tree, parents before their children.
    void Read(const QTreeWidget *tree);

    int Count() const { return int(m_rows.size()); }
    const Row &At(int i) const { return m_rows[size_t(i)]; }
    // The index of a row of the tree, -1 for a row the states do not know.
    int IndexOf(const QTreeWidgetItem *item);
    // Whether row i's name contains the folded text (an empty text is in every name).
    bool Matches(int i, const QString &foldedText) const;
    // Sets every row's matched to Matches(i, foldedText). A text that holds the text of the
    // last call only narrows (a row that missed that text misses this one), and a text held by
    // it only widens (a row that had it has this one): only the other rows are searched again.
    void MatchAll(const QString &foldedText);
    bool Matched(int i) const { return m_rows[size_t(i)].matched; }
    // The top-level rows, and the listed rows below the top that have children (parents before
    // their children), as the parent passes walk them.
    const std::vector<int> &TopRows() const { return m_tops; }
    const std::vector<int> &ListedParents() const { return m_listedParents; }
    // Whether every child of row i is hidden (true for a row without children).
    bool AllChildrenHidden(int i) const;
    const QString &Key(int i);
    void SetHidden(int i, bool hidden)
    {
        if (m_rows[size_t(i)].hidden != hidden)
            ChangeHidden(i, hidden);
    }
    // Takes row i's hidden state from Qt again (for a row someone may have hidden directly).
    void ReadHidden(int i);
    void SetIndexLookup(QTreeView *view, IndexLookup lookup)
    {
        m_view = view;
        m_indexLookup = std::move(lookup);
    }
    // Turning it off drops the indexes held.
    void HoldIndexes(bool hold);

private:
    void ChangeHidden(int i, bool hidden);
    static quint64 UnitsOf(const QString &folded);

    std::vector<Row> m_rows;
    std::vector<int> m_tops;
    std::vector<int> m_listedParents;
    // The folded text the rows were last matched against, while matchedValid.
    QString m_matchedText;
    bool m_matchedValid = false;
    // Filled when first asked (IndexOf): the main passes walk the rows by index.
    QHash<const QTreeWidgetItem *, int> m_index;
    // The held index of row i, made when first asked for.
    const QPersistentModelIndex &Held(int i);
    // The model index of row i.
    QModelIndex ModelIndex(int i);
    QTreeWidgetItem *ItemAt(const QTreeWidgetItem *parent, int position) const;

    const QTreeWidget *m_tree = nullptr;
    QTreeView *m_view = nullptr;
    IndexLookup m_indexLookup;
    bool m_valid = false;
    bool m_hold = false;
};
