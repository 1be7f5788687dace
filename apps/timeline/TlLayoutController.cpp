/*
 * Keeps the list of layouts on offer and the id of the one shown, and turns changes of either into
 * combo box rows and signals. Refresh or OnArchLayoutLoaded replaces the list, UpdateLayoutCmb
 * sorts it, refills the box and selects a layout, and OnComboActivated passes a choice on as
 * SigLayoutChosen. A layout opened by id goes through CheckLayoutValid and its callback instead.
 * The code here sets the shown id to nothing but -1; a real id comes in through SetShownLayoutId.
 */
#include "apps/timeline/TlLayoutController.h"

#include <QDateTime>

#include "apps/liveview/LayoutConf.h"
#include "apps/timeline/TimelineLayoutEditor.h"
#include "apps/timeline/TlLayoutList.h"
#include "apps/timeline/TlLayoutPanel.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/ArchLayoutInfo.h"
#include "storeutil/ChannelUtils.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/window/BorvBaseWindow.h"

TlLayoutController::TlLayoutController(TlLayoutPanel *panel, BorvBaseWindow *window)
    : QObject(window), m_Panel(panel), m_Window(window)
{
    connect(m_Panel->GetCombo(), &BorvTreeComboBox::SigActive, this, &TlLayoutController::OnComboActivated);
}

int TlLayoutController::GetDefaultLayoutId() const
{
    return TlLayoutList::GetDefaultLayoutId(m_CurLayoutList);
}

bool TlLayoutController::IsLayoutExist(int id) const
{
    return TlLayoutList::IsLayoutExist(m_CurLayoutList, id);
}

int TlLayoutController::GetCurLayoutIdx() const
{
    return TlLayoutList::GetLayoutIdx(m_CurLayoutList, m_CurLayoutId);
}

Json::Value TlLayoutController::GetCurLayoutJsonData() const
{
    return TlLayoutList::GetLayoutAt(m_CurLayoutList, m_CurLayoutId);
}

int TlLayoutController::GetCurLayoutId() const
{
    return m_Panel->GetCombo()->GetCurrentKey().toInt();
}

bool TlLayoutController::HasChannel(const std::function<bool(const Json::Value &)> &test) const
{
    if (m_CurLayoutId == -1) {
        return false;
    }
    const Json::Value layout = GetCurLayoutJsonData();
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray()) {
        return false;
    }
    for (const Json::Value &channel : channels) {
        if (test(channel)) {
            return true;
        }
    }
    return false;
}

void TlLayoutController::Refresh(bool restorePending)
{
    if (m_ArchId > 0) {
        return;
    }
    BorvLayoutInfo *store = GlobalStore::GetLayoutInfo();
    // A missing store or an answer that is no array becomes an empty array, so the combo box is
    // emptied and not left with stale rows.
    const Json::Value fresh = store ? store->GetTimelineLayoutData() : Json::Value();
    const Json::Value list = fresh.isArray() ? fresh : Json::Value(Json::arrayValue);
    // Compared before the list is replaced below: afterwards old and new would be the same, and an
    // edited record of the shown layout would go unnoticed.
    const bool changed =
        TlLayoutList::IsShownLayoutChanged(restorePending, m_CurLayoutId, m_CurLayoutList, list);
    m_CurLayoutList = list;
    if (store) {
        m_LayoutSortInfo = store->GetTlLayoutSortInfo();
    }
    UpdateLayoutCmb(changed);
    emit SigUnmask();
}

void TlLayoutController::SortLayoutList(Json::Value &list)
{
    TlLayoutList::SortLayoutList(list, &LayoutUtils::LayoutCmbCompare);
}

void TlLayoutController::UpdateLayoutCmb(bool changed)
{
    BorvTreeComboBox *combo = m_Panel->GetCombo();
    combo->ClearItem();
    // Sorted before the split, because SplitByAppType returns positions in the list and
    // InsertLayoutListToComboBox looks the records up by them.
    SortLayoutList(m_CurLayoutList);
    QList<int> timeline;
    QList<int> others;
    TlLayoutList::SplitByAppType(m_CurLayoutList, timeline, others);
    InsertLayoutListToComboBox(m_CurLayoutList, timeline);
    if (m_ArchId <= 0 && !others.isEmpty()) {
        combo->AddItem(StrTable::LoadStr(StrTable::vtry_common_common_liveview), 0, false, true);
        InsertLayoutListToComboBox(m_CurLayoutList, others);
    }
    const int chosen = TlLayoutList::ChooseLayout(m_CurLayoutList, m_CurLayoutId);
    if (chosen == -1 || combo->GetCount() == 0) {
        return;
    }
    if (changed && !m_Window->isHidden()) {
        // The id is dropped so that OnComboActivated, which ignores the key of the shown layout,
        // accepts the same one again. If layout 5 is shown and its record was edited, key 5 passes
        // against -1, where against 5 it would be swallowed.
        m_CurLayoutId = -1;
        combo->SetCurIdxByKey(chosen, false);
    } else {
        combo->SetCurIdxByKey(chosen, true);
    }
}

void TlLayoutController::InsertLayoutListToComboBox(const Json::Value &list, const QList<int> &indices)
{
    BorvTreeComboBox *combo = m_Panel->GetCombo();
    const int defaultId = TlLayoutList::GetDefaultLayoutId(list);
    for (int index : indices) {
        const Json::Value &layout = list[static_cast<Json::ArrayIndex>(index)];
        if (!TlLayoutList::IsListable(layout)) {
            continue;
        }
        const int id = JsonIn(layout, "id", -1);
        QString text = QString::fromStdString(JsonIn(layout, "name", ""));
        // Both tests are needed: without a default layout defaultId is -1, which is also what a
        // record lacking an id reads as, and the isDefault test keeps the mark off it.
        if (id == defaultId && JsonIn(layout, "isDefault", false)) {
            text +=
                QStringLiteral(" (") + StrTable::LoadStr(StrTable::vtry_common_default) + QLatin1Char(')');
        }
        combo->AddItem(text, id, true, true);
        if (id == 0) {
            combo->AddSeparator();
        }
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "Push #[%d] layout into list: id=[%d] name=[%s]",
                 index, id, text.toUtf8().constData());
    }
}

void TlLayoutController::OnComboActivated(int index)
{
    const int key = m_Panel->GetCombo()->GetItemKeyByIdx(index).toInt();
    if (key != -1 && key != m_CurLayoutId) {
        emit SigLayoutChosen(key);
    }
}

// Masks the window until the answer comes. The id travels with the request in an IdHolder, so the
// callback learns which layout was asked about without a member that a second check could
// overwrite.
void TlLayoutController::CheckLayoutValid(int id)
{
    emit SigMask();
    if (m_CheckLayoutReqId > 0) {
        AbortReq(m_CheckLayoutReqId);
    }
    Json::Value params(Json::objectValue);
    params["layoutId"] = id;
    m_CheckLayoutReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Layout"), QStringLiteral("CheckLayoutValid"), 2, 0, params,
                   QSharedPointer<Destructible>(new IdHolder(id)),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TlLayoutController>(
                       this, &TlLayoutController::CheckLayoutValidCallback)),
                   nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TlLayoutController::CheckLayoutValidCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                  QSharedPointer<Destructible> owner)
{
    // Cleared first, so that AbortCheck or a new check does not abort a request that has already
    // been answered.
    m_CheckLayoutReqId = 0;
    const bool accepted = CustomShortcutLauncher::ShowMsgIfShortcutInvalid(m_Window, ok, data);
    emit SigUnmask();
    // A refusal falls back to the default layout. Where there is none the id stays -1, and nothing
    // is selected or emitted.
    int id = GetDefaultLayoutId();
    if (accepted) {
        auto *holder = dynamic_cast<IdHolder *>(owner.data());
        id = holder ? holder->GetId() : 0;
    }
    if (id >= 0) {
        m_Panel->GetCombo()->SetCurIdxByKey(id, true);
        emit SigLayoutChosen(id);
    }
}

void TlLayoutController::ResetInvalidCameraGroup(Json::Value &layout)
{
    const int group = JsonIn(layout, "camGrpId", -1);
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // A layout without camGrpId reads -1 and is left alone. A group missing from the map, or no
    // source list at all, empties the layout: a type 9 layout of a vanished group 7 becomes type 1
    // with no channels.
    if (group >= 0 && layout.isObject() && !(sources && sources->GetGroupSrcMap().contains(group))) {
        layout["Channels"] = Json::Value(Json::arrayValue);
        layout["type"] = 1;
    }
}

void TlLayoutController::PrepareNewLayoutConf(Json::Value &layout, LayoutConf &conf)
{
    if (!layout.isObject()) {
        return;
    }
    // Runs before the type is read, since it may rewrite the type and the channels in the caller's
    // record.
    ResetInvalidCameraGroup(layout);
    conf.type = JsonIn(layout, "type", -1);
    conf.chnPosList =
        QString::fromStdString(GetChnPosListStr(conf.type, VTRYJson::MemberOrNull(layout, "customPosList")));
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (LayoutUtils::IsLayoutTypeSupported(conf.type, false, false) && channels.isArray()) {
        for (const Json::Value &channel : channels) {
            LayoutChnConf chn;
            if (FillChannelInfoByJson(JsonIn(channel, "crvId", 0), chn, channel)) {
                conf.channels.insert(JsonIn(channel, "location", 0), chn);
            }
        }
    }
    // The type serves as the number of cells here: type 4 with channels at 0 and 2 gets empty ones
    // at 1 and 3. A negative type adds none.
    for (int i = 0; i < conf.type; ++i) {
        if (!conf.channels.contains(i)) {
            conf.channels.insert(i, LayoutChnConf());
        }
    }
    VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_DEBUG3, "PrepareLayout: Type=[%d] PostList=[%s]", conf.type,
             conf.chnPosList.toUtf8().constData());
}

void TlLayoutController::WaitForSources()
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The stored connection doubles as the mark of a wait in progress, so repeated calls connect
    // once and one arrival of the sources emits SigSourcesReady once.
    if (sources && !sources->IsAllSrcReady() && !m_SrcReadyConnection) {
        m_SrcReadyConnection = connect(sources, &BorvSrcList::SigAllSrcReady, this, [this] {
            disconnect(m_SrcReadyConnection);
            m_SrcReadyConnection = QMetaObject::Connection();
            emit SigSourcesReady();
        });
    }
}

void TlLayoutController::ShowEditor(bool fixedRatio)
{
    if (!m_LayoutEditor) {
        m_LayoutEditor = new TimelineLayoutEditor(m_Window);
        connect(m_LayoutEditor, &TimelineLayoutEditor::SigClose, this, &TlLayoutController::OnEditorClosed);
        m_LayoutEditor->hide();
    }
    // The editor is kept between openings, so the archive mode and the selected layout, which may
    // have changed since, are handed over again before LoadLayout.
    m_LayoutEditor->SetArchMode(m_ArchId, m_pArchLayoutInfo);
    m_LayoutEditor->SetInitSelectLayoutId(GetCurLayoutId());
    m_LayoutEditor->LoadLayout(true);
    m_LayoutEditor->ShowAsModalWindow(m_Window);
    m_LayoutEditor->SetAppFixedRatio(fixedRatio);
    m_LayoutEditor->SetAutoUpdate();
}

void TlLayoutController::OnEditorClosed()
{
    // An edited current layout has to be chosen again. Otherwise a new sort order alone refills
    // the box, without counting the shown layout as changed.
    if (m_LayoutEditor->IsCurLayoutChanged()) {
        UpdateLayoutCmb(true);
        return;
    }
    BorvLayoutInfo *store = GlobalStore::GetLayoutInfo();
    if (store && !(store->GetTlLayoutSortInfo() == m_LayoutSortInfo)) {
        m_LayoutSortInfo = store->GetTlLayoutSortInfo();
        UpdateLayoutCmb(false);
    }
}

void TlLayoutController::RetranslateUi()
{
    if (m_LayoutEditor) {
        m_LayoutEditor->RetranslateUi();
    }
}

void TlLayoutController::SetArchMode(int archId)
{
    m_ArchId = archId;
    // Deleting a null pointer does nothing, so the first entry needs no test. The flag cleared
    // below lets the new task's first answer choose a layout and a day.
    delete m_pArchLayoutInfo;
    m_blArchLayoutLoaded = false;
    m_pArchLayoutInfo = new ArchLayoutInfo(m_Window, archId);
    connect(m_pArchLayoutInfo, &ArchLayoutInfo::SigLoadArchLayoutDone, this,
            &TlLayoutController::OnArchLayoutLoaded);
}

void TlLayoutController::OnArchLayoutLoaded()
{
    if (!m_pArchLayoutInfo) {
        return;
    }
    const Json::Value fetched = m_pArchLayoutInfo->GetFetchedLayoutList();
    m_CurLayoutList = fetched.isArray() ? fetched : Json::Value(Json::arrayValue);
    // Later answers refresh the list and stop here, so the layout and the day in use stay.
    if (m_blArchLayoutLoaded) {
        return;
    }
    m_blArchLayoutLoaded = true;
    // An id left from another list could exist in this one by chance; -1 makes UpdateLayoutCmb
    // pick the task's default layout.
    m_CurLayoutId = -1;
    UpdateLayoutCmb(true);
    const Json::Value layout = GetCurLayoutJsonData();
    const long long last = JsonIn(layout, "lastRecTm", 0LL);
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    QDate date;
    // lastRecTm counts seconds since the epoch; 0, also the reading of a missing member, opens on
    // today. TimeInfo supplies the date where there is one, the local clock otherwise.
    if (last != 0) {
        date =
            info ? info->GetDateTimeFromUtc(last, true).date() : QDateTime::fromSecsSinceEpoch(last).date();
    } else {
        date = info ? info->CurrentDateTime().date() : QDate::currentDate();
    }
    emit SigArchDayChosen(date);
}

void TlLayoutController::AbortCheck()
{
    if (m_CheckLayoutReqId > 0) {
        AbortReq(m_CheckLayoutReqId);
    }
    m_CheckLayoutReqId = 0;
}

void TlLayoutController::Clear()
{
    // A disconnected handle tests false, so a later WaitForSources can connect again.
    disconnect(m_SrcReadyConnection);
    // Nothing of this use is listed for the next taker of the pooled window.
    BorvTreeComboBox *combo = m_Panel->GetCombo();
    combo->HideListWidget();
    combo->ClearItem();
}

void TlLayoutController::CloseEditor()
{
    if (m_LayoutEditor && m_LayoutEditor->isVisible()) {
        m_LayoutEditor->SlotClose();
    }
}

void TlLayoutController::Reset()
{
    m_CurLayoutId = -1;
    m_CurLayoutList = Json::Value();
    m_blArchLayoutLoaded = false;
    m_ArchId = 0;
    delete m_pArchLayoutInfo;
    m_pArchLayoutInfo = nullptr;
}
