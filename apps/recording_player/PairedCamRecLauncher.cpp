/*
 * Turns one play request into a playlist in two asynchronous steps. Launch stores the window and
 * the camera and sends two list requests as a group; their callbacks only store the returned
 * arrays. The group then calls SlotPlay, which has BuildPlaylist merge and cut the records, fills
 * a model and opens the player or shows a message. Both ways out end in deleteLater, so a launcher
 * serves a single Launch.
 */
#include "apps/recording_player/PairedCamRecLauncher.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace PairedCamRecLauncherFile {

constexpr PRIV_OPER_SETTING kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;

// Times beyond this many seconds either way are cut to it, so that differences of two times
// (offsets, lengths) never overflow.
constexpr qint64 kTimeLimit = qint64(1) << 40;

// A 64-bit time of a record; a real number counts by its integral part.
qint64 Time(const Json::Value &record, const char *key)
{
    // Any other type, null included, counts as 0. Going through double costs no precision within
    // the limit, since doubles hold whole numbers exactly up to 2^53.
    const Json::Value &value = VTRYJson::MemberOrNull(record, key);
    double seconds = 0;
    if (value.isInt64()) {
        seconds = double(value.asInt64());
    } else if (value.isUInt64()) {
        seconds = double(value.asUInt64());
    } else if (value.isDouble() && std::isfinite(value.asDouble())) {
        // A NaN has no place in the range, and converting it to an integer is undefined, so it
        // falls through to 0.
        seconds = value.asDouble();
    } else {
        return 0;
    }
    return static_cast<qint64>(std::max(-double(kTimeLimit), std::min(double(kTimeLimit), seconds)));
}

}  // namespace PairedCamRecLauncherFile

PairedCamRecLauncher::PairedCamRecLauncher(int serverId, QWidget *parent)
    : QObject(parent), m_serverId(serverId), m_parent(parent)
{
}

void PairedCamRecLauncher::Launch(QWidget *msgParent, int serverId, int cameraId, int startTime, int stopTime,
                                  const QString &cameraName)
{
    if (!PrivUtils::IsOperAllow(PairedCamRecLauncherFile::kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(msgParent, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        // Deferred, because this method is still running on the object.
        deleteLater();
        return;
    }
    // A positive id from the constructor wins; otherwise the id of this call is taken. It only
    // labels the records in BuildPlaylist and does not choose where the requests go.
    m_effectiveServerId = m_serverId > 0 ? m_serverId : serverId;
    m_launchServerId = serverId;
    m_cameraId = cameraId;
    // Widened to 64 bits before the arithmetic, so times near the int limits do not overflow. An
    // alert from 1000 to 1060 gives the window 990 to 1080.
    m_windowStart = qint64(startTime) - kBefore;
    m_windowEnd = qint64(stopTime) + kAfter;
    m_cameraName = cameraName;
    // The slot is named by a string that is resolved at run time, so SlotPlay must remain a slot
    // without parameters; a rename alone would still compile.
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotPlay()), false);
    group->AddReq(SendList(true));
    group->AddReq(SendList(false));
}

Json::Value PairedCamRecLauncher::ListParams(bool ongoing) const
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = m_cameraId;
    params["evtSrcId"] = m_launchServerId;
    params["evtSrcType"] = m_launchServerId != 0 ? 2 : 1;
    params["recording"] = ongoing ? 1 : 0;
    params["locked"] = 0;
    params["reason"] = "";
    params["blIncludeSnapshot"] = true;
    // Only the overlap request carries the window. The ongoing one has no time limits, so its
    // records may lie outside and rely on the cut in BuildPlaylist.
    if (!ongoing) {
        params["from_start"] = Json::Int64(m_windowStart);
        params["from_end"] = Json::Int64(m_windowEnd);
        params["getTimeOverlapped"] = true;
    }
    return params;
}

int PairedCamRecLauncher::SendList(bool ongoing)
{
    // Both callbacks share one signature, so the flag picks the member that stores the reply as
    // well as the parameters.
    auto member = ongoing ? &PairedCamRecLauncher::RecordingCallback : &PairedCamRecLauncher::TimedRecordingCallback;
    return SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("List"), 4, m_serverId,
                      ListParams(ongoing),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PairedCamRecLauncher>(this, member)));
}

void PairedCamRecLauncher::RecordingCallback(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // After a failure the member keeps its initial null value, which BuildPlaylist skips because
    // it is not an array.
    if (success) {
        m_ongoing = VTRYJson::MemberOrNull(data, "events");
    }
}

void PairedCamRecLauncher::TimedRecordingCallback(bool success, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible>)
{
    if (success) {
        m_overlapping = VTRYJson::MemberOrNull(data, "events");
    }
}

Json::Value PairedCamRecLauncher::BuildPlaylist(const Json::Value &ongoing, const Json::Value &overlapping,
                                                qint64 windowStart, qint64 windowEnd, int effectiveServerId,
                                                const QString &cameraName)
{
    using PairedCamRecLauncherFile::Time;
    std::vector<Json::Value> records;
    bool anyRecording = false;
    if (overlapping.isArray()) {
        for (const Json::Value &record : overlapping) {
            if (record.isObject()) {
                records.push_back(record);
                anyRecording = anyRecording || JsonIn(record, "recording", false);
            }
        }
    }
    if (!anyRecording && ongoing.isArray()) {
        for (const Json::Value &record : ongoing) {
            if (record.isObject()) {
                records.push_back(record);
            }
        }
    }
    // Stable, so records with equal start times keep their order, overlapping ones before ongoing
    // ones. A record without a start time sorts as 0.
    std::stable_sort(records.begin(), records.end(), [](const Json::Value &a, const Json::Value &b) {
        return Time(a, "startTime") < Time(b, "startTime");
    });
    Json::Value out(Json::arrayValue);
    for (Json::Value &record : records) {
        const qint64 start = Time(record, "startTime");
        const qint64 stop = Time(record, "stopTime");
        // Both comparisons are strict: a record that stops exactly at windowStart or starts
        // exactly at windowEnd is dropped.
        if (!(start < windowEnd && stop > windowStart)) {
            continue;
        }
        // For the window 990 to 1080, a record from 900 to 1000 of size 50 becomes 990 to 1000,
        // with offsetTime 90 and size 50 * 10 / 100 = 5.
        const qint64 newStart = std::max(start, windowStart);
        const qint64 newStop = std::min(stop, windowEnd);
        record["startTime"] = Json::Int64(newStart);
        record["stopTime"] = Json::Int64(newStop);
        record["offsetTime"] = Json::Int64(newStart - start);
        // A recording of no length has nothing to scale: it keeps no size.
        const double size = JsonIn(record, "eventSize", 0.0);
        record["eventSize"] = stop > start ? size * double(newStop - newStart) / double(stop - start) : 0.0;
        // With the id 0 neither field is added, and the record keeps just its own id.
        if (effectiveServerId != 0) {
            record["idOnRecServer"] = VTRYJson::MemberOrNull(record, "id");
            record["crvId"] = effectiveServerId;
        }
        if (!cameraName.isEmpty()) {
            record["camera_name"] = cameraName.toStdString();
        }
        out.append(record);
    }
    return out;
}

void PairedCamRecLauncher::SlotPlay()
{
    const Json::Value playlist =
        BuildPlaylist(m_ongoing, m_overlapping, m_windowStart, m_windowEnd, m_effectiveServerId, m_cameraName);
    // The model belongs to the launcher and the selection to the model, so both go with the
    // launcher after this slot. What the player needs from them has to be taken during
    // OpenPlayerWin.
    auto *model = new QStandardItemModel(this);
    for (const Json::Value &record : playlist) {
        auto *item = new QStandardItem;
        RecUtils::SetItemData(item, record, false, false, REC_SRC_RECORDING, false);
        model->appendRow(item);
    }
    if (model->rowCount() == 0) {
        BorvMsgWidget::ShowMsgBox(m_parent, StrTable::LoadStr(StrTable::axis_access_controller_no_event),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
    } else {
        // No row selected: the whole model is the playlist, from its first row.
        auto *selection = new QItemSelectionModel(model, model);
        RecordingPlayerWidget::OpenPlayerWin(GetAppWindow(m_parent), m_parent, selection, false, false, QString());
    }
    deleteLater();
}
