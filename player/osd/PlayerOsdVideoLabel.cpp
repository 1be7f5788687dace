#include "player/osd/PlayerOsdVideoLabel.h"

PlayerOsdVideoLabel::PlayerOsdVideoLabel(QWidget *parent)
    : QLabel(parent), BorvOsdFeatureBase(QStringLiteral("VideoLabel"))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    hide();
}

void PlayerOsdVideoLabel::SlotSetVisible(bool visible)
{
    setVisible(visible);
}
