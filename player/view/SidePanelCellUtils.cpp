/*
 * Assembles a cell's nested boxes, and later changes the panel's width in a single relayout. No
 * state is kept between the two steps; the caller learns of a new width only through its callback.
 */
#include "player/view/SidePanelCellUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "widget/logpanel/BorvLogPanel.h"

void SidePanelCellUtils::InitLayout(QWidget *cell, QWidget *infoBar, QWidget *player, BorvLogPanel *panel)
{
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *video = new QVBoxLayout();
    video->setContentsMargins(0, 0, 0, 0);
    video->setSpacing(0);
    video->addWidget(infoBar);
    video->addWidget(player);
    layout->addLayout(video, 1);
    auto *separator = new QWidget(cell);
    separator->setFixedWidth(2);
    Skin *skin = GetSkinInstance();
    // Without a skin, or with a skin colour that is not valid, the separator falls back to
    // #F5F6FA.
    const QColor color = skin ? skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR) : QColor();
    separator->setStyleSheet(QStringLiteral("QWidget{background-color: %1; }")
                                 .arg(color.isValid() ? color.name() : QStringLiteral("#F5F6FA")));
    layout->addWidget(separator);
    layout->addWidget(panel);
}

void SidePanelCellUtils::ExpandPanel(QWidget *cell, BorvLogPanel *panel, bool expand,
                                     const std::function<void(int)> &widthChanged)
{
    const int before = panel->width();
    QLayout *layout = cell->layout();
    if (layout) {
        layout->setEnabled(false);
    }
    panel->ExpandPanel(expand);
    // Growing from 30 to 270 reports 240, folding back reports -240. The layout is still off here,
    // so the callback can resize the cell before anything is rearranged.
    widthChanged(panel->GetPanelWidth() - before);
    if (layout) {
        layout->setEnabled(true);
        layout->activate();
    }
}
