#pragma once
// Stand-in: the per-user desktop state kept on the server, as far as the main dialog uses it at
// sign-in and sign-out. Replaced by the per-user state of the window manager and desktop layer;
// until then its document is what SetUserSetting gave it (the sign-in data), there are no app
// windows to remember, the time display follows the server and there is no wallpaper.
//
// Contract: UpdateVntRestoreParam saves the (empty) list of windows to reopen under "Desktop"
// when the document asks to remember window states, and returns the save's request id (0 when
// nothing was sent). GUI thread only.

#include <QObject>

#include <json/json.h>

#include "desktop/standin/StandInSingleton.h"
#include "webapi/Destructible.h"

class UserSettingMgr : public QObject, public StandInSingleton<UserSettingMgr>
{
    Q_OBJECT
    friend class StandInSingleton<UserSettingMgr>;

public:
    static void NotifySignInDone();
    // Unless skipSave, saves the windows to reopen; then forgets the document. Returns the
    // save's request id, 0 when none was sent.
    int NotifySignOut(bool skipSave);
    int UpdateVntRestoreParam();
    void LoadWallpaper();
    bool GetDisplayTimeFromClient() const;

    void SetUserSetting(const Json::Value &document) { m_document = document; }
    Json::Value GetUserSetting() const { return m_document; }

private:
    UserSettingMgr() = default;
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

    Json::Value m_document = Json::Value(Json::objectValue);
};
