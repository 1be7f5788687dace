/*
 * Shows one wrapped, centred message naming the given part, and answers Save through the bottom
 * bar.
 */
#include "apps/homemode/standin/HomeModeProfilePendingPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvBottomBar.h"

HomeModeProfilePendingPage::HomeModeProfilePendingPage(const QString &part, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    m_message = new QLabel(StrTable::LoadStr(StrTable::vtry_common_app_not_available).arg(part), this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // Stretches of 1 above and 2 below put the message about a third of the way down.
    column->addStretch(1);
    column->addWidget(m_message);
    column->addStretch(2);
}

void HomeModeProfilePendingPage::Save()
{
    // The bar is null until SetBottomBar is called; Save then does nothing.
    if (m_bar) {
        m_bar->SlotShowWarning(STATUS_WARN_NO_CHANGE, 5000);
    }
}
