#pragma once
// The key-layout menu of the on-screen keyboard window, opened from its header's option button:
// a title and three exclusive ticks (QWERTY, QWERTZ, AZERTY). Opening it ticks the layout saved
// for the user; choosing one closes it and reports the layout. Unlike other floating menus, a
// press on the keyboard itself closes it. GUI thread only.

#include "widget/keyboard/WidgetKeyboard.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/mixin/BorvAbortable.h"

class BorvTickButton;
class QButtonGroup;
class QLabel;

class KbdMenu : public BorvFloatMenu, public BorvAbortable
{
    Q_OBJECT
public:
    explicit KbdMenu(QWidget *dependent);

    void Select(KbdLayoutMode mode);
    BorvTickButton *GetTickButton(KbdLayoutMode mode, const QString &text, bool checked);
    void RetranslateUi();
    void Abort() override;
    void HandleEvent(QEvent *event) override;
    QButtonGroup *GetButtonGroup() const { return m_group; }
    QLabel *GetTitle() const { return m_title; }

signals:
    void SigBtnClicked(KbdLayoutMode Mode);

public slots:
    void SlotBtnClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QButtonGroup *m_group = nullptr;
};
