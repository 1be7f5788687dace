#include "apps/liveview/LiveviewPanel.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>

#include "skin/Skin.h"

LiveviewPanel::LiveviewPanel(QWidget *parent) : BorvPanel(parent)
{
    m_Content = new QWidget(GetBodyWidget());
    m_Column = new QVBoxLayout(m_Content);
    m_Column->setContentsMargins(0, SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_TOP), 0,
                                 SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_MARGIN_BOTTOM));
    m_Column->setSpacing(SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::PANEL_SPACING));
}

int LiveviewPanel::SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

void LiveviewPanel::Finish(bool lazy)
{
    SetContentWidget(m_Content);
    if (!lazy) {
        SetCollapse(true, true);
        return;
    }
    // It stays collapsed at open (the control panel never expands it by itself), so it is set
    // collapsed without the slide, which would show an empty body.
    SetCollapse(true, false);
    connect(GetHeaderBtn(), &QAbstractButton::toggled, this, [this](bool collapsed) {
        if (!collapsed) {
            MakeWidgets();
        }
    });
}

void LiveviewPanel::ShowMade(std::initializer_list<QWidget *> widgets)
{
    if (m_Content->isVisible()) {
        for (QWidget *widget : widgets) {
            widget->show();
        }
    }
    adjustSize();
}
