/*
 * Passes the window's requests on to the view trio and, when there is none, answers with a plain
 * default: false, null, an empty string or a default object. A change of player is followed with
 * two counters: PlayVideo raises the started count, and the trio's next stream-type report copies
 * it to the settled count, so the two differ while a play awaits its report. The two positions are
 * iterators into the event vector and are set to its end by Init and ClearRecData.
 */
#include "apps/smartsearch/SmartSearchViewController.h"

#include <QCursor>

#include "apps/smartsearch/SSBaseViewTrio.h"
#include "player/analysis/DetectionQuad.h"
#include "player/analysis/DetectionZone.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "skin/CursorMgr.h"

SmartSearchViewController::SmartSearchViewController(BorvBaseView *view, QObject *parent)
    : QObject(parent), m_trio(new SSBaseViewTrio(view, this)), m_camera(QString())
{
    Init();
}

SmartSearchViewController::SmartSearchViewController(SSViewTrio *trio, QObject *parent)
    : QObject(parent), m_trio(trio), m_camera(QString())
{
    if (m_trio) {
        m_trio->setParent(this);
    }
    Init();
}

SmartSearchViewController::~SmartSearchViewController() = default;

void SmartSearchViewController::Init()
{
    // A default-made vector iterator may not be compared with end(), so both positions need a real
    // value before IsCurEventInfoValid is asked.
    m_current = m_events.end();
    m_next = m_events.end();
    if (m_trio) {
        connect(m_trio, &SSViewTrio::SigStmTypeChanged, this, &SmartSearchViewController::OnStmTypeChanged);
    }
}

void SmartSearchViewController::OnStmTypeChanged()
{
    // With 3 plays started and 2 settled, a report settles the third; the next report finds 3 and
    // 3 and ends here.
    if (m_playsSettled == m_playsStarted) {
        return;
    }
    // Settled before the signal goes out: a slot that starts another play raises the started count
    // again, and that play then waits for its own report.
    m_playsSettled = m_playsStarted;
    emit SigPlayerChangingDone();
}

bool SmartSearchViewController::PlayVideo(const sMediaInfo &info)
{
    if (!m_trio) {
        return false;
    }
    // Counted before the call: a refused play reports its stop within it.
    ++m_playsStarted;
    const bool started = m_trio->Play(info, true);
    if (!started) {
        // A refusal that came without a report would otherwise leave the counts apart, and
        // IsPlayerChanging would stay true until some later report.
        m_playsSettled = m_playsStarted;
    }
    return started;
}

void SmartSearchViewController::StopVideo()
{
    if (m_trio) {
        m_trio->StopVideo();
    }
}

void SmartSearchViewController::PauseVideo()
{
    if (m_trio) {
        m_trio->Pause();
    }
}

void SmartSearchViewController::ResumeVideo()
{
    if (m_trio) {
        m_trio->Resume();
    }
}

bool SmartSearchViewController::IsPlayerStop() const
{
    return !m_trio || m_trio->IsMediaPlayerStop();
}

bool SmartSearchViewController::IsPlayerChanging() const
{
    if (m_playsStarted == 0) {
        return !m_trio || !m_trio->HasMediaPlayer();
    }
    return m_playsSettled != m_playsStarted;
}

BorvPlayer *SmartSearchViewController::GetPlayer() const
{
    return m_trio ? m_trio->GetPlayer() : nullptr;
}

BorvBaseView *SmartSearchViewController::GetView() const
{
    return m_trio ? m_trio->GetView() : nullptr;
}

void SmartSearchViewController::ClearRecData()
{
    // Clearing invalidates the iterators into the vector, so the positions are taken anew after
    // it; set before the clear they would dangle.
    m_events.clear();
    m_eventMap.clear();
    m_current = m_events.end();
    m_next = m_events.end();
}

void SmartSearchViewController::ResetViewStatus()
{
    if (!m_trio) {
        return;
    }
    m_trio->SetViewCursor(GetCursor(CURSOR_ARROW));
    m_trio->RetranslateView();
    m_trio->SetMediaInfo(sMediaInfo());
}

void SmartSearchViewController::ShowAnalyticsPanel(bool show)
{
    if (!m_trio) {
        return;
    }
    if (show) {
        m_trio->ShowAnlysOsd();
    } else {
        m_trio->HideAnlysOsd();
    }
}

BorvOsdAnlysPanel *SmartSearchViewController::GetAnalyticsPanel() const
{
    return m_trio ? m_trio->GetAnlysPanel() : nullptr;
}

void SmartSearchViewController::ResetAnalyticsPanel()
{
    if (BorvOsdAnlysPanel *panel = GetAnalyticsPanel()) {
        panel->SetDetectionZone(DetectionZone());
        panel->SetDetectionQuad(DetectionQuad());
        panel->SetObjectSize(2);
    }
}

void SmartSearchViewController::SetAnalyticsObjSize(int size)
{
    if (BorvOsdAnlysPanel *panel = GetAnalyticsPanel()) {
        panel->SetObjectSize(size);
    }
}

QString SmartSearchViewController::GetDetectionZone() const
{
    BorvOsdAnlysPanel *panel = GetAnalyticsPanel();
    return panel ? panel->GetDetectionZone() : QString();
}

QString SmartSearchViewController::GetDetectionQuad() const
{
    BorvOsdAnlysPanel *panel = GetAnalyticsPanel();
    return panel ? panel->GetDetectionQuad() : QString();
}

QString SmartSearchViewController::GetDetectionLine() const
{
    BorvOsdAnlysPanel *panel = GetAnalyticsPanel();
    return panel ? panel->GetDetectionLine() : QString();
}

void SmartSearchViewController::SetAnalyticsInfo(const ImageAnalysisInfo &info)
{
    if (m_trio) {
        m_trio->SetAnalysisInfo(info, true);
    }
}

ImageAnalysisInfo SmartSearchViewController::GetAnalyticsInfo() const
{
    return m_trio ? m_trio->GetAnalysisConfig() : ImageAnalysisInfo();
}

bool SmartSearchViewController::IsAnanlyzing() const
{
    return GetAnalyticsInfo().analyticsType != 0;
}

void SmartSearchViewController::ConnectPlayerPlayDone(QObject *receiver, const char *slot, Qt::ConnectionType type)
{
    // The slot is known by its SLOT() text alone, so the text form of connect is used, which is
    // resolved at run time. DisConnectPlayerPlayDone needs the same receiver and text to undo it.
    // Connecting twice delivers each frame twice unless the type includes Qt::UniqueConnection.
    if (m_trio && receiver && slot) {
        connect(m_trio, SIGNAL(SigFrameUpdated()), receiver, slot, type);
    }
}

void SmartSearchViewController::DisConnectPlayerPlayDone(QObject *receiver, const char *slot)
{
    if (m_trio && receiver && slot) {
        disconnect(m_trio, SIGNAL(SigFrameUpdated()), receiver, slot);
    }
}
