#pragma once
// Reading the camera list's item roles by their number (Qt::UserRole is 256; see
// CamListWidget.h), shared by the list and thumbnail painters, and the one role they write back:
// the rectangle of the icon after the status (304), kept for its tooltip. GUI thread only.

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QVariant>

namespace CamItemRoles {

inline int Role(int number)
{
    return Qt::UserRole + (number - 256);
}

inline int IntRole(const QModelIndex &index, int number)
{
    return index.data(Role(number)).toInt();
}

inline QString TextRole(const QModelIndex &index, int number)
{
    return index.data(Role(number)).toString();
}

// Role 304 written only when it changes (so painting never asks for another paint); an invalid
// rectangle clears it, so a row that shows no icon keeps no tooltip.
inline void KeepTipRect(const QModelIndex &index, const QRect &rect)
{
    auto *model = const_cast<QAbstractItemModel *>(index.model());
    if (!model)
        return;
    const QVariant stored = index.data(Role(304));
    if (rect.isValid()) {
        if (stored.toRect() != rect)
            model->setData(index, rect, Role(304));
    } else if (stored.isValid()) {
        model->setData(index, QVariant(), Role(304));
    }
}

}  // namespace CamItemRoles
