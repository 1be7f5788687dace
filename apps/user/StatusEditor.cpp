#include "apps/user/StatusEditor.h"

#include <QDate>
#include <QGridLayout>
#include <QVBoxLayout>

#include "strings/BorvRetranslatable.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/ServerClock.h"

StatusEditor::StatusEditor(QWidget *parent) : QWidget(parent)
{
    InitUi();
    InitSignal();
    RetranslateUi();
}

void StatusEditor::InitUi()
{
    m_disable = new BorvCheckBox(StrTable::LoadStr(StrTable::user_disable_account), this);
    m_disable->setObjectName(QStringLiteral("DisableAccount"));
    m_options = new QWidget(this);
    m_immediately = new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_common_user_disable_immediately), m_options);
    m_after = new BorvRadioButton(StrTable::LoadStr(StrTable::user_disable_after), m_options);
    m_immediately->setFixedWidth(195);
    m_after->setFixedWidth(195);
    m_date = new BorvDateField(m_options, true);
    m_date->setFixedWidth(140);
    m_group = new BorvButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_immediately, 0);
    m_group->addButton(m_after, 1);
    m_group->SetDefault(m_immediately);
    m_group->Reset();
    auto *grid = new QGridLayout(m_options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(5);
    grid->setColumnMinimumWidth(1, 260);
    grid->addWidget(m_immediately, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_after, 1, 0, Qt::AlignLeft);
    grid->addWidget(m_date, 1, 1, Qt::AlignLeft);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_disable);
    column->addWidget(m_options);
    setFixedWidth(470);
    m_revertables = {m_disable, m_group, m_date};
    m_options->setEnabled(m_disable->isChecked());
    m_date->setEnabled(m_after->isChecked());
}

void StatusEditor::InitSignal()
{
    connect(m_disable, &QAbstractButton::toggled, m_options, &QWidget::setEnabled);
    connect(m_after, &QAbstractButton::toggled, m_date, &QWidget::setEnabled);
}

void StatusEditor::RetranslateUi()
{
    RetranslateAllChildren();
    BorvRetranslatable::RetranslateQObjects(m_options->children());
}

void StatusEditor::FromData(const UserData &user)
{
    const int status = user.Status();
    m_disable->setChecked(status != 1);
    m_after->setChecked(true);
    if (status == 1 || status == 2) {
        m_immediately->setChecked(true);
    }
    const QDate date = QDate::fromString(user.ExpireDate(), UserData::EXPIRE_DATE_FORMAT);
    // Without a date, the server's today: the server disables the account on its own date.
    m_date->SetDate(date.isValid() ? date : ServerClock::Today());
    m_options->setEnabled(m_disable->isChecked());
    m_date->setEnabled(m_after->isChecked());
}

int StatusEditor::UserStatus() const
{
    if (!m_disable->isChecked()) {
        return 1;
    }
    return m_immediately->isChecked() ? 2 : 3;
}

QString StatusEditor::ExpireDate() const
{
    return m_date->GetDate().toString(UserData::EXPIRE_DATE_FORMAT);
}

void StatusEditor::Reset()
{
    for (BorvRevertable *member : m_revertables) {
        member->Reset();
    }
}

void StatusEditor::Revert()
{
    for (BorvRevertable *member : m_revertables) {
        member->Revert();
    }
}

void StatusEditor::CommitChange()
{
    for (BorvRevertable *member : m_revertables) {
        member->CommitChange();
    }
}

bool StatusEditor::IsDirty()
{
    return m_disable->IsDirty() || (m_options->isEnabled() && m_group->IsDirty()) ||
           (m_date->isEnabled() && m_date->IsDirty());
}

bool StatusEditor::IsDefault()
{
    if (!m_disable->IsDefault() || (m_options->isEnabled() && !m_group->IsDefault())) {
        return false;
    }
    return m_date->isEnabled() ? m_date->IsDefault() : true;
}
