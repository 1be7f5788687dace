/*
 * Loads and stores personal display options through one web API: the three savers differ only in
 * the key they hand to a shared sender.
 */
#include "apps/liveview/PersonalLayoutUtils.h"

#include <json/json.h>

#include "webapi/BorvWebApiMgr.h"

namespace PersonalLayoutUtilsFile {

const char *const kApi = "BORV.Vantory.PersonalSettings.Layout";

// Each request carries one option, so SaveShowInfo(app, true) sends just appType and showInfo =
// true. The callback is null, so a caller gets only SendWebApi's return value.
int Save(LAYOUT_APP_TYPE app, const char *key, bool on)
{
    Json::Value params(Json::objectValue);
    params["appType"] = static_cast<int>(app);
    params[key] = on;
    return SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveSetting"), 1, 0, params,
                      QSharedPointer<BorvWebApiCallback>());
}

}  // namespace PersonalLayoutUtilsFile

int PersonalLayoutUtils::LoadSetting(QSharedPointer<BorvWebApiCallback> callback)
{
    // Unlike a save, the empty parameters name no app; the reply goes to the caller's callback.
    return SendWebApi(QString::fromLatin1(PersonalLayoutUtilsFile::kApi), QStringLiteral("LoadSetting"), 1, 0,
                      Json::Value(Json::objectValue), callback);
}

int PersonalLayoutUtils::SaveFixedRatio(LAYOUT_APP_TYPE app, bool on)
{
    return PersonalLayoutUtilsFile::Save(app, "fixedRatio", on);
}

int PersonalLayoutUtils::SaveShowInfo(LAYOUT_APP_TYPE app, bool on)
{
    return PersonalLayoutUtilsFile::Save(app, "showInfo", on);
}

int PersonalLayoutUtils::SaveShowVideoLabel(LAYOUT_APP_TYPE app, bool on)
{
    return PersonalLayoutUtilsFile::Save(app, "showVideoLabel", on);
}
