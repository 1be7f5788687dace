#pragma once
// The vocabulary between the server's camera data and the screens: each mapper converts one
// kind of camera setting in one direction, between its server value (a small int) or server key
// (a short text such as "auto" or "top_left"), its enumeration and its display text; two fillers
// put fixed choices into combo boxes; four functions name vendors and models.
//
// Naming: the int/QString pairs convert between the value and its text; a name ending in ToValue
// turns a server key into its display text, one ending in FromValue turns the display text back
// into the key (the digital input and output mappers turn a text into a value).
//
// Contract of every mapper: a text is compared with the candidates in a fixed order, whole and
// case-sensitively, without trimming; display texts come from the string table at each call, so
// a text is only recognised in the UI language it was made in. A value or text a mapper does not
// know writes one journal line (category "camera") and gives the mapper's fallback; the entries
// that read "silent" below give their result without a line. No state; GUI thread.

#include <QString>

class BorvComboBox;

// The program-wide codec enumeration (store/sMediaInfo.h).
enum VIDEO_TYPE : int;

// The camera's on-screen text format; 0 and 5 name no format.
enum OSD_FORMAT_TYPE : int
{
    OSD_FORMAT_NONE = 0,
    OSD_FORMAT_DATE = 1,
    OSD_FORMAT_TIME = 2,
    OSD_FORMAT_DATETIME = 3,
    OSD_FORMAT_TEXT = 4,
    OSD_FORMAT_END = 5,
};

class CamCapUtils
{
public:
    CamCapUtils() = delete;

    // ---- Streaming and codecs ----------------------------------------------------------
    // 1 "RTSP", 2 "HTTP", 6 "HLS".
    static QString MapStreamingType(const int &type);
    static int MapStreamingType(const QString &name);
    // 0 the translated "Unknown", 1 "MJPEG" ... 8 "H.265+"; outside 0 to 8 "Unknown". The
    // "Unknown" text is not recognised back (0).
    static QString MapVideoType(const VIDEO_TYPE &type);
    static VIDEO_TYPE MapVideoType(const QString &name);
    // 0 the bracketed "Disable", 1 "PCM", 2 "G711", 3 "G726", 4 "AAC", 5 "AMR", 6 the
    // same-as-camera text; an empty text is 0 (silent).
    static QString MapAudioType(int type);
    static int MapAudioType(QString text);

    // ---- Streams -----------------------------------------------------------------------
    // "Stream {0}" with the number (1 to 6; others logged but formatted all the same); back:
    // "--" is 1, else the first of the digits 1 to 6 found in the text, else 1.
    static QString MapStreamNo(int number);
    static int MapStreamNo(QString text);
    // 0 empty (silent), 1 "Variable", 2 "Constant", 4 "Smart stream"; unknown values "Variable".
    static QString MapBitrateCtrl(int value);
    static int MapBitrateCtrl(QString text);
    // Quality "1" and "5" with "(Lowest)" and "(Highest)" after a blank; back: the first
    // character.
    static QString MapVideoQualityName(QString value);
    static QString MapVideoQualityValue(QString text);
    // Clears the box, then "High quality" 0, "Balanced" 1, "Low bandwidth" 2.
    static void LoadProfile(BorvComboBox *box);

    // ---- Connection --------------------------------------------------------------------
    // 0 empty (silent), 1 "UDP", 2 "TCP", 3 "HTTP", 4 "Auto".
    static QString MapRtspProtocol(int value);
    static int MapRtspProtocol(QString text);
    // 0 "Off", 1 "OPTIONS", 2 "GET_PARAMETER"; unknown values "Off".
    static QString MapRtspKeepAlive(int value);

    // ---- Device ------------------------------------------------------------------------
    // 0 empty (silent), 1 "NTSC", 2 "PAL"; back: empty and "--" are 0 (silent).
    static QString MapTvStandard(int value);
    static int MapTvStandard(QString text);
    // 0 ceiling, 1 wall, 2 floor mount; back: empty is 0 (silent).
    static QString MapMountType(int value);
    static int MapMountType(QString text);
    // The key "disable" and its "Disable" text; any other key or text passes unchanged.
    static QString MapNtpServerToValue(QString key);
    static QString MapNtpServerFromValue(QString text);

    // ---- Recording and edge storage ----------------------------------------------------
    // 0 same as camera, 1 continuous, 2 motion, 4 digital input, 8 audio; unknown values
    // "Continuous".
    static QString MapEdgeMode(int value);
    static int MapEdgeMode(QString text);
    // 1 on schedule, 2 when the connection is restored, 3 do not retrieve; texts fall back to 2.
    static QString MapEdgeRetrieve(int value);
    static int MapEdgeRetrieve(QString text);
    // 0 remove old archives, 1 stop recording.
    static QString MapRotPolicy(int value);
    static int MapRotPolicy(QString text);
    // Appends 10, 15, 20, 25 and 30 (text and int item data) without clearing the box.
    static void LoadMinDuration(BorvComboBox *box);

    // ---- Image -------------------------------------------------------------------------
    // One enable switch under three names: "Enable" / "Disable"; back: "Enable" true,
    // "Disable" and "By camera settings" false.
    static QString MapVideoMirror(bool enabled);
    static bool MapVideoMirror(QString text);
    static int MapVideoMirrorInt(QString text);
    static QString MapVideoFlip(bool enabled);
    static bool MapVideoFlip(QString text);
    static int MapVideoFlipInt(QString text);
    static QString MapOsdTimeStamp(bool enabled);
    static bool MapOsdTimeStamp(QString text);
    static int MapOsdTimeStampInt(QString text);
    // A text literal would convert to bool before QString: pass a QString.
    static QString MapVideoMirror(const char *) = delete;
    static QString MapVideoFlip(const char *) = delete;
    static QString MapOsdTimeStamp(const char *) = delete;
    // 0 "0°", 1 "90°", 2 "180°", 3 "270°".
    static QString MapVideoRotate(int value);
    static int MapVideoRotate(QString text);
    // Values 0 to 5 and 7 with their keys "auto", "50", "60", "hold", "outdoor", "none",
    // "indoor"; 6 is "By camera settings" (empty text, silent; the empty text and "By camera
    // settings" give 6).
    static QString MapExpoCtrl(int value);
    static int MapExpoCtrl(QString text);
    static QString MapExpoCtrlToValue(QString key);
    static QString MapExpoCtrlFromValue(QString text);
    // Values 0 to 3 with their keys "auto", "day", "night", "schedule"; 4 is "By camera
    // settings" as 6 is for exposure.
    static QString MapDayNightMode(int value);
    static int MapDayNightMode(QString text);
    static QString MapDayNightModeToValue(QString key);
    static QString MapDayNightModeFromValue(QString text);
    // "07:00" for 7; back: the number before the first colon, 0 when it is none.
    static QString MapHour(int hour);
    static int MapHour(QString text);

    // ---- On-screen text ----------------------------------------------------------------
    // Keys "date", "time", "datetime", "text" for the formats 1 to 4.
    static QString MapOsdFormatToValue(QString key);
    static QString MapOsdFormatFromValue(QString text);
    static OSD_FORMAT_TYPE MapOsdFormatToEnum(QString key);
    static QString MapOsdFormatFromEnum(OSD_FORMAT_TYPE type);
    // Values 0 to 5 with keys "top", "bottom", "top_left", "top_right", "bottom_left",
    // "bottom_right"; 6 none (empty, silent; the empty text gives 6).
    static QString MapOsdPosition(int value);
    static int MapOsdPosition(QString text);
    static QString MapOsdPositionToValue(QString key);
    static QString MapOsdPositionFromValue(QString text);

    // ---- Digital input and output ------------------------------------------------------
    // "Open circuit" 0, "Grounded circuit" 1; empty and unmatched 0.
    static int MapDINormalStateFromValue(QString text);
    // "Unknown" -1, "Inactive" 0, "Active" 1; empty and unmatched -1.
    static int MapDITriggerStateFromValue(QString text);
    // "Open circuit" 0, "Grounded circuit" 1; empty (silent) and unmatched -1.
    static int MapDONormalStateFromValue(QString text);

    // ---- Vendor and model names --------------------------------------------------------
    // "[User Define]" for "User", "[ONVIF]" and "[PSIA]", any other vendor unchanged.
    static QString MapVendorDisplayName(QString vendor);
    // The default camera name: "ONVIF", "User Define" or "<vendor> - <model>".
    static QString GetNameComplete(QString vendor, QString model);
    // "All functions" for "Generic_ONVIF", "Streaming only" for any other ONVIF model.
    static QString MapOnvifModelName(QString model);
    // ONVIF models by MapOnvifModelName, generic models in square brackets, others unchanged.
    static QString MapModelDisplayName(QString vendor, QString model);
};
