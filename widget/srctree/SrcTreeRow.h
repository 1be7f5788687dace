#pragma once
// Reading and writing the numbered columns of a source tree row (BorvSrcItem.h; the rows are
// SrcTreeItems), and the text members of server JSON, shared by the source tree's files.
// Header-only; GUI thread.

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "widget/srctree/SrcTreeItem.h"

namespace SrcTreeRow {

inline int IntCol(const QTreeWidgetItem *row, int column)
{
    // A number kept as one needs no variant (the sorts and fills read a few per row).
    int value = 0;
    if (const SrcTreeItem *item = SrcTreeItem::Of(row)) {
        if (item->StoredInt(column, &value))
            return value;
    }
    return row->data(column, Qt::EditRole).toInt();
}

inline void Set(QTreeWidgetItem *row, int column, const QVariant &value)
{
    row->setData(column, Qt::EditRole, value);
}

// Set of an int or a text, stored without a variant in a row being built.
inline void SetInt(QTreeWidgetItem *row, int column, int value)
{
    if (row->type() != SrcTreeItem::kType || !static_cast<SrcTreeItem *>(row)->StoreInt(column, value))
        row->setData(column, Qt::EditRole, value);
}

inline void SetText(QTreeWidgetItem *row, int column, const QString &text)
{
    if (row->type() != SrcTreeItem::kType || !static_cast<SrcTreeItem *>(row)->StoreText(column, text))
        row->setData(column, Qt::EditRole, text);
}

inline QString Str(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

}  // namespace SrcTreeRow
