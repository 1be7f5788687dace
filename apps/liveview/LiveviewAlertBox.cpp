/*
 * Builds the two controls of the alert panel in one column and leaves their captions and the title
 * to RetranslateUi, which therefore has to run once after construction as well as on a language
 * change.
 */
#include "apps/liveview/LiveviewAlertBox.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvToggleButton.h"

LiveviewAlertBox::LiveviewAlertBox(QWidget *parent) : LiveviewPanel(parent)
{
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH);
    m_ManagementBtn = new BorvButton(Content());
    m_ManagementBtn->setFixedWidth(width);
    // The panel's buttons are as wide as its combo boxes, one column.
    m_ManagementBtn->setProperty("vtryFillsWidth", true);
    m_ToggleBtn = new BorvToggleButton(Content());
    m_ToggleBtn->setCheckable(true);
    m_ToggleBtn->setFixedWidth(width);
    m_ToggleBtn->setProperty("vtryFillsWidth", true);
    Column()->addWidget(m_ManagementBtn);
    Column()->addWidget(m_ToggleBtn);
    Finish(false);
}

// Disabling leaves the toggle's checked state alone, so the operator's choice is still there when
// alerts are enabled again.
void LiveviewAlertBox::SetAlertsEnabled(bool enabled)
{
    m_ManagementBtn->setEnabled(enabled);
    m_ToggleBtn->setEnabled(enabled);
}

void LiveviewAlertBox::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::liveview_analytics_alert_title));
    m_ManagementBtn->setText(StrTable::LoadStr(StrTable::event_event_management));
    m_ToggleBtn->setText(StrTable::LoadStr(StrTable::liveview_analytics_alert_panel));
}
