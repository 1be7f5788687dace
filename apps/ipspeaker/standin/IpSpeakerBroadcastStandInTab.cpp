/*
 * Fills the tab with one centred, wrapping label that holds the "not available" text, and GetText
 * hands back what that label shows.
 */
#include "apps/ipspeaker/standin/IpSpeakerBroadcastStandInTab.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"

IpSpeakerBroadcastStandInTab::IpSpeakerBroadcastStandInTab(QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_label);
}

QString IpSpeakerBroadcastStandInTab::GetText() const
{
    return m_label->text();
}
