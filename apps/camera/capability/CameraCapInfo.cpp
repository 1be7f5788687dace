/*
 * Gets a camera model's capability JSON, from the server or from what the subclass already holds,
 * and turns it into six records that editors read through pointers. Refresh and Refetch load the
 * parameters, check them, then either parse the held JSON or send a request whose reply comes back
 * through CapCallback. A successful reply is stored first and parsed second, because parsing reads
 * back what the subclass stored. The records are rewritten in place, and m_requestId ties at most
 * one request in flight to the parameters loaded last. Some questions are answered from the JSON
 * itself, others from the parsed records.
 */
#include "apps/camera/capability/CameraCapInfo.h"

#include <json/json.h>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CamRecCap.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/CapRefreshParams.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

namespace CameraCapInfoFile {

// Door bells and inputs are numbered up to the count the model gives; a count beyond any real
// device is a hostile reply and is held here, so that a parse never builds millions of entries.
const int kMaxNumbered = 64;

// The model object: the first element of the reply's "camCap"; null when there is none.
const Json::Value &ModelOf(const Json::Value &reply)
{
    // The result refers into the reply or to jsoncpp's static null, so the reply has to outlive
    // it. With the null model the scalar reads of the parse operations fall back to their
    // defaults.
    const Json::Value &caps = VTRYJson::MemberOrNull(reply, "camCap");
    if (caps.isArray() && !caps.empty())
        return caps[0u];
    return Json::Value::nullSingleton();
}

bool IntOf(const Json::Value &value, int &out)
{
    // isInt() alone also accepts a real number without a fraction, such as 3.0, so the stored type
    // is tested too. An unsigned value above the int range fails isInt(), which keeps asInt() from
    // throwing. On false, out is left as it was.
    if (value.isInt() && (value.type() == Json::intValue || value.type() == Json::uintValue)) {
        out = value.asInt();
        return true;
    }
    return false;
}

// The decimal text of an integer or the text of a string element; false for anything else.
bool TextOf(const Json::Value &value, QString &out)
{
    switch (value.type()) {
        case Json::intValue:
            // The widest integer type is read, so a number beyond 32 bits keeps its digits instead
            // of failing the conversion.
            out = QString::number(value.asLargestInt());
            return true;
        case Json::uintValue:
            out = QString::number(value.asLargestUInt());
            return true;
        case Json::stringValue:
            out = QString::fromStdString(value.asString());
            return true;
        default:
            return false;
    }
}

QString StrIn(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// The key's array, or null when the key is missing or holds no array: the list then stays.
const Json::Value *ArrayIn(const Json::Value &object, const char *key)
{
    const Json::Value *found = VTRYJson::FindMember(object, key);
    return found && found->isArray() ? found : nullptr;
}

// Integers, and arrays headed by an integer; anything else is skipped.
void IntListRule(const Json::Value &object, const char *key, QList<int> &list)
{
    // The lookup comes before the clear: returning here is what lets the list survive a reply
    // without the key, while a present but empty array does empty it.
    const Json::Value *array = ArrayIn(object, key);
    if (!array)
        return;
    list.clear();
    for (const Json::Value &element : *array) {
        int number = 0;
        // [1, [2, "x"], "3", []] gives 1 and 2. The array test has to precede the index, since
        // jsoncpp rejects an index on a value that is neither an array nor null.
        if (IntOf(element, number) || (element.isArray() && !element.empty() && IntOf(element[0u], number)))
            list.append(number);
    }
}

// The string member of each element; an element without it gives an empty text.
void KeyedListRule(const Json::Value &object, const char *key, const char *member, QStringList &list)
{
    const Json::Value *array = ArrayIn(object, key);
    if (!array)
        return;
    list.clear();
    for (const Json::Value &element : *array)
        list.append(StrIn(element, member));
}

// Integers as decimal text and strings; anything else is skipped.
void PlainListRule(const Json::Value &object, const char *key, QStringList &list)
{
    const Json::Value *array = ArrayIn(object, key);
    if (!array)
        return;
    list.clear();
    QString text;
    for (const Json::Value &element : *array) {
        if (TextOf(element, text))
            list.append(text);
    }
}

// Arrays whose head is an integer (as decimal text) or a string; other elements are logged.
void NestedListRule(const Json::Value &object, const char *key, QStringList &list)
{
    const Json::Value *array = ArrayIn(object, key);
    if (!array)
        return;
    list.clear();
    QString text;
    for (Json::ArrayIndex i = 0; i < array->size(); ++i) {
        const Json::Value &element = (*array)[i];
        if (!element.isArray()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s['%d'] is not an array", key, static_cast<int>(i));
            continue;
        }
        // [["10", 7], 5, [], [20]] gives "10" and "20": the 5 was logged above, while an empty
        // array or one with an unusable head is dropped silently.
        if (!element.empty() && TextOf(element[0u], text))
            list.append(text);
    }
}

// A reply or model object as JSON text for the journal: the model's default password left out,
// other secrets redacted.
std::string CapForLog(const Json::Value &value)
{
    // Works on a copy, since the members removed below must stay in the stored capability. The
    // password is looked for at the top and inside "camCap" because callers pass either a whole
    // reply or the subclass's current capability.
    Json::Value copy = value;
    if (copy.isObject()) {
        copy.removeMember("defPass");
        // The non-const index adds a null "camCap" when the member is missing; the else branch
        // below takes it out again, so the journal doesn't show a member the value never had.
        Json::Value &caps = copy["camCap"];
        if (caps.isArray()) {
            for (Json::Value &cap : caps) {
                if (cap.isObject())
                    cap.removeMember("defPass");
            }
        } else if (caps.isNull()) {
            copy.removeMember("camCap");
        }
    }
    return VTRYJson::WriteRedacted(copy);
}

// Pairs of a number and its display text, both ends included: 1 to 2 with the prefix "DI" gives
// (1, "DI 1") and (2, "DI 2"). A last number below the first gives an empty list, so a count of 0
// or less needs no check by the caller.
CamIntercomCap::NumberedList Numbered(int first, int last, const QString &prefix)
{
    CamIntercomCap::NumberedList list;
    for (int i = first; i <= qMin(last, kMaxNumbered); ++i)
        list.append(qMakePair(i, QStringLiteral("%1 %2").arg(prefix).arg(i)));
    return list;
}

}  // namespace CameraCapInfoFile

using namespace CameraCapInfoFile;

// Held by pointer so that the header needs no more than forward declarations of the record
// classes. The records live as long as the CameraCapInfo, which owns them.
struct CameraCapInfo::Records
{
    CamDeviceCap device;
    CamDevAdvCap devAdv;
    CamRecCap rec;
    CamOptimizationCap optimization;
    CamDigitalIOCap digitalIO;
    CamIntercomCap intercom;
};

CameraCapInfo::CameraCapInfo(QObject *parent)
    : QObject(parent), m_params(new Json::Value()), m_missing(new Json::Value()), m_records(new Records())
{
    // Registered under the name the signal declares, which Qt needs to carry the enum through
    // queued connections.
    qRegisterMetaType<CAMERA_CAP_REFETCH_STATE>("CAMERA_CAP_REFETCH_STATE");
}

// Defined here because the unique_ptr members can be destroyed only where Records and Json::Value
// are complete types.
CameraCapInfo::~CameraCapInfo()
{
    // The callback of a request in flight was built with this object, so the request is dropped
    // before the members go.
    AbortPending();
}

// This and the five getters below hand out pointers into m_records. They stay valid across parses,
// which overwrite the same objects, but not beyond this object's life; callers must not delete
// them, and their values change with the next parse.
CamDeviceCap *CameraCapInfo::GetCamDeviceCap()
{
    return &m_records->device;
}

CamDevAdvCap *CameraCapInfo::GetCamDevAdvCap()
{
    return &m_records->devAdv;
}

CamRecCap *CameraCapInfo::GetCamRecCap()
{
    return &m_records->rec;
}

CamOptimizationCap *CameraCapInfo::GetCamOptimizationCap()
{
    return &m_records->optimization;
}

CamDigitalIOCap *CameraCapInfo::GetCamDigitalIOCap()
{
    return &m_records->digitalIO;
}

CamIntercomCap *CameraCapInfo::GetCamIntercomCap()
{
    return &m_records->intercom;
}

// Refetch sends its request to this id, so a subclass that doesn't override it asks server 0.
// Refresh doesn't use it.
int CameraCapInfo::GetCrvId()
{
    return 0;
}

// ---- Parsing ---------------------------------------------------------------------------

int CameraCapInfo::ParseDeviceCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamDeviceCap &cap = m_records->device;
    cap.deviceType = JsonIn(model, "deviceType", 1);
    cap.isRemovableLens = JsonIn(model, "isRemovableLens", false);
    cap.streamCnt = JsonIn(model, "streamCnt", 0);
    cap.defPort = QString::fromStdString(JsonIn(model, "defPort", "80"));
    cap.stmFisheyeType = JsonIn(model, "stmFisheyeType", 0);
    IntListRule(model, "camMountTypeList", cap.camMountTypeList);
    cap.hasTvStd = JsonIn(model, "hasTvStd", false);
    cap.defTvStd = JsonIn(model, "defTvStd", 1);
    cap.audioCap = JsonIn(model, "audioCap", false);
    cap.defAudio = JsonIn(model, "defAudio", 0);
    KeyedListRule(model, "ChanlList", "channel", cap.ChanlList);

    // "AudioList" is a bit mask here, not an array, so the list is rebuilt on each parse and a
    // missing key leaves just the bracketed first entry. A mask of 10 (8 + 2) adds "AAC" and
    // "G711". The table's order, not the bit value, sets the order of the entries.
    const int mask = JsonIn(model, "AudioList", 0);
    QStringList audio{QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::camera_audio_disable))};
    const struct
    {
        int bit;
        const char *name;
    } formats[] = {{8, "AAC"}, {4, "G726"}, {2, "G711"}, {16, "AMR"}, {1, "PCM"}};
    for (const auto &format : formats) {
        if (mask & format.bit)
            audio.append(QLatin1String(format.name));
    }
    // Tested apart from the table because its text comes from the string table; it is put last,
    // after the formats.
    if (mask & 32)
        audio.append(StrTable::LoadStr(StrTable::camera_camera_field_disable_msg));
    cap.AudioList = audio;

    KeyedListRule(model, "videoCapList", "vt", cap.videoCapList);
    PlainListRule(model, "FirmwareList", cap.FirmwareList);
    PlainListRule(model, "VideoModeList", cap.VideoModeList);
    // Replaced on each parse, unlike the lists: a model without the map leaves null, which
    // IsChnInVideoModeChanlMap takes as no restriction.
    cap.VideoModeChanlMap = VTRYJson::MemberOrNull(model, "VideoModeChanlMap");
    cap.defVideoMode = StrIn(model, "defVideoMode");
    cap.defUser = StrIn(model, "defUser");
    cap.defPass = StrIn(model, "defPass");
    // Read from the top of the reply, beside "camCap", not from the model object like the other
    // members.
    cap.userDefineReso = StrIn(json, "userDefineReso");
    cap.informationHint = StrIn(model, "informationHint");
    // The default given to JsonIn covers a missing port; this covers a port sent as an empty text.
    if (cap.defPort.isEmpty())
        cap.defPort = QStringLiteral("80");
    return 0;
}

int CameraCapInfo::ParseDevAdvCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamDevAdvCap &cap = m_records->devAdv;
    const int protocols = JsonIn(model, "rtspProtocolCap", 0);
    cap.keyFrameType = JsonIn(model, "keyFrameType", 0);
    const Json::Value &keyFrames = VTRYJson::MemberOrNull(model, "keyFrameList");
    cap.blKeyFrameList = JsonIn(keyFrames, "blKeyFrameList", false);
    cap.keyFrameMax = JsonIn(keyFrames, "keyFrameMax", -1);
    cap.keyFrameMin = JsonIn(keyFrames, "keyFrameMin", -1);
    NestedListRule(keyFrames, "list", cap.keyFrameList);
    cap.defCodecOptimization = StrIn(model, "defCodecOptimization");

    cap.defRtspProtocol = CamCapUtils::MapRtspProtocol(JsonIn(model, "defRtspProtocol", 0));
    // A method number the model does not know counts as off, the first entry of the list.
    int keepAlive = JsonIn(model, "defRtspKeepAlive", 0);
    // The bounds matter beyond the mapping: keepAlive also indexes the three-entry list below,
    // where a value outside 0 to 2 would be out of range.
    if (keepAlive < 0 || keepAlive > 2)
        keepAlive = 0;
    cap.defRtspKeepAlive = CamCapUtils::MapRtspKeepAlive(keepAlive) + CamDevAdvCap::DefaultMark();
    cap.rtspKeepAliveList = QStringList{StrTable::LoadStr(StrTable::camera_keep_alive_off),
                                        QStringLiteral("OPTIONS"), QStringLiteral("GET_PARAMETER")};
    // The entry is replaced by the marked text, so the default equals one list entry exactly. With
    // keepAlive 1, "OPTIONS" in the second place gives way to defRtspKeepAlive.
    cap.rtspKeepAliveList[keepAlive] = cap.defRtspKeepAlive;
    cap.rtspProtocolList.clear();
    // Four protocol bits are known, so a mask outside 1 to 15 leaves the list empty. Protocol
    // number n stands at bit n - 1: a mask of 5 picks numbers 1 and 3, listed in the sequence of
    // rtspProtocolOrder. The numbers there must start at 1 for the shift to be valid.
    if (protocols >= 1 && protocols <= 15) {
        for (int number : qAsConst(cap.rtspProtocolOrder)) {
            if (protocols & (1 << (number - 1)))
                cap.rtspProtocolList.append(CamCapUtils::MapRtspProtocol(number));
        }
    }

    cap.hasDynamicGop = JsonIn(model, "hasDynamicGop", false);
    cap.hasDynamicFps = JsonIn(model, "hasDynamicFps", false);
    // Cleared before the key is looked up, so a reply without it empties this list instead of
    // keeping the previous model's codecs. The PTZ stream list below works the same way.
    cap.codecOptimizationCap.clear();
    if (const Json::Value *codecs = ArrayIn(model, "codecOptimizationCap")) {
        for (const Json::Value &codec : *codecs) {
            if (codec.isString())
                cap.codecOptimizationCap.append(QString::fromLatin1(codec.asCString()));
        }
    }
    const Json::Value &ptz = VTRYJson::MemberOrNull(model, "ptzCapMap");
    cap.ptzCapMapBasic = JsonIn(ptz, "basic", 0);
    cap.ptzCapMapStream.clear();
    if (const Json::Value *streams = ArrayIn(ptz, "stream")) {
        for (const Json::Value &stream : *streams) {
            PtzStreamCap entry;
            entry.channel = StrIn(stream, "channel");
            entry.fov = StrIn(stream, "fov");
            entry.videoMode = StrIn(stream, "videoMode");
            // The mount types arrive as one comma-separated text: "0,2" gives 0 and 2, and empty
            // parts between commas are skipped. A part that isn't a number becomes 0 through
            // toInt().
            const QStringList mountTypes =
                StrIn(stream, "mountType").split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &part : mountTypes)
                entry.mountType.append(part.toInt());
            entry.stmNo = JsonIn(stream, "stmNo", -1);
            entry.value = JsonIn(stream, "value", 0);
            cap.ptzCapMapStream.append(entry);
        }
    }
    return 0;
}

int CameraCapInfo::ParseRecCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamRecCap &cap = m_records->rec;
    // Puts the client's constants back before the model's values are read, undoing any change made
    // to them through the pointer from GetCamRecCap.
    cap.SetConstants();
    cap.hasEdgeStg = JsonIn(model, "hasEdgeStg", false);
    cap.edgeStgSetDay = JsonIn(model, "edgeStgSetDay", true);
    cap.edgeStgSetTime = JsonIn(model, "edgeStgSetTime", true);
    cap.edgeStgCheckSpace = JsonIn(model, "edgeStgCheckSpace", true);
    cap.edgeStgFormat = JsonIn(model, "edgeStgFormat", true);
    IntListRule(model, "defEdgeStgTrigModeList", cap.defEdgeStgTrigModeList);
    IntListRule(model, "edgeStgTrigModeList", cap.edgeStgTrigModeList);
    NestedListRule(model, "edgeStgClipLenList", cap.edgeStgClipLenList);
    NestedListRule(model, "edgeStgPreRecList", cap.edgeStgPreRecList);
    NestedListRule(model, "edgeStgPostRecList", cap.edgeStgPostRecList);
    // Both flags are derived after their lists are filled and have no key of their own. When a
    // reply lacks the list's key, the kept list keeps its flag too.
    cap.hasEdgeStgPreRec = !cap.edgeStgPreRecList.isEmpty();
    cap.hasEdgeStgPostRec = !cap.edgeStgPostRecList.isEmpty();
    // The texts below are appended, so without this clear they would pile up with each parse.
    // Lost-recording retrieval comes before scheduled retrieval when the model offers both.
    cap.edgeStgRetrieveList.clear();
    cap.edgeStgResumeRetrieve = JsonIn(model, "edgeStgResumeRetrieve", false);
    cap.edgeStgScheduleRetrieve = JsonIn(model, "edgeStgScheduleRetrieve", false);
    if (JsonIn(model, "edgeStgResumeRetrieve", false))
        cap.edgeStgRetrieveList.append(StrTable::LoadStr(StrTable::edge_storage_retrieve_lost_rec));
    if (JsonIn(model, "edgeStgScheduleRetrieve", false))
        cap.edgeStgRetrieveList.append(StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch));
    return 0;
}

int CameraCapInfo::ParseOptimizationCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamOptimizationCap &cap = m_records->optimization;
    cap.camParamCap = JsonIn(model, "camParamCap", false);
    cap.ntpCap = JsonIn(model, "ntpCap", false);
    cap.mirrorCap = JsonIn(model, "mirrorCap", false);
    cap.flipCap = JsonIn(model, "flipCap", false);
    cap.osdCap = JsonIn(model, "osdCap", false);
    cap.forceSyncTimeCap = JsonIn(model, "forceSyncTimeCap", false);
    KeyedListRule(model, "ntpServerList", "ntpServer", cap.ntpServerList);
    KeyedListRule(model, "rotationList", "rotation", cap.rotationList);
    KeyedListRule(model, "exposureCtrlList", "exposureCtrl", cap.exposureCtrlList);
    KeyedListRule(model, "exposureModeList", "exposureMode", cap.exposureModeList);
    KeyedListRule(model, "osdFormatList", "osdFormat", cap.osdFormatList);
    KeyedListRule(model, "osdPositionList", "osdPosition", cap.osdPositionList);
    // These five flags follow from the lists just read, so they must be set after the
    // KeyedListRule calls. An entry lacking its member still adds an empty text and thus turns the
    // flag on.
    cap.hasRotation = !cap.rotationList.isEmpty();
    cap.hasExposureCtrl = !cap.exposureCtrlList.isEmpty();
    cap.hasExposureMode = !cap.exposureModeList.isEmpty();
    cap.hasOsdFormat = !cap.osdFormatList.isEmpty();
    cap.hasOsdPosition = !cap.osdPositionList.isEmpty();
    // The two exposure defaults are stored as mapped values, while the OSD defaults below keep the
    // server's text.
    cap.defExpMode = CamCapUtils::MapDayNightModeToValue(StrIn(model, "defExpMode"));
    cap.defExpCtrl = CamCapUtils::MapExpoCtrlToValue(StrIn(model, "defExpCtrl"));
    cap.defOSDFormat = StrIn(model, "defOSDFormat");
    cap.defOSDPosition = StrIn(model, "defOSDPosition");
    cap.forceRestartTime = JsonIn(model, "forceRestartTime", 0);
    return 0;
}

int CameraCapInfo::ParseDigitalIOCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamDigitalIOCap &cap = m_records->digitalIO;
    cap.multiDI = JsonIn(model, "multiDI", false);
    cap.DINum = JsonIn(model, "DINum", 0);
    cap.DONum = JsonIn(model, "DONum", 0);
    // Derived from the count, so a missing or negative number means the camera has no inputs;
    // multiDI plays no part in it.
    cap.hasDI = cap.DINum > 0;
    cap.hasDO = cap.DONum > 0;
    return 0;
}

int CameraCapInfo::ParseIntercomCap(const Json::Value &json)
{
    const Json::Value &model = ModelOf(json);
    CamIntercomCap &cap = m_records->intercom;
    // Device type 128 marks an intercom. It is read from the model again, not from the device
    // record, so this step doesn't depend on ParseDeviceCap having run. GetDoorAccessDetectionCap
    // returns this flag.
    cap.intercomCap = JsonIn(model, "deviceType", 1) == 128;
    // The ports go through a local list that starts empty, so a missing "relayPortList" ends in an
    // empty relay list here instead of keeping the previous one. Port 3 with the default prefix
    // becomes (3, "DO 3").
    QList<int> ports;
    IntListRule(model, "relayPortList", ports);
    const QString doPrefix = QString::fromStdString(JsonIn(model, "defNamePrefixDO", "DO"));
    cap.relayPortList.clear();
    for (int port : qAsConst(ports))
        cap.relayPortList.append(qMakePair(port, QStringLiteral("%1 %2").arg(doPrefix).arg(port)));
    // A model that gives no count is taken to have one door bell, while GetDoorBellDetectionCap
    // counts the same missing key as 0.
    cap.doorbellList =
        Numbered(1, JsonIn(model, "doorbellNum", 1), StrTable::LoadStr(StrTable::camera_intercom_doorbell));
    cap.DIList = Numbered(1, JsonIn(model, "DINum", 0),
                          QString::fromStdString(JsonIn(model, "defNamePrefixDI", "DI")));
    // Inputs are numbered from 1, which leaves 0 free for the "none" choice at the head. With
    // DINum 2 the list holds the numbers 0, 1 and 2; with DINum 0 just this entry.
    cap.DIList.prepend(
        qMakePair(0, QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::vtry_common_common_none))));
    return 0;
}

void CameraCapInfo::ParseCamJson()
{
    // The local copy outlives the six calls, which take references into it. As implemented here,
    // the steps read nothing from one another's records.
    const Json::Value json = GetJsonForParsing();
    ParseDeviceCap(json);
    ParseDevAdvCap(json);
    ParseRecCap(json);
    ParseOptimizationCap(json);
    ParseDigitalIOCap(json);
    ParseIntercomCap(json);
}

// ---- Questions -------------------------------------------------------------------------

QString CameraCapInfo::GetVideoStmProtocol(const QString &videoFormat)
{
    // A null pointer, for a capability without the array, ends the loop at once and leads to the
    // alarm and the empty text at the bottom.
    const Json::Value *formats = ArrayIn(GetCurrentCameraCap(), "videoCapList");
    const std::string wanted = videoFormat.toStdString();
    for (Json::ArrayIndex i = 0; formats && i < formats->size(); ++i) {
        const Json::Value &format = (*formats)[i];
        const int index = static_cast<int>(i);
        // This test guards the member reads below, because jsoncpp rejects a member name on a
        // value that is neither an object nor null. A missing member reads as null there and fails
        // its own type test.
        if (!format.isObject()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonVideoFormatList['%d'] is not an object", index);
            continue;
        }
        const Json::Value &name = format["vt"];
        const Json::Value &protocols = format["stList"];
        if (!name.isString()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonVideoFormatList['%d'][vt] is not a string",
                     index);
            continue;
        }
        if (!protocols.isArray()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonVideoFormatList['%d'][stList] is not an array",
                     index);
            continue;
        }
        if (name.asString() != wanted)
            continue;
        // A matching entry without a usable head doesn't end the search: if it has an empty
        // "stList" and a later entry of the same format has ["RTSP"], the answer is "RTSP".
        if (!protocols.empty() && protocols[0u].isString())
            return QString::fromStdString(protocols[0u].asString());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonVideoFormatList['%d'][stList][0] is not a string",
                 index);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "video format '%s' not found in video cap list",
             wanted.c_str());
    return QString();
}

QString CameraCapInfo::GetRawJson()
{
    const Json::Value &cap = GetCurrentCameraCap();
    if (cap.isNull())
        return QString();
    return QString::fromStdString(VTRYJson::Write(cap, true));
}

bool CameraCapInfo::GetTamperDetectionCap()
{
    return JsonIn(GetCurrentCameraCap(), "TDCap", 0) > 0;
}

bool CameraCapInfo::GetAudioDetectionCap()
{
    return JsonIn(GetCurrentCameraCap(), "ADCap", 0) > 0;
}

bool CameraCapInfo::GetDoorBellDetectionCap()
{
    return JsonIn(GetCurrentCameraCap(), "doorbellNum", 0) > 0;
}

bool CameraCapInfo::GetDoorAccessDetectionCap()
{
    // Answered from the parsed record, unlike the three questions above, so it changes with a
    // parse and not with the current capability alone.
    return m_records->intercom.intercomCap;
}

bool CameraCapInfo::IsSingleStream()
{
    bool single = false;
    GetBool(single, GetCurrentCameraCap(), QStringLiteral("singleStream"));
    return single;
}

QStringList CameraCapInfo::GetTvStandardList()
{
    // The standards are the same for all models; the readiness test just keeps an editor from
    // offering them before there is a capability.
    if (!IsDataReady()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "data is not ready");
        return QStringList();
    }
    return QStringList{QStringLiteral("NTSC"), QStringLiteral("PAL")};
}

bool CameraCapInfo::GetMountTypeChannelCap(const QString &mountType, const QString &channel)
{
    Json::Value modes;
    if (GetObject(modes, GetCurrentCameraCap(), QStringLiteral("camMntTypeDispMode"), true) != 0)
        return true;
    // The range is tested after the map lookup, so an unknown mount type hides the channel only
    // when the model has a map at all.
    const int number = CamCapUtils::MapMountType(mountType);
    if (number < 0 || number > 2)
        return false;
    // Two kinds of absence differ here. With {"1": {"2": true}}, mount type 1 shows channel "2"
    // and hides "3", while mount type 0, which has no entry, shows them all.
    Json::Value channels;
    if (GetObject(channels, modes, QString::number(number), false) != 0)
        return true;
    bool shown = false;
    GetBool(shown, channels, channel);
    return shown;
}

bool CameraCapInfo::IsChnInVideoModeChanlMap(const QString &videoMode, const QString &channel)
{
    const Json::Value &map = m_records->device.VideoModeChanlMap;
    // empty() holds for null as well as for an object without members, so both mean no
    // restriction.
    if (map.empty())
        return true;
    const Json::Value *mode = VTRYJson::FindMember(map, videoMode.toStdString().c_str());
    // Presence of the channel's key decides; the value under it isn't looked at. A video mode the
    // map doesn't name has no channels.
    return mode && VTRYJson::FindMember(*mode, channel.toStdString().c_str());
}

// ---- Requests --------------------------------------------------------------------------

std::string CameraCapInfo::ParamsForLog() const
{
    // The password is taken out of a copy, as Send still needs it in m_params.
    Json::Value params = *m_params;
    if (params.isObject())
        params.removeMember("camPass");
    return VTRYJson::WriteRedacted(params);
}

void CameraCapInfo::SwitchToHeld()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Json is already fetched");
    // The level is checked first to spare copying and writing out the whole capability when nobody
    // logs it.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Cap switched = '%s'",
                 CapForLog(GetCurrentCameraCap()).c_str());
    }
    // Parsing again is needed although nothing was fetched: the records may still describe the
    // model selected before.
    ParseCamJson();
}

void CameraCapInfo::Refresh(const CapRefreshParams &params)
{
    // The reply is filed under the keys loaded last: an older request would land in the new entry.
    AbortPending();
    // Must come before the checks below, which judge the parameters just loaded, and before Send,
    // which passes m_params on. Each way out of this method reports once through SigRefreshed,
    // except after Send, where the reply does so.
    LoadParams(params);
    emit SigBeforeRefresh();
    if (!CheckParams()) {
        emit SigRefreshed(false);
        return;
    }
    if (IsJsonReady()) {
        SwitchToHeld();
        emit SigRefreshed(true);
        return;
    }
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Sending camera cap web api, params = '%s'",
                 ParamsForLog().c_str());
    }
    Send(params.crvId);
}

bool CameraCapInfo::Refetch()
{
    AbortPending();
    LoadParams();
    emit SigBeforeRefetch();
    if (!CheckParams()) {
        emit SigRefetch(CAMERA_CAP_REFETCH_FAILURE);
        // False covers this failure and the held capability below alike; a caller tells them apart
        // by the signal, which has been emitted before the return.
        return false;
    }
    if (IsJsonReady()) {
        SwitchToHeld();
        emit SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
        return false;
    }
    // Read once, so that the journal line and the request name the same server.
    const int crvId = GetCrvId();
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_INFO)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Sending camera cap web api to crv [%d], params = '%s'",
                 crvId, ParamsForLog().c_str());
    }
    Send(crvId);
    return true;
}

void CameraCapInfo::Send(int serverId)
{
    // The returned id is what AbortPending needs later, so a request must not be sent without
    // keeping it. CapCallback is virtual, so the reply reaches a subclass's override if there is
    // one.
    m_requestId = SendWebApi(QStringLiteral("BORV.Vantory.CameraCap"), GetMethod(), 1, serverId, *m_params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CameraCapInfo>(
                                 this, &CameraCapInfo::CapCallback)),
                             QList<std::string>{"camPass"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void CameraCapInfo::AbortPending()
{
    // Ids above 0 mean a request in flight. Setting the id back to 0 makes a second call harmless,
    // as when Refresh is followed by the destructor.
    if (m_requestId > 0) {
        AbortReq(m_requestId);
        m_requestId = 0;
    }
}

bool CameraCapInfo::ReplySucceeded(bool success, const Json::Value &data)
{
    // Cleared before any signal goes out: a slot that calls Refresh or Refetch again would
    // otherwise abort a request that has already been answered.
    m_requestId = 0;
    const int result = JsonIn(data, "result", 0);
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Cap retrieved = '%s'", CapForLog(data).c_str());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Response = '%d'", result);
    }
    // Both levels have to agree: a call that went through but carries a "result" of 5 is a
    // failure, and so is a failed call whose data has no "result" and reads as 0.
    if (success && result == 0)
        return true;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Cap info refresh FAILED");
    return false;
}

void CameraCapInfo::AcceptReply(const Json::Value &data)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Cap info refresh SUCCESS");
    // Storing comes first because ParseCamJson takes its input from GetJsonForParsing, not from
    // this reply. The signals come last, so that their slots find the new records.
    StoreCap(data);
    ParseCamJson();
    emit SigRefetch(CAMERA_CAP_REFETCH_SUCCESS);
    emit SigRefreshed(true);
}

void CameraCapInfo::CapCallback(bool success, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible>)
{
    if (ReplySucceeded(success, data)) {
        AcceptReply(data);
        return;
    }
    // Nothing was stored or parsed, so the records keep the values of the last successful parse.
    // Both signals go out because one callback serves Refresh and Refetch and doesn't know which
    // of them asked.
    emit SigRefetch(CAMERA_CAP_REFETCH_FAILURE);
    emit SigRefreshed(false);
}
