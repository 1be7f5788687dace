/*
 * Turns a base view into a cell for recorded video by adding a time label, a GPU mark and image
 * adjustment. Construction makes the widgets and then wires the on-screen panel's signals to them.
 * A request for image adjustment runs from the panel through the window getter, which loads the
 * video-out widget's current levels into the sliders; after that a slider change goes straight
 * back to that widget. The levels live in the video-out widget, so the window can be dropped and
 * rebuilt without losing them.
 */
#include "player/view/BorvPlaybackView.h"

#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/GpuIndicator.h"
#include "player/TimelineImgEnhanceWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "widget/window/WindowLookups.h"

BorvPlaybackView::BorvPlaybackView(QWidget *parent, VIEW_TYPE type) : BorvBaseView(parent, type)
{
    InitUi();
    // Must follow InitUi, because the size slot connected here uses the indicator panel and the
    // GPU mark made there.
    InitSignal();
}

// The guarded pointer reads null once the window was closed or its parent window deleted it, so
// the delete then does nothing and cannot free it twice.
BorvPlaybackView::~BorvPlaybackView()
{
    // The window is not the cell's child (it lives among the windows); it goes with the cell.
    delete m_imgEnh.data();
}

void BorvPlaybackView::InitUi()
{
    m_timeLabel = new BorvPlayerTimeLabel(GetInfoBar(), GetViewType());
    GetInfoBar()->AddToInfoBar(m_timeLabel, INFO_BAR_RIGHT);
    m_indicatorPanel = new BorvOsdIndicatorPanel(GetOsdPanel());
    m_gpu = new GpuIndicator(m_indicatorPanel, GetPlayer()->GetVoWidget());
    m_gpu->hide();
    m_indicatorPanel->AddIndicator(m_gpu);
}

void BorvPlaybackView::InitSignal()
{
    BorvOsdPanel *osd = GetOsdPanel();
    BorvPlayer *player = GetPlayer();
    // Switched on, the overlay is made; one not made is off.
    connect(osd, &BorvOsdPanel::SigShowTransaction, player, [player](bool on) {
        if (on || player->IsTransOsdRegionMade()) {
            player->GetTransOsdRegion()->SlotSetEnabled(on);
        }
    });
    connect(osd, &BorvOsdPanel::SigImgEnhance, this, &BorvPlaybackView::SlotOpenImgEnhanceWin);
    connect(osd, &BorvOsdPanel::SigOsdItemSizeChanged, this, &BorvPlaybackView::SlotUpdateIndicatorSize);
}

QWidget *BorvPlaybackView::GetTimeLabel()
{
    return m_timeLabel;
}

QWidget *BorvPlaybackView::CreateInfoBarLeftWidget()
{
    auto *widget = new QWidget(GetInfoBar());
    GetInfoBar()->AddToInfoBar(widget, INFO_BAR_LEFT);
    return widget;
}

void BorvPlaybackView::RetranslateUi()
{
    BorvBaseView::RetranslateUi();
    m_timeLabel->RetranslateUi();
}

void BorvPlaybackView::SlotSetBrightness(int Value)
{
    GetPlayer()->GetVoWidget()->SetBrightness(Value);
}

void BorvPlaybackView::SlotSetContrast(int Value)
{
    GetPlayer()->GetVoWidget()->SetContrast(Value);
}

void BorvPlaybackView::SlotSetSaturation(int Value)
{
    GetPlayer()->GetVoWidget()->SetSaturation(Value);
}

void BorvPlaybackView::SlotSetSharpness(int Value)
{
    GetPlayer()->GetVoWidget()->SetSharpness(Value);
}

TimelineImgEnhanceWidget *BorvPlaybackView::GetTimelineImgEnhWidget()
{
    if (m_imgEnh) {
        return m_imgEnh;
    }
    // The cast gives null when no timeline is set or when it is not a BorvAppWindow; the window is
    // then made with a null parent.
    m_imgEnh = new TimelineImgEnhanceWidget(qobject_cast<BorvAppWindow *>(m_timeline.data()));
    m_imgEnh->SetCamName(GetInfoBarTitle());
    m_imgEnh->RetranslateUi();
    const BorvImgEnhParam &levels = GetPlayer()->GetVoWidget()->GetImgEnhConfig();
    // The sliders are filled before their signals are connected, so loading them cannot write
    // levels back to the video.
    m_imgEnh->SetBrightnessSlider(levels.GetBrightness());
    m_imgEnh->SetContrastSlider(levels.GetContrast());
    m_imgEnh->SetSaturationSlider(levels.GetSaturation());
    m_imgEnh->SetSharpnessSlider(levels.GetSharpness());
    connect(m_imgEnh, &TimelineImgEnhanceWidget::SigBrightnessChanged, this, &BorvPlaybackView::SlotSetBrightness);
    connect(m_imgEnh, &TimelineImgEnhanceWidget::SigContrastChanged, this, &BorvPlaybackView::SlotSetContrast);
    connect(m_imgEnh, &TimelineImgEnhanceWidget::SigSaturationChanged, this, &BorvPlaybackView::SlotSetSaturation);
    connect(m_imgEnh, &TimelineImgEnhanceWidget::SigSharpnessChanged, this, &BorvPlaybackView::SlotSetSharpness);
    connect(m_imgEnh, &BorvBaseWindow::SigCloseClicked, this, &BorvPlaybackView::SlotImgEnhWidgetClosed);
    return m_imgEnh;
}

void BorvPlaybackView::SlotOpenImgEnhanceWin()
{
    // A timeline that was not set, or has been destroyed since, reads as null here, and the cell
    // then stands in as owner.
    OpenModalWin(m_timeline ? m_timeline.data() : this, GetTimelineImgEnhWidget());
}

void BorvPlaybackView::SlotImgEnhWidgetClosed()
{
    // Forgotten, and freed once its close has run: a new one reads the levels again.
    if (m_imgEnh) {
        m_imgEnh->deleteLater();
    }
    // Cleared at once, not when the deferred delete runs, so that an open request in between does
    // not get the dying window.
    m_imgEnh = nullptr;
}

void BorvPlaybackView::SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize)
{
    m_indicatorPanel->SetOsdItemSize(ItemSize);
    // OSD_ITEM_SIZE_A alone selects the small mark.
    m_gpu->SetSmallSize(ItemSize == OSD_ITEM_SIZE_A);
}
