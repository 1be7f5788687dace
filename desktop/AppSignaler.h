#pragma once
// The process-wide carrier of change notifications between windows that do not know each other
// (desktop colours and wallpaper, taskbar badges, camera, snapshot, archiving and storage
// changes, the player count). Senders call a Notify member, which emits the matching signal at
// once on the calling thread; receivers connect to the signal. Made once by the start-up
// sequence (CreateInstance), freed at exit; GetInstance() is null before and after.
// GUI thread only (no lock).

#include <QObject>
#include <QPixmap>
#include <QString>

#include "desktop/BorvAppDefs.h"

namespace Json {
class Value;
}
// What happened to a snapshot; the snapshot app defines the values.
enum SNAPSHOT_ACTION_TYPE : int;

class AppSignaler : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static AppSignaler *GetInstance();
    static void FreeInstance();

    void NotifyCamAppListUpdate();
    void NotifyAlertRecViewed(int crvId, int recId);
    void NotifyDesktopEnableCustColor(bool enabled, QString fontColor, QString bgColor);
    void NotifyDesktopEnableCustWallpaper(bool enabled, const QPixmap &pixmap, QString pos);
    void NotifyDesktopFontColorChange(QString color);
    void NotifyDesktopBgColorChange(QString color);
    void NotifyWallpaperPosChange(QString pos);
    void NotifyWallpaperChange(const QPixmap &pixmap);
    void NotifyPlayerBgColorChange(int bgColor);
    // The players announce how many engine players they hold; the last count is kept.
    void NotifyPlayerCountChanged(int playerCount);
    int GetPlayerCount() const { return m_playerCount; }
    void NotifyAppBadgeWarning(BORV_APP appType, bool visible);
    void NotifyEventDetectionChanged(int camId, int crvId);
    void NotifyArchivingDeleted(int archId);
    void NotifyRecStorageUpdate();
    void NotifySnapshotChanged(const SNAPSHOT_ACTION_TYPE &action, const Json::Value &snapshotData);
    void NotifyTaskbarShowResMonitor(bool visible);
    void NotifyTaskbarResMonitorClicked();
    void NotifyUserListUpdate();

signals:
    void SigCamAppListUpdate();
    void SigAlertRecViewed(int CrvId, int RecId);
    void SigDesktopEnableCustColor(bool blEnabled, QString strFontColor, QString strBgColor);
    void SigDesktopEnableCustWallpaper(bool blEnabled, const QPixmap &Pixmap, QString strPos);
    void SigDesktopFontColorChange(QString strColor);
    void SigDesktopBgColorChange(QString strColor);
    void SigWallpaperPosChange(QString strPos);
    void SigWallpaperChange(const QPixmap &Pixmap);
    void SigPlayerBgColorChanged(int BgColor);
    void SigPlayerCountChanged(int PlayerCount);
    void SigSetBadgeWarning(BORV_APP AppType, bool blVisible);
    void SigEventDetectionChanged(int CamId, int CrvId);
    void SigArchivingDeleted(int ArchId);
    void SigRecStorageUpdate();
    void SigSnapshotChanged(const SNAPSHOT_ACTION_TYPE &Action, const Json::Value &jsonSnapshotData);
    // Connected directly to the hardware-acceleration check box of the client settings.
    void SigShowHwAccIcon(bool blShow);
    void SigShowTaskbarResMonitor(bool blVisible);
    void SigTaskbarResMonitorClicked();
    void SigUserInfoUpdate();

private:
    AppSignaler() = default;

    static AppSignaler *m_pAppSignaler;
    int m_playerCount = 0;
};
