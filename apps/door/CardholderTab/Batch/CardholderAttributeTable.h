#pragma once
// The attribute table of the cardholder batch edit's first page: the source cardholder's
// copyable attributes in three groups (Information: description, department, title; Credentials:
// PIN, valid from, valid until, long access duration; Access Rule), each row its name and " - "
// the source's value (the PIN masked, a date "--" while its bound is off), with a tick box in
// column 1 and the header's box ticking every row. Preview mode shows only ticked rows.
// ExportToJson writes "attrConditionMask": the ticked rows' keys in row order joined with ",",
// whatever the view's sort and filter. Filled once from the role map. GUI thread only.

#include <QMap>
#include <QVariant>

#include <json/forwards.h>

#include "widget/batch/BorvBatchAttributeTable.h"

class QStandardItem;

class CardholderAttributeTable : public BorvBatchAttributeTable
{
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole + 29;
    static constexpr int kKeyRole = Qt::UserRole + 31;
    // Shown whatever the PIN's length.
    static constexpr const char *kPinMask = "******";

    CardholderAttributeTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const QMap<int, QVariant> &roleMap);

    void ExportToJson(Json::Value &params);
    // The ticked rows' keys, in row order.
    QStringList CheckedKeys() const;
    // The source row of a key; invalid when not listed.
    QModelIndex FindKey(const QString &key) const;

private:
    void FillModel();
    void AddAttribute(QStandardItem *group, int role, const QString &value);
    QString DateValue(int enableRole, int role) const;

    QMap<int, QVariant> m_roleMap;
};
