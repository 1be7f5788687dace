#include "apps/camera/batch/CamBatchSingleVerify.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"

CamBatchSingleVerify::CamBatchSingleVerify()
{
    InitContent();
    setStyleSheet(
        QStringLiteral("QLabel#NamingRule{padding-left: %1px;}QLabel#CustomPrefix{padding-left: %1px;}")
            .arg(CamEditFieldStyle::DependentIndent()));
    UpdateUniqueNameList();
    SaveOriginalState();
}

void CamBatchSingleVerify::InitContent()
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
    m_ruleRadio =
        new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_centralized_apply_naming_rule), nameContent);
    m_ruleRadio->setChecked(true);
    auto *ruleLabel =
        new QLabel(CamEditFieldStyle::Label(StrTable::vtry_centralized_naming_rule), nameContent);
    ruleLabel->setObjectName(QStringLiteral("NamingRule"));
    m_rule = new BorvComboBox(nameContent);
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_model), int(RULE_MODEL));
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_prefix), int(RULE_PREFIX));
    m_rule->setCurrentIndex(0);
    auto *prefixLabel =
        new QLabel(CamEditFieldStyle::Label(StrTable::camera_batch_naming_prefix), nameContent);
    prefixLabel->setObjectName(QStringLiteral("CustomPrefix"));
    m_prefix = new BorvLineEdit(nameContent, VTYPE_NAME, false, 20);
    m_prefix->SetKbdType(KBD_TYPE_NAME);
    m_prefix->setText(QStringLiteral("prefix"));
    m_prefix->setEnabled(false);
    m_customRadio =
        new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_centralized_custom_name), nameContent);
    m_name = new BorvLineEdit(nameContent, VTYPE_NAME, false, 0);
    m_name->SetKbdType(KBD_TYPE_NAME);
    m_name->setEnabled(false);
    nameGrid->addWidget(m_ruleRadio, 0, 0, 1, 2);
    nameGrid->addWidget(ruleLabel, 1, 0);
    nameGrid->addWidget(m_rule, 1, 1);
    nameGrid->addWidget(prefixLabel, 2, 0);
    nameGrid->addWidget(m_prefix, 2, 1);
    nameGrid->addWidget(m_customRadio, 3, 0);
    nameGrid->addWidget(m_name, 3, 1);
    CamEditFieldStyle::InitFieldSet(naming, nameContent);

    layout->addWidget(auth);
    layout->addWidget(naming);
    layout->addStretch();

    connect(m_ruleRadio, &QAbstractButton::toggled, this, &CamBatchSingleVerify::SlotUpdateNamingType);
    connect(m_customRadio, &QAbstractButton::toggled, m_name, &QWidget::setEnabled);
    connect(m_prefix, &QLineEdit::textChanged, this, &CamBatchSingleVerify::SlotUpdateCustomName);
    connect(m_rule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CamBatchSingleVerify::SlotUpdateNamingType);
}

void CamBatchSingleVerify::SetCamVerifyData(CamVerifyData data)
{
    m_data = data;
    m_name->setText(m_data.name);
    UpdateUniqueNameList();
}

void CamBatchSingleVerify::SetOccupiedNameList(const QStringList &names)
{
    m_occupied = names;
    UpdateUniqueNameList();
}

void CamBatchSingleVerify::SetAutoFillNamePassword(const QString &user, const QString &password)
{
    m_user->setText(user);
    m_password->setText(password);
    SaveOriginalState();
}

void CamBatchSingleVerify::UpdateUniqueNameList()
{
    QSet<QString> names = CamBatchNaming::ServerNames(m_serverId);
    for (const QString &name : m_occupied) {
        names.insert(name);
    }
    // A verified camera's own name counts as occupied in the table: it may keep it.
    if (m_data.authState != CamVerifyData::kAuthNotVerified) {
        names.remove(m_data.name);
    }
    m_name->SetUniqueTextList(names.values(), true);
}

void CamBatchSingleVerify::UpdateCustomName(const QString &base)
{
    // Every candidate is validated by the field itself: characters, not blank, not taken. The
    // current name is validated too, so a name of the rule's form that is taken is replaced
    // at once rather than at OK.
    const QString name =
        CamBatchNaming::FindValidBatchName(base, m_name->text(), [this](const QString &candidate) {
            m_name->setText(candidate);
            return m_name->Validate() == REASON_NONE;
        });
    if (m_name->text() != name) {
        m_name->setText(name);
        m_name->Validate();
    }
}

void CamBatchSingleVerify::SlotUpdateCustomName()
{
    const int rule = m_rule->GetCurrentData(0).toInt();
    switch (rule) {
        case RULE_MODEL:
            UpdateCustomName(m_data.model);
            break;
        case RULE_PREFIX:
            if (m_prefix->Validate() != REASON_NONE) {
                return;
            }
            UpdateCustomName(m_prefix->text());
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled prefix type '%d'", rule);
            break;
    }
}

void CamBatchSingleVerify::SlotUpdateRuleEnable()
{
    const bool ruled = m_ruleRadio->isChecked();
    const bool prefixInUse = ruled && m_rule->GetCurrentData(0).toInt() == RULE_PREFIX;
    if (m_prefix->Validate() != REASON_NONE && !prefixInUse) {
        m_prefix->setText(QStringLiteral("prefix"));
    }
    m_rule->setEnabled(ruled);
    m_prefix->setEnabled(prefixInUse);
}

void CamBatchSingleVerify::SlotUpdateNamingType()
{
    SlotUpdateRuleEnable();
    SlotUpdateCustomName();
}

void CamBatchSingleVerify::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShow) {
        SlotUpdateCustomName();
        m_firstShow = false;
    }
}

bool CamBatchSingleVerify::IsLocked()
{
    if (m_name->Validate() != REASON_NONE) {
        return true;
    }
    return m_prefix->isEnabled() && !m_prefix->IsLegal();
}

void CamBatchSingleVerify::SaveState(QHash<QString, QVariant> &state)
{
    state[QStringLiteral("user")] = m_user->text();
    state[QStringLiteral("password")] = m_password->text();
    state[QStringLiteral("blRuledNaming")] = m_ruleRadio->isChecked();
    state[QStringLiteral("namingRule")] = m_rule->currentIndex();
    state[QStringLiteral("customPrefix")] = m_prefix->text();
    state[QStringLiteral("blCustomNaming")] = m_customRadio->isChecked();
}

bool CamBatchSingleVerify::IsDirty()
{
    SaveCurrentState();
    // Every key compared: the journal lines name each difference.
    bool dirty = CompareState<QString>(QStringLiteral("user"));
    dirty = CompareState<QString>(QStringLiteral("password")) || dirty;
    dirty = CompareState<bool>(QStringLiteral("blRuledNaming")) || dirty;
    dirty = CompareState<int>(QStringLiteral("namingRule")) || dirty;
    dirty = CompareState<QString>(QStringLiteral("customPrefix")) || dirty;
    dirty = CompareState<bool>(QStringLiteral("blCustomNaming")) || dirty;
    return dirty;
}

CamBatchAddHelper *CamBatchSingleVerify::GetCamAddHelper()
{
    if (!m_helper) {
        m_helper = new CamBatchAddHelper(this);
        connect(m_helper, &CamBatchAddHelper::SigBeforeCamVerify, this,
                &CamBatchSingleVerify::SigBeforeCamVerify);
        connect(m_helper, &CamBatchAddHelper::SigVerified, this, &CamBatchSingleVerify::SigVerified);
        connect(m_helper, &CamBatchAddHelper::SigVerifyFailed, this, &CamBatchSingleVerify::SigVerifyFailed);
    }
    return m_helper;
}

void CamBatchSingleVerify::VerifyCam()
{
    m_data.name = m_name->text();
    m_data.username = m_user->text();
    m_data.password = m_password->text();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Verify camera, vendor = '%s', model = '%s', ip = '%s', port = '%d', name = '%s',",
             qUtf8Printable(m_data.vendor), qUtf8Printable(m_data.model), qUtf8Printable(m_data.ip),
             m_data.port, qUtf8Printable(m_data.name));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "username = '%s', id hash = '%s'",
             qUtf8Printable(m_data.username), qUtf8Printable(m_data.tmpId));
    GetCamAddHelper()->VerifyCam({m_data});
}
