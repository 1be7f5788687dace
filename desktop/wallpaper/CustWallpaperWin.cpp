#include "desktop/wallpaper/CustWallpaperWin.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "desktop/wallpaper/DefaultWallpaperPage.h"
#include "desktop/wallpaper/DirImgPage.h"
#include "desktop/wallpaper/MyImgPage.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/folder/BorvDirView.h"
#include "widget/window/BorvBottomBar.h"

namespace CustWallpaperWinFile {

constexpr int kWarningMs = 5000;
constexpr int kDirViewPaddingLeft = 20;
constexpr int kShadowWidth = 4;
constexpr int kColumnSpacing = 16;
const char *const kMp4Pattern = "*.mp4";

}  // namespace CustWallpaperWinFile

CustWallpaperWin::CustWallpaperWin(DIR_LIST_MODE mode, int serverId) : m_mode(mode), m_serverId(serverId)
{
    InitUi();
    if (m_mode == DIR_LIST_MP4) {
        SetSelectCrvMp4FileStyle();
    }
}

CustWallpaperWin::~CustWallpaperWin() = default;

BorvFlatButton *CustWallpaperWin::GetTreeButton(QWidget *parent, const QString &text, const QString &icon)
{
    Skin *skin = GetSkinInstance();
    auto *button = new BorvFlatButton(parent);
    button->setCheckable(true);
    button->setText(text);
    button->setFixedHeight(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::TREE_ITEM_HEIGHT));
    const QString image = icon.isEmpty() ? QString()
                                         : QStringLiteral("background-image: url(:/Option/images/%1x/%2.png);")
                                               .arg(devicePixelRatioF() > 1.0 ? 2 : 1)
                                               .arg(icon);
    button->setStyleSheet(
        QStringLiteral("QPushButton{color: %1; background-color: transparent; %2"
                       "background-repeat: no-repeat; background-position: left center; background-origin: padding;"
                       "border: none; border-left: %3px solid transparent; padding-left: %4px; text-align: left;}"
                       "QPushButton:hover{background-color: %5;}"
                       "QPushButton:checked{background-color: %6;}")
            .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), image)
            .arg(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLPAPER_BTN_BORDER_LEFT))
            .arg(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLPAPER_BTN_PADDING_LEFT))
            .arg(skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR).name(),
                 skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR).name()));
    return button;
}

void CustWallpaperWin::InitUi()
{
    using namespace CustWallpaperWinFile;
    Skin *skin = GetSkinInstance();
    SetTitle(StrTable::LoadStr(StrTable::options_wallpaper_select_image_title));
    setMinimumSize(skin->GetSize(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::IMAGE_WIN_SIZE));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);

    QWidget *content = GetContent();
    m_myImgPage = new MyImgPage(content, this);
    m_defaultPage = new DefaultWallpaperPage(content, this);
    m_dirPage = new DirImgPage(content, this, m_serverId);

    // Left column: the tree buttons over the folder tree, with a shadow line at its right edge.
    auto *leftColumn = new QWidget(content);
    auto *leftStack = new QStackedLayout(leftColumn);
    leftStack->setStackingMode(QStackedLayout::StackAll);
    auto *leftPart = new QWidget(leftColumn);
    m_myImageBtn = GetTreeButton(leftPart, StrTable::LoadStr(StrTable::options_wallpaper_my_images),
                                 QStringLiteral("icon_my_image"));
    m_defaultBtn = GetTreeButton(leftPart, StrTable::LoadStr(StrTable::options_wallpaper_default),
                                 QStringLiteral("icon_default_wallpaper"));
    m_folderBtn = GetTreeButton(leftPart, QString(), QString());
    m_folderBtn->hide();
    m_dirView = new BorvDirView(leftPart, m_serverId, m_mode);
    m_dirView->SetPaddingLeft(kDirViewPaddingLeft);
    m_treeButtons = new QButtonGroup(this);
    m_treeButtons->setExclusive(true);
    m_treeButtons->addButton(m_myImageBtn);
    m_treeButtons->addButton(m_defaultBtn);
    m_treeButtons->addButton(m_folderBtn);
    auto *leftLayout = new QVBoxLayout(leftPart);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(m_myImageBtn);
    leftLayout->addWidget(m_defaultBtn);
    leftLayout->addWidget(m_dirView);

    auto *shadowHost = new QWidget(leftColumn);
    shadowHost->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *shadowLayout = new QHBoxLayout(shadowHost);
    shadowLayout->setContentsMargins(0, 0, 0, 0);
    shadowLayout->addStretch(1);
    auto *shadow = new QWidget(shadowHost);
    shadow->setFixedWidth(kShadowWidth);
    shadow->setAttribute(Qt::WA_StyledBackground);
    shadow->setStyleSheet(QStringLiteral("background: transparent; border-image: url(%1);")
                              .arg(skin->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_LEFT)));
    shadowLayout->addWidget(shadow);
    leftStack->addWidget(shadowHost);
    leftStack->addWidget(leftPart);
    shadowHost->raise();

    auto *pageHost = new QWidget(content);
    m_pageStack = new QStackedLayout(pageHost);
    m_pageStack->addWidget(m_myImgPage);
    m_pageStack->addWidget(m_defaultPage);
    m_pageStack->addWidget(m_dirPage);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    m_bottomBar->AddRight(BOTTOM_BTN_SELECT);
    const int iconLeft = skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    m_bottomBar->setContentsMargins(iconLeft, 0, iconLeft, 0);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SELECT), &QAbstractButton::clicked, this, &CustWallpaperWin::SlotSelect);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    AddBottom(m_bottomBar);

    QBoxLayout *layout = GetContentLayout(QBoxLayout::LeftToRight);
    layout->setContentsMargins(0, 0, iconLeft, 0);
    layout->addWidget(leftColumn);
    layout->addSpacing(kColumnSpacing);
    layout->addWidget(pageHost, 1);

    connect(m_treeButtons, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &CustWallpaperWin::SlotChangePage);
    connect(m_dirView, &QAbstractItemView::clicked, this, &CustWallpaperWin::SlotClickDirView);
    connect(m_dirView, &BorvDirView::SigBeforeList, this, &CustWallpaperWin::SlotShowLoadingMask);
    connect(m_dirView, &BorvDirView::SigListed, this, &CustWallpaperWin::SlotSetUnMask);
    connect(m_dirView, &BorvDirView::SigBeforeFileList, this, &CustWallpaperWin::SigBeforeFileList);
    connect(m_dirView, &BorvDirView::SigListFileBack, this, &CustWallpaperWin::SigListFileBack);

    m_myImageBtn->setChecked(true);
    m_dirView->SlotRefresh();
}

void CustWallpaperWin::SetSelectCrvMp4FileStyle()
{
    SetTitle(StrTable::LoadStr(StrTable::options_wallpaper_select_file_title));
    m_myImageBtn->hide();
    m_defaultBtn->hide();
    m_folderBtn->click();
    m_dirView->SetPattern(QString::fromLatin1(CustWallpaperWinFile::kMp4Pattern));
    m_dirPage->SetShowMp4();
}

CustBasePage *CustWallpaperWin::GetCurrentPage() const
{
    return qobject_cast<CustBasePage *>(m_pageStack->currentWidget());
}

void CustWallpaperWin::SetWallpaper(const QPixmap &pixmap, QString type, QString path)
{
    emit SigSetWallpaper(pixmap, type, path);
    close();
}

void CustWallpaperWin::SetMp4Selected(const QString &path)
{
    emit SigMp4Selected(path);
    close();
}

void CustWallpaperWin::ShowWarningText(QString text)
{
    m_bottomBar->SlotShowWarning(text, CustWallpaperWinFile::kWarningMs);
}

void CustWallpaperWin::SlotShowLoadingMask()
{
    SlotSetMask(STATUS_LOADING);
}

void CustWallpaperWin::SlotSetMask(WIDGET_STATUS_ID Status)
{
    SlotMask(false);
    m_bottomBar->SlotShowStatus(Status);
}

void CustWallpaperWin::SlotSetUnMask()
{
    SlotUnmask();
    m_bottomBar->SlotClearStatus();
}

void CustWallpaperWin::SlotChangePage(QAbstractButton *pButton, bool blToggled)
{
    if (blToggled) {
        if (pButton == m_myImageBtn) {
            m_pageStack->setCurrentWidget(m_myImgPage);
        } else if (pButton == m_defaultBtn) {
            m_pageStack->setCurrentWidget(m_defaultPage);
        } else if (pButton == m_folderBtn) {
            m_pageStack->setCurrentWidget(m_dirPage);
        }
    } else if (pButton == m_folderBtn) {
        m_dirView->SelectIndex(QModelIndex());
    }
}

void CustWallpaperWin::SlotSelect()
{
    if (CustBasePage *page = GetCurrentPage()) {
        page->SelectAndSave();
    }
}

void CustWallpaperWin::SlotClickDirView(QModelIndex Index)
{
    if (Index.flags() & Qt::ItemIsSelectable) {
        m_folderBtn->setChecked(true);
    }
}
