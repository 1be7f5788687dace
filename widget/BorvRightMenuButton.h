#pragma once
// A menu row that opens a nested menu (BorvRightMenu) beside itself while the mouse is over it.
// The row is checkable and the nested menu follows its checked state. Entering the row closes
// the nested menus of its sibling rows; leaving it closes its own unless the mouse went onto
// that menu. A press on the row does nothing: it never becomes down, is never clicked and never
// closes the menu it sits in. The nested menu is made when first asked for or opened (rows
// handed in before wait in a hidden holder, see BorvPendingMenuRows). GUI thread
// only.

#include <QList>
#include <QPointer>

#include "widget/BorvBaseButton.h"
#include "widget/BorvPendingMenuRows.h"

class BorvRightMenu;

class BorvRightMenuButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvRightMenuButton(QWidget *parent = nullptr);

    void ShowMenu();
    void HideMenu();
    BorvRightMenu *GetMenu() const;
    bool IsMenuMade() const { return m_menuMade; }
    void UpdateBtnList(QList<QPushButton *> list);
    void RetranslateUi();

signals:
    // A row of the nested menu was clicked (the menu holding this row closes on it).
    void SigMenuBtnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    BorvRightMenu *EnsureMenu() const;

    mutable QPointer<BorvRightMenu> m_menu;
    mutable bool m_menuMade = false;
    mutable BorvPendingMenuRows m_pendingRows;
};
