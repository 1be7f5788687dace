#pragma once
// A menu row that opens a nested menu (BorvRightMenu) beside itself while the mouse is over it.
// The row is checkable and the nested menu follows its checked state. Entering the row closes
// the nested menus of its sibling rows; leaving it closes its own unless the mouse went onto
// that menu. A press on the row does nothing: it never becomes down, is never clicked and never
// closes the menu it sits in. GUI thread only.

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
    void UpdateBtnList(QList<QPushButton *> list);
    void RetranslateUi();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<BorvRightMenu> m_menu;
};
