#include "desktop/wallpaper/CustBasePage.h"

#include <QStandardItemModel>

#include <algorithm>

#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "strings/StrTable.h"

CustBasePage::CustBasePage(QWidget *parent, CustWallpaperWin *window, const QString &sourceType, int serverId)
    : BorvScrollArea(parent, true), m_window(window), m_sourceType(sourceType), m_serverId(serverId)
{
}

CustBasePage::~CustBasePage()
{
    ClearGetterList();
    if (m_fullGetter) {
        m_fullGetter->deleteLater();
    }
}

ImageGridView *CustBasePage::CreateGrid(QWidget *parent)
{
    m_grid = new ImageGridView(parent);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &CustBasePage::SlotSelect);
    return m_grid;
}

void CustBasePage::Mask(WIDGET_STATUS_ID status)
{
    if (m_window) {
        m_window->SlotSetMask(status);
    }
}

void CustBasePage::UnMask()
{
    if (m_window) {
        m_window->SlotSetUnMask();
    }
}

void CustBasePage::ShowWarningText(QString text)
{
    if (m_window) {
        m_window->ShowWarningText(text);
    }
}

void CustBasePage::ClearImgView()
{
    QStandardItemModel *model = m_grid->GetModel();
    model->removeRows(0, model->rowCount());
}

void CustBasePage::ClearGetterList()
{
    for (ImageGetter *getter : qAsConst(m_thumbGetters)) {
        if (getter) {
            getter->deleteLater();
        }
    }
    m_thumbGetters.clear();
}

ImageGetter *CustBasePage::GetFullGetter() const
{
    return m_fullGetter.data();
}

int CustBasePage::GetPendingThumbnails() const
{
    return static_cast<int>(std::count_if(m_thumbGetters.begin(), m_thumbGetters.end(),
                                          [](ImageGetter *getter) { return getter != nullptr; }));
}

void CustBasePage::GetImg(int position, int index, QString caption, QString path)
{
    auto *item = new QStandardItem(caption);
    item->setToolTip(caption);
    item->setData(path, ImageGridView::ROLE_PATH);
    item->setData(index, ImageGridView::ROLE_INDEX);
    item->setEditable(false);
    QStandardItemModel *model = m_grid->GetModel();
    if (model->columnCount() < ImageGridView::kColumns) {
        model->setColumnCount(ImageGridView::kColumns);
    }
    const QString url = GetThumbnailWallpaperUrl(item);
    auto *getter = new ImageGetter(url, this, SLOT(SlotLoadWallpaperBack(ImageGetter *, const QImage &)));
    model->setItem(position / ImageGridView::kColumns, position % ImageGridView::kColumns, item);
    // The list position must equal the grid position.
    while (m_thumbGetters.size() < position) {
        m_thumbGetters.append(nullptr);
    }
    if (m_thumbGetters.size() == position) {
        m_thumbGetters.append(getter);
    } else {
        if (m_thumbGetters[position]) {
            m_thumbGetters[position]->deleteLater();
        }
        m_thumbGetters[position] = getter;
    }
}

void CustBasePage::SlotLoadWallpaperBack(ImageGetter *pGetter, const QImage &Img)
{
    const int position = pGetter ? m_thumbGetters.indexOf(pGetter) : -1;
    if (position < 0) {
        return;
    }
    QStandardItem *item =
        m_grid->GetModel()->item(position / ImageGridView::kColumns, position % ImageGridView::kColumns);
    if (item && !Img.isNull()) {
        item->setData(QPixmap::fromImage(Img), Qt::DecorationRole);
    }
    m_grid->viewport()->update();
    m_thumbGetters[position] = nullptr;
    pGetter->deleteLater();
    emit SigThumbnailDone(position);
}

void CustBasePage::SelectAndSave()
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        ShowWarningText(StrTable::LoadStr(m_window && m_window->GetMode() == DIR_LIST_MP4
                                              ? StrTable::options_wallpaper_select_video
                                              : StrTable::options_wallpaper_select_one));
        return;
    }
    SlotSelect(selected.first());
}

void CustBasePage::SlotSelect(const QModelIndex &Index)
{
    if (m_window && m_window->GetMode() == DIR_LIST_MP4) {
        const QString path = Index.data(ImageGridView::ROLE_PATH).toString();
        if (path.length() <= CustWallpaperWin::kMaxMp4PathLength) {
            m_window->SetMp4Selected(path);
        } else {
            ShowWarningText(StrTable::LoadStr(StrTable::options_wallpaper_path_too_long)
                                .replace(QLatin1String("{0}"), QString::number(CustWallpaperWin::kMaxMp4PathLength)));
        }
        return;
    }
    if (!Index.isValid() || Index.data(Qt::DisplayRole).toString().isEmpty()) {
        return;
    }
    Mask(STATUS_SAVING);
    if (m_fullGetter) {
        m_fullGetter->deleteLater();
    }
    m_fullGetter = new ImageGetter(GetFullWallpaperUrl(Index), this,
                                   SLOT(SlotLoadFullBack(ImageGetter *, const QImage &)));
    m_fullGetter->SetSavePath(Index.data(ImageGridView::ROLE_PATH).toString());
}

void CustBasePage::SlotLoadFullBack(ImageGetter *pGetter, const QImage &Img)
{
    UnMask();
    if (!pGetter || pGetter != m_fullGetter) {
        return;
    }
    const QString path = pGetter->GetSavePath();
    m_fullGetter = nullptr;
    pGetter->deleteLater();
    SetWallpaper(QPixmap::fromImage(Img), m_sourceType, path);
}

void CustBasePage::SetWallpaper(const QPixmap &pixmap, QString type, QString path)
{
    if (m_window) {
        m_window->SetWallpaper(pixmap, type, path);
    }
}
