#include "apps/camera/detection/EventDetectionTab.h"

#include <QShowEvent>
#include <QStackedWidget>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAcapVmd.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

namespace EventDetectionTabFile {

const QString kEventApi = QStringLiteral("BORV.Vantory.Camera.Event");

template <class T>
int SendEvent(const QString &method, int serverId, const Json::Value &params, QObject *receiver,
              typename BorvWebApiCallbackAdapter<T>::Member member)
{
    return SendWebApi(kEventApi, method, 1, serverId, params, QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<T>(receiver, member)), nullptr,
                      BorvWebApi::REDIRECT_NONE, false, false);
}

}  // namespace EventDetectionTabFile

EventDetectionTab::EventDetectionTab(QWidget *parent, FullCameraEdit *editor)
    : BorvTabWidget(parent), BorvViewContainer(editor)
{
    m_addMode = editor && editor->GetMode() == FullCameraEdit::MODE_ADD;
    m_capInfo = editor ? editor->GetCapInfo() : nullptr;
    setFocusPolicy(Qt::ClickFocus);
    EnableDirtyCheck(true);
}

EventDetectionTab::~EventDetectionTab()
{
    for (int id : m_pageRequests) {
        if (id > 0)
            AbortReq(id);
    }
    if (m_mediaInfoRequest > 0)
        AbortReq(m_mediaInfoRequest);
}

void EventDetectionTab::EnsureUi() const
{
    if (!m_player)
        const_cast<EventDetectionTab *>(this)->InitUi();
}

void EventDetectionTab::InitUi()
{
    if (m_player)
        return;
    // Set with the labels it styles: on the tab not built yet it would only make the window's
    // opening restyle the empty tab.
    setStyleSheet(
        QStringLiteral("QLabel{font-size: %1px;}")
            .arg(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_H) /
                 2));
    QWidget *area = GetTabWidgetContent();
    m_player = new EventDetectionPlayerWidget(area);
    m_player->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVENT_DETECTION_PLAYER_SIZE));
    m_player->hide();
    m_motion = new EventDetectionMotion(area, this, m_player);
    m_acapVmd = new EventDetectionAcapVmd(area, this, m_player);
    m_audio = new EventDetectionAudio(area, this, m_player);
    m_tampering = new EventDetectionTampering(area, this, m_player);
    m_pir = new EventDetectionPir(area, this, m_player);
    m_acap = new EventDetectionAcap(area, this, m_player);
    // The dirty check's registration follows the tab positions.
    AddTab(m_motion, StrTable::LoadStr(StrTable::camera_motion));
    AddTab(m_acapVmd, StrTable::LoadStr(StrTable::event_detection_app_vmd));
    AddTab(m_audio, StrTable::LoadStr(StrTable::camera_camera_audio));
    AddTab(m_tampering, StrTable::LoadStr(StrTable::event_detection_tampering));
    AddTab(m_pir, StrTable::LoadStr(StrTable::camera_pir));
    AddTab(m_acap, StrTable::LoadStr(StrTable::event_detection_acap_app));

    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_motion, &EventDetectionMotion::SlotSetMediaInfo);
    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_acapVmd, &EventDetectionAcapVmd::SlotSetMediaInfo);
    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_audio, &EventDetectionAudio::SlotSetMediaInfo);
    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_tampering, &EventDetectionTampering::SlotSetMediaInfo);
    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_pir, &EventDetectionPir::SlotSetMediaInfo);
    connect(this, &EventDetectionTab::SigMediaInfoSetDone, m_acap, &EventDetectionAcap::SlotSetMediaInfo);
    connect(m_motion, &EventDetectionMotion::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    connect(m_acapVmd, &EventDetectionAcapVmd::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    connect(m_audio, &EventDetectionAudio::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    connect(m_tampering, &EventDetectionTampering::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    connect(m_pir, &EventDetectionPir::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    connect(m_acap, &EventDetectionAcap::SigSetStatusWidget, this, &EventDetectionTab::SigSetStatusWidget);
    // The display-area window gives the player back hidden, to the applications page (which has
    // no place for it): the next sub-page that takes it shows it again.
    connect(GetTabWidgetContent(), &QStackedWidget::currentChanged, this, [this] {
        if (m_player->isHidden() && m_pageRequests.isEmpty() && m_mediaInfo.videoType != 0 &&
            m_player->parentWidget() != m_acap && currentWidget() != m_acap)
            m_player->show();
    });
    if (m_loadPending) {
        m_loadPending = false;
        LoadMediaInfoData();
    }
}

EventDetectionMotion *EventDetectionTab::GetEventDetectionMotion() const
{
    EnsureUi();
    return m_motion;
}

EventDetectionPlayerWidget *EventDetectionTab::GetPlayer() const
{
    EnsureUi();
    return m_player;
}

QWidget *EventDetectionTab::GetPage(TAB tab) const
{
    EnsureUi();
    return PageAt(tab);
}

QWidget *EventDetectionTab::PageAt(TAB tab) const
{
    switch (tab) {
    case TAB_MOTION:
        return m_motion;
    case TAB_ACAP_VMD:
        return m_acapVmd;
    case TAB_AUDIO:
        return m_audio;
    case TAB_TAMPERING:
        return m_tampering;
    case TAB_PIR:
        return m_pir;
    case TAB_ACAP:
        return m_acap;
    default:
        return nullptr;
    }
}

void EventDetectionTab::SetPagesVisible(bool visible)
{
    m_motion->SetComponentVisible(visible);
    m_acapVmd->SetComponentVisible(visible);
    m_audio->SetComponentVisible(visible);
    m_tampering->SetComponentVisible(visible);
    m_pir->SetComponentVisible(visible);
    m_acap->SetComponentVisible(visible);
}

void EventDetectionTab::SetCamData(int camId, TAB tab)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Motion detection tab set cam data, cam id = [%d], tab = [%d]", camId,
             int(tab));
    m_camId = camId;
    m_initialTab = tab;
    // A tab shown (or to be shown with its window) builds its pages now; a hidden one when it
    // is first needed.
    if (!m_player && isHidden()) {
        m_loadPending = true;
        return;
    }
    m_loadPending = false;
    InitUi();
    LoadMediaInfoData();
}

void EventDetectionTab::LoadMediaInfoData()
{
    SetPagesVisible(false);
    RequestMediaInfo();
}

void EventDetectionTab::RequestMediaInfo()
{
    Json::Value params(Json::objectValue);
    params["cameraIds"] = QString::number(m_camId).toStdString();
    for (const char *flag : {"basic", "streamInfo", "optimize", "eventDetection", "camAppInfo", "blGetMulticastInfo"})
        params[flag] = true;
    params["camStm"] = 1;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Motion detection tab request media info, params = [%s]",
             VTRYJson::Write(params).c_str());
    if (m_mediaInfoRequest > 0)
        AbortReq(m_mediaInfoRequest);
    m_mediaInfoRequest = SendWebApi(
        QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params, QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<EventDetectionTab>(this, &EventDetectionTab::RequestMediaInfoDone)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void EventDetectionTab::RequestMediaInfoDone(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    InitUi();
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Event detection tab request media info done, reponse = [%s]",
                 MediaJsonForLog(data).c_str());
    m_mediaInfoRequest = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fail to get media info");
        return;
    }
    // A camera whose server has no known address keeps an empty one; the rest is filled.
    ParseMediaInfoFromInfoV8(data, m_mediaInfo);
    emit SigMediaInfoSetDone(m_mediaInfo);
    RequestPageData();

    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    const Json::Value &record =
        cameras.isArray() && !cameras.empty() && cameras[0u].isObject() ? cameras[0u] : Json::Value::nullSingleton();
    const bool pirInMotion =
        IsDetAvailable(VdoType2Str(m_mediaInfo.videoType), JsonIn(record, "PDCap", 0)) && JsonIn(record, "PDDepend", 0) == 1;
    m_player->UpdateMediaInfo(m_mediaInfo);
    m_motion->ObtainPlayer();
    m_motion->SetDetectModeList(VTRYJson::MemberOrNull(record, "MDModeList"), pirInMotion);
    m_mdCap = JsonIn(record, "MDCap", 0);
    m_pdCap = JsonIn(record, "PDCap", 0);
    m_vendor = QString::fromStdString(JsonIn(record, "vendor", ""));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Motion detection MD cap = [%d], PD cap = [%d]", m_mdCap, m_pdCap);
    UpdateTabsVislble(record);
}

void EventDetectionTab::RequestPageData()
{
    using EventDetectionTabFile::SendEvent;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Event detectino request data with cam id = [%d]", m_mediaInfo.cameraId);
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    for (int id : m_pageRequests) {
        if (id > 0)
            AbortReq(id);
    }
    m_pageRequests.clear();
    const int server = m_mediaInfo.serverId;
    m_pageRequests << SendEvent<EventDetectionMotion>(QStringLiteral("MotionEnum"), server, params, m_motion,
                                                      &EventDetectionMotion::RequestMDEnumDone)
                   << SendEvent<EventDetectionAudio>(QStringLiteral("AudioEnum"), server, params, m_audio,
                                                     &EventDetectionAudio::RequestADEnumDone)
                   << SendEvent<EventDetectionTampering>(QStringLiteral("TamperingEnum"), server, params, m_tampering,
                                                         &EventDetectionTampering::RequestTDEnumDone)
                   << SendEvent<EventDetectionPir>(QStringLiteral("PirEnum"), server, params, m_pir,
                                                   &EventDetectionPir::RequestPirEnumDone)
                   << SendEvent<EventDetectionTab>(QStringLiteral("GetApplicationInfo"), server, params, this,
                                                   &EventDetectionTab::RequestAcapInfoDone);
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotRequestPageDataDone()), false);
    group->AddReq(m_pageRequests);
}

void EventDetectionTab::RequestAcapInfoDone(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request Acap Info Failed");
        return;
    }
    if (!VTRYJson::FindMember(data, "applicationList")) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonResp doesn't contains application list");
        return;
    }
    m_acapVmd->SetupForm(data);
    m_acap->SetupForm(data);
}

void EventDetectionTab::SlotRequestPageDataDone()
{
    m_pageRequests.clear();
    if (!isHidden())
        emit SigSetStatusWidget(3, QString(), 2, 0);
    SetPagesVisible(true);
    if (currentWidget() != m_acap || m_addMode) {
        m_player->show();
        if (!m_playerStarted && !isHidden() && StartPlayer())
            m_playerStarted = true;
    }
    m_motion->UpdateFootnote();
    emit SigPageDataDone();
}

void EventDetectionTab::RemovePage(QWidget *page)
{
    const int index = indexOf(page);
    if (index >= 0)
        RemoveTab(index);
    page->hide();
}

void EventDetectionTab::UpdateTabsVislble(const Json::Value &record)
{
    const QString format = VdoType2Str(m_mediaInfo.videoType);
    const bool audio = IsDetAvailable(format, JsonIn(record, "ADCap", 0));
    const bool tampering = IsDetAvailable(format, JsonIn(record, "TDCap", 0));
    const bool pir = IsDetAvailable(format, m_pdCap) && JsonIn(record, "PDDepend", 0) == 0;
    bool hasVmd = false;
    bool hasOther = false;
    const Json::Value &apps = VTRYJson::MemberOrNull(record, "AppList");
    const bool acap = apps.isArray() && !apps.empty();
    if (acap) {
        for (const Json::Value &app : apps) {
            if (IsApplicationVMD(app))
                hasVmd = true;
            else
                hasOther = true;
        }
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Update tabs visible, video format = [%s], audio = [%d], tampering = [%d], pir = [%d], acap = [%d]",
             format.toUtf8().constData(), int(audio), int(tampering), int(pir), int(acap));
    if (!audio)
        RemovePage(m_audio);
    if (!tampering)
        RemovePage(m_tampering);
    if (!pir)
        RemovePage(m_pir);
    if (!hasVmd)
        RemovePage(m_acapVmd);
    RemovePage(m_acap);
    if (hasOther) {
        const QString kind = m_vendor == QLatin1String("AXIS") ? StrTable::LoadStr(StrTable::event_detection_acap)
                                                               : StrTable::LoadStr(StrTable::event_detection_smart_event);
        AddTab(m_acap, StrTable::LoadStr(StrTable::event_detection_advanced_event) + QStringLiteral(" (%1)").arg(kind));
    }
    SwitchToTab(m_initialTab);
}

void EventDetectionTab::SwitchToTab(TAB tab)
{
    if (tab == TAB_NONE) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Setting none as default tab");
        return;
    }
    QWidget *page = GetPage(tab);
    if (!page) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled tab in set default tab = [%d]", int(tab));
        return;
    }
    // A removed page leaves the current tab as it is.
    if (indexOf(page) >= 0)
        setCurrentWidget(page);
}

void EventDetectionTab::showEvent(QShowEvent *event)
{
    InitUi();
    BorvTabWidget::showEvent(event);
    if (!m_playerStarted && StartPlayer())
        m_playerStarted = true;
    if (!m_pageRequests.isEmpty())
        emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
}

bool EventDetectionTab::StartPlayer()
{
    if (m_player->IsPlayerPlaying())
        m_player->StopPlayer();
    if (isHidden() || m_mediaInfo.videoType == 0)
        return false;
    m_player->StartPlayer(m_mediaInfo);
    return true;
}

bool EventDetectionTab::IsLegal()
{
    QWidget *page = currentWidget();
    if (!page)
        return false;
    if (page == m_motion)
        return m_motion->IsLegal();
    if (page == m_acapVmd)
        return m_acapVmd->IsLegal();
    if (page == m_audio)
        return m_audio->IsLegal();
    if (page == m_tampering)
        return m_tampering->IsLegal();
    if (page == m_pir)
        return m_pir->IsLegal();
    if (page == m_acap)
        return m_acap->IsLegal();
    return false;
}

void EventDetectionTab::Save()
{
    if (!IsLegal())
        return;
    QWidget *page = currentWidget();
    if (page == m_motion)
        m_motion->Save();
    else if (page == m_acapVmd)
        m_acapVmd->Save();
    else if (page == m_audio)
        m_audio->Save();
    else if (page == m_tampering)
        m_tampering->Save();
    else if (page == m_pir)
        m_pir->Save();
    else if (page == m_acap)
        m_acap->Save();
}

bool EventDetectionTab::IsDirty()
{
    bool dirty = false;
    for (int t = TAB_MOTION; t <= TAB_ACAP; ++t) {
        QWidget *page = PageAt(TAB(t));
        BorvRevertable *revertable = dynamic_cast<BorvRevertable *>(page);
        if (revertable && !page->isHidden())
            dirty = revertable->IsDirty() || dirty;
    }
    return dirty;
}

void EventDetectionTab::Revert()
{
    for (int t = TAB_MOTION; t <= TAB_ACAP; ++t) {
        if (BorvRevertable *revertable = dynamic_cast<BorvRevertable *>(PageAt(TAB(t))))
            revertable->Revert();
    }
}

QString EventDetectionTab::HintFootnote(const QString &key) const
{
    if (!m_capInfo || !m_capInfo->GetCamDeviceCap())
        return QString();
    return ParseFootnote(m_capInfo->GetCamDeviceCap()->informationHint, key);
}

void EventDetectionTab::UpdateRelatedEvents()
{
    InitUi();
    m_relatedEvents.clear();
    for (int t = TAB_NONE; t <= TAB_ACAP; ++t)
        CheckDetectionIsRelated(TAB(t));
}

void EventDetectionTab::CheckDetectionIsRelated(TAB tab)
{
    InitUi();
    switch (tab) {
    case TAB_ACAP_VMD:
        if (m_acapVmd->IsTriggerMotionChecked())
            m_relatedEvents.append(qMakePair(QStringLiteral("ACAP VMD"), int(TAB_ACAP_VMD)));
        break;
    case TAB_AUDIO:
        if (m_audio->IsTriggerMotionChecked())
            m_relatedEvents.append(qMakePair(StrTable::LoadStr(StrTable::vtry_common_trigger_audio), int(TAB_AUDIO)));
        break;
    case TAB_TAMPERING:
        if (m_tampering->IsTriggerMotionChecked())
            m_relatedEvents.append(
                qMakePair(StrTable::LoadStr(StrTable::vtry_common_trigger_tampering), int(TAB_TAMPERING)));
        break;
    case TAB_PIR:
        if (m_pir->IsTriggerMotionChecked())
            m_relatedEvents.append(qMakePair(StrTable::LoadStr(StrTable::vtry_common_trigger_pir), int(TAB_PIR)));
        break;
    case TAB_ACAP:
        for (const QString &name : m_acap->GetTriggerMotionEvents())
            m_relatedEvents.append(qMakePair(name, int(TAB_ACAP)));
        break;
    default:
        break;
    }
}

void EventDetectionTab::UpdateViewZOrder(int zorder)
{
    // A page may lend the player to a window of its own; then that window drives it.
    if (m_player && GetBaseWindow(this) == GetBaseWindow(m_player))
        m_player->UpdateViewZOrder(zorder);
}

void EventDetectionTab::UpdateViewFocus(bool focus)
{
    if (m_player && GetBaseWindow(this) == GetBaseWindow(m_player))
        m_player->UpdateViewFocus(focus);
}
