/*
 * Holds the single signal hub and turns a Notify call directly into an emit of the matching
 * signal, passing the arguments through unchanged. Apart from the player count nothing is kept, so
 * a receiver that connects late does not learn of earlier changes. Archive deletions come in by
 * another road: CreateInstance hangs a callback into StoreLinks that ends in SigArchivingDeleted,
 * and FreeInstance takes it out again.
 */
#include "desktop/AppSignaler.h"

#include "store/StoreLinks.h"

AppSignaler *AppSignaler::m_pAppSignaler = nullptr;

void AppSignaler::CreateInstance()
{
    // A repeated call keeps the existing object, and with it the connections receivers have
    // already made.
    if (m_pAppSignaler) {
        return;
    }
    m_pAppSignaler = new AppSignaler;
    // The archiving store (below this layer) tells of push deletions through this object.
    StoreLinks::notifyArchivingDeleted = [](int taskId) {
        // The callback captures nothing and reads the static pointer when it runs, so it cannot
        // hold on to a freed object.
        if (m_pAppSignaler) {
            m_pAppSignaler->NotifyArchivingDeleted(taskId);
        }
    };
}

AppSignaler *AppSignaler::GetInstance()
{
    return m_pAppSignaler;
}

void AppSignaler::FreeInstance()
{
    // The callback goes first, so that a deletion reported while the object is being destroyed no
    // longer reaches it.
    StoreLinks::notifyArchivingDeleted = nullptr;
    delete m_pAppSignaler;
    // With the pointer null again, a later CreateInstance makes a new object, to which receivers
    // must connect anew.
    m_pAppSignaler = nullptr;
}

void AppSignaler::NotifyCamAppListUpdate()
{
    emit SigCamAppListUpdate();
}

void AppSignaler::NotifyAlertRecViewed(int crvId, int recId)
{
    emit SigAlertRecViewed(crvId, recId);
}

void AppSignaler::NotifyDesktopEnableCustColor(bool enabled, QString fontColor, QString bgColor)
{
    emit SigDesktopEnableCustColor(enabled, fontColor, bgColor);
}

void AppSignaler::NotifyDesktopEnableCustWallpaper(bool enabled, const QPixmap &pixmap, QString pos)
{
    emit SigDesktopEnableCustWallpaper(enabled, pixmap, pos);
}

void AppSignaler::NotifyDesktopFontColorChange(QString color)
{
    emit SigDesktopFontColorChange(color);
}

void AppSignaler::NotifyDesktopBgColorChange(QString color)
{
    emit SigDesktopBgColorChange(color);
}

void AppSignaler::NotifyWallpaperPosChange(QString pos)
{
    emit SigWallpaperPosChange(pos);
}

void AppSignaler::NotifyWallpaperChange(const QPixmap &pixmap)
{
    emit SigWallpaperChange(pixmap);
}

void AppSignaler::NotifyPlayerBgColorChange(int bgColor)
{
    emit SigPlayerBgColorChanged(bgColor);
}

void AppSignaler::NotifyPlayerCountChanged(int playerCount)
{
    // Stored before the emit, so a directly connected slot that calls GetPlayerCount already reads
    // the new value.
    m_playerCount = playerCount;
    emit SigPlayerCountChanged(playerCount);
}

void AppSignaler::NotifyAppBadgeWarning(BORV_APP appType, bool visible)
{
    emit SigSetBadgeWarning(appType, visible);
}

void AppSignaler::NotifyEventDetectionChanged(int camId, int crvId)
{
    emit SigEventDetectionChanged(camId, crvId);
}

void AppSignaler::NotifyArchivingDeleted(int archId)
{
    emit SigArchivingDeleted(archId);
}

void AppSignaler::NotifyRecStorageUpdate()
{
    emit SigRecStorageUpdate();
}

void AppSignaler::NotifySnapshotChanged(const SNAPSHOT_ACTION_TYPE &action, const Json::Value &snapshotData)
{
    emit SigSnapshotChanged(action, snapshotData);
}

void AppSignaler::NotifyTaskbarShowResMonitor(bool visible)
{
    emit SigShowTaskbarResMonitor(visible);
}

void AppSignaler::NotifyTaskbarResMonitorClicked()
{
    emit SigTaskbarResMonitorClicked();
}

void AppSignaler::NotifyUserListUpdate()
{
    emit SigUserInfoUpdate();
}
