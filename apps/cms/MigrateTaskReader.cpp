/*
 * Turns the migration reply into typed tasks and derives the words, colours and numbers their
 * cells show. Read replaces missing or mistyped members with defaults, so the functions after it
 * work from a task without looking at the JSON again. The overloads without a texts argument load
 * the translations and skin colours on each call and pass on to the overloads that take them; a
 * caller with many rows should load MigrateTaskTexts once and hand it in.
 */
#include "apps/cms/MigrateTaskReader.h"

#include <cmath>
#include <limits>

#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace MigrateTaskReaderFile {

QString CutText(const Json::Value &record, const char *key)
{
    std::string text = JsonIn(record, key, "");
    if (text.size() > size_t(MigrateTaskReader::kMaxTextBytes)) {
        size_t end = MigrateTaskReader::kMaxTextBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so end steps back until it stands
        // on the start of one. With a three-byte character at bytes 1023 to 1025, end goes from
        // 1024 to 1023 and the character is dropped whole instead of being cut in half.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
        text.resize(end);
    }
    return QString::fromStdString(text);
}

}  // namespace MigrateTaskReaderFile

bool MigrateTask::Involves(const QList<int> &serverIds) const
{
    // A finished or failed task involves no server, whatever its two ids are.
    return IsRunning() && (serverIds.contains(from) || serverIds.contains(to));
}

MigrateTaskPage MigrateTaskReader::Read(const Json::Value &data)
{
    using MigrateTaskReaderFile::CutText;
    MigrateTaskPage page;
    // Taken as sent and also returned when the list is unusable; the cap and the skipped elements
    // can make tasks shorter than this.
    page.total = JsonIn(data, "total", 0);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "camInfo");
    if (!list.isArray()) {
        return page;
    }
    for (const Json::Value &record : list) {
        // Compares the tasks kept so far, so skipped elements do not use up the limit.
        if (page.tasks.size() >= kMaxTasks) {
            break;
        }
        if (!record.isObject()) {
            continue;
        }
        MigrateTask task;
        task.id = JsonIn(record, "id", -1);
        task.name = CutText(record, "name");
        task.ip = CutText(record, "ip");
        task.from = JsonIn(record, "from", -1);
        task.to = JsonIn(record, "to", -1);
        // The default is the failed state, because 0 would show an unreadable status as a
        // migration just starting.
        task.status = JsonIn(record, "status", int(MIGRATE_TASK_FAILED));
        const double progress = JsonIn(record, "progress", 0.0);
        // A NaN would leave the clamp in StatusText as 100, since std::min keeps its first
        // argument when the comparison is false.
        task.progress = std::isfinite(progress) ? progress : 0.0;
        task.occupied = CutText(record, "occupied");
        task.rotationBySpace = CutText(record, "rotation_by_space");
        task.rotatedBySpace = JsonIn(record, "is_rotated_by_space", false);
        page.tasks.append(task);
    }
    return page;
}

MigrateTaskTexts MigrateTaskTexts::Load()
{
    MigrateTaskTexts texts;
    texts.failed = StrTable::LoadStr(StrTable::action_rule_result_failed);
    texts.migrating = StrTable::LoadStr(StrTable::camera_migrating);
    texts.finish = StrTable::LoadStr(StrTable::vtry_common_common_finish);
    texts.unknown = StrTable::LoadStr(StrTable::vtry_common_status_unknown);
    texts.versionToolTip = StrTable::LoadStr(StrTable::cms_lensmod_diff);
    texts.gigabytes = StrTable::LoadStr(StrTable::vtry_common_size_gb);
    texts.plainColor = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX);
    texts.failedColor = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    return texts;
}

QString MigrateTaskReader::StatusText(const MigrateTask &task)
{
    return StatusText(task, MigrateTaskTexts::Load());
}

QString MigrateTaskReader::StatusText(const MigrateTask &task, const MigrateTaskTexts &texts)
{
    switch (task.status) {
    case MIGRATE_TASK_FAILED:
    // Both failures share one word; only the tooltip tells a version mismatch apart.
    case MIGRATE_TASK_VERSION_MISMATCH:
        return texts.failed;
    case MIGRATE_TASK_STARTING:
        return texts.migrating + QStringLiteral(" (0%)");
    case MIGRATE_TASK_RUNNING: {
        // Truncated to a whole number, within 0 to 100 whatever the server says.
        const double clamped = std::max(0.0, std::min(100.0, task.progress));
        return texts.migrating + QStringLiteral(" (") + QString::number(static_cast<int>(clamped)) +
               QStringLiteral("%)");
    }
    case MIGRATE_TASK_FINISHED:
        return texts.finish;
    default:
        return texts.unknown;
    }
}

QString MigrateTaskReader::StatusToolTip(const MigrateTask &task)
{
    return StatusToolTip(task, MigrateTaskTexts::Load());
}

QString MigrateTaskReader::StatusToolTip(const MigrateTask &task, const MigrateTaskTexts &texts)
{
    return task.status == MIGRATE_TASK_VERSION_MISMATCH ? texts.versionToolTip : QString();
}

QColor MigrateTaskReader::StatusColor(const MigrateTask &task)
{
    return StatusColor(task, MigrateTaskTexts::Load());
}

QColor MigrateTaskReader::StatusColor(const MigrateTask &task, const MigrateTaskTexts &texts)
{
    const bool plain = task.status == MIGRATE_TASK_STARTING || task.status == MIGRATE_TASK_RUNNING ||
                       task.status == MIGRATE_TASK_FINISHED;
    return plain ? texts.plainColor : texts.failedColor;
}

// Rounds an occupied text of "10.4" to 10 when rotation by space is on and the limit is "10". With
// a limit of "20", or with rotation off, the same text gives 11.
long long MigrateTaskReader::OccupiedValue(const MigrateTask &task)
{
    bool ok = false;
    float occupied = task.occupied.trimmed().toFloat(&ok);
    // toFloat also accepts "nan" and "inf" as numbers, so ok alone is not enough.
    if (!ok || !std::isfinite(occupied) || occupied < 0) {
        occupied = 0;
    }
    // Far beyond any disk; keeps the rounding inside a long long.
    occupied = std::min(occupied, 1e15f);
    // ok is reused here for the second conversion. A limit that is no whole number counts as 0, so
    // any occupied space above 0 is then over it.
    const int limit = task.rotationBySpace.trimmed().toInt(&ok);
    const int rotation = ok ? limit : 0;
    const bool down = task.rotatedBySpace && occupied > float(rotation);
    return static_cast<long long>(down ? std::floor(occupied) : std::ceil(occupied));
}

QString MigrateTaskReader::OccupiedText(const MigrateTask &task)
{
    return OccupiedText(OccupiedValue(task), MigrateTaskTexts::Load());
}

QString MigrateTaskReader::OccupiedText(long long value, const MigrateTaskTexts &texts)
{
    return QString::number(value) + QStringLiteral(" (") + texts.gigabytes + QStringLiteral(")");
}

QString MigrateTaskReader::IpText(const MigrateTask &task)
{
    return task.ip.contains(QLatin1Char(',')) ? QStringLiteral("--") : task.ip;
}
