#include "store/StoreLinks.h"

std::function<int(const QString &)> StoreLinks::appTypeByName;
std::function<void(int, int)> StoreLinks::setBadgeNum;
std::function<bool(int)> StoreLinks::isCrvHasQva;
std::function<QList<int>(int)> StoreLinks::openAppServerIds;
std::function<void(int)> StoreLinks::notifyArchivingDeleted;
std::function<bool()> StoreLinks::isUserSignIn;
