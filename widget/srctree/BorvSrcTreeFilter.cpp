// Filters and visibility of the source tree: which rows are available (shown, or selectable
// for rows with children), the exclusion list, the placed items of an e-map, the key set of the
// camera pickers, the pass that hides empty parent rows, and the empty panel.

#include <QScopedValueRollback>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/srctree/SrcTreeRowStates.h"
#include "widget/srctree/EmapPlacedItem.h"

using namespace SrcTreeRow;

namespace BorvSrcTreeFilterFile {

// A row with children is never hidden by its own availability: it only stops being selectable
// (mounts and archiving tasks never are).
void SetParentRowAvailable(QTreeWidgetItem *row, bool available)
{
    const int type = SrcTreeRow::IntCol(row, COL_TYPE);
    const bool fixed = type == EMAP_ITEM_MOUNT || type == EMAP_ITEM_ARCHIVE;
    BorvSrcTreeWidget::SetItemSelectable(row, fixed ? false : available);
}
}  // namespace BorvSrcTreeFilterFile

void BorvSrcTreeWidget::SetFilterText(const QString &text)
{
    m_filterText = text;
    m_foldedFilter = SrcTreeRowStates::Fold(text);
    // Keystrokes hide and show thousands of rows in turn: their indexes are kept meanwhile, and
    // dropped after the pass that follows the text cleared (which shows those rows again).
    if (!text.isEmpty())
        m_rowStates->HoldIndexes(true);
}

void BorvSrcTreeWidget::EndTextPass()
{
    if (m_filterText.isEmpty())
        m_rowStates->HoldIndexes(false);
}

SrcTreeRowStates &BorvSrcTreeWidget::RowStates()
{
    if (!m_rowStates->IsValid())
        m_rowStates->Read(this);
    return *m_rowStates;
}

void BorvSrcTreeWidget::SetRowHidden(QTreeWidgetItem *row, bool hidden)
{
    SrcTreeRowStates &states = RowStates();
    const int index = states.IndexOf(row);
    if (index < 0)
        return;
    // The single-row paths ask Qt, as a row may have been hidden directly.
    states.ReadHidden(index);
    states.SetHidden(index, hidden);
}

bool BorvSrcTreeWidget::IsNameMatched(const QString &name) const
{
    return m_filterText.isEmpty() || name.contains(m_filterText, Qt::CaseInsensitive);
}

void BorvSrcTreeWidget::SetItemAvailable(QTreeWidgetItem *row, bool available, bool parentMatched)
{
    if (!row) {
        return;
    }
    if (row->childCount() > 0) {
        const QScopedValueRollback<bool> ownChange(m_ownRowChange, true);
        BorvSrcTreeFilterFile::SetParentRowAvailable(row, available);
        return;
    }
    bool shown = available;
    if (!m_filterText.isEmpty() && !parentMatched) {
        shown = available && IsNameMatched(row->text(COL_NAME));
    }
    SetRowHidden(row, !shown);
}

void BorvSrcTreeWidget::SetItemAvailable(const BorvSrcItem &item, bool available)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *child = top->child(j);
            if (GetSrcItem(child) == item) {
                SetItemAvailable(child, available, false);
                break;
            }
            for (int k = 0; k < child->childCount(); ++k) {
                QTreeWidgetItem *grandChild = child->child(k);
                if (GetSrcItem(grandChild) == item) {
                    const bool matched = !m_filterText.isEmpty() && IsNameMatched(child->text(COL_NAME));
                    SetItemAvailable(grandChild, available, matched);
                    break;
                }
            }
        }
    }
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::SetListFilter(const QList<BorvSrcItem> &excluded)
{
    SrcTreeRowStates &states = RowStates();
    states.MatchAll(m_foldedFilter);
    const QScopedValueRollback<bool> ownChange(m_ownRowChange, true);
    for (int i = 0; i < states.Count(); ++i) {
        const SrcTreeRowStates::Row &row = states.At(i);
        if (!row.listed)
            continue;
        // A row's item is read only when there is something to exclude.
        const bool available =
            row.matched && (excluded.isEmpty() || !excluded.contains(GetSrcItem(row.item)));
        if (row.firstChild >= 0)
            BorvSrcTreeFilterFile::SetParentRowAvailable(row.item, available);
        else
            states.SetHidden(i, !available);
    }
    m_excluded = excluded;
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::SetListFilter(const QList<const EmapPlacedItem *> &placed,
                                      const QPair<EMAP_ITEM_TYPE, QString> &edited)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (top->childCount() == 0) {
            SetRowHidden(top, !m_filterText.isEmpty());
            continue;
        }
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *child = top->child(j);
            const bool matched = !m_filterText.isEmpty() && IsNameMatched(child->text(COL_NAME));
            for (int k = 0; k < child->childCount(); ++k) {
                SetItemFilter(child->child(k), edited.first, edited.second, placed, matched);
            }
            SetItemFilter(child, edited.first, edited.second, placed, false);
        }
    }
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::SetItemFilter(QTreeWidgetItem *row, EMAP_ITEM_TYPE type, const QString &name,
                                      const QList<const EmapPlacedItem *> &placed, bool parentMatched)
{
    const QString rowName = row->text(COL_NAME);
    if (IntCol(row, COL_TYPE) == type && rowName == name) {
        // A map cannot be placed on itself.
        SetItemAvailable(row, false, parentMatched);
        return;
    }
    for (const EmapPlacedItem *item : placed) {
        if (!item) {
            continue;
        }
        const Json::Value data = item->GetItemData();
        if (JsonIn(data, "crvId", 0) == IntCol(row, COL_CRV_ID) &&
            QString::fromStdString(JsonIn(data, "name", "")) == rowName &&
            JsonIn(data, "type", -1) == IntCol(row, COL_TYPE) &&
            JsonIn(data, "id", 0) == IntCol(row, COL_ID_ON_REC_SERVER)) {
            SetItemAvailable(row, false, parentMatched);
            return;
        }
    }
    SetItemAvailable(row, true, parentMatched);
}

template <typename ShownKey>
void BorvSrcTreeWidget::FilterByKey(ShownKey shownKey)
{
    SrcTreeRowStates &states = RowStates();
    states.MatchAll(m_foldedFilter);
    if (IsCamAtTopLevel()) {
        bool allHidden = true;
        for (const int i : states.TopRows()) {
            const bool shown = shownKey(i) && states.Matched(i);
            states.SetHidden(i, !shown);
            allHidden = allHidden && !shown;
        }
        if (!m_filterText.isEmpty() && allHidden) {
            m_emptyPanel->show();
            m_emptyPanel->raise();
        } else {
            m_emptyPanel->hide();
        }
        EndTextPass();
        return;
    }
    for (const int i : states.TopRows()) {
        const bool parentMatched = states.Matched(i);
        for (int c = states.At(i).firstChild; c >= 0; c = states.At(c).nextSibling) {
            const bool shown = shownKey(c) && (parentMatched || states.Matched(c));
            states.SetHidden(c, !shown);
        }
    }
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::SetListFilter(const QSet<QString> &keys)
{
    SrcTreeRowStates &states = RowStates();
    FilterByKey([&](int i) { return keys.contains(states.Key(i)); });
}

void BorvSrcTreeWidget::SetListFilterHiding(const QSet<QString> &hiddenKeys)
{
    SrcTreeRowStates &states = RowStates();
    // A row that is not listed (a category or server row) still shows when a listed row has its
    // key: those keys are gathered only when such a row is met.
    QSet<QString> listedKeys;
    bool listedRead = false;
    FilterByKey([&](int i) {
        const QString &key = states.Key(i);
        if (hiddenKeys.contains(key))
            return false;
        if (states.At(i).listed)
            return true;
        if (!listedRead) {
            listedRead = true;
            for (int r = 0; r < states.Count(); ++r) {
                if (states.At(r).listed)
                    listedKeys.insert(states.Key(r));
            }
        }
        return listedKeys.contains(key);
    });
}

void BorvSrcTreeWidget::UpdateParentItemVisible()
{
    SrcTreeRowStates &states = RowStates();
    states.MatchAll(m_foldedFilter);
    const bool filterActive = !m_filterText.isEmpty();
    // Rows below the top that have children, parents before their children: shown while their
    // own name matches or a child is shown.
    for (const int i : states.ListedParents()) {
        if (filterActive && states.Matched(i)) {
            states.SetHidden(i, false);
        } else {
            states.SetHidden(i, filterActive && states.AllChildrenHidden(i));
        }
    }
    bool allTopHidden = true;
    for (const int i : states.TopRows()) {
        bool hidden = false;
        if (filterActive && !states.Matched(i) && states.AllChildrenHidden(i)) {
            hidden = true;
        } else {
            hidden = !m_excluded.isEmpty() && m_excluded.contains(GetSrcItem(states.At(i).item));
        }
        states.SetHidden(i, hidden);
        allTopHidden = allTopHidden && hidden;
    }
    if (filterActive && allTopHidden) {
        m_emptyPanel->show();
        m_emptyPanel->raise();
    } else {
        m_emptyPanel->hide();
    }
    EndTextPass();
}
