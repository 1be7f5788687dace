// Time-lapse task records and weekly schedule texts on arbitrary input, read apart from the
// pages (fuzz_TimeLapseTasks drives those): the input read as a weekly schedule text, then as a
// task record (or a list of them) whose categories, counts and row roles are read, and written
// into the rows of a model. A member of another type is a missing value: nothing may throw, a
// schedule reads as 7 days of 48 half hours, the categories stay in their ranges, the counts read
// as text stay non-negative, and a row reads back the category of its record.
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

constexpr int kMaxRows = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const std::string text = FuzzSupport::Text(data, size);
    const QList<QList<int>> week = ArchivingSchedulePicker::ReadText(QString::fromStdString(text));
    Require(week.size() == 7);
    for (const QList<int> &day : week)
        Require(day.size() == 48);

    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;
    Json::Value tasks(Json::arrayValue);
    if (value.isArray()) {
        tasks = value;
    } else {
        tasks.append(value);
    }
    QStandardItemModel model;
    int row = 0;
    for (const Json::Value &task : tasks) {
        if (row == kMaxRows)
            break;
        const int categ = TimeLapseUtils::GetStsCateg(task);
        Require(categ >= 0 && categ <= 4);
        const int type = TimeLapseUtils::GetTypeCateg(task);
        Require(type >= -1 && type <= 1);
        for (const char *key : {"dayLimit", "sizeLimitGB"}) {
            const Json::Value &member = task.isObject() ? task[key] : Json::Value::nullSingleton();
            Require(TimeLapseUtils::ReadCount(task, key, 0) >= 0 || member.isInt());
        }
        const QMap<int, QVariant> roles = TimeLapseUtils::ItemRoles(task);
        for (auto role = roles.constBegin(); role != roles.constEnd(); ++role) {
            Require((role.key() >= TL_ROLE_CUSTOM_FOLDER_ON && role.key() <= TL_ROLE_VIDEO_SMOOTH) ||
                    role.key() == TL_ROLE_SORT_ID || role.key() == TL_ROLE_SORT_NAME);
        }
        auto *item = new QStandardItem;
        TimeLapseUtils::SetItemData(item, task);
        model.appendRow(item);
        Require(TimeLapseUtils::GetStsCateg(model.index(row++, 0)) == categ);
    }
    return 0;
}
