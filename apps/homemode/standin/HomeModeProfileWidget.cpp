/*
 * Shows one wrapped message in place of the settings, and answers Save through the bottom bar.
 */
#include "apps/homemode/standin/HomeModeProfileWidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvBottomBar.h"

HomeModeProfileWidget::HomeModeProfileWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    m_message = new QLabel(
        StrTable::LoadStr(StrTable::vtry_common_app_not_available).arg(StrTable::LoadStr(StrTable::vtry_common_setting)),
        this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // The free height is split 1 to 2, so the message sits above the middle.
    column->addStretch(1);
    column->addWidget(m_message);
    column->addStretch(2);
}

void HomeModeProfileWidget::Save()
{
    // Without a bar from SetBottomBar there is nowhere to show the warning, and Save does nothing.
    if (m_bar) {
        m_bar->SlotShowWarning(STATUS_WARN_NO_CHANGE, 5000);
    }
}
