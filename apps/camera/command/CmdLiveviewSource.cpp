/*
 * Resets, fills, selects and shows the live-view source boxes, and selects the live-view profiles.
 * Each Execute checks the editor and its fields first and changes nothing when one is missing. The
 * two Select commands keep the editor and box pointers in members, then let SwitchDataSource call
 * either the defaults method or the saved-camera method, which read those members. Load only
 * appends, so a refill needs Clear before it, and source selection goes by position, so it needs
 * the items Load added.
 */
#include "apps/camera/command/CmdLiveviewSource.h"

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdLiveviewSourceFile {

// The order matters in both lists: the live-view box comes first and the mobile box second,
// because SrcFetchBoxes hands them out by position. Swapping two entries would write each saved
// value into the other box.
const QList<CAMERA_EDITOR_IDX> kSrcSources{EDITOR_IDX_LIVE_SOURCE, EDITOR_IDX_MOBILE_SOURCE};
const QList<CAMERA_EDITOR_IDX> kSrcProfiles{EDITOR_IDX_LIVE_PROFILE, EDITOR_IDX_MOBILE_PROFILE};
// Compared with item data, not with an item's position. It is the default for a new camera and
// also replaces a saved profile that is missing or cannot be selected.
constexpr int kSrcBalanced = 1;

// Needs a non-null editor and at least two indices. Both outputs are assigned even when the result
// is false, so one may be null then, and callers must return without using either. A field of
// another widget type counts as missing, since qobject_cast gives null for it.
bool SrcFetchBoxes(AbstractCameraEdit *edit, const QList<CAMERA_EDITOR_IDX> &indices, BorvComboBox *&first,
                   BorvComboBox *&second)
{
    first = qobject_cast<BorvComboBox *>(edit->GetEditor(indices.at(0), {}));
    second = qobject_cast<BorvComboBox *>(edit->GetEditor(indices.at(1), {}));
    return first && second;
}

// A saved source is an item position: one outside the items gives the recording server.
void SrcSelectSource(BorvComboBox *box, int saved)
{
    // With the two items Load adds, 0 and 1 are kept, while -1 or 2 becomes 0.
    box->setCurrentIndex(saved >= 0 && saved < box->count() ? saved : 0);
}

}  // namespace CmdLiveviewSourceFile

using namespace CmdLiveviewSourceFile;

CmdLiveviewSourceClear::CmdLiveviewSourceClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_LIVEVIEW_SOURCE)
{
}

void CmdLiveviewSourceClear::Execute(const CamEditCmdParams &)
{
    BorvComboBox *live = nullptr;
    BorvComboBox *mobile = nullptr;
    // The chain stops at the first failure, so SrcFetchBoxes, which dereferences the editor, has
    // to stay last.
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kSrcSources) ||
        !SrcFetchBoxes(GetCameraEdit(), kSrcSources, live, mobile)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear liveview source command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear liveview source command start");
    // The blocker lives to the end of the function, so both boxes are emptied without their change
    // signals reaching the page.
    QList<QObject *> blocked{live, mobile};
    BorvSignalBlocker blocker(blocked);
    live->clear();
    mobile->clear();
}

CmdLiveviewSourceLoad::CmdLiveviewSourceLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_LIVEVIEW_SOURCE)
{
}

void CmdLiveviewSourceLoad::Execute(const CamEditCmdParams &)
{
    BorvComboBox *live = nullptr;
    BorvComboBox *mobile = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kSrcSources) ||
        !SrcFetchBoxes(GetCameraEdit(), kSrcSources, live, mobile)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load liveview source command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load liveview source command start");
    QList<QObject *> blocked{live, mobile};
    BorvSignalBlocker blocker(blocked);
    const bool single = GetCameraEdit()->GetCapInfo()->IsSingleStream();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Single stream = '%d'", single ? 1 : 0);
    // The order of the two items is the stored format: position 0 is the recording server and
    // position 1 the camera. Putting another item in front would change what saved cameras mean.
    // Nothing is cleared here, so a second run without Clear leaves four items in each box.
    for (BorvComboBox *box : {live, mobile}) {
        box->addItem(StrTable::LoadStr(StrTable::camera_liveview_source_wardex), false);
        box->addItem(StrTable::LoadStr(StrTable::camera_liveview_source_camera), single);
    }
}

CmdLiveviewSourceSelect::CmdLiveviewSourceSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_LIVEVIEW_SOURCE)
{
}

void CmdLiveviewSourceSelect::Execute(const CamEditCmdParams &params)
{
    // The box members are fetched again on every run, so pointers left from an earlier run are not
    // relied on.
    if (!CheckCameraEdit() || !CheckEditors(kSrcSources) ||
        !SrcFetchBoxes(GetCameraEdit(), kSrcSources, m_live, m_mobile)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview source command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview source command start");
    m_edit = GetCameraEdit();
    {
        // The inner scope ends the signal blocking before the editor pointer is reset. The lambdas
        // use that pointer, so they have to run inside the SwitchDataSource call and not later.
        QList<QObject *> blocked{m_live, m_mobile};
        BorvSignalBlocker blocker(blocked);
        SwitchDataSource(
            params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
}

void CmdLiveviewSourceSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview source from cap info start");
    m_live->setCurrentIndex(0);
    m_mobile->setCurrentIndex(0);
}

void CmdLiveviewSourceSelect::SelectFromCamInfo()
{
    // Checked here and not in Execute, because the defaults need no saved camera. On failure both
    // boxes keep the selection they had.
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Select liveview source from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview source from cam info start");
    const CamLiveviewInfo &saved = m_edit->GetCamInfo()->GetCamLiveviewInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Liveview video source = [%d], mobile video source = [%d])",
             saved.liveMode, saved.mobileLiveMode);
    // The two values are judged separately: with two items, liveMode 1 and mobileLiveMode 5 give
    // index 1 for the first box and index 0 for the second.
    SrcSelectSource(m_live, saved.liveMode);
    SrcSelectSource(m_mobile, saved.mobileLiveMode);
}

CmdLiveviewSourceShow::CmdLiveviewSourceShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_LIVEVIEW_SOURCE)
{
}

void CmdLiveviewSourceShow::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_VIDEO_SOURCE_GROUP})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Show liveview source command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show liveview source command start");
    const BorvSessionData *session = GlobalStore::GetSession();
    // The session flag is enough by itself, and the source list is asked only when the flag is
    // unset. If neither store is available the group is hidden. The edited camera's own setting
    // plays no direct part in this choice.
    bool inUse = session && session->GetBoolData(QStringLiteral("blLvFromCam"), false);
    if (!inUse) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        inUse = sources && sources->HasLvFromCam();
    }
    if (inUse)
        GetCameraEdit()->ShowEditor(EDITOR_IDX_VIDEO_SOURCE_GROUP);
    else
        GetCameraEdit()->HideEditor(EDITOR_IDX_VIDEO_SOURCE_GROUP);
}

CmdLiveviewProfileSelect::CmdLiveviewProfileSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_LIVEVIEW_PROFILE)
{
}

void CmdLiveviewProfileSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors(kSrcProfiles) ||
        !SrcFetchBoxes(GetCameraEdit(), kSrcProfiles, m_live, m_mobile)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview profile command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview profile command start");
    m_edit = GetCameraEdit();
    {
        QList<QObject *> blocked{m_live, m_mobile};
        BorvSignalBlocker blocker(blocked);
        SwitchDataSource(
            params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source [%d]");
    }
    m_edit = nullptr;
}

void CmdLiveviewProfileSelect::SelectFromCapInfo()
{
    m_live->SelectByData(kSrcBalanced, -1);
    m_mobile->SelectByData(kSrcBalanced, -1);
}

void CmdLiveviewProfileSelect::SelectFromCamInfo()
{
    // Without a saved camera the profile boxes stay as they are.
    if (!CheckCamInfo())
        return;
    const QList<int> &profiles = m_edit->GetCamInfo()->GetCamRecProfileInfo().profileList;
    // A short list is filled up with the default: an empty one gives 1 and 1, while a list holding
    // just 2 gives 2 for live view and 1 for mobile.
    const int live = profiles.value(0, kSrcBalanced);
    const int mobile = profiles.size() >= 2 ? profiles.at(1) : kSrcBalanced;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Liveview profile = [%d], mobile profile = [%d]", live,
             mobile);
    // A negative result means that no item carries the saved profile. The default is selected
    // then, and each box falls back without affecting the other.
    if (m_live->SelectByData(live, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Liveview profile [%d] unselectable", live);
        m_live->SelectByData(kSrcBalanced, -1);
    }
    if (m_mobile->SelectByData(mobile, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Mobile profile [%d] unselectable", mobile);
        m_mobile->SelectByData(kSrcBalanced, -1);
    }
}
