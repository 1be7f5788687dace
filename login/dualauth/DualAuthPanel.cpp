#include "login/dualauth/DualAuthPanel.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "login/dualauth/DualAuthInitHelper.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvStatusWidget.h"

namespace DualAuthPanelFile {

QString ProfileName(const QString &idKey, const QString &nameKey)
{
    const BorvSessionData *session = GlobalStore::GetSession();
    return Privilege::GetProfileNameWithCurLang(
        session ? session->GetIntData(idKey, 0) : 0,
        session ? session->GetStrData(nameKey, QString()) : QString());
}

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DUAL_AUTH, key);
}

}  // namespace DualAuthPanelFile

DualAuthPanel::DualAuthPanel(QWidget *parent, DualAuthInitHelper *helper) : QWidget(parent), m_helper(helper)
{
    using namespace DualAuthPanelFile;
    const int labelWidth = SkinInt(SKIN_DUAL_AUTH::AUTH_PANEL_LABEL_WIDTH);
    setFixedWidth(SkinInt(SKIN_DUAL_AUTH::AUTH_PANEL_WIDTH));

    auto *explain = new BorvElideLabel(StrTable::LoadStr(StrTable::dual_auth_explain), this);
    explain->setWordWrap(true);
    m_defaultRadio = new BorvRadioButton(
        QStringLiteral("%1 (%2)").arg(
            ProfileName(QStringLiteral("DEF_PRIV_PROFILE_ID"), QStringLiteral("DEF_PRIV_PROFILE_NAME")),
            StrTable::LoadStr(StrTable::dual_auth_default_profile)),
        this);
    m_dualRadio = new BorvRadioButton(
        QStringLiteral("%1 (%2)").arg(ProfileName(QStringLiteral("DUAL_AUTH_PRIV_PROFILE_ID"),
                                                  QStringLiteral("DUAL_AUTH_PRIV_PROFILE_NAME")),
                                      StrTable::LoadStr(StrTable::dual_auth_need_dual_auth)),
        this);
    m_defaultRadio->setChecked(true);

    auto *area = new QWidget(this);
    area->setFixedHeight(SkinInt(SKIN_DUAL_AUTH::AUTH_PANEL_CREDENTIAL_HEIGHT));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_credential = new QWidget(area);
    areaLayout->addWidget(m_credential);
    m_credential->hide();

    m_account = new BorvLineEdit(m_credential, VTYPE_NONE, false, 0);
    m_password = new BorvLineEdit(m_credential, VTYPE_NONE, true, 0);
    m_password->setEchoMode(QLineEdit::Password);
    m_time = new BorvComboBox(m_credential);
    InitTimeChoices();
    auto *accountLabel = new BorvElideLabel(
        StrTable::LoadStr(StrTable::dual_auth_supervisor_account) + QLatin1Char(':'), m_credential);
    auto *passwordLabel = new BorvElideLabel(
        StrTable::LoadStr(StrTable::vtry_common_password) + QLatin1Char(':'), m_credential);
    auto *timeLabel = new BorvElideLabel(StrTable::LoadStr(StrTable::dual_auth_auth_time), m_credential);
    auto *info = new BorvInfoIcon(m_credential);
    info->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::dual_auth_time_tip)));
    for (QWidget *w : {static_cast<QWidget *>(accountLabel), static_cast<QWidget *>(passwordLabel),
                       static_cast<QWidget *>(timeLabel), static_cast<QWidget *>(m_account),
                       static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_time)})
        w->setFixedWidth(labelWidth);
    auto *grid = new QGridLayout(m_credential);
    const int padding = SkinInt(SKIN_DUAL_AUTH::AUTH_PANEL_CREDENTIAL_LEFT_PADDING);
    grid->setContentsMargins(padding, 0, padding, 0);
    grid->setSpacing(4);
    grid->addWidget(accountLabel, 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(timeLabel, 2, 0);
    grid->addWidget(m_time, 2, 1);
    grid->addWidget(info, 2, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    m_bottomBar->AddRight(BOTTOM_BTN_OK);
    // The server's reason for a refusal is read whole: it wraps instead of being cut.
    m_bottomBar->GetStatusWidget()->SetWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::DUAL_AUTH, SKIN_DUAL_AUTH::AUTH_PANEL_MARGIN));
    layout->setSpacing(4);
    layout->addWidget(explain);
    layout->addWidget(m_defaultRadio);
    layout->addWidget(m_dualRadio);
    layout->addWidget(area);
    layout->addStretch();
    layout->addWidget(m_bottomBar);

    connect(m_dualRadio, &QAbstractButton::toggled, this, &DualAuthPanel::SlotShowInputPanel);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &DualAuthPanel::SlotOk);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this,
            &DualAuthPanel::SlotClose);
    if (m_helper) {
        connect(this, &DualAuthPanel::SigSetProfile, m_helper, &DualAuthInitHelper::SlotSetProfile);
        connect(m_helper, &DualAuthInitHelper::SigSetProfileFailed, this, &DualAuthPanel::SlotShowError);
        connect(m_helper, &DualAuthInitHelper::SigSuccess, this, &DualAuthPanel::SlotProfileSet);
    }
}

void DualAuthPanel::InitTimeChoices()
{
    m_time->addItem(QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::dual_auth_until_logout)), -1);
    const struct
    {
        int number;
        StrTable::StringID unit;
        int minutes;
    } choices[] = {{30, StrTable::vtry_common_time_minutes, 30},
                   {1, StrTable::vtry_common_time_hours, 60},
                   {3, StrTable::vtry_common_time_hours, 180},
                   {12, StrTable::vtry_common_time_hours, 720},
                   {1, StrTable::vtry_common_time_days, 1440}};
    for (const auto &choice : choices)
        m_time->addItem(QStringLiteral("%1 %2").arg(choice.number).arg(StrTable::LoadStr(choice.unit)),
                        choice.minutes);
    m_time->setCurrentIndex(2);
}

bool DualAuthPanel::IsLegal()
{
    if (m_credential->isHidden())
        return true;
    const bool account = m_account->Validate() == REASON_NONE;
    const bool password = m_password->Validate() == REASON_NONE;
    m_time->ValidateValue();
    return account && password && m_time->IsLegal();
}

void DualAuthPanel::SlotShowInputPanel(bool blVisible)
{
    m_credential->setVisible(blVisible);
}

void DualAuthPanel::SlotOk()
{
    if (!IsLegal()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_FORM_INVALID);
        return;
    }
    DualAuthSetLoginInfo info;
    info.timeout = m_time->currentData().toInt();
    if (m_dualRadio->isChecked()) {
        info.profile = QStringLiteral("dual-auth");
        info.supervisor = m_account->text();
        info.supervisorPassword = m_password->text();
    }
    emit SigMask();
    emit SigSetProfile(info);
}

void DualAuthPanel::SlotClose()
{
    // One default choice per panel: a dialog closed by Cancel comes here again when destroyed.
    if (m_profileSet || m_closed)
        return;
    m_closed = true;
    // Once closed the panel shows nothing: a refusal of this default choice goes to the
    // login controller instead.
    if (m_helper)
        disconnect(m_helper, &DualAuthInitHelper::SigSetProfileFailed, this, &DualAuthPanel::SlotShowError);
    emit SigSetProfile(DualAuthSetLoginInfo());
    emit SigClose();
}

void DualAuthPanel::SlotShowError(QString strErrorMsg)
{
    emit SigUnmask();
    m_bottomBar->SlotShowWarning(strErrorMsg, 0);
}

void DualAuthPanel::SlotProfileSet()
{
    m_profileSet = true;
    emit SigClose();
}
