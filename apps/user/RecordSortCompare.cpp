#include "apps/user/RecordSortCompare.h"

int RecordSortCompare::Compare(const QVariant &left, const QVariant &right, bool localeAware, Qt::CaseSensitivity cs)
{
    if (left.userType() == QMetaType::Int) {
        return Compare(left.toInt(), right.toInt());
    }
    return Compare(left.toString(), right.toString(), localeAware, cs);
}
