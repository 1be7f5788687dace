/*
 * Sends the editor's changed settings to the web API and turns the replies into a status and
 * SigSaved. Save takes one of two paths: SaveBasic with a single request, or SavePages, which
 * sends for the front of m_pending and is called again from SavePagesCallback until that list is
 * empty. Both go out through Send and end in Succeeded or Failed. m_saving, m_pending and m_stored
 * carry the state from a request to its reply, so they are set before sending and reset before the
 * outcome is signalled.
 */
#include "apps/camera/editor/BasicTabGroup.h"

#include <json/json.h>

#include <functional>

#include "apps/camera/editor/CamEditPageBuilder.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/loader/OptimizationParamLoader.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "player/camera/CameraUtils.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

namespace BasicTabGroupFile {

const char kBtgCameraApi[] = "BORV.Vantory.Camera";
const char kBtgWizardApi[] = "BORV.Vantory.Camera.Wizard";

void BtgRedactData(Json::Value &data)
{
    if (!data.isObject())
        return;
    data.removeMember("password");
    const Json::Value &vendor = VTRYJson::MemberOrNull(data, "vendor");
    // isString is tested first because asString throws on an object or array; a missing or
    // non-text vendor leaves "ip" in place.
    if (vendor.isString() && IsNetatmoCamera(QString::fromStdString(vendor.asString())))
        data.removeMember("ip");
}

// A page of the group that may not be made yet (pages are made as their tabs first show or a
// save reads them): one not made holds no change and nothing to revert.
class PageWhenMade : public BorvRevertable
{
public:
    explicit PageWhenMade(std::function<BorvRevertable *()> made) : m_made(std::move(made)) {}

    void Reset() override
    {
        if (BorvRevertable *page = m_made())
            page->Reset();
    }
    void Revert() override
    {
        if (BorvRevertable *page = m_made())
            page->Revert();
    }
    bool IsDirty() override
    {
        BorvRevertable *page = m_made();
        return page && page->IsDirty();
    }
    bool IsDefault() override
    {
        BorvRevertable *page = m_made();
        // True for a page not made, where IsDirty says false: both answers mean that nothing was
        // changed.
        return !page || page->IsDefault();
    }
    void CommitChange() override
    {
        if (BorvRevertable *page = m_made())
            page->CommitChange();
    }

private:
    // Asked again on each call instead of keeping the page pointer, so a page made later is picked
    // up by the next call.
    std::function<BorvRevertable *()> m_made;
};

}  // namespace BasicTabGroupFile

using namespace BasicTabGroupFile;

// The editor is also the QObject parent, so the group is deleted with it. With a null editor the
// group has no members, and Revert, Save and the dirty checks return early.
BasicTabGroup::BasicTabGroup(FullCameraEdit *editor) : QObject(editor), m_editor(editor)
{
    if (!editor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "basic tab group get null full camera edit");
        return;
    }
    AddRevertable(editor->GetDeviceEdit());
    // The other pages join as they are made: the window opens with its device page alone.
    CamEditPageBuilder *pages = editor->Pages();
    // Each lambda copies the pages pointer, since it is called after this constructor and its
    // locals are gone.
    const std::function<BorvRevertable *()> members[] = {
        [pages]() -> BorvRevertable * { return pages->VideoIfMade(); },
        [pages]() -> BorvRevertable * { return pages->DevAdvIfMade(); },
        [pages]() -> BorvRevertable * { return pages->RecordIfMade(); },
        [pages]() -> BorvRevertable * { return pages->RecordProfileIfMade(); },
        [pages]() -> BorvRevertable * { return pages->ScheduleIfMade(); },
        [pages]() -> BorvRevertable * { return pages->RecAdvIfMade(); },
        [pages]() -> BorvRevertable * { return pages->LiveviewIfMade(); },
        [pages]() -> BorvRevertable * { return pages->LiveviewAdvanceIfMade(); },
        [pages]() -> BorvRevertable * { return pages->IntercomIfMade(); },
        [pages]() -> BorvRevertable * { return pages->OptGeneralIfMade(); },
        [pages]() -> BorvRevertable * { return pages->OptAdvancedIfMade(); }};
    for (const std::function<BorvRevertable *()> &made : members) {
        // m_pagesWhenMade owns the wrappers while AddRevertable gets raw pointers. Held by
        // unique_ptr, a wrapper keeps its address when the vector grows, so pointers registered
        // earlier stay valid.
        m_pagesWhenMade.push_back(std::make_unique<PageWhenMade>(made));
        AddRevertable(m_pagesWhenMade.back().get());
    }
}

void BasicTabGroup::Revert()
{
    // The pages are reverted by loading the saved camera again.
    if (m_editor)
        m_editor->Refresh();
}

bool BasicTabGroup::IsBasicPageDirty()
{
    if (!m_editor)
        return false;
    // Stops at the first dirty page, which is enough: the save-all request carries every page,
    // whichever of the seven changed. The getters' results are used unchecked, so they must return
    // a page, unlike the IfMade getters.
    return m_editor->GetDeviceEdit()->IsDirty() || m_editor->GetVideoEdit()->IsDirty() ||
           m_editor->GetDevAdvEdit()->IsDirty() || m_editor->GetRecordEdit()->IsDirty() ||
           m_editor->GetRecordProfileEdit()->IsDirty() || m_editor->GetScheduleEdit()->IsDirty() ||
           m_editor->GetRecAdvEdit()->IsDirty();
}

QList<BasicTabGroup::INDEPENDENT_PAGE> BasicTabGroup::DirtyIndependentPages()
{
    QList<INDEPENDENT_PAGE> pages;
    if (!m_editor)
        return pages;
    // Both pages of a kind are asked (no short cut), so each refreshes its state.
    const bool liveview = m_editor->GetLiveviewEdit()->IsDirty();
    const bool liveviewAdvanced = m_editor->GetLiveviewAdvanceEdit()->IsDirty();
    // Two pages share one request and so one entry. With only live view advanced and general
    // optimization dirty, the list is LIVEVIEW, OPTIMIZATION (0, 2).
    if (liveview || liveviewAdvanced)
        pages << INDEPENDENT_PAGE_LIVEVIEW;
    if (m_editor->GetIntercomEdit()->IsDirty())
        pages << INDEPENDENT_PAGE_INTERCOM;
    const bool general = m_editor->GetOptimizationGeneral()->IsDirty();
    const bool advanced = m_editor->GetOptimizationAdvanced()->IsDirty();
    if (general || advanced)
        pages << INDEPENDENT_PAGE_OPTIMIZATION;
    return pages;
}

void BasicTabGroup::Save()
{
    if (!m_editor)
        return;
    // m_pending and m_stored can describe one save at a time, so a second call is dropped with a
    // log line and gets no SigSaved of its own.
    if (m_saving) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "A save of the basic group is under way");
        return;
    }
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
    const bool basicDirty = IsBasicPageDirty();
    // Noted at the start, since Succeeded runs when the last reply comes and must act on the
    // choice as it stood when Save was called.
    m_lvFromCam = m_editor->GetLiveviewAdvanceEdit()->IsTurnOffLvFromCam();
    m_stored.clear();
    // Changes on the pages stored alone are not queued here, because CamSaveAll takes their
    // members along and its one reply decides the whole save.
    if (basicDirty) {
        m_saving = true;
        SaveBasic();
        return;
    }
    m_pending = DirtyIndependentPages();
    if (m_pending.isEmpty()) {
        // Nothing to send (the connection parameters changed alone): the save ends here.
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 2, 5000);
        return;
    }
    // Raised before the first request goes out: both callbacks ignore a reply that finds m_saving
    // false.
    m_saving = true;
    SavePages();
}

Json::Value BasicTabGroup::BuildSaveAllParams()
{
    Json::Value params(Json::objectValue);
    if (!m_editor)
        return params;
    const int camId = m_editor->GetCamId();
    // On a paired host, camId 0 gives actFromHost true and camServerId from GetCrvId(), while
    // camId 12 gives false and 0. Paired but not host, camId 0 gives true and 0.
    params["actFromHost"] = CmsUtil::IsCmsPaired() && camId == 0;
    params["camId"] = camId;
    Json::Value data(Json::objectValue);
    data["camServerId"] = CmsUtil::IsCmsHost() && camId == 0 ? m_editor->GetCrvId() : 0;
    data["camId"] = camId;
    data["blEditBeforeEn"] = false;
    // Both loaders fill the local data through its address; the assignment below copies it into
    // params, so they must run before it.
    SaveParamLoader(&data, m_editor).LoadCamSaveAllParams();
    OptimizationParamLoader(&data, m_editor).LoadSaveParams();
    params["data"] = data;
    return params;
}

std::string BasicTabGroup::RedactedText(const Json::Value &params)
{
    Json::Value copy = params;
    if (copy.isObject()) {
        BtgRedactData(copy);
        // The save-all request nests the camera members under "data", the page requests keep them
        // at the top, so both levels are redacted. Without the isMember test, operator[] would add
        // a null "data" to the text.
        if (copy.isMember("data"))
            BtgRedactData(copy["data"]);
    }
    return VTRYJson::WriteRedacted(copy);
}

// Shared by the four save requests. The returned int is not used by the callers here, as the
// outcome arrives through the callback.
int BasicTabGroup::Send(const QString &api, const QString &method, int version, const Json::Value &params,
                        void (BasicTabGroup::*callback)(bool, const Json::Value &, const Json::Value &,
                                                        QSharedPointer<Destructible>),
                        QList<std::string> encrypted)
{
    return SendWebApi(api, method, version, 0, params, QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<BasicTabGroup>(this, callback)),
                      std::move(encrypted), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void BasicTabGroup::SaveBasic()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving basic group");
    const Json::Value params = BuildSaveAllParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending camera save all web api");
    // The redacted copy of the whole parameter tree is built only when this level is on.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Camera save params = '%s'", RedactedText(params).c_str());
    // "data" holds the camera password and a cloud camera's client secret.
    Send(QString::fromLatin1(kBtgWizardApi), QStringLiteral("CamSaveAll"), 2, params,
         &BasicTabGroup::SaveBasicCallback, {"data"});
}

void BasicTabGroup::SaveBasicCallback(bool ok, const Json::Value &reply, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    if (!m_saving)
        return;
    if (ok)
        Succeeded();
    else
        Failed(reply);
}

// Sends for the front entry but leaves it in m_pending; SavePagesCallback removes it after a good
// reply. first() needs a non-empty list, hence the check.
void BasicTabGroup::SavePages()
{
    if (m_pending.isEmpty())
        return;
    const INDEPENDENT_PAGE page = m_pending.first();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving independent page [%d]", static_cast<int>(page));
    switch (page) {
        case INDEPENDENT_PAGE_LIVEVIEW:
            SaveLiveview();
            break;
        case INDEPENDENT_PAGE_INTERCOM:
            SaveIntercom();
            break;
        case INDEPENDENT_PAGE_OPTIMIZATION:
            SaveOptimization();
            break;
    }
}

// The parameters are read when this page's turn comes, not when Save was called. The camera goes
// under "cameraIds" as a single number, where intercom and optimization use "id".
void BasicTabGroup::SaveLiveview()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving liveview");
    Json::Value params(Json::objectValue);
    params["cameraIds"] = m_editor->GetCamId();
    SaveParamLoader(&params, m_editor).LoadLiveviewSaveParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending save liveview web api");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Liveview save params = '%s'", RedactedText(params).c_str());
    Send(QString::fromLatin1(kBtgCameraApi), QStringLiteral("SaveLiveviewParam"), 8, params,
         &BasicTabGroup::SavePagesCallback, {});
}

void BasicTabGroup::SaveIntercom()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving intercom");
    Json::Value params(Json::objectValue);
    params["id"] = m_editor->GetCamId();
    SaveParamLoader(&params, m_editor).LoadIntercomSaveParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Sending intercom save web api, params = [%s]",
             RedactedText(params).c_str());
    Send(QString::fromLatin1(kBtgCameraApi), QStringLiteral("Save"), 9, params, &BasicTabGroup::SavePagesCallback,
         {});
}

// Same API, method and version as SaveIntercom; the loaded members make the difference. Being
// separate requests, intercom can be stored while optimization fails.
void BasicTabGroup::SaveOptimization()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Saving optimization");
    Json::Value params(Json::objectValue);
    params["id"] = m_editor->GetCamId();
    OptimizationParamLoader(&params, m_editor).LoadSaveParams();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Optimization save params = [%s]", RedactedText(params).c_str());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending save optimization web api");
    Send(QString::fromLatin1(kBtgCameraApi), QStringLiteral("Save"), 9, params, &BasicTabGroup::SavePagesCallback,
         {});
}

void BasicTabGroup::SavePagesCallback(bool ok, const Json::Value &reply, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // takeFirst needs a non-empty list. An empty one during a save means the save-all request,
    // whose reply belongs to SaveBasicCallback.
    if (!m_saving || m_pending.isEmpty())
        return;
    if (!ok) {
        Failed(reply);
        return;
    }
    // With pending (0, 2), a good reply moves 0 to m_stored and SavePages sends 2. A second good
    // reply leads to Succeeded; a failure leaves 2 out of m_stored, so Failed commits 0 alone.
    m_stored << m_pending.takeFirst();
    if (!m_pending.isEmpty()) {
        SavePages();
        return;
    }
    Succeeded();
}

void BasicTabGroup::Succeeded()
{
    // Reset before the signals, so a slot that calls Save straight from SigSaved is not turned
    // away. m_stored is emptied without CommitStored: the pages' baselines are not moved here.
    m_saving = false;
    m_pending.clear();
    m_stored.clear();
    // The live view now comes from the recording server: the source fields stay shown.
    if (m_lvFromCam) {
        if (BorvSessionData *session = GlobalStore::GetSession())
            session->SetVarData(QStringLiteral("blLvFromCam"), QVariant(true));
    }
    emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
    emit SigSaved(true, QString());
}

void BasicTabGroup::Failed(const Json::Value &reply)
{
    m_saving = false;
    m_pending.clear();
    // What the earlier requests of this save stored is the camera's now: those pages no longer
    // count as changed, the failed one and those after it still do.
    for (INDEPENDENT_PAGE page : qAsConst(m_stored))
        CommitStored(page);
    // The baselines have moved before SigSaved goes out, so a slot that asks for dirty pages
    // already sees the stored ones with their new baseline.
    m_stored.clear();
    emit SigSetStatusWidget(3, QString(), 2, 0);
    emit SigSaved(false, GetErrorMsg(reply));
}

void BasicTabGroup::CommitStored(INDEPENDENT_PAGE page)
{
    if (!m_editor)
        return;
    // Mirrors the pairing in DirtyIndependentPages: a request that stores two pages must move both
    // baselines, or the kind would still count as dirty. A new kind needs a case here and in
    // SavePages too.
    switch (page) {
        case INDEPENDENT_PAGE_LIVEVIEW:
            m_editor->GetLiveviewEdit()->SaveOriginalState();
            m_editor->GetLiveviewAdvanceEdit()->SaveOriginalState();
            break;
        case INDEPENDENT_PAGE_INTERCOM:
            m_editor->GetIntercomEdit()->SaveOriginalState();
            break;
        case INDEPENDENT_PAGE_OPTIMIZATION:
            m_editor->GetOptimizationGeneral()->SaveOriginalState();
            m_editor->GetOptimizationAdvanced()->SaveOriginalState();
            break;
    }
}
