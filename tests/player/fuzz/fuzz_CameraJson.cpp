// Server replies through the camera helpers: the checked getters by every member name the value
// holds (and some it does not) and by index, the records read from search results and profile
// entries, the detection tests, the error text of a failed test, and a share-folder list reply
// with its lists, default path and quotas.
#include <json/json.h>

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/camera/CamProfileData.h"
#include "player/camera/CamSearchData.h"
#include "player/camera/CameraUtils.h"
#include "player/camera/ShareFolderInfo.h"

namespace {

using FuzzSupport::Require;

const char kMarker[] = "untouched";

// Every key getter on one name: a failure leaves the output as it was, a success has the kind.
void ByKey(const Json::Value &value, const QString &key)
{
    bool flag = true;
    const int boolCode = GetBool(flag, value, key);
    Require(boolCode >= -3 && boolCode <= 0 && (boolCode == 0 || flag));
    int number = 12345;
    const int intCode = GetInt(number, value, key);
    Require(intCode >= -3 && intCode <= 0 && (intCode == 0 || number == 12345));
    QString text = QString::fromLatin1(kMarker);
    const int stringCode = GetString(text, value, key);
    Require(stringCode >= -3 && stringCode <= 0 && (stringCode == 0 || text == QLatin1String(kMarker)));
    Json::Value out(kMarker);
    const int arrayCode = GetArray(out, value, key);
    Require(arrayCode >= -3 && arrayCode <= 0 && (arrayCode == 0 ? out.isArray() : out == Json::Value(kMarker)));
    for (bool silent : {false, true}) {
        Json::Value object(kMarker);
        const int objectCode = GetObject(object, value, key, silent);
        Require(objectCode >= -4 && objectCode <= 0 &&
                (objectCode == 0 ? object.isObject() : object == Json::Value(kMarker)));
    }
}

void ByIndex(const Json::Value &value, unsigned int index)
{
    int number = 12345;
    const int intCode = GetInt(number, value, index);
    Require(intCode >= -4 && intCode <= 0 && (intCode == 0 || number == 12345));
    Json::Value array(kMarker);
    const int arrayCode = GetArray(array, value, index);
    Require(arrayCode >= -3 && arrayCode <= 0 && (arrayCode == 0 ? array.isArray() : array == Json::Value(kMarker)));
    Json::Value object(kMarker);
    const int objectCode = GetObject(object, value, index);
    Require(objectCode >= -4 && objectCode <= 0 &&
            (objectCode == 0 ? object.isObject() : object == Json::Value(kMarker)));
}

void Records(const Json::Value &value)
{
    const CamSearchData found = CamSearchData::FromJson(value);
    Require(!found.model.isEmpty());
    CamProfileData::FromJson(value);
    IsCamPDIndependant(value);
    IsApplicationVMD(value);
    GetUserDefineResoErr(value);
    Json2String(value);
}

void ShareList(const Json::Value &value)
{
    ShareFolderInfo shares;
    shares.RequestShareFolderDone(true, value, Json::Value(), {});
    const QList<QString> names = shares.GetShareFolderNameList();
    const Json::Value &list = VTRYJson::MemberOrNull(value, "sharelist");
    Require(names.size() <= static_cast<int>(list.isArray() ? list.size() : 0));
    Require(shares.GetSharePathList().size() == names.size());
    Require(shares.GetDisplayNameList().size() == names.size());
    shares.GetDefaultSharePath();
    for (int i = -1; i <= names.size(); ++i) {
        const int quota = shares.GetShareVolSize(i);
        Require(i >= 0 && i < names.size() ? true : quota == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value before = value;
    QList<QString> keys{QString(), QStringLiteral("cameras"), QStringLiteral("id")};
    if (value.isObject()) {
        for (const std::string &name : value.getMemberNames())
            keys.append(QString::fromStdString(name));
    }
    for (const QString &key : keys)
        ByKey(value, key);
    const unsigned int count = value.isArray() || value.isObject() ? value.size() : 0;
    for (unsigned int index : {0u, 1u, count, count + 1, 0xffffffffu})
        ByIndex(value, index);
    for (unsigned int index = 0; index < count && index < 64; ++index)
        ByIndex(value, index);
    Records(value);
    ShareList(value);
    // A look-up never adds a member to what it reads.
    Require(value == before);
    return 0;
}
