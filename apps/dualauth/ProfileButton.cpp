#include "apps/dualauth/ProfileButton.h"

#include <QModelIndex>

#include "apps/dualauth/DualAuthRowSource.h"

QRect ProfileButton::GetTriggerRect(QSize size, const QModelIndex &index) const
{
    if (index.data(DualAuthRowSource::ROLE_PROFILE_NAME).toString().isEmpty()) {
        return QRect(0, 0, -1, -1);
    }
    return ItemViewTextFnButton::GetTriggerRect(size, index);
}
