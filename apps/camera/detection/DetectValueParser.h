#pragma once
// Reading one part of the server's detection-value stream ("BORV.Vantory.Camera" "DetectValue"):
// text of key=value fields separated by "&", CR or LF. Per detection mode the part gives a value
// (0 to 100 in normal use) and a trigger state; for a camera application (mode 4) the trigger
// state is the application's bit of "AppTrigger", and the part also carries the trigger states of
// every application and the detection regions.
//
// Also the request path of the stream: on the host itself, or wrapped in the host's redirect for a
// camera of a recording server (the inner call percent-encoded, its members in order).
//
// Pure functions on the bytes given: no state, any thread. A part is hostile: lengths are the
// caller's, nothing is read past them, values are cut at kMaxValueChars, numbers read like C's
// atoi but clamped to the int range.

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <string>

#include "storeutil/AcapUtils.h"

// What the level bar follows (the detection player's modes) and who detects.
enum DET_MODE : int
{
    DET_MODE_MOTION = 0,
    DET_MODE_AUDIO = 1,
    DET_MODE_TAMPERING = 2,
    DET_MODE_PIR = 3,
    DET_MODE_APP = 4,
};

enum DET_SRC_TYPE : int
{
    DET_SRC_NONE = -1,
    DET_SRC_CAMERA = 0,
    DET_SRC_SERVER = 1,
};

struct DetectPartResult
{
    int value = 0;
    bool triggered = false;
    // Mode 4 only: the application trigger states and regions of the part.
    bool app = false;
    AcapTriggerMap triggers;
    AcapPositionMap positions;
};

class DetectValueParser
{
public:
    DetectValueParser() = delete;

    static constexpr int kMaxValueChars = 1024;
    // Application indexes that a trigger mask can hold; others read not triggered.
    static constexpr int kMaxAppIndex = 31;

    // The value of the field named `key`: a field starts at the beginning of the text or after
    // "&", CR or LF, and its name is the text before its first "="; the value runs to the next
    // separator (at most kMaxValueChars bytes). A key inside a longer name matches nothing.
    // False, `out` empty, when no field has that name.
    static bool GetValFromKey(const char *content, std::size_t length, const std::string &key, std::string &out);
    // atoi: blanks, an optional sign and leading digits; 0 without digits; clamped to int.
    static int ToInt(const std::string &text);
    // The part read for the mode (0 to 4; other modes read nothing) and application index.
    static DetectPartResult Parse(const char *content, std::size_t length, int mode, int appIdx);
    // The keys of a mode (empty for mode 4's value and for unknown modes).
    static const char *ValueKey(int mode);
    static const char *TriggerKey(int mode);

    // Camera-mode flag of the request: 1 for detection by the camera, else 0.
    static int CamModeFlag(int source) { return source == DET_SRC_CAMERA ? 1 : 0; }
    // "/webapi/" + 55 underscores + the entry query, direct (owner 0) or through the redirect.
    static QString StreamPath(int ownerServerId, int camId, int source);
};
