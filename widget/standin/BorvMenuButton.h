#pragma once
// Stand-in: the drop-down button of the widget kit. Replaced by the menu button of the widget
// kit's menu buttons (skinned drop-down types, the kit's floating menu and its placement). This
// one opens a plain pop-up under itself listing the entry buttons (a null entry is a separator
// line); a click on an entry closes the pop-up.

#include <QList>
#include <QPointer>
#include <QPushButton>

class QFrame;

class BorvMenuButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvMenuButton(QWidget *parent = nullptr);

    // Replaces the entries; the buttons move into the pop-up.
    void UpdateBtnList(const QList<QPushButton *> &buttons);
    void SetDropDownType(int type) { m_dropDownType = type; }
    QFrame *GetMenu() const { return m_menu; }
    void ShowMenu();

private:
    int m_dropDownType = 0;
    QFrame *m_menu;
    QList<QPointer<QPushButton>> m_entries;
};
