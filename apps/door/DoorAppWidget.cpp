#include "apps/door/DoorAppWidget.h"

#include <QBoxLayout>

#include "apps/door/AccessRuleTab/DoorAccessRuleListTab.h"
#include "apps/door/CardholderTab/DoorCardholderListTab.h"
#include "apps/door/standin/DoorControllerTab.h"
#include "desktop/BorvAppDefs.h"
#include "strings/StrTable.h"
#include "widget/tab/BorvTabWidget.h"

namespace DoorAppWidgetFile {

constexpr int kMinWidth = 960;
constexpr int kMinHeight = 600;

}  // namespace DoorAppWidgetFile

DoorAppWidget::DoorAppWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_AXIS_ACS_CTRLER, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    InitUi();
    RetranslateUi();
    m_controllers = new DoorControllerTab(this);
    connect(m_controllers, &DoorControllerTab::SigControllerExists, this, &DoorAppWidget::SlotControllerExists);
    emit SigMask();
    m_controllers->Load();
}

DoorAppWidget::~DoorAppWidget() = default;

void DoorAppWidget::InitUi()
{
    setMinimumSize(DoorAppWidgetFile::kMinWidth, DoorAppWidgetFile::kMinHeight);
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    GetContentLayout()->addWidget(m_tabs);
    m_cardholders = new DoorCardholderListTab(m_tabs->GetPageParent());
    connect(m_cardholders, &DoorAppTabWidget::SigMask, this, &BorvBaseWindow::SigMask);
    connect(m_cardholders, &DoorAppTabWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
    m_tabs->AddTab(m_cardholders, QString(), QStringLiteral("BORV.VTRY.App.AxisAcsCtrler.CardHolder"));
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_rules = new DoorAccessRuleListTab(parent);
            connect(m_rules, &DoorAppTabWidget::SigMask, this, &BorvBaseWindow::SigMask);
            connect(m_rules, &DoorAppTabWidget::SigUnmask, this, &BorvBaseWindow::SigUnmask);
            return m_rules;
        },
        QString(), QStringLiteral("BORV.VTRY.App.AxisAcsCtrler.AccessRule"));
    // Until the controllers answer, the cardholder tab waits under the window's mask, enabled:
    // a disabled current tab would make the access-rule tab current and build it on every
    // opening.
    connect(m_tabs, &QTabWidget::currentChanged, this, &DoorAppWidget::SlotCurrentChanged);
}

DoorAccessRuleListTab *DoorAppWidget::GetAccessRuleTab()
{
    m_tabs->GetPage(kAccessRuleTab);
    return m_rules;
}

void DoorAppWidget::SlotControllerExists(bool exists)
{
    m_controllerKnown = true;
    m_tabs->setTabEnabled(kCardholderTab, exists);
    emit SigUnmask();
    if (!exists) {
        if (m_tabs->currentIndex() == kAccessRuleTab) {
            SlotCurrentChanged(kAccessRuleTab);
        } else {
            m_tabs->setCurrentIndex(kAccessRuleTab);
        }
        return;
    }
    // Disabled, the cardholder tab was not current: it is the one the window opens on.
    if (m_tabs->currentIndex() == kCardholderTab) {
        SlotCurrentChanged(kCardholderTab);
    } else {
        m_tabs->setCurrentIndex(kCardholderTab);
    }
}

void DoorAppWidget::SlotCurrentChanged(int index)
{
    if (!m_controllerKnown) {
        return;
    }
    if (index == kCardholderTab && m_tabs->isTabEnabled(kCardholderTab)) {
        m_cardholders->Activate();
    } else if (index == kAccessRuleTab) {
        if (DoorAccessRuleListTab *rules = GetAccessRuleTab()) {
            rules->Activate();
        }
    }
}

QString DoorAppWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void DoorAppWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::axis_access_controller_axis_access_controller));
    m_tabs->setTabText(kCardholderTab, StrTable::LoadStr(StrTable::axis_access_controller_card_holder));
    m_tabs->setTabText(kAccessRuleTab, StrTable::LoadStr(StrTable::axis_access_controller_access_rule));
    BorvAppWindow::RetranslateUi();
}
