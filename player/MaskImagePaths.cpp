#include "player/MaskImagePaths.h"

#include "skin/Skin.h"

namespace MaskImagePaths {

namespace MaskImagePathsFile {

QString Path(int key)
{
    Skin *skin = GetSkinInstance();
    return skin ? skin->GetPath(SKIN_MODULE::BORV_PLAYER, key) : QString();
}

bool AtLeastMedium(const QSize &size)
{
    const QSize medium = GetMediumSize();
    return size.width() >= medium.width() && size.height() >= medium.height();
}

}  // namespace MaskImagePathsFile
using namespace MaskImagePathsFile;

QSize GetMediumSize()
{
    // Without a usable skin size the shipped one stands.
    Skin *skin = GetSkinInstance();
    const QSize size = skin ? skin->GetSize(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::ICON_CAMERA_SIZE_M) : QSize();
    return size.width() > 16 && size.height() > 16 ? size : QSize(185, 138);
}

QString GetDisabledImgPath(int bgColor, const QSize &size)
{
    const QSize medium = GetMediumSize();
    const bool m = size.width() > medium.width() && size.height() > medium.height();
    if (bgColor == 1) {
        return Path(m ? SKIN_BORV_PLAYER::ICON_CAMERA_DISABLED_BLACK_M : SKIN_BORV_PLAYER::ICON_CAMERA_DISABLED_BLACK_S);
    }
    return Path(m ? SKIN_BORV_PLAYER::ICON_CAMERA_DISABLED_GRAY_M : SKIN_BORV_PLAYER::ICON_CAMERA_DISABLED_GRAY_S);
}

QString GetDisconnectedImgPath(int bgColor, const QSize &size)
{
    const bool m = AtLeastMedium(size);
    if (bgColor == 1) {
        return Path(m ? SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_BLACK_M
                      : SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_BLACK_S);
    }
    return Path(m ? SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_GRAY_M : SKIN_BORV_PLAYER::ICON_CAMERA_DISCONNECTED_GRAY_S);
}

QString GetPosEmptyImgPath(bool normal, const QSize &size)
{
    const bool m = AtLeastMedium(size);
    if (normal) {
        return Path(m ? SKIN_BORV_PLAYER::ICON_TRANSACTION_NORMAL_M : SKIN_BORV_PLAYER::ICON_TRANSACTION_NORMAL_S);
    }
    return Path(m ? SKIN_BORV_PLAYER::ICON_TRANSACTION_ABNORMAL_M : SKIN_BORV_PLAYER::ICON_TRANSACTION_ABNORMAL_S);
}

QString GetSpeakerImgPath(MASK_HINT_TYPE hint, const QSize &size)
{
    const bool m = AtLeastMedium(size);
    switch (hint) {
    case MASK_SPEAKER_DISABLED:
        return Path(m ? SKIN_BORV_PLAYER::ICON_SPEAKER_DISABLE_M : SKIN_BORV_PLAYER::ICON_SPEAKER_DISABLE_S);
    case MASK_SPEAKER_ABNORMAL:
        return Path(m ? SKIN_BORV_PLAYER::ICON_SPEAKER_ABNORMAL_M : SKIN_BORV_PLAYER::ICON_SPEAKER_ABNORMAL_S);
    case MASK_SPEAKER_GROUP:
        return Path(m ? SKIN_BORV_PLAYER::ICON_SPEAKERGRP_NORMAL_M : SKIN_BORV_PLAYER::ICON_SPEAKERGRP_NORMAL_S);
    default:
        return Path(m ? SKIN_BORV_PLAYER::ICON_SPEAKER_NORMAL_M : SKIN_BORV_PLAYER::ICON_SPEAKER_NORMAL_S);
    }
}

QString GetUnsupportedImgPath(const QSize &size)
{
    return Path(AtLeastMedium(size) ? SKIN_BORV_PLAYER::ICON_UNSUPPORTED_NORMAL_M
                                    : SKIN_BORV_PLAYER::ICON_UNSUPPORTED_NORMAL_S);
}

}  // namespace MaskImagePaths
