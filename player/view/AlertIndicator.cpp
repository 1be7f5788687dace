/*
 * Combines four conditions into the widget's visibility and leaves the drawing to IndicatorStyle.
 * The condition setters store their flag, call UpdateShowHide and emit SigAlertingChanged, doing
 * nothing when the value is unchanged. Alerting and size affect the look only, through a
 * re-polish.
 */
#include "player/view/AlertIndicator.h"

#include "player/osd/BorvOsdUtils.h"
#include "player/view/IndicatorStyle.h"

AlertIndicator::AlertIndicator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the flags still false this hides the mark until SetStatus or the setters meet the
    // conditions.
    UpdateShowHide();
    SetSmallSize(false);
}

void AlertIndicator::SetSmallSize(bool small)
{
    // There is no check for an equal value: the constructor relies on this call to set the first
    // size.
    m_smallSize = small;
    setFixedSize(BorvOsdUtils::GetBtnSize(small ? OSD_ITEM_SIZE_A : OSD_ITEM_SIZE_B));
    IndicatorStyle::Repolish(this);
}

void AlertIndicator::SetPaintable(bool paintable)
{
    if (paintable == m_paintable) {
        return;
    }
    m_paintable = paintable;
    update();
}

void AlertIndicator::SetAlerting(bool alerting)
{
    if (alerting == m_alerting) {
        return;
    }
    m_alerting = alerting;
    // Qt does not re-evaluate property selectors of a style sheet when a property changes, so the
    // new look needs a re-polish.
    IndicatorStyle::Repolish(this);
    emit SigAlertingChanged();
}

// Sets the four conditions with one visibility update and one signal, which is emitted even if
// nothing changed.
void AlertIndicator::SetStatus(bool detecting, bool viewPlaying, bool checkPlayerPlaying, bool playerPlaying)
{
    m_detecting = detecting;
    m_viewPlaying = viewPlaying;
    m_checkPlayerPlaying = checkPlayerPlaying;
    m_playerPlaying = playerPlaying;
    UpdateShowHide();
    emit SigAlertingChanged();
}

void AlertIndicator::SetAlertDetecting(bool detecting)
{
    if (detecting == m_detecting) {
        return;
    }
    m_detecting = detecting;
    UpdateShowHide();
    emit SigAlertingChanged();
}

void AlertIndicator::SetViewPlaying(bool playing)
{
    if (playing == m_viewPlaying) {
        return;
    }
    m_viewPlaying = playing;
    UpdateShowHide();
    emit SigAlertingChanged();
}

void AlertIndicator::SetCheckPlayerPlaying(bool check)
{
    if (check == m_checkPlayerPlaying) {
        return;
    }
    m_checkPlayerPlaying = check;
    UpdateShowHide();
    emit SigAlertingChanged();
}

void AlertIndicator::SetPlayerPlaying(bool playing)
{
    if (playing == m_playerPlaying) {
        return;
    }
    m_playerPlaying = playing;
    UpdateShowHide();
    emit SigAlertingChanged();
}

void AlertIndicator::UpdateShowHide()
{
    // The player's state counts only when its check is on: detecting and playing with the check
    // off shows the mark even if the player is stopped.
    setVisible(m_detecting && m_viewPlaying && (!m_checkPlayerPlaying || m_playerPlaying));
}

void AlertIndicator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_paintable) {
        IndicatorStyle::PaintStyled(this);
    }
}
