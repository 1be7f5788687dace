/*
 * Stacks collapsible panels and plain widgets in a column and opens or closes panels so that the
 * column fits the height at hand. Each decision compares height() with a predicted total from
 * GetPredictHeight. Resizes go through SlotRefresh, which collapses or expands, while a click goes
 * through SlotPanelClicked, which never expands other panels. m_lastClicked is the panel that
 * automatic collapsing spares the longest.
 */
#include "widget/panel/BorvControlPanel.h"

#include <QResizeEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvListener.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/panel/BorvPanel.h"

BorvControlPanel::BorvControlPanel(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void BorvControlPanel::AddPanel(BorvPanel *panel, bool keepCollapsed)
{
    if (!panel) {
        return;
    }
    m_panels.append(PanelInfo(panel, keepCollapsed));
    m_layout->addWidget(panel);
    // The minimum is the height with all panels collapsed, so a layout that respects it leaves
    // room for the titles.
    setMinimumHeight(GetPredictHeight(true));
    connect(panel, &BorvPanel::SigCollapseClicked, this, &BorvControlPanel::SlotPanelClicked);
}

void BorvControlPanel::AddWidget(QWidget *widget)
{
    if (!widget) {
        return;
    }
    m_widgets.append(widget);
    m_layout->addWidget(widget);
    setMinimumHeight(GetPredictHeight(true));
    // A plain widget that changes height changes the predicted total, so the panels are fitted
    // again.
    auto *listener = new BorvListener(widget);
    connect(listener, &BorvListener::SigResizeListened, this, &BorvControlPanel::SlotRefresh);
}

void BorvControlPanel::AddStretch()
{
    m_layout->addStretch(1);
}

int BorvControlPanel::GetPredictHeight(bool allCollapsed) const
{
    int height = 0;
    for (QWidget *widget : m_widgets) {
        const QSize hint = widget->sizeHint();
        // A widget without a layout or a hint of its own reports an invalid size (-1, -1); its
        // present height counts instead.
        height += (hint.width() >= 0 && hint.height() >= 0) ? hint.height() : widget->height();
    }
    for (const PanelInfo &info : m_panels) {
        height += allCollapsed ? info.panel->GetPanelHeight(true) : info.panel->GetPanelHeight();
    }
    return height;
}

void BorvControlPanel::SetPanelCollapsed(BorvPanel *panel, bool collapse)
{
    // Signals the panel emits while being set from here stay unheard, so an automatic change is
    // not taken for a click.
    BorvSignalBlocker blocker(panel);
    panel->SetCollapse(collapse, true);
}

// Ignores the present state and starts from everything collapsed, opening from the top whatever
// still fits. With three 30 px titles, 150 px contents and a height of 400, the sums are 240, 390
// and 540: the first two open, the third is closed.
void BorvControlPanel::Revert()
{
    int predict = GetPredictHeight(true);
    for (const PanelInfo &info : qAsConst(m_panels)) {
        if (info.keepCollapsed || height() < predict + info.panel->GetPanelContentHeight()) {
            info.panel->SetCollapse(true, true);
            continue;
        }
        info.panel->SetCollapse(false, true);
        predict += info.panel->GetPanelContentHeight();
    }
}

void BorvControlPanel::SetCollapse(BorvPanel *panel, bool collapse)
{
    for (const PanelInfo &info : qAsConst(m_panels)) {
        if (info.panel == panel) {
            panel->SetCollapse(collapse, true);
            m_lastClicked = panel;
            SlotRefresh();
            return;
        }
    }
}

void BorvControlPanel::SlotRefresh()
{
    if (height() < GetPredictHeight(false)) {
        AutoCollapse();
    } else {
        AutoExpand();
    }
}

void BorvControlPanel::AutoCollapse()
{
    int predict = GetPredictHeight(false);
    if (height() >= predict) {
        return;
    }
    // Closes from the bottom up and stops as soon as the rest fits. Three open panels of 30 + 150
    // px need 540; at a height of 400 closing one gives 390, which is enough.
    for (int i = m_panels.size() - 1; i >= 0; --i) {
        BorvPanel *panel = m_panels.at(i).panel;
        if (panel == m_lastClicked) {
            continue;
        }
        if (panel->IsCollapsed()) {
            if (height() >= predict) {
                return;
            }
            continue;
        }
        SetPanelCollapsed(panel, true);
        predict -= panel->GetPanelContentHeight();
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Panel collapsed: predict = %d", predict);
        if (height() >= predict) {
            return;
        }
    }
    // Reached when closing the others did not free enough room.
    if (m_lastClicked) {
        SetPanelCollapsed(m_lastClicked, true);
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Last panel collapsed");
    }
}

void BorvControlPanel::AutoExpand()
{
    int predict = GetPredictHeight(false);
    if (predict > height()) {
        return;
    }
    for (const PanelInfo &info : qAsConst(m_panels)) {
        if (!info.panel->IsCollapsed() || info.keepCollapsed) {
            continue;
        }
        // Strictly less, while AutoCollapse accepts an exact fit: a panel that would fill the
        // height to the pixel is not opened, but stays open if it already is. A panel that does
        // not fit is skipped, and a smaller one below may still open.
        if (predict + info.panel->GetPanelContentHeight() < height()) {
            SetPanelCollapsed(info.panel, false);
            predict += info.panel->GetPanelContentHeight();
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Panel expanded: predict = %d", predict);
        }
    }
}

void BorvControlPanel::SlotPanelClicked()
{
    // sender() is set only while a signal is being delivered; a plain call ends here.
    auto *panel = qobject_cast<BorvPanel *>(sender());
    if (!panel) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Sender of SlotPanelCollapsed is not BorvPanel");
        return;
    }
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Adjust panel: predict = %d, max = %d", GetPredictHeight(true),
             height());
    m_lastClicked = panel;
    // AutoExpand is not run here, as it could reopen the panel the user has just closed.
    if (panel->IsCollapsed()) {
        AutoCollapse();
        return;
    }
    // Asks whether the panel fits with all the others closed. Titles of 90 px and a content of 150
    // fit into 250, and AutoCollapse then closes only as many others as needed; a content of 170
    // makes 260 and is refused.
    if (GetPredictHeight(true) + panel->GetPanelContentHeight() <= height()) {
        AutoCollapse();
    } else {
        SetPanelCollapsed(panel, true);
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Last panel does not have enough space to expand");
        // Said under the title the user clicked, for as long as the pointer stays on it.
        QPushButton *header = panel->GetHeaderBtn();
        QToolTip::showText(header->mapToGlobal(QPoint(0, header->height())), NoRoomText(panel->GetTitle()),
                           header, header->rect());
    }
}

QString BorvControlPanel::NoRoomText(const QString &title)
{
    return StrTable::LoadStr(StrTable::vtry_client_panel_no_room).replace(QStringLiteral("{0}"), title);
}

void BorvControlPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    SlotRefresh();
}
