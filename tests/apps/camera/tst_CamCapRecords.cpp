// The capability records filled by the capability parse: per record, keys missing, mistyped and
// present, and a list kept when the next reply lacks its key; the four list rules; the audio and
// RTSP lists; the door bell, relay and input lists (a hostile count bounded); a repeated parse
// without duplicates; PTZ matching; and the capability questions (detection flags, single
// stream, TV standards, channels by mount type and video mode, the streaming protocol of a video
// format, the raw capability text). Display texts are the English string table's.
#include <QTranslator>
#include <QtTest>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "apps/camera/capability/CamRecCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

#include <json/json.h>

using TestSupport::ParseJsonOk;

namespace tst_CamCapRecords_ {

// A reply of one model whose members are all present.
const char kRich[] = R"({"userDefineReso": "1920x1080", "camCap": [{
  "deviceType": 8, "isRemovableLens": true, "streamCnt": 3, "defPort": "8080", "stmFisheyeType": 1,
  "camMountTypeList": [0, [2, "x"], "1", 5.5, ["3"]], "hasTvStd": true, "defTvStd": 2, "audioCap": true,
  "defAudio": 4, "ChanlList": [{"channel": "1"}, {"name": "no channel"}, {"channel": "Quad"}], "AudioList": 7,
  "videoCapList": [{"vt": "H.264"}, {"vt": "MJPEG"}], "FirmwareList": ["1.2", 2, 2.5, null, "3.0"],
  "VideoModeList": ["1 stream", "2 streams"], "VideoModeChanlMap": {"1 stream": {"1": 1}},
  "defVideoMode": "1 stream", "defUser": "admin", "defPass": "model-default", "informationHint": "Hint",
  "keyFrameType": 1, "keyFrameList": {"blKeyFrameList": true, "keyFrameMax": 120, "keyFrameMin": 1,
                                      "list": [[1], ["15"], 30, [], [{"x": 1}], [60]]},
  "hasDynamicGop": true, "hasDynamicFps": true, "rtspProtocolCap": 3, "defRtspProtocol": 2,
  "defRtspKeepAlive": 2, "codecOptimizationCap": ["H.264", 5, "H.265"], "defCodecOptimization": "H.264",
  "ptzCapMap": {"basic": 1, "stream": [{"mountType": "0,1", "stmNo": 1, "value": 1}, {"stmNo": 2}]},
  "hasEdgeStg": true, "edgeStgSetDay": false, "edgeStgFormat": false, "defEdgeStgTrigModeList": [1],
  "edgeStgTrigModeList": [1, 2, 8], "edgeStgClipLenList": [[1], [5]], "edgeStgPreRecList": [[0], ["5"]],
  "edgeStgPostRecList": [], "edgeStgResumeRetrieve": true, "edgeStgScheduleRetrieve": true,
  "camParamCap": true, "ntpCap": true, "mirrorCap": true, "flipCap": true, "osdCap": true,
  "forceSyncTimeCap": true, "ntpServerList": [{"ntpServer": "pool.ntp.org"}],
  "rotationList": [{"rotation": "0"}, {"rotation": "90"}], "exposureCtrlList": [{"exposureCtrl": "50"}],
  "exposureModeList": [{"exposureMode": "day"}], "osdFormatList": [{"osdFormat": "date"}],
  "osdPositionList": [{"osdPosition": "top_left"}], "defExpMode": "night", "defExpCtrl": "50",
  "defOSDFormat": "date", "defOSDPosition": "top_left", "forceRestartTime": 3,
  "multiDI": true, "DINum": 2, "DONum": 1, "relayPortList": [1, 3], "defNamePrefixDO": "Relay",
  "doorbellNum": 2, "defNamePrefixDI": "Input"
}]})";

// Every key of the rich reply with a value of another type.
const char kTyped[] = R"({"userDefineReso": 5, "camCap": [{
  "deviceType": "8", "isRemovableLens": "yes", "streamCnt": 3.5, "defPort": 8080, "camMountTypeList": "0",
  "defTvStd": true, "ChanlList": {"channel": "1"}, "AudioList": "7", "videoCapList": "H.264",
  "FirmwareList": {"a": 1}, "VideoModeList": 1, "defVideoMode": ["1 stream"], "defUser": 1,
  "keyFrameList": [1], "rtspProtocolCap": "3", "defRtspProtocol": "UDP", "defRtspKeepAlive": "2",
  "codecOptimizationCap": "H.264", "ptzCapMap": [1], "hasEdgeStg": "true", "edgeStgSetDay": "no",
  "edgeStgClipLenList": {"a": [1]}, "edgeStgResumeRetrieve": "true", "ntpServerList": "pool",
  "rotationList": {"rotation": "90"}, "defExpMode": 1, "forceRestartTime": "3", "DINum": "2",
  "DONum": [1], "relayPortList": "1", "doorbellNum": "2", "defNamePrefixDI": 7
}]})";

// A reply without a camCap array, so there is no model to read. Rows that parse it after the rich
// reply show which fields fall back to a default instead of keeping their old value.
const char kNone[] = "{}";
// One model with no members. It differs from kNone in that a model does exist, so each key counts
// as missing within it.
const char kEmptyModel[] = R"({"camCap": [{}]})";

// Wraps the integers in a QVariantList. Field() and the expected column both go through here, so
// QCOMPARE gets the same variant type on both sides.
QVariant Ints(const QList<int> &values)
{
    QVariantList list;
    for (int v : values)
        list.append(v);
    return list;
}

// Flattens number and name pairs to text such as "3:Relay 3", so that one QStringList comparison
// covers the numbers, the names and their order.
QStringList Numbered(const CamIntercomCap::NumberedList &list)
{
    QStringList out;
    for (const auto &entry : list)
        out.append(QStringLiteral("%1:%2").arg(entry.first).arg(entry.second));
    return out;
}

// One field of the records by its name, as a value QCOMPARE can take.
QVariant Field(CameraCapInfo &info, const QString &name)
{
    // These references point into the records owned by info. The values are copied into the hash
    // below, so the returned QVariant does not depend on info afterwards.
    const CamDeviceCap &d = *info.GetCamDeviceCap();
    const CamDevAdvCap &a = *info.GetCamDevAdvCap();
    const CamRecCap &r = *info.GetCamRecCap();
    const CamOptimizationCap &o = *info.GetCamOptimizationCap();
    const CamDigitalIOCap &io = *info.GetCamDigitalIOCap();
    const CamIntercomCap &ic = *info.GetCamIntercomCap();
    // Names mostly follow the JSON keys, but some entries are derived. ptzCapMapStream and
    // recordIntervalList give just their sizes, keyFrameList is the "list" member nested in the
    // JSON object of that name, and VideoModeChanlMap is written out as JSON text, "null" when
    // unset.
    const QHash<QString, QVariant> fields = {
        {"deviceType", d.deviceType},
        {"isRemovableLens", d.isRemovableLens},
        {"streamCnt", d.streamCnt},
        {"defPort", d.defPort},
        {"stmFisheyeType", d.stmFisheyeType},
        {"camMountTypeList", Ints(d.camMountTypeList)},
        {"hasTvStd", d.hasTvStd},
        {"defTvStd", d.defTvStd},
        {"audioCap", d.audioCap},
        {"defAudio", d.defAudio},
        {"ChanlList", d.ChanlList},
        {"AudioList", d.AudioList},
        {"videoCapList", d.videoCapList},
        {"FirmwareList", d.FirmwareList},
        {"VideoModeList", d.VideoModeList},
        {"VideoModeChanlMap", QString::fromStdString(VTRYJson::Write(d.VideoModeChanlMap))},
        {"defVideoMode", d.defVideoMode},
        {"defUser", d.defUser},
        {"defPass", d.defPass},
        {"userDefineReso", d.userDefineReso},
        {"informationHint", d.informationHint},
        {"keyFrameType", a.keyFrameType},
        {"blKeyFrameList", a.blKeyFrameList},
        {"keyFrameMax", a.keyFrameMax},
        {"keyFrameMin", a.keyFrameMin},
        {"keyFrameList", a.keyFrameList},
        {"hasDynamicGop", a.hasDynamicGop},
        {"hasDynamicFps", a.hasDynamicFps},
        {"defRtspProtocol", a.defRtspProtocol},
        {"defRtspKeepAlive", a.defRtspKeepAlive},
        {"defCodecOptimization", a.defCodecOptimization},
        {"rtspProtocolList", a.rtspProtocolList},
        {"rtspKeepAliveList", a.rtspKeepAliveList},
        {"codecOptimizationCap", a.codecOptimizationCap},
        {"rtspProtocolOrder", Ints(a.rtspProtocolOrder)},
        {"ptzCapMapBasic", a.ptzCapMapBasic},
        {"ptzCapMapStream", a.ptzCapMapStream.size()},
        {"defRecordInterval", r.defRecordInterval},
        {"recordIntervalList", r.recordIntervalList.size()},
        {"hasEdgeStg", r.hasEdgeStg},
        {"hasEdgeStgPreRec", r.hasEdgeStgPreRec},
        {"hasEdgeStgPostRec", r.hasEdgeStgPostRec},
        {"edgeStgSetDay", r.edgeStgSetDay},
        {"edgeStgSetTime", r.edgeStgSetTime},
        {"edgeStgFormat", r.edgeStgFormat},
        {"defEdgeStgTrigModeList", Ints(r.defEdgeStgTrigModeList)},
        {"edgeStgTrigModeList", Ints(r.edgeStgTrigModeList)},
        {"edgeStgClipLenList", r.edgeStgClipLenList},
        {"edgeStgPreRecList", r.edgeStgPreRecList},
        {"edgeStgRetrieveList", r.edgeStgRetrieveList},
        {"camParamCap", o.camParamCap},
        {"forceSyncTimeCap", o.forceSyncTimeCap},
        {"hasRotation", o.hasRotation},
        {"hasExposureCtrl", o.hasExposureCtrl},
        {"hasOsdPosition", o.hasOsdPosition},
        {"ntpServerList", o.ntpServerList},
        {"rotationList", o.rotationList},
        {"defExpMode", o.defExpMode},
        {"defExpCtrl", o.defExpCtrl},
        {"defOSDPosition", o.defOSDPosition},
        {"forceRestartTime", o.forceRestartTime},
        {"hasDI", io.hasDI},
        {"hasDO", io.hasDO},
        {"multiDI", io.multiDI},
        {"DINum", io.DINum},
        {"DONum", io.DONum},
        {"intercomCap", ic.intercomCap},
        {"relayPortList", Numbered(ic.relayPortList)},
        {"doorbellList", Numbered(ic.doorbellList)},
        {"DIList", Numbered(ic.DIList)},
    };
    // A misspelt name in a data row would otherwise give an invalid QVariant and a puzzling
    // mismatch. qFatal ends the whole run and names the field.
    if (!fields.contains(name))
        qFatal("no field %s", qPrintable(name));
    return fields.value(name);
}

// Parses replies one after the other through one source, as an editor switching models does.
class Parser
{
public:
    // Loads one reply and parses it into the records. m_info is reused from call to call, so what
    // an earlier reply left behind is still there when the next one is parsed; the rows on kept
    // and reset fields depend on that.
    void Parse(const QString &reply)
    {
        // PreloadCap and LoadParams get the same vendor and model, "V" and "M". Keep the two pairs
        // equal when changing either, and keep ParseCamJson last, since it works on what the other
        // two calls set up.
        m_info.PreloadCap(ParseJsonOk(reply), QStringLiteral("V"), QStringLiteral("M"), QString());
        CapRefreshParams params;
        params.vendor = QStringLiteral("V");
        params.model = QStringLiteral("M");
        m_info.LoadParams(params);
        m_info.ParseCamJson();
    }
    // Gives the object owned by this Parser, the same one after every Parse. A reference taken
    // from it sees the results of later parses and must not outlive the Parser.
    UpnpCapInfo &Info() { return m_info; }

private:
    UpnpCapInfo m_info;
};

// Builds a reply with a single model from raw member text, inserted as it stands, so it has to be
// valid JSON members without the outer braces. An empty text gives a model without members, like
// kEmptyModel.
QString Model(const QString &members)
{
    return QStringLiteral("{\"camCap\": [{%1}]}").arg(members);
}

// Texts of the first and last entry of the audio list in English. They are compared literally, so
// they have to change together with the string table's wording.
const QString kDisable = QStringLiteral("[Disable]");
const QString kSame = QStringLiteral("(Same with camera setting)");

}  // namespace tst_CamCapRecords_

using namespace tst_CamCapRecords_;

// Qt Test runs the private slots in the order of their declaration, initTestCase first, and calls
// a slot named with the suffix _data to supply the rows for the slot without it.
class tst_CamCapRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void records_data();
    void records();
    void nestedListLogsItsElement();
    void reparseHasNoDuplicates();
    void ptzMatching_data();
    void ptzMatching();
    void questions_data();
    void questions();
    void mountTypeChannel_data();
    void mountTypeChannel();
    void videoModeChannel_data();
    void videoModeChannel();
    void videoStmProtocol_data();
    void videoStmProtocol();
    void tvStandardsAndRawJson();

private:
    // installTranslator keeps a pointer and takes no ownership, so the translator is a member that
    // lives as long as the test object instead of a local of initTestCase.
    QTranslator m_english;
};

// Sets up the English texts before any test runs. If this slot fails, Qt Test runs none of the
// test functions, which is wanted here because the expected display texts would not match.
void tst_CamCapRecords::initTestCase()
{
    StrTable::InitStrTable();
    // QVERIFY returns from the slot when the resource cannot be loaded, so an empty translator is
    // not installed.
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// Rows for records(). Each one parses "before" if it is given, then "reply", and names one field
// to compare. Rows with an empty "before" show defaults and conversions; rows starting from the
// rich reply show whether a value is kept, reset or rebuilt.
void tst_CamCapRecords::records_data()
{
    QTest::addColumn<QString>("before");  // parsed first, or empty
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("field");
    // The fields have different types, so the expected value travels as a QVariant, matching what
    // Field() returns.
    QTest::addColumn<QVariant>("expected");
    const QString rich = QString::fromLatin1(kRich);
    const QString typed = QString::fromLatin1(kTyped);
    const QString none = QString::fromLatin1(kNone);
    const QString empty = QString::fromLatin1(kEmptyModel);
    // What the audio list comes to when no usable mask is sent: the entry for no audio is still
    // offered.
    const QStringList disabledOnly{kDisable};
    const QStringList keepAliveDefault{QStringLiteral("Off (Default)"), QStringLiteral("OPTIONS"),
                                       QStringLiteral("GET_PARAMETER")};

    // The device record.
    QTest::newRow("device type present") << "" << rich << "deviceType" << QVariant(8);
    // The default device type is 1. The next row shows that the text "8" is not converted to a
    // number and also ends at 1.
    QTest::newRow("device type missing") << "" << none << "deviceType" << QVariant(1);
    QTest::newRow("device type as text") << "" << typed << "deviceType" << QVariant(1);
    // 3.5 is not an integer, so the count becomes 0 and is not cut down to 3.
    QTest::newRow("stream count real") << "" << typed << "streamCnt" << QVariant(0);
    QTest::newRow("removable lens text") << "" << typed << "isRemovableLens" << QVariant(false);
    QTest::newRow("port present") << "" << rich << "defPort" << QVariant(QStringLiteral("8080"));
    // Port 80 stands in for a missing key, for a number (8080 without quotes) and for an empty
    // string. The port is text, so only a non-empty string replaces the default.
    QTest::newRow("port missing") << "" << none << "defPort" << QVariant(QStringLiteral("80"));
    QTest::newRow("port a number") << "" << typed << "defPort" << QVariant(QStringLiteral("80"));
    QTest::newRow("port empty") << "" << Model(QStringLiteral("\"defPort\": \"\"")) << "defPort"
                                << QVariant(QStringLiteral("80"));
    QTest::newRow("TV standard bool") << "" << typed << "defTvStd" << QVariant(1);
    // Integer list rule: integers and arrays headed by one.
    QTest::newRow("mount types") << "" << rich << "camMountTypeList" << Ints({0, 2});
    // The rich list gives {0, 2}: 0 is taken, [2, "x"] counts by its head 2, and "1", 5.5 and
    // ["3"] are dropped because neither they nor their head is an integer. The typed reply sends
    // text instead of an array, which leaves the earlier list untouched.
    QTest::newRow("mount types as text kept") << rich << typed << "camMountTypeList" << Ints({0, 2});
    // An entry without the "channel" member is not skipped but becomes an empty string, so the
    // list has as many entries as the reply.
    QTest::newRow("channels with a nameless entry")
        << "" << rich << "ChanlList" << QVariant(QStringList{"1", "", "Quad"});
    // A channel list that has not been filled yet holds "1" by default. That default does not
    // overwrite a list filled before, as the next row shows.
    QTest::newRow("channels default") << "" << none << "ChanlList" << QVariant(QStringList{"1"});
    QTest::newRow("channels an object kept")
        << rich << typed << "ChanlList" << QVariant(QStringList{"1", "", "Quad"});
    QTest::newRow("video formats") << "" << rich << "videoCapList" << QVariant(QStringList{"H.264", "MJPEG"});
    // Plain list rule: integers as text and strings.
    QTest::newRow("firmware list") << "" << rich << "FirmwareList"
                                   << QVariant(QStringList{"1.2", "2", "3.0"});
    // From "1.2", 2, 2.5, null and "3.0" the integer becomes the text "2", while the real and the
    // null are dropped. An object in place of the array then keeps these three entries.
    QTest::newRow("firmware list an object kept")
        << rich << typed << "FirmwareList" << QVariant(QStringList{"1.2", "2", "3.0"});
    // The mode list and the mode map behave differently when their keys are missing. The list
    // stays as the previous model left it, while the map goes back to null, so after a switch of
    // models the two need not describe the same model.
    QTest::newRow("video modes kept when missing")
        << rich << empty << "VideoModeList" << QVariant(QStringList{"1 stream", "2 streams"});
    QTest::newRow("video mode map") << "" << rich << "VideoModeChanlMap"
                                    << QVariant(QStringLiteral("{\"1 stream\":{\"1\":1}}"));
    QTest::newRow("video mode map dropped when missing")
        << rich << empty << "VideoModeChanlMap" << QVariant(QStringLiteral("null"));
    // Single values are not kept the way lists are: without its key the default user goes back to
    // an empty string.
    QTest::newRow("default user reset when missing") << rich << empty << "defUser" << QVariant(QString());
    QTest::newRow("default password") << "" << rich << "defPass" << QVariant(QStringLiteral("model-default"));
    // userDefineReso is read from the top level of the reply, beside camCap, and not from the
    // model inside it.
    QTest::newRow("resolution at the top")
        << "" << rich << "userDefineReso" << QVariant(QStringLiteral("1920x1080"));
    QTest::newRow("resolution a number") << "" << typed << "userDefineReso" << QVariant(QString());
    // The audio mask.
    QTest::newRow("audio none") << "" << none << "AudioList" << QVariant(disabledOnly);
    // The mask is a sum of bits: 7 is 1 + 2 + 4 and offers three codecs after the disable entry.
    QTest::newRow("audio 7") << "" << rich << "AudioList"
                             << QVariant(QStringList{kDisable, "G726", "G711", "PCM"});
    // 63 sets six bits, which adds AAC, AMR and the entry for the camera's own setting to the
    // three codecs of 7. The display order is fixed and does not follow the bits, since AAC comes
    // first and AMR stands before PCM.
    QTest::newRow("audio 63") << "" << Model(QStringLiteral("\"AudioList\": 63")) << "AudioList"
                              << QVariant(QStringList{kDisable, "AAC", "G726", "G711", "AMR", "PCM", kSame});
    // The audio list is built anew on every parse. The text "7" is no mask, so the codecs from the
    // rich reply vanish instead of being kept.
    QTest::newRow("audio as text rebuilt") << rich << typed << "AudioList" << QVariant(disabledOnly);

    // The advanced device record.
    QTest::newRow("key frames nested")
        << "" << rich << "keyFrameList" << QVariant(QStringList{"1", "15", "60"});
    QTest::newRow("key frame max") << "" << rich << "keyFrameMax" << QVariant(120);
    // An array where the keyFrameList object is expected leaves the limit at -1, the value for
    // unknown.
    QTest::newRow("key frames not an object") << "" << typed << "keyFrameMax" << QVariant(-1);
    QTest::newRow("RTSP transport named")
        << "" << rich << "defRtspProtocol" << QVariant(QStringLiteral("TCP"));
    QTest::newRow("RTSP transport missing") << "" << none << "defRtspProtocol" << QVariant(QString());
    // The transport mask 3 is 1 + 2 and gives UDP and TCP. A mask of 15 adds HTTP and Auto, with
    // Auto listed first.
    QTest::newRow("RTSP transports 3")
        << "" << rich << "rtspProtocolList" << QVariant(QStringList{"UDP", "TCP"});
    QTest::newRow("RTSP transports 15")
        << "" << Model(QStringLiteral("\"rtspProtocolCap\": 15")) << "rtspProtocolList"
        << QVariant(QStringList{"Auto", "UDP", "TCP", "HTTP"});
    // 16 lies above the four known transport bits, so it adds nothing and the list stays empty.
    QTest::newRow("RTSP transports 16") << "" << Model(QStringLiteral("\"rtspProtocolCap\": 16"))
                                        << "rtspProtocolList" << QVariant(QStringList());
    // The transport list is rebuilt from the mask, so it is emptied when the key goes missing,
    // unlike the lists read straight from an array.
    QTest::newRow("RTSP transports missing") << rich << none << "rtspProtocolList" << QVariant(QStringList());
    // The default is stored as its display text with the suffix " (Default)" already attached, and
    // the list in the next row carries that same text at its place. Code that compares the two has
    // to expect the suffix in both.
    QTest::newRow("keep-alive 2") << "" << rich << "defRtspKeepAlive"
                                  << QVariant(QStringLiteral("GET_PARAMETER (Default)"));
    QTest::newRow("keep-alive list 2") << "" << rich << "rtspKeepAliveList"
                                       << QVariant(QStringList{"Off", "OPTIONS", "GET_PARAMETER (Default)"});
    QTest::newRow("keep-alive missing") << "" << none << "rtspKeepAliveList" << QVariant(keepAliveDefault);
    // A number outside the known choices, here 7 and in the next row -1, falls back to Off, so one
    // entry of the list is still marked as the default.
    QTest::newRow("keep-alive unknown counts as off")
        << "" << Model(QStringLiteral("\"defRtspKeepAlive\": 7")) << "rtspKeepAliveList"
        << QVariant(keepAliveDefault);
    QTest::newRow("keep-alive negative") << "" << Model(QStringLiteral("\"defRtspKeepAlive\": -1"))
                                         << "defRtspKeepAlive" << QVariant(QStringLiteral("Off (Default)"));
    // The number 5 is dropped here, whereas the plain list rule used for the firmware list would
    // have turned it into the text "5".
    QTest::newRow("codec optimisation skips a number")
        << "" << rich << "codecOptimizationCap" << QVariant(QStringList{"H.264", "H.265"});
    // A mistyped value empties this list instead of keeping it, so the codecs of the previous
    // model are not offered for the next one.
    QTest::newRow("codec optimisation emptied")
        << rich << typed << "codecOptimizationCap" << QVariant(QStringList());
    // This list does not come from the reply. It reads the same after two parses, which also shows
    // that it is not appended to.
    QTest::newRow("transport order constant") << rich << typed << "rtspProtocolOrder" << Ints({4, 1, 2, 3});
    QTest::newRow("PTZ basic") << "" << rich << "ptzCapMapBasic" << QVariant(1);
    // The second entry has just a stream number, and it is still counted: missing members do not
    // drop an entry.
    QTest::newRow("PTZ entries") << "" << rich << "ptzCapMapStream" << QVariant(2);
    QTest::newRow("PTZ entries emptied") << rich << none << "ptzCapMapStream" << QVariant(0);

    // The recording record.
    QTest::newRow("interval constant") << "" << none << "defRecordInterval" << QVariant(QStringLiteral("30"));
    // Twelve choices after two parses; a list appended to on each parse would hold 24.
    QTest::newRow("interval choices") << rich << typed << "recordIntervalList" << QVariant(12);
    QTest::newRow("edge storage") << "" << rich << "hasEdgeStg" << QVariant(true);
    QTest::newRow("edge storage as text") << "" << typed << "hasEdgeStg" << QVariant(false);
    // Unlike hasEdgeStg, this flag is true unless the reply has a real false. A missing key and
    // the text "no" both leave it true.
    QTest::newRow("set day defaults true") << "" << none << "edgeStgSetDay" << QVariant(true);
    QTest::newRow("set day false") << "" << rich << "edgeStgSetDay" << QVariant(false);
    QTest::newRow("set day as text") << "" << typed << "edgeStgSetDay" << QVariant(true);
    QTest::newRow("trigger modes") << "" << rich << "edgeStgTrigModeList" << Ints({1, 2, 8});
    // [[1], [5]] gives the heads as text. The object in the typed reply is no array, so the list
    // is kept.
    QTest::newRow("clip lengths an object kept")
        << rich << typed << "edgeStgClipLenList" << QVariant(QStringList{"1", "5"});
    // The two flags follow from their lists: [[0], ["5"]] has entries and gives true, the empty
    // post-recording array in the next row gives false.
    QTest::newRow("pre-recording offered") << "" << rich << "hasEdgeStgPreRec" << QVariant(true);
    QTest::newRow("post-recording empty") << "" << rich << "hasEdgeStgPostRec" << QVariant(false);
    // One text is added for each of the two retrieval flags that is true, so the list has no key
    // of its own. Without the flags it is rebuilt as empty, as the last row of this group shows.
    QTest::newRow("retrieval both") << "" << rich << "edgeStgRetrieveList"
                                    << QVariant(QStringList{"Retrieve when connection is restored",
                                                            "Retrieve on schedule"});
    QTest::newRow("retrieval rebuilt") << rich << none << "edgeStgRetrieveList" << QVariant(QStringList());

    // The optimisation record.
    QTest::newRow("time servers") << "" << rich << "ntpServerList" << QVariant(QStringList{"pool.ntp.org"});
    QTest::newRow("rotations") << "" << rich << "rotationList" << QVariant(QStringList{"0", "90"});
    QTest::newRow("rotations offered") << "" << rich << "hasRotation" << QVariant(true);
    // The typed reply has an object for rotationList, so the rotations of the rich reply are kept,
    // and the flag stays true with them.
    QTest::newRow("rotations kept flag") << rich << typed << "hasRotation" << QVariant(true);
    QTest::newRow("exposure offered") << "" << none << "hasExposureCtrl" << QVariant(false);
    // The record stores the display text and not the token of the reply: "night" becomes "Night",
    // and below "50" becomes "Flicker-free 50Hz". A number gives an empty text.
    QTest::newRow("day/night text") << "" << rich << "defExpMode" << QVariant(QStringLiteral("Night"));
    QTest::newRow("day/night a number") << "" << typed << "defExpMode" << QVariant(QString());
    QTest::newRow("exposure text") << "" << rich << "defExpCtrl"
                                   << QVariant(QStringLiteral("Flicker-free 50Hz"));
    QTest::newRow("restart") << "" << rich << "forceRestartTime" << QVariant(3);
    QTest::newRow("restart as text") << "" << typed << "forceRestartTime" << QVariant(0);

    // The digital I/O record.
    QTest::newRow("inputs") << "" << rich << "DINum" << QVariant(2);
    // hasDI and hasDO follow from the counts. DINum 2 gives true; the text "2" is not an integer,
    // counts as 0 and gives false.
    QTest::newRow("has inputs") << "" << rich << "hasDI" << QVariant(true);
    QTest::newRow("inputs as text") << "" << typed << "hasDI" << QVariant(false);
    QTest::newRow("outputs a list") << "" << typed << "DONum" << QVariant(0);
    QTest::newRow("has outputs") << "" << rich << "hasDO" << QVariant(true);

    // The intercom record.
    QTest::newRow("intercom") << "" << Model(QStringLiteral("\"deviceType\": 128")) << "intercomCap"
                              << QVariant(true);
    // Device type 8 is no intercom, while 128 in the row above is one. The flag is derived from
    // the device type and has no key of its own.
    QTest::newRow("no intercom") << "" << rich << "intercomCap" << QVariant(false);
    // A relay is named by the prefix and its port number, not by its place in the list, so ports
    // [1, 3] give "Relay 1" and "Relay 3". Without a prefix in the reply the name starts with
    // "DO".
    QTest::newRow("relays with a prefix")
        << "" << rich << "relayPortList" << QVariant(QStringList{"1:Relay 1", "3:Relay 3"});
    QTest::newRow("relays default prefix") << "" << Model(QStringLiteral("\"relayPortList\": [2]"))
                                           << "relayPortList" << QVariant(QStringList{"2:DO 2"});
    QTest::newRow("relays emptied") << rich << none << "relayPortList" << QVariant(QStringList());
    QTest::newRow("door bells two") << "" << rich << "doorbellList"
                                    << QVariant(QStringList{"1:Doorbell 1", "2:Doorbell 2"});
    // A missing count gives one door bell, but an explicit 0 gives none. The text "2" in the typed
    // reply is treated like a missing count and also gives one.
    QTest::newRow("door bell missing")
        << "" << none << "doorbellList" << QVariant(QStringList{"1:Doorbell 1"});
    QTest::newRow("door bells none") << "" << Model(QStringLiteral("\"doorbellNum\": 0")) << "doorbellList"
                                     << QVariant(QStringList());
    QTest::newRow("door bells as text")
        << "" << typed << "doorbellList" << QVariant(QStringList{"1:Doorbell 1"});
    // The input list starts with an entry 0 for no input, so it is one longer than DINum and is
    // not empty even when the count is missing.
    QTest::newRow("inputs default prefix") << "" << Model(QStringLiteral("\"DINum\": 2")) << "DIList"
                                           << QVariant(QStringList{"0:[None]", "1:DI 1", "2:DI 2"});
    QTest::newRow("inputs with a prefix")
        << "" << rich << "DIList" << QVariant(QStringList{"0:[None]", "1:Input 1", "2:Input 2"});
    QTest::newRow("inputs missing") << "" << none << "DIList" << QVariant(QStringList{"0:[None]"});
}

// Checks one field per row. The Parser is new for each row, so the only earlier state is what
// "before" puts there.
void tst_CamCapRecords::records()
{
    QFETCH(QString, before);
    QFETCH(QString, reply);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    Parser parser;
    // An empty "before" means no earlier parse at all, which is not the same as parsing the reply
    // "{}".
    if (!before.isEmpty())
        parser.Parse(before);
    parser.Parse(reply);
    QCOMPARE(Field(parser.Info(), field), expected);
}

// Two checks that look past a single field: the message for a skipped list element, and the bound
// on lists that are built from a count.
void tst_CamCapRecords::nestedListLogsItsElement()
{
    // The capture has to exist before the parse, whose messages it is meant to record.
    JournalCapture journal;
    Parser parser;
    parser.Parse(QString::fromLatin1(kRich));
    // In the key frame list [[1], ["15"], 30, [], [{"x": 1}], [60]] the element at index 2 is the
    // bare 30, so it is logged and skipped. The parse goes on and still yields 1, 15 and 60.
    QVERIFY(journal.Contains(QStringLiteral("list['2'] is not an array")));
    // A hostile count builds no endless lists.
    parser.Parse(Model(QStringLiteral("\"doorbellNum\": 2147483647, \"DINum\": 2147483647")));
    // The count is the largest 32-bit integer. Building an entry for each would exhaust memory, so
    // at most 64 are allowed.
    QVERIFY(parser.Info().GetCamIntercomCap()->doorbellList.size() <= 64);
    // 65 is the same bound of 64 plus the leading entry for no input.
    QVERIFY(parser.Info().GetCamIntercomCap()->DIList.size() <= 65);
    // Just the lists are bounded. The count itself is stored as sent, so code that loops over
    // DINum needs a bound of its own.
    QCOMPARE(parser.Info().GetCamDigitalIOCap()->DINum, 2147483647);
}

// Parses the same reply twice and then a shorter one. The first step fails if a list is appended
// to without being cleared, the second if entries of the longer list survive.
void tst_CamCapRecords::reparseHasNoDuplicates()
{
    Parser parser;
    parser.Parse(QString::fromLatin1(kRich));
    parser.Parse(QString::fromLatin1(kRich));
    // Taken once and used across the third parse below, which works because Parse refills the same
    // object.
    CameraCapInfo &info = parser.Info();
    QCOMPARE(info.GetCamDevAdvCap()->ptzCapMapStream.size(), 2);
    QCOMPARE(info.GetCamIntercomCap()->doorbellList.size(), 2);
    // Three entries for two inputs, because of the entry for no input; likewise the audio list has
    // four for its three codecs.
    QCOMPARE(info.GetCamIntercomCap()->DIList.size(), 3);
    QCOMPARE(info.GetCamDeviceCap()->AudioList.size(), 4);
    parser.Parse(Model(QStringLiteral("\"ptzCapMap\": {\"stream\": [{\"value\": 1}]}, \"doorbellNum\": 1")));
    QCOMPARE(info.GetCamDevAdvCap()->ptzCapMapStream.size(), 1);
    // An entry without stmNo gets -1, which cannot be mistaken for a stream number from a reply
    // that counts from 1 or 0.
    QCOMPARE(info.GetCamDevAdvCap()->ptzCapMapStream.first().stmNo, -1);
    QCOMPARE(info.GetCamIntercomCap()->doorbellList.size(), 1);
    // The last reply has no relayPortList, and the relays of the rich reply are gone.
    QVERIFY(info.GetCamIntercomCap()->relayPortList.isEmpty());
}

// Rows for one PTZ entry against one query. An entry grants PTZ when its value is not 0, its
// channel, field of view and video mode are absent or equal to the query's, its mount types
// include the one asked for, and, if checkStream is set, its stream number is in the list asked
// about.
void tst_CamCapRecords::ptzMatching_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("fov");
    QTest::addColumn<QString>("videoMode");
    QTest::addColumn<int>("mountType");
    QTest::addColumn<bool>("checkStream");
    QTest::addColumn<bool>("granted");
    // No channel, field of view or video mode is given here, so these three match whatever is
    // asked, as the first row does with "3", "tele" and "4K".
    const QString any = QStringLiteral(R"({"mountType": "0,1,2", "stmNo": 2, "value": 1})");
    const QString named = QStringLiteral(
        R"({"channel": "1", "fov": "wide", "videoMode": "1080p", "mountType": "1", "stmNo": 1, "value": 1})");
    QTest::newRow("any entry") << any << "3"
                               << "tele"
                               << "4K" << 2 << false << true;
    // The mount type matches, yet value 0 denies: an entry can be present and still grant nothing.
    QTest::newRow("value 0") << QStringLiteral(R"({"mountType": "0", "value": 0})") << ""
                             << ""
                             << "" << 0 << false << false;
    QTest::newRow("named, all equal") << named << "1"
                                      << "wide"
                                      << "1080p" << 1 << false << true;
    QTest::newRow("other channel") << named << "2"
                                   << "wide"
                                   << "1080p" << 1 << false << false;
    QTest::newRow("other field of view") << named << "1"
                                         << "tele"
                                         << "1080p" << 1 << false << false;
    // "1080P" does not match "1080p", so the comparison is case-sensitive.
    QTest::newRow("video mode in another case") << named << "1"
                                                << "wide"
                                                << "1080P" << 1 << false << false;
    QTest::newRow("other mount type") << named << "1"
                                      << "wide"
                                      << "1080p" << 0 << false << false;
    // Empty parts between commas do not spoil the list: in ",1,,2" the 2 is still found.
    QTest::newRow("leading and doubled commas")
        << QStringLiteral(R"({"mountType": ",1,,2", "value": 1})") << ""
        << ""
        << "" << 2 << false << true;
    // Text that is not a number reads as 0, so the entry "x" matches mount type 0.
    QTest::newRow("mount type text 0") << QStringLiteral(R"({"mountType": "x", "value": 1})") << ""
                                       << ""
                                       << "" << 0 << false << true;
    // A missing mount type matches nothing, the opposite of a missing channel, field of view or
    // video mode, which matches everything.
    QTest::newRow("no mount type") << QStringLiteral(R"({"value": 1})") << ""
                                   << ""
                                   << "" << 0 << false << false;
    // The test asks about streams 2 and 3. This entry has stream 2 and is granted; the next row's
    // entry has stream 1 and is refused although all its other members match.
    QTest::newRow("stream listed") << any << ""
                                   << ""
                                   << "" << 0 << true << true;
    QTest::newRow("stream not listed") << named << "1"
                                       << "wide"
                                       << "1080p" << 1 << true << false;
}

void tst_CamCapRecords::ptzMatching()
{
    QFETCH(QString, entry);
    QFETCH(QString, channel);
    QFETCH(QString, fov);
    QFETCH(QString, videoMode);
    QFETCH(int, mountType);
    QFETCH(bool, checkStream);
    QFETCH(bool, granted);
    Parser parser;
    parser.Parse(Model(QStringLiteral("\"ptzCapMap\": {\"stream\": [%1]}").arg(entry)));
    // A reference into the record owned by parser, valid while parser lives and is not given
    // another reply.
    const QList<PtzStreamCap> &entries = parser.Info().GetCamDevAdvCap()->ptzCapMapStream;
    // QCOMPARE leaves the function on a mismatch, so first() below is not reached with an empty
    // list.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().StreamHasPTZ(channel, fov, videoMode, mountType, {2, 3}, checkStream), granted);
}

// Rows with a bare yes or no. The members go into a model of their own, so a question is answered
// from that one key or from its absence.
void tst_CamCapRecords::questions_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("answer");
    QTest::newRow("tampering") << "\"TDCap\": 1"
                               << "tamper" << true;
    QTest::newRow("tampering 0") << "\"TDCap\": 0"
                                 << "tamper" << false;
    QTest::newRow("tampering missing") << ""
                                       << "tamper" << false;
    // The text "1" does not count as the number 1, so the answer is no.
    QTest::newRow("tampering as text") << "\"TDCap\": \"1\""
                                       << "tamper" << false;
    QTest::newRow("audio detection") << "\"ADCap\": 2"
                                     << "audio" << true;
    // The flag has to be greater than 0: 2 counts as yes, -1 as no.
    QTest::newRow("audio detection negative") << "\"ADCap\": -1"
                                              << "audio" << false;
    QTest::newRow("door bell") << "\"doorbellNum\": 1"
                               << "doorbell" << true;
    // A missing count means no door bell detection here, although the same missing count puts one
    // door bell into doorbellList. The two must not be derived from each other.
    QTest::newRow("door bell missing") << ""
                                       << "doorbell" << false;
    QTest::newRow("door access") << "\"deviceType\": 128"
                                 << "door" << true;
    QTest::newRow("door access other device") << "\"deviceType\": 8"
                                              << "door" << false;
    QTest::newRow("single stream") << "\"singleStream\": true"
                                   << "single" << true;
    // Only a JSON boolean counts. The number 1 is not converted to true.
    QTest::newRow("single stream a number") << "\"singleStream\": 1"
                                            << "single" << false;
    QTest::newRow("single stream missing") << ""
                                           << "single" << false;
}

// Looks the question up by name and asks it on the parsed record.
void tst_CamCapRecords::questions()
{
    QFETCH(QString, members);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    Parser parser;
    parser.Parse(Model(members));
    CameraCapInfo &info = parser.Info();
    // The lambdas hold a reference to info, which is fine as they are called before this function
    // ends.
    const QHash<QString, std::function<bool()>> questions = {
        {"tamper", [&] { return info.GetTamperDetectionCap(); }},
        {"audio", [&] { return info.GetAudioDetectionCap(); }},
        {"doorbell", [&] { return info.GetDoorBellDetectionCap(); }},
        {"door", [&] { return info.GetDoorAccessDetectionCap(); }},
        {"single", [&] { return info.IsSingleStream(); }},
    };
    // A misspelt question in a row would yield an empty std::function, and calling that throws
    // std::bad_function_call.
    QCOMPARE(questions.value(question)(), answer);
}

// Rows for whether a channel is shown for a mount type. Without a usable map, or with a mount type
// the map does not mention, everything is shown. Once the mount type is listed, a channel needs an
// explicit true.
void tst_CamCapRecords::mountTypeChannel_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("mountType");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("shown");
    // The map is keyed by the mount type's number as text, while the question uses its display
    // text: "Ceiling mount" leads to "0" and "Floor mount" to "2". Wall mount is left out on
    // purpose for the row that needs it absent.
    const QString map = QStringLiteral(
        R"("camMntTypeDispMode": {"0": {"Fisheye": true, "Quad": true}, "2": {"Fisheye": true, "Quad": false,
                                   "Panorama": 1}})");
    QTest::newRow("no map") << ""
                            << "Wall mount"
                            << "Quad" << true;
    QTest::newRow("map not an object") << "\"camMntTypeDispMode\": [1]"
                                       << "Wall mount"
                                       << "Quad" << true;
    QTest::newRow("ceiling quad") << map << "Ceiling mount"
                                  << "Quad" << true;
    QTest::newRow("floor quad") << map << "Floor mount"
                                << "Quad" << false;
    // Panorama has the number 1 and not true, so it is hidden, just like a channel that is missing
    // from the listed mount type.
    QTest::newRow("floor panorama not a bool") << map << "Floor mount"
                                               << "Panorama" << false;
    QTest::newRow("floor channel missing") << map << "Floor mount"
                                           << "Double" << false;
    QTest::newRow("mount type not in the map") << map << "Wall mount"
                                               << "Quad" << true;
    // An empty text is looked up as "0". Quad is true there and false under "2", but an unlisted
    // type would also give true.
    QTest::newRow("empty mount type is ceiling") << map << ""
                                                 << "Quad" << true;
}

void tst_CamCapRecords::mountTypeChannel()
{
    QFETCH(QString, members);
    QFETCH(QString, mountType);
    QFETCH(QString, channel);
    QFETCH(bool, shown);
    Parser parser;
    parser.Parse(Model(members));
    QCOMPARE(parser.Info().GetMountTypeChannelCap(mountType, channel), shown);
}

// Rows for whether a channel belongs to a video mode. A missing or empty map sets no limit; a map
// with entries does.
void tst_CamCapRecords::videoModeChannel_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("videoMode");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("belongs");
    const QString map = QStringLiteral(R"("VideoModeChanlMap": {"1 stream": {"1": 1}, "2 streams": [1]})");
    QTest::newRow("no map") << ""
                            << "1 stream"
                            << "4" << true;
    QTest::newRow("empty map") << "\"VideoModeChanlMap\": {}"
                               << "1 stream"
                               << "4" << true;
    QTest::newRow("listed") << map << "1 stream"
                            << "1" << true;
    QTest::newRow("other channel") << map << "1 stream"
                                   << "2" << false;
    // A mode that is not in the map has no channels. This is stricter than the mount type map,
    // where an unlisted type shows everything.
    QTest::newRow("other mode") << map << "4 streams"
                                << "1" << false;
    // "2 streams" holds an array instead of an object. That counts as no channels, and asking for
    // "0" does not find the array's first element.
    QTest::newRow("mode not an object") << map << "2 streams"
                                        << "0" << false;
}

void tst_CamCapRecords::videoModeChannel()
{
    QFETCH(QString, members);
    QFETCH(QString, videoMode);
    QFETCH(QString, channel);
    QFETCH(bool, belongs);
    Parser parser;
    parser.Parse(Model(members));
    QCOMPARE(parser.Info().IsChnInVideoModeChanlMap(videoMode, channel), belongs);
}

// Rows for the protocol of a video format, each with a message that the lookup has to log on its
// way.
void tst_CamCapRecords::videoStmProtocol_data()
{
    QTest::addColumn<QString>("formats");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("logged");
    // The entries at index 0 to 3 are each broken in a different way, and are logged and passed
    // over. Index 4 is the first good MJPEG entry and the head of its list gives HTTP; the RTSP of
    // index 5 loses because the first valid entry wins. Inserting an entry shifts the indexes in
    // the expected messages.
    const QString listed = QStringLiteral(
        R"([7, {"vt": 1, "stList": ["RTSP"]}, {"vt": "MJPEG", "stList": "HTTP"}, {"vt": "MJPEG", "stList": [2]},
            {"vt": "MJPEG", "stList": ["HTTP", "RTSP"]}, {"vt": "MJPEG", "stList": ["RTSP"]}])");
    QTest::newRow("first valid entry") << listed << "MJPEG"
                                       << "HTTP"
                                       << "jsonVideoFormatList['0'] is not an object";
    QTest::newRow("type not a string") << listed << "MJPEG"
                                       << "HTTP"
                                       << "jsonVideoFormatList['1'][vt] is not a string";
    QTest::newRow("list not an array") << listed << "MJPEG"
                                       << "HTTP"
                                       << "jsonVideoFormatList['2'][stList] is not an array";
    QTest::newRow("head not a string") << listed << "MJPEG"
                                       << "HTTP"
                                       << "jsonVideoFormatList['3'][stList][0] is not a string";
    // An unknown format gives an empty protocol and a message naming the format, with no fallback
    // to another entry.
    QTest::newRow("not listed") << listed << "H.265"
                                << ""
                                << "video format 'H.265' not found in video cap list";
    // An object in place of the list ends in the same message as a format that is not listed.
    QTest::newRow("no list") << "{}"
                             << "MJPEG"
                             << ""
                             << "video format 'MJPEG' not found in video cap list";
}

// Checks the answer and the log together, because the skipped entries can be seen only in the log.
void tst_CamCapRecords::videoStmProtocol()
{
    QFETCH(QString, formats);
    QFETCH(QString, format);
    QFETCH(QString, protocol);
    QFETCH(QString, logged);
    // Made before the parse and the question, so messages from either are caught.
    JournalCapture journal;
    Parser parser;
    parser.Parse(Model(QStringLiteral("\"videoCapList\": %1").arg(formats)));
    QCOMPARE(parser.Info().GetVideoStmProtocol(format), protocol);
    // On a failure this prints the captured lines, which show what was logged instead.
    QVERIFY2(journal.Contains(logged), qPrintable(journal.Lines().join('\n')));
}

// Asks first an object that has not been given a reply, then one holding the rich reply.
void tst_CamCapRecords::tvStandardsAndRawJson()
{
    JournalCapture journal;
    // Without a parse the answers are an empty text and an empty list, with a message in the
    // journal and no crash.
    UpnpCapInfo never;
    QCOMPARE(never.GetRawJson(), QString());
    QCOMPARE(never.GetTvStandardList(), QStringList());
    QVERIFY(journal.Contains(QStringLiteral("data is not ready")));
    Parser parser;
    parser.Parse(QString::fromLatin1(kRich));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(parser.Info().GetTvStandardList(), (QStringList{"NTSC", "PAL"}));
    const QString raw = parser.Info().GetRawJson();
    // The raw text has to stay on one line.
    QVERIFY(!raw.contains(QLatin1Char('\n')));
    // The raw text is the model alone, not the whole reply. Both sides are parsed again because
    // spacing and the order of keys may differ in the text. The index is written 0u since a plain
    // 0 could also be taken as a null key pointer.
    QCOMPARE(ParseJsonOk(raw), ParseJsonOk(QString::fromLatin1(kRich))["camCap"][0u]);
}

// Supplies main(). The moc file has to be included after the class, because a Q_OBJECT class
// defined in a .cpp file has its meta-object code compiled in that same file.
QTEST_MAIN(tst_CamCapRecords)
#include "tst_CamCapRecords.moc"
