#include "apps/user/RecordSortCompare.h"

int RecordSortCompare::Compare(const QVariant &left, const QVariant &right, bool localeAware, Qt::CaseSensitivity cs)
{
    if (left.userType() == QMetaType::Int) {
        const int l = left.toInt();
        const int r = right.toInt();
        return l < r ? 1 : l == r ? 0 : -1;
    }
    const QString l = left.toString();
    const QString r = right.toString();
    if (localeAware) {
        return r.localeAwareCompare(l);
    }
    return r.compare(l, cs);
}
