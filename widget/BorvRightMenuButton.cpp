/*
 * Drives a nested menu through the row's checked state: the mouse handlers check or uncheck the
 * row, and toggled() does the opening and closing. EnsureMenu() is the one place that makes the
 * menu, whether the first check or a call of GetMenu() asks for it. Until then UpdateBtnList()
 * stores rows in m_pendingRows; afterwards it passes them straight to the menu.
 */
#include "widget/BorvRightMenuButton.h"

#include <QCursor>
#include <QLayout>
#include <QMouseEvent>

#include "widget/BorvRightMenu.h"

BorvRightMenuButton::BorvRightMenuButton(QWidget *parent) : BorvBaseButton(parent, false)
{
    setCheckable(true);
    // The menu binds itself to toggled() when made; the first opening makes it and opens it.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && !m_menuMade) {
            BorvRightMenu *menu = EnsureMenu();
            // A slot connected while toggled() is being sent is not called for that same signal,
            // so the new menu is told directly.
            if (menu && isChecked() && !menu->isVisible()) {
                menu->SlotBtnChecked(true);
            }
        }
    });
}

BorvRightMenu *BorvRightMenuButton::EnsureMenu() const
{
    if (m_menuMade) {
        return m_menu;
    }
    // Set before the menu is built, so that a nested call gets the still null m_menu instead of
    // making a second menu. The flag outlives the menu: once that is deleted, the result stays
    // null.
    m_menuMade = true;
    auto *self = const_cast<BorvRightMenuButton *>(this);
    m_menu = new BorvRightMenu(self);
    connect(m_menu.data(), &BorvMenu::SigBtnClicked, self, &BorvRightMenuButton::SigMenuBtnClicked);
    m_pendingRows.HandTo(m_menu);
    return m_menu;
}

void BorvRightMenuButton::ShowMenu()
{
    setChecked(true);
}

void BorvRightMenuButton::HideMenu()
{
    setChecked(false);
}

BorvRightMenu *BorvRightMenuButton::GetMenu() const
{
    return EnsureMenu();
}

void BorvRightMenuButton::UpdateBtnList(QList<QPushButton *> list)
{
    if (!m_menuMade) {
        m_pendingRows.Set(list);
        return;
    }
    if (m_menu) {
        m_menu->UpdateBtnList(list);
    }
}

void BorvRightMenuButton::RetranslateUi()
{
}

void BorvRightMenuButton::enterEvent(QEvent *event)
{
    if (QWidget *parent = parentWidget(); parent && parent->layout()) {
        QLayout *layout = parent->layout();
        for (int i = 0; i < layout->count(); ++i) {
            auto *sibling = qobject_cast<BorvRightMenuButton *>(layout->itemAt(i)->widget());
            if (sibling && sibling != this) {
                sibling->HideMenu();
            }
        }
    }
    if (isEnabled()) {
        ShowMenu();
    }
    BorvBaseButton::enterEvent(event);
}

void BorvRightMenuButton::leaveEvent(QEvent *event)
{
    if (m_menu) {
        QWidget *menuParent = m_menu->parentWidget();
        const QPoint cursor = menuParent ? menuParent->mapFromGlobal(QCursor::pos()) : QCursor::pos();
        if (!m_menu->geometry().contains(cursor)) {
            HideMenu();
        }
    }
    BorvBaseButton::leaveEvent(event);
}

void BorvRightMenuButton::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
}
