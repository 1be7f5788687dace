#include "apps/recording/standin/RecMountController.h"

#include "apps/recording/RecListWidget.h"
#include "widget/BorvTabWidget.h"

RecMountController::RecMountController(QWidget *window, RecListWidget *list, BorvTabWidget *tabs)
    : QObject(window)
    , m_list(list)
    , m_tabs(tabs)
{
}

void RecMountController::SetRecListFilter(const QVariant &source)
{
    if (!m_list) {
        return;
    }
    m_list->UpdateRecFilterSrc(source, false);
    if (m_tabs) {
        m_tabs->SetCurrentWidget(m_list);
    }
}
