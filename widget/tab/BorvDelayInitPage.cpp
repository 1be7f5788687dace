#include "widget/tab/BorvDelayInitPage.h"

#include "core/JournalSender.h"

BorvDelayInitPage::BorvDelayInitPage(QWidget *parent) : QWidget(parent)
{
}

void BorvDelayInitPage::SetInitFunc(std::function<void()> func)
{
    m_initFunc = std::move(func);
}

void BorvDelayInitPage::SetInitData(const Json::Value &data)
{
    m_initData = data;
}

Json::Value BorvDelayInitPage::GetInitData() const
{
    return m_initData;
}

bool BorvDelayInitPage::IsInited() const
{
    return m_inited;
}

void BorvDelayInitPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_inited) {
        return;
    }
    // Set first: a show during the initialisation must not start it again.
    m_inited = true;
    if (m_initFunc) {
        m_initFunc();
    } else {
        // Shown without content to build: the page stays empty and keeps its stored data.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Delay-init page shown without an init function");
    }
}
