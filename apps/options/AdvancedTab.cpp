/*
 * Shows the video and auto-logout preferences in two panels and converts between the controls and
 * an AdvancedParam. ApplyUserSetting loads the stored values into the controls; GetAdvancedParam
 * builds a changed copy and stores nothing itself, so saving is up to the caller. Several controls
 * depend on a check box: it enables them, and while it is off their edits do not count as changes.
 * The controls are created without most of their texts, which RetranslateUi supplies both at
 * construction and on a language change.
 */
#include "apps/options/AdvancedTab.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

namespace AdvancedTabFile {

constexpr int kMinutesMaxLength = 64;
constexpr int kMinutesMin = 1;
constexpr int kMinutesMax = 65535;
// The setting stores the position in this list plus one, not the seconds: 1 means 5 seconds, 4
// means 20, and 5 is the "forever" item added after them. Reordering or inserting here changes the
// meaning of values already stored.
const int kThumbnailSeconds[] = {5, 10, 15, 20};
// Unlike the thumbnail list, these are stored as seconds through the item data, so their order is
// free. A stored value that is not listed selects nothing.
const int kHideSeconds[] = {10, 30, 60, 180, 300};

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

// Both panels use this grid, so their label columns share one minimum width and the fields line up
// across the two boxes. Column 2 absorbs the spare width.
QGridLayout *PanelGrid(QWidget *content)
{
    const int side = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LOGIN_TAB_PADDING_LEFT_RIGHT);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(side, 10, side, 10);
    grid->setVerticalSpacing(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_V_SPACING));
    grid->setColumnMinimumWidth(0, SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::ADVANCE_COL_1_WIDTH));
    grid->setColumnStretch(2, 1);
    return grid;
}

}  // namespace AdvancedTabFile

AdvancedTab::AdvancedTab(QWidget *parent) : BorvScrollArea(parent, true)
{
    // The rows that depend on "Enable auto logout" stand under its text, not its box: the
    // application style sheet indents them by the check box's indicator width (AdvancedTab
    // #IdleDuration, #ExceptVideo). A sheet of the tab's own would give each of its widgets a
    // style of its own.
    // The content goes into the scroll area before it holds anything: moving a built tree there
    // would give every widget in it its style again.
    auto *content = new QWidget(this);
    setWidget(content);
    setWidgetResizable(true);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_videoSet = new BorvFieldSet(content);
    InitFldset(m_videoSet, BuildVideoPanel(m_videoSet->GetBodyWidget()), true);
    m_logoutSet = new BorvFieldSet(content);
    InitFldset(m_logoutSet, BuildAutoLogoutPanel(m_logoutSet->GetBodyWidget()), true);
    layout->addWidget(m_videoSet);
    layout->addWidget(m_logoutSet);
    layout->addStretch(1);
    // Needs both panels, since it writes to the controls they create.
    RetranslateUi();
    connect(m_autoLogout, &QAbstractButton::toggled, this, &AdvancedTab::SlotUpdateAutoLogoutEnable);
    // Called once by hand because no toggle has happened yet, and the dependent fields must match
    // the unchecked box from the start.
    SlotUpdateAutoLogoutEnable();
}

QWidget *AdvancedTab::BuildVideoPanel(QWidget *parent)
{
    using AdvancedTabFile::SkinInt;
    const int fieldWidth = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::ADVANCE_COL_2_WIDTH);
    auto *content = new QWidget(parent);
    QGridLayout *grid = AdvancedTabFile::PanelGrid(content);
    grid->setHorizontalSpacing(0);
    m_bgLabel = new BorvElideLabel(content);
    m_bgColor = new BorvComboBox(content);
    m_bgColor->setFixedWidth(fieldWidth);
    // The second argument is the stored value, here 0 or 1 and for scaling false or true.
    // Selection and reading go by this data, so translating the texts does not disturb them.
    m_bgColor->addItem(StrTable::LoadStr(StrTable::options_adv_light_gray), 0);
    m_bgColor->addItem(StrTable::LoadStr(StrTable::options_adv_black), 1);
    m_scalingLabel = new BorvElideLabel(content);
    m_scaling = new BorvComboBox(content);
    m_scaling->setFixedWidth(fieldWidth);
    m_scaling->addItem(StrTable::LoadStr(StrTable::options_adv_high_performance), false);
    m_scaling->addItem(StrTable::LoadStr(StrTable::options_adv_high_quality), true);
    m_scalingHint = new BorvInfoIcon(content);
    m_thumbnail = new BorvCheckBox(content);
    m_thumbnailDuration = new BorvComboBox(content);
    m_thumbnailDuration->setFixedWidth(fieldWidth);
    // These items carry no data; their position is what gets stored.
    for (int seconds : AdvancedTabFile::kThumbnailSeconds) {
        m_thumbnailDuration->addItem(QString::number(seconds));
    }
    // Has to stay the last item: RetranslateUi finds it by count and renames it.
    m_thumbnailDuration->addItem(StrTable::LoadStr(StrTable::options_adv_forever));
    m_hideMouse = new BorvWordWrapCheckBox(content);
    m_hideDuration = new BorvComboBox(content);
    m_hideDuration->setFixedWidth(fieldWidth);
    for (int seconds : AdvancedTabFile::kHideSeconds) {
        m_hideDuration->addItem(QString::number(seconds), seconds);
    }
    m_playRate = new BorvCheckBox(content);

    grid->addWidget(m_bgLabel, 0, 0);
    grid->addWidget(m_bgColor, 0, 1);
    grid->addWidget(m_scalingLabel, 1, 0);
    grid->addWidget(m_scaling, 1, 1);
    grid->addWidget(m_scalingHint, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_thumbnail, 2, 0);
    grid->addWidget(m_thumbnailDuration, 2, 1);
    grid->addWidget(m_hideMouse, 3, 0);
    grid->addWidget(m_hideDuration, 3, 1, Qt::AlignTop);
    grid->addWidget(m_playRate, 4, 0, 1, -1);

    // The signal fires only when the state changes, so ApplyUserSetting sets the enabled state
    // itself as well.
    connect(m_thumbnail, &QAbstractButton::toggled, m_thumbnailDuration, &QWidget::setEnabled);
    connect(m_hideMouse, &BorvWordWrapCheckBox::SigToggled, m_hideDuration, &QWidget::setEnabled);
    return content;
}

QWidget *AdvancedTab::BuildAutoLogoutPanel(QWidget *parent)
{
    auto *content = new QWidget(parent);
    QGridLayout *grid = AdvancedTabFile::PanelGrid(content);
    m_logoutDesc = new BorvElideLabel(content);
    m_logoutDesc->setWordWrap(true);
    m_autoLogout = new BorvCheckBox(content);
    m_minutesLabel = new BorvElideLabel(content);
    // The object names tie these rows to the application style sheet's indentation rules; renaming
    // them here alone would lose the indent.
    m_minutesLabel->setObjectName(QStringLiteral("IdleDuration"));
    m_minutes = new BorvLineEdit(content, VTYPE_NUMBER, false, AdvancedTabFile::kMinutesMaxLength);
    m_minutes->setFixedWidth(AdvancedTabFile::SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::ADVANCE_COL_2_WIDTH));
    // The range takes effect through Validate: 1 and 65535 pass, 0 and 65536 do not.
    m_minutes->SetIntRange(AdvancedTabFile::kMinutesMin, AdvancedTabFile::kMinutesMax);
    m_exceptVideo = new BorvCheckBox(content);
    m_exceptVideo->setObjectName(QStringLiteral("ExceptVideo"));
    grid->addWidget(m_logoutDesc, 0, 0, 1, 3);
    grid->addWidget(m_autoLogout, 1, 0, 1, -1);
    grid->addWidget(m_minutesLabel, 2, 0);
    grid->addWidget(m_minutes, 2, 1);
    grid->addWidget(m_exceptVideo, 3, 0, 1, -1);
    return content;
}

// Renames the items in place instead of refilling the choosers, which keeps the user's current
// selection and the item data. The items showing plain seconds need no translation.
void AdvancedTab::RetranslateUi()
{
    m_videoSet->SetTitle(StrTable::LoadStr(StrTable::options_adv_video_settings));
    m_logoutSet->SetTitle(StrTable::LoadStr(StrTable::options_adv_auto_logout));
    m_bgLabel->setText(LoadStrColon(StrTable::options_adv_bg_color));
    m_bgColor->setItemText(0, StrTable::LoadStr(StrTable::options_adv_light_gray));
    m_bgColor->setItemText(1, StrTable::LoadStr(StrTable::options_adv_black));
    m_scalingLabel->setText(LoadStrColon(StrTable::options_adv_scaling));
    m_scaling->setItemText(0, StrTable::LoadStr(StrTable::options_adv_high_performance));
    m_scaling->setItemText(1, StrTable::LoadStr(StrTable::options_adv_high_quality));
    m_scalingHint->setToolTip(StrTable::LoadStr(StrTable::options_video_scaling_hint));
    m_thumbnail->setText(StrTable::LoadStr(StrTable::options_adv_thumbnail) + QStringLiteral(" (") +
                         StrTable::LoadStr(StrTable::options_adv_sec) + QLatin1Char(')'));
    m_thumbnailDuration->setItemText(m_thumbnailDuration->count() - 1, StrTable::LoadStr(StrTable::options_adv_forever));
    m_hideMouse->SetText(StrTable::LoadStr(StrTable::options_adv_hide_mouse));
    m_playRate->setText(StrTable::LoadStr(StrTable::options_preserve_play_rate));
    m_logoutDesc->setText(StrTable::LoadStr(StrTable::options_adv_auto_logout_desc));
    m_autoLogout->setText(StrTable::LoadStr(StrTable::options_adv_enable_auto_logout));
    m_minutesLabel->setText(QStringLiteral("%1 (%2):")
                                .arg(StrTable::LoadStr(StrTable::options_adv_idle_duration),
                                     StrTable::LoadStr(StrTable::vtry_common_common_minute)));
    m_exceptVideo->setText(StrTable::LoadStr(StrTable::options_adv_except_video));
}

// Without a settings manager the controls show the defaults of AdvancedParam. Values that match no
// item clear the selection instead of picking a wrong one.
void AdvancedTab::ApplyUserSetting()
{
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    const AdvancedParam param = mgr ? mgr->GetAdvancedParam() : AdvancedParam();
    m_bgColor->SelectByData(param.videoBgColor, -1);
    m_scaling->SelectByData(param.useFFmpegScale, -1);
    m_thumbnail->setChecked(param.dispSnapshot);
    // Turns the stored one-based position into an index. With the five items, 3 gives index 2,
    // that is 15 seconds; 0 gives -1 and 6 gives 5, both outside the list, so nothing is selected.
    const int thumbIndex = param.dispDuration - 1;
    m_thumbnailDuration->setCurrentIndex(thumbIndex >= 0 && thumbIndex < m_thumbnailDuration->count() ? thumbIndex
                                                                                                      : -1);
    m_thumbnailDuration->setEnabled(param.dispSnapshot);
    m_playRate->setChecked(param.preservePlayRate);
    m_hideMouse->SetChecked(param.hideMouse);
    // Set directly because SetChecked with an unchanged value need not send a toggle.
    m_hideDuration->setEnabled(param.hideMouse);
    m_hideDuration->SelectByData(param.hideMouseDuration, -1);
    m_autoLogout->setChecked(param.autoLogoutEnable);
    m_minutes->setText(QString::number(param.autoLogoutIdleDuration));
    m_exceptVideo->setChecked(param.autoLogoutRefreshTimer);
    // Covers the case where the box already had this state, and validates the minutes just filled
    // in.
    SlotUpdateAutoLogoutEnable();
}

// Starts from the stored parameters, so members without a control on this tab keep their values
// instead of falling back to defaults.
AdvancedParam AdvancedTab::GetAdvancedParam() const
{
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    AdvancedParam param = mgr ? mgr->GetAdvancedParam() : AdvancedParam();
    param.videoBgColor = m_bgColor->GetCurrentData(0).toInt();
    param.useFFmpegScale = m_scaling->GetCurrentData(false).toBool();
    param.dispSnapshot = m_thumbnail->isChecked();
    // Without a current item this is 0, which the thumbnail reads as its middle duration.
    param.dispDuration = m_thumbnailDuration->currentIndex() + 1;
    param.preservePlayRate = m_playRate->isChecked();
    param.hideMouse = m_hideMouse->IsChecked();
    // Without a current item the stored duration stays: 0 seconds would hide the cursor at once.
    if (m_hideDuration->currentIndex() >= 0) {
        param.hideMouseDuration = m_hideDuration->GetCurrentData().toInt();
    }
    param.autoLogoutEnable = m_autoLogout->isChecked();
    // An empty or non-numeric text gives 0, which lies below the permitted minimum of 1. IsLegal
    // or FixInvalidValue should therefore run before the result is used.
    bool number = false;
    const int minutes = m_minutes->text().toInt(&number, 10);
    param.autoLogoutIdleDuration = number ? minutes : 0;
    param.autoLogoutRefreshTimer = m_exceptVideo->isChecked();
    return param;
}

// Puts back the field's last committed text when the present one fails validation; a valid edit is
// left alone.
void AdvancedTab::FixInvalidValue()
{
    if (m_minutes->Validate() != REASON_NONE) {
        m_minutes->Revert();
    }
}

bool AdvancedTab::IsLegal()
{
    // With auto logout off the minutes have no effect, so a bad number there must not block
    // saving.
    if (!m_autoLogout->isChecked()) {
        return true;
    }
    return m_minutes->Validate() == REASON_NONE;
}

// A dependent field counts only while its box is checked. Changing the hide duration from 10 to 60
// with the box off leaves the tab clean, whereas switching the box itself is a change either way.
bool AdvancedTab::IsDirty()
{
    const bool thumbnail = m_thumbnail->IsDirty() || (m_thumbnail->isChecked() && m_thumbnailDuration->IsDirty());
    const bool logout = m_autoLogout->IsDirty() ||
                        (m_autoLogout->isChecked() && (m_minutes->IsDirty() || m_exceptVideo->IsDirty()));
    const bool hide = m_hideMouse->IsDirty() || (m_hideMouse->IsChecked() && m_hideDuration->IsDirty());
    return m_bgColor->IsDirty() || m_scaling->IsDirty() || thumbnail || logout || hide || m_playRate->IsDirty();
}

// Commits the dependent fields even when their box is off; otherwise an ignored edit would show up
// as a change once the box is checked.
void AdvancedTab::CommitChange()
{
    m_bgColor->CommitChange();
    m_scaling->CommitChange();
    m_thumbnail->CommitChange();
    m_thumbnailDuration->CommitChange();
    m_playRate->CommitChange();
    m_hideMouse->CommitChange();
    m_hideDuration->CommitChange();
    m_autoLogout->CommitChange();
    m_minutes->CommitChange();
    m_exceptVideo->CommitChange();
}

QString AdvancedTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_PERSONAL_SETTINGS, QStringLiteral("options_advanced"));
}

// Keeps the minutes and the video exception usable only while auto logout is on.
void AdvancedTab::SlotUpdateAutoLogoutEnable()
{
    const bool on = m_autoLogout->isChecked();
    m_minutes->setEnabled(on);
    m_exceptVideo->setEnabled(on);
    // Run for its effect on the field, not for its result: the validation state is refreshed after
    // the enabled state changed.
    m_minutes->Validate();
}
