#pragma once
// Stand-in for the video-analytics helpers (VAUtils of the analytics tasks), which replace this
// file when they land with a string-table name per analyze type. Until then an analyze type is
// named by its code.

#include <QString>

typedef int IVA_ANALYZE_TYPE;

namespace VAUtils {

inline QString AnalyticsType2Str(IVA_ANALYZE_TYPE type)
{
    return QString::number(type);
}

}  // namespace VAUtils
