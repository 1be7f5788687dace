// Time-lapse task records and weekly schedule texts on arbitrary input: the input is read as a
// task record (or a list of them) and imported into the settings and storage pages, written
// into row items and painted collapsed and expanded, and, as text, read as a weekly schedule.
// A member of another type is a missing value: nothing may throw, the categories stay in their
// ranges, a schedule always exports 336 digits, and the counts read as text stay non-negative.
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    const std::string text = FuzzSupport::Text(data, size);
    static ArchivingSchedulePicker picker(nullptr, ARCHIVING_SCHEDULE_ACTIVE);
    picker.Import(QString::fromStdString(text));
    FuzzSupport::Require(picker.Export().size() == 336);

    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;
    Json::Value tasks(Json::arrayValue);
    if (value.isArray()) {
        tasks = value;
    } else {
        tasks.append(value);
    }
    static TimeLapseSettingPage settings(nullptr, nullptr);
    static TimeLapseStoragePage storage(nullptr, nullptr);
    QStandardItemModel model;
    TimeLapseTaskListDelegate delegate(nullptr, 0);
    QImage image(640, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    int row = 0;
    for (const Json::Value &task : tasks) {
        if (row == 16)
            break;
        const int categ = TimeLapseUtils::GetStsCateg(task);
        FuzzSupport::Require(categ >= 0 && categ <= 4);
        const int type = TimeLapseUtils::GetTypeCateg(task);
        FuzzSupport::Require(type >= -1 && type <= 1);
        FuzzSupport::Require(TimeLapseUtils::ReadCount(task, "dayLimit", 0) >= 0 ||
                             task["dayLimit"].isInt());
        settings.Import(task);
        storage.Import(task);
        FuzzSupport::Require(storage.Export()["dayLimit"].isString());
        auto *item = new QStandardItem;
        TimeLapseUtils::SetItemData(item, task);
        item->setData(row % 2 == 1, TL_ROLE_EXPANDED);
        model.appendRow(item);
        const QModelIndex index = model.index(row++, 0);
        FuzzSupport::Require(TimeLapseUtils::GetStsCateg(index) == categ);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 640, delegate.sizeHint(option, index).height());
        delegate.paint(&painter, option, index);
        FuzzSupport::Require(TimeLapseTaskListDelegate::GetExpValues(index).size() == 4);
    }
    return 0;
}
