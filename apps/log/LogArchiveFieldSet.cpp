#include "apps/log/LogArchiveFieldSet.h"

#include <QGridLayout>
#include <QLocale>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/label/BorvElideLabel.h"

namespace LogArchiveFieldSetFile {

// A member that is no boolean reads as the default (an integer is no flag).
bool FlagIn(const Json::Value &object, const char *key, bool defaultValue)
{
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isBool() ? member.asBool() : defaultValue;
}

constexpr int kKeptDaysMin = 1;
constexpr int kKeptDaysMax = 1000;
constexpr int kSizeMin = 1;
constexpr int kSizeMax = 2048;
constexpr int kLabelColumnWidth = 330;
constexpr int kFieldColumnWidth = 300;
const int kNumberLimits[] = {10000, 100000, 10000000};

BorvLineEdit *NumberField(QWidget *parent, int min, int max, const QString &text)
{
    auto *field = new BorvLineEdit(parent, VTYPE_NUMBER, false, 0);
    field->SetIntRange(min, max, true);
    field->SetKbdType(KBD_TYPE_DIGITS);
    field->setText(text);
    return field;
}

int FieldNumber(const BorvLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace LogArchiveFieldSetFile

LogArchiveFieldSet::LogArchiveFieldSet(QWidget *parent, const QString &title) : BorvFieldSet(parent)
{
    using namespace LogArchiveFieldSetFile;
    SetTitle(title);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->setVerticalSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, kLabelColumnWidth);
    grid->setColumnMinimumWidth(1, kFieldColumnWidth);
    grid->setColumnStretch(2, 1);

    m_keptLabel = new BorvElideLabel(content);
    m_keptDays = NumberField(content, kKeptDaysMin, kKeptDaysMax, QStringLiteral("90"));
    m_bySize = new BorvCheckBox(content);
    m_size = NumberField(content, kSizeMin, kSizeMax, QStringLiteral("128"));
    m_byNumber = new BorvCheckBox(content);
    m_number = new BorvComboBox(content);
    for (int limit : kNumberLimits) {
        m_number->addItem(QLocale(QLocale::English).toString(limit), limit);
    }
    m_number->setCurrentIndex(0);
    grid->addWidget(m_keptLabel, 0, 0);
    grid->addWidget(m_keptDays, 0, 1);
    grid->addWidget(m_bySize, 1, 0);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(m_byNumber, 2, 0);
    grid->addWidget(m_number, 2, 1);
    m_size->setEnabled(false);
    m_number->setEnabled(false);
    connect(m_bySize, &QAbstractButton::toggled, this, &LogArchiveFieldSet::SlotCheckBySizeToggled);
    connect(m_byNumber, &QAbstractButton::toggled, m_number, &QWidget::setEnabled);
    RetranslateUi();
    InitFldset(this, content, true);
    CommitChange();
}

void LogArchiveFieldSet::RetranslateUi()
{
    m_keptLabel->setText(StrTable::LoadStr(StrTable::log_archive_keep_within) + QStringLiteral(" (") +
                         StrTable::LoadStr(StrTable::vtry_common_time_days) + QStringLiteral("):"));
    m_bySize->setText(StrTable::LoadStr(StrTable::log_archive_limit_size) + QStringLiteral(" (MB)"));
    m_byNumber->setText(StrTable::LoadStr(StrTable::log_archive_limit_number));
}

void LogArchiveFieldSet::Import(const Json::Value &cfg)
{
    m_keptDays->setText(QString::number(JsonIn(cfg, "kept_days", 1)));
    m_bySize->setChecked(LogArchiveFieldSetFile::FlagIn(cfg, "limit_by_size", false));
    m_size->setText(QString::number(JsonIn(cfg, "size_limit_mb", 1)));
    m_byNumber->setChecked(LogArchiveFieldSetFile::FlagIn(cfg, "limit_by_num", false));
    m_number->setCurrentIndex(m_number->findData(JsonIn(cfg, "num_limit", 10000)));
    m_keptDays->Validate();
    m_size->Validate();
    CommitChange();
}

Json::Value LogArchiveFieldSet::Export()
{
    using namespace LogArchiveFieldSetFile;
    Json::Value cfg(Json::objectValue);
    cfg["kept_days"] = FieldNumber(m_keptDays);
    cfg["limit_by_size"] = m_bySize->isChecked();
    cfg["size_limit_mb"] = FieldNumber(m_size);
    cfg["limit_by_num"] = m_byNumber->isChecked();
    cfg["num_limit"] = m_number->currentIndex() >= 0 ? m_number->currentData().toInt() : 0;
    Json::Value out(Json::objectValue);
    out["log_archive_cfg"] = cfg;
    return out;
}

bool LogArchiveFieldSet::IsValid()
{
    // The checks run now: a field changed since its last check is judged as it stands.
    const bool kept = m_keptDays->Validate() == REASON_NONE;
    const bool size = m_size->Validate() == REASON_NONE;
    return kept && size;
}

void LogArchiveFieldSet::SlotCheckBySizeToggled(bool blChecked)
{
    m_size->setEnabled(blChecked);
    if (!blChecked && m_size->text().isEmpty()) {
        m_size->Revert();
    }
}

QList<BorvRevertable *> LogArchiveFieldSet::Controls() const
{
    return {m_keptDays, m_bySize, m_size, m_byNumber, m_number};
}

void LogArchiveFieldSet::Revert()
{
    for (BorvRevertable *control : Controls()) {
        control->Revert();
    }
}

bool LogArchiveFieldSet::IsDirty()
{
    for (BorvRevertable *control : Controls()) {
        if (control->IsDirty()) {
            return true;
        }
    }
    return false;
}

void LogArchiveFieldSet::CommitChange()
{
    for (BorvRevertable *control : Controls()) {
        control->CommitChange();
    }
}
