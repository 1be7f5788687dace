#pragma once
// A camera row of the camera list: a QStandardItem that keeps the camera roles (CamItemRoles.h,
// CAM_ROLE_ID to CAM_ROLE_DEVICE_TYPE) in a table indexed by role, so that filling a row stores
// each value in place and a sort reads its key without searching the item's role list. Any other
// role is the QStandardItem's own. A change of a camera role while the row is in a model is
// reported as QStandardItem::setData reports it (nothing when the value is the same). Copied
// whole by clone(). Built on the row builder's thread or the GUI thread; then GUI thread only.

#include <QStandardItem>
#include <QVariant>

#include <array>

#include "apps/camera/CamItemRoles.h"

class CamListItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 257;

    CamListItem() = default;

    QVariant data(int role) const override;
    void setData(const QVariant &value, int role) override;
    QStandardItem *clone() const override;
    int type() const override { return kType; }

protected:
    CamListItem(const CamListItem &other) = default;

private:
    static constexpr int kFirst = CAM_ROLE_ID;
    static constexpr int kCount = CAM_ROLE_DEVICE_TYPE - CAM_ROLE_ID + 1;
    static bool IsCamRole(int role) { return role >= kFirst && role < kFirst + kCount; }

    std::array<QVariant, kCount> m_roles;
};
