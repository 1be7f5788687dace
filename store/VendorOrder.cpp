/*
 * Ranks vendor names and sorts lists in place: the comparison looks at the ranks first and at the
 * names only on a tie.
 */
#include "store/VendorOrder.h"

#include <algorithm>
#include <climits>

int GetVendorOrder(const QString &vendor)
{
    if (vendor == QLatin1String("ONVIF")) {
        return 1;
    }
    if (vendor == QLatin1String("User")) {
        return 2;
    }
    if (vendor == QLatin1String("PSIA")) {
        return 3;
    }
    return INT_MAX;
}

bool VendorNameLessThan(const QString &a, const QString &b)
{
    const int orderA = GetVendorOrder(a);
    const int orderB = GetVendorOrder(b);
    if (orderA != orderB) {
        return orderA < orderB;
    }
    // Names that differ only in case compare as equal here, and std::sort may leave them in either
    // order.
    return a.toLower() < b.toLower();
}

void SortVendorList(QList<QString> &vendors)
{
    std::sort(vendors.begin(), vendors.end(), VendorNameLessThan);
}
