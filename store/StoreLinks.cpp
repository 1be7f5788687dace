#include "store/StoreLinks.h"

std::function<int(const QString &)> StoreLinks::appTypeByName;
std::function<void(int, int)> StoreLinks::setBadgeNum;
std::function<bool(int)> StoreLinks::isCrvHasQva;
