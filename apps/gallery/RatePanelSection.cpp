// Gallery section "Rate panel": the playback speed control of the recording player at both ends
// of its range and in between, forwards and reversed, and the timeline's plain form.

#include <QGridLayout>
#include <QLabel>

#include "GallerySection.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "skin/Skin.h"

namespace RatePanelSectionFile {

QWidget *RatePanelPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(16);
    const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_RATE_PANEL_SIZE);
    const struct
    {
        const char *caption;
        int index;
        bool reverse;
        bool player;
    } states[] = {
        {"Slowest (1/8x)", 0, false, true},  {"Normal", 3, false, true},    {"Fastest (100x)", 10, false, true},
        {"Reversed slowest", 0, true, true}, {"Reversed 4x", 5, true, true}, {"Reversed fastest", 10, true, true},
        {"Timeline, 2x", 4, false, false},
    };
    int row = 0;
    for (const auto &state : states) {
        grid->addWidget(new QLabel(QString::fromLatin1(state.caption), page), row, 0);
        auto *panel = new RatePanelWidget(page, state.player);
        panel->setFixedSize(size);
        panel->UpdateCurIndex(state.index, true);
        panel->SetReverse(state.reverse);
        grid->addWidget(panel, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace RatePanelSectionFile

static const GallerySection kRatePanel(QStringLiteral("Rate panel"), &RatePanelSectionFile::RatePanelPage);
