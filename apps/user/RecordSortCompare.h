#pragma once
// The comparison that the users app's sorted lists (profiles, groups, users) share: two sort
// values compared the way the proxy in front of the list is set to compare texts, and the
// tie-break on a second value. Ints (by the left value's type) compare as numbers, anything else
// by its text, locale-aware or under the given case sensitivity. Positive when the left value
// sorts first, 0 when equal, negative otherwise: a proxy's lessThan is "Compare(...) > 0", and
// Qt's descending order reverses the tie-break with the rest. Stateless; any thread.

#include <QSortFilterProxyModel>
#include <QVariant>

class RecordSortCompare
{
public:
    static int Compare(const QVariant &left, const QVariant &right, bool localeAware, Qt::CaseSensitivity cs);
    // The two halves of the above, for values already taken out of their variants.
    static int Compare(int left, int right) { return left < right ? 1 : left == right ? 0 : -1; }
    static int Compare(const QString &left, const QString &right, bool localeAware, Qt::CaseSensitivity cs)
    {
        return localeAware ? right.localeAwareCompare(left) : right.compare(left, cs);
    }
    // As the proxy compares its texts (its locale awareness and sort case sensitivity).
    static int Compare(const QSortFilterProxyModel &proxy, const QVariant &left, const QVariant &right)
    {
        return Compare(left, right, proxy.isSortLocaleAware(), proxy.sortCaseSensitivity());
    }

    // lessThan of two records: the first getter decides, the second breaks a tie.
    template <class Record, class First, class Second>
    static bool Less(const QSortFilterProxyModel &proxy, const Record &left, const Record &right, First first,
                     Second second)
    {
        const int result = Compare(proxy, first(left), first(right));
        if (result != 0) {
            return result > 0;
        }
        return Compare(proxy, second(left), second(right)) > 0;
    }
};
