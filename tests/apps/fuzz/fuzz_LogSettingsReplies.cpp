// The log centre's settings readers on arbitrary JSON: a "GetArchiveSetting" reply into the
// archive page (rotation limits, destination and its validity), a "GetSendLogSetting" reply into
// the log sending page, and the certificate upload's reply reader on the raw bytes. Whatever the
// members hold, the page's state stays one the user could have made: a loaded page is clean, the
// numbers are decimal, the choices hold one of their items, and the exported settings carry every
// member with its type.

#include <cstddef>
#include <cstdint>

#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "apps/log/LogSendingWidget.h"
#include "apps/log/LogUploadCertWindow.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {

struct Env
{
    ArchiveSettingPage *archive = nullptr;
    LogSendingWidget *sending = nullptr;
};

Env &Init()
{
    static Env env = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Env made;
        made.archive = new ArchiveSettingPage(nullptr, QStringLiteral("BORV.Vantory.Log"), 3,
                                              QStringLiteral("GetArchiveSetting"), QStringLiteral("SetArchiveSetting"));
        made.sending = new LogSendingWidget(nullptr);
        return made;
    }();
    return env;
}

bool IsDecimal(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Env &env = Init();
    const std::string text = FuzzSupport::Text(data, size);
    // The upload reply reader takes any bytes.
    (void)LogUploadCertWindow::IsUploadSuccess(QByteArray(text.data(), int(text.size())));
    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0) {
        return 0;
    }
    env.archive->LoadBack(true, value, Json::Value(), QSharedPointer<Destructible>());
    const bool hasCfg = VTRYJson::MemberOrNull(value, "log_archive_cfg").isObject();
    if (hasCfg) {
        FuzzSupport::Require(!env.archive->IsDirty());
        FuzzSupport::Require(IsDecimal(env.archive->GetFieldSet()->GetKeptDaysField()->text()));
        FuzzSupport::Require(IsDecimal(env.archive->GetFieldSet()->GetSizeField()->text()));
    }
    const Json::Value saved = env.archive->GetSaveParams()["log_archive_cfg"];
    for (const char *key : {"kept_days", "size_limit_mb", "num_limit"}) {
        FuzzSupport::Require(saved[key].isInt());
    }
    for (const char *key : {"limit_by_size", "limit_by_num", "archive", "archive_in_text", "compress_archive"}) {
        FuzzSupport::Require(saved[key].isBool());
    }
    FuzzSupport::Require(saved["archive_path"].isString() && !saved.isMember("archive_path_valid"));

    env.sending->LoadSettingBack(true, value, Json::Value(), QSharedPointer<Destructible>());
    if (VTRYJson::MemberOrNull(value, "logSendCfg").isObject()) {
        FuzzSupport::Require(!env.sending->IsDirty());
        FuzzSupport::Require(IsDecimal(env.sending->GetPortField()->text()));
    }
    FuzzSupport::Require(env.sending->GetProtocolChoice()->currentIndex() >= 0);
    FuzzSupport::Require(env.sending->GetFormatChoice()->currentIndex() >= 0);
    const Json::Value cfg = env.sending->GetSettingJson()["logSendCfg"];
    FuzzSupport::Require(cfg["port"].isString() && cfg["enable_send"].isBool() && cfg["enable_ssl"].isBool());
    return 0;
}
