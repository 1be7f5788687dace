#include "widget/menu/BorvFloatMenu.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/MainDialogBase.h"

BorvFloatMenu::BorvFloatMenu(QWidget *dependent) : QWidget(nullptr)
{
    SetDependentWidget(dependent);
    hide();
    m_anchor = dependent ? dependent : static_cast<QWidget *>(MainDialogBase::GetInstance());
    if (!m_anchor) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Floating menu without a widget or a main dialog");
        return;
    }
    if (dependent && !dependent->window()->isVisible()) {
        // Bound to a widget, the menu joins the widget's window when the widget or the menu is
        // first shown: the window is usually still being built (each new top would move and
        // restyle the menu's whole tree), and a hidden menu inside it would be styled with it.
        m_followPending = true;
        return;
    }
    FollowAnchorWindow();
}

BorvFloatMenu::~BorvFloatMenu() = default;

void BorvFloatMenu::setVisible(bool visible)
{
    if (visible && m_followPending && m_anchor) {
        FollowAnchorWindow();
    }
    QWidget::setVisible(visible);
}

void BorvFloatMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        // Placed by its owner or by FollowAnchorWindow: nothing left to join.
        m_followPending = false;
    }
    QWidget::changeEvent(event);
}

void BorvFloatMenu::FollowAnchorWindow()
{
    QWidget *window = m_anchor->window();
    setParent(window);
    if (window != MainDialogBase::GetInstance()) {
        m_topWindowListener = new BorvListener(window);
        connect(m_topWindowListener, &BorvListener::SigParentChangedListened, this,
                &BorvFloatMenu::SlotTopWidgetParentChanged);
    }
}

void BorvFloatMenu::SlotTopWidgetParentChanged(QWidget *, QEvent *)
{
    if (m_topWindowListener) {
        m_topWindowListener->deleteLater();
        m_topWindowListener = nullptr;
    }
    if (m_anchor && m_followAnchorWindow) {
        FollowAnchorWindow();
    }
}

void BorvFloatMenu::SetFollowAnchorWindow(bool follow)
{
    m_followAnchorWindow = follow;
}

void BorvFloatMenu::SetDependentWidget(QWidget *widget)
{
    if (!widget) {
        return;
    }
    m_dependentButton = qobject_cast<QPushButton *>(widget);
    if (m_dependentButton) {
        if (m_dependentButton->isCheckable()) {
            connect(m_dependentButton.data(), &QAbstractButton::toggled, this, &BorvFloatMenu::SlotBtnChecked);
        } else {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Button is not checkable");
        }
    }
    auto *listener = new BorvListener(widget);
    connect(widget, &QObject::destroyed, this, [this]() {
        if (parentWidget()) {
            deleteLater();
        } else {
            // Never shown, the menu has no parent to take it along: it goes with its widget.
            delete this;
        }
    });
    connect(listener, &BorvListener::SigShowListened, this, [this]() {
        if (m_followPending && m_anchor) {
            FollowAnchorWindow();
        }
    });
    connect(listener, &BorvListener::SigHideListened, this, &BorvFloatMenu::SlotHide);
    connect(listener, &BorvListener::SigEnableChangedListened, this, &BorvFloatMenu::SlotEnableChange);
}

QPushButton *BorvFloatMenu::GetDependentButton() const
{
    return m_dependentButton;
}

QWidget *BorvFloatMenu::GetAnchorWidget() const
{
    return m_anchor;
}

void BorvFloatMenu::SetVisible(bool visible)
{
    if (visible != isHidden()) {
        return;
    }
    if (m_dependentButton) {
        m_dependentButton->setChecked(visible);
    } else {
        setVisible(visible);
    }
}

void BorvFloatMenu::SlotBtnChecked(bool blToggled)
{
    setVisible(blToggled);
}

void BorvFloatMenu::SlotHide()
{
    SetVisible(false);
}

void BorvFloatMenu::SlotEnableChange(QWidget *pWidget, QEvent *)
{
    if (pWidget && !pWidget->isEnabled()) {
        SetVisible(false);
    }
}

void BorvFloatMenu::HandleEvent(QEvent *event)
{
    // Presses on the on-screen keyboard type into a field: they never close a menu.
    BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance();
    if (!event || (keyboard && keyboard->IsUnderMouse())) {
        return;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        SetVisible(IsUnderMouse(static_cast<QMouseEvent *>(event)->screenPos().toPoint()));
        break;
    default:
        break;
    }
}

bool BorvFloatMenu::IsUnderMouse(const QPoint &globalPos)
{
    const QWidget *parent = parentWidget();
    if (geometry().contains(parent ? parent->mapFromGlobal(globalPos) : globalPos)) {
        return true;
    }
    if (m_dependentButton) {
        const QWidget *buttonParent = m_dependentButton->parentWidget();
        return m_dependentButton->geometry().contains(buttonParent ? buttonParent->mapFromGlobal(globalPos)
                                                                   : globalPos);
    }
    return false;
}

bool BorvFloatMenu::ShowUnderKbd()
{
    return true;
}

void BorvFloatMenu::AdjustPos()
{
    if (m_dependentButton) {
        MoveToBottomLeft(m_dependentButton);
    }
}

void BorvFloatMenu::MoveToBottomLeft(QWidget *widget)
{
    QWidget *parent = parentWidget();
    if (!widget || !parent) {
        return;
    }
    const QPoint anchor = parent->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    QRect bounds = parent->rect();
    MainDialogBase *mainDialog = MainDialogBase::GetInstance();
    if (parent == mainDialog) {
        // Off every screen the main dialog's own rectangle bounds the menu.
        if (ScreenBaseIf *screen = mainDialog->GetScreenByGlbPos(QCursor::pos())) {
            bounds = screen->GetDesktopRect();
        }
    }
    setMaximumSize(bounds.width(), bounds.height());

    const Skin *skin = GetSkinInstance();
    int x = anchor.x();
    if (x > bounds.right() - width()) {
        x = bounds.right() - width();
    }
    if (x < bounds.left()) {
        x = bounds.left();
    }
    const int y = PopupTop(bounds, anchor.y(), widget->height(), height(),
                           skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FLOATMENU_POPUP_MARGIN),
                           skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::POPUP_MARGIN_TOP));
    move(x, y);
}

int BorvFloatMenu::PopupTop(const QRect &bounds, int anchorTop, int anchorHeight, int height, int gapBelow,
                            int gapAbove)
{
    int y = anchorTop + anchorHeight + gapBelow;
    if (y + height > bounds.bottom()) {
        const int above = anchorTop - gapAbove - height;
        y = above < bounds.top() ? bounds.bottom() - height : above;
    }
    return qMax(y, bounds.top());
}

void BorvFloatMenu::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvFloatMenu::showEvent(QShowEvent *event)
{
    if (MainDialogBase *mainDialog = MainDialogBase::GetInstance()) {
        mainDialog->SetFloatMenu(this);
    }
    AdjustPos();
    raise();
    BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance();
    if (keyboard && !keyboard->isHidden() && ShowUnderKbd()) {
        keyboard->raise();
    }
    QWidget::showEvent(event);
}

void BorvFloatMenu::hideEvent(QHideEvent *event)
{
    if (MainDialogBase *mainDialog = MainDialogBase::GetInstance()) {
        mainDialog->RemoveFloatMenu(this);
    }
    QWidget::hideEvent(event);
    emit SigFloatMenuHide();
}
