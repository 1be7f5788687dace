/*
 * Loads the device list and the time zones from the server, holds them and answers lookups on
 * them. The list has two routes in: normally ListCallback::Prepare reads it on the parse thread
 * and LmxListCallback passes the result to TakeList; without a prepared result TakeLmxListReply
 * reads the reply on the calling thread. Both end in TakeList, which replaces list and keys
 * together before it signals. The two must stay the same length, as a position in the keys is used
 * as a position in the list.
 */
#include "apps/lumenbox/LumenboxController.h"

#include <QThreadPool>
#include <QWidget>

#include "apps/lumenbox/LumenboxReader.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiInfo.h"
#include "widget/window/WindowLookups.h"

namespace LumenboxControllerFile {

const char kLmxApi[] = "BORV.Vantory.Lumenbox";
const char kSystemApi[] = "BORV.Vantory.System";
constexpr int kVersion = 1;

QString Member(const Json::Value &device, const char *key)
{
    return QString::fromStdString(JsonIn(device, key, ""));
}

// The device list as the parse thread read it, taken whole by the controller it is delivered to.
class ListRead : public WebApiPrepared
{
public:
    explicit ListRead(Json::Value read)
        : list(std::make_shared<const Json::Value>(std::move(read))),
          keys(std::make_shared<const QVector<LumenboxReader::DeviceKeys>>(LumenboxReader::ReadKeys(*list)))
    {
    }
    // Must stay declared before keys: members are initialised in declaration order, and keys is
    // built from *list.
    std::shared_ptr<const Json::Value> list;
    LumenboxController::KeysPtr keys;
};

// The "Enum" callback: the reply is read where it was parsed and its raw records freed there,
// so that the GUI thread neither reads nor frees a large list.
class ListCallback : public BorvWebApiCallbackAdapter<LumenboxController>
{
public:
    using BorvWebApiCallbackAdapter<LumenboxController>::BorvWebApiCallbackAdapter;
    // Works on the reply alone and leaves the controller untouched, because this does not run on
    // the controller's thread.
    void Prepare(WebApiInfo &info) override
    {
        const QSharedPointer<Json::Value> data = info.GetReplyJson();
        // Nothing is prepared for a reply that is no object, so LmxListCallback falls back to
        // TakeLmxListReply.
        if (!data || !data->isObject()) {
            return;
        }
        info.SetPrepared(std::make_shared<ListRead>(LumenboxReader::ReadEnumReply(*data)));
        Json::Value raw;
        // Moves the records out of the reply into raw, which frees them when this function
        // returns. It has to follow ReadEnumReply, and from here on the reply has no "LMX" member
        // left to read.
        data->removeMember("LMX", &raw);
    }
};

}  // namespace LumenboxControllerFile

// Without a parent there is no window to ask for its server, and the id stays 0.
LumenboxController::LumenboxController(QWidget *parent)
    : QObject(parent), m_crvId(parent ? GetAppCrvId(parent) : 0)
{
}

void LumenboxController::LoadLmxList()
{
    using namespace LumenboxControllerFile;
    SendWebApi(
        QString::fromLatin1(kLmxApi), QStringLiteral("Enum"), kVersion, m_crvId, Json::Value(),
        QSharedPointer<BorvWebApiCallback>(new ListCallback(this, &LumenboxController::LmxListCallback)));
}

void LumenboxController::LoadTimezone()
{
    using namespace LumenboxControllerFile;
    SendWebApi(QString::fromLatin1(kSystemApi), QStringLiteral("TimeGet"), kVersion, m_crvId, Json::Value(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LumenboxController>(
                   this, &LumenboxController::TimezoneCallback)));
}

const QVector<LumenboxReader::DeviceKeys> &LumenboxController::GetKeys() const
{
    // The function returns a reference, so the empty result needs a static object that outlives
    // the call.
    static const QVector<LumenboxReader::DeviceKeys> kNone;
    return m_keys ? *m_keys : kNone;
}

int LumenboxController::GetTotalLmxCount() const
{
    // The array test matters because jsoncpp's size() also counts the members of an object.
    return GetLmxList().isArray() ? int(GetLmxList().size()) : 0;
}

bool LumenboxController::HasLmxConfiguring() const
{
    for (const LumenboxReader::DeviceKeys &keys : GetKeys()) {
        if (LumenboxReader::IsConfiguring(keys.status)) {
            return true;
        }
    }
    return false;
}

// Scans the whole list and compares case-sensitively. As a missing member reads as empty, looking
// for an empty "ip" is true as soon as one device has no "ip".
bool LumenboxController::IsLmxFieldExisted(const QString &key, const QString &value) const
{
    if (!GetLmxList().isArray()) {
        return false;
    }
    const std::string name = key.toStdString();
    for (const Json::Value &device : GetLmxList()) {
        if (LumenboxControllerFile::Member(device, name.c_str()) == value) {
            return true;
        }
    }
    return false;
}

bool LumenboxController::IsLmxNameExisted(const QString &name) const
{
    return IsLmxFieldExisted(QStringLiteral("name"), name);
}

bool LumenboxController::IsLmxIpExisted(const QString &ip) const
{
    return IsLmxFieldExisted(QStringLiteral("ip"), ip);
}

bool LumenboxController::IsLmxMacExisted(const QString &mac) const
{
    return IsLmxFieldExisted(QStringLiteral("macAddr"), mac);
}

// Copies each matching record and derives its keys again through IsLmxMatchKeyword;
// GetFilteredLmxPositions gives the same kind of answer from the held keys without copying.
void LumenboxController::GetFilteredLmxList(const QString &keyword, Json::Value &out) const
{
    out = Json::Value(Json::arrayValue);
    if (!GetLmxList().isArray()) {
        return;
    }
    for (const Json::Value &device : GetLmxList()) {
        if (IsLmxMatchKeyword(device, keyword)) {
            out.append(device);
        }
    }
}

QVector<int> LumenboxController::GetFilteredLmxPositions(const QString &keyword) const
{
    const QVector<LumenboxReader::DeviceKeys> &keys = GetKeys();
    // The keyword is folded once here rather than for each device. With three devices of which the
    // first and last match, the result is 0 and 2.
    const QString folded = LumenboxReader::Fold(keyword);
    QVector<int> out;
    out.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        if (LumenboxReader::MatchesFolded(keys.at(i), folded)) {
            out.append(i);
        }
    }
    return out;
}

void LumenboxController::TakeLmxListReply(bool ok, const Json::Value &data)
{
    // A failure returns before TakeList, so the held list and its keys stay as they were.
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to load lmx list for category.");
        emit SigLoadLmxListFailed(GetErrorMsg(data));
        return;
    }
    TakeList(std::make_shared<const Json::Value>(LumenboxReader::ReadEnumReply(data)));
}

void LumenboxController::TakeList(std::shared_ptr<const Json::Value> list, KeysPtr keys)
{
    const int size = list && list->isArray() ? int(list->size()) : 0;
    // Keys that do not fit are made again on the calling thread: 3 devices with 2 keys, or no keys
    // at all as from TakeLmxListReply. A null list counts as size 0.
    if (!keys || keys->size() != size) {
        keys = std::make_shared<const QVector<LumenboxReader::DeviceKeys>>(
            LumenboxReader::ReadKeys(list ? *list : Json::Value::nullSingleton()));
    }
    // The old list and keys move into locals instead of being overwritten, so references handed
    // out earlier stay valid while the slots of SigLoadLmxListDone switch over.
    std::shared_ptr<const Json::Value> old = std::move(m_lmxList);
    KeysPtr oldKeys = std::move(m_keys);
    m_lmxList = std::move(list);
    m_keys = std::move(keys);
    // Emitted only after both members are replaced, so that a slot never sees the new list with
    // the old keys.
    emit SigLoadLmxListDone();
    // The windows hold the new list now: the old one is freed off the GUI thread.
    if ((old && old.use_count() == 1) || (oldKeys && oldKeys.use_count() == 1)) {
        QThreadPool::globalInstance()->start([old, oldKeys]() mutable {
            old.reset();
            oldKeys.reset();
        });
    }
}

void LumenboxController::TakeTimezoneReply(bool ok, const Json::Value &data)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to load time information.");
        emit SigLoadTimezoneFailed(GetErrorMsg(data));
        return;
    }
    // Filled first and copied to the members only on TIME_OK, so the zones and the system zone
    // change together or not at all.
    QList<QPair<QString, QString>> zones;
    QString timezone;
    // Success returns from inside the switch; the malformed cases log their reason and leave it
    // for the shared failure signal below, with a generic text because the server reported no
    // error.
    switch (LumenboxReader::ReadTimeReply(data, zones, timezone)) {
        case LumenboxReader::TIME_OK:
            m_timezones = zones;
            m_sysTimezone = timezone;
            emit SigLoadTimezoneDone();
            return;
        case LumenboxReader::TIME_NOT_ARRAY:
            VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Response is not an array.");
            break;
        case LumenboxReader::TIME_INVALID:
            VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Invalid json format.");
            break;
    }
    emit SigLoadTimezoneFailed(StrTable::LoadStr(WebApiErrorUtils::GenericStrId()));
}

void LumenboxController::LmxListCallback(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    const WebApiInfo *delivering = BorvWebApiCallback::Delivering();
    // The cast gives null when nothing was prepared or the prepared object is of another type. A
    // failed reply skips it, so that its error text is taken from data.
    const auto read =
        ok && delivering
            ? std::dynamic_pointer_cast<const LumenboxControllerFile::ListRead>(delivering->GetPrepared())
            : nullptr;
    // The prepared list must be preferred: Prepare has already moved the records out of data, and
    // reading that again would not find them.
    if (read && read->list) {
        TakeList(read->list, read->keys);
        return;
    }
    TakeLmxListReply(ok, data);
}

void LumenboxController::TimezoneCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    TakeTimezoneReply(ok, data);
}

bool IsLmxMatchKeyword(const Json::Value &device, const QString &keyword)
{
    return LumenboxReader::MatchesKeyword(LumenboxReader::KeysOf(device), keyword);
}
