#pragma once
// The base of the wallpaper chooser's pages: a scroll area holding a thumbnail grid
// (ImageGridView) whose items the page adds with GetImg. Every item's thumbnail is fetched at
// once (one ImageGetter per grid position, all in parallel) from the page's thumbnail address;
// a selected item's full image is fetched from the page's full-image address and handed to the
// window with the page's source type and the item's path.
//
// Contract: a thumbnail lands in the cell of the getter's list position; replies of getters no
// longer listed (the grid was refilled) are ignored, and only the latest full-image fetch
// counts. A failed fetch delivers a null image: a thumbnail cell keeps its caption alone, a
// full image is still handed back (null). In video mode a selection hands back the item's path
// at once, refusing one longer than CustWallpaperWin::kMaxMp4PathLength. GUI thread only.

#include <QList>
#include <QPointer>

#include "widget/label/BorvStatusWidget.h"
#include "widget/scroll/BorvScrollArea.h"

class CustWallpaperWin;
class ImageGetter;
class ImageGridView;
class QModelIndex;
class QStandardItem;

class CustBasePage : public BorvScrollArea
{
    Q_OBJECT
public:
    CustBasePage(QWidget *parent, CustWallpaperWin *window, const QString &sourceType, int serverId);
    ~CustBasePage() override;

    virtual QString GetFullWallpaperUrl(const QModelIndex &index) = 0;
    virtual QString GetThumbnailWallpaperUrl(QStandardItem *item) = 0;

    void Mask(WIDGET_STATUS_ID status);
    void UnMask();
    void ShowWarningText(QString text);
    void ClearImgView();
    void ClearGetterList();
    // Adds the item at grid position position and starts its thumbnail.
    void GetImg(int position, int index, QString caption, QString path);
    // "Select": the selected cell, or the warning when none is selected.
    void SelectAndSave();
    void SetWallpaper(const QPixmap &pixmap, QString type, QString path);

    QString GetSourceType() const { return m_sourceType; }
    int GetServerId() const { return m_serverId; }
    ImageGridView *GetGrid() const { return m_grid; }
    CustWallpaperWin *GetWindow() const { return m_window; }
    // Thumbnail fetches still running.
    int GetPendingThumbnails() const;
    ImageGetter *GetFullGetter() const;

public slots:
    virtual void SlotSelect(const QModelIndex &Index);
    void SlotLoadWallpaperBack(ImageGetter *pGetter, const QImage &Img);
    void SlotLoadFullBack(ImageGetter *pGetter, const QImage &Img);

signals:
    // A thumbnail arrived (or failed); for tests and benchmarks.
    void SigThumbnailDone(int position);

protected:
    // Creates the grid; the page places it.
    ImageGridView *CreateGrid(QWidget *parent);

    CustWallpaperWin *m_window;
    QString m_sourceType;
    int m_serverId;
    QList<ImageGetter *> m_thumbGetters;
    QPointer<ImageGetter> m_fullGetter;
    ImageGridView *m_grid = nullptr;
};
