/*
 * Turns server JSON and item lists into the plain values the alert code works with, and keeps no
 * state of its own: the preview queue belongs to the caller and is changed in place. A preview
 * enters through PushPreview, which filters by kind and splits I/O modules before PutInFront
 * orders and trims the queue.
 */
#include "apps/liveview/LiveviewAlertUtils.h"

#include <QStringList>

#include <algorithm>

#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"

namespace LiveviewAlertUtilsFile {

// ReadAdvSetting spells out the same names, so a new member has to be added in both places or it
// is lost in the copy.
const char *const kAdvKeys[] = {"enableEmapTraversing", "enableBeep", "beepDuration",
                                "enableIconFlash",      "frameType",  "maxPopout"};

bool HasPreview(LAYOUT_ITEM_TYPE type)
{
    return type == LAYOUT_ITEM_CAMERA || type == LAYOUT_ITEM_IOMODULE || type == LAYOUT_ITEM_POS ||
           type == LAYOUT_ITEM_IVA_TASK;
}

// Needs a limit that is not negative, or the loop would go on removing from an empty list;
// PushPreview returns earlier for 0 or less. Removing equal entries first keeps the queue free of
// duplicates.
void PutInFront(QList<ItemIdentifier> &queue, const ItemIdentifier &entry, int maxPopout)
{
    queue.removeAll(entry);
    queue.prepend(entry);
    while (queue.size() > maxPopout) {
        queue.removeLast();
    }
}

}  // namespace LiveviewAlertUtilsFile

Json::Value LiveviewAlertUtils::CopyAdvSetting(const Json::Value &data)
{
    Json::Value setting(Json::objectValue);
    for (const char *key : LiveviewAlertUtilsFile::kAdvKeys) {
        setting[key] = VTRYJson::MemberOrNull(data, key);
    }
    return setting;
}

LiveviewAlertAdv LiveviewAlertUtils::ReadAdvSetting(const Json::Value &setting)
{
    LiveviewAlertAdv adv;
    adv.emapTraversing = JsonIn(setting, "enableEmapTraversing", false);
    adv.enableBeep = JsonIn(setting, "enableBeep", false);
    adv.beepDuration = JsonIn(setting, "beepDuration", 0);
    adv.enableIconFlash = JsonIn(setting, "enableIconFlash", false);
    adv.frameType = JsonIn(setting, "frameType", 0);
    adv.maxPopout = JsonIn(setting, "maxPopout", 0);
    return adv;
}

void LiveviewAlertUtils::FilterPreviewList(QList<ItemIdentifier> &queue, const QSet<ItemIdentifier> &alerting)
{
    // remove_if keeps the order of the remaining entries, so the queue stays newest first.
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&alerting](const ItemIdentifier &entry) { return !alerting.contains(entry); }),
                queue.end());
}

void LiveviewAlertUtils::PushPreview(QList<ItemIdentifier> &queue, const ItemIdentifier &item, int maxPopout)
{
    using namespace LiveviewAlertUtilsFile;
    if (!HasPreview(item.GetType())) {
        return;
    }
    if (maxPopout <= 0) {
        queue.clear();
        return;
    }
    if (item.GetType() != LAYOUT_ITEM_IOMODULE) {
        PutInFront(queue, item, maxPopout);
        return;
    }
    // For an incoming module this field is a bit mask. Mask 5 has bits 0 and 2 set, so input 0 is
    // queued, then input 2 in front of it; with a limit of 1 input 2 alone remains.
    const unsigned mask = static_cast<unsigned>(item.GetDIPortIdx());
    for (int k = 0; k < 32; ++k) {
        if ((mask & (1u << k)) == 0) {
            continue;
        }
        ItemIdentifier entry(LAYOUT_ITEM_IOMODULE, item.GetDevId(), item.GetCrvId());
        entry.SetDIPortIdx(k);
        entry.SetPortType(0);
        PutInFront(queue, entry, maxPopout);
    }
}

QSet<QPair<int, int>> LiveviewAlertUtils::LayoutVATasks(const LayoutConf &conf)
{
    QSet<QPair<int, int>> tasks;
    for (const LayoutChnConf &channel : conf.channels) {
        // A task id of -2 is left out even when the channel's status is 1.
        if (channel.itemType == LAYOUT_ITEM_IVA_TASK && channel.status == 1 && channel.lvInfo.itemId != -2) {
            tasks.insert(qMakePair(0, channel.lvInfo.itemId));
        }
    }
    return tasks;
}

bool LiveviewAlertUtils::ParseVAAlert(const Json::Value &message, int &taskId, bool &triggered)
{
    const Json::Value &alert = VTRYJson::MemberOrNull(message, "liveviewAlert");
    // On this return taskId and triggered are left untouched, so the caller must check the result
    // before using them.
    if (!alert.isObject()) {
        return false;
    }
    taskId = JsonIn(alert, "ivaTaskId", 0);
    triggered = JsonIn(alert, "blTriggered", false);
    return true;
}

QString LiveviewAlertUtils::AnalyticsFlags(bool on)
{
    QString flags = TextBitwiseUtil::GetAllZeroText(kFlagLength);
    if (on) {
        TextBitwiseUtil::SetFlag(flags, kAnalyticsAlertFlag);
    }
    return flags;
}

QList<QPair<int, QString>> LiveviewAlertUtils::TriggerBatches(const QMap<int, QSet<int>> &triggers)
{
    QList<QPair<int, QString>> batches;
    for (auto it = triggers.constBegin(); it != triggers.constEnd(); ++it) {
        QList<int> ids = it.value().values();
        // A QSet has no fixed order, so the ids are sorted as numbers to give a stable text:
        // server 5 with {12, 3} becomes (5, "3,12").
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (int id : ids) {
            texts << QString::number(id);
        }
        // A server whose set is empty gets no batch and thus no request.
        if (!texts.isEmpty()) {
            batches.append(qMakePair(it.key(), texts.join(QLatin1Char(','))));
        }
    }
    return batches;
}
