#include "apps/camera/batch/CamBatchMultiVerify.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/batch/CamBatchSingleVerify.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"

CamBatchMultiVerify::CamBatchMultiVerify()
{
    InitContent();
    UpdateUniqueNameList();
}

void CamBatchMultiVerify::InitContent()
{
    auto *layout = new QVBoxLayout(this);
    CamEditFieldStyle::InitPageLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *auth = new BorvFieldSet(this);
    auth->SetTitle(StrTable::LoadStr(StrTable::vtry_centralized_verification));
    QGridLayout *authGrid = CamEditFieldStyle::NewFieldGrid(auth);
    QWidget *authContent = authGrid->parentWidget();
    m_user = new BorvLineEdit(authContent, VTYPE_NONE, true, 0);
    m_user->SetKbdType(KBD_TYPE_ALL);
    m_password = new BorvLineEdit(authContent, VTYPE_NONE, true, 0);
    m_password->SetKbdType(KBD_TYPE_ALL);
    m_password->setEchoMode(QLineEdit::Password);
    authGrid->addWidget(new QLabel(CamEditFieldStyle::Label(StrTable::camera_camera_attr_user), authContent),
                        0, 0);
    authGrid->addWidget(m_user, 0, 1);
    authGrid->addWidget(
        new QLabel(CamEditFieldStyle::Label(StrTable::camera_camera_attr_password), authContent), 1, 0);
    authGrid->addWidget(m_password, 1, 1);
    CamEditFieldStyle::InitFieldSet(auth, authContent);

    auto *naming = new BorvFieldSet(this);
    naming->SetTitle(StrTable::LoadStr(StrTable::camera_batch_camera_name));
    QGridLayout *nameGrid = CamEditFieldStyle::NewFieldGrid(naming);
    QWidget *nameContent = nameGrid->parentWidget();
    auto *ruleLabel =
        new QLabel(CamEditFieldStyle::Label(StrTable::vtry_centralized_naming_rule), nameContent);
    ruleLabel->setObjectName(QStringLiteral("NamingRule"));
    m_rule = new BorvComboBox(nameContent);
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_model),
                    int(CamBatchSingleVerify::RULE_MODEL));
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_prefix),
                    int(CamBatchSingleVerify::RULE_PREFIX));
    m_rule->setCurrentIndex(0);
    auto *prefixLabel =
        new QLabel(CamEditFieldStyle::Label(StrTable::camera_batch_naming_prefix), nameContent);
    prefixLabel->setObjectName(QStringLiteral("CustomPrefix"));
    m_prefix = new BorvLineEdit(nameContent, VTYPE_NAME, false, 20);
    m_prefix->SetKbdType(KBD_TYPE_NAME);
    m_prefix->setText(QStringLiteral("prefix"));
    m_prefix->setEnabled(false);
    nameGrid->addWidget(ruleLabel, 0, 0);
    nameGrid->addWidget(m_rule, 0, 1);
    nameGrid->addWidget(prefixLabel, 1, 0);
    nameGrid->addWidget(m_prefix, 1, 1);
    CamEditFieldStyle::InitFieldSet(naming, nameContent);

    layout->addWidget(auth);
    layout->addWidget(naming);
    layout->addStretch();
    connect(m_rule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CamBatchMultiVerify::SlotUpdateNamingType);
}

void CamBatchMultiVerify::SetServerId(const int &serverId)
{
    m_serverId = serverId;
    UpdateUniqueNameList();
}

void CamBatchMultiVerify::UpdateUniqueNameList()
{
    m_serverNames = CamBatchNaming::ServerNames(m_serverId);
}

void CamBatchMultiVerify::SetOccupiedNameList(QStringList names)
{
    m_occupied.clear();
    m_occupiedCount.clear();
    for (const QString &name : names) {
        Occupy(name);
    }
}

void CamBatchMultiVerify::Occupy(const QString &name)
{
    m_occupied << name;
    ++m_occupiedCount[name];
}

void CamBatchMultiVerify::Release(const QString &name)
{
    auto found = m_occupiedCount.find(name);
    if (found == m_occupiedCount.end()) {
        return;
    }
    m_occupied.removeOne(name);
    if (--found.value() == 0) {
        m_occupiedCount.erase(found);
    }
}

void CamBatchMultiVerify::SetAutoFillNamePassword(const QString &user, const QString &password)
{
    m_user->setText(user);
    m_password->setText(password);
}

bool CamBatchMultiVerify::IsLocked()
{
    // A prefix in use is checked as it stands (typed just before Finish, it was never left).
    if (m_prefix->isEnabled())
        m_prefix->Validate();
    return !m_prefix->IsLegal();
}

bool CamBatchMultiVerify::CheckUnique(const QString &name) const
{
    return !m_serverNames.contains(name) && !m_occupiedCount.contains(name);
}

QString CamBatchMultiVerify::FindValidBatchName(const QString &base, const QString &name) const
{
    return CamBatchNaming::FindValidBatchName(
        base, name, [this](const QString &candidate) { return CheckUnique(candidate); });
}

QString CamBatchMultiVerify::GetCamBatchName(const CamVerifyData &data) const
{
    const int rule = m_rule->GetCurrentData(0).toInt();
    switch (rule) {
        case CamBatchSingleVerify::RULE_MODEL:
            return FindValidBatchName(data.model, data.name);
        case CamBatchSingleVerify::RULE_PREFIX:
            return FindValidBatchName(m_prefix->text(), data.name);
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled prefix type '%d'", rule);
            return QString();
    }
}

void CamBatchMultiVerify::UpdateVerifyList()
{
    for (CamVerifyData &data : m_verifyList) {
        Release(data.name);
        data.username = m_user->text();
        data.password = m_password->text();
        data.name = GetCamBatchName(data);
        Occupy(data.name);
    }
}

void CamBatchMultiVerify::SlotUpdateRuleEnable()
{
    const bool prefixInUse = m_rule->GetCurrentData(0).toInt() == CamBatchSingleVerify::RULE_PREFIX;
    if (m_prefix->Validate() != REASON_NONE && !prefixInUse) {
        m_prefix->setText(QStringLiteral("prefix"));
    }
    m_prefix->setEnabled(prefixInUse);
}

void CamBatchMultiVerify::SlotUpdateNamingType()
{
    SlotUpdateRuleEnable();
}

CamBatchAddHelper *CamBatchMultiVerify::GetCamAddHelper()
{
    if (!m_helper) {
        m_helper = new CamBatchAddHelper(this);
        connect(m_helper, &CamBatchAddHelper::SigBeforeCamVerify, this,
                &CamBatchMultiVerify::SigBeforeCamVerify);
        connect(m_helper, &CamBatchAddHelper::SigVerified, this, &CamBatchMultiVerify::SigVerified);
        connect(m_helper, &CamBatchAddHelper::SigVerifyFailed, this, &CamBatchMultiVerify::SigVerifyFailed);
    }
    return m_helper;
}

void CamBatchMultiVerify::VerifyCam()
{
    UpdateVerifyList();
    GetCamAddHelper()->VerifyCam(m_verifyList);
}
