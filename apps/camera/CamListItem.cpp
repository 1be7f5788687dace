/*
 * Routes each read and write by role: camera roles go to the item's own array, at the role number
 * less the first camera role, other roles to the base class.
 */
#include "apps/camera/CamListItem.h"

QVariant CamListItem::data(int role) const
{
    if (IsCamRole(role))
        return m_roles[size_t(role - kFirst)];
    return QStandardItem::data(role);
}

void CamListItem::setData(const QVariant &value, int role)
{
    if (!IsCamRole(role)) {
        QStandardItem::setData(value, role);
        return;
    }
    QVariant &slot = m_roles[size_t(role - kFirst)];
    // As QStandardItem compares: the same type and value is no change.
    if (slot.isValid() == value.isValid() && slot.userType() == value.userType() && slot == value)
        return;
    slot = value;
    // Filled before it joins a model, a row reports nothing.
    if (model())
        emitDataChanged();
}

QStandardItem *CamListItem::clone() const
{
    return new CamListItem(*this);
}
