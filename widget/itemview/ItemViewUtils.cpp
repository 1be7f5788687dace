#include "widget/itemview/ItemViewUtils.h"

#include <QAbstractItemModel>
#include <QMultiHash>
#include <QString>
#include <QtMath>

#include "skin/Skin.h"

namespace ItemViewUtilsFile {

// A value's hashed form: its text, for the values that have one.
bool HasText(const QVariant &value)
{
    return value.isValid() && value.canConvert<QString>();
}

}  // namespace ItemViewUtilsFile

QItemSelection RowsWithKeys(const QAbstractItemModel *model, int column, int role, const QList<QVariant> &keys)
{
    using ItemViewUtilsFile::HasText;
    QItemSelection rows;
    if (!model || keys.isEmpty()) {
        return rows;
    }
    // The text finds the candidates, == decides (two types may write the same text); a key without
    // a text is compared with every row, as before.
    QMultiHash<QString, QVariant> byText;
    QList<QVariant> others;
    for (const QVariant &key : keys) {
        if (HasText(key)) {
            byText.insert(key.toString(), key);
        } else {
            others.append(key);
        }
    }
    const auto matches = [&](const QVariant &value) {
        if (HasText(value)) {
            const QString text = value.toString();
            for (auto it = byText.constFind(text); it != byText.constEnd() && it.key() == text; ++it) {
                if (it.value() == value) {
                    return true;
                }
            }
        }
        return others.contains(value);
    };
    const int count = model->rowCount();
    int first = -1;
    for (int row = 0; row <= count; ++row) {
        const bool hit = row < count && matches(model->index(row, column).data(role));
        if (hit && first < 0) {
            first = row;
        } else if (!hit && first >= 0) {
            rows.append(QItemSelectionRange(model->index(first, column), model->index(row - 1, column)));
            first = -1;
        }
    }
    return rows;
}

bool SetDataIfChanged(QAbstractItemModel *model, const QModelIndex &index, const QVariant &value, int role)
{
    if (!model || !index.isValid()) {
        return false;
    }
    const QVariant stored = model->data(index, role);
    // Types matter: an unset role (invalid) differs from an empty string.
    if (stored.isValid() == value.isValid() && stored.userType() == value.userType() && stored == value) {
        return false;
    }
    return model->setData(index, value, role);
}

bool SetHeaderDataIfChanged(QAbstractItemModel *model, int section, const QVariant &value, int role)
{
    if (!model || section < 0) {
        return false;
    }
    const QVariant stored = model->headerData(section, Qt::Horizontal, role);
    if (stored.isValid() == value.isValid() && stored.userType() == value.userType() && stored == value) {
        return false;
    }
    return model->setHeaderData(section, Qt::Horizontal, value, role);
}

QRect CentredRect(const QRect &cell, const QSize &size)
{
    return QRect(cell.left() + qFloor((cell.width() - size.width()) * 0.5 + 0.5),
                 cell.top() + qFloor((cell.height() - size.height()) * 0.5 + 0.5), size.width(),
                 size.height());
}

int TableSkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, key);
}

QString CheckBoxSkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_CHECK_BOX, key);
}

void ConnectRowsChanged(QAbstractItemModel *model, QObject *context, const std::function<void()> &onChange)
{
    if (!model) {
        return;
    }
    QObject::connect(model, &QAbstractItemModel::modelReset, context, onChange);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, context, onChange);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context, onChange);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, context, onChange);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, context, onChange);
}

void RewatchRowsChanged(QPointer<QAbstractItemModel> &watched, QAbstractItemModel *model, QObject *context,
                        const std::function<void()> &onChange)
{
    if (watched == model) {
        return;
    }
    if (watched) {
        QObject::disconnect(watched, nullptr, context, nullptr);
    }
    watched = model;
    onChange();
    ConnectRowsChanged(model, context, onChange);
}
