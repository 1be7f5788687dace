// Filters and visibility of the source tree: which rows are available (shown, or selectable
// for rows with children), the exclusion list, the placed items of an e-map, the key set of the
// camera pickers, the pass that hides empty parent rows, and the empty panel.

#include <json/json.h>

#include "core/VTRYJson.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/standin/EmapItemWidget.h"

using namespace SrcTreeRow;

namespace BorvSrcTreeFilterFile {

// A child counts as hidden only while it belongs to a tree.
bool IsHiddenInTree(const QTreeWidgetItem *row)
{
    return row->treeWidget() && row->isHidden();
}
}  // namespace BorvSrcTreeFilterFile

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
        const int type = SrcTreeRow::IntCol(row, COL_TYPE);
        const bool fixed = type == EMAP_ITEM_MOUNT || type == EMAP_ITEM_ARCHIVE;
        SetItemSelectable(row, fixed ? false : available);
        return;
    }
    bool shown = available;
    if (!m_filterText.isEmpty() && !parentMatched) {
        shown = available && IsNameMatched(row->text(COL_NAME));
    }
    if (row->isHidden() == shown)
        row->setHidden(!shown);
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
    for (QTreeWidgetItem *row : GetAllTreeItems()) {
        // A row's item is read only when there is something to exclude.
        const bool available =
            IsNameMatched(row->text(COL_NAME)) && (excluded.isEmpty() || !excluded.contains(GetSrcItem(row)));
        SetItemAvailable(row, available, false);
    }
    m_excluded = excluded;
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::SetListFilter(const QList<EmapItemWidget *> &placed,
                                      const QPair<EMAP_ITEM_TYPE, QString> &edited)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (top->childCount() == 0) {
            top->setHidden(!m_filterText.isEmpty());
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
                                      const QList<EmapItemWidget *> &placed, bool parentMatched)
{
    const QString rowName = row->text(COL_NAME);
    if (IntCol(row, COL_TYPE) == type && rowName == name) {
        // A map cannot be placed on itself.
        SetItemAvailable(row, false, parentMatched);
        return;
    }
    for (EmapItemWidget *item : placed) {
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

void BorvSrcTreeWidget::SetListFilter(const QSet<QString> &keys)
{
    auto keyOf = [](const QTreeWidgetItem *row) {
        return QString::number(SrcTreeRow::IntCol(row, COL_ITEM_ID)) + QLatin1Char('_') +
               QString::number(SrcTreeRow::IntCol(row, COL_CRV_ID));
    };
    if (IsCamAtTopLevel()) {
        bool allHidden = true;
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = topLevelItem(i);
            const bool shown = keys.contains(keyOf(top)) && IsNameMatched(top->text(COL_NAME));
            top->setHidden(!shown);
            allHidden = allHidden && !shown;
        }
        if (!m_filterText.isEmpty() && allHidden) {
            m_emptyPanel->show();
            m_emptyPanel->raise();
        } else {
            m_emptyPanel->hide();
        }
        return;
    }
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        const bool parentMatched = IsNameMatched(top->text(COL_NAME));
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *child = top->child(j);
            const bool shown = keys.contains(keyOf(child)) && (parentMatched || IsNameMatched(child->text(COL_NAME)));
            child->setHidden(!shown);
        }
    }
    UpdateParentItemVisible();
}

void BorvSrcTreeWidget::UpdateParentItemVisible()
{
    const bool filterActive = !m_filterText.isEmpty();
    for (QTreeWidgetItem *row : GetAllTreeItems()) {
        if (row->childCount() == 0 || !row->parent()) {
            continue;
        }
        bool allHidden = filterActive;
        for (int i = 0; allHidden && i < row->childCount(); ++i) {
            allHidden = BorvSrcTreeFilterFile::IsHiddenInTree(row->child(i));
        }
        if (filterActive && IsNameMatched(row->text(COL_NAME))) {
            row->setHidden(false);
        } else {
            row->setHidden(allHidden);
        }
    }
    bool allTopHidden = true;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        bool childrenHidden = true;
        for (int j = 0; childrenHidden && j < top->childCount(); ++j) {
            childrenHidden = top->child(j)->isHidden();
        }
        if (filterActive && !IsNameMatched(top->text(COL_NAME)) && childrenHidden) {
            top->setHidden(true);
        } else {
            top->setHidden(m_excluded.contains(GetSrcItem(top)));
        }
        allTopHidden = allTopHidden && top->isHidden();
    }
    if (filterActive && allTopHidden) {
        m_emptyPanel->show();
        m_emptyPanel->raise();
    } else {
        m_emptyPanel->hide();
    }
}
