#include "apps/log/standin/LogPlaceholderPage.h"

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"

LogPlaceholderPage::LogPlaceholderPage(QWidget *parent, const QString &helpTopic) : QWidget(parent), m_topic(helpTopic)
{
}

QString LogPlaceholderPage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, m_topic);
}
