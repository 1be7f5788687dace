#include "apps/camera/record/CamInfoLessThan.h"

#include "store/BorvDevInfo.h"

bool CamInfoLessThan(const BorvDevInfo &first, const BorvDevInfo &second)
{
    // QString's operator< compares UTF-16 code units, without locale.
    return first.GetUniqueId() < second.GetUniqueId();
}
