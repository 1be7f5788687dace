#pragma once
// A context-menu entry that opens a sub-menu at its top-right corner while the pointer is on it
// (closing the sub-menus of its sibling entries). A click in the sub-menu closes the sub-menu
// and, through SigSubMenuItemClicked, the menu that holds this entry. GUI thread only.

#include <QPointer>

#include "widget/menu/BorvAction.h"

class BorvContextMenu;

class BorvMenuAction : public BorvAction
{
    Q_OBJECT
public:
    BorvMenuAction(QWidget *parent, StrTable::StringID id, QWidget *reference, BorvContextMenu *subMenu);

    BorvContextMenu *GetMenu() const;
    void ShowMenu();
    void HideMenu();

signals:
    void SigSubMenuItemClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointer<BorvContextMenu> m_menu;
};
