/*
 * Shows a note in place of settings and answers the panel slots by counting calls or storing the
 * latest flag. The note is followed by a stretch, and a subclass can insert its own widgets
 * between them through Layout().
 */
#include "apps/notification/standin/NotifyPanelStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"

NotifyPanelStandIn::NotifyPanelStandIn(QWidget *parent, const QString &helpTopic)
    : QWidget(parent), m_helpTopic(helpTopic), m_layout(new QVBoxLayout(this)), m_note(new QLabel(this))
{
    m_note->setWordWrap(true);
    m_layout->addWidget(m_note);
    m_layout->addStretch(1);
    // Only this class's version can run during construction, so a subclass sets its own texts in
    // its own constructor.
    NotifyPanelStandIn::RetranslateUi();
}

QString NotifyPanelStandIn::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_NOTIFICATION, m_helpTopic);
}

void NotifyPanelStandIn::RetranslateUi()
{
    m_note->setText(StrTable::LoadStr(StrTable::notification_panel_later));
}

void NotifyPanelStandIn::SlotLoad()
{
    ++m_loads;
}

void NotifyPanelStandIn::SlotSave()
{
    ++m_saves;
    emit SigShowStatus(STATUS_WARN_NO_CHANGE);
}

void NotifyPanelStandIn::SlotUpdateSyncCrvm(bool blSyncCrvm)
{
    m_syncCrvm = blSyncCrvm;
}

void NotifyPanelStandIn::SlotUpdateCompactMsg(bool blCompactMsg)
{
    m_compactMsg = blCompactMsg;
}
