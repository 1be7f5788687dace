#pragma once
// Stand-in: the central-management helpers, as far as the desktop needs them (the text of a
// failover reason). Replaced by the central-management app's utilities; until then every reason
// reads as the plain failover notice.

#include <QString>

namespace CMSAppUtil {
QString FailoverReason2String(int reason);
}  // namespace CMSAppUtil
