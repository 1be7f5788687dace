#include "desktop/miniwidget/WidgetPanelHeader.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/CMSInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvFlatButton.h"
#include "widget/BorvMenu.h"
#include "widget/BorvTickButton.h"

WidgetPanelHeader::WidgetPanelHeader(DesktopWidgetPanel *panel) : QWidget(panel), m_panel(panel)
{
    setFixedHeight(38);
    setCursor(Qt::SizeAllCursor);
    m_addBtn = InitBtn(QStringLiteral("add"));
    m_addBtn->setCheckable(true);
    m_minimizeBtn = InitBtn(QStringLiteral("minimize"));
    m_pinBtn = InitBtn(QStringLiteral("pin"));
    m_pinBtn->setCheckable(true);
    m_dockBtn = InitBtn(QStringLiteral("dock_pos"));
    m_dockBtn->setCheckable(true);

    // The rows hold the panel's state (which widgets show, the dock corner) and are made now;
    // their two menus, which most opens never show, are made when first opened or asked for.
    // Until then the rows wait under a holder out of any window, as they would in a hidden menu.
    // Their texts come when a menu or a row is first asked for (SetRowTexts).
    m_rowHolder = new QWidget;
    for (int index = MINI_WIDGET_HOME_MODE; index <= MINI_WIDGET_RESOURCE_MONITOR; ++index) {
        m_widgetTicks << new BorvTickButton(m_rowHolder);
    }
    m_dockGroup = new QButtonGroup(this);
    m_dockGroup->setExclusive(true);
    for (int pos = DOCK_POS_RIGHT_TOP; pos <= DOCK_POS_LEFT_BOTTOM; ++pos) {
        auto *tick = new BorvTickButton(m_rowHolder);
        m_dockGroup->addButton(tick, pos);
        m_dockTicks << tick;
    }
    // The menu binds itself to its button's toggled() when made; the first opening makes it.
    connect(m_addBtn, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !m_widgetMenu) {
            OpenMadeMenu(GetWidgetMenu(), m_addBtn);
        }
    });
    connect(m_dockBtn, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !m_dockMenu) {
            OpenMadeMenu(GetDockMenu(), m_dockBtn);
        }
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(10);
    layout->addWidget(m_addBtn);
    layout->addStretch();
    layout->addWidget(m_minimizeBtn, 0, Qt::AlignRight);
    layout->addWidget(m_pinBtn, 0, Qt::AlignRight);
    layout->addWidget(m_dockBtn, 0, Qt::AlignRight);

    connect(m_minimizeBtn, &QPushButton::clicked, panel, &DesktopWidgetPanel::SigMinimizeClicked);
    connect(m_minimizeBtn, &QPushButton::clicked, panel, &DesktopWidgetPanel::SlotMinimize);
    connect(m_pinBtn, &QPushButton::toggled, this, &WidgetPanelHeader::SlotTogglePin);
    connect(m_pinBtn, &QPushButton::toggled, panel, &DesktopWidgetPanel::SlotSaveUserSetting);
    connect(m_dockBtn, &QPushButton::toggled, this, &WidgetPanelHeader::SlotUpdateDockPosDownState);
    connect(m_dockGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &WidgetPanelHeader::SlotDockPosToggled);
    connect(m_widgetTicks.at(MINI_WIDGET_HOME_MODE), &QPushButton::toggled, panel,
            &DesktopWidgetPanel::SlotToggleHomeMode);
    if (PrivUtils::IsAdmin()) {
        connect(m_widgetTicks.at(MINI_WIDGET_CLIENT_STATUS), &QPushButton::toggled, panel,
                &DesktopWidgetPanel::SlotToggleClientStatus);
        connect(m_widgetTicks.at(MINI_WIDGET_RESOURCE_MONITOR), &QPushButton::toggled, panel,
                &DesktopWidgetPanel::SlotToggleResourceMonitor);
    } else {
        m_widgetTicks.at(MINI_WIDGET_CLIENT_STATUS)->hide();
        m_widgetTicks.at(MINI_WIDGET_RESOURCE_MONITOR)->hide();
    }
    if (IsFailover()) {
        for (int index : {MINI_WIDGET_HOME_MODE, MINI_WIDGET_CLIENT_STATUS}) {
            m_widgetTicks.at(index)->setChecked(false);
            m_widgetTicks.at(index)->setEnabled(false);
        }
    }
    RetranslateUi();
}

WidgetPanelHeader::~WidgetPanelHeader()
{
    // Rows whose menu was never made.
    delete m_rowHolder;
}

BorvMenu *WidgetPanelHeader::MadeMenu(BorvMenu *&menu, BorvFlatButton *button,
                                      const QList<BorvTickButton *> &ticks) const
{
    if (menu) {
        return menu;
    }
    SetRowTexts();
    menu = new BorvMenu(button);
    QList<QPushButton *> rows;
    QList<QPushButton *> hidden;
    for (BorvTickButton *tick : ticks) {
        rows << tick;
        if (tick->isHidden()) {
            hidden << tick;
        }
    }
    menu->UpdateBtnList(rows);
    // Rows hidden while they waited stay hidden, as in a menu made at once.
    for (QPushButton *row : hidden) {
        row->hide();
    }
    menu->hide();
    return menu;
}

void WidgetPanelHeader::OpenMadeMenu(BorvMenu *menu, BorvFlatButton *button)
{
    // Made by the toggle that opens it, the menu missed that toggle.
    if (button->isChecked() && !menu->isVisible()) {
        menu->SlotBtnChecked(true);
    }
}

BorvMenu *WidgetPanelHeader::GetWidgetMenu() const
{
    return MadeMenu(m_widgetMenu, m_addBtn, m_widgetTicks);
}

BorvMenu *WidgetPanelHeader::GetDockMenu() const
{
    return MadeMenu(m_dockMenu, m_dockBtn, m_dockTicks);
}

bool WidgetPanelHeader::IsFailover()
{
    CMSInfo *cms = CMSInfo::GetInstance();
    return cms && cms->IsCmsFailoverServer();
}

BorvFlatButton *WidgetPanelHeader::InitBtn(const QString &name)
{
    auto *button = new BorvFlatButton(this);
    // Its images come from the application style sheet, which selects it by this name (a sheet
    // of its own would be parsed and matched for each button of each panel).
    button->setObjectName(QStringLiteral("PanelHeader_") + name);
    const int size = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
    button->setFixedSize(size, size);
    button->setCursor(GetCursor(CURSOR_POINTING_HAND));
    return button;
}

BorvTickButton *WidgetPanelHeader::WidgetTickAt(int index) const
{
    return index >= 0 && index < m_widgetTicks.size() ? m_widgetTicks.at(index) : nullptr;
}

BorvTickButton *WidgetPanelHeader::GetWidgetTick(int index) const
{
    SetRowTexts();
    return WidgetTickAt(index);
}

BorvTickButton *WidgetPanelHeader::GetDockTick(int pos) const
{
    SetRowTexts();
    return pos >= 0 && pos < m_dockTicks.size() ? m_dockTicks.at(pos) : nullptr;
}

bool WidgetPanelHeader::IsPinned() const
{
    return m_pinBtn->isChecked();
}

void WidgetPanelHeader::SetPinned(const bool &pinned)
{
    m_pinBtn->setChecked(pinned);
}

int WidgetPanelHeader::GetSelectedDockPosId() const
{
    return m_dockBtn->isDown() ? m_dockGroup->checkedId() : -1;
}

void WidgetPanelHeader::UncheckDockButton()
{
    if (QAbstractButton *checked = m_dockGroup->checkedButton()) {
        m_dockGroup->setExclusive(false);
        checked->setChecked(false);
        m_dockGroup->setExclusive(true);
    }
}

void WidgetPanelHeader::SetDockPos(MINI_WIDGET_DOCK_POS pos)
{
    if (pos == DOCK_POS_NONE) {
        UncheckDockButton();
    } else if (QAbstractButton *button = m_dockGroup->button(pos)) {
        button->setChecked(true);
        m_panel->MoveToDefaultPos(pos);
    }
    SlotUpdateDockPosDownState();
}

bool WidgetPanelHeader::IsButtonChecked(const MINI_WIDGET_INDEX &index) const
{
    BorvTickButton *tick = WidgetTickAt(index);
    return tick && tick->isChecked();
}

void WidgetPanelHeader::SetButtonChecked(const MINI_WIDGET_INDEX &index, const bool &checked)
{
    BorvTickButton *tick = WidgetTickAt(index);
    if (!tick) {
        return;
    }
    tick->setChecked(index == MINI_WIDGET_RESOURCE_MONITOR ? checked : checked && !IsFailover());
}

void WidgetPanelHeader::SetButtonEnabled(const MINI_WIDGET_INDEX &index, const bool &enabled)
{
    BorvTickButton *tick = WidgetTickAt(index);
    if (!tick) {
        return;
    }
    tick->setEnabled(index == MINI_WIDGET_RESOURCE_MONITOR ? enabled : enabled && !IsFailover());
}

void WidgetPanelHeader::RetranslateUi()
{
    m_addBtn->setToolTip(StrTable::LoadStr(StrTable::widget_select_widgets));
    m_pinBtn->setToolTip(StrTable::LoadStr(IsPinned() ? StrTable::widget_unpin : StrTable::widget_pin));
    m_dockBtn->setToolTip(StrTable::LoadStr(StrTable::widget_dock_position));
    if (m_rowTextsGiven) {
        m_rowTextsGiven = false;
        SetRowTexts();
    }
}

void WidgetPanelHeader::SetRowTexts() const
{
    if (m_rowTextsGiven) {
        return;
    }
    m_rowTextsGiven = true;
    const StrTable::StringID dockTexts[] = {StrTable::widget_dock_righttop, StrTable::widget_dock_rightbottom,
                                            StrTable::widget_dock_lefttop, StrTable::widget_dock_leftbottom};
    for (int pos = 0; pos < m_dockTicks.size(); ++pos) {
        m_dockTicks.at(pos)->setText(StrTable::LoadStr(dockTexts[pos]));
    }
    const StrTable::StringID widgetTexts[] = {StrTable::home_mode_home_mode, StrTable::vtry_client_client_management,
                                              StrTable::rsrcmonitor_resource_monitor};
    for (int index = 0; index < m_widgetTicks.size(); ++index) {
        m_widgetTicks.at(index)->setText(StrTable::LoadStr(widgetTexts[index]));
    }
}

void WidgetPanelHeader::SlotUncheckWidgetListMenu(MINI_WIDGET_INDEX Index)
{
    if (BorvTickButton *tick = WidgetTickAt(Index)) {
        tick->setChecked(false);
    }
}

void WidgetPanelHeader::SlotDockPosToggled(int Pos)
{
    // The dock corner is part of what is saved: it is marked before the move saves, and saved
    // also when the panel already stood in that corner (then the move saves nothing).
    SlotUpdateDockPosDownState();
    m_panel->MoveToDefaultPos(static_cast<MINI_WIDGET_DOCK_POS>(Pos));
    m_panel->SlotSaveUserSetting();
}

void WidgetPanelHeader::SlotUpdateDockPosDownState()
{
    m_dockBtn->setDown(m_dockGroup->checkedId() != -1);
}

void WidgetPanelHeader::SlotTogglePin(bool blPinned)
{
    m_pinBtn->setToolTip(StrTable::LoadStr(blPinned ? StrTable::widget_unpin : StrTable::widget_pin));
    if (!blPinned) {
        m_panel->Show(nullptr);
    }
}

void WidgetPanelHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->globalPos();
        m_dragOffset = event->globalPos() - m_panel->pos();
    }
    QWidget::mousePressEvent(event);
}

void WidgetPanelHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::LeftButton && m_dragOffset != QPoint(-1, -1)) {
        emit SigDragHeader(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void WidgetPanelHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->globalPos() != m_pressPos) {
        UncheckDockButton();
        SlotUpdateDockPosDownState();
    }
    if (m_dragOffset != QPoint(-1, -1)) {
        m_dragOffset = QPoint(-1, -1);
        emit SigReleaseHeader();
    }
    // The panel checks its geometry on the same release.
    event->ignore();
}

void WidgetPanelHeader::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
