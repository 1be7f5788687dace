#pragma once
// Helper functions every camera window asks: checked reading of one member or array element of
// the server's camera data, small text helpers, the footnote and hint mark-up of capability
// data, the order, kinds and generic models of vendors and models, codec names and codec tests,
// camera-side motion-detection items and a few texts and indexes of the camera editor.
//
// Checked getters: 0 is success and only then is the output written; every failure gives its
// negative code and one journal line (category "camera"; error for a null container, warning
// otherwise, the silent GetObject writes none). A member of another kind is a failure, never an
// exception. Codes:
//   GetBool, GetInt, GetArray, GetString by key: -1 null container, -2 missing (or the
//       container is no object), -3 of another kind.
//   GetObject by key: -1 null, -2 container is no object, -3 missing, -4 no object.
//   GetInt by index: -1 null, -2 container is no array, -3 index not below the size, -4 no int.
//   GetArray by index: -1 null, -2 no such index (or the container is no array), -3 no array.
//   GetObject by index: -1 null, -2 container is no array, -3 no such index, -4 no object.
//
// Hint mark-up: a reference "_T(section,key)" followed by one separator and comma-separated
// parameters names the string-table text "<section>_<key>", whose "{0}", "{1}", ... take the
// parameters. A footnote is such a reference (for the key "DEV_INFO" only) or a brace-enclosed
// list of "name":"reference" pairs, one per page key.
//
// Vendor, model and codec texts are compared exactly and case-sensitively; only the orderings
// ignore case. No state; GUI thread (the texts come from the string table).

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

#include "player/camera/CamConnStatusInfo.h"
#include "store/VendorOrder.h"

#include <json/forwards.h>

class AudioPatternData;
class AudioPatternInfo;

// ---- Checked getters -------------------------------------------------------------------
int GetBool(bool &out, const Json::Value &container, const QString &key);
int GetInt(int &out, const Json::Value &container, const QString &key);
int GetArray(Json::Value &out, const Json::Value &container, const QString &key);
int GetString(QString &out, const Json::Value &container, const QString &key);
int GetObject(Json::Value &out, const Json::Value &container, const QString &key, bool silent);
int GetInt(int &out, const Json::Value &container, unsigned int index);
int GetArray(Json::Value &out, const Json::Value &container, unsigned int index);
int GetObject(Json::Value &out, const Json::Value &container, unsigned int index);

// ---- Text helpers ----------------------------------------------------------------------
// The compact one-line JSON text of the value.
QString Json2String(const Json::Value &value);
QString ToString(const bool &value);
// The decimal texts joined with the separator; nested lists are flattened with the same one.
QString Stringify(const QList<int> &values, const QString &separator);
QString Stringify(const QList<QList<int>> &lists, const QString &separator);
bool IsValidCamId(int id);

// ---- Hint mark-up ----------------------------------------------------------------------
// The text of one reference with its parameters; the text itself (logged) when it holds no
// reference.
QString ParseHintText(QString text);
// The expanded reference of one name of a brace-enclosed footnote; empty when the key does not
// occur in the footnote or no pair has that name (names keep their quotes).
QString GetHintText(QString footnote, QString key);
// Empty footnote: empty. "{...}": GetHintText. Otherwise a plain reference, for "DEV_INFO" only.
QString ParseFootnote(const QString &footnote, QString key);

// ---- Vendors and models ----------------------------------------------------------------
// The vendor order (GetVendorOrder, VendorNameLessThan, SortVendorList): store/VendorOrder.h.
// The models whose display name is bracketed (the generic ones) after the others; each group
// sorted without regard to case.
void SortModelList(const QString &vendor, QList<QString> &models);

bool IsOnvifCamera(QString vendor);
bool IsUserDefinedCamera(const QString &vendor);
bool IsNetatmoCamera(const QString &vendor);
// One of the six vendors paired with its own "Generic_<vendor>" model (ONVIF does not count).
bool IsGenericCamera(const QString &vendor, const QString &model);
// "Generic_<vendor>" for AXIS, BOSCH, HIKVISION, DAHUA, AMCREST and D-Link; "N/A" otherwise.
QString GetGenericModel(const QString &vendor);
// The display name of the generic model for ONVIF, AXIS, HIKVISION, BOSCH, DAHUA and D-Link;
// empty for every other vendor.
QString GetDefaultDisplayModel(const QString &vendor);
// The model, or for an empty or "Unknown" model "N/A" (useNa) or the translated "Unknown".
QString GetModelName(const QString &model, bool useNa);

// ---- Codecs ----------------------------------------------------------------------------
// Video type number to name (1 MJPEG, 2 MPEG4, 3 H.264, 5 MXPEG, 6 H.265, 7 H.264+,
// 8 H.265+); empty and logged otherwise.
QString VdoType2Str(const int &type);
// Audio type number to name (0 N/A to 5 AMR, 6 the translated same-as-camera text); empty and
// logged otherwise.
QString AdoType2Str(const int &type);
bool IsAudioAvailable(const QString &codec);
bool IsSmartBitRateControl(const QString &codec);
// "H.264+" gives "H.264", "H.265+" gives "H.265", anything else itself.
QString GetVideoFormatFallback(const QString &codec);
// Whether the codec's bit of the detection capability mask is set (0x01 MJPEG, 0x02 MPEG4,
// 0x04 H.264 and H.264+, 0x08 MXPEG, 0x10 H.265 and H.265+).
bool IsDetAvailable(QString codec, int mask);
bool IsOptimizationSupported(const QString &codec);
// A codec other than MJPEG and MXPEG on a server (as it was before any failover) with more
// than 4194303 of memory ("ramSize"); logs the server's memory size.
bool IsSupportWideRecord(int crvId, const QString &codec);

// ---- Detection -------------------------------------------------------------------------
// The camera has a PIR detector ("PDCap" > 0) that does not depend on motion detection
// ("PDDepend" 0).
bool IsCamPDIndependant(const Json::Value &camera);
// {"idx": idx, "vendor": vendor}
Json::Value SetVMDValue(int idx, const QString &vendor);
// An item whose vendor is "AXIS" and whose index is 0 or 4.
bool IsApplicationVMD(const Json::Value &item);
bool IsApplicationIndexVMD(int idx);
// 0 for the motion-detection indexes 0 and 4, any other index itself.
int GetApplicationSyncIndex(int idx);

// ---- Camera editor ---------------------------------------------------------------------
// The warning shown before a stream setting changes (0 settings error, 800 stream,
// 900 resolution, 1000 frame rate, 1100 bit-rate control, 1200 quality, 1300 bit rate).
QString GetAlertString(int fieldId);
// The editor input of a setting: 900 → 29, 1000 → 30, 1100 → 31, 1200 → 32, 1300 → 34,
// anything else 190.
int GetEditorIdxFromAction(int fieldId);
// The text of a failed user-defined resolution or capability test reply (401 select a file,
// 457 camera test failed, otherwise the reply's general error text).
QString GetUserDefineResoErr(const Json::Value &reply);
// The playback description of a server's audio pattern; only a default pattern has a file
// name (its name and format extension).
AudioPatternInfo PatternDataToInfo(const AudioPatternData &data);

// ---- Camera status presentation ----------------------------------------------------------
// Colours and icons of a camera's state; the tests and texts that need no skin are in
// storeutil/CamStatusUtils.h. Recording storage status: 1 unavailable, 2 being migrated.
typedef int REC_STORAGE_STATUS;
typedef int DEVICE_STATUS;

// The primary text colour for an enabled camera that is not deleted, else the disabled one.
QColor GetCamTextColor(bool deleted, bool enabled);
// The status text and colour of a camera: the status text, replaced for a normal camera with
// recording stopped or its storage unavailable or migrating, for status 2, 10 and 13; red for
// the disconnected and unknown ones; a transient flag set gives its own text, greyed.
CamConnStatusInfo GetCamConnStatus(CAM_STATUS status, int flags, REC_STORAGE_STATUS recStorage, bool recDisabled,
                                   bool deleted, bool enabled);
// The skin path of a camera's icon for a common device status (1 and 13 normal; 2, 7 and 8
// disabled; anything else unavailable) and device type (8 fisheye, 128 intercom).
QString GetCameraIconPath(DEVICE_STATUS status, int deviceType);
// The icon of an entry of a privilege profile's camera list (profile type 0 camera, 1 camera
// group, 2 all cameras; a null pixmap for any other type).
QPixmap GetCamPixmap(const int &profileType, const int &deviceType, const int &status);
QString GetCamIconToolTip(const int &profileType, const int &deviceType, const int &status);
