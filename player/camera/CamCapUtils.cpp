/*
 * Translates camera settings between the server's numbers or keys and the texts shown in the
 * controls, in both directions. Small constant tables pair the two sides: a linear search by
 * value, text or key finds a row, and Text turns the row into its display string. Translated texts
 * are loaded again for each search, so a text can be read back reliably only while the language it
 * was made in is still in use. The functions keep no state of their own. A value or text that
 * matches nothing usually leaves a journal line and yields a fallback that differs from function
 * to function.
 */
#include "player/camera/CamCapUtils.h"

#include <QVariant>

#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace CamCapUtilsFile {

// One choice of a mapper: its server value, its server key (null when it has none) and its
// display text, a string-table entry (id >= 0) or a fixed, untranslated name.
struct Choice
{
    // Two rows may share a value in a table that is searched only by text, as kEnable does with 0.
    int value;
    const char *key;
    // Decides which text source counts: from 0 up the string table is asked and fixed may be null,
    // below 0 fixed must be set.
    int strId;
    const char *fixed;
};

// Put in strId for names that read the same in every language, such as "RTSP".
constexpr int kFixed = -1;

// Used for showing a row as well as for matching it in ByText, so both directions agree on the
// text. The fixed names are decoded as UTF-8 because the rotation texts carry a degree sign.
QString Text(const Choice &choice)
{
    return choice.strId >= 0 ? StrTable::LoadStr(choice.strId) : QString::fromUtf8(choice.fixed);
}

// Taking the array by reference lets N follow the table, so a new row needs no other change. Null
// means that no row matched, and callers must test for it.
template <size_t N>
const Choice *ByValue(const Choice (&table)[N], int value)
{
    for (const Choice &choice : table) {
        if (choice.value == value) {
            return &choice;
        }
    }
    return nullptr;
}

// The first choice, in table order, whose display text is the text.
template <size_t N>
const Choice *ByText(const Choice (&table)[N], const QString &text)
{
    // The whole text is compared, letter case included. If two rows have the same translation, the
    // later one can't be returned.
    for (const Choice &choice : table) {
        if (Text(choice) == text) {
            return &choice;
        }
    }
    return nullptr;
}

// Rows without a key are skipped before the comparison, which would otherwise build a string from
// null. Keys must match exactly: "auto" is found, "Auto" is not.
template <size_t N>
const Choice *ByKey(const Choice (&table)[N], const QString &key)
{
    for (const Choice &choice : table) {
        if (choice.key && key == QLatin1String(choice.key)) {
            return &choice;
        }
    }
    return nullptr;
}

// Types 0 and 3 have no row; MapStreamingType logs them more mildly than other unlisted numbers.
const Choice kStreamingType[] = {
    {1, nullptr, kFixed, "RTSP"},
    {2, nullptr, kFixed, "HTTP"},
    {6, nullptr, kFixed, "HLS"},
};

// Value 0 has the translated "Unknown", which is not recognised back.
const Choice kVideoType[] = {
    {VIDEO_TYPE_MJPEG, nullptr, kFixed, "MJPEG"},   {VIDEO_TYPE_MPEG4, nullptr, kFixed, "MPEG4"},
    {VIDEO_TYPE_H264, nullptr, kFixed, "H.264"},    {VIDEO_TYPE_EMAP_IMAGE, nullptr, kFixed, "EMAP"},
    {VIDEO_TYPE_MXPEG, nullptr, kFixed, "MXPEG"},   {VIDEO_TYPE_H265, nullptr, kFixed, "H.265"},
    {VIDEO_TYPE_H264_PLUS, nullptr, kFixed, "H.264+"}, {VIDEO_TYPE_H265_PLUS, nullptr, kFixed, "H.265+"},
};

// In the order the texts are tested; value 0 (the bracketed "Disable") is tested first apart.
const Choice kAudioType[] = {
    {4, nullptr, kFixed, "AAC"},
    {2, nullptr, kFixed, "G711"},
    {3, nullptr, kFixed, "G726"},
    {1, nullptr, kFixed, "PCM"},
    {5, nullptr, kFixed, "AMR"},
    {6, nullptr, StrTable::camera_camera_field_disable_msg, nullptr},
};

// 0 stands for no choice and is answered before the search; 3 has no row and takes the fallback.
const Choice kBitrateCtrl[] = {
    {1, nullptr, StrTable::camera_vbr, nullptr},
    {2, nullptr, StrTable::camera_cbr, nullptr},
    {4, nullptr, StrTable::camera_smart_stream, nullptr},
};

// The numbers hold for this table only: "HTTP" is 3 here but 2 in kStreamingType.
const Choice kRtspProtocol[] = {
    {1, nullptr, kFixed, "UDP"},
    {2, nullptr, kFixed, "TCP"},
    {3, nullptr, kFixed, "HTTP"},
    {4, nullptr, StrTable::vtry_common_auto, nullptr},
};

// 0 is a real row here, so it needs no test ahead of the search.
const Choice kRtspKeepAlive[] = {
    {0, nullptr, StrTable::camera_keep_alive_off, nullptr},
    {1, nullptr, kFixed, "OPTIONS"},
    {2, nullptr, kFixed, "GET_PARAMETER"},
};

// 0 means not set and is handled in MapTvStandard, which shows it as empty text.
const Choice kTvStandard[] = {
    {1, nullptr, kFixed, "NTSC"},
    {2, nullptr, kFixed, "PAL"},
};

// 0 is a real choice, the ceiling, and also what MapMountType gives for empty or unrecognised
// text.
const Choice kMountType[] = {
    {0, nullptr, StrTable::camera_ceiling, nullptr},
    {1, nullptr, StrTable::camera_wall_mount, nullptr},
    {2, nullptr, StrTable::camera_floor_mount, nullptr},
};

// In the order the texts are tested.
const Choice kEdgeMode[] = {
    {1, nullptr, StrTable::vtry_common_trigger_continue, nullptr},
    {0, nullptr, StrTable::edge_storage_trig_mode_same_with_cam, nullptr},
    {2, nullptr, StrTable::vtry_common_trigger_motion, nullptr},
    {8, nullptr, StrTable::vtry_common_trigger_audio, nullptr},
    {4, nullptr, StrTable::vtry_common_trigger_digital_input, nullptr},
};

// In the order the texts are tested.
const Choice kEdgeRetrieve[] = {
    {2, nullptr, StrTable::edge_storage_retrieve_lost_rec, nullptr},
    {1, nullptr, StrTable::edge_storage_retrieve_on_sch, nullptr},
    {3, nullptr, StrTable::edge_storage_retrieve_do_nothing, nullptr},
};

// 0 is both the first choice and the result for empty or unknown text.
const Choice kRotPolicy[] = {
    {0, nullptr, StrTable::camera_rotate_condition_remove, nullptr},
    {1, nullptr, StrTable::camera_rotate_condition_stop, nullptr},
};

// The enable switch: its text tests in order (the camera-settings text reads as off).
const Choice kEnable[] = {
    {0, nullptr, StrTable::camera_cam_param_disable, nullptr},
    {1, nullptr, StrTable::camera_cam_param_enable, nullptr},
    {0, nullptr, StrTable::camera_by_camera_settings, nullptr},
};

// The value counts quarter turns, so the degrees are the value times 90: 3 gives 270.
const Choice kVideoRotate[] = {
    {0, nullptr, kFixed, "0\u00b0"},
    {1, nullptr, kFixed, "90\u00b0"},
    {2, nullptr, kFixed, "180\u00b0"},
    {3, nullptr, kFixed, "270\u00b0"},
};

// Value 6 ("By camera settings") is handled apart.
const Choice kExpoCtrl[] = {
    {0, "auto", StrTable::camera_cam_param_auto, nullptr},
    {1, "50", StrTable::camera_cam_param_flicker_free_50, nullptr},
    {2, "60", StrTable::camera_cam_param_flicker_free_60, nullptr},
    {3, "hold", StrTable::camera_cam_param_hold_current, nullptr},
    {4, "outdoor", StrTable::camera_cam_param_outdoor, nullptr},
    {5, "none", StrTable::camera_cam_param_no_artificial_light, nullptr},
    {7, "indoor", StrTable::camera_cam_param_indoor, nullptr},
};
// Fills the gap between 5 and 7 in kExpoCtrl. MapExpoCtrl shows it as empty text and reads empty
// text back as this value.
constexpr int kExpoByCamera = 6;

// In the order the texts are tested; value 4 ("By camera settings") is handled apart.
const Choice kDayNightMode[] = {
    {0, "auto", StrTable::camera_cam_param_auto, nullptr},
    {2, "night", StrTable::camera_cam_param_night, nullptr},
    {1, "day", StrTable::camera_cam_param_day, nullptr},
    {3, "schedule", StrTable::camera_cam_param_schedule, nullptr},
};
// One past the highest value in kDayNightMode; like kExpoByCamera, it pairs with the empty text.
constexpr int kDayNightByCamera = 4;

// A row links three forms of one format: the enum value, the key and the display text.
const Choice kOsdFormat[] = {
    {OSD_FORMAT_DATE, "date", StrTable::camera_cam_param_date, nullptr},
    {OSD_FORMAT_TIME, "time", StrTable::camera_cam_param_time, nullptr},
    {OSD_FORMAT_DATETIME, "datetime", StrTable::camera_cam_param_date_time, nullptr},
    {OSD_FORMAT_TEXT, "text", StrTable::camera_cam_param_text, nullptr},
};

// Searched in two ways: MapOsdPosition goes by number, MapOsdPositionToValue by key.
const Choice kOsdPosition[] = {
    {0, "top", StrTable::camera_cam_param_top, nullptr},
    {1, "bottom", StrTable::camera_cam_param_bottom, nullptr},
    {2, "top_left", StrTable::camera_cam_param_top_left, nullptr},
    {3, "top_right", StrTable::camera_cam_param_top_right, nullptr},
    {4, "bottom_left", StrTable::camera_cam_param_bottom_left, nullptr},
    {5, "bottom_right", StrTable::camera_cam_param_bottom_right, nullptr},
};
// One past the last row; it pairs with the empty text in both directions of MapOsdPosition.
constexpr int kOsdPositionNone = 6;

// Shared by the input and output mappers, which differ in their fallback: 0 for inputs, -1 for
// outputs.
const Choice kCircuitState[] = {
    {0, nullptr, StrTable::digital_output_open_circuit, nullptr},
    {1, nullptr, StrTable::digital_output_grounded_circuit, nullptr},
};

// -1 is a row of its own here, so the fallback of MapDITriggerStateFromValue equals the unknown
// state.
const Choice kTriggerState[] = {
    {-1, nullptr, StrTable::digital_output_unknown_state, nullptr},
    {0, nullptr, StrTable::event_detection_dio_inactive, nullptr},
    {1, nullptr, StrTable::event_detection_dio_active, nullptr},
};

// Both directions of MapAudioType use this function, so the brackets match when the text is read
// back.
QString AudioDisableText()
{
    return QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable));
}

// Uses the same two string ids as the first two rows of kEnable, so MapEnable and MapEnableInt can
// read the result back.
QString EnableText(bool enabled)
{
    return StrTable::LoadStr(enabled ? StrTable::camera_cam_param_enable : StrTable::camera_cam_param_disable);
}

// The shared enable switch; its lines name these two functions.
bool MapEnable(const QString &text)
{
    // Empty text is caught ahead of the search to get its own log line; the result is false, as
    // for an unknown text.
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Map enable string with empty string");
        return false;
    }
    // The camera-settings text matches the last row, whose value is 0, and so gives false without
    // an error line.
    if (const Choice *choice = ByText(kEnable, text)) {
        return choice->value != 0;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled enable string '%s'", qUtf8Printable(text));
    return false;
}

// Follows the same steps as MapEnable but hands out the row's number. The two don't call each
// other, so a change of rule has to be made in both.
int MapEnableInt(const QString &text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Map enable string with empty string");
        return 0;
    }
    if (const Choice *choice = ByText(kEnable, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled enable string '%s'", qUtf8Printable(text));
    return 0;
}

}  // namespace CamCapUtilsFile

using namespace CamCapUtilsFile;

// ---- Streaming and codecs --------------------------------------------------------------

QString CamCapUtils::MapStreamingType(const int &type)
{
    if (const Choice *choice = ByValue(kStreamingType, type)) {
        return Text(*choice);
    }
    // 0 and 3 are logged as warnings, any other unlisted number, such as 4, as an error. All these
    // cases end with an empty string.
    if (type == 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Mappint streaming type with type unknown");
    } else if (type == 3) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Mappint streaming type with type mp4 demux");
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Mapping streaming type with unhandled streming type [%d]", type);
    }
    return QString();
}

// Text that matches no row gives 0. That includes the empty text which the other overload returns
// for an unlisted type.
int CamCapUtils::MapStreamingType(const QString &name)
{
    if (const Choice *choice = ByText(kStreamingType, name)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Mapping streaming type of unhandled string [%s]",
             qUtf8Printable(name));
    return 0;
}

QString CamCapUtils::MapVideoType(const VIDEO_TYPE &type)
{
    if (const Choice *choice = ByValue(kVideoType, type)) {
        return Text(*choice);
    }
    // VIDEO_TYPE_NONE gets the "Unknown" text without a log line; an unlisted type shows the same
    // text but is logged.
    if (type != VIDEO_TYPE_NONE) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled video type [%d]", static_cast<int>(type));
    }
    return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
}

VIDEO_TYPE CamCapUtils::MapVideoType(const QString &name)
{
    if (const Choice *choice = ByText(kVideoType, name)) {
        // The rows hold VIDEO_TYPE enumerators as int, so the cast gives the enumerator back.
        return static_cast<VIDEO_TYPE>(choice->value);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Mapping video type with unhandled string [%s]",
             qUtf8Printable(name));
    return VIDEO_TYPE_NONE;
}

QString CamCapUtils::MapAudioType(int type)
{
    // 0 has no row in kAudioType and would be logged as unhandled if it went on to the search.
    if (type == 0) {
        return AudioDisableText();
    }
    if (const Choice *choice = ByValue(kAudioType, type)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled audio type '%d'", type);
    return AudioDisableText();
}

int CamCapUtils::MapAudioType(QString text)
{
    // Empty text counts as disabled. The bracketed text has to be tested here because no row of
    // kAudioType stands for 0.
    if (text.isEmpty() || text == AudioDisableText()) {
        return 0;
    }
    if (const Choice *choice = ByText(kAudioType, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unrecognized audio type '%s'", qUtf8Printable(text));
    return 0;
}

// ---- Streams ---------------------------------------------------------------------------

QString CamCapUtils::MapStreamNo(int number)
{
    // This only logs: a number out of range still goes into the text, so 7 gives a stream name
    // with 7 in it.
    if (number < 1 || number > 6) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream number '%d' for mapping is invalid", number);
    }
    // The number replaces the mark {0} in the translation, so each language can place it where its
    // grammar needs it.
    return StrTable::LoadStr(StrTable::camera_stream_no).replace(QLatin1String("{0}"), QString::number(number));
}

// Looks for a digit instead of comparing whole texts, so the wording around the number doesn't
// matter.
int CamCapUtils::MapStreamNo(QString text)
{
    // This text has no digit and would end at the error line below; it means stream 1 and is
    // accepted silently.
    if (text == QLatin1String("--")) {
        return 1;
    }
    // Digits are tried in rising order and the smallest one present wins, wherever it stands: a
    // text with 2 gives 2, one with both 3 and 1 gives 1.
    for (int number = 1; number <= 6; ++number) {
        if (text.contains(QLatin1Char(static_cast<char>('0' + number)))) {
            return number;
        }
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream string '%s' cannot map to int", qUtf8Printable(text));
    return 1;
}

// 0 shows as empty text. An unlisted value such as 3 is logged and shown with the text of row 1,
// so reading that text back gives 1, not 3.
QString CamCapUtils::MapBitrateCtrl(int value)
{
    if (value == 0) {
        return QString();
    }
    if (const Choice *choice = ByValue(kBitrateCtrl, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unrecognized bit rate control type '%d'", value);
    return StrTable::LoadStr(StrTable::camera_vbr);
}

// Empty and unknown texts both give 0 and differ only in the log line. The empty text made for 0
// is thus read back as 0, but with an error line.
int CamCapUtils::MapBitrateCtrl(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Bitrate ctrl for mapping is empty");
        return 0;
    }
    if (const Choice *choice = ByText(kBitrateCtrl, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled strBitrateCtrl value '%s'", qUtf8Printable(text));
    return 0;
}

// Only the ends of the scale get a word: "5" becomes "5", a space and the translated word for
// highest, while "3" stays "3". The digit must stay in front, since MapVideoQualityValue takes it
// from there.
QString CamCapUtils::MapVideoQualityName(QString value)
{
    if (value == QLatin1String("1")) {
        return value + QLatin1Char(' ') + StrTable::LoadStr(StrTable::camera_camera_attr_quality_lowest);
    }
    if (value == QLatin1String("5")) {
        return value + QLatin1Char(' ') + StrTable::LoadStr(StrTable::camera_camera_attr_quality_highest);
    }
    return value;
}

// Undoes MapVideoQualityName by keeping the first character, so it works for one-digit values
// only. Empty text stays empty.
QString CamCapUtils::MapVideoQualityValue(QString text)
{
    return text.left(1);
}

// Clearing first lets a repeated call refill the list without doubling it. The item data 0, 1 and
// 2 identify the profile whatever the language. The box must not be null.
void CamCapUtils::LoadProfile(BorvComboBox *box)
{
    box->clear();
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_high_quality), 0);
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_balanced), 1);
    box->addItem(StrTable::LoadStr(StrTable::camera_profile_low_bandwidth), 2);
}

// ---- Connection ------------------------------------------------------------------------

QString CamCapUtils::MapRtspProtocol(int value)
{
    // 0 means nothing chosen and gives empty text silently; an unlisted number gives empty text
    // too, but with an error line.
    if (value == 0) {
        return QString();
    }
    if (const Choice *choice = ByValue(kRtspProtocol, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rtsp protocol '%d'", value);
    return QString();
}

// The translated automatic entry, 4, is recognised only in the current language, the other three
// names in any.
int CamCapUtils::MapRtspProtocol(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Rtsp protocol string used for mapping is empty string");
        return 0;
    }
    if (const Choice *choice = ByText(kRtspProtocol, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rtsp protocol '%s'", qUtf8Printable(text));
    return 0;
}

// The table covers 0 to 2, so the fallback serves numbers outside that range; they are logged and
// shown as off.
QString CamCapUtils::MapRtspKeepAlive(int value)
{
    if (const Choice *choice = ByValue(kRtspKeepAlive, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled keep alive method '%d'", value);
    return StrTable::LoadStr(StrTable::camera_keep_alive_off);
}

// ---- Device ----------------------------------------------------------------------------

QString CamCapUtils::MapTvStandard(int value)
{
    if (value == 0) {
        return QString();
    }
    if (const Choice *choice = ByValue(kTvStandard, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled tv standard '%d'", value);
    return QString();
}

// Empty text and "--" both mean not set and give 0 without a log line. Matching is exact, so
// "ntsc" is logged and gives 0 as well.
int CamCapUtils::MapTvStandard(QString text)
{
    if (text.isEmpty() || text == QLatin1String("--")) {
        return 0;
    }
    if (const Choice *choice = ByText(kTvStandard, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled tv standard string '%s'", qUtf8Printable(text));
    return 0;
}

// There is no early test for 0, because 0 is the ceiling row. An unlisted value gives empty text,
// which the other overload turns into 0.
QString CamCapUtils::MapMountType(int value)
{
    if (const Choice *choice = ByValue(kMountType, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled mount type '%d'", value);
    return QString();
}

int CamCapUtils::MapMountType(QString text)
{
    if (text.isEmpty()) {
        return 0;
    }
    if (const Choice *choice = ByText(kMountType, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unrecognized mount type '%s'", qUtf8Printable(text));
    return 0;
}

// Only the word "disable" is translated; any other key, such as a server address, passes through
// unchanged, so no table is needed.
QString CamCapUtils::MapNtpServerToValue(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Ntp server key used for mapping is empty");
        return key;
    }
    if (key == QLatin1String("disable")) {
        return StrTable::LoadStr(StrTable::camera_cam_param_disable);
    }
    return key;
}

// Reverses MapNtpServerToValue. Without the step back to the fixed word, the translated word would
// be passed on as if it were a server name.
QString CamCapUtils::MapNtpServerFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Ntp server value used for mapping is empty");
        return text;
    }
    if (text == StrTable::LoadStr(StrTable::camera_cam_param_disable)) {
        return QStringLiteral("disable");
    }
    return text;
}

// ---- Recording and edge storage --------------------------------------------------------

QString CamCapUtils::MapEdgeMode(int value)
{
    if (const Choice *choice = ByValue(kEdgeMode, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled edge mode '%d'", value);
    // This is the text of mode 1, so an unlisted value such as 3 is shown, and would be read back,
    // as 1.
    return StrTable::LoadStr(StrTable::vtry_common_trigger_continue);
}

// Empty and unknown texts both give 0, which is also a real row of kEdgeMode; only the log line
// tells the cases apart.
int CamCapUtils::MapEdgeMode(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Edge mode used for mapping is empty string");
        return 0;
    }
    if (const Choice *choice = ByText(kEdgeMode, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled edge mode '%s'", qUtf8Printable(text));
    return 0;
}

QString CamCapUtils::MapEdgeRetrieve(int value)
{
    if (const Choice *choice = ByValue(kEdgeRetrieve, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled edge retrieve '%d'", value);
    return QString();
}

// The fallback is 2, the first row of kEdgeRetrieve, as 0 has no row there. The empty text that
// the other overload gives for an unlisted value is therefore read as 2.
int CamCapUtils::MapEdgeRetrieve(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Edge retrieve used for mapping is empty string");
        return 2;
    }
    if (const Choice *choice = ByText(kEdgeRetrieve, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled edge retrieve '%s'", qUtf8Printable(text));
    return 2;
}

QString CamCapUtils::MapRotPolicy(int value)
{
    if (const Choice *choice = ByValue(kRotPolicy, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rotation policy '%d'", value);
    return QString();
}

// Empty and unknown texts give 0, the remove row, so the result alone doesn't show whether that
// choice was really made.
int CamCapUtils::MapRotPolicy(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Rotate policy used for mapping is empty string");
        return 0;
    }
    if (const Choice *choice = ByText(kRotPolicy, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rotate policy '%s'", qUtf8Printable(text));
    return 0;
}

// Adds 10, 15, 20, 25 and 30, each with its number as item data. Unlike LoadProfile it doesn't
// clear the box, so the entries go after whatever is already there.
void CamCapUtils::LoadMinDuration(BorvComboBox *box)
{
    for (int minutes = 10; minutes <= 30; minutes += 5) {
        box->addItem(QString::number(minutes), minutes);
    }
}

// ---- Image -----------------------------------------------------------------------------

QString CamCapUtils::MapVideoMirror(bool enabled)
{
    // Mirror, flip and time stamp share one pair of texts, so a change in EnableText shows in all
    // three.
    return EnableText(enabled);
}

// Empty and unknown texts read as off, with an error line from MapEnable.
bool CamCapUtils::MapVideoMirror(QString text)
{
    return MapEnable(text);
}

int CamCapUtils::MapVideoMirrorInt(QString text)
{
    return MapEnableInt(text);
}

QString CamCapUtils::MapVideoFlip(bool enabled)
{
    return EnableText(enabled);
}

bool CamCapUtils::MapVideoFlip(QString text)
{
    return MapEnable(text);
}

// Gives 0 or 1 only, since kEnable holds no other value.
int CamCapUtils::MapVideoFlipInt(QString text)
{
    return MapEnableInt(text);
}

QString CamCapUtils::MapOsdTimeStamp(bool enabled)
{
    return EnableText(enabled);
}

bool CamCapUtils::MapOsdTimeStamp(QString text)
{
    return MapEnable(text);
}

int CamCapUtils::MapOsdTimeStampInt(QString text)
{
    return MapEnableInt(text);
}

// Takes the number of quarter turns, not degrees: 1 gives the text for 90 degrees, while 90 itself
// is logged and gives empty text.
QString CamCapUtils::MapVideoRotate(int value)
{
    if (const Choice *choice = ByValue(kVideoRotate, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rotate value '%d'", value);
    return QString();
}

// Empty text is logged at debug level and unknown text as an error; both give 0, the row without
// rotation.
int CamCapUtils::MapVideoRotate(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Video rotate to map is empty");
        return 0;
    }
    if (const Choice *choice = ByText(kVideoRotate, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled rotate string '%s'", qUtf8Printable(text));
    return 0;
}

QString CamCapUtils::MapExpoCtrl(int value)
{
    // Tested first, because 6 has no row and would otherwise be logged as an error.
    if (value == kExpoByCamera) {
        return QString();
    }
    if (const Choice *choice = ByValue(kExpoCtrl, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl '%d'", value);
    return QString();
}

// Empty text and the camera-settings text both stand for 6, so the empty string made for 6 is read
// back correctly. An unknown text gives 0, the automatic row, instead.
int CamCapUtils::MapExpoCtrl(QString text)
{
    if (text.isEmpty() || text == StrTable::LoadStr(StrTable::camera_by_camera_settings)) {
        return kExpoByCamera;
    }
    if (const Choice *choice = ByText(kExpoCtrl, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl string '%s'", qUtf8Printable(text));
    return 0;
}

// Searches by key, not by number: "50" finds the row with value 1, while "1" matches no key and is
// logged.
QString CamCapUtils::MapExpoCtrlToValue(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Expo ctrl key is empty");
        return QString();
    }
    if (const Choice *choice = ByKey(kExpoCtrl, key)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl key '%s'", qUtf8Printable(key));
    return QString();
}

// Returns the key for a text. The camera-settings text has no row, so here, unlike in MapExpoCtrl,
// it is logged and gives an empty string.
QString CamCapUtils::MapExpoCtrlFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Expo ctrl value is empty");
        return QString();
    }
    if (const Choice *choice = ByText(kExpoCtrl, text)) {
        // Each row of kExpoCtrl has a key, so no null gets here; a row added later needs one too.
        return QLatin1String(choice->key);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl value '%s'", qUtf8Printable(text));
    return QString();
}

QString CamCapUtils::MapDayNightMode(int value)
{
    // The rows cover 0 to 3 and this value is 4, so without the test it would be logged as an
    // error.
    if (value == kDayNightByCamera) {
        return QString();
    }
    if (const Choice *choice = ByValue(kDayNightMode, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled day night mode '%d'", value);
    return QString();
}

// Empty text gives 4 and the night text gives 2, while an unknown text gives 0, the automatic row.
int CamCapUtils::MapDayNightMode(QString text)
{
    if (text.isEmpty() || text == StrTable::LoadStr(StrTable::camera_by_camera_settings)) {
        return kDayNightByCamera;
    }
    if (const Choice *choice = ByText(kDayNightMode, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl string '%s'", qUtf8Printable(text));
    return 0;
}

// Goes from key to text: "night" gives the translated text of the row with value 2. Empty and
// unknown keys both give an empty text.
QString CamCapUtils::MapDayNightModeToValue(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Expo ctrl key is empty");
        return QString();
    }
    if (const Choice *choice = ByKey(kDayNightMode, key)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl key '%s'", qUtf8Printable(key));
    return QString();
}

// Gives a key such as "schedule" for the matching text of the current language, and an empty
// string if there is none.
QString CamCapUtils::MapDayNightModeFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Expo ctrl value is empty");
        return QString();
    }
    if (const Choice *choice = ByText(kDayNightMode, text)) {
        return QLatin1String(choice->key);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled expo ctrl value '%s'", qUtf8Printable(text));
    return QString();
}

// Pads the hour to two digits: 7 gives "07:00" and 23 gives "23:00". The range is not checked, so
// 24 gives "24:00".
QString CamCapUtils::MapHour(int hour)
{
    return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
}

// Reads only the part before the first colon and drops the rest: "07:30" gives 7.
int CamCapUtils::MapHour(QString text)
{
    bool ok = false;
    // KeepEmptyParts ensures at least one part even for empty text, which constFirst needs. Base
    // 10 is stated, so the leading zero of "08" has no effect.
    const int hour = text.split(QLatin1Char(':'), Qt::KeepEmptyParts).constFirst().toInt(&ok, 10);
    // Text that isn't a number gives 0 without a log line, the same result as midnight.
    return ok ? hour : 0;
}

// ---- On-screen text --------------------------------------------------------------------

QString CamCapUtils::MapOsdFormatToValue(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Osd format key is empty");
        return QString();
    }
    if (const Choice *choice = ByKey(kOsdFormat, key)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd format key '%s'", qUtf8Printable(key));
    return QString();
}

// The text must be one of the four in kOsdFormat in the current language; the date-and-time text
// gives "datetime".
QString CamCapUtils::MapOsdFormatFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Osd format value is empty");
        return QString();
    }
    if (const Choice *choice = ByText(kOsdFormat, text)) {
        return QLatin1String(choice->key);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd format value '%s'", qUtf8Printable(text));
    return QString();
}

// Both an empty and an unknown key give -1, which the caller has to rule out before using the
// result as a format.
OSD_FORMAT_TYPE CamCapUtils::MapOsdFormatToEnum(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Osd format key is empty");
        return static_cast<OSD_FORMAT_TYPE>(-1);
    }
    if (const Choice *choice = ByKey(kOsdFormat, key)) {
        return static_cast<OSD_FORMAT_TYPE>(choice->value);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd format key '%s'", qUtf8Printable(key));
    return static_cast<OSD_FORMAT_TYPE>(-1);
}

// Gives the key, not the display text: OSD_FORMAT_DATE gives "date".
QString CamCapUtils::MapOsdFormatFromEnum(OSD_FORMAT_TYPE type)
{
    if (const Choice *choice = ByValue(kOsdFormat, type)) {
        return QLatin1String(choice->key);
    }
    // Both branches end with an empty string; only the log wording separates these two enumerators
    // from other numbers without a row.
    if (type == OSD_FORMAT_NONE || type == OSD_FORMAT_END) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd format type '%d'", static_cast<int>(type));
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid osd format type '%d'", static_cast<int>(type));
    }
    return QString();
}

QString CamCapUtils::MapOsdPosition(int value)
{
    // 6 means no position and is answered silently, whereas 7 would reach the error line.
    if (value == kOsdPositionNone) {
        return QString();
    }
    if (const Choice *choice = ByValue(kOsdPosition, value)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled position '%d'", value);
    return QString();
}

// Empty text gives 6 but an unknown text gives 0, the top row, so the two cases differ in the
// result as well as in the log.
int CamCapUtils::MapOsdPosition(QString text)
{
    if (text.isEmpty()) {
        return kOsdPositionNone;
    }
    if (const Choice *choice = ByText(kOsdPosition, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled position string for mapping '%s'", qUtf8Printable(text));
    return 0;
}

// Keys are compared whole, so "top" finds row 0 and is not confused with "top_left", row 2.
QString CamCapUtils::MapOsdPositionToValue(QString key)
{
    if (key.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Osd position key is empty");
        return QString();
    }
    if (const Choice *choice = ByKey(kOsdPosition, key)) {
        return Text(*choice);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd position key '%s'", qUtf8Printable(key));
    return QString();
}

// Gives the key that MapOsdPositionToValue accepts, so a text survives the way there and back
// within one language.
QString CamCapUtils::MapOsdPositionFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Osd position value is empty");
        return QString();
    }
    if (const Choice *choice = ByText(kOsdPosition, text)) {
        return QLatin1String(choice->key);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled osd position value '%s'", qUtf8Printable(text));
    return QString();
}

// ---- Digital input and output ----------------------------------------------------------

int CamCapUtils::MapDINormalStateFromValue(QString text)
{
    // Empty and unknown texts both end as 0, the open-circuit row; they differ in the log level.
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "DI normal state value is empty");
        return 0;
    }
    if (const Choice *choice = ByText(kCircuitState, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled di normal state value '%s'", qUtf8Printable(text));
    return 0;
}

// Results are -1, 0 or 1. An empty text, an unknown one and the text of the unknown state all give
// -1, the last without a log line.
int CamCapUtils::MapDITriggerStateFromValue(QString text)
{
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "DI trigger state value is empty");
        return -1;
    }
    if (const Choice *choice = ByText(kTriggerState, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled di trigger state value '%s'", qUtf8Printable(text));
    return -1;
}

// Differs from MapDINormalStateFromValue: empty text is accepted without a log line, and failure
// gives -1, which is no value of kCircuitState and so can be told from both real states.
int CamCapUtils::MapDONormalStateFromValue(QString text)
{
    if (text.isEmpty()) {
        return -1;
    }
    if (const Choice *choice = ByText(kCircuitState, text)) {
        return choice->value;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled do normal state value '%s'", qUtf8Printable(text));
    return -1;
}

// ---- Vendor and model names ------------------------------------------------------------

QString CamCapUtils::MapVendorDisplayName(QString vendor)
{
    // A user-defined vendor is replaced by a translated text in brackets, while the two protocol
    // names below keep their wording and only gain the brackets.
    if (IsUserDefinedCamera(vendor)) {
        return QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_camera_model_u_define));
    }
    if (vendor == QLatin1String("ONVIF") || vendor == QLatin1String("PSIA")) {
        return QStringLiteral("[%1]").arg(vendor);
    }
    return vendor;
}

// ONVIF and user-defined cameras are named by their kind alone and the model is dropped. Unlike in
// MapVendorDisplayName, these names get no brackets.
QString CamCapUtils::GetNameComplete(QString vendor, QString model)
{
    if (IsOnvifCamera(vendor)) {
        return QStringLiteral("ONVIF");
    }
    if (IsUserDefinedCamera(vendor)) {
        return StrTable::LoadStr(StrTable::camera_camera_model_u_define);
    }
    // Both arguments are filled in by one call, so a vendor name that happens to contain "%2" is
    // not replaced by the model.
    return QStringLiteral("%1 - %2").arg(vendor, model);
}

// Only the exact name "Generic_ONVIF" selects the full-function text; any other model, an empty
// one included, gets the streaming-only text.
QString CamCapUtils::MapOnvifModelName(QString model)
{
    return StrTable::LoadStr(model == QLatin1String("Generic_ONVIF")
                                 ? StrTable::camera_camera_model_onvif_full_function
                                 : StrTable::camera_camera_model_onvif_streaming_only);
}

// The ONVIF test comes first, so such a model gets its translated description even if
// IsGenericCamera would accept it too. A generic model keeps its own name, in brackets.
QString CamCapUtils::MapModelDisplayName(QString vendor, QString model)
{
    if (IsOnvifCamera(vendor)) {
        return MapOnvifModelName(model);
    }
    if (IsGenericCamera(vendor, model)) {
        return QStringLiteral("[%1]").arg(model);
    }
    return model;
}
