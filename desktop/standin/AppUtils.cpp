#include "desktop/standin/AppUtils.h"

#include <QMap>

#include "desktop/standin/BorvAppFactory.h"

bool AppUtils::IsAllowStandaloneType(int appType)
{
    static const int kStandalone[] = {0, 1, 3, 6, 42, 43};
    for (int type : kStandalone) {
        if (type == appType) {
            return true;
        }
    }
    return false;
}

QString AppUtils::GetStandaloneIconPath(int appType)
{
    return BorvAppFactory::GetAppIconPath(appType, 32);
}

int AppUtils::GetAppTypeFromServiceId(ADDON_SERVICE service)
{
    static const QMap<int, int> kApps{{2, 16}, {3, 38},  {4, 28},  {5, 40},  {7, 44},  {8, 58},
                                      {9, 55}, {10, 56}, {11, 48}, {13, 57}, {15, 36}, {16, 17}};
    return kApps.value(int(service), -1);
}
