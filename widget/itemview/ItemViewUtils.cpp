#include "widget/itemview/ItemViewUtils.h"

#include <QAbstractItemModel>
#include <QString>
#include <QtMath>

#include "skin/Skin.h"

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
