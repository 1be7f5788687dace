#pragma once
// A menu row that opens a nested menu (BorvRightMenu) beside itself while the mouse is over it.
// The row is checkable and the nested menu follows its checked state. Entering the row closes
// the nested menus of its sibling rows; leaving it closes its own unless the mouse went onto
// that menu. A press on the row does nothing: it never becomes down, is never clicked and never
// closes the menu it sits in. The nested menu is made at the first check or when asked for
// (GetMenu): the rows handed in before wait, hidden, under the row. GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/BorvBaseButton.h"

class BorvRightMenu;

class BorvRightMenuButton : public BorvBaseButton
{
    Q_OBJECT
public:
    explicit BorvRightMenuButton(QWidget *parent = nullptr);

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
    // Rows handed in before the menu was made (null for a separator), and their hidden parent.
    mutable QList<QPointer<QPushButton>> m_pendingRows;
    mutable QList<bool> m_pendingSeparators;
    mutable QWidget *m_rowHolder = nullptr;
};
