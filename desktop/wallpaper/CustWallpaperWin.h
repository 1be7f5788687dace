#pragma once
// A modal chooser of one server image or video file. In image mode (DIR_LIST_IMAGE) it is the
// wallpaper chooser of the personal options' desktop tab: three sources in a column on the left,
// the user's uploaded images (MyImgPage), the server's built-in wallpapers
// (DefaultWallpaperPage) and image files in the server's shared folders (DirImgPage, under the
// folder tree); the chosen picture comes back full size with its source type and server path
// (SigSetWallpaper). In video mode (DIR_LIST_MP4) only the folder page is offered and one ".mp4"
// file's real path comes back (SigMp4Selected).
//
// Contract: the window closes itself once it has handed a result back; "Cancel" and the header's
// close button close it without one. Closing only hides it: an owner that keeps the window shows
// it again with its pages, folder tree and loaded grids as they were. GUI thread only.

#include <QList>

#include "widget/folder/DirData.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBaseWindow.h"

class BorvBottomBar;
class BorvDirView;
class BorvFlatButton;
class CustBasePage;
class DefaultWallpaperPage;
class DirImgPage;
class MyImgPage;
class QAbstractButton;
class QButtonGroup;
class QModelIndex;
class QStackedLayout;

class CustWallpaperWin : public BorvBaseWindow
{
    Q_OBJECT
public:
    // Longest real path a video selection may hand back.
    static constexpr int kMaxMp4PathLength = 256;

    CustWallpaperWin(DIR_LIST_MODE mode, int serverId);
    ~CustWallpaperWin() override;

    DIR_LIST_MODE GetMode() const { return m_mode; }
    int GetServerId() const { return m_serverId; }
    // Emits SigSetWallpaper and closes.
    void SetWallpaper(const QPixmap &pixmap, QString type, QString path);
    // Emits SigMp4Selected and closes.
    void SetMp4Selected(const QString &path);
    // A warning in the bottom bar for 5000 ms.
    void ShowWarningText(QString text);

    // For tests, the gallery and screenshots.
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    BorvDirView *GetDirView() const { return m_dirView; }
    BorvFlatButton *GetMyImageButton() const { return m_myImageBtn; }
    BorvFlatButton *GetDefaultButton() const { return m_defaultBtn; }
    BorvFlatButton *GetFolderButton() const { return m_folderBtn; }
    MyImgPage *GetMyImgPage() const { return m_myImgPage; }
    DefaultWallpaperPage *GetDefaultPage() const { return m_defaultPage; }
    DirImgPage *GetDirPage() const { return m_dirPage; }
    CustBasePage *GetCurrentPage() const;

signals:
    void SigSetWallpaper(const QPixmap &Pixmap, QString strType, QString strPath);
    void SigBeforeFileList();
    void SigListFileBack(QList<DirData> FileList);
    void SigMp4Selected(QString strRealPath);

public slots:
    void SlotShowLoadingMask();
    void SlotSetMask(WIDGET_STATUS_ID Status);
    void SlotSetUnMask();
    void SlotChangePage(QAbstractButton *pButton, bool blToggled);
    void SlotSelect();
    void SlotClickDirView(QModelIndex Index);

private:
    void InitUi();
    void SetSelectCrvMp4FileStyle();
    BorvFlatButton *GetTreeButton(QWidget *parent, const QString &text, const QString &icon);

    DIR_LIST_MODE m_mode;
    int m_serverId;
    BorvBottomBar *m_bottomBar = nullptr;
    QButtonGroup *m_treeButtons = nullptr;
    BorvFlatButton *m_myImageBtn = nullptr;
    BorvFlatButton *m_defaultBtn = nullptr;
    BorvFlatButton *m_folderBtn = nullptr;
    BorvDirView *m_dirView = nullptr;
    QStackedLayout *m_pageStack = nullptr;
    MyImgPage *m_myImgPage = nullptr;
    DefaultWallpaperPage *m_defaultPage = nullptr;
    DirImgPage *m_dirPage = nullptr;
};
