#pragma once
// A pop-up panel of the recording player that sits in the bottom-right corner of the player
// layout panel, 10 px inside it, wherever that panel is on the screens. The player has two: the
// settings panel (bound to the checkable settings button, which opens and closes it) and the
// image enhancement panel (bound to the window). It places itself each time it shows; once the
// layout panel is gone it stays where it is. Its look (no border, #DFDFDF) comes from the
// application style sheet, which its paintEvent lets apply. GUI thread only.

#include <QPointer>

#include "widget/menu/BorvFloatMenu.h"

class BorvPlayerLayoutPanel;

class RecSettingPanel : public BorvFloatMenu
{
    Q_OBJECT
public:
    RecSettingPanel(QWidget *dependent, BorvPlayerLayoutPanel *panel);

    void AdjustPos() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<BorvPlayerLayoutPanel> m_panel;
};
