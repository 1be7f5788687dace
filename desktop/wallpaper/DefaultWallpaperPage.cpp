/*
 * Shows numbered wallpapers whose addresses are computed from a number rather than fetched as a
 * list. The constructor reads the count once, the first show runs LoadDefList, and the two URL
 * methods read the number back from each item.
 */
#include "desktop/wallpaper/DefaultWallpaperPage.h"

#include <QStandardItem>

#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/WallpaperUrls.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"

DefaultWallpaperPage::DefaultWallpaperPage(QWidget *parent, CustWallpaperWin *window)
    : CustBasePage(parent, window, QStringLiteral("default"), 0)
{
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        m_count = info->GetDefWallpaperCnt();
    }
    setWidgetResizable(true);
    setWidget(CreateGrid(this));
}

void DefaultWallpaperPage::showEvent(QShowEvent *event)
{
    CustBasePage::showEvent(event);
    if (!m_loaded) {
        // Set before loading, so later shows keep the filled grid.
        m_loaded = true;
        LoadDefList();
    }
}

void DefaultWallpaperPage::LoadDefList()
{
    ClearGetterList();
    ClearImgView();
    // Wallpaper numbers start at 1 but grid positions at 0: with m_count 3, Wallpaper1 goes to
    // position 0 and Wallpaper3 to position 2.
    for (int i = 1; i <= m_count; ++i) {
        GetImg(i - 1, i, QStringLiteral("Wallpaper%1").arg(i), WallpaperUrls::DefaultWallpaperPath(i));
    }
}

QString DefaultWallpaperPage::GetFullWallpaperUrl(const QModelIndex &index)
{
    return WallpaperUrls::DefaultWallpaper(ImageGetter::GetPathPrefix(0),
                                           index.data(ImageGridView::ROLE_INDEX).toInt(), false);
}

QString DefaultWallpaperPage::GetThumbnailWallpaperUrl(QStandardItem *item)
{
    return WallpaperUrls::DefaultWallpaper(ImageGetter::GetPathPrefix(0),
                                           item->data(ImageGridView::ROLE_INDEX).toInt(), true);
}
