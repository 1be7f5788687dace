#include "player/view/BorvViewUtils.h"

namespace BorvViewUtils_ {
struct TypeRow
{
    int flags;
    int osd;
    MEDIA_PLAYER_MODE mode;
};

constexpr MEDIA_PLAYER_MODE kNone = MEDIA_PLAYER_MODE_NONE;
constexpr MEDIA_PLAYER_MODE kLive = MEDIA_PLAYER_MODE_LIVEVIEW;
constexpr MEDIA_PLAYER_MODE kPlay = MEDIA_PLAYER_MODE_PLAYBACK;

// Indexed by view type.
constexpr TypeRow kRows[] = {
    {0, 0x00, kNone}, {0, 0x00, kLive}, {7, 0x1F, kLive}, {4, 0x00, kLive}, {0, 0x01, kNone},  // 0-4
    {7, 0x1F, kLive}, {7, 0x1F, kLive}, {7, 0x1F, kLive}, {7, 0x1F, kLive}, {7, 0x1F, kLive},  // 5-9
    {7, 0x3F, kLive}, {6, 0x0F, kLive}, {0, 0x01, kNone}, {6, 0x0F, kLive}, {6, 0x0F, kLive},  // 10-14
    {6, 0x0F, kLive}, {0, 0x03, kLive}, {0, 0x00, kLive}, {8, 0x04, kLive}, {0, 0x10, kLive},  // 15-19
    {6, 0x0F, kLive}, {6, 0x0F, kLive}, {6, 0x2F, kLive}, {0, 0x01, kLive}, {0, 0x20, kLive},  // 20-24
    {0, 0x0D, kPlay}, {8, 0x0D, kPlay}, {0, 0x0D, kPlay}, {0, 0x10, kPlay}, {0, 0x2D, kPlay},  // 25-29
    {0, 0x00, kPlay},                                                                          // 30
};
constexpr int kTypeCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

const TypeRow &Row(VIEW_TYPE type)
{
    const int t = static_cast<int>(type);
    return kRows[(t >= 0 && t < kTypeCount) ? t : 0];
}

QList<OSD_BUTTON_TYPE> Buttons(std::initializer_list<int> values)
{
    QList<OSD_BUTTON_TYPE> list;
    list.reserve(static_cast<int>(values.size()));
    for (int v : values)
        list.append(static_cast<OSD_BUTTON_TYPE>(v));
    return list;
}

QList<OSD_BUTTON_TYPE> Without(QList<OSD_BUTTON_TYPE> list, std::initializer_list<int> values)
{
    for (int v : values)
        list.removeAll(static_cast<OSD_BUTTON_TYPE>(v));
    return list;
}

// Live-view cells.
QList<OSD_BUTTON_TYPE> LiveButtons()
{
    return Buttons({0,  1,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                    24, 25, 26, 27, 28, 29, 30, 31, 39, 40, 41, 42, 43, 44, 45, 34, 35, 36, 37, 38, 47});
}

// Preview windows.
QList<OSD_BUTTON_TYPE> PreviewButtons()
{
    return Buttons({7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                    26, 27, 28, 29, 30, 31, 39, 40, 41, 42, 43, 44, 45, 34, 35, 36, 37, 38, 47});
}
} // namespace BorvViewUtils_

int BorvViewUtils::GetViewFlag(VIEW_TYPE type)
{
    return BorvViewUtils_::Row(type).flags;
}

int BorvViewUtils::GetOsdPanelSupportFlag(VIEW_TYPE type)
{
    return BorvViewUtils_::Row(type).osd;
}

MEDIA_PLAYER_MODE BorvViewUtils::GetMediaPlayerMode(VIEW_TYPE type)
{
    return BorvViewUtils_::Row(type).mode;
}

QList<OSD_BUTTON_TYPE> BorvViewUtils::GetOsdBtnTypeList(VIEW_TYPE type)
{
    using namespace BorvViewUtils_;
    switch (static_cast<int>(type)) {
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_GROUP:
        return LiveButtons();
    case VIEW_TYPE_POS: {
        QList<OSD_BUTTON_TYPE> list = LiveButtons();
        list.insert(list.indexOf(OSD_BTN_SPLIT) + 1, OSD_BTN_TRANSACTION);
        return list;
    }
    case VIEW_TYPE_IVA:
        return Without(LiveButtons(), {24, 34, 35, 36, 37, 38});
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_DOOR_PREVIEW:
    case VIEW_TYPE_INTERCOM_PREVIEW:
    case VIEW_TYPE_SPEAKER_PREVIEW:
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        return PreviewButtons();
    case VIEW_TYPE_POS_PREVIEW:
        return Buttons({6}) + PreviewButtons();
    case VIEW_TYPE_IVA_PREVIEW:
        return Without(PreviewButtons(), {24, 34, 35, 36, 37, 38});
    case VIEW_TYPE_EMAP:
        return Buttons({2, 5});
    case VIEW_TYPE_EMAP_PREVIEW:
        return Buttons({23});
    case VIEW_TYPE_PTZ_APP:
        return Buttons({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 25, 26, 27, 28, 29, 30, 31});
    case VIEW_TYPE_VA_OBJECT_SIZE_LIVE:
        return Buttons({20});
    case VIEW_TYPE_TIMELINE:
        return Buttons({7, 18, 19, 21, 32, 33, 47});
    case VIEW_TYPE_RECORDING:
        return Buttons({18, 19, 46, 23, 47});
    case VIEW_TYPE_TRANSACTION_RECORDING:
        return Buttons({6, 18, 19, 23, 47});
    case VIEW_TYPE_PLAYBACK_OTHER:
        return Buttons({18, 19, 23, 47});
    default:
        return {};
    }
}

bool BorvViewUtils::IsLiveviewView(VIEW_TYPE type)
{
    return type == VIEW_TYPE_LIVEVIEW || (type >= VIEW_TYPE_DOOR && type <= VIEW_TYPE_IVA);
}

bool BorvViewUtils::IsPreviewView(VIEW_TYPE type)
{
    const int t = static_cast<int>(type);
    return t >= 0 && t <= 22 && ((0x70E800 >> t) & 1) != 0;
}

bool BorvViewUtils::IsPtzView(VIEW_TYPE type)
{
    return IsLiveviewView(type) || IsPreviewView(type) || type == VIEW_TYPE_PTZ_APP;
}
