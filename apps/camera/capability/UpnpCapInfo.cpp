/*
 * Finds and files capabilities in a nested hash, vendor to model to firmware, with m_vendor,
 * m_model and m_firmware naming the current entry. Either LoadParams sets these keys and SetParams
 * copies them into the request, so the keys must be loaded before a lookup or StoreCap means
 * anything. Both getters read through Entry::Reply, which turns a preloaded capability into the
 * shape of a server reply. PreloadCap fills the hash ahead of any request, from the shared list or
 * from a single reply.
 */
#include "apps/camera/capability/UpnpCapInfo.h"

#include <json/json.h>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"

Json::Value &UpnpCapInfo::Entry::Reply()
{
    // Runs once for each preloaded entry: append copies the shared capability into a reply of this
    // entry's own, and the reset makes later calls return that same reply. Changes made through
    // the returned reference therefore never reach the list's capability.
    if (preloaded) {
        Json::Value seeded(Json::objectValue);
        seeded["camCap"].append(*preloaded);
        reply = std::move(seeded);
        preloaded.reset();
    }
    return reply;
}

UpnpCapInfo::UpnpCapInfo(QObject *parent) : CameraCapInfo(parent)
{
    // Null when the parent is absent or is no camera editor; the keys can then come only from
    // refresh parameters until SetCameraEdit is called.
    m_edit = dynamic_cast<AbstractCameraEdit *>(parent);
}

UpnpCapInfo::~UpnpCapInfo() = default;

void UpnpCapInfo::SetCameraEdit(AbstractCameraEdit *edit)
{
    m_edit = edit;
}

bool UpnpCapInfo::IsJsonReady()
{
    // Rests on *m_missing holding null, since the lookup returns it for every kind of miss;
    // nothing may write through that reference. Asking also unpacks a preloaded entry.
    return !GetCurrentCameraCap().isNull();
}

bool UpnpCapInfo::IsDataReady()
{
    return IsJsonReady();
}

int UpnpCapInfo::GetCapType()
{
    return 0;
}

QString UpnpCapInfo::GetMethod()
{
    return QStringLiteral("CamCap");
}

bool UpnpCapInfo::CheckParams()
{
    return true;
}

void UpnpCapInfo::SetParams()
{
    // Built aside and assigned whole, so no member of an earlier request stays behind.
    Json::Value params(Json::objectValue);
    params["vendor"] = m_vendor.toStdString();
    params["model"] = m_model.toStdString();
    params["firmware"] = m_firmware.toStdString();
    params["channel"] = m_channel.toStdString();
    *m_params = params;
}

void UpnpCapInfo::LoadParams(const CapRefreshParams &params)
{
    m_vendor = params.vendor;
    m_model = params.model;
    // Taken as it is: an empty firmware stays an empty key here, whereas the editor overload can
    // replace it.
    m_firmware = params.firmware;
    m_channel = params.channel;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Load upnp cap params, vendor = [%s], model = [%s], firmware = [%s]",
             m_vendor.toUtf8().constData(), m_model.toUtf8().constData(), m_firmware.toUtf8().constData());
    SetParams();
}

void UpnpCapInfo::LoadParams()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load params with upnp cap info");
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Load params with null camera edit");
        return;
    }
    // The cast gives null for a missing editor and for one of another type, so the single test
    // below covers both. The keys change only after all four boxes are found.
    auto *vendor = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_BRAND, {}));
    auto *model = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_MODEL, {}));
    auto *firmware = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_FIRMWARE, {}));
    auto *channel = qobject_cast<BorvComboBox *>(m_edit->GetEditor(EDITOR_IDX_CHANNEL, {}));
    if (!vendor || !model || !firmware || !channel) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM,
                 "One of vendor, model, firmware, channel editor is invalid");
        return;
    }
    m_vendor = vendor->currentData(Qt::UserRole).toString();
    m_model = model->currentData(Qt::UserRole).toString();
    // Only a box without entries gives the fixed name. If the box has entries but the current one
    // carries no data, the key is empty.
    m_firmware = firmware->count() > 0 ? firmware->currentData(Qt::UserRole).toString()
                                       : QStringLiteral("default_firmware");
    // The channel is the shown text, not the item's data, and takes no part in the cache keys.
    m_channel = channel->currentText();
    SetParams();
}

Json::Value &UpnpCapInfo::GetCurrentCameraCap()
{
    // find() is used at each level because operator[] would insert empty entries on a miss. Being
    // non-const, it also detaches a hash still shared with the filed preload, one level at a time;
    // that copies pointers to unopened capabilities, not their JSON.
    const auto vendor = m_cache.find(m_vendor);
    if (vendor == m_cache.end()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash does not contain vendor '%s'",
                 m_vendor.toUtf8().constData());
        return *m_missing;
    }
    const auto model = vendor->find(m_model);
    if (model == vendor->end()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap info hash of vendor '%s' does not contain model '%s'",
                 m_vendor.toUtf8().constData(), m_model.toUtf8().constData());
        return *m_missing;
    }
    const auto firmware = model->find(m_firmware);
    if (firmware == model->end()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                 "Cap info hash of vendor model (%s,%s) does not contain firmware '%s'",
                 m_vendor.toUtf8().constData(), m_model.toUtf8().constData(),
                 m_firmware.toUtf8().constData());
        return *m_missing;
    }
    // A reference into the cache: valid until the next entry is filed.
    Json::Value &reply = firmware.value().Reply();
    // StoreCap files replies without looking at their shape, and GetJsonForParsing can create an
    // entry with a null reply, so an entry that exists may still hold no capability.
    if (!reply.isObject() || !reply.isMember("camCap"))
        return *m_missing;
    Json::Value &caps = reply["camCap"];
    if (!caps.isArray() || caps.empty())
        return *m_missing;
    return caps[0u];
}

Json::Value &UpnpCapInfo::GetJsonForParsing()
{
    // Unlike the lookup above, this creates the entry when the keys are unknown; its null reply
    // still counts as a miss there.
    return m_cache[m_vendor][m_model][m_firmware].Reply();
}

void UpnpCapInfo::StoreCap(const Json::Value &reply)
{
    Entry &entry = m_cache[m_vendor][m_model][m_firmware];
    // Without this reset the next Reply() would put the preloaded capability over the fetched one.
    entry.preloaded.reset();
    entry.reply = reply;
    const Json::Value &caps = VTRYJson::MemberOrNull(reply, "camCap");
    // The reply is cached whatever it holds, but only one with a first capability reaches the
    // shared list.
    if (caps.isArray() && !caps.empty())
        GlobalStore::GetCamVendorInfo()->AppendCamCap(caps[0u]);
}

void UpnpCapInfo::ParseVendorModelFirmware(const Json::Value &cap, QString &vendor, QString &model,
                                           QString &firmware, const QSet<QString> &vendors)
{
    const QString id = QString::fromStdString(JsonIn(cap, "id", ""));
    if (id.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Preloading cap with empty id, aborting");
        return;
    }
    // The longest listed vendor followed by a blank; else the text before the first blank.
    int blank = id.indexOf(QLatin1Char(' '));
    // Tries the blanks from the right, so the longest listed vendor wins. For "Foo Cam X1|2.0"
    // with "Foo Cam" listed, blank starts at 3 and at is 7; left(7) is listed, so the vendor is
    // "Foo Cam", the model "X1" and the firmware "2.0". With a single blank the loop does not run.
    // Inside it at is above blank, so at - 1 never goes negative, which lastIndexOf would count
    // from the end.
    for (int at = id.lastIndexOf(QLatin1Char(' ')); at > blank;
         at = id.lastIndexOf(QLatin1Char(' '), at - 1)) {
        if (vendors.contains(id.left(at))) {
            blank = at;
            break;
        }
    }
    if (blank < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Format error in id '%s', aborting",
                 id.toUtf8().constData());
        return;
    }
    // The parts may be empty: " X1" gives no vendor and "Foo " no model, which KeyedPreload skips.
    // Only the first bar splits; later ones stay in the firmware.
    vendor = id.left(blank);
    const QString rest = id.mid(blank + 1);
    const int bar = rest.indexOf(QLatin1Char('|'));
    model = bar < 0 ? rest : rest.left(bar);
    firmware = bar < 0 ? QString() : rest.mid(bar + 1);
}

std::shared_ptr<const UpnpCapInfo::Cache> UpnpCapInfo::KeyedPreload(const CameraVendorInfo &info)
{
    // Filed once per list and kept with it: every camera editor makes a source, and the list
    // holds thousands of models.
    if (std::shared_ptr<const void> filed = info.GetFiledPreload())
        return std::static_pointer_cast<const Cache>(filed);
    auto keyed = std::make_shared<Cache>();
    const QStringList listed = info.GetVendorList();
    const QSet<QString> vendors(listed.begin(), listed.end());
    const bool traced = VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2);
    QString vendor;
    QString model;
    QString firmware;
    for (const CameraVendorInfo::CapPtr &cap : info.GetPreloadCapShared()) {
        // Parsing leaves the outputs alone on a bad id; without clearing them, that capability
        // would be filed under the keys of the one before it.
        vendor.clear();
        model.clear();
        firmware.clear();
        ParseVendorModelFirmware(*cap, vendor, model, firmware, vendors);
        if (vendor.isEmpty() || model.isEmpty()) {
            if (traced) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2,
                         "Preload upnp cap parsing vendor / model failed, skipping...");
            }
            continue;
        }
        if (traced) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "vendor = '%s', model = '%s', firmware = '%s'",
                     vendor.toUtf8().constData(), model.toUtf8().constData(), firmware.toUtf8().constData());
        }
        Entry &entry = (*keyed)[vendor][model][firmware];
        // Only the pointer is stored. When two ids give the same keys, the later capability in the
        // list wins.
        entry.preloaded = cap;
        entry.reply = Json::Value();
    }
    return keyed;
}

void UpnpCapInfo::PreloadCap(CameraVendorInfo *)
{
    CameraVendorInfo *info = GlobalStore::GetCamVendorInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Upnp cap info preloading cap...");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Cap list size = '%d'", info->GetPreloadCapShared().size());
    const std::shared_ptr<const Cache> filed = KeyedPreload(*info);
    info->SetFiledPreload(filed);
    const Cache &keyed = *filed;
    if (m_cache.isEmpty()) {
        // Shared until this source files an entry of its own.
        m_cache = keyed;
        return;
    }
    // This source already has entries, so the list is merged in: entries under the same keys are
    // replaced, fetched replies included, and the others stay.
    for (auto vendor = keyed.cbegin(); vendor != keyed.cend(); ++vendor) {
        for (auto model = vendor->cbegin(); model != vendor->cend(); ++model) {
            for (auto firmware = model->cbegin(); firmware != model->cend(); ++firmware) {
                Entry &entry = m_cache[vendor.key()][model.key()][firmware.key()];
                entry.preloaded = firmware->preloaded;
                entry.reply = Json::Value();
            }
        }
    }
}

void UpnpCapInfo::PreloadCap(const Json::Value &reply, QString vendor, QString model, QString firmware)
{
    if (vendor.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Preload upnp cap with vendor empty, aborting...");
        return;
    }
    if (model.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Preload upnp cap with model empty, aborting...");
        return;
    }
    // Files under the given keys, not the current ones, and does not add to the shared list as
    // StoreCap does.
    Entry &entry = m_cache[vendor][model][firmware];
    entry.preloaded.reset();
    entry.reply = reply;
}
