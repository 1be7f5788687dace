/*
 * Offers the keyboard layouts as an exclusive group of tick buttons under a title. Each button's
 * id in the group is its KbdLayoutMode, so the checked id is the chosen layout and is sent out
 * with SigBtnClicked after a click. The tick is set again from the configuration at every show,
 * and mouse events passed to HandleEvent decide whether the menu stays open.
 */
#include "widget/keyboard/KbdMenu.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvTickButton.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/shadow/BorvWidgetShadow.h"

KbdMenu::KbdMenu(QWidget *dependent) : BorvFloatMenu(dependent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 4);
    layout->setSpacing(0);
    new BorvWidgetShadow(this);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::NoFocus);

    const int lineHeight =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::LINE_HEIGHT);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_title->setFixedHeight(lineHeight);
    layout->addWidget(m_title);
    layout->addWidget(new BorvMenuSeparator(this));

    // The group must exist before the first GetTickButton call, which adds its button to it. Just
    // one of the three calls passes true, as the group allows a single tick.
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    layout->addWidget(GetTickButton(KBD_LAYOUT_QWERTY, QStringLiteral("QWERTY"), true));
    layout->addWidget(GetTickButton(KBD_LAYOUT_QWERTZ, QStringLiteral("QWERTZ"), false));
    layout->addWidget(GetTickButton(KBD_LAYOUT_AZERTY, QStringLiteral("AZERTY"), false));
    RetranslateUi();
}

BorvTickButton *KbdMenu::GetTickButton(KbdLayoutMode mode, const QString &text, bool checked)
{
    auto *button = new BorvTickButton(this);
    button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    button->setFixedHeight(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_KBD_WINDOW, SKIN_BORV_KBD_WINDOW::LINE_HEIGHT));
    button->setCursor(GetCursor(CURSOR_POINTING_HAND));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    button->setChecked(checked);
    button->setText(text);
    m_group->addButton(button, mode);
    // clicked is not emitted by setChecked, so Select can move the tick without announcing a new
    // layout.
    connect(button, &QAbstractButton::clicked, this, &KbdMenu::SlotBtnClicked);
    return button;
}

// A mode without a button leaves the tick where it is. Otherwise the exclusive group unchecks the
// former button by itself.
void KbdMenu::Select(KbdLayoutMode mode)
{
    if (QAbstractButton *button = m_group->button(mode)) {
        button->setChecked(true);
    }
}

void KbdMenu::RetranslateUi()
{
    m_title->setText(StrTable::LoadStr(StrTable::vtry_privilege_layout));
}

void KbdMenu::Abort()
{
    hide();
}

// The button's state changes before clicked is emitted, so checkedId() is already the new choice.
// Clicking the layout that is ticked already sends the signal as well.
void KbdMenu::SlotBtnClicked()
{
    SetVisible(false);
    emit SigBtnClicked(static_cast<KbdLayoutMode>(m_group->checkedId()));
}

void KbdMenu::HandleEvent(QEvent *event)
{
    // No exception for the keyboard window: a press on a key closes this menu.
    if (!event) {
        return;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Uses the global position, and plain moves count as well as presses: the menu closes
            // as soon as the mouse is found outside, without a click.
            SetVisible(IsUnderMouse(static_cast<QMouseEvent *>(event)->screenPos().toPoint()));
            break;
        default:
            break;
    }
}

void KbdMenu::showEvent(QShowEvent *event)
{
    BorvFloatMenu::showEvent(event);
    // Replaces the QWERTY tick from the constructor, and picks up a layout changed since the menu
    // was last open.
    Select(WidgetKeyboard::GetKbdLayoutFromConf());
    raise();
}
