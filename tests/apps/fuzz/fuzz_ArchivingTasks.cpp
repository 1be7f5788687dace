// The archiving tasks as the list and its row painter read them, on arbitrary JSON: a
// "ListTask" reply merged by the archiving store, its records counted and listed by every
// category entry (with a filter), turned into rows and painted collapsed and expanded, and the
// same input as an "archTaskUpdate" push message merged into the store.
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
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
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    store->ResetToDefault();
    store->LoadBack(true, value, Json::Value(), QSharedPointer<Destructible>());
    store->SlotWebSocketUpdate(WS_CMD_ARCH_TASK_UPDATE, value);
    const QMap<int, ArchivingTaskData> tasks = store->GetTaskMap();
    FuzzSupport::Require(tasks.size() <= BorvArchivingInfo::kMaxTasks);

    int abnormal = 0;
    for (const ArchivingTaskData &task : tasks) {
        const int categ = ArchivingUtil::GetStsCateg(task.data);
        FuzzSupport::Require(categ >= 0 && categ <= 4);
        abnormal += categ == ARCHIVING_CATEG_ABNORMAL;
    }
    FuzzSupport::Require(store->GetAbnormalCnt() == abnormal);
    const QString filter = QString::fromStdString(JsonIn(value, "filter", ""));
    for (bool byStatus : {true, false}) {
        const Json::Value counts = ArchivingListWidget::CountCategories(tasks, byStatus, filter);
        const Json::Value &scheme = counts[byStatus ? "archiving_status" : "archiving_type"];
        FuzzSupport::Require(scheme["-1"].asInt() <= tasks.size());
        for (int entry : {-1, 0, 1, 2, 3, 4}) {
            const QList<int> ids = ArchivingListWidget::IdsOfEntry(tasks, byStatus, entry, filter);
            FuzzSupport::Require(ids.size() <= tasks.size());
        }
    }

    // Rows of the first records, painted collapsed and expanded.
    QStandardItemModel model;
    ArchivingListDelegate delegate(nullptr);
    QImage image(640, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    int row = 0;
    for (const ArchivingTaskData &task : tasks) {
        if (row == 16)
            break;
        auto *item = new QStandardItem;
        ArchivingListWidget::FillItem(item, task.data, QDateTime::currentDateTime());
        item->setData(row % 2 == 1, BorvListDelegate::kExpandedRole);
        FuzzSupport::Require(!item->data(ARCHIVING_ROLE_NAME).toString().contains(QStringLiteral("passwd")));
        model.appendRow(item);
        const QModelIndex index = model.index(row++, 0);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 640, delegate.sizeHint(option, index).height());
        delegate.paint(&painter, option, index);
        FuzzSupport::Require(ArchivingListDelegate::GetExpValues(index).size() ==
                             ArchivingListDelegate::GetExpLabels(index).size());
    }
    return 0;
}
