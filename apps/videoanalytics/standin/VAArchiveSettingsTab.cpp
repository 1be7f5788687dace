/*
 * Shows a centred notice in place of the settings and merely counts the requests made to it.
 */
#include "apps/videoanalytics/standin/VAArchiveSettingsTab.h"

#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"

VAArchiveSettingsTab::VAArchiveSettingsTab(QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_label);
}

VAArchiveSettingsTab::~VAArchiveSettingsTab() = default;

void VAArchiveSettingsTab::RequestSettings(bool)
{
    // The mask flag is ignored and no signal follows; the count, read through GetRequestCount, is
    // the call's only trace.
    ++m_requests;
}

QString VAArchiveSettingsTab::GetText() const
{
    return m_label->text();
}
