#pragma once
// The placeholder images of a player's masks, chosen by the player's size (a medium image once
// the player is as large as the skin's medium icon size, else a small one) and, for cameras,
// by its background colour (1 black, otherwise grey).

#include <QSize>
#include <QString>

#include "player/BorvPlayerDefs.h"

namespace MaskImagePaths {

// The skin's medium icon size (185 x 138 in the shipped skin).
QSize GetMediumSize();
// Disabled camera: medium only when strictly larger than the medium size on both sides.
QString GetDisabledImgPath(int bgColor, const QSize &size);
QString GetDisconnectedImgPath(int bgColor, const QSize &size);
QString GetPosEmptyImgPath(bool normal, const QSize &size);
// Speaker masks 20 (normal), 21 (disabled), 22 (abnormal) and 23 (speaker group).
QString GetSpeakerImgPath(MASK_HINT_TYPE hint, const QSize &size);
QString GetUnsupportedImgPath(const QSize &size);

}  // namespace MaskImagePaths
