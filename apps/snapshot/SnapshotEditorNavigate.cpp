// SnapshotEditorWidget: the navigation buffer kept filled around the shown snapshot, previous
// and next, the snapshot shown after a delete, and the changes other windows announce.
#include <QPushButton>

#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotEditorNavigateFile {

// The snapshot ids of an announcement's "objList": the number after the first ":" of each
// element's "id" text; elements without one are skipped.
QList<int> AnnouncedIds(const Json::Value &params)
{
    QList<int> ids;
    const Json::Value &list = VTRYJson::MemberOrNull(params, "objList");
    if (!list.isArray()) {
        return ids;
    }
    for (Json::ArrayIndex i = 0; i < list.size() && i < 100000; ++i) {
        const Json::Value &text = VTRYJson::MemberOrNull(list[i], "id");
        if (!text.isString()) {
            continue;
        }
        const QString id = QString::fromStdString(text.asString());
        const int colon = id.indexOf(QLatin1Char(':'));
        if (colon < 0) {
            continue;
        }
        bool ok = false;
        // The text "12:345" gives 345; "12:" and "12:3:4" are skipped, as toInt accepts only a
        // whole number.
        const int value = id.mid(colon + 1).toInt(&ok, 10);
        if (ok) {
            ids << value;
        }
    }
    return ids;
}

// Follows the same sort rule as SnapshotEditorWidget::DisplayTime, so a time range is compared
// with the time the user sees. A record without a usable time counts as 0.
int DisplayTimeOf(const Json::Value &record)
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    const QString rule = setting ? setting->GetSortRule() : SnapshotSetting::SortRuleOf(0);
    const Json::Value &value =
        VTRYJson::MemberOrNull(record, rule == QLatin1String("snapshot_time") ? "createdTm" : "videoTm");
    return value.isInt() ? value.asInt() : 0;
}

}  // namespace SnapshotEditorNavigateFile

// Keeps neighbours ready on both sides of the shown snapshot; m_snapshotId must be set before. An
// empty buffer is loaded around the snapshot (method 3), and a side with 10 or fewer left is
// refilled unless its end is reached (1 before, 2 after). If both sides run low, LoadNavigateList
// drops the second request while the first is pending, and a later call makes up for it.
void SnapshotEditorWidget::UpdateNavigateList()
{
    if (m_noNavigate) {
        m_nav.Clear();
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
    }
    if (m_nav.IsEmpty()) {
        LoadNavigateList(SnapshotNavBuffer::kSide, 3);
        return;
    }
    if (m_nav.CountBefore() <= 10 && !m_nav.IsStartReached()) {
        LoadNavigateList(SnapshotNavBuffer::kSide, 1);
    }
    if (m_nav.CountAfter() <= 10 && !m_nav.IsEndReached()) {
        LoadNavigateList(SnapshotNavBuffer::kSide, 2);
    }
    UpdateNavigateBtns(m_snapshotId);
}

void SnapshotEditorWidget::UpdateNavigateBtns(int id)
{
    if (m_noNavigate) {
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
        return;
    }
    const int at = m_nav.IndexOf(id);
    // With three ids, position 0 allows only next, 1 allows both and 2 only previous.
    m_previousBtn->setEnabled(at > 0);
    m_nextBtn->setEnabled(at + 1 < m_nav.Ids().size());
}

void SnapshotEditorWidget::LoadNavigateList(int count, int method)
{
    // One request at a time: m_pendingNavReq is -1 when none is under way.
    if (m_pendingNavReq >= 0) {
        return;
    }
    // The user may move on before the answer comes, so the id asked for is kept, and Merge gets it
    // together with the one shown by then.
    m_anchorId = m_snapshotId;
    m_lastNavMethod = method;
    Json::Value params = m_filterRule.isObject() ? m_filterRule : Json::Value(Json::objectValue);
    params["start"] = 0;
    params["imgSize"] = 0;
    params["anchorId"] = m_anchorId;
    params["limit"] = count + 1;
    params["loadMethod"] = method;
    params["blIncludeRecCnt"] = false;
    params["blIncludeAuInfo"] = false;
    params["blGetSortInfo"] = true;
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<SnapshotEditorWidget>(
        this, &SnapshotEditorWidget::LoadNavigateCallback));
    // The method travels with the request in a SnapshotNavigate, from which the callback learns
    // how to merge the answer.
    m_pendingNavReq =
        SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QStringLiteral("List"), SnapshotApi::kVersion,
                   GetAppCrvId(this), params, QSharedPointer<Destructible>(new SnapshotNavigate(method)),
                   callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // A negative number would look like no request at all; 0 keeps it marked as pending until the
    // callback sets -1.
    if (m_pendingNavReq < 0) {
        m_pendingNavReq = 0;
    }
    // Without any neighbours the window waits for the list; the callback lifts the mask for this
    // method only.
    if (method == 3) {
        Mask();
    }
}

void SnapshotEditorWidget::LoadNavigateCallback(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible> owner)
{
    const auto *navigate = dynamic_cast<const SnapshotNavigate *>(owner.data());
    if (!navigate) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        return;
    }
    const int method = navigate->GetMethod();
    if (!success) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "WebAPI ERROR.");
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
    } else {
        const SnapshotNavBuffer::MERGE_RESULT merged =
            m_nav.Merge(method, VTRYJson::MemberOrNull(data, "data"), m_anchorId, m_snapshotId, m_noNavigate);
        // The shown snapshot stands at position CountBefore(), so with 3 before it and 5 ids in
        // all, 4 < 5 leaves next enabled.
        if (merged == SnapshotNavBuffer::MERGE_DONE && !m_noNavigate) {
            m_previousBtn->setEnabled(m_nav.CountBefore() > 0);
            m_nextBtn->setEnabled(m_nav.CountBefore() + 1 < m_nav.Ids().size());
        } else {
            if (merged == SnapshotNavBuffer::MERGE_NO_ANCHOR) {
                VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG, "m_ListBufferId empty error.");
            }
            m_previousBtn->setEnabled(false);
            m_nextBtn->setEnabled(false);
        }
    }
    // Has to run after a failure too, otherwise LoadNavigateList would refuse each later request.
    m_pendingNavReq = -1;
    if (method == 3) {
        UnMask();
    }
}

void SnapshotEditorWidget::SlotNavigate()
{
    // Both buttons lead here and sender() tells them apart. A zoom alone also sets m_changeFlags,
    // so the question comes up then as well.
    const bool next = sender() == m_nextBtn;
    if (m_changeFlags == 0) {
        next ? SlotNext() : SlotPrevious();
        return;
    }
    ShowMsg(next ? SNAPSHOT_MSG_LEAVE_NEXT : SNAPSHOT_MSG_LEAVE_PREVIOUS);
}

void SnapshotEditorWidget::SlotPrevious()
{
    const int neighbour = m_nav.Before(m_snapshotId);
    if (neighbour < 0) {
        ShowEmptyPanel();
        return;
    }
    // The buffer's own position moves first, because SetImage counts the neighbours from it to
    // decide on a refill.
    m_nav.Step(-1);
    SetImage(neighbour);
}

void SnapshotEditorWidget::SlotNext()
{
    const int neighbour = m_nav.After(m_snapshotId);
    if (neighbour < 0) {
        ShowEmptyPanel();
        return;
    }
    m_nav.Step(1);
    SetImage(neighbour);
}

void SnapshotEditorWidget::SetNextImage()
{
    // The neighbour has to be looked up while the deleted id is still in the buffer.
    const int next = m_nav.NextAfterDelete(m_snapshotId);
    m_nav.Remove(m_snapshotId);
    if (next < 0) {
        ShowEmptyPanel();
        return;
    }
    SetImage(next);
}

void SnapshotEditorWidget::SlotUpdate(const SNAPSHOT_ACTION_TYPE &ActionType, const Json::Value &jsonParams)
{
    using namespace SnapshotEditorNavigateFile;
    if (m_snapshotId < 0) {
        ShowEmptyPanel();
        return;
    }
    bool update = false;
    int action = ActionType;
    const bool range = jsonParams.isObject() && VTRYJson::MemberOrNull(jsonParams, "from").isInt() &&
                       VTRYJson::MemberOrNull(jsonParams, "to").isInt();
    // A range action without integer bounds is treated as the matching action on all: the
    // subtraction turns DELETE_RANGE into DELETE_ALL. This needs delete, lock and unlock to stand
    // in the same order in both groups of the enum.
    if (action >= SNAPSHOT_ACTION_DELETE_RANGE && action <= SNAPSHOT_ACTION_UNLOCK_RANGE && !range) {
        action -= SNAPSHOT_ACTION_DELETE_RANGE - SNAPSHOT_ACTION_DELETE_ALL;
    }
    switch (action) {
        case SNAPSHOT_ACTION_DELETE:
            // SetNextImage changes m_snapshotId, and the ids that follow are compared with the new
            // one. If 5 is shown and 5 and 6 are deleted, the editor may move to 6 first and then
            // leaves it in the next round.
            for (int id : AnnouncedIds(jsonParams)) {
                if (m_nav.IndexOf(id) < 0) {
                    continue;
                }
                if (id == m_snapshotId) {
                    SetNextImage();
                } else {
                    m_nav.Remove(id);
                }
            }
            return;
        case SNAPSHOT_ACTION_LOCK:
        case SNAPSHOT_ACTION_UNLOCK:
            for (int id : AnnouncedIds(jsonParams)) {
                // The buffered record is changed as well, because SetImage reads the lock from it
                // when the user comes back to this snapshot.
                if (Json::Value *record = m_nav.Record(id)) {
                    (*record)["locked"] = action == SNAPSHOT_ACTION_LOCK;
                    if (id == m_snapshotId) {
                        m_locked = action == SNAPSHOT_ACTION_LOCK;
                        update = true;
                    }
                }
            }
            break;
        case SNAPSHOT_ACTION_DELETE_ALL:
            m_snapshotId = -1;
            m_nav.Clear();
            ShowEmptyPanel();
            return;
        case SNAPSHOT_ACTION_LOCK_ALL:
        case SNAPSHOT_ACTION_UNLOCK_ALL:
            m_locked = action == SNAPSHOT_ACTION_LOCK_ALL;
            for (int id : m_nav.Ids()) {
                (*m_nav.Record(id))["locked"] = m_locked;
            }
            update = true;
            break;
        case SNAPSHOT_ACTION_REFRESH:
            // Unsaved changes, or a zoom, hold off the refresh.
            if (m_changeFlags == 0) {
                m_nav.Clear();
                SetImage(m_snapshotId);
            }
            return;
        case SNAPSHOT_ACTION_DELETE_RANGE:
        case SNAPSHOT_ACTION_LOCK_RANGE:
        case SNAPSHOT_ACTION_UNLOCK_RANGE: {
            const int from = jsonParams["from"].asInt();
            const int to = jsonParams["to"].asInt();
            bool current = false;
            // A copy, since m_nav.Remove() below would otherwise change the list being walked.
            const QList<Json::Value> records = m_nav.Records();
            for (const Json::Value &record : records) {
                const int time = DisplayTimeOf(record);
                const Json::Value &idValue = VTRYJson::MemberOrNull(record, "id");
                // Both bounds belong to the range.
                if (time < from || time > to || !idValue.isInt()) {
                    continue;
                }
                const int id = idValue.asInt();
                update = true;
                if (action == SNAPSHOT_ACTION_DELETE_RANGE) {
                    // The shown snapshot is only noted here and replaced after the loop, when the
                    // rest of the range is gone from the buffer. SetNextImage then cannot pick a
                    // snapshot that is itself deleted.
                    if (id == m_snapshotId) {
                        current = true;
                    } else {
                        m_nav.Remove(id);
                    }
                } else {
                    const bool locked = action == SNAPSHOT_ACTION_LOCK_RANGE;
                    (*m_nav.Record(id))["locked"] = locked;
                    if (id == m_snapshotId) {
                        m_locked = locked;
                    }
                }
            }
            if (current) {
                SetNextImage();
                return;
            }
            break;
        }
        default:
            return;
    }
    if (update) {
        UpdateNavigateBtns(m_snapshotId);
        UpdateButtons();
    }
}
