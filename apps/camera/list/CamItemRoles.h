#pragma once
// The item roles of a camera row (Qt::UserRole is 256; the number of each role follows it), filled
// by CamListWidget::FillItem and read by the list and thumbnail painters, the snapshot controller
// and the camera apps; the typed readers of a row, and the one role the painters write back: the
// rectangle of the icon after the status, kept for its tooltip. GUI thread only.

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QVariant>

enum CAM_ITEM_ROLE : int
{
    CAM_ROLE_ID = Qt::UserRole + 1,  // 257: id on the host; the key of the list's camera index
    CAM_ROLE_ID_ON_REC,  // 258: id on its recording server (the id itself on the host)
    CAM_ROLE_NAME,  // 259
    CAM_ROLE_HOST,  // 260: "" for Netatmo
    CAM_ROLE_ADDRESS_KEY,  // 261: address sort key
    CAM_ROLE_PORT,  // 262
    CAM_ROLE_VOLUME_SPACE,  // 263: recording volume used, in GB
    CAM_ROLE_OWNER_CRV_ID,  // 264: owning recording server (0: the signed-in one)
    CAM_ROLE_REC_STATUS,  // 265
    CAM_ROLE_STATUS,  // 266: camera status
    CAM_ROLE_ENABLED,  // 267
    CAM_ROLE_STATUS_FLAGS,  // 268
    CAM_ROLE_ADDRESS_FORMAT,  // 269: "%1:%2"
    CAM_ROLE_OCCUPIED_FORMAT,  // 270: "%1 : %2 (%3)"
    CAM_ROLE_SERVER_FORMAT,  // 271: "[%1]"
    CAM_ROLE_VENDOR,  // 272
    CAM_ROLE_MODEL,  // 273
    CAM_ROLE_VIDEO_CODEC,  // 274
    CAM_ROLE_AUDIO_CODEC,  // 275
    CAM_ROLE_ROTATION,  // 276: rotation text
    CAM_ROLE_REC_SHARE,  // 277
    CAM_ROLE_REC_VOLUME,  // 278
    CAM_ROLE_RESOLUTION,  // 279-281: resolutions of streams 1 to 3
    CAM_ROLE_FPS = CAM_ROLE_RESOLUTION + 3,  // 282-284: frame rates of streams 1 to 3
    CAM_ROLE_AUDIO_OUT = CAM_ROLE_FPS + 3,  // 285
    CAM_ROLE_PRESET_NUM,  // 286
    CAM_ROLE_PTZ_CAP,  // 287
    CAM_ROLE_SNAPSHOT_PATH,  // 288
    CAM_ROLE_REC_DISABLED,  // 289
    CAM_ROLE_ORDER_KEY,  // 290: creation-order sort key
    CAM_ROLE_UPDATE_TIME,  // 291
    CAM_ROLE_STORAGE_STATUS,  // 292
    CAM_ROLE_MOUNT_TYPE,  // 293
    CAM_ROLE_MULTICAST,  // 294
    CAM_ROLE_PTZ_ICON,  // 295
    CAM_ROLE_NAME_KEY,  // 296: name sort key
    CAM_ROLE_PRIVILEGE,  // 297
    CAM_ROLE_DI_NUM,  // 298
    CAM_ROLE_DO_NUM = CAM_ROLE_DI_NUM + 2,  // 300
    CAM_ROLE_THIRD_STREAM = CAM_ROLE_DO_NUM + 3,  // 303
    CAM_ROLE_TIP_RECT,  // 304: the painters' icon rectangle
    CAM_ROLE_FISHEYE_TYPE,  // 305
    CAM_ROLE_DEVICE_TYPE,  // 306: device type bits
};
static_assert(CAM_ROLE_ID == 257 && CAM_ROLE_RESOLUTION == 279 && CAM_ROLE_ORDER_KEY == 290 &&
                  CAM_ROLE_NAME_KEY == 296 && CAM_ROLE_DO_NUM == 300 && CAM_ROLE_DEVICE_TYPE == 306,
              "camera roles keep their numbers");

namespace CamItemRoles {

inline int IntRole(const QModelIndex &index, int role)
{
    return index.data(role).toInt();
}

inline QString TextRole(const QModelIndex &index, int role)
{
    return index.data(role).toString();
}

// The tip rectangle written only when it changes (so painting never asks for another paint); an
// invalid rectangle clears it, so a row that shows no icon keeps no tooltip.
inline void KeepTipRect(const QModelIndex &index, const QRect &rect)
{
    auto *model = const_cast<QAbstractItemModel *>(index.model());
    if (!model)
        return;
    const QVariant stored = index.data(CAM_ROLE_TIP_RECT);
    if (rect.isValid()) {
        if (stored.toRect() != rect)
            model->setData(index, rect, CAM_ROLE_TIP_RECT);
    } else if (stored.isValid()) {
        model->setData(index, QVariant(), CAM_ROLE_TIP_RECT);
    }
}

}  // namespace CamItemRoles
