// Mounted-recording replies through their readers: the mount records ("eventmount" of the mount
// list) made into the mount tab's rows, counted and searched by export id; the shared folders
// and the archives of a folder ("BackupEnum") read by the add window's two list loaders into its
// combo and table; and the cameras of a storage folder read by the controller into the cameras
// window. Members of another type read as their defaults; a row is made per record and no more;
// nothing may throw.
#include <json/json.h>

#include <QApplication>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/recording/mount/RecMountAddWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecViewCamWin.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvTableDelegate.h"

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

int Size(const Json::Value &value, const char *member)
{
    const Json::Value &list = VTRYJson::MemberOrNull(value, member);
    return list.isArray() ? int(list.size()) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QWidget *host = Host();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    RecMountController mounts(host, nullptr, nullptr);
    const Json::Value records = VTRYJson::MemberOrNull(value, "eventmount");
    mounts.SetMountDataSource([&records] { return records; });
    QStandardItemModel model(0, 6);
    BorvTableDelegate delegate;
    mounts.FillModel(&model, &delegate);
    Require(model.rowCount() == Size(value, "eventmount"));
    Require(mounts.GetMountedRecCount() == model.rowCount());
    (void)mounts.CheckExpRecMounted(QStringLiteral("exp-1"));
    mounts.GetPollTimer()->stop();

    {
        RecMountAddWidget window(&mounts);
        QSharedPointer<BorvWebApiStore> shares = mounts.GetShareFolderStore();
        QSharedPointer<BorvWebApiStore> archives = mounts.GetBackEnumStore();
        QObject::connect(shares.data(), &BorvWebApiStore::SigLoad, &window,
                         &RecMountAddWidget::SlotShareListDone);
        QObject::connect(archives.data(), &BorvWebApiStore::SigLoad, &window,
                         &RecMountAddWidget::SlotBackEnumDone);
        shares->LoadData(value, nullptr);
        Require(window.GetShareCombo()->count() <= Size(value, "sharelist"));
        archives->LoadData(value, nullptr);
        Require(window.GetModel()->rowCount() <= Size(value, "backuplist"));
        for (int row = 0; row < window.GetModel()->rowCount(); ++row)
            window.SetChecked(row, true);
        (void)window.Validate();
    }

    RecStorageController storage(host);
    RecViewCamWin cameras(1, &storage);
    storage.CamInfoCallBack(true, value, Json::Value(), {});
    Require(cameras.GetModel()->rowCount() <= std::max(Size(value, "camList"), 10000));
    return 0;
}
