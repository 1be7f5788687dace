#include "apps/options/DesktopTab.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "apps/options/ThumbnailWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WallpaperPos.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace DesktopTabFile {

DesktopParam Stored()
{
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    return mgr ? mgr->GetDesktopParam() : DesktopParam();
}

constexpr int kFirstColumnWidth = 23;
constexpr int kHorizontalSpacing = 6;
constexpr int kStretchRow = 9;

}  // namespace DesktopTabFile

DesktopTab::DesktopTab(QWidget *parent) : QWidget(parent)
{
    InitUi();
    RegSignal();
    ApplyUserSetting();
}

DesktopTab::~DesktopTab()
{
    if (m_chooser) {
        m_chooser->deleteLater();
    }
}

CustWallpaperWin *DesktopTab::GetChooser() const
{
    return m_chooser.data();
}

void DesktopTab::InitUi()
{
    Skin *skin = GetSkinInstance();
    m_custColor = new BorvCheckBox(this);
    m_fontColorLabel = new BorvElideLabel(this);
    m_fontColor = new BorvColorField(this);
    m_bgColorLabel = new BorvElideLabel(this);
    m_bgColor = new BorvColorField(this);
    m_custWallpaper = new BorvCheckBox(this);
    m_thumbnail = new ThumbnailWidget(this);
    m_select = new BorvButton(this);
    m_position = new BorvComboBox(this);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(m_select);
    buttonRow->addStretch(1);

    for (const WallpaperPos &pos : WallpaperPos::List()) {
        m_position->addItem(StrTable::LoadStr(static_cast<StrTable::StringID>(pos.strId)), pos.key);
    }

    const int side = skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LOGIN_TAB_PADDING_LEFT_RIGHT);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(side, 0, side, 0);
    grid->setVerticalSpacing(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_GRID_SPACING));
    grid->setHorizontalSpacing(DesktopTabFile::kHorizontalSpacing);
    grid->setColumnMinimumWidth(0, DesktopTabFile::kFirstColumnWidth);
    grid->setColumnMinimumWidth(2, skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LINEEDIT_FIXED_WIDTH));
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(DesktopTabFile::kStretchRow, 1);
    grid->addWidget(m_custColor, 0, 0, 1, -1);
    grid->addWidget(m_fontColorLabel, 1, 1);
    grid->addWidget(m_fontColor, 1, 2);
    grid->addWidget(m_bgColorLabel, 2, 1);
    grid->addWidget(m_bgColor, 2, 2);
    grid->addWidget(m_custWallpaper, 3, 0, 1, -1);
    grid->addWidget(m_thumbnail, 4, 0, 4, 2);
    grid->addLayout(buttonRow, 5, 2);
    grid->addWidget(m_position, 6, 2);

    m_fontColor->SelectColor(skin->GetColor(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::DEFAULT_DESKTOP_FONT_COLOR).name().toUpper());
    m_bgColor->SelectColor(skin->GetColor(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::DEFAULT_DESKTOP_BG_COLOR).name().toUpper());
    m_custColor->setChecked(false);
    m_custWallpaper->setChecked(false);
    m_fontColor->setEnabled(false);
    m_bgColor->setEnabled(false);
    m_select->setEnabled(false);
    m_position->setEnabled(false);
    RetranslateUi();
}

void DesktopTab::RetranslateUi()
{
    m_custColor->setText(StrTable::LoadStr(StrTable::options_desktop_customize_color));
    m_fontColorLabel->setText(LoadStrColon(StrTable::options_desktop_text_color));
    m_bgColorLabel->setText(LoadStrColon(StrTable::options_desktop_bg_color));
    m_custWallpaper->setText(StrTable::LoadStr(StrTable::options_desktop_customize_wallpaper));
    m_select->setText(StrTable::LoadStr(StrTable::options_desktop_select_image));
    const QList<WallpaperPos> &list = WallpaperPos::List();
    for (int i = 0; i < list.size() && i < m_position->count(); ++i) {
        m_position->setItemText(i, StrTable::LoadStr(static_cast<StrTable::StringID>(list.at(i).strId)));
    }
}

void DesktopTab::RegSignal()
{
    connect(m_custColor, &QAbstractButton::toggled, this, &DesktopTab::SlotCheckCustColor);
    connect(m_custWallpaper, &QAbstractButton::toggled, this, &DesktopTab::SlotCheckCustWallpaper);
    connect(m_fontColor, &BorvColorField::SigColorChanged, this, &DesktopTab::SlotChangeFontColor);
    connect(m_bgColor, &BorvColorField::SigColorChanged, this, &DesktopTab::SlotChangeBgColor);
    connect(m_position, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { SlotChangeWallpaperPos(m_position->itemText(index)); });
    connect(m_select, &QAbstractButton::clicked, this, &DesktopTab::SlotOpenCustWallpaperWin);
}

QString DesktopTab::CurrentPosKey() const
{
    return m_position->currentIndex() < 0 ? QString() : m_position->currentData(Qt::UserRole).toString();
}

void DesktopTab::ApplyUserSetting()
{
    const DesktopParam param = DesktopTabFile::Stored();
    m_fontColor->SelectColor(param.textColor);
    m_bgColor->SelectColor(param.backgroundColor);
    m_custColor->setChecked(param.customizeColor);
    m_position->SelectByData(param.wallpaperPosition, -1);
    m_custWallpaper->setChecked(param.customizeWallpaper);
    m_thumbnail->SetType(param.wallpaperType);
    m_thumbnail->SetPath(param.wallpaperPath);
    if (!param.wallpaperPath.isEmpty()) {
        m_thumbnail->SetPixmap(param.wallpaper);
    }
}

DesktopParam DesktopTab::GetDesktopParam() const
{
    DesktopParam param = DesktopTabFile::Stored();
    param.customizeColor = m_custColor->isChecked();
    if (param.customizeColor) {
        param.textColor = m_fontColor->GetText();
        param.backgroundColor = m_bgColor->GetText();
    }
    param.customizeWallpaper = m_custWallpaper->isChecked();
    if (param.customizeWallpaper) {
        param.wallpaperPosition = CurrentPosKey();
        param.wallpaper = m_thumbnail->GetPixmap();
        param.wallpaperType = m_thumbnail->GetType();
        param.wallpaperPath = m_thumbnail->GetPath();
        param.wallpaperExt = m_thumbnail->GetExt();
    }
    return param;
}

bool DesktopTab::IsLegal()
{
    if (!m_custColor->isChecked()) {
        return true;
    }
    const bool font = m_fontColor->Validate() == 0;
    const bool bg = m_bgColor->Validate() == 0;
    return font && bg;
}

bool DesktopTab::CheckWallpaperPathValid() const
{
    return !m_custWallpaper->isChecked() || !m_thumbnail->GetPath().isEmpty();
}

bool DesktopTab::IsDirty()
{
    if (m_custColor->IsDirty()) {
        return true;
    }
    if (m_custColor->isChecked() && (m_fontColor->IsDirty() || m_bgColor->IsDirty())) {
        return true;
    }
    if (m_custWallpaper->IsDirty()) {
        return true;
    }
    return m_custWallpaper->isChecked() && (m_position->IsDirty() || m_thumbnail->IsDirty());
}

void DesktopTab::CommitChange()
{
    m_custColor->CommitChange();
    m_custWallpaper->CommitChange();
    m_fontColor->CommitChange();
    m_bgColor->CommitChange();
    m_position->CommitChange();
    m_thumbnail->CommitChange();
}

void DesktopTab::Revert()
{
    m_custColor->Revert();
    m_custWallpaper->Revert();
    m_fontColor->Revert();
    m_bgColor->Revert();
    m_position->Revert();
    if (m_thumbnail->IsDirty()) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyWallpaperChange(DesktopTabFile::Stored().wallpaper);
        }
    }
}

QString DesktopTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_PERSONAL_SETTINGS, QStringLiteral("options_desktop"));
}

void DesktopTab::SlotCheckCustColor(bool blToggled)
{
    m_fontColor->setEnabled(blToggled);
    m_bgColor->setEnabled(blToggled);
    m_fontColor->Validate();
    m_bgColor->Validate();
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyDesktopEnableCustColor(blToggled, m_fontColor->GetText(), m_bgColor->GetText());
    }
}

void DesktopTab::SlotCheckCustWallpaper(bool blToggled)
{
    m_select->setEnabled(blToggled);
    m_position->setEnabled(blToggled);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyDesktopEnableCustWallpaper(blToggled, m_thumbnail->GetPixmap(), CurrentPosKey());
    }
}

void DesktopTab::SlotChangeFontColor(const QString &strColor)
{
    if (m_custColor->isChecked()) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyDesktopFontColorChange(strColor);
        }
    }
}

void DesktopTab::SlotChangeBgColor(const QString &strColor)
{
    if (m_custColor->isChecked()) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyDesktopBgColorChange(strColor);
        }
    }
}

void DesktopTab::SlotChangeWallpaperPos(QString)
{
    if (m_custWallpaper->isChecked()) {
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            signaler->NotifyWallpaperPosChange(CurrentPosKey());
        }
    }
}

void DesktopTab::SlotOpenCustWallpaperWin()
{
    if (!m_chooser) {
        m_chooser = new CustWallpaperWin(DIR_LIST_IMAGE, 0);
        connect(m_chooser.data(), &CustWallpaperWin::SigSetWallpaper, this, &DesktopTab::SlotSetWallpaper,
                Qt::QueuedConnection);
    }
    m_chooser->ShowAsModalWindow(GetAppWindow(this));
}

void DesktopTab::SlotSetWallpaper(const QPixmap &Pixmap, QString strType, QString strPath)
{
    m_thumbnail->SetPixmap(Pixmap);
    m_thumbnail->SetType(strType);
    m_thumbnail->SetPath(strPath);
    const int dot = strPath.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        m_thumbnail->SetExt(strPath.mid(dot));
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyWallpaperChange(Pixmap);
    }
}
