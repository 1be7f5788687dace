#include "widget/menu/BorvMenuAction.h"

#include <QCursor>

#include "widget/menu/BorvContextMenu.h"

BorvMenuAction::BorvMenuAction(QWidget *parent, StrTable::StringID id, QWidget *reference, BorvContextMenu *subMenu)
    : BorvAction(parent, id, false, reference), m_menu(subMenu)
{
    if (m_menu) {
        m_menu->SetMenuAction(this);
        connect(m_menu.data(), &BorvContextMenu::SigMenuItemClicked, this, &BorvMenuAction::SigSubMenuItemClicked);
    }
}

BorvContextMenu *BorvMenuAction::GetMenu() const
{
    return m_menu;
}

void BorvMenuAction::ShowMenu()
{
    if (m_menu) {
        m_menu->ShowByPos(mapToGlobal(QPoint(width(), 0)), nullptr);
    }
}

void BorvMenuAction::HideMenu()
{
    if (m_menu) {
        m_menu->SetVisible(false);
    }
}

void BorvMenuAction::enterEvent(QEvent *event)
{
    BorvAction::enterEvent(event);
    if (QWidget *column = parentWidget()) {
        const auto siblings = column->findChildren<BorvMenuAction *>(QString(), Qt::FindDirectChildrenOnly);
        for (BorvMenuAction *sibling : siblings) {
            if (sibling != this) {
                sibling->HideMenu();
            }
        }
    }
    if (isEnabled()) {
        ShowMenu();
    }
}

void BorvMenuAction::leaveEvent(QEvent *event)
{
    BorvAction::leaveEvent(event);
    if (!m_menu) {
        return;
    }
    const QWidget *menuParent = m_menu->parentWidget();
    const QPoint cursor = menuParent ? menuParent->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    if (!m_menu->geometry().contains(cursor)) {
        HideMenu();
    }
}
