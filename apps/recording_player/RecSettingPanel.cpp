#include "apps/recording_player/RecSettingPanel.h"

#include <QPainter>
#include <QStyleOption>

#include "player/BorvPlayerLayoutPanel.h"
#include "widget/window/MainDialogBase.h"

namespace RecSettingPanelFile {
constexpr int kInset = 10;
}  // namespace RecSettingPanelFile

RecSettingPanel::RecSettingPanel(QWidget *dependent, BorvPlayerLayoutPanel *panel)
    : BorvFloatMenu(dependent), m_panel(panel)
{
}

void RecSettingPanel::AdjustPos()
{
    using namespace RecSettingPanelFile;
    QWidget *parent = parentWidget();
    if (!m_panel || !parent) {
        return;
    }
    // Through the main dialog's coordinates, as every floating widget of the desktop is placed;
    // global coordinates stand in when there is none.
    const QPoint corner = m_panel->mapToGlobal(QPoint(m_panel->width() - 1, m_panel->height() - 1));
    MainDialogBase *main = MainDialogBase::GetInstance();
    QPoint inMain = main ? main->mapFromGlobal(corner) : corner;
    inMain -= QPoint(width() - 1 + kInset, height() - 1 + kInset);
    const QPoint global = main ? main->mapToGlobal(inMain) : inMain;
    move(parent->mapFromGlobal(global));
}

void RecSettingPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
