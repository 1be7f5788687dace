#pragma once
// The chooser's page of the server's built-in wallpapers: as many as the server reported at
// sign-in (BorvGlobalInfo::GetDefWallpaperCnt), listed on the page's first show as "Wallpaper1"
// ... with the server file path of each; thumbnails and full images come from the server's
// static wallpaper folder by index. GUI thread only.

#include "desktop/wallpaper/CustBasePage.h"

class DefaultWallpaperPage : public CustBasePage
{
    Q_OBJECT
public:
    DefaultWallpaperPage(QWidget *parent, CustWallpaperWin *window);

    void LoadDefList();
    bool IsLoaded() const { return m_loaded; }
    int GetWallpaperCount() const { return m_count; }

    QString GetFullWallpaperUrl(const QModelIndex &index) override;
    QString GetThumbnailWallpaperUrl(QStandardItem *item) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
    int m_count = 0;
};
