/*
 * Builds a side panel with a title bar, a list that gives way to an empty page, and a bar of door
 * buttons, and switches it between a folded and an expanded width. InitUi creates the parts and
 * must run before the other methods that touch them. The checked state of the expand button is the
 * single record of whether the panel is expanded: GetPanelWidth and SetBtnVisible both read it.
 * The shadows lie outside the layout and are placed by hand on each resize.
 */
#include "widget/logpanel/BorvLogPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

namespace BorvLogPanelFile {
const int kShadowSize = 4;
const int kToolBarHeight = 32;
const int kToolBtnSize = 30;
const int kExpandBtnSize = 23;

struct ToolButtonKind
{
    const char *icon;
    StrTable::StringID tooltip;
};

ToolButtonKind Kind(BUTTOM_BAR_BUTTON_TYPE type)
{
    switch (type) {
    case BUTTOM_BAR_BUTTON_LOCK:
        return {"icon_btn_lock", StrTable::axis_access_controller_manual_lock};
    case BUTTOM_BAR_BUTTON_UNLOCK:
        return {"icon_btn_unlock", StrTable::axis_access_controller_manual_unlock};
    case BUTTOM_BAR_BUTTON_ACCESS:
        return {"icon_btn_door", StrTable::axis_access_controller_manual_access};
    // The log button and any other type get the log icon, matching the default in GetToolButton.
    default:
        return {"icon_btn_log", StrTable::vtry_common_common_log};
    }
}

QString SkinColor(int module, int key, const char *fallback)
{
    Skin *skin = GetSkinInstance();
    const QColor color = skin ? skin->GetColor(module, key) : QColor();
    // Without a skin the colour is default-constructed and so invalid, which leads to the fallback
    // just as an invalid skin colour does.
    return color.isValid() ? color.name() : QString::fromLatin1(fallback);
}

QString SkinPath(int module, int key)
{
    Skin *skin = GetSkinInstance();
    return skin ? skin->GetPath(module, key) : QString();
}
}  // namespace BorvLogPanelFile

BorvLogPanel::BorvLogPanel(QWidget *parent, PANEL_TYPE type) : QWidget(parent), m_panelType(type) {}

BorvLogPanel::~BorvLogPanel()
{
    // Only ids above zero stand for a request to abort; each is then reset to 0.
    for (int *id : {&m_statusReqId, &m_operationReqId, &m_recReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = 0;
    }
}

// Call this once the derived object's constructor body has been reached: the slots connected by
// name are looked up in the object's class at that moment, and during the base constructor that
// would still be BorvLogPanel. A list delegate must also be set before the call.
void BorvLogPanel::InitUi()
{
    // The type selector also matches derived panels, but not the child widgets, which keep their
    // own backgrounds.
    setStyleSheet(QStringLiteral("BorvLogPanel{background-color: %1; }")
                      .arg(BorvLogPanelFile::SkinColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR,
                                                       "#F5F6FA")));
    setFixedWidth(kFoldedWidth);
    InitShadow();
    InitToolBar();
    InitLogList();
    InitTopBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_toolBar);
    // Comes last because it needs the lock button, the separators and the expand button.
    SetBtnVisible();
}

void BorvLogPanel::InitShadow()
{
    m_topShadow = new QWidget(this);
    // The shadow lies over other widgets, so clicks must pass through to them.
    m_topShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_topShadow->setStyleSheet(QStringLiteral("QWidget{background-image: url(%1);}")
                                   .arg(BorvLogPanelFile::SkinPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_TOP)));
    m_topShadow->setFixedHeight(BorvLogPanelFile::kShadowSize);
    m_sideShadow = new QWidget(this);
    m_sideShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sideShadow->setStyleSheet(
        QStringLiteral("QWidget{background-image: url(%1);}")
            .arg(BorvLogPanelFile::SkinPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_RIGHT)));
    m_sideShadow->setFixedWidth(BorvLogPanelFile::kShadowSize);
}

void BorvLogPanel::InitToolBar()
{
    m_toolBar = new QWidget(this);
    m_toolBar->setFixedHeight(BorvLogPanelFile::kToolBarHeight);
    // The leading dot limits the rule to objects that are exactly QWidget, so the buttons do not
    // get the border.
    m_toolBar->setStyleSheet(
        QStringLiteral(".QWidget{background-color: #F5F6FA; border: 1px solid %1}")
            .arg(BorvLogPanelFile::SkinColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_BORDER_COLOR, "#D8DCE0")));
    m_lockBtn = InitToolBtn(BUTTOM_BAR_BUTTON_LOCK, true);
    m_unlockBtn = InitToolBtn(BUTTOM_BAR_BUTTON_UNLOCK, true);
    m_accessBtn = InitToolBtn(BUTTOM_BAR_BUTTON_ACCESS, true);
    // Not checkable, because it opens a window and holds no state.
    m_logBtn = InitToolBtn(BUTTOM_BAR_BUTTON_LOG, false);
    for (int i = 0; i < 3; ++i) {
        // SetBtnVisible relies on these positions: 0 follows the lock button, 1 the unlock button,
        // and 2 stands before the log button.
        m_separators.append(GenSeparator());
    }
    auto *layout = new QHBoxLayout(m_toolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lockBtn, 1);
    layout->addWidget(m_separators.at(0));
    layout->addWidget(m_unlockBtn, 1);
    layout->addWidget(m_separators.at(1));
    layout->addWidget(m_accessBtn, 1);
    layout->addWidget(m_separators.at(2));
    layout->addWidget(m_logBtn, 1);
    RegBtnSignal();
}

BorvFlatButton *BorvLogPanel::InitToolBtn(BUTTOM_BAR_BUTTON_TYPE type, bool checkable)
{
    const BorvLogPanelFile::ToolButtonKind kind = BorvLogPanelFile::Kind(type);
    auto *button = new BorvFlatButton(m_toolBar);
    button->setFixedSize(BorvLogPanelFile::kToolBtnSize, BorvLogPanelFile::kToolBtnSize);
    button->setCheckable(checkable);
    button->setToolTip(StrTable::LoadStr(kind.tooltip));
    // Here arg fills only the numbered %1 and leaves %x for GetImageDprReplacedPath below. A
    // pressed lock button, for instance, uses icon_btn_lock_3.png. The disabled rule must stay
    // last: a disabled button that is checked matches both rules with equal weight, and the later
    // one wins.
    const QString sheet =
        QStringLiteral("QPushButton{background-repeat:no-repeat; background-color: transparent; border: 0px; "
                       "padding: 0px; outline: none;}"
                       "QPushButton:!checked{background-image: url(:/ux/images/%x/dooracess/%1_1.png);}"
                       "QPushButton:!checked:hover:!pressed{background-image: url(:/ux/images/%x/dooracess/%1_2.png);}"
                       "QPushButton:!checked:pressed{background-image: url(:/ux/images/%x/dooracess/%1_3.png);}"
                       "QPushButton:checked{background-image: url(:/ux/images/%x/dooracess/%1_3.png);}"
                       "QPushButton:disabled{background-image: url(:/ux/images/%x/dooracess/%1_4.png);}")
            .arg(QString::fromLatin1(kind.icon));
    button->setStyleSheet(DpiUtils::GetImageDprReplacedPath(sheet, 0));
    return button;
}

QWidget *BorvLogPanel::GenSeparator()
{
    auto *separator = new QWidget(m_toolBar);
    separator->setFixedWidth(2);
    // The separator is itself a plain QWidget inside the tool bar, so it has to cancel the border
    // set there.
    separator->setStyleSheet(QStringLiteral("QWidget{background: url(%1separator.png) no-repeat; border: 0px;}")
                                 .arg(DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/dooracess/"), 0)));
    return separator;
}

void BorvLogPanel::RegBtnSignal()
{
    m_btnGroup = new QButtonGroup(this);
    // Starts non-exclusive so that no operation need be checked; SetBtnChecked switches this as
    // required.
    m_btnGroup->setExclusive(false);
    // The derived panel provides these slots; the connection is by name so that the base stays
    // free of the door and intercom code.
    connect(m_logBtn, SIGNAL(clicked(bool)), this, SLOT(SlotOpenLogWindow()));
    for (BorvFlatButton *button : {m_lockBtn, m_unlockBtn, m_accessBtn}) {
        // clicked is sent for the user's clicks and not for setChecked, so SetBtnChecked can show
        // a state without starting an operation.
        connect(button, SIGNAL(clicked(bool)), this, SLOT(SlotOperation()));
    }
    // The ids are the OPERATION_TYPE values, so a button's operation can be read from the group.
    // The log button stays outside it.
    m_btnGroup->addButton(m_lockBtn, OPERATION_LOCK);
    m_btnGroup->addButton(m_unlockBtn, OPERATION_UNLOCK);
    m_btnGroup->addButton(m_accessBtn, OPERATION_ACCESS);
}

void BorvLogPanel::InitLogList()
{
    m_listView = new BorvListView(this);
    m_listModel = new QStandardItemModel(this);
    m_listView->setModel(m_listModel);
    // The delegate is optional; without one the view keeps what it has.
    if (m_listDelegate) {
        m_listView->SetItemDelegate(m_listDelegate);
        m_listDelegate->SetListView(m_listView);
    }
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayRec()), this);
    m_emptyWidget = new BorvEmptyWidget(this, StrTable::smartsearch_no_item_list);
    m_stack = new QStackedWidget(this);
    // The first page added becomes the current one, so the panel starts empty until
    // ShowEmptyStyle(false) is called.
    m_stack->addWidget(m_emptyWidget);
    m_stack->addWidget(m_listView);
}

void BorvLogPanel::InitTopBar()
{
    m_titleBar = new LogPanelTitleBar(this);
    m_expandBtn = new BorvFlatButton(m_titleBar);
    m_expandBtn->setCheckable(true);
    m_expandBtn->setFixedSize(BorvLogPanelFile::kExpandBtnSize, BorvLogPanelFile::kExpandBtnSize);
    const QString root = QStringLiteral(":/ux/images/%x/categorypage/");
    const QString sheet =
        QStringLiteral("QPushButton{padding: 0px; outline: none;}"
                       "QPushButton:checked{border-image: url(%1tab_collapse_right_normal.png);}"
                       "QPushButton:checked:hover:!pressed{border-image: url(%1tab_collapse_right_hover.png);}"
                       "QPushButton:checked:pressed{border-image: url(%1tab_collapse_right_pressed.png);}"
                       "QPushButton:checked:disabled{border-image: url(%1tab_collapse_right_disabled.png);}"
                       "QPushButton:!checked{border-image: url(%1tab_expand_left_normal.png);}"
                       "QPushButton:!checked:hover:!pressed{border-image: url(%1tab_expand_left_hover.png);}"
                       "QPushButton:!checked:pressed{border-image: url(%1tab_expand_left_pressed.png);}"
                       "QPushButton:!checked:disabled{border-image: url(%1tab_expand_left_disabled.png);}")
            .arg(root);
    m_expandBtn->setStyleSheet(DpiUtils::GetImageDprReplacedPath(sheet, 0));
    m_statusLight = new BreathingLight(m_titleBar);
    m_titleBar->AddToInfoBar(m_expandBtn, 0);
    m_titleBar->AddToInfoBar(m_statusLight, 1);
    m_titleBar->SetRightLayoutMargins(0, 0, 0, 0);
    m_titleBar->DisableStyleChange();
    // toggled also fires when ExpandPanel changes the button, so SigExpandPanel reports changes
    // made by code as well as by clicks.
    connect(m_expandBtn, &QAbstractButton::toggled, this, &BorvLogPanel::SigExpandPanel);
}

int BorvLogPanel::GetPanelWidth() const
{
    // Before InitTopBar has made the button, the panel counts as folded.
    return m_expandBtn && m_expandBtn->isChecked() ? kExpandedWidth : kFoldedWidth;
}

void BorvLogPanel::ExpandPanel(bool expand)
{
    // The button is set first because the calls below read its state. When this runs in answer to
    // SigExpandPanel the button already has the wanted state, so the signal is not sent again.
    if (m_expandBtn->isChecked() != expand) {
        m_expandBtn->setChecked(expand);
    }
    m_titleBar->SetTitleVisible(expand);
    m_emptyWidget->SetContentVisible(expand);
    SetBtnVisible();
    setFixedWidth(GetPanelWidth());
    // The new width can move the button away from the pointer, and the hover image would otherwise
    // stay until the next mouse event.
    m_expandBtn->setAttribute(Qt::WA_UnderMouse, false);
}

// Expanded, all four buttons show. Folded, only the useful one of lock and unlock shows, beside
// access: with lock checked that leaves unlock, separator 1 and access. Each separator shares the
// condition of its button, so none is left without a neighbour.
void BorvLogPanel::SetBtnVisible()
{
    const bool expanded = m_expandBtn && m_expandBtn->isChecked();
    const bool locked = m_lockBtn->isChecked();
    m_lockBtn->setVisible(expanded || !locked);
    m_unlockBtn->setVisible(expanded || locked);
    m_logBtn->setVisible(expanded);
    m_separators.at(0)->setVisible(expanded || !locked);
    m_separators.at(1)->setVisible(expanded || locked);
    m_separators.at(2)->setVisible(expanded);
}

void BorvLogPanel::SetBtnChecked(OPERATION_TYPE op)
{
    // An exclusive group refuses to uncheck its checked button, so it must be non-exclusive for
    // OPERATION_NONE to clear all three. Otherwise the group does the clearing: going from lock to
    // unlock, unchecking lock is refused, and checking unlock then releases it.
    m_btnGroup->setExclusive(op != OPERATION_NONE);
    m_lockBtn->setChecked(op == OPERATION_LOCK);
    m_unlockBtn->setChecked(op == OPERATION_UNLOCK);
    m_accessBtn->setChecked(op == OPERATION_ACCESS);
    // Setting the buttons from code sends no clicked signal, and a folded panel may now have to
    // swap lock and unlock.
    SetBtnVisible();
}

void BorvLogPanel::ShowEmptyStyle(bool empty)
{
    // The cast gives both branches one common pointer type.
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_emptyWidget) : m_listView);
}

BorvFlatButton *BorvLogPanel::GetToolButton(BUTTOM_BAR_BUTTON_TYPE type) const
{
    switch (type) {
    case BUTTOM_BAR_BUTTON_LOCK:
        return m_lockBtn;
    case BUTTOM_BAR_BUTTON_UNLOCK:
        return m_unlockBtn;
    case BUTTOM_BAR_BUTTON_ACCESS:
        return m_accessBtn;
    default:
        return m_logBtn;
    }
}

void BorvLogPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass that paints itself must draw this primitive for its style sheet
    // background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvLogPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Qt passes a resize to the layout before this handler, so the tool bar already has its new
    // position.
    UpdateShadowPos();
}

void BorvLogPanel::UpdateShadowPos()
{
    // A resize can arrive before InitUi has built the parts. The top shadow needs no check of its
    // own, as InitShadow makes it before the side one.
    if (!m_sideShadow || !m_toolBar) {
        return;
    }
    m_sideShadow->resize(m_sideShadow->width(), height());
    m_sideShadow->setGeometry(0, 0, m_sideShadow->width(), height());
    // Sits directly above the tool bar: with the bar at y 568 and a shadow of 4, it starts at 564.
    m_topShadow->setGeometry(0, m_toolBar->y() - BorvLogPanelFile::kShadowSize, width(), m_topShadow->height());
    // The shadows were created before the widgets they fall on, and later siblings are stacked
    // above earlier ones.
    m_sideShadow->raise();
    m_topShadow->raise();
}
