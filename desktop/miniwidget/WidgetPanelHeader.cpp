/*
 * Builds the panel's header and keeps its mini-widget and dock choices in one of two forms. Until
 * MakeRows runs, m_widgetStates and m_dockPos hold them and the setters call the panel's slots
 * directly; afterwards the ticks and m_dockGroup hold them, and the ticks' toggled() signals reach
 * the panel. An empty tick list is the test for the first form, and MakeRows fills both lists in
 * one go. The dock button's down state mirrors whether a corner is chosen, and the mouse handlers
 * turn a left-button drag into position signals and undock the panel.
 */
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
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/menu/BorvMenu.h"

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

    // The rows and their two menus, which most opens never show, are made when a menu is first
    // opened or a row is asked for (MakeRows); until then the header keeps their state.
    m_dockGroup = new QButtonGroup(this);
    // Checking one corner makes Qt uncheck the other. The group is made before its buttons because
    // UncheckDockButton asks it even while it is empty.
    m_dockGroup->setExclusive(true);
    // The menu binds itself to its button's toggled() when made; the first opening makes it.
    connect(m_addBtn, &QAbstractButton::toggled, this, [this](bool checked) {
        // Once the menu exists, also when GetWidgetMenu made it earlier, this does nothing and the
        // menu's own connection opens it.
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
    // Slots run in the order they were connected, so the tooltip is set and an unpinned panel is
    // shown before the settings are saved.
    connect(m_pinBtn, &QPushButton::toggled, this, &WidgetPanelHeader::SlotTogglePin);
    connect(m_pinBtn, &QPushButton::toggled, panel, &DesktopWidgetPanel::SlotSaveUserSetting);
    // Qt lifts a button's down state during a click, before toggled() fires, so the mark of a
    // chosen corner has to be set again after the toggle.
    connect(m_dockBtn, &QPushButton::toggled, this, &WidgetPanelHeader::SlotUpdateDockPosDownState);
    // buttonClicked() comes from a click on a row and not from setChecked(), so restoring a corner
    // in MakeRows or SetDockPos does not run SlotDockPosToggled.
    connect(m_dockGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &WidgetPanelHeader::SlotDockPosToggled);
    // Read once; MakeRows and SetUnmadeTickChecked later go by this stored value.
    m_adminTicks = PrivUtils::IsAdmin();
    if (!m_adminTicks) {
        m_widgetStates[MINI_WIDGET_CLIENT_STATUS].hidden = true;
        m_widgetStates[MINI_WIDGET_RESOURCE_MONITOR].hidden = true;
    }
    if (IsFailover()) {
        for (int index : {MINI_WIDGET_HOME_MODE, MINI_WIDGET_CLIENT_STATUS}) {
            m_widgetStates[index].checked = false;
            m_widgetStates[index].enabled = false;
        }
    }
    RetranslateUi();
}

// The holder has no parent, so Qt's parent-child deletion would not reach it. It is null when no
// row was ever made, and deleting null does nothing.
WidgetPanelHeader::~WidgetPanelHeader()
{
    // Rows whose menu was never made.
    delete m_rowHolder;
}

// Takes the caller's menu pointer by reference and fills it on the first call, so later calls
// return the same menu. The new menu is left hidden; opening it is up to OpenMadeMenu or the
// button's next toggle.
BorvMenu *WidgetPanelHeader::MadeMenu(BorvMenu *&menu, BorvFlatButton *button,
                                      const QList<BorvTickButton *> &ticks) const
{
    if (menu) {
        return menu;
    }
    MakeRows();
    menu = new BorvMenu(button);
    QList<QPushButton *> rows;
    QList<QPushButton *> hidden;
    for (BorvTickButton *tick : ticks) {
        rows << tick;
        // isHidden() tells a row hidden on purpose from one that is merely not visible;
        // isVisible() would be false for every row here, as the holder is never shown.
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

// Does nothing when the button is no longer checked or the menu already shows.
void WidgetPanelHeader::OpenMadeMenu(BorvMenu *menu, BorvFlatButton *button)
{
    // Made by the toggle that opens it, the menu missed that toggle.
    if (button->isChecked() && !menu->isVisible()) {
        menu->SlotBtnChecked(true);
    }
}

BorvMenu *WidgetPanelHeader::GetWidgetMenu() const
{
    MakeRows();
    return MadeMenu(m_widgetMenu, m_addBtn, m_widgetTicks);
}

BorvMenu *WidgetPanelHeader::GetDockMenu() const
{
    MakeRows();
    return MadeMenu(m_dockMenu, m_dockBtn, m_dockTicks);
}

// Moves the kept state into real ticks, once; a second call returns at the first test. It is const
// because getters call it, hence the mutable members. From here on m_widgetStates is no longer
// read.
void WidgetPanelHeader::MakeRows() const
{
    if (!m_widgetTicks.isEmpty()) {
        return;
    }
    // Until a menu takes them the rows wait under a holder out of any window, as they would in a
    // hidden menu.
    m_rowHolder = new QWidget;
    for (const TickState &state : m_widgetStates) {
        auto *tick = new BorvTickButton(m_rowHolder);
        tick->setChecked(state.checked);
        tick->setEnabled(state.enabled);
        if (state.hidden) {
            tick->hide();
        }
        m_widgetTicks << tick;
    }
    for (int pos = DOCK_POS_RIGHT_TOP; pos <= DOCK_POS_LEFT_BOTTOM; ++pos) {
        auto *tick = new BorvTickButton(m_rowHolder);
        // The group id, the enum value and the index in m_dockTicks are the same number, which
        // lets checkedId() be used directly as a corner.
        m_dockGroup->addButton(tick, pos);
        m_dockTicks << tick;
    }
    // DOCK_POS_NONE is -1 and no valid list index. With m_dockPos at 2, the third row (left top)
    // gets checked.
    if (m_dockPos != DOCK_POS_NONE) {
        m_dockTicks.at(m_dockPos)->setChecked(true);
    }
    SetRowTexts();
    // Connected once they hold the state the header kept, which the panel has already acted on.
    connect(m_widgetTicks.at(MINI_WIDGET_HOME_MODE), &QPushButton::toggled, m_panel,
            &DesktopWidgetPanel::SlotToggleHomeMode);
    if (m_adminTicks) {
        connect(m_widgetTicks.at(MINI_WIDGET_CLIENT_STATUS), &QPushButton::toggled, m_panel,
                &DesktopWidgetPanel::SlotToggleClientStatus);
        connect(m_widgetTicks.at(MINI_WIDGET_RESOURCE_MONITOR), &QPushButton::toggled, m_panel,
                &DesktopWidgetPanel::SlotToggleResourceMonitor);
    }
}

// Gives null for an index outside the array, so callers must test the result.
WidgetPanelHeader::TickState *WidgetPanelHeader::WidgetStateAt(int index)
{
    return index >= MINI_WIDGET_HOME_MODE && index <= MINI_WIDGET_RESOURCE_MONITOR ? &m_widgetStates[index]
                                                                                   : nullptr;
}

void WidgetPanelHeader::SetUnmadeTickChecked(int index, bool checked)
{
    TickState *state = WidgetStateAt(index);
    // toggled() fires on a change only, so an equal value must not reach the panel either.
    if (!state || state->checked == checked) {
        return;
    }
    // Stored before the panel is called, so that IsButtonChecked already gives the new value if
    // asked from within the slot.
    state->checked = checked;
    // As the made tick's toggled() would.
    if (index == MINI_WIDGET_HOME_MODE) {
        m_panel->SlotToggleHomeMode(checked);
    } else if (m_adminTicks && index == MINI_WIDGET_CLIENT_STATUS) {
        m_panel->SlotToggleClientStatus(checked);
    } else if (m_adminTicks && index == MINI_WIDGET_RESOURCE_MONITOR) {
        m_panel->SlotToggleResourceMonitor(checked);
    }
}

// Asked anew on each call; with no CMSInfo instance the server counts as not in failover.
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

// Does not make the rows: null means a bad index or rows not made yet. GetWidgetTick is the
// variant that makes them first.
BorvTickButton *WidgetPanelHeader::WidgetTickAt(int index) const
{
    return index >= 0 && index < m_widgetTicks.size() ? m_widgetTicks.at(index) : nullptr;
}

BorvTickButton *WidgetPanelHeader::GetWidgetTick(int index) const
{
    MakeRows();
    return WidgetTickAt(index);
}

BorvTickButton *WidgetPanelHeader::GetDockTick(int pos) const
{
    MakeRows();
    return pos >= 0 && pos < m_dockTicks.size() ? m_dockTicks.at(pos) : nullptr;
}

bool WidgetPanelHeader::IsPinned() const
{
    return m_pinBtn->isChecked();
}

// The button's checked state is the one store of the pinned flag. A changed value runs
// SlotTogglePin and saves the settings through toggled(); an equal value does neither.
void WidgetPanelHeader::SetPinned(const bool &pinned)
{
    m_pinBtn->setChecked(pinned);
}

int WidgetPanelHeader::GetSelectedDockPosId() const
{
    return m_dockBtn->isDown() ? CheckedDockPos() : -1;
}

// Both sources give -1 when no corner is chosen: m_dockPos as DOCK_POS_NONE, the group as its id
// for no checked button.
int WidgetPanelHeader::CheckedDockPos() const
{
    return m_dockTicks.isEmpty() ? m_dockPos : m_dockGroup->checkedId();
}

void WidgetPanelHeader::UncheckDockButton()
{
    m_dockPos = DOCK_POS_NONE;
    if (QAbstractButton *checked = m_dockGroup->checkedButton()) {
        // An exclusive group refuses to have its checked button unchecked, so exclusivity is
        // lifted for this one change.
        m_dockGroup->setExclusive(false);
        checked->setChecked(false);
        m_dockGroup->setExclusive(true);
    }
}

// Moves the panel itself, since checking a row from code emits no buttonClicked(). DOCK_POS_NONE
// undocks without moving, and a value outside the four corners changes no choice.
void WidgetPanelHeader::SetDockPos(MINI_WIDGET_DOCK_POS pos)
{
    if (pos == DOCK_POS_NONE) {
        UncheckDockButton();
    } else if (m_dockTicks.isEmpty() && pos >= DOCK_POS_RIGHT_TOP && pos <= DOCK_POS_LEFT_BOTTOM) {
        m_dockPos = pos;
        m_panel->MoveToDefaultPos(pos);
    } else if (QAbstractButton *button = m_dockGroup->button(pos)) {
        button->setChecked(true);
        m_panel->MoveToDefaultPos(pos);
    }
    SlotUpdateDockPosDownState();
}

bool WidgetPanelHeader::IsButtonChecked(const MINI_WIDGET_INDEX &index) const
{
    if (m_widgetTicks.isEmpty()) {
        return index >= MINI_WIDGET_HOME_MODE && index <= MINI_WIDGET_RESOURCE_MONITOR &&
               m_widgetStates[index].checked;
    }
    BorvTickButton *tick = WidgetTickAt(index);
    return tick && tick->isChecked();
}

void WidgetPanelHeader::SetButtonChecked(const MINI_WIDGET_INDEX &index, const bool &checked)
{
    // Failover forces every kind but the resource monitor to unchecked: asking for home mode with
    // true there stores false.
    const bool value = index == MINI_WIDGET_RESOURCE_MONITOR ? checked : checked && !IsFailover();
    if (m_widgetTicks.isEmpty()) {
        SetUnmadeTickChecked(index, value);
    } else if (BorvTickButton *tick = WidgetTickAt(index)) {
        tick->setChecked(value);
    }
}

void WidgetPanelHeader::SetButtonEnabled(const MINI_WIDGET_INDEX &index, const bool &enabled)
{
    const bool value = index == MINI_WIDGET_RESOURCE_MONITOR ? enabled : enabled && !IsFailover();
    if (m_widgetTicks.isEmpty()) {
        if (TickState *state = WidgetStateAt(index)) {
            state->enabled = value;
        }
    } else if (BorvTickButton *tick = WidgetTickAt(index)) {
        tick->setEnabled(value);
    }
}

void WidgetPanelHeader::RetranslateUi()
{
    m_addBtn->setToolTip(StrTable::LoadStr(StrTable::widget_select_widgets));
    m_pinBtn->setToolTip(StrTable::LoadStr(IsPinned() ? StrTable::widget_unpin : StrTable::widget_pin));
    m_dockBtn->setToolTip(StrTable::LoadStr(StrTable::widget_dock_position));
    // Rows not made yet take their texts when made.
    SetRowTexts();
}

void WidgetPanelHeader::SetRowTexts() const
{
    // The order must follow MINI_WIDGET_DOCK_POS, since the row's index picks the text: 0 is right
    // top, 3 is left bottom. While the lists are empty the loops do nothing.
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

// Unchecking a checked widget also makes the panel act on it, by the row's toggled() or by the
// direct call; one already unchecked is left alone.
void WidgetPanelHeader::SlotUncheckWidgetListMenu(MINI_WIDGET_INDEX Index)
{
    if (m_widgetTicks.isEmpty()) {
        SetUnmadeTickChecked(Index, false);
    } else if (BorvTickButton *tick = WidgetTickAt(Index)) {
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
    m_dockBtn->setDown(CheckedDockPos() != -1);
}

void WidgetPanelHeader::SlotTogglePin(bool blPinned)
{
    // The tooltip names what the next click will do, so a pinned panel offers to unpin.
    m_pinBtn->setToolTip(StrTable::LoadStr(blPinned ? StrTable::widget_unpin : StrTable::widget_pin));
    if (!blPinned) {
        m_panel->Show(nullptr);
    }
}

void WidgetPanelHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->globalPos();
        // Keeps the grabbed point under the cursor. Pressed at (500, 300) with the panel at (460,
        // 290), the offset is (40, 10); a move to (520, 310) then asks for (480, 300).
        m_dragOffset = event->globalPos() - m_panel->pos();
    }
    QWidget::mousePressEvent(event);
}

void WidgetPanelHeader::mouseMoveEvent(QMouseEvent *event)
{
    // Requires the left button alone; holding another with it pauses the drag. An offset of (-1,
    // -1) means that no drag is under way.
    if (event->buttons() == Qt::LeftButton && m_dragOffset != QPoint(-1, -1)) {
        emit SigDragHeader(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void WidgetPanelHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->globalPos() != m_pressPos) {
        // Undocked before SigReleaseHeader, so whoever handles that signal already finds no corner
        // chosen.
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
    // A plain QWidget subclass draws no style sheet background by itself; painting PE_Widget makes
    // the style do it.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
