/*
 * Helpers for camera windows that read JSON fields, expand hint references, and turn vendor, codec
 * and status numbers into names, tests, texts and icons. The by-key and by-index getters all pass
 * through Checked, which finds the first failing step, logs it and yields the code, so a getter
 * only copies the value out. Footnotes go from ParseFootnote through GetHintText or straight to
 * ParseHintText, which fills in the string-table text. The status functions choose a text, colour
 * or icon class first and then ask the skin for it. Nothing is kept between calls except constant
 * tables, so call order does not matter.
 */
#include "player/camera/CameraUtils.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/AudioPatternData.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/WebApiErrorUtils.h"

namespace CameraUtilsFile {

// These spellings serve both as the names VdoType2Str returns and as the texts the codec tests
// compare against. Changing one changes both sides here, but a codec text that comes from
// elsewhere must still match it exactly.
const char kMjpeg[] = "MJPEG";
const char kMpeg4[] = "MPEG4";
const char kH264[] = "H.264";
const char kMxpeg[] = "MXPEG";
const char kH265[] = "H.265";
const char kH264Plus[] = "H.264+";
const char kH265Plus[] = "H.265+";

// Servers with more memory than this may record in wide mode.
constexpr int kWideRecordMinRam = 4194303;

// The member of an object container; null when the container is no object or lacks it.
const Json::Value *Member(const Json::Value &container, const QString &key)
{
    // ByKey calls this while building the arguments for Checked, so it runs before the null test
    // there. It therefore has to accept a container of whatever kind, and JsonCpp's find() must
    // not be reached with an array or a scalar.
    if (!container.isObject()) {
        return nullptr;
    }
    // The UTF-8 bytes stay in a local because find() takes raw begin and end pointers into them.
    // The result points into the container and is valid only while the container lives unchanged.
    const QByteArray name = key.toUtf8();
    return container.find(name.constData(), name.constData() + name.size());
}

// The element of an array container; null when it is no array or the index is not below its size.
const Json::Value *Element(const Json::Value &container, unsigned int index)
{
    // The bounds test is what makes a missing element visible: JsonCpp's const operator[] answers
    // an index past the end with a shared null value, which could not be told from a stored null.
    if (!container.isArray() || index >= container.size()) {
        return nullptr;
    }
    return &container[index];
}

// The generic models of the vendors that have one (ONVIF's does not count as generic).
const QHash<QString, QString> &GenericModels()
{
    // Built on the first call and kept until the program ends, so the returned reference and
    // iterators into it stay valid.
    static const QHash<QString, QString> models{
        {QStringLiteral("AXIS"), QStringLiteral("Generic_AXIS")},
        {QStringLiteral("BOSCH"), QStringLiteral("Generic_BOSCH")},
        {QStringLiteral("HIKVISION"), QStringLiteral("Generic_HIKVISION")},
        {QStringLiteral("DAHUA"), QStringLiteral("Generic_DAHUA")},
        {QStringLiteral("AMCREST"), QStringLiteral("Generic_AMCREST")},
        {QStringLiteral("D-Link"), QStringLiteral("Generic_D-Link")},
    };
    return models;
}

}  // namespace CameraUtilsFile

using namespace CameraUtilsFile;

// ---- Checked getters -------------------------------------------------------------------

namespace CameraUtilsFile {

// The journal lines of one checked getter, a step each in the order it checks: a null container
// (an error), a container of the wrong kind (only where the getter tells it apart from a
// missing value, at wrongContainerLevel), the key or index missing, the value of another kind.
// Each takes the key or index as its one "%s".
struct GetterTexts
{
    const char *null;
    // Null means that the getter has no separate step for a wrong container. Such a container then
    // counts as a missing value, and the codes after it move up by one: missing is -2 instead of
    // -3.
    const char *wrongContainer;
    LOG_LEVEL wrongContainerLevel;
    const char *missing;
    const char *wrongKind;
};

// Where wrongContainer is null, the level after it only fills its position in the aggregate and is
// not read.
constexpr GetterTexts kBoolByKey = {"Getting bool of key: '%s' with null json value", nullptr,
                                    LOG_LEVEL_WARNING, "Key '%s' is not in json value",
                                    "Key '%s' in json value is not a bool"};
constexpr GetterTexts kIntByKey = {"Getting int of key: '%s' with null json value", nullptr,
                                   LOG_LEVEL_WARNING, "Key '%s' is not in json value",
                                   "Key '%s' in json value is not an int"};
constexpr GetterTexts kArrayByKey = {"Getting array of key: '%s' with null json value", nullptr,
                                     LOG_LEVEL_WARNING, "Key '%s' is not in json value",
                                     "Key '%s' in json value is not an array"};
constexpr GetterTexts kStringByKey = {"Getting string of key: '%s' with null json value", nullptr,
                                      LOG_LEVEL_WARNING, "Key '%s' in not in json value",
                                      "Key '%s' in json value is not a string"};
constexpr GetterTexts kObjectByKey = {"Getting object of key: '%s' with null json value",
                                      "Getting object of key: '%s' with non object json value",
                                      LOG_LEVEL_ERROR, "Key '%s' is not valid key",
                                      "Key '%s' in json object is not an object"};
constexpr GetterTexts kIntAtIndex = {"Getting int of index: '%s' with null json array",
                                     "Getting int of non array with index '%s'", LOG_LEVEL_WARNING,
                                     "Index '%s' is not a valid index of json array",
                                     "Index '%s' in json carray is not an int"};
constexpr GetterTexts kArrayAtIndex = {"Getting array of index: '%s' with null json array", nullptr,
                                       LOG_LEVEL_WARNING, "Index '%s' is not in json array",
                                       "Index '%s' in json array is not an array"};
constexpr GetterTexts kObjectAtIndex = {"Getting object of array index: '%s' with null json value",
                                        "Getting object of array index: '%s' with non array json value",
                                        LOG_LEVEL_ERROR, "Array index '%s' is not valid in array",
                                        "Array index '%s' in json array is not an object"};

// The checks of every getter: the value of the given kind, or null with the step's negative code
// (numbered in the order of the steps the getter has) and its journal line unless silent. The
// line names the getter (function) as its own line would.
const Json::Value *Checked(int &code, const char *function, const Json::Value &container, bool rightContainer,
                           const Json::Value *value, bool (Json::Value::*isKind)() const,
                           const QByteArray &where, const GetterTexts &texts, bool silent)
{
    // Ends a check: it writes the line if wanted and possible, then sets the code and returns
    // null. The code does not depend on logging, so a silent call or an unavailable journal still
    // reports the same failure.
    const auto refuse = [&](int failed, LOG_LEVEL level, const char *text) -> const Json::Value * {
        if (const JournalSender::Hold journal{}; journal && !silent) {
            journal->JournalPrintf(LOG_CATEG_CAMERA, level, __FILE__, __LINE__, function, text,
                                   where.constData());
        }
        code = failed;
        return nullptr;
    };
    int step = -1;
    // The null test comes first because a null container would otherwise also look like a wrong or
    // empty one and lose its own code and error level.
    if (container.isNull()) {
        return refuse(step, LOG_LEVEL_ERROR, texts.null);
    }
    if (texts.wrongContainer && !rightContainer) {
        return refuse(--step, texts.wrongContainerLevel, texts.wrongContainer);
    }
    // Skips the number of the container step if the getter has one. With wrongContainer set, -1
    // becomes -3 for missing and -4 for the wrong kind; without it, -1 becomes -2 and -3. The
    // header documents these codes, so a new step must not shift them.
    step -= texts.wrongContainer ? 2 : 1;
    if (!value) {
        return refuse(step, LOG_LEVEL_WARNING, texts.missing);
    }
    // The kind test is called through the value, so it must stay after the null check. Once it has
    // passed, the getter's asInt(), asBool() or getString() cannot meet an unsuitable kind.
    if (!(value->*isKind)()) {
        return refuse(step - 1, LOG_LEVEL_WARNING, texts.wrongKind);
    }
    code = 0;
    return value;
}

// Passes the caller's __func__ on, so the journal line carries the name of the getter and not of
// this helper. The overloads by key and by index share that name and are told apart by their
// texts.
const Json::Value *ByKey(int &code, const char *function, const Json::Value &container, const QString &key,
                         bool (Json::Value::*isKind)() const, const GetterTexts &texts, bool silent = false)
{
    return Checked(code, function, container, container.isObject(), Member(container, key), isKind,
                   key.toUtf8(), texts, silent);
}

const Json::Value *AtIndex(int &code, const char *function, const Json::Value &container, unsigned int index,
                           bool (Json::Value::*isKind)() const, const GetterTexts &texts)
{
    return Checked(code, function, container, container.isArray(), Element(container, index), isKind,
                   QByteArray::number(index), texts, false);
}

}  // namespace CameraUtilsFile

// Only a JSON true or false passes isBool, so a flag sent as 0 or 1 gives -3 and leaves the output
// as it was.
int GetBool(bool &out, const Json::Value &container, const QString &key)
{
    int code = 0;
    if (const Json::Value *value = ByKey(code, __func__, container, key, &Json::Value::isBool, kBoolByKey)) {
        out = value->asBool();
    }
    return code;
}

int GetInt(int &out, const Json::Value &container, const QString &key)
{
    int code = 0;
    if (const Json::Value *value = ByKey(code, __func__, container, key, &Json::Value::isInt, kIntByKey)) {
        out = value->asInt();
    }
    return code;
}

int GetArray(Json::Value &out, const Json::Value &container, const QString &key)
{
    int code = 0;
    if (const Json::Value *value =
            ByKey(code, __func__, container, key, &Json::Value::isArray, kArrayByKey)) {
        out = *value;
    }
    return code;
}

int GetString(QString &out, const Json::Value &container, const QString &key)
{
    int code = 0;
    if (const Json::Value *value =
            ByKey(code, __func__, container, key, &Json::Value::isString, kStringByKey)) {
        // Reading begin and end instead of a C string keeps text with an embedded zero character
        // whole.
        const char *begin = nullptr;
        const char *end = nullptr;
        value->getString(&begin, &end);
        out = QString::fromUtf8(begin, static_cast<int>(end - begin));
    }
    return code;
}

// silent drops only the journal line, for members that may well be absent; the returned code is
// the same either way.
int GetObject(Json::Value &out, const Json::Value &container, const QString &key, bool silent)
{
    int code = 0;
    if (const Json::Value *value =
            ByKey(code, __func__, container, key, &Json::Value::isObject, kObjectByKey, silent)) {
        out = *value;
    }
    return code;
}

int GetInt(int &out, const Json::Value &container, unsigned int index)
{
    int code = 0;
    if (const Json::Value *value =
            AtIndex(code, __func__, container, index, &Json::Value::isInt, kIntAtIndex)) {
        out = value->asInt();
    }
    return code;
}

int GetArray(Json::Value &out, const Json::Value &container, unsigned int index)
{
    int code = 0;
    if (const Json::Value *value =
            AtIndex(code, __func__, container, index, &Json::Value::isArray, kArrayAtIndex)) {
        out = *value;
    }
    return code;
}

int GetObject(Json::Value &out, const Json::Value &container, unsigned int index)
{
    int code = 0;
    if (const Json::Value *value =
            AtIndex(code, __func__, container, index, &Json::Value::isObject, kObjectAtIndex)) {
        out = *value;
    }
    return code;
}

// ---- Text helpers ----------------------------------------------------------------------

QString Json2String(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

QString ToString(const bool &value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString Stringify(const QList<int> &values, const QString &separator)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values) {
        texts.append(QString::number(value));
    }
    return texts.join(separator);
}

// An empty inner list still adds an empty text, so {{1,2},{},{3}} joined with "," gives "1,2,,3".
// The boundaries between the lists cannot be recovered from the result.
QString Stringify(const QList<QList<int>> &lists, const QString &separator)
{
    QStringList texts;
    texts.reserve(lists.size());
    for (const QList<int> &values : lists) {
        texts.append(Stringify(values, separator));
    }
    return texts.join(separator);
}

// Zero counts as valid; only negative ids are refused.
bool IsValidCamId(int id)
{
    return id >= 0;
}

// ---- Hint mark-up ----------------------------------------------------------------------

QString ParseHintText(QString text)
{
    // The pattern allows only word characters in the section and key, with no blanks, so "_T(a,
    // b)" is not a reference and the text comes back unchanged.
    static const QRegularExpression reference(QStringLiteral("_T\\(\\w+,\\w+\\)"));
    const QRegularExpressionMatch match = reference.match(text);
    if (!match.hasMatch()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Parse footnote failed, footnote = '%s'", qUtf8Printable(text));
        return text;
    }
    // The cut that follows counts from the end of the text and so relies on the reference standing
    // at its start. For "_T(a,b):x,y" the match has 7 of 11 characters, which leaves the last 3,
    // "x,y", as parameters.
    const QString matched = match.captured(0);
    // The parameters follow the reference and one separator; a reference that ends the text
    // leaves a negative count, which right() answers with the whole text.
    const QStringList params =
        text.right(text.length() - matched.length() - 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Drops the three characters "_T(" and the closing bracket: "_T(a,b)" has 7 characters, so
    // mid(3, 3) gives "a,b".
    const QString inner = matched.mid(3, matched.length() - 4);
    const QStringList sectionKey = inner.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (sectionKey.size() != 2) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Parse string section key failed, footnote = '%s', seciton key = '%s'", qUtf8Printable(text),
                 qUtf8Printable(inner));
        return QString();
    }
    QString result = LoadStr(sectionKey.at(0), sectionKey.at(1));
    // Placeholders are filled one after the other, so a parameter that itself contains "{1}" would
    // be expanded in the next round. Empty parameters were dropped by the split and take no
    // number: "x,,y" puts y into "{1}".
    for (int i = 0; i < params.size(); ++i) {
        result.replace(QStringLiteral("{%1}").arg(i), params.at(i), Qt::CaseSensitive);
    }
    return result;
}

QString GetHintText(QString footnote, QString key)
{
    // A cheap early exit only. The key may also occur inside a value, so the lookup at the end
    // still decides.
    if (!footnote.contains(key, Qt::CaseSensitive)) {
        return QString();
    }
    // Removes every brace, not just the outer pair, so the values reach ParseHintText without any.
    footnote.remove(QLatin1Char('{'));
    footnote.remove(QLatin1Char('}'));
    QHash<QString, QString> references;
    // Pairs are split at a quote followed by a comma, because a reference has commas of its own.
    // {"a":"_T(s,k),p","b":"_T(s,m)"} gives "a":"_T(s,k),p and "b":"_T(s,m)"; the first has lost
    // its closing quote, which does no harm as the quotes of a value are removed below.
    const QStringList pairs = footnote.split(QStringLiteral("\","), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const QStringList pieces = pair.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // A pair must have exactly one colon between non-empty parts; a value that contains a
        // colon makes three pieces and the pair is left out.
        if (pieces.size() != 2) {
            continue;
        }
        // Only the value loses its quotes, so the key passed in must include them to be found. If
        // a name occurs twice, the later pair replaces the earlier one.
        references.insert(pieces.at(0).trimmed(), pieces.at(1).trimmed().remove(QLatin1Char('"')));
    }
    const auto found = references.constFind(key);
    return found == references.constEnd() ? QString() : ParseHintText(found.value());
}

QString ParseFootnote(const QString &footnote, QString key)
{
    if (footnote.isEmpty()) {
        return QString();
    }
    // Both braces are needed for the list form. A text with only one of them is handled as a plain
    // reference and gives a result for "DEV_INFO" alone.
    if (footnote.startsWith(QLatin1Char('{')) && footnote.endsWith(QLatin1Char('}'))) {
        return GetHintText(footnote, key);
    }
    if (key == QLatin1String("DEV_INFO")) {
        return ParseHintText(footnote);
    }
    return QString();
}

// ---- Vendors and models ----------------------------------------------------------------

void SortModelList(const QString &vendor, QList<QString> &models)
{
    // The display name only decides the group; sorting is by the model name itself. The list is
    // overwritten after the loop, once every model has been copied into one of the two groups.
    QStringList plain;
    QStringList bracketed;
    for (const QString &model : qAsConst(models)) {
        // Generic models are displayed in square brackets.
        if (CamCapUtils::MapModelDisplayName(vendor, model).contains(QLatin1Char(']'))) {
            bracketed.append(model);
        } else {
            plain.append(model);
        }
    }
    plain.sort(Qt::CaseInsensitive);
    bracketed.sort(Qt::CaseInsensitive);
    models = plain + bracketed;
}

bool IsOnvifCamera(QString vendor)
{
    return vendor == QLatin1String("ONVIF");
}

bool IsUserDefinedCamera(const QString &vendor)
{
    return vendor == QLatin1String("User");
}

bool IsNetatmoCamera(const QString &vendor)
{
    return vendor == QLatin1String("Netatmo");
}

bool IsGenericCamera(const QString &vendor, const QString &model)
{
    // Looks the vendor up directly instead of comparing with GetGenericModel, whose "N/A" for an
    // unlisted vendor would make a model named "N/A" count as generic.
    const auto found = GenericModels().constFind(vendor);
    return found != GenericModels().constEnd() && found.value() == model;
}

QString GetGenericModel(const QString &vendor)
{
    return GenericModels().value(vendor, QStringLiteral("N/A"));
}

QString GetDefaultDisplayModel(const QString &vendor)
{
    // This set is not the one in GenericModels: ONVIF is here and AMCREST is not. That is why the
    // model name is built from the prefix and not looked up there.
    static const QStringList vendors{QStringLiteral("ONVIF"), QStringLiteral("AXIS"), QStringLiteral("HIKVISION"),
                                     QStringLiteral("BOSCH"), QStringLiteral("DAHUA"), QStringLiteral("D-Link")};
    if (!vendors.contains(vendor)) {
        return QString();
    }
    return CamCapUtils::MapModelDisplayName(vendor, QStringLiteral("Generic_") + vendor);
}

QString GetModelName(const QString &model, bool useNa)
{
    // The comparison is exact, so "unknown" in lower case is returned as a real model name.
    if (!model.isEmpty() && model != QLatin1String("Unknown")) {
        return model;
    }
    return useNa ? QStringLiteral("N/A") : StrTable::LoadStr(StrTable::vtry_common_status_unknown);
}

// ---- Codecs ----------------------------------------------------------------------------

QString VdoType2Str(const int &type)
{
    // Number 4 has no name and falls to the default, giving an empty text like every other
    // unlisted number.
    switch (type) {
    case 1:
        return QLatin1String(kMjpeg);
    case 2:
        return QLatin1String(kMpeg4);
    case 3:
        return QLatin1String(kH264);
    case 5:
        return QLatin1String(kMxpeg);
    case 6:
        return QLatin1String(kH265);
    case 7:
        return QLatin1String(kH264Plus);
    case 8:
        return QLatin1String(kH265Plus);
    default:
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Invalid video type [%d]", type);
        return QString();
    }
}

QString AdoType2Str(const int &type)
{
    switch (type) {
    case 0:
        return QStringLiteral("N/A");
    case 1:
        return QStringLiteral("PCM");
    case 2:
        return QStringLiteral("G711");
    case 3:
        return QStringLiteral("G726");
    case 4:
        return QStringLiteral("AAC");
    case 5:
        return QStringLiteral("AMR");
    case 6:
        return StrTable::LoadStr(StrTable::camera_camera_field_disable_msg);
    default:
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Invalid audio type [%d]", type);
        return QString();
    }
}

// Tests by exclusion, so an empty or unknown codec text counts as having audio.
// IsSupportWideRecord uses the same test and inherits this.
bool IsAudioAvailable(const QString &codec)
{
    return codec != QLatin1String(kMjpeg) && codec != QLatin1String(kMxpeg);
}

bool IsSmartBitRateControl(const QString &codec)
{
    return codec == QLatin1String(kH264Plus) || codec == QLatin1String(kH265Plus);
}

QString GetVideoFormatFallback(const QString &codec)
{
    if (codec == QLatin1String(kH264Plus)) {
        return QLatin1String(kH264);
    }
    if (codec == QLatin1String(kH265Plus)) {
        return QLatin1String(kH265);
    }
    return codec;
}

bool IsDetAvailable(QString codec, int mask)
{
    // An unlisted codec leaves bit at 0, which makes the result false for every mask. With mask
    // 0x14, H.264, H.265 and their plus forms pass, while MJPEG, bit 0x01, does not.
    int bit = 0;
    if (codec == QLatin1String(kMjpeg)) {
        bit = 0x01;
    } else if (codec == QLatin1String(kMpeg4)) {
        bit = 0x02;
    } else if (codec == QLatin1String(kH264) || codec == QLatin1String(kH264Plus)) {
        bit = 0x04;
    } else if (codec == QLatin1String(kMxpeg)) {
        bit = 0x08;
    } else if (codec == QLatin1String(kH265) || codec == QLatin1String(kH265Plus)) {
        bit = 0x10;
    }
    return (mask & bit) != 0;
}

// The plus codecs do not pass: "H.264" gives true and "H.264+" false. A caller that wants them
// treated alike has to apply GetVideoFormatFallback first.
bool IsOptimizationSupported(const QString &codec)
{
    return codec == QLatin1String(kMpeg4) || codec == QLatin1String(kH264) || codec == QLatin1String(kH265);
}

bool IsSupportWideRecord(int crvId, const QString &codec)
{
    const BorvServerInfo server = GlobalStore::GetServerList()->GetServInfoBeforeFailover(crvId);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "CrvId:%d RamSize:%d", crvId, server.GetRamSize());
    // The comparison is strict, so a server with exactly 4194303 does not qualify.
    return IsAudioAvailable(codec) && server.GetRamSize() > kWideRecordMinRam;
}

// ---- Detection -------------------------------------------------------------------------

bool IsCamPDIndependant(const Json::Value &camera)
{
    // The value -1 fails both tests, so a camera where either field reads as -1 is not
    // independent.
    return JsonIn(camera, "PDCap", -1) > 0 && JsonIn(camera, "PDDepend", -1) == 0;
}

Json::Value SetVMDValue(int idx, const QString &vendor)
{
    Json::Value item(Json::objectValue);
    item["idx"] = idx;
    item["vendor"] = vendor.toStdString();
    return item;
}

bool IsApplicationVMD(const Json::Value &item)
{
    const Json::Value *vendor = VTRYJson::FindMember(item, "vendor");
    const Json::Value *idx = VTRYJson::FindMember(item, "idx");
    // The kinds are tested before the values are read, because JsonCpp's conversions throw on a
    // value they cannot convert. An item made by SetVMDValue(4, "AXIS") passes all the tests.
    if (!vendor || !idx || !vendor->isString() || !idx->isInt()) {
        return false;
    }
    return vendor->asString() == "AXIS" && IsApplicationIndexVMD(idx->asInt());
}

bool IsApplicationIndexVMD(int idx)
{
    return idx == 0 || idx == 4;
}

// Maps both motion-detection indexes to one, so 4 and 0 compare as the same application, while 3
// stays 3.
int GetApplicationSyncIndex(int idx)
{
    return IsApplicationIndexVMD(idx) ? 0 : idx;
}

// ---- Camera editor ---------------------------------------------------------------------

QString GetAlertString(int fieldId)
{
    switch (fieldId) {
    case 0:
        return StrTable::LoadStr(StrTable::camera_alert_camera_setting_error);
    case 800:
        return StrTable::LoadStr(StrTable::camera_alert_stream_no_change);
    case 900:
        return StrTable::LoadStr(StrTable::camera_alert_resolution_change);
    case 1000:
        return StrTable::LoadStr(StrTable::camera_alert_fps_change);
    case 1100:
        return StrTable::LoadStr(StrTable::camera_alert_bitrate_control_change);
    case 1200:
        return StrTable::LoadStr(StrTable::camera_alert_quality_change);
    case 1300:
        return StrTable::LoadStr(StrTable::camera_alert_bitrate_change);
    default:
        return QString();
    }
}

int GetEditorIdxFromAction(int fieldId)
{
    switch (fieldId) {
    case 900:
        return 29;
    case 1000:
        return 30;
    case 1100:
        return 31;
    case 1200:
        return 32;
    case 1300:
        return 34;
    // Field 800 also ends here, although GetAlertString has a text for it, and so does 0.
    default:
        return 190;
    }
}

QString GetUserDefineResoErr(const Json::Value &reply)
{
    switch (GetErrorCodeInt(reply)) {
    case 401:
        return StrTable::LoadStr(StrTable::device_pack_sel_file);
    case 457:
        return StrTable::LoadStr(StrTable::camera_conn_test_error);
    default:
        return GetErrorMsg(reply);
    }
}

AudioPatternInfo PatternDataToInfo(const AudioPatternData &data)
{
    AudioPatternInfo info;
    info.id = data.id;
    info.length = data.length;
    info.isDefault = data.isDefault;
    info.serverId = data.serverId;
    if (data.isDefault) {
        // Name and format are joined with nothing between them, so any dot has to be part of fmt.
        info.fileName = data.name + data.fmt;
    }
    return info;
}

// ---- Camera status presentation ----------------------------------------------------------

namespace CameraUtilsStatusFile {

// The values index the three tables in IconPath, so their order there must stay normal, disabled,
// unavailable. A new class needs an entry in each table.
enum IconClass
{
    kIconNormal,
    kIconDisabled,
    kIconUnavailable
};

QColor GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

QString SrcListPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}

QString IconPath(IconClass iconClass, int deviceType)
{
    static const int kFisheye[] = {SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE, SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_DISABLE,
                                   SKIN_BORV_SRC_LIST::STW_ICON_CAM_FISHEYE_UNAVAILABLE};
    static const int kCamera[] = {SKIN_BORV_SRC_LIST::STW_ICON_CAM, SKIN_BORV_SRC_LIST::STW_ICON_CAM_DISABLE,
                                  SKIN_BORV_SRC_LIST::STW_ICON_CAM_UNAVAILABLE};
    static const char *const kIntercomStates[] = {"normal", "disabled", "disconnected"};
    switch (deviceType) {
        case 8:
            return SrcListPath(kFisheye[iconClass]);
        case 128:
            // The skin path is a template with two places, the icon name and the state word; the
            // two-argument arg() fills both in one pass.
            return GetSkinInstance()
                ->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_ARGS)
                .arg(QStringLiteral("intercom"), QLatin1String(kIntercomStates[iconClass]));
        default:
            return SrcListPath(kCamera[iconClass]);
    }
}

}  // namespace CameraUtilsStatusFile

QColor GetCamTextColor(bool deleted, bool enabled)
{
    return CameraUtilsStatusFile::GeneralColor(!deleted && enabled ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                                   : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
}

CamConnStatusInfo GetCamConnStatus(CAM_STATUS status, int flags, REC_STORAGE_STATUS recStorage, bool recDisabled,
                                   bool deleted, bool enabled)
{
    using CameraUtilsStatusFile::GeneralColor;
    CamConnStatusInfo info;
    info.status = status;
    // This text stands unless a case below replaces it, so a case that sets only the colour keeps
    // the normal wording of the status.
    info.text = GetCamStatusStr(status);
    const QColor disabled = GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
    const QColor red = GeneralColor(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    const QColor orange = GeneralColor(SKIN_GENERAL::ABNORMAL_ORANGE_COLOR);
    switch (status) {
        case 1:
            // Order matters: stopped recording hides a storage problem. With recDisabled set and
            // recStorage 1 the text is about the stopped recording, not the removed storage.
            if (recDisabled) {
                info.color = orange;
                info.text = StrTable::LoadStr(StrTable::camera_stop_manual_record);
            } else if (recStorage == 1) {
                info.color = orange;
                info.text = StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed);
            } else if (recStorage == 2) {
                info.color = disabled;
                info.text = StrTable::LoadStr(StrTable::camera_conn_status_migrating);
            } else {
                info.color = GeneralColor(SKIN_GENERAL::PRIMARY_TEXT_COLOR);
            }
            break;
        case 2:
            info.color = disabled;
            info.text = StrTable::LoadStr(StrTable::camera_camera_deleted);
            break;
        case 7:
        case 9:
        case 14:
            info.color = disabled;
            break;
        case 10:
            info.color = red;
            info.text = StrTable::LoadStr(StrTable::camera_conn_status_unknown);
            break;
        case 11:
            // Both lists show a migrating camera greyed, whatever its flags.
            info.color = disabled;
            break;
        case 13:
            info.color = orange;
            info.text = StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed);
            break;
        default:  // 3, 8, 15 to 18 and every unnamed status
            info.color = red;
            break;
    }
    // Runs after the switch so that a transient state wins over whatever was chosen there,
    // including the deleted and red ones.
    if (IsCamTransientSts(flags)) {
        info.text = GetCamStrSts(flags);
        info.color = disabled;
    }
    return info;
}

QString GetCameraIconPath(DEVICE_STATUS status, int deviceType)
{
    using namespace CameraUtilsStatusFile;
    // Unavailable is the starting value, so a status not named below gets that icon. GetCamPixmap
    // starts from normal instead: status 11, for example, is unavailable here and normal there, so
    // the two are not interchangeable.
    IconClass iconClass = kIconUnavailable;
    if (status == 1 || status == 13)
        iconClass = kIconNormal;
    else if (status == 2 || status == 7 || status == 8)
        iconClass = kIconDisabled;
    return IconPath(iconClass, deviceType);
}

QPixmap GetCamPixmap(const int &profileType, const int &deviceType, const int &status)
{
    using namespace CameraUtilsStatusFile;
    IconClass iconClass = kIconNormal;
    switch (status) {
        case 0:
        case 3:
        case 4:
        case 6:
        case 10:
        case 15:
        case 16:
        case 17:
        case 18:
            iconClass = kIconUnavailable;
            break;
        case 2:
        case 7:
        case 8:
            iconClass = kIconDisabled;
            break;
        default:
            // Values from -1 to 18 without a case of their own, such as 5 or 11, keep the normal
            // icon quietly. Values outside that range keep it too but are logged, whatever the
            // profile type, because this switch runs first.
            if (status < -1 || status > 18)
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled cam status '%d'", status);
            break;
    }
    // Status and device type affect the picture only for type 0; the group and all-cameras entries
    // have one fixed icon each.
    switch (profileType) {
        case 0:
            return QPixmap(IconPath(iconClass, deviceType));
        case 1:
            return QPixmap(SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_CAM_GROUP));
        case 2:
            return QPixmap(SrcListPath(SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM));
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Profile type '%d' not handled, returning empty pixmap", profileType);
            return QPixmap();
    }
}

QString GetCamIconToolTip(const int &profileType, const int &deviceType, const int &status)
{
    // The status goes before the device type here, the reverse of this function's own parameters.
    // Both are int, so the compiler would not notice a swap.
    return NotifyUtils::GetCamIconToolTip(ProfileType2ObjectType(profileType), status, deviceType);
}
