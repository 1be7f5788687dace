/*
 * Shows the general preferences and translates them to and from a PreferenceParam.
 * ApplyUserSetting fills the inputs from the settings manager, and GetPreferenceParam builds the
 * parameter to store. The tab writes nothing itself: the options window does that and then calls
 * CommitChange, which sets the state that IsDirty compares with. Two couplings run through the
 * slots: the default application shows or hides the alert-panel box, and the time source does the
 * same for its hint. Resetting the desktop is handed to the owner window after a question.
 */
#include "apps/options/PreferenceTab.h"

#include <QGridLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "login/standin/LocalDevice.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/window/BorvMsgWidget.h"

namespace PreferenceTabFile {

// Item data of the time-source chooser.
constexpr int kTimeFromClient = 0;
constexpr int kTimeFromServer = 1;

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

}  // namespace PreferenceTabFile

PreferenceTab::PreferenceTab(QWidget *parent, QWidget *owner) : QWidget(parent), m_owner(owner)
{
    using PreferenceTabFile::SkinInt;
    const int fieldWidth = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LINEEDIT_FIXED_WIDTH);
    const int labelWidth = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LABEL_MIN_WIDTH);
    const int rowSpacing = SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_V_SPACING);
    const int sideMargin = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LOGIN_TAB_PADDING_LEFT_RIGHT);

    m_restore = new BorvCheckBox(this);
    m_noHelp = new BorvCheckBox(this);
    m_runDefApp = new BorvCheckBox(this);
    m_appLabel = new BorvElideLabel(this);
    m_appLabel->setMinimumWidth(labelWidth);
    m_defApp = new BorvComboBox(this);
    m_defApp->setFixedWidth(fieldWidth);
    // Matches the unticked m_runDefApp: its toggled signal fires only on a change, so the starting
    // state of both dependent inputs is set by hand.
    m_defApp->setEnabled(false);
    m_alertPanel = new BorvCheckBox(this);
    m_alertPanel->setEnabled(false);
    m_timeLabel = new BorvElideLabel(this);
    m_timeLabel->setMinimumWidth(labelWidth);
    m_timeSource = new BorvComboBox(this);
    m_timeSource->setFixedWidth(fieldWidth);
    m_timeHint = new BorvInfoIcon(this);
    m_resetLabel = new BorvElideLabel(this);
    m_resetLabel->setFixedHeight(SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LABEL_RESTORE_HEIGHT));
    m_reset = new BorvButton(this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(sideMargin, 0, sideMargin, 0);
    grid->setVerticalSpacing(rowSpacing);
    grid->setHorizontalSpacing(0);
    const int columnKeys[] = {SKIN_OPTIONS::PREFERENCE_COL_1_WIDTH, SKIN_OPTIONS::PREFERENCE_COL_2_WIDTH,
                              SKIN_OPTIONS::PREFERENCE_COL_3_WIDTH, SKIN_OPTIONS::PREFERENCE_COL_4_WIDTH};
    for (int column = 0; column < 4; ++column) {
        grid->setColumnMinimumWidth(column, SkinInt(SKIN_MODULE::OPTIONS, columnKeys[column]));
    }
    grid->setColumnStretch(4, 1);
    grid->addWidget(m_restore, 0, 0, 1, -1);
    grid->addWidget(m_noHelp, 1, 0, 1, -1);
    grid->addWidget(m_runDefApp, 2, 0, 1, -1);
    grid->addWidget(m_appLabel, 3, 1);
    grid->addWidget(m_defApp, 3, 2, 1, -1, Qt::AlignLeft);
    grid->addWidget(m_alertPanel, 4, 1, 1, -1);
    grid->addWidget(m_timeLabel, 5, 0, 1, 2);
    grid->addWidget(m_timeSource, 5, 2);
    grid->addWidget(m_timeHint, 5, 3, Qt::AlignLeft);
    grid->addWidget(m_resetLabel, 6, 0, 1, -1);
    auto *resetRow = new QHBoxLayout();
    resetRow->setContentsMargins(0, rowSpacing, 0, 0);
    resetRow->addWidget(m_reset);
    resetRow->addStretch(1);
    grid->addLayout(resetRow, 7, 0, 1, -1);
    // An empty row takes no stretch: the spacer keeps the rows at the top.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    grid->setRowStretch(8, 1);
    // The time source is chosen here only off a recorder's own local display.
    const bool showTime = !LocalDevice::IsNvr();
    m_timeLabel->setVisible(showTime);
    m_timeSource->setVisible(showTime);
    m_timeHint->setVisible(showTime);

    // Filling comes first because RetranslateUi renames items by position. The connections come
    // last, so the index change from -1 to 0 on the first added item does not reach
    // SlotTimeDisplayChanged.
    FillCombos();
    RetranslateUi();

    connect(m_runDefApp, &QAbstractButton::toggled, m_defApp, &QWidget::setEnabled);
    connect(m_runDefApp, &QAbstractButton::toggled, m_alertPanel, &QWidget::setEnabled);
    // The activated signal fires only for a choice by the user, so ApplyUserSetting sets the alert
    // panel's visibility itself; currentIndexChanged below fires for choices made in code too.
    connect(m_defApp, QOverload<int>::of(&QComboBox::activated), this, &PreferenceTab::SlotDefAppChanged);
    connect(m_reset, &QAbstractButton::clicked, this, &PreferenceTab::SlotComfirmResetDesktop);
    connect(m_timeSource, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PreferenceTab::SlotTimeDisplayChanged);
}

// This text is the only thing that tells the second live view item from the first, as both carry
// APP_LIVEVIEW. Filling, selecting, saving and the visibility test all build it here, so that
// their comparisons agree.
QString PreferenceTab::FullScreenLiveViewText() const
{
    return StrTable::LoadStr(StrTable::vtry_common_common_liveview) + QStringLiteral(" - ") +
           StrTable::LoadStr(StrTable::taskbar_full_screen);
}

void PreferenceTab::FillCombos()
{
    // The positions 0 to 4 are fixed by this order and RetranslateUi relies on them: an item
    // inserted here needs its own line there, and the ones after it renumbered.
    m_defApp->addItem(StrTable::LoadStr(StrTable::vtry_common_common_liveview), int(APP_LIVEVIEW));
    m_defApp->addItem(FullScreenLiveViewText(), int(APP_LIVEVIEW));
    m_defApp->addItem(StrTable::LoadStr(StrTable::event_event_timeline), int(APP_TIMELINE));
    m_defApp->addItem(StrTable::LoadStr(StrTable::menu_menu_recording), int(APP_EVENT));
    m_defApp->addItem(StrTable::LoadStr(StrTable::camera_ip_camera), int(APP_CAMERA));
    m_timeSource->addItem(StrTable::LoadStr(StrTable::vtry_common_from_client), PreferenceTabFile::kTimeFromClient);
    m_timeSource->addItem(StrTable::LoadStr(StrTable::vtry_centralized_from_server),
                          PreferenceTabFile::kTimeFromServer);
}

void PreferenceTab::RetranslateUi()
{
    m_restore->setText(StrTable::LoadStr(StrTable::options_pref_restore_windows));
    m_noHelp->setText(StrTable::LoadStr(StrTable::options_pref_no_help));
    m_runDefApp->setText(StrTable::LoadStr(StrTable::options_pref_run_default_app));
    m_appLabel->setText(LoadStrColon(StrTable::vtry_common_application));
    m_alertPanel->setText(StrTable::LoadStr(StrTable::options_pref_expand_alert_panel));
    m_timeLabel->setText(LoadStrColon(StrTable::options_pref_time_source));
    m_timeHint->setToolTip(StrTable::LoadStr(StrTable::options_pref_time_hint));
    m_resetLabel->setText(LoadStrColon(StrTable::options_pref_reset_label));
    m_reset->setText(StrTable::LoadStr(StrTable::options_pref_reset_button));
    m_defApp->setItemText(0, StrTable::LoadStr(StrTable::vtry_common_common_liveview));
    m_defApp->setItemText(1, FullScreenLiveViewText());
    m_defApp->setItemText(2, StrTable::LoadStr(StrTable::event_event_timeline));
    m_defApp->setItemText(3, StrTable::LoadStr(StrTable::menu_menu_recording));
    m_defApp->setItemText(4, StrTable::LoadStr(StrTable::camera_ip_camera));
    m_timeSource->setItemText(0, StrTable::LoadStr(StrTable::vtry_common_from_client));
    m_timeSource->setItemText(1, StrTable::LoadStr(StrTable::vtry_centralized_from_server));
}

void PreferenceTab::ApplyUserSetting()
{
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    const PreferenceParam param = mgr ? mgr->GetPreferenceParam() : PreferenceParam();
    const bool showHelp = mgr ? mgr->IsShowHelpAppOnLaunch() : true;
    m_restore->setChecked(param.rememberWindowState);
    // The box asks for no help, so it holds the opposite of the stored value: help shown leaves it
    // unticked.
    m_noHelp->setChecked(!showHelp);
    m_runDefApp->setChecked(param.enableDefApp);
    // Set directly as well, since toggled does not fire when the tick already had this value.
    m_defApp->setEnabled(param.enableDefApp);
    m_alertPanel->setEnabled(param.enableDefApp);
    m_alertPanel->setChecked(param.enableAlertPanel);
    // Only the live view opens with its alert panel expanded.
    const bool liveView = param.defaultApp == APP_LIVEVIEW;
    m_alertPanel->setVisible(liveView);

    QString text;
    switch (param.defaultApp) {
        case APP_TIMELINE:
            text = StrTable::LoadStr(StrTable::event_event_timeline);
            break;
        case APP_CAMERA:
            text = StrTable::LoadStr(StrTable::camera_ip_camera);
            break;
        case APP_EVENT:
            text = StrTable::LoadStr(StrTable::menu_menu_recording);
            break;
        case APP_LIVEVIEW:
            text = param.defaultAppFullScreen ? FullScreenLiveViewText()
                                              : StrTable::LoadStr(StrTable::vtry_common_common_liveview);
            break;
        default:
            text = StrTable::LoadStr(StrTable::vtry_common_common_liveview);
            break;
    }
    // Selected by text, because the data APP_LIVEVIEW would fit two items: stored together with
    // defaultAppFullScreen it gives the joined text, and so the second item.
    m_defApp->SelectByText(text, 0);
    m_timeSource->SelectByData(param.displayTimeFromClient ? PreferenceTabFile::kTimeFromClient
                                                           : PreferenceTabFile::kTimeFromServer,
                               0);
    // Called by hand because the signal stays silent when the selected index did not change.
    SlotTimeDisplayChanged(m_timeSource->currentIndex());
}

PreferenceParam PreferenceTab::GetPreferenceParam() const
{
    UserSettingMgr *mgr = UserSettingMgr::GetInstance();
    // Starting from the stored parameter keeps the values of fields that this tab does not edit.
    PreferenceParam param = mgr ? mgr->GetPreferenceParam() : PreferenceParam();
    param.rememberWindowState = m_restore->isChecked();
    param.helpOnLaunch = Json::Value(!m_noHelp->isChecked());
    param.enableDefApp = m_runDefApp->isChecked();
    param.defaultApp = static_cast<BORV_APP>(m_defApp->GetCurrentData(int(APP_LIVEVIEW)).toInt());
    param.defaultAppFullScreen = m_defApp->currentText() == FullScreenLiveViewText();
    // isHidden tells whether the box itself was hidden for another application. isVisible would
    // also be false while a different tab is in front, and a save from there would store the alert
    // panel as off.
    param.enableAlertPanel = !m_alertPanel->isHidden() && m_alertPanel->isChecked();
    param.displayTimeFromClient =
        m_timeSource->GetCurrentData(PreferenceTabFile::kTimeFromClient).toInt() == PreferenceTabFile::kTimeFromClient;
    return param;
}

bool PreferenceTab::IsTimeSourceChanged()
{
    return m_timeSource->IsDirty();
}

bool PreferenceTab::IsDirty()
{
    // These are the same six inputs as in CommitChange: one missing there would stay dirty after a
    // save, one missing here would never be saved by itself.
    return m_restore->IsDirty() || m_noHelp->IsDirty() || m_runDefApp->IsDirty() || m_alertPanel->IsDirty() ||
           m_defApp->IsDirty() || m_timeSource->IsDirty();
}

void PreferenceTab::CommitChange()
{
    m_restore->CommitChange();
    m_noHelp->CommitChange();
    m_runDefApp->CommitChange();
    m_alertPanel->CommitChange();
    m_defApp->CommitChange();
    m_timeSource->CommitChange();
}

QString PreferenceTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_PERSONAL_SETTINGS, QStringLiteral("options_others"));
}

void PreferenceTab::SlotDefAppChanged()
{
    // Hiding leaves the tick in place: going from live view to timeline and back shows the box as
    // it was, while GetPreferenceParam reads it as false in between.
    const QString shown = m_defApp->currentText();
    m_alertPanel->setVisible(shown == StrTable::LoadStr(StrTable::vtry_common_common_liveview) ||
                             shown == FullScreenLiveViewText());
}

void PreferenceTab::SlotComfirmResetDesktop()
{
    // The question belongs to the whole window; without an owner this tab stands in.
    QWidget *parent = m_owner ? m_owner.data() : this;
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(StrTable::options_pref_reset_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    // The question is answered later, so the handler holds a guarded pointer: if the owner is
    // destroyed first, Yes does nothing.
    QPointer<QWidget> owner = m_owner;
    connect(box, &BorvMsgWidget::SigYesClicked, this, [owner] {
        if (owner) {
            // The owner is known only as a QWidget, so the slot is found by name at run time;
            // OptionsWidget declares it under public slots, which this lookup needs.
            QMetaObject::invokeMethod(owner.data(), "SlotResetDesktop", Qt::DirectConnection);
        }
    });
}

void PreferenceTab::SlotTimeDisplayChanged(int)
{
    // ApplyUserSetting and the signal both come here on a recorder too, so the device test is
    // repeated; without it the hint would appear beside a hidden chooser.
    m_timeHint->setVisible(!LocalDevice::IsNvr() &&
                           m_timeSource->GetCurrentData().toInt() != PreferenceTabFile::kTimeFromServer);
}
