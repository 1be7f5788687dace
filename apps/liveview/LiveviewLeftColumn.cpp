#include "apps/liveview/LiveviewLeftColumn.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "apps/liveview/LiveviewAlertBox.h"
#include "apps/liveview/LiveviewAudioOutPanel.h"
#include "apps/liveview/LiveviewLayoutPanel.h"
#include "apps/liveview/LiveviewOutputPanel.h"
#include "apps/liveview/LiveviewPatrolPanel.h"
#include "apps/liveview/LiveviewStreamPanel.h"
#include "apps/liveview/LiveviewWidget.h"
#include "player/BorvPtzRoundPanel.h"
#include "skin/Skin.h"
#include "widget/datetime/BorvDigitalClock.h"
#include "widget/panel/BorvControlPanel.h"

LiveviewLeftColumn::LiveviewLeftColumn(QWidget *parent, LiveviewWidget *window, LayoutChnConf &focused)
    : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    // The PTZ pad and panels go into their scroll area empty: moved there once filled, the combo
    // lists would lay out anew.
    setObjectName(QStringLiteral("LiveviewLeftColumn"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_Scroll = new QScrollArea(this);
    m_Scroll->setObjectName(QStringLiteral("LiveviewLeftScroll"));
    m_Scroll->setFrameShape(QFrame::NoFrame);
    m_Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Scroll->setWidgetResizable(true);
    m_Scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_Scrolled = new QWidget;
    m_Scrolled->setObjectName(QStringLiteral("LiveviewLeftPanel"));
    m_Scrolled->setFixedWidth(skin->GetInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_WIDTH));
    m_Scrolled->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_Scroll->setFixedWidth(m_Scrolled->width());
    m_Scroll->setWidget(m_Scrolled);
    QScrollBar *bar = m_Scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        m_Scroll->setFixedWidth(m_Scrolled->width() + (max > 0 ? bar->sizeHint().width() : 0));
    });

    m_Clock = new BorvDigitalClock(this);
    m_PtzPad = new BorvPtzRoundPanel(m_Scrolled, window);
    m_ControlPanel = new BorvControlPanel(m_Scrolled);
    m_LayoutPanel = new LiveviewLayoutPanel(m_ControlPanel);
    m_AlertBox = new LiveviewAlertBox(m_ControlPanel);
    m_StreamPanel = new LiveviewStreamPanel(m_ControlPanel);
    m_PatrolPanel = new LiveviewPatrolPanel(m_ControlPanel);
    m_OutputPanel = new LiveviewOutputPanel(m_ControlPanel, window, focused);
    m_AudioOutPanel = new LiveviewAudioOutPanel(m_ControlPanel, window);
    for (BorvPanel *panel : {static_cast<BorvPanel *>(m_OutputPanel), static_cast<BorvPanel *>(m_AudioOutPanel)}) {
        panel->SetCollapse(true, false);
    }
    for (BorvPanel *panel : Panels()) {
        panel->EnableAutoWidth(true);
    }
    m_ControlPanel->AddPanel(m_LayoutPanel);
    m_ControlPanel->AddPanel(m_AlertBox);
    m_ControlPanel->AddPanel(m_StreamPanel);
    m_ControlPanel->AddPanel(m_PatrolPanel, true);
    m_ControlPanel->AddPanel(m_OutputPanel, true);
    m_ControlPanel->AddPanel(m_AudioOutPanel, true);
    // A grown stream panel that no longer fits closes panels from the bottom, itself first
    // unless the operator opened it; a shrunk one opens nothing by itself as the focus moves.
    connect(m_StreamPanel, &LiveviewStreamPanel::SigContentResized, this, [this] {
        if (m_ControlPanel->height() < m_ControlPanel->GetPredictHeight(false)) {
            m_ControlPanel->SlotRefresh();
        }
    });
}

QList<BorvPanel *> LiveviewLeftColumn::Panels() const
{
    return {m_LayoutPanel, m_AlertBox, m_StreamPanel, m_PatrolPanel, m_OutputPanel, m_AudioOutPanel};
}

void LiveviewLeftColumn::Arrange(int contentHeight)
{
    const QMargins around = GetSkinInstance()->GetMargins(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::CONTROL_PANEL_MARGIN);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_Scroll, 1);
    auto *clockRow = new QHBoxLayout();
    clockRow->setContentsMargins(around.left(), 0, around.right(), around.bottom());
    clockRow->addWidget(m_Clock, 0);
    clockRow->addStretch(1);
    column->addLayout(clockRow, 0);
    // The scrolled part keeps the height it has in a window of the least size: a window fitted
    // to a smaller desktop (scale 2 on a full-HD screen) scrolls it, so its panels still open,
    // while the clock keeps its place at the column's foot.
    m_Scrolled->setMinimumHeight(contentHeight - m_Clock->height() - around.bottom());

    auto *left = new QVBoxLayout(m_Scrolled);
    left->setContentsMargins(around.left(), around.top(), around.right(), 0);
    left->setSpacing(0);
    left->addWidget(m_PtzPad, 0, Qt::AlignHCenter);
    left->addSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PTZ_PANEL_BOTTOM_SPACING));
    left->addWidget(m_ControlPanel, 1);
}
