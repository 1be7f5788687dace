#include "apps/recording_player/RecPlayerSettingPanels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "apps/recording_player/RecPlayerSettingItem.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "apps/recording_player/RecSettingPanel.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/ImageEnhancePanel.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFlatButton.h"

namespace RecPlayerSettingPanelsFile {

constexpr int kImgEnhanceWidth = 211;
constexpr int kImgEnhanceHeight = 303;

}  // namespace RecPlayerSettingPanelsFile

RecPlayerSettingPanels::RecPlayerSettingPanels(QWidget *window, BorvBaseButton *settingBtn,
                                               BorvPlayerLayoutPanel *layoutPanel)
    : QObject(window), m_window(window), m_layoutPanel(layoutPanel)
{
    m_settingPanel = new RecSettingPanel(settingBtn, layoutPanel);
    m_settingPanel->setObjectName(QStringLiteral("RecPlayerSettingPanel"));
    // Its two rows are made when it first shows or they are asked for.
    m_settingPanel->installEventFilter(this);
}

bool RecPlayerSettingPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_settingPanel && event->type() == QEvent::Show) {
        // Made and fitted before the panel places itself (its own show handling comes next).
        MakeRows();
    }
    return QObject::eventFilter(watched, event);
}

void RecPlayerSettingPanels::MakeRows()
{
    if (m_timeSliceBtn) {
        return;
    }
    using Skin = RecPlayerSkin;
    m_timeSliceBtn = new BorvBaseButton(m_settingPanel);
    m_timeSliceBtn->setObjectName(QStringLiteral("BtnTimeSlicing"));
    m_timeSliceBtn->setCheckable(true);
    auto *forward = new BorvFlatButton();
    forward->setObjectName(QStringLiteral("BtnSettingForward"));
    m_imgEnhanceItem = new RecPlayerSettingItem(QString(), forward, m_settingPanel);
    const QString fontPx = QString::number(Skin::Int(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_settingPanel->setAttribute(Qt::WA_NoMousePropagation);
    auto *settings = new QVBoxLayout(m_settingPanel);
    settings->setContentsMargins(0, 10, 0, 10);
    settings->setSpacing(0);
    settings->setSizeConstraint(QLayout::SetFixedSize);
    settings->addWidget(m_timeSliceBtn);
    settings->addWidget(m_imgEnhanceItem);
    auto checkImage = [](int key) { return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_CHECK_BOX, key); };
    m_timeSliceBtn->setStyleSheet(
        QStringLiteral("#BtnTimeSlicing{text-align: left; border-left: 20px solid; border-right: 20px solid; "
                       "padding-right: 40px; background-repeat: no-repeat; background-position: right center; "
                       "background-origin: padding; background-clip: padding; color: %1; font-size: %2px; "
                       "min-height: 30px; max-height: 30px;"
                       "background-color: %3; border-color: %4;}"
                       "#BtnTimeSlicing:hover{background-color: %5; border-color: %6;}"
                       "#BtnTimeSlicing:disabled{color: %7;}"
                       "#BtnTimeSlicing:!checked{background-image: url(%8);}"
                       "#BtnTimeSlicing:!checked:hover, #BtnTimeSlicing:!checked:pressed{background-image: url(%9);}"
                       "#BtnTimeSlicing:!checked:disabled{background-image: url(%10);}"
                       "#BtnTimeSlicing:checked{background-image: url(%11);}"
                       "#BtnTimeSlicing:checked:hover, #BtnTimeSlicing:checked:pressed{background-image: url(%12);}"
                       "#BtnTimeSlicing:checked:disabled{background-image: url(%13);}")
            .arg(Skin::Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), fontPx,
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BGC_NORMAL),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BDC_NORMAL),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BGC_HOVER),
                 Skin::Color(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BDC_HOVER),
                 Skin::Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL), checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_HOVERED))
            .arg(checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED), checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_HOVERED),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED)));
    connect(m_timeSliceBtn, &QAbstractButton::clicked, this, &RecPlayerSettingPanels::SigTimeSliceClicked);
    connect(m_imgEnhanceItem, &RecPlayerSettingItem::SigClicked, this, &RecPlayerSettingPanels::ShowImageEnhancement);
    m_timeSliceBtn->setText(StrTable::LoadStr(StrTable::event_player_section));
    m_imgEnhanceItem->SetText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    // The states the control rules gave so far. Rows made in a hidden panel show with it; in a
    // panel showing now (its first show) they are shown here.
    m_timeSliceBtn->setEnabled(m_sliceEnabled);
    const bool showing = m_settingPanel->isVisible();
    if (showing || !m_sliceVisible) {
        m_timeSliceBtn->setVisible(m_sliceVisible);
    }
    if (showing || !m_imgEnhanceItemVisible) {
        m_imgEnhanceItem->setVisible(m_imgEnhanceItemVisible);
    }
    m_settingPanel->adjustSize();
}

BorvBaseButton *RecPlayerSettingPanels::GetTimeSliceCheckBtn()
{
    MakeRows();
    return m_timeSliceBtn;
}

RecPlayerSettingItem *RecPlayerSettingPanels::GetImgEnhanceItem()
{
    MakeRows();
    return m_imgEnhanceItem;
}

bool RecPlayerSettingPanels::IsTimeSliceChecked() const
{
    return m_timeSliceBtn && m_timeSliceBtn->isChecked();
}

void RecPlayerSettingPanels::UncheckTimeSlice()
{
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setChecked(false);
    }
}

RecSettingPanel *RecPlayerSettingPanels::GetImgEnhanceSettingPanel()
{
    MakeImgEnhancePanel();
    return m_imgEnhancePanel;
}

ImageEnhancePanel *RecPlayerSettingPanels::GetImageEnhancePanel()
{
    MakeImgEnhancePanel();
    return m_imgEnhance;
}

void RecPlayerSettingPanels::MakeImgEnhancePanel()
{
    if (m_imgEnhancePanel) {
        return;
    }
    using namespace RecPlayerSettingPanelsFile;
    m_imgEnhancePanel = new RecSettingPanel(m_window, m_layoutPanel);
    m_imgEnhancePanel->setObjectName(QStringLiteral("RecImgEnhancePanel"));
    m_imgEnhancePanel->setFixedSize(kImgEnhanceWidth, kImgEnhanceHeight);
    auto *back = new BorvFlatButton(m_imgEnhancePanel);
    back->setObjectName(QStringLiteral("BtnSettingBackward"));
    auto *backText = new BorvFlatButton(m_imgEnhancePanel);
    backText->setObjectName(QStringLiteral("BtnSettingBackwardText"));
    backText->setFixedHeight(30);
    RecPlayerSkin::Repolish(backText);
    auto *header = new QHBoxLayout();
    header->setContentsMargins(0, 4, 0, 4);
    header->setSpacing(0);
    header->addWidget(back);
    header->addWidget(backText);
    header->addStretch();
    auto *separator = new QWidget(m_imgEnhancePanel);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color: #C4C4C4;"));
    m_imgEnhance = new ImageEnhancePanel(m_imgEnhancePanel);
    auto *layout = new QVBoxLayout(m_imgEnhancePanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(separator);
    layout->addWidget(m_imgEnhance, 1);
    connect(backText, &QAbstractButton::clicked, back, &QAbstractButton::click);
    connect(back, &QAbstractButton::clicked, this, &RecPlayerSettingPanels::ShowSettings);
    connect(m_imgEnhance, &ImageEnhancePanel::SigBrightnessChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetBrightness);
    connect(m_imgEnhance, &ImageEnhancePanel::SigContrastChanged, m_layoutPanel, &BorvPlayerLayoutPanel::SlotSetContrast);
    connect(m_imgEnhance, &ImageEnhancePanel::SigSaturationChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetSaturation);
    connect(m_imgEnhance, &ImageEnhancePanel::SigSharpnessChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetSharpness);
    backText->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    m_imgEnhancePanel->hide();
}

void RecPlayerSettingPanels::ShowSettings()
{
    MakeRows();
    HideImageEnhancement();
    m_settingPanel->SetVisible(true);
}

void RecPlayerSettingPanels::ShowImageEnhancement()
{
    m_settingPanel->SetVisible(false);
    GetImgEnhanceSettingPanel()->SetVisible(true);
}

void RecPlayerSettingPanels::ApplyRowStates(bool sliceVisible, bool sliceEnabled, bool imageEnhanceVisible)
{
    m_sliceVisible = sliceVisible;
    m_sliceEnabled = sliceEnabled;
    m_imgEnhanceItemVisible = imageEnhanceVisible;
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setVisible(sliceVisible);
        m_timeSliceBtn->setEnabled(sliceEnabled);
        m_imgEnhanceItem->setVisible(imageEnhanceVisible);
        m_settingPanel->adjustSize();
    }
}

void RecPlayerSettingPanels::HideImageEnhancement()
{
    if (m_imgEnhancePanel) {
        m_imgEnhancePanel->SetVisible(false);
    }
}

void RecPlayerSettingPanels::RetranslateUi()
{
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setText(StrTable::LoadStr(StrTable::event_player_section));
        m_imgEnhanceItem->SetText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    }
    if (auto *title = m_imgEnhancePanel
                          ? m_imgEnhancePanel->findChild<BorvFlatButton *>(QStringLiteral("BtnSettingBackwardText"))
                          : nullptr) {
        title->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    }
    if (m_timeSliceBtn) {
        m_settingPanel->adjustSize();
    }
}
