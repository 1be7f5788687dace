/*
 * Shows the files of a server folder in a stack of three pages: grid, hint and loading. The
 * window's signals drive it: SigBeforeFileList brings up the loading page, and SigListFileBack
 * replaces the grid's content or brings up the hint. The path stored in an item when it is listed
 * is what the URL methods later build addresses from.
 */
#include "desktop/wallpaper/DirImgPage.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QStandardItem>

#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/WallpaperUrls.h"
#include "strings/StrTable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvLoadingWidget.h"

DirImgPage::DirImgPage(QWidget *parent, CustWallpaperWin *window, int serverId)
    : CustBasePage(parent, window, QStringLiteral("fromCRV"), serverId)
{
    m_stack = new QStackedWidget(this);
    m_stack->setStyleSheet(QStringLiteral(".QStackedWidget{background-color: transparent;}"));
    // The first widget added becomes the stack's current page, so the grid shows until a signal
    // switches it.
    m_stack->addWidget(CreateGrid(m_stack));
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    const bool images = !window || window->GetMode() == DIR_LIST_IMAGE;
    m_hint->SetText(StrTable::LoadStr(images ? StrTable::options_wallpaper_no_images
                                             : StrTable::options_wallpaper_no_files));
    m_stack->addWidget(m_hint);
    m_loading = new QWidget(m_stack);
    auto *grid = new QGridLayout(m_loading);
    // The stretching outer rows and columns share the spare space equally, which keeps the loading
    // widget in the middle cell centred.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(new BorvLoadingWidget(m_loading), 1, 1);
    m_stack->addWidget(m_loading);
    setWidgetResizable(true);
    setWidget(m_stack);
    if (window) {
        connect(window, &CustWallpaperWin::SigListFileBack, this, &DirImgPage::SlotListFileBack);
        connect(window, &CustWallpaperWin::SigBeforeFileList, this, &DirImgPage::SlotShowLoading);
    }
}

void DirImgPage::SetShowMp4()
{
    // Must be set before a listing arrives: SlotListFileBack picks the kind of path by this flag,
    // and items already listed keep the path they got.
    m_showMp4 = true;
}

void DirImgPage::SlotShowLoading()
{
    m_stack->setCurrentWidget(m_loading);
}

void DirImgPage::SlotListFileBack(QList<DirData> FileList)
{
    // Cleared before the empty check, so an empty folder does not keep the previous folder's
    // images behind the hint.
    ClearGetterList();
    ClearImgView();
    if (FileList.isEmpty()) {
        m_stack->setCurrentWidget(m_hint);
        return;
    }
    m_stack->setCurrentWidget(m_grid);
    for (int i = 0; i < FileList.size(); ++i) {
        const DirData &file = FileList.at(i);
        GetImg(i, i, file.name, m_showMp4 ? file.realPath : file.path);
    }
}

QString DirImgPage::GetFullWallpaperUrl(const QModelIndex &index)
{
    return WallpaperUrls::FolderImageFull(ImageGetter::GetPathPrefix(0),
                                          index.data(ImageGridView::ROLE_PATH).toString());
}

QString DirImgPage::GetThumbnailWallpaperUrl(QStandardItem *item)
{
    const QString path = item->data(ImageGridView::ROLE_PATH).toString();
    if (m_showMp4) {
        return WallpaperUrls::VideoSnapshot(ImageGetter::GetPathPrefix(0), m_serverId, path);
    }
    return WallpaperUrls::FolderImageThumbnail(ImageGetter::GetPathPrefix(0), path);
}
