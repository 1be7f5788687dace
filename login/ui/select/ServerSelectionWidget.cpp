#include "login/ui/select/ServerSelectionWidget.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "login/ui/select/HistoryTab.h"
#include "login/ui/select/SearchTab.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"

ServerSelectionWidget::ServerSelectionWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(800, 600);
    m_tabs = new BorvTabWidget(this);
    m_filter = new BorvTabFilterTextBar(this, false);

    m_history = new HistoryTab(m_tabs);
    m_history->SlotLoadHistoryModel();
    m_history->ConnectTableSignal(this);
    connect(m_history, &ServerSelectionTab::SigCrvSelected, this, &ServerSelectionWidget::SigCrvSelected);
    connect(m_history, &HistoryTab::SigShowDeleteBox, this, &ServerSelectionWidget::SigShowDeleteBox);

    m_search = new SearchTab(m_tabs);
    m_search->ConnectTableSignal(this);
    connect(m_search, &SearchTab::SigSearchingStatusChanged, this,
            &ServerSelectionWidget::SlotUpdateSearchingVisible);
    connect(m_search, &ServerSelectionTab::SigCrvSelected, this, &ServerSelectionWidget::SigCrvSelected);

    m_tabs->InsertTab(0, m_history, StrTable::LoadStr(StrTable::action_rule_rule_history));
    m_tabs->InsertTab(1, m_search, StrTable::LoadStr(StrTable::camera_camera_search_btn));

    connect(m_filter, &BorvTabFilterTextBar::SigTextChanged, this, &ServerSelectionWidget::SlotFilterResult);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ServerSelectionWidget::SlotUpdateOkButton);
    connect(m_tabs, &QTabWidget::currentChanged, this, &ServerSelectionWidget::SlotUpdateSearchingVisible);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    m_bottomBar->AddRight(BOTTOM_BTN_OK);
    m_bottomBar->GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this,
            &ServerSelectionWidget::SlotCrvSelected);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this,
            &ServerSelectionWidget::SigClose);

    const int margin =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(margin, 0, margin, 0);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_bottomBar);
    m_filter->raise();
    SlotUpdateSearchingVisible();
}

ServerSelectionTab *ServerSelectionWidget::GetCurrentTab() const
{
    auto *tab = qobject_cast<ServerSelectionTab *>(m_tabs->currentWidget());
    if (!tab)
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Failed to cast current tab to ServerSelectionTab");
    return tab;
}

void ServerSelectionWidget::SlotCrvSelected()
{
    if (ServerSelectionTab *tab = GetCurrentTab())
        tab->EmitSelection();
    emit SigClose();
}

void ServerSelectionWidget::SlotUpdateOkButton()
{
    ServerSelectionTab *tab = GetCurrentTab();
    m_bottomBar->GetButton(BOTTOM_BTN_OK)->setEnabled(tab && tab->GetSelectionCount() == 1);
}

void ServerSelectionWidget::SlotFilterResult(const QString &strKeyword)
{
    m_history->SetKeyword(strKeyword);
    m_search->SetKeyword(strKeyword);
    SlotUpdateOkButton();
}

void ServerSelectionWidget::SlotUpdateSearchingVisible()
{
    if (m_tabs->currentIndex() == 1 && m_search->IsSearching())
        m_bottomBar->SlotShowStatus(STATUS_SEARCHING);
    else
        m_bottomBar->SlotClearStatus();
}

void ServerSelectionWidget::AdjustFilterPos()
{
    m_filter->move(m_tabs->geometry().x() + m_tabs->width() - m_filter->width(), m_tabs->geometry().y());
}

void ServerSelectionWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AdjustFilterPos();
}

void ServerSelectionWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AdjustFilterPos();
}
