/*
 * Supplies the sort order for each kind of camera category. CamCategoryCompareOf picks a
 * comparison by the category's key, and that comparison orders the category values, which are
 * strings even where they hold numbers.
 */
#include "apps/camera/list/CamCategoryCompare.h"

#include <cstdlib>

#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace CamCategoryCompareFile {

// The table is indexed by status minus 1: status 7 reads kRanks[6] and gets rank 3. Text that is
// no number becomes 0 under atoi and, like other values outside 1 to 18, ranks last with 5.
int StatusRank(const std::string &key)
{
    // Ranks of the statuses 1 to 18.
    static const int kRanks[18] = {1, 4, 2, 5, 5, 5, 3, 5, 5, 5, 5, 5, 5, 5, 2, 2, 2, 2};
    const int status = std::atoi(key.c_str());
    return status >= 1 && status <= 18 ? kRanks[status - 1] : 5;
}

// The ranks follow a fixed order, not the numbers: 4096 gets 5 and so sorts before 2, which gets
// 7. Unlisted values share the last rank.
int DeviceRank(const std::string &key)
{
    switch (std::atoi(key.c_str())) {
        case 1:
            return 1;
        case 4:
            return 2;
        case 8:
            return 3;
        case 128:
            return 4;
        case 4096:
            return 5;
        case 64:
            return 6;
        case 2:
            return 7;
        default:
            return 8;
    }
}

QString ServerName(int serverId)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    return servers ? servers->GetServName(serverId, false, false) : QString();
}

}  // namespace CamCategoryCompareFile

bool StatusCategoryCompare(std::string a, std::string b)
{
    return CamCategoryCompareFile::StatusRank(a) < CamCategoryCompareFile::StatusRank(b);
}

bool DeviceCategoryCompare(std::string a, std::string b)
{
    return CamCategoryCompareFile::DeviceRank(a) < CamCategoryCompareFile::DeviceRank(b);
}

// Compares as numbers, so "9" comes before "10", which plain text order would reverse.
bool CategoryCompareById(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

bool CategoryCompareByName(std::string a, std::string b)
{
    static const std::string kUnrecognized = "unrecognized";
    // Tested on a first, so two "unrecognized" keys give false, as a strict ordering requires.
    if (a == kUnrecognized) {
        return false;
    }
    if (b == kUnrecognized) {
        return true;
    }
    return a < b;
}

// Puts "-1" first, then 0, then the other ids by server name. Without a server list the names are
// empty and those ids compare as equal.
bool CategoryCompareByServerName(std::string a, std::string b)
{
    if (a == "-1" || b == "-1") {
        return a == "-1" && b != "-1";
    }
    const int idA = std::atoi(a.c_str());
    const int idB = std::atoi(b.c_str());
    if (idA == 0 || idB == 0) {
        return idA == 0 && idB != 0;
    }
    return CamCategoryCompareFile::ServerName(idA) < CamCategoryCompareFile::ServerName(idB);
}

bool CamCategoryCampare(std::string a, std::string b)
{
    return a < b;
}

// An unknown category key falls back to plain text order, so the caller gets a usable function in
// each case.
CamCategoryCompareFunc CamCategoryCompareOf(const QString &categoryKey)
{
    if (categoryKey == QLatin1String("cam_status")) {
        return StatusCategoryCompare;
    }
    if (categoryKey == QLatin1String("cam_group")) {
        return CategoryCompareById;
    }
    if (categoryKey == QLatin1String("cam_device")) {
        return DeviceCategoryCompare;
    }
    if (categoryKey == QLatin1String("cam_brand")) {
        return CategoryCompareByName;
    }
    if (categoryKey == QLatin1String("server")) {
        return CategoryCompareByServerName;
    }
    return CamCategoryCampare;
}
