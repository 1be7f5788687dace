// Recording storage replies through the controller's readers: the folder list ("ListRecShare"),
// a server's volumes, its existing and remote folders, the cameras of a folder, the five usage
// answers and the decision they make, the encryption check's service lists and the error texts
// of a failed crypto call. Members of another type read as their defaults; the folder list is
// sorted; a camera total never makes more rows than the bound; nothing may throw.
#include <json/json.h>

#include <QSignalSpy>

#include <cstddef>
#include <cstdint>

#include "apps/recording/storage/RecStorageController.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "webapi/Destructible.h"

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
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    RecStorageController controller(host);
    const QSharedPointer<Destructible> server(new IdHolder(3));

    controller.LoadCallback(true, value, Json::Value(), {});
    const QList<FolderSetting> &folders = controller.GetFolderList();
    for (int i = 1; i < folders.size(); ++i)
        Require(!FolderSetting::CompareFolderByServer(folders.at(i), folders.at(i - 1)));
    for (const FolderSetting &folder : folders)
        (void)controller.GetShareList(folder.shareId);

    QSignalSpy volumes(&controller, &RecStorageController::SigGetVolumeInfo);
    controller.GetVolumeInfoCallback(true, value, Json::Value(), server);
    Require(volumes.size() == 1);
    QSignalSpy existing(&controller, &RecStorageController::SigGetExistFolders);
    controller.ExistFolderCallBack(true, value, Json::Value(), server);
    Require(existing.size() == 1);
    QSignalSpy remote(&controller, &RecStorageController::SigGetExistRemoteFolders);
    controller.ExistRemoteFolderCallBack(true, value, Json::Value(), server);
    Require(remote.size() == 1);

    QSignalSpy cameras(&controller, &RecStorageController::SigGetCamList);
    controller.CamInfoCallBack(true, value, Json::Value(), {});
    Require(cameras.size() == 1);
    const int listed = value.isObject() && value["camList"].isArray() ? int(value["camList"].size()) : 0;
    Require(cameras.first().at(0).value<QList<CamStorageInfo>>().size() <= std::max(listed, 10000));

    controller.CamCountCallBack(true, value, Json::Value(), {});
    controller.SnapShotSettingCallBack(true, value, Json::Value(), {});
    controller.AppShareUsageCallBack(true, value, Json::Value(), {});
    controller.ArchUsageCallBack(true, value, Json::Value(), {});
    controller.QvaArchSettingCallBack(true, value, Json::Value(), {});
    int count = -1;
    const FOLDER_USAGE usage = RecStorageController::DecideUsage(controller.GetUsageInfo(), count);
    Require(count == 0 || usage == FOLDER_USAGE_CAMERA || usage == FOLDER_USAGE_ARCHIVE);

    for (const char *list : {"hard", "soft"}) {
        const Json::Value &lists = VTRYJson::MemberOrNull(value, list);
        for (const QString &name : {QStringLiteral("archive"), QString()})
            (void)RecStorageController::GetFeasibilityList(lists, name);
    }
    (void)RecStorageController::ErrorText(value, RecStorageController::REQ_DECRYPT);
    (void)RecStorageController::ErrorText(value, RecStorageController::REQ_OP_RECONNECT);
    return 0;
}
