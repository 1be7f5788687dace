#pragma once
// A menu row that opens a nested menu (BorvRightMenu) beside itself while the mouse is over it.
// The row is checkable and the nested menu follows its checked state. Entering the row closes
// the nested menus of its sibling rows; leaving it closes its own unless the mouse went onto
// that menu. A press on the row does nothing: it never becomes down, is never clicked and never
// closes the menu it sits in. The nested menu is made when the row first opens it or when it is
// asked for (GetMenu); rows handed in before wait, hidden and out of any window, and go in then
// as they would have gone in at once (a row hidden since stays hidden). GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/button/BorvBaseButton.h"

class BorvRightMenu;

class BorvRightMenuButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvRightMenuButton(QWidget *parent = nullptr);
    ~BorvRightMenuButton() override;

    void ShowMenu();
    void HideMenu();
    BorvRightMenu *GetMenu() const;
    // The nested menu if it was made, without making it.
    BorvRightMenu *MadeMenu() const;
    void UpdateBtnList(QList<QPushButton *> list);
    void RetranslateUi();

signals:
    // A row of the nested menu was clicked (as the menu's SigBtnClicked).
    void SigNestedBtnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    BorvRightMenu *EnsureMenu() const;

    mutable QPointer<BorvRightMenu> m_menu;
    mutable bool m_menuMade = false;
    // The rows handed in before the menu was made (null: a separator) and the window-less widget
    // that keeps them meanwhile.
    mutable QList<QPointer<QPushButton>> m_pendingRows;
    mutable QList<bool> m_pendingSeparators;
    mutable QWidget *m_rowHolder = nullptr;
};
