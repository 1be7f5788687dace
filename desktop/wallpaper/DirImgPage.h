#pragma once
// The chooser's page of files in a server folder: the folder tree of the window lists a
// folder's files (SigBeforeFileList shows the loading page, SigListFileBack fills the grid, an
// empty folder shows the hint). Images are shown as the server's medium thumbnails and fetched
// full size by their hexadecimal path; in video mode (SetShowMp4) each file is shown as the
// server's snapshot of it and selecting hands back its real path. GUI thread only.

#include <QList>

#include "desktop/wallpaper/CustBasePage.h"
#include "widget/folder/DirData.h"

class BorvHintPanel;
class QStackedWidget;

class DirImgPage : public CustBasePage
{
    Q_OBJECT
public:
    DirImgPage(QWidget *parent, CustWallpaperWin *window, int serverId);

    void SetShowMp4();
    bool IsShowMp4() const { return m_showMp4; }

    QString GetFullWallpaperUrl(const QModelIndex &index) override;
    QString GetThumbnailWallpaperUrl(QStandardItem *item) override;

    QStackedWidget *GetStack() const { return m_stack; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QWidget *GetLoadingPage() const { return m_loading; }

public slots:
    void SlotListFileBack(QList<DirData> FileList);
    void SlotShowLoading();

private:
    bool m_showMp4 = false;
    QStackedWidget *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QWidget *m_loading = nullptr;
};
