#pragma once
// Everything the client remembers on the server for the signed-in user about the desktop: each
// app type's window size and position, the windows to reopen at the next sign-in, pinned taskbar
// icons, the main-menu order, desktop shortcuts, tutorials shown, desktop look, preferences,
// advanced options and the mini-widget panel. It is one JSON document: it arrives with the
// sign-in data (SetUserSetting), is read into typed blocks, and every change is written back as
// one top-level member ("BORV.Vantory.PersonalSettings.Image" "Save").
//
// Contract: saves of one member never overlap: while one is on its way a newer value waits and
// is sent when it answers (latest value wins); a member whose save failed is sent again after the
// retry interval, and SigSaveFailing() tells when a member failed kMaxSaveFailures times in a row.
// Sign-out (and blocking) sends the restore list, the widget panel and every unconfirmed member
// in one request, then drops what is pending: nothing of that user is sent afterwards, and no
// save at all until the next user's document arrives (SetUserSetting).
// Window-bound writers act only for windows of the host server that carry
// WINDOW_FLAG_APP_STATE. Installs itself as the kit's UserSettingMgrIf while it exists.
// GUI thread only (CreateInstance/FreeInstance take a mutex).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <json/json.h>

#include "desktop/RestoreParam.h"
#include "desktop/UserSettingParams.h"
#include "widget/interface/UserSettingMgrIf.h"

class ImageGetter;
class QTimer;

class UserSettingMgr : public QObject, public UserSettingMgrIf
{
    Q_OBJECT
public:
    static const int kMaxSaveFailures = 3;

    static void CreateInstance();
    static UserSettingMgr *GetInstance();
    static void FreeInstance();
    // Whether a window of the type is kept in the user's document for the next sign-in (and
    // reopened from it): an app with a window of its own (a placeholder is an empty window), but
    // Help, which opens at sign-in exactly when "helpOnLaunch" says. A silent re-sign-in reopens
    // every window as it was, Help too (KeepLocalRestoreList).
    static bool IsKeptForNextSignIn(BORV_APP type);
    ~UserSettingMgr() override;

    // ---- loading and saving ------------------------------------------------------------
    // Replaces the document by the sign-in data's "UserSettings", re-reads the blocks, emits
    // SigLoadUserSettingDone().
    void SetUserSetting(const Json::Value &document);
    Json::Value GetUserSetting() const { return m_document; }
    // Saves one member; an empty key saves every member of json (an object), each in the
    // one-save-per-member order. Returns the id of the request that carries or will be followed
    // by this value, 0 when nothing is sent (blocked).
    int SaveUserSettingToVnt(const Json::Value &json, const QString &key);
    // Members changed but not yet confirmed by the server.
    QStringList GetUnsavedKeys() const;
    void SetRetryInterval(int ms);

    // ---- reads -------------------------------------------------------------------------
    DesktopParam GetDesktopParam() const { return m_desktop; }
    PreferenceParam GetPreferenceParam() const { return m_preference; }
    AdvancedParam GetAdvancedParam() const { return m_advanced; }
    WidgetPanelParam GetWidgetPanelParam() const { return m_widgetPanel; }
    QString GetFontColor() const;
    int GetPlayerBgColor() const { return m_advanced.videoBgColor; }
    bool IsHighQuality() const { return m_advanced.useFFmpegScale; }
    bool IsSnapshotPreviewEnabled() const { return m_advanced.dispSnapshot; }
    int GetSnapshotPreviewDuration() const { return m_advanced.dispDuration; }
    bool GetDisplayTimeFromClient() const { return m_preference.displayTimeFromClient; }
    int GetDefAppPref() const;
    bool IsShowHelpAppOnLaunch() const;
    bool IsShowTutorial(const QString &name) const;
    Json::Value GetAppJsonSetting(BorvAppWindow *window) const;
    QRect GetAppPosSize(BorvAppWindow *window) override;
    bool IsAppRestoreMaximized(BorvAppWindow *window) override;
    int GetAppCategWidth(BorvAppWindow *window) override;
    bool GetAppTabCollapse(BorvAppWindow *window) override;
    QList<BORV_APP> GetPinedIconList() const;
    QList<BORV_APP> GetMainMenuIconList() const;
    QList<Json::Value> GetShortcutJsonList() const;
    QList<RestoreParam> GetVntRestoreParamList() const;
    // The windows kept by KeepLocalRestoreList, for a sign-in of the same account on the same
    // server; empty for any other.
    QList<RestoreParam> GetLocalRestoreParamList() const;
    bool IsLocalRestoreParamExist() const { return !GetLocalRestoreParamList().isEmpty(); }
    // Keeps the open windows (whatever the user's choice of reopening windows) to reopen them
    // at the next sign-in of this account on this server: a silent re-sign-in closes them.
    void KeepLocalRestoreList();
    void ClearLocalRestoreList() { m_localRestore.clear(); }
    bool IsRestoreFromCrash() const { return false; }
    int GetKeyboardLayout(int defaultLayout) override { return defaultLayout; }
    bool GetRefFrmSetting(bool &enabled, int &count) const;
    int GetRefFrmCnt();

    // ---- writes ------------------------------------------------------------------------
    void UpdateAppSizePos(BorvAppWindow *window) override;
    void UpdateAppCategWidth(BorvAppWindow *window, int width) override;
    void UpdateAppTabCollapse(BorvAppWindow *window, bool collapsed) override;
    void UpdateAppSetting(BorvAppWindow *window, const QString &key, const Json::Value &json);
    void UpdatePinIcon(const QList<BORV_APP> &apps);
    void UpdateShortcut(const QList<Json::Value> &shortcuts);
    void UpdateMainMenuAppOrder(const QList<BORV_APP> &apps);
    void SetTutorialShowed(const QString &name);
    void UpdateDesktop(const DesktopParam &param);
    void UpdatePreference(const PreferenceParam &param);
    void UpdateAdvanced(const AdvancedParam &param);
    void UpdateWidgetPanel(const WidgetPanelParam &panel);
    void SaveDesktop();
    void SetShowHelpAppOnLaunch(const Json::Value &json);
    // The help pages' font size the user chose last (Desktop "helpFontLevel": 0 normal, 1 large,
    // 2 extra large; 0 for anything else), kept for the next sign-in; the setter only stores it
    // in the document (SaveDesktop sends it).
    int GetHelpFontLevel() const;
    void SetHelpFontLevel(int level);

    // ---- restore list ------------------------------------------------------------------
    int UpdateVntRestoreParam();
    void ClearVntRestoreParam();
    Json::Value GetAppStateParam(BorvAppWindow *window) override;

    // ---- sign-in and sign-out ----------------------------------------------------------
    static void NotifySignInDone() {}
    // Unless skipSave, stores the restore list and the widget panel (one request); then forgets
    // the document. Returns the id of the request to wait for (0 when none was sent).
    int NotifySignOut(bool skipSave);
    void BlockUpdate(bool block);
    void ResetVariable();

    // ---- wallpaper ---------------------------------------------------------------------
    // The skin's default wallpaper when the document names none (nothing announced); else the
    // stored one is fetched from the host and announced (AppSignaler::NotifyWallpaperChange),
    // null when the fetch failed. Only the latest fetch counts.
    void LoadWallpaper();
    QUrl GetWallpaperUrl(const QString &prefix) const;
    // Empties the user's document on the server; on success the signed-in state is rebuilt
    // without a new login (which reads the document again), on failure the server's error is
    // shown. Returns the request id (0 when nothing was sent).
    int ResetDesktop();

    // ---- kept for the kit; the desktop client stores none of these -----------------------
    void SaveAppStateForCrashRestore(BorvAppWindow *) override {}
    void SaveKeyboardLayout(int) override {}
    void ApplySettingBeforeSignIn() {}
    void TouchRunFile() {}
    void SaveSignInStatus(bool) {}
    void SaveRefFrmSetting(bool, int) {}
    void RemoveSigninStatus() {}

    static WidgetPanelParam DefaultWidgetPanel();
    // Whether the window's state is remembered: a window of the host server with
    // WINDOW_FLAG_APP_STATE.
    static bool NeedUpdateToUserSetting(BorvAppWindow *window);

public slots:
    void SlotLoadWallpaperBack(ImageGetter *getter, const QImage &image);

signals:
    void SigLoadUserSettingDone();
    // A member failed to save kMaxSaveFailures times in a row (it is still retried).
    void SigSaveFailing(const QString &key);

private:
    UserSettingMgr();
    void UpdateSettingParam();
    // Writes the open windows into "Desktop"."restoreParams"; false (nothing written) when the
    // user does not keep them.
    bool CollectRestoreList();
    void WriteWidgetPanel(const WidgetPanelParam &panel);
    // Saves the restore list and the widget panel in one request; returns its id.
    int StoreSessionEnd();
    QString ClassKey(BorvAppWindow *window) const;
    bool IsOnItsWay(const QString &key);
    // One request carrying the members' latest values.
    int Send(const QStringList &keys);
    void SaveBack(int reqId, bool ok);
    void SlotRetry();
    void ResetDesktopBack(bool ok, const Json::Value &reply);
    friend class UserSettingMgrSaveCallback;
    friend class UserSettingMgrResetCallback;

    struct PendingSave
    {
        Json::Value value;
        bool dirty = false;
        int reqId = 0;
        int failures = 0;
    };

    Json::Value m_document = Json::Value(Json::objectValue);
    DesktopParam m_desktop;
    PreferenceParam m_preference;
    AdvancedParam m_advanced;
    WidgetPanelParam m_widgetPanel;
    int m_refFrmCnt = 0;
    bool m_blocked = false;
    // Between a sign-out and the next user's document: every save is dropped.
    bool m_signedOut = false;
    QHash<QString, PendingSave> m_saves;
    // KeepLocalRestoreList's windows and whose they are: kept across the sign-out.
    QList<RestoreParam> m_localRestore;
    QString m_localRestoreOwner;
    QTimer *m_retryTimer = nullptr;
    QPointer<ImageGetter> m_wallpaperGetter;
};
