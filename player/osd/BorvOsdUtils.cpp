/*
 * Turns a size class or a button type into skin values, image names and tooltip texts. Sizes and
 * paddings pass through two helpers that pick one of two skin keys, while prefixes and tooltips
 * come from a single table indexed by button type. DetermineItemSize yields the size class that
 * the getters, the image folder and the loading movie then take. Skin values and texts are looked
 * up afresh on each call.
 */
#include "player/osd/BorvOsdUtils.h"

#include <QMovie>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/osd/BorvOsdButton.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace BorvOsdUtilsFile {
// Falls back the other way from GetImgFolderName: here an unknown size gets the second key, there
// it gets folder A.
QSize SizeOf(OSD_ITEM_SIZE size, int keyA, int keyB)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::BORV_OSD_UTILS, size == OSD_ITEM_SIZE_A ? keyA : keyB);
}

int IntOf(OSD_ITEM_SIZE size, int keyA, int keyB)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_OSD_UTILS, size == OSD_ITEM_SIZE_A ? keyA : keyB);
}

// One row per button type. Rows are found by position alone, so a type added to the enum needs its
// row at the same index. A row left out at the end would be zero-filled, giving a null prefix and
// string id 0 instead of kNone.
struct TypeText
{
    const char *prefix;
    int tip;         // string id, -1 for none
    int checkedTip;  // string id while checked, -1 when the same as tip
};

// Has to differ from every real string id, because GetBtnToolTip takes it as the sign that there
// is nothing to load.
constexpr int kNone = -1;

// Indexed by OSD_BUTTON_TYPE.
const TypeText kTypes[OSD_BTN_TYPE_TOTAL] = {
    {"bt_instant_playback", StrTable::liveview_instant_playback, kNone},
    {"bt_edit", StrTable::vtry_common_common_edit, kNone},
    {"bt_edit", StrTable::vtry_common_common_edit, kNone},
    {"bt_edit", StrTable::vtry_common_common_edit, kNone},
    {"bt_edit", StrTable::vtry_common_common_edit, kNone},
    {"split", kNone, kNone},
    {"bt_transaction", StrTable::transactions_transactions, kNone},
    {"bt_home", StrTable::liveview_liveview_home, kNone},
    {"bt_zoom", StrTable::liveview_zoom, kNone},
    {"bt_zoomin", kNone, kNone},
    {"bt_zoomout", kNone, kNone},
    {"bt_absolute_position", StrTable::liveview_absolute_position, kNone},
    {"bt_auto_pan", StrTable::liveview_auto_pan, kNone},
    {"bt_start", kNone, kNone},
    {"bt_stop", kNone, kNone},
    {"bt_obj_tracking", StrTable::liveview_obj_tracking, kNone},
    {"bt_start", kNone, kNone},
    {"bt_stop", kNone, kNone},
    {"bt_snapshot", StrTable::vtry_common_common_snapshot, kNone},
    {"bt_drag_zoom", StrTable::liveview_drag_zoom, kNone},
    {"bt_pause", StrTable::event_event_pause, StrTable::event_event_play},
    {"bt_volume", StrTable::liveview_audio_off, StrTable::liveview_audio_on},
    {"bt_microphone", StrTable::camera_two_way_audio, kNone},
    {"bt_ratio_lock", StrTable::liveview_fix_aspect_ratio, kNone},
    {"bt_manual_recording", StrTable::camera_camera_manual_recording, StrTable::camera_stop_manual_record},
    {"bt_iris", StrTable::liveview_iris, kNone},
    {"bt_zoomin", kNone, kNone},
    {"bt_zoomout", kNone, kNone},
    {"bt_focus", StrTable::liveview_focus, kNone},
    {"bt_autofocus", kNone, kNone},
    {"bt_zoomin", kNone, kNone},
    {"bt_zoomout", kNone, kNone},
    {"bt_download", StrTable::vtry_common_common_download, kNone},
    {"bt_advanced", StrTable::vtry_common_common_image_enhancement, kNone},
    {"bt_stream_profile_by_cam", StrTable::camera_stream_profile, kNone},
    {"bt_stream_profile_by_cam", StrTable::camera_by_camera_settings, kNone},
    {"bt_stream_profile_high", StrTable::camera_profile_high_quality, kNone},
    {"bt_stream_profile_balanced", StrTable::camera_profile_balanced, kNone},
    {"bt_stream_profile_low", StrTable::camera_profile_low_bandwidth, kNone},
    {"bt_wiper", StrTable::liveview_wiper, kNone},
    {"bt_on", StrTable::liveview_on, kNone},
    {"bt_off", StrTable::liveview_off, kNone},
    {"bt_led", StrTable::liveview_led, kNone},
    {"bt_on", StrTable::liveview_on, kNone},
    {"bt_off", StrTable::liveview_off, kNone},
    {"bt_wiper", StrTable::liveview_wiper, kNone},
    {"bt_bookmark", StrTable::event_bookmark, kNone},
    {"bt_video_info", StrTable::liveview_camera_info, kNone},
    {"split", kNone, kNone},
    {"bt_next", kNone, kNone},
    {"bt_prev", kNone, kNone},
    {"bt_zoom_reset", StrTable::liveview_reset_digital_zoom, kNone},
};

// Guards the table index. OSD_BTN_TYPE_TOTAL itself is out of range, since the table's last row
// sits at OSD_BTN_TYPE_TOTAL - 1.
bool InRange(OSD_BUTTON_TYPE type)
{
    return type >= 0 && type < OSD_BTN_TYPE_TOTAL;
}
} // namespace BorvOsdUtilsFile

OSD_ITEM_SIZE BorvOsdUtils::DetermineItemSize(const QSize &viewSize)
{
    const QSize min = GetSkinInstance()->GetSize(SKIN_MODULE::BORV_OSD_UTILS, SKIN_BORV_OSD_UTILS::MIN_VIEW_SIZE_B);
    // Both sides have to fit. If the skin's minimum were 640 x 480, a 640 x 480 view would get B,
    // while a 1000 x 400 view would get A because its height falls short.
    return viewSize.width() >= min.width() && viewSize.height() >= min.height() ? OSD_ITEM_SIZE_B : OSD_ITEM_SIZE_A;
}

QSize BorvOsdUtils::GetBtnSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::BTN_SIZE_A, SKIN_BORV_OSD_UTILS::BTN_SIZE_B);
}

QSize BorvOsdUtils::GetSplitSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::SPLIT_SIZE_A, SKIN_BORV_OSD_UTILS::SPLIT_SIZE_B);
}

QSize BorvOsdUtils::GetSliderSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::SLIDER_SIZE_A, SKIN_BORV_OSD_UTILS::SLIDER_SIZE_B);
}

QSize BorvOsdUtils::GetIconLoadingSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::LOADING_SIZE_A, SKIN_BORV_OSD_UTILS::LOADING_SIZE_B);
}

QSize BorvOsdUtils::GetResetZoomBtnSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::BTN_RESET_ZOOM_SIZE_A,
                                    SKIN_BORV_OSD_UTILS::BTN_RESET_ZOOM_SIZE_B);
}

QSize BorvOsdUtils::GetZoomInRatioLabelSize(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::SizeOf(size, SKIN_BORV_OSD_UTILS::ZOOM_IN_RATIO_SIZE_A,
                                    SKIN_BORV_OSD_UTILS::ZOOM_IN_RATIO_SIZE_B);
}

int BorvOsdUtils::GetBtnPadding(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::IntOf(size, SKIN_BORV_OSD_UTILS::BTN_PADDING_A, SKIN_BORV_OSD_UTILS::BTN_PADDING_B);
}

int BorvOsdUtils::GetSplitPadding(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::IntOf(size, SKIN_BORV_OSD_UTILS::SPLIT_PADDING_A, SKIN_BORV_OSD_UTILS::SPLIT_PADDING_B);
}

int BorvOsdUtils::GetResetZoomMargin(OSD_ITEM_SIZE size)
{
    return BorvOsdUtilsFile::IntOf(size, SKIN_BORV_OSD_UTILS::RESET_ZOOM_MARGIN_A,
                                   SKIN_BORV_OSD_UTILS::RESET_ZOOM_MARGIN_B);
}

QString BorvOsdUtils::GetImgFolderName(OSD_ITEM_SIZE size)
{
    static const QString kA = QStringLiteral("A");
    static const QString kB = QStringLiteral("B");
    if (size == OSD_ITEM_SIZE_B) {
        return kB;
    }
    // Reached by A and by unknown values; only the unknown ones are logged before both get A.
    if (size != OSD_ITEM_SIZE_A) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unexpected ItemSize %d", static_cast<int>(size));
    }
    return kA;
}

QString BorvOsdUtils::GetBtnImgPrefix(OSD_BUTTON_TYPE type)
{
    if (!BorvOsdUtilsFile::InRange(type)) {
        return QStringLiteral("bt_ratio_lock");
    }
    return QLatin1String(BorvOsdUtilsFile::kTypes[type].prefix);
}

QString BorvOsdUtils::GetBtnToolTip(OSD_BUTTON_TYPE type, bool checked)
{
    if (!BorvOsdUtilsFile::InRange(type)) {
        return QString();
    }
    const BorvOsdUtilsFile::TypeText &t = BorvOsdUtilsFile::kTypes[type];
    // A checked button falls back to the plain text when its row has no checked one. The pause row
    // gives event_event_play when checked and event_event_pause otherwise, while a checked bt_edit
    // row still gives its edit text.
    const int id = (checked && t.checkedTip != BorvOsdUtilsFile::kNone) ? t.checkedTip : t.tip;
    // Rows such as split have neither text, and StrTable is then not asked at all.
    return id == BorvOsdUtilsFile::kNone ? QString() : StrTable::LoadStr(id);
}

void BorvOsdUtils::SetBtnToolTip(BorvOsdButton *button)
{
    if (!button) {
        return;
    }
    // Reads the checked state at the time of the call, so a button whose text depends on it needs
    // another call after each toggle.
    const QString tip = GetBtnToolTip(button->GetBtnType(), button->isChecked());
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
    }
}

void BorvOsdUtils::SetLoadingStyle(QMovie *movie, OSD_ITEM_SIZE size)
{
    if (!movie) {
        return;
    }
    // Read before stop, which would change the state. A paused movie does not count as running, so
    // it is neither stopped nor restarted here.
    const bool running = movie->state() == QMovie::Running;
    if (running) {
        movie->stop();
    }
    if (size == OSD_ITEM_SIZE_A) {
        // The spinner files belong to the GENERAL skin module, unlike the sizes above, which come
        // from BORV_OSD_UTILS.
        movie->setFileName(GetSkinInstance()->GetPath(SKIN_MODULE::GENERAL, SKIN_GENERAL::LOADING_GIF_M));
    } else if (size == OSD_ITEM_SIZE_B) {
        movie->setFileName(GetSkinInstance()->GetPath(SKIN_MODULE::GENERAL, SKIN_GENERAL::LOADING_GIF_L));
    }
    if (running) {
        movie->start();
    }
}
