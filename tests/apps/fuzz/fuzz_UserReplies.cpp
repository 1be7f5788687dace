// The users data layer's readers of server replies: "Enum" (accounts, groups, profiles, counts,
// flags) into the controller's models, the storage server's account and group name lists, and a
// photo's bytes decoded and fitted; the users app's readers of them: the user list's counts by
// keyword, the group table's rows sorted by every key and filtered, the user list's category
// entries (each "all" entry the sum of the other two) and sort keys, the delete box's home-folder
// answer ("CheckHomeEnable"), the profile table's rows sorted by every key in both orders and
// filtered, and the advanced tab's "GetAdvSettings" reply; the accounts' records made ahead give
// the rows made in place. Members of another type read as their defaults; no model
// grows past its bound; every row reads back as a record; nothing may throw.
#include <json/json.h>

#include <QPixmap>
#include <QStandardItemModel>

#include <climits>
#include <cstddef>
#include <cstdint>

#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/GroupColumnModel.h"
#include "apps/user/GroupProxyModel.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "apps/user/UserDeleteMsgBox.h"
#include "apps/user/UserPhotoManager.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"

namespace {

using FuzzSupport::Require;

QWidget *Host()
{
    static QWidget *host = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        return new QWidget;
    }();
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QWidget *host = Host();
    // The bytes as a photo: a picture or nothing, never larger than the box.
    QPixmap photo;
    if (photo.loadFromData(data, uint(qMin<size_t>(size, 1 << 20)))) {
        const QPixmap fitted = UserPhotoManager::FitPicture(photo);
        Require(fitted.width() <= UserPhotoManager::kPictureBox.width() &&
                fitted.height() <= UserPhotoManager::kPictureBox.height());
    }
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    UserController controller(host);
    controller.EnumCallback(true, value, Json::Value(), {});
    controller.UserListCallback(true, value, Json::Value(), {});
    controller.GroupListCallback(true, value, Json::Value(), {});
    Require(controller.UserModel()->rowCount() <= UserController::kMaxRows);
    Require(controller.StorageUserNames().size() <= UserController::kMaxRows);
    for (int row = 0; row < controller.UserModel()->rowCount(); ++row) {
        const UserData user = controller.GetUser(row);
        (void)user.Name();
        (void)user.PhotoTimeStamp();
        Require(controller.UserModel()->index(row, 0).data(UserController::ROLE_USER_ID).toInt() ==
                user.Id());
    }
    for (int row = 0; row < controller.GroupModel()->rowCount(); ++row)
        (void)controller.GetGroup(row).IsDefault();
    // The accounts' records made ahead (as on the parse thread) give the rows made in place.
    {
        const Json::Value &accounts = VTRYJson::MemberOrNull(value, "Account");
        const QVector<QVariant> records = UserController::MakeRecords(accounts);
        Require(records.size() <= UserController::kMaxRows);
        QStandardItemModel inPlace;
        QStandardItemModel ahead;
        const int read = UserController::AppendRows(&inPlace, accounts, 0, INT_MAX, true);
        Require(UserController::AppendRows(&ahead, accounts, 0, INT_MAX, true, &records) == read);
        Require(ahead.rowCount() == inPlace.rowCount());
        for (int row = 0; row < ahead.rowCount(); ++row) {
            const UserData made(ahead.item(row)->data(UserController::ROLE_RECORD));
            const UserData there(inPlace.item(row)->data(UserController::ROLE_RECORD));
            Require(made.Id() == there.Id() && made.Name() == there.Name() &&
                    ahead.item(row)->data(UserController::ROLE_USER_ID) ==
                        inPlace.item(row)->data(UserController::ROLE_USER_ID));
        }
    }
    (void)controller.GetProfileList(true);
    (void)controller.TemplateProfile();
    const QVector<QVector<int>> counts = controller.UserCategoryCounts();
    Require(counts.size() == 2 && counts[0].size() == 3 && counts[1].size() == 3);
    Require(counts[0][0] >= 0 && counts[1][0] >= 0);
    (void)controller.GetExistUserNames(QStringLiteral("admin"));
    for (const QString &keyword : {QStringLiteral("a"), QStringLiteral("\\")}) {
        const QVector<QVector<int>> found = UserListWidget::CountByKeyword(controller.UserModel(), keyword);
        for (const QVector<int> &row : found) {
            Require(row[0] == row[1] + row[2] && row[0] <= controller.UserModel()->rowCount());
        }
    }
    GroupColumnModel groups(nullptr);
    groups.SetGroupModel(controller.GroupModel());
    groups.Load();
    Require(groups.rowCount() == controller.GroupModel()->rowCount());
    GroupProxyModel groupOrder(nullptr);
    groupOrder.setSourceModel(&groups);
    for (int key = 0; key < GROUP_SORT_COUNT; ++key) {
        groupOrder.SetSortKey(GROUP_SORT_KEY(key));
        groupOrder.SetSortOrder(key % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        Require(groupOrder.rowCount() == groups.rowCount());
    }
    groupOrder.SetKeyword(QStringLiteral("none"));
    Require(groupOrder.rowCount() <= groups.rowCount());
    UserCategorySortProxyModel users(nullptr);
    users.setSourceModel(controller.UserModel());
    for (int type = 0; type < USER_ACCOUNT_CATEGORY_COUNT; ++type) {
        users.SetCategoryType(USER_ACCOUNT_CATEGORY_TYPE(type));
        int listed = 0;
        for (int entry = 1; entry < UserCategorySortProxyModel::kCategoryEntries; ++entry) {
            users.SetCategoryEntry(entry);
            listed += users.rowCount();
        }
        users.SetCategoryEntry(0);
        Require(users.rowCount() == listed && listed <= controller.UserModel()->rowCount());
    }
    for (int key = 0; key < USER_ACCOUNT_SORT_COUNT; ++key) {
        users.SetSortKey(USER_ACCOUNT_SORT_KEY(key));
        users.SetSortOrder(key % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // The home-folder answer is a boolean or nothing.
    (void)UserDeleteMsgBox::ReadHomeEnable(value);
    (void)UserDeleteMsgBox::ReadHomeEnable(VTRYJson::MemberOrNull(value, "data"));
    ProfileExpandColumnModel profiles(nullptr);
    profiles.SetProfileModel(controller.ProfileModel());
    profiles.Load();
    Require(profiles.rowCount() == controller.ProfileModel()->rowCount());
    ProfileProxyModel sorted(nullptr);
    sorted.setSourceModel(&profiles);
    for (int key = 0; key < PRIVILEGE_PROFILE_SORT_COUNT; ++key) {
        sorted.SetSortKey(PRIVILEGE_PROFILE_SORT_KEY(key));
        sorted.SetSortOrder(key % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        Require(sorted.rowCount() == profiles.rowCount());
    }
    sorted.SetKeyword(QStringLiteral("--"));
    Require(sorted.rowCount() <= profiles.rowCount());
    const int unionType = UserAdvancedWidget::ReadUnionType(value);
    Require(unionType >= -1 && unionType <= 1);
    controller.DomainReloadCallback(true, value, Json::Value(), {});
    return 0;
}
