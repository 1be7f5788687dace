#include "apps/cms/AddBatchEditPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"

namespace AddBatchEditPage_ {

// The characters a name-type field refuses; the blank and "-" are allowed.
const QString &SpecialChars()
{
    static const QString kChars = QStringLiteral("\\{}|^[]?=:+/*()$!.\"#%&',;<>@`~");
    return kChars;
}

constexpr int kRuleDefault = -1;
constexpr int kRuleModel = 0;
constexpr int kRulePrefix = 1;

}  // namespace AddBatchEditPage_

AddBatchEditPage::AddBatchEditPage(QWidget *parent, const QList<CrvRecord> &records, const QStringList &usedNames,
                                   bool single)
    : QWidget(parent), m_records(records), m_usedNames(usedNames), m_single(single)
{
    setFocusPolicy(Qt::ClickFocus);
    for (const CrvRecord &record : m_records) {
        m_usedNames.removeAll(record.name);
    }
    for (const QString &used : m_usedNames) {
        m_taken.insert(used.toCaseFolded());
    }
    BorvFieldSet *verification = InitVerification();
    BorvFieldSet *serverName = InitServerName();
    SlotRdoRuledNameToggled(true);
    SlotUpdateCustomName();
    connect(m_ruledRadio, &QAbstractButton::toggled, this, &AddBatchEditPage::SlotRdoRuledNameToggled);
    connect(m_rule, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddBatchEditPage::SlotUpdateCustomPrefix);
    connect(m_prefix, &QLineEdit::textChanged, this, &AddBatchEditPage::SlotUpdateCustomName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(verification);
    layout->addWidget(serverName);
    layout->addStretch();
}

BorvFieldSet *AddBatchEditPage::InitVerification()
{
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::vtry_centralized_verification));
    auto *panel = new QWidget(set);
    auto *grid = new QGridLayout(panel);
    grid->setColumnMinimumWidth(0, 274);
    grid->setColumnMinimumWidth(1, 300);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnStretch(2, 1);
    m_user = new BorvLineEdit(panel, VTYPE_NONE, false);
    m_user->SetMaxLength(64);
    m_user->setText(QStringLiteral("admin"));
    m_password = new BorvLineEdit(panel, VTYPE_NONE, true);
    m_password->SetMaxLength(127);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::cms_user_name), panel), 0, 0);
    grid->addWidget(m_user, 0, 1);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::camera_camera_attr_password), panel), 1, 0);
    grid->addWidget(m_password, 1, 1);
    InitFldset(set, panel, true);
    return set;
}

BorvFieldSet *AddBatchEditPage::InitServerName()
{
    auto *set = new BorvFieldSet(this);
    set->SetTitle(StrTable::LoadStr(StrTable::vtry_common_server_name));
    auto *panel = new QWidget(set);
    auto *grid = new QGridLayout(panel);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 250);
    grid->setColumnMinimumWidth(2, 300);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnStretch(3, 1);
    m_ruledRadio = new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_centralized_apply_naming_rule), panel);
    m_customRadio = new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_centralized_custom_name), panel);
    m_group = new BorvButtonGroup(this);
    m_group->addButton(m_ruledRadio);
    m_group->addButton(m_customRadio);
    m_group->SetDefault(m_ruledRadio);
    m_ruledRadio->setChecked(true);
    m_rule = new BorvComboBox(panel);
    QString defaultName = StrTable::LoadStr(StrTable::cms_naming_default);
    defaultName.replace(QStringLiteral("_CORVALE_"), QStringLiteral("Corvale"));
    m_rule->addItem(defaultName, AddBatchEditPage_::kRuleDefault);
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_model), AddBatchEditPage_::kRuleModel);
    m_rule->addItem(StrTable::LoadStr(StrTable::camera_batch_naming_rule_prefix), AddBatchEditPage_::kRulePrefix);
    m_rule->setCurrentIndex(0);
    m_prefix = new BorvLineEdit(panel, VTYPE_NAME, true);
    m_prefix->SetMaxLength(20);
    m_prefix->setText(QStringLiteral("prefix"));
    m_prefix->setEnabled(false);
    m_customName = new BorvLineEdit(panel, VTYPE_NAME, true);
    m_customName->SetMaxLength(32);
    // The names given, not those a run records: the hidden field of the wizard keeps the proposal
    // made before a run, which must not make the next Finish invalid.
    m_customName->SetUniqueTextList(m_usedNames, false);
    auto *ruleLabel = new QLabel(LoadStrColon(StrTable::vtry_centralized_naming_rule), panel);
    auto *prefixLabel = new QLabel(LoadStrColon(StrTable::camera_batch_naming_prefix), panel);
    if (m_single) {
        m_customRadio->setText(LoadStrColon(StrTable::vtry_centralized_custom_name));
        grid->addWidget(m_ruledRadio, 0, 0, 1, 4);
        grid->addWidget(ruleLabel, 1, 1);
        grid->addWidget(m_rule, 1, 2);
        grid->addWidget(prefixLabel, 2, 1);
        grid->addWidget(m_prefix, 2, 2);
        grid->addWidget(m_customRadio, 3, 0, 1, 2);
        grid->addWidget(m_customName, 3, 2);
    } else {
        m_ruledRadio->hide();
        m_customRadio->hide();
        m_customName->hide();
        grid->addWidget(ruleLabel, 0, 0, 1, 2);
        grid->addWidget(m_rule, 0, 2);
        grid->addWidget(prefixLabel, 1, 0, 1, 2);
        grid->addWidget(m_prefix, 1, 2);
    }
    InitFldset(set, panel, true);
    return set;
}

QString AddBatchEditPage::GetAccount() const
{
    return m_user->text();
}

QString AddBatchEditPage::GetPasswd() const
{
    return m_password->text();
}

QString AddBatchEditPage::GetCustomName() const
{
    return m_customName->text();
}

int AddBatchEditPage::GetRule() const
{
    const QVariant data = m_rule->currentData();
    return data.isValid() ? data.toInt() : -2;
}

void AddBatchEditPage::SlotUpdateCustomPrefix()
{
    m_prefix->setText(QStringLiteral("prefix"));
    m_prefix->setEnabled(GetRule() == AddBatchEditPage_::kRulePrefix && m_rule->isEnabled());
    SlotUpdateCustomName();
}

void AddBatchEditPage::SlotRdoRuledNameToggled(bool blRuledName)
{
    SlotUpdateCustomPrefix();
    m_rule->setEnabled(blRuledName);
    m_customName->setEnabled(!blRuledName);
    if (GetRule() == AddBatchEditPage_::kRulePrefix) {
        m_prefix->setEnabled(blRuledName);
    }
}

void AddBatchEditPage::SlotUpdateCustomName()
{
    if (m_records.isEmpty()) {
        return;
    }
    const CrvRecord &first = m_records.first();
    m_customName->setText(GetNewCrvName(first.hostName, first.crvModel, false));
}

bool AddBatchEditPage::IsValid()
{
    // Each field shows its own state, so every one is validated.
    const bool user = m_user->Validate() == 0;
    const bool custom = m_customName->Validate() == 0;
    const bool prefix = m_prefix->Validate() == 0;
    const bool password = m_password->Validate() == 0;
    return user && custom && prefix && password && m_user->IsLegal() && m_customName->IsLegal() &&
           m_prefix->IsLegal() && m_password->IsLegal();
}

QString AddBatchEditPage::ModelStem(const QString &model)
{
    QString stem = model + QLatin1Char('-');
    for (QChar &c : stem) {
        if (AddBatchEditPage_::SpecialChars().contains(c)) {
            c = QLatin1Char('p');
        }
    }
    return stem;
}

QString AddBatchEditPage::GetNewCrvName(const QString &name, const QString &model, bool record)
{
    QString result;
    switch (GetRule()) {
        case AddBatchEditPage_::kRuleDefault:
            return name;
        case AddBatchEditPage_::kRuleModel:
            // A server that reports no model is numbered under its found name, not as "-001".
            result = ModelStem(model.trimmed().isEmpty() ? name.trimmed() : model);
            break;
        case AddBatchEditPage_::kRulePrefix:
            result = m_prefix->text() + QLatin1Char('-');
            break;
        default:
            return QString();
    }
    AddSuffix(result, record);
    return result;
}

void AddBatchEditPage::AddSuffix(QString &name, bool record)
{
    // Names are only ever added to the used ones, so a stem's first free number never goes
    // down: the search starts where the last one for that stem ended.
    const QString stem = name.toCaseFolded();
    int n = qMax(1, m_nextFree.value(stem, 1));
    for (;; ++n) {
        // Three digits up to 999, the plain number beyond.
        const QString candidate = name + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!m_taken.contains(candidate.toCaseFolded())) {
            name = candidate;
            break;
        }
    }
    m_nextFree.insert(stem, n);
    if (record) {
        m_usedNames.append(name);
        m_taken.insert(name.toCaseFolded());
    }
}
