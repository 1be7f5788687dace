#include "apps/lumenbox/LmxAppUtils.h"

#include "core/JournalSender.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"

namespace LmxAppUtilsFile {

const char kLmx100[] = "LMX100";
const char kLmx300[] = "LMX300";

// -1, 0 or 1 as a is older than, as old as or newer than b; false in ok when either text does
// not read as a version.
int Compare(const QString &a, const QString &b, bool &ok)
{
    int va[4] = {0, 0, 0, 0};
    int vb[4] = {0, 0, 0, 0};
    ok = VersionUtils::ParseVersion(a, va[0], va[1], va[2], va[3]) &&
         VersionUtils::ParseVersion(b, vb[0], vb[1], vb[2], vb[3]);
    if (!ok) {
        return 0;
    }
    for (int i = 0; i < 4; ++i) {
        if (va[i] != vb[i]) {
            return va[i] < vb[i] ? -1 : 1;
        }
    }
    return 0;
}

// current is at least minimum (both readable).
bool AtLeast(const QString &current, const QString &minimum)
{
    bool ok = false;
    const int order = Compare(current, minimum, ok);
    return ok && order >= 0;
}

}  // namespace LmxAppUtilsFile

const char *const LmxAppUtils::kRefusedModels[2] = {"LMX010", "LMX020"};

bool LmxAppUtils::IsLmxModelCompatible(const QString &model)
{
    for (const char *refused : kRefusedModels) {
        if (model == QLatin1String(refused)) {
            return false;
        }
    }
    return true;
}

bool LmxAppUtils::IsLmxVersionCompatible(const QString &model, const QString &version,
                                         const QString &vtryMinVer)
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (!info) {
        return false;
    }
    return IsLmxVersionCompatible(model, version, vtryMinVer, info->GetLMXApp100MinVersion(),
                                  info->GetLMX300MinVersion(), info->GetVntVersion());
}

bool LmxAppUtils::IsLmxVersionCompatible(const QString &model, const QString &version,
                                         const QString &vtryMinVer, const QString &lmx100Min,
                                         const QString &lmx300Min, const QString &serverVersion)
{
    using namespace LmxAppUtilsFile;
    QString minimum;
    if (model == QLatin1String(kLmx100)) {
        minimum = lmx100Min;
    } else if (model == QLatin1String(kLmx300)) {
        minimum = lmx300Min;
    } else {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_DEBUG, "Unsupported LMX model: [%s]", qUtf8Printable(model));
        return false;
    }
    // No minimum asks only that the firmware's version reads as one.
    const bool firmware = minimum.isEmpty() ? AtLeast(version, version) : AtLeast(version, minimum);
    if (!firmware || vtryMinVer.isEmpty()) {
        return firmware;
    }
    return AtLeast(serverVersion, vtryMinVer);
}

bool LmxAppUtils::IsServerNewEnough(const QString &vtryMinVer)
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    return IsServerNewEnough(vtryMinVer, info ? info->GetVntVersion() : QString());
}

bool LmxAppUtils::IsServerNewEnough(const QString &vtryMinVer, const QString &serverVersion)
{
    return vtryMinVer.isEmpty() || LmxAppUtilsFile::AtLeast(serverVersion, vtryMinVer);
}

void LmxAppUtils::GetLmxSupportedLayoutTypeList(const QString &model, QList<LAYOUT_TYPE> &list)
{
    list.clear();
    if (model == QLatin1String(LmxAppUtilsFile::kLmx300)) {
        list << LAYOUT_TYPE_1 << LAYOUT_TYPE_4 << LAYOUT_TYPE_6 << LAYOUT_TYPE_9 << LAYOUT_TYPE_16
             << LAYOUT_TYPE_25 << LAYOUT_TYPE_CAM_GROUP;
    } else if (model == QLatin1String(LmxAppUtilsFile::kLmx100)) {
        list << LAYOUT_TYPE_1 << LAYOUT_TYPE_4 << LAYOUT_TYPE_6 << LAYOUT_TYPE_9 << LAYOUT_TYPE_16
             << LAYOUT_TYPE_25 << LAYOUT_TYPE_36 << LAYOUT_TYPE_CAM_GROUP;
    }
}
