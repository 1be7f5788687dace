// The search run of the smart-search window: its status and what each status shows, the tick
// that follows the playback, the position under the slider and the badge of the result list.
// Moving to a position, playing the day's recordings at the highest rate and turning analysed
// frames into result rows are not built yet: their entries below are stand-ins that keep the
// window stopped (marked "Stand-in").

#include "apps/smartsearch/SmartSearchWidget.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimerEvent>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSViewTrio.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "player/BorvTimelineSlider.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvDateField.h"
#include "widget/BorvTimeField.h"

namespace SmartSearchWidgetRunFile {

// The badge's count stops at this.
constexpr int kBadgeMax = 100;

}  // namespace SmartSearchWidgetRunFile

void SmartSearchWidget::timerEvent(QTimerEvent *event)
{
    if (m_busy || m_monthSwitching) {
        return;
    }
    if (event->timerId() == m_monthTimer) {
        SlotLoadMonth();
        return;
    }
    if (event->timerId() == m_dayTimer) {
        return;  // Stand-in: the day's recordings are not read yet, so there is nothing to refresh.
    }
    OnTick();
}

void SmartSearchWidget::OnTick()
{
    if (m_status != SS_STATUS_SEARCHING) {
        m_controller->GetTrio()->RepaintVideoOut();
        return;
    }
    // Stand-in: a search never starts yet (SlotStartSearch), so a searching tick has nothing to
    // follow.
}

void SmartSearchWidget::RestartTimer(int &timerId, int intervalMs)
{
    if (timerId) {
        killTimer(timerId);
    }
    timerId = startTimer(intervalMs);
}

// ---- Stand-ins of the run ------------------------------------------------------------------

void SmartSearchWidget::SlotStartSearch()
{
    // Stand-in: the run is not built; the window stays as it is.
}

void SmartSearchWidget::SlotStopSearch()
{
    // Stand-in: there is no run to pause.
}

void SmartSearchWidget::SeekEvent(const SSSeekInfo &info, bool)
{
    // Stand-in: no recording is played yet; the seek fields and the slider time follow the
    // position asked for, so the seek panel and the tip agree with the user's choice.
    m_controller->SetSliderTime(info.time);
    UpdateSeekTimeField(info.time);
    UpdatePlayerMask();
}

void SmartSearchWidget::SeekVideoDone(bool)
{
    // Stand-in: nothing is sought yet.
}

void SmartSearchWidget::SlotPausePlayerAfterShowFrame()
{
    // Stand-in: nothing is played yet, so no first frame is waited for.
    m_controller->DisConnectPlayerPlayDone(this, SLOT(SlotPausePlayerAfterShowFrame()));
}

void SmartSearchWidget::SlotUpdateSearchResult(ImageAnalysisInfo, sDetectResult)
{
    // Stand-in: no search analyses frames yet.
}

void SmartSearchWidget::SlotClearSearchEvent(int)
{
    m_seenResults = m_resultsPanel->GetListItemCnt();
    UpdateNotifyCnt();
}

// ---- What each status shows ----------------------------------------------------------------

void SmartSearchWidget::UpdatePlayerStatus(SMARTSEARCH_STATUS status)
{
    m_status = status;
    const bool searching = status == SS_STATUS_SEARCHING;
    m_playBtn->setVisible(!searching);
    m_pauseBtn->setVisible(searching);
    if (status == SS_STATUS_STOPPED) {
        m_slider->hide();
        ResetViewStatus();
    }
    UpdatePlayerTimeText();
    UpdateTimespanButtons();
}

void SmartSearchWidget::SetControlPanelUIEnabled(bool enabled)
{
    const bool playback = enabled || m_controller->IsAnanlyzing();
    for (QPushButton *button : {m_playBtn, m_pauseBtn, m_nextBtn, m_prevBtn}) {
        button->setEnabled(playback);
    }
    for (QWidget *widget : {static_cast<QWidget *>(m_sourceCmb), static_cast<QWidget *>(m_cameraCmb),
                            static_cast<QWidget *>(m_analyticsCmb), static_cast<QWidget *>(m_sensitivityCmb),
                            static_cast<QWidget *>(m_objSizeCmb), static_cast<QWidget *>(m_dwellTimeCmb),
                            static_cast<QWidget *>(m_dateField), static_cast<QWidget *>(m_hourField),
                            static_cast<QWidget *>(m_minuteField), static_cast<QWidget *>(m_secondField),
                            static_cast<QWidget *>(m_gotoBtn), static_cast<QWidget *>(m_settingsBtn)}) {
        widget->setEnabled(enabled);
    }
    for (QAbstractButton *button : GetZoneButtons()) {
        button->setEnabled(enabled);
    }
}

void SmartSearchWidget::UpdateSourcePanel()
{
    m_sourceCmb->setEnabled(true);
    m_cameraCmb->setEnabled(m_cameraCmb->GetCount() > 0);
    m_dateField->setEnabled(m_cameraCmb->isEnabled());
}

void SmartSearchWidget::UpdatePlayerMask()
{
    MASK_HINT_TYPE hint = MASK_NO_REC;
    if (m_cameraCmb->GetCount() == 0) {
        hint = MASK_NO_CAM_AVAILABLE;
    } else if (m_controller->IsCurEventInfoValid() && !m_controller->GetEventInfoList().empty()) {
        hint = MASK_BLANK;
    }
    m_controller->GetTrio()->ShowMask(hint);
}

void SmartSearchWidget::StopVideo()
{
    m_controller->StopVideo();
}

void SmartSearchWidget::ResetViewStatus()
{
    m_controller->ResetViewStatus();
}

// ---- Position --------------------------------------------------------------------------------

qint64 SmartSearchWidget::GetPlayerCurrentTimeMs() const
{
    if (!m_controller->IsCurEventInfoValid() || m_controller->IsPlayerChanging()) {
        return 0;
    }
    const qint64 recStartMs = m_controller->GetCurEventInfoIter()->start * 1000;
    const qint64 played =
        m_controller->GetTrio()->GetPlayerCurrentTime(QDateTime::currentMSecsSinceEpoch()) + recStartMs;
    return std::max(played, m_dayStart * 1000);
}

void SmartSearchWidget::UpdateSliderTime()
{
    const qint64 t = GetPlayerCurrentTimeMs() / 1000;
    if (t >= m_dayStart && t <= m_dayEnd) {
        m_controller->SetSliderTime(t);
    }
    if (m_sliderHeld) {
        return;
    }
    const bool outside = t < m_dayStart || t > m_dayEnd;
    if (outside && m_status == SS_STATUS_STOPPED) {
        m_slider->hide();
        return;
    }
    m_slider->show();
    m_slider->SetValue(GetSliderValue(m_controller->GetSliderTime()));
}

void SmartSearchWidget::UpdatePlayerTimeText()
{
    auto *view = qobject_cast<BorvPlaybackView *>(m_controller->GetView());
    BorvPlayerTimeLabel *label = view ? view->GetPlayerTimeLabel() : nullptr;
    if (!label) {
        return;
    }
    if (m_controller->GetEventInfoList().empty() || m_controller->IsPlayerStop()) {
        label->ShowDefaultText();
        return;
    }
    label->SetTime(GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(m_controller->GetSliderTime(), true));
}

// ---- The result list's badge -----------------------------------------------------------------

void SmartSearchWidget::UpdateNotifyCnt()
{
    const int rows = m_resultsPanel->GetListItemCnt();
    if (m_resultsPanel->isVisible()) {
        m_seenResults = rows;
    }
    if (rows <= m_seenResults) {
        m_badge->hide();
        return;
    }
    const int count = std::min(rows - m_seenResults, SmartSearchWidgetRunFile::kBadgeMax);
    const QString image = GetSkinInstance()->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::NTF_NUM).arg(count);
    m_badge->setStyleSheet(QStringLiteral("QWidget{border-image:url(") + image + QStringLiteral(");}"));
    m_badge->move(m_buttonBar->width() - 30, m_resultsBtn->y() - 2);
    m_badge->show();
    m_badge->raise();
}
