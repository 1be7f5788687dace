/*
 * Holds the form that edits which transaction markers are omitted, how long the on-screen text
 * stays and what clears it, and moves those values between a device's model row and a JSON object.
 * InitItem loads the row, brings the dependent widgets into line and commits the loaded state;
 * after the user's edits Validate judges the fields and FillParams writes them out. The note icon
 * depends on the omit selection and on the parsing rule kept in m_parsingRule, so a change to
 * either ends in SlotUpdateNote. The instruction editor follows the clear method through
 * SlotUpdateInstruction.
 */
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"

#include <QGridLayout>
#include <QModelIndex>
#include <QVBoxLayout>

#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransTypedField.h"
#include "apps/transactions/Wizard/ClearMethodMultiSelectField.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"

namespace TransWizardAdvancedPageFile {

// The three marker constants are single bits, so a whole selection fits in one number: begin and
// cancel give 1 | 4 = 5. InitItem tests the same bits in stored records, so a changed value would
// change what those records mean.
constexpr int kOmitBegin = 1;
constexpr int kOmitComplete = 2;
constexpr int kOmitCancel = 4;
// Item data of the clear method combo box, not a marker bit, although it has the same value as
// kOmitComplete.
constexpr int kClearOnInstruction = 2;
constexpr int kKeepMin = 1;
constexpr int kKeepMax = 600;
constexpr int kInstructionMaxLength = 32;

QGridLayout *ContentGrid(QWidget *content)
{
    // The grid is installed on content, so each widget added to it later is reparented from the
    // page to content.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(6);
    Skin *skin = GetSkinInstance();
    grid->setColumnMinimumWidth(0, skin->GetInt(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::ADVANCED_COL_1_WIDTH));
    grid->setColumnMinimumWidth(1, skin->GetInt(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::ADVANCED_COL_2_WIDTH));
    return grid;
}

}  // namespace TransWizardAdvancedPageFile

using namespace TransWizardAdvancedPageFile;

TransWizardAdvancedPage::TransWizardAdvancedPage(QWidget *parent)
    : QWidget(parent),
      m_transFieldSet(new BorvFieldSet(this)),
      m_omitLabel(new BorvElideLabel(this)),
      m_omitField(new ClearMethodMultiSelectField(this)),
      m_noteIcon(new BorvInfoIcon(this)),
      m_osdFieldSet(new BorvFieldSet(this)),
      m_keepLabel(new BorvElideLabel(this)),
      m_clearLabel(new BorvElideLabel(this)),
      m_keepEdit(new BorvLineEdit(this, VTYPE_NUMBER, false)),
      m_clearCmb(new BorvComboBox(this)),
      m_instructionEdit(new BorvLineEdit(this, VTYPE_NONE, false)),
      m_parsingRule(QString())
{
    // The signals are connected only after this, so filling the combo box and the omit field runs
    // no slot. InitOsdSetting sets the instruction editor's first visibility itself.
    InitUi();
    RetranslateUi();
    connect(m_clearCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TransWizardAdvancedPage::SlotUpdateInstruction);
    // Only the selection has changed here, so the stored rule is passed in again to judge the icon
    // anew.
    connect(m_omitField, &BorvMultiSelectField::SigActivated, this, [this]() { SlotUpdateNote(m_parsingRule); });
}

TransWizardAdvancedPage::~TransWizardAdvancedPage() = default;

void TransWizardAdvancedPage::InitUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_transFieldSet);
    layout->addWidget(m_osdFieldSet);
    layout->addStretch();
    InitTransactionSetting();
    InitOsdSetting();
}

void TransWizardAdvancedPage::InitTransactionSetting()
{
    auto *content = new QWidget;
    QGridLayout *grid = ContentGrid(content);
    grid->addWidget(m_omitLabel, 0, 0);
    grid->addWidget(m_omitField, 0, 1);
    grid->addWidget(m_noteIcon, 0, 2);
    // The empty row 1 and the empty column 3 take the spare space, which keeps the fields together
    // at the top left.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_omitField->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_omitField->MenuAddSeparator();
    m_omitField->MenuAddMode(kOmitBegin, StrTable::transactions_adv_seg_begin);
    m_omitField->MenuAddMode(kOmitComplete, StrTable::transactions_adv_seg_complete);
    m_omitField->MenuAddMode(kOmitCancel, StrTable::transactions_adv_seg_cancel);
    m_omitField->Setup();
    // A new page omits nothing, as a record without "omit_segments" does.
    m_omitField->SetMode(QList<int>());
    m_noteIcon->hide();
    InitFldset(m_transFieldSet, content, true);
}

void TransWizardAdvancedPage::InitOsdSetting()
{
    auto *content = new QWidget;
    QGridLayout *grid = ContentGrid(content);
    grid->addWidget(m_keepLabel, 0, 0);
    grid->addWidget(m_keepEdit, 0, 1);
    grid->addWidget(m_clearLabel, 1, 0);
    grid->addWidget(m_clearCmb, 1, 1);
    grid->addWidget(m_instructionEdit, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    m_keepEdit->SetIntRange(kKeepMin, kKeepMax, true);
    TransTypedField::KeepTyped(m_keepEdit);
    m_keepEdit->setText(QStringLiteral("10"));
    // The item data 0, 1 and 2 are the values FillParams writes as "osd_clear_trigger" and
    // InitItem searches for. The items may change places, their numbers may not.
    m_clearCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_none), 0);
    m_clearCmb->addItem(StrTable::LoadStr(StrTable::transactions_adv_clear_next), 1);
    m_clearCmb->addItem(StrTable::LoadStr(StrTable::transactions_adv_clear_instruction), kClearOnInstruction);
    m_instructionEdit->SetMaxLength(kInstructionMaxLength);
    InitFldset(m_osdFieldSet, content, true);
    // The first item added becomes current and carries 0, so the instruction editor starts hidden.
    SlotUpdateInstruction();
}

void TransWizardAdvancedPage::RetranslateUi()
{
    m_transFieldSet->SetTitle(StrTable::LoadStr(StrTable::transactions_adv_trans_settings));
    m_osdFieldSet->SetTitle(StrTable::LoadStr(StrTable::transactions_adv_osd_title));
    m_omitLabel->setText(LoadStrColon(StrTable::transactions_adv_omit_text));
    m_keepLabel->setText(LoadStrColon(StrTable::transactions_adv_retain));
    m_clearLabel->setText(LoadStrColon(StrTable::transactions_adv_clear_method));
    // The instruction entry sits below the clear method, without a label of its own: a refusal
    // names it after the method it belongs to.
    m_instructionEdit->setAccessibleName(StrTable::LoadStr(StrTable::transactions_adv_clear_method));
    m_noteIcon->setToolTip(StrTable::LoadStr(StrTable::transactions_adv_regex_note));
    m_omitField->RetranslateUi();
}

void TransWizardAdvancedPage::SlotUpdateInstruction()
{
    const QVariant data = m_clearCmb->GetCurrentData();
    m_instructionEdit->setVisible(data.isValid() && data.toInt() == kClearOnInstruction);
}

void TransWizardAdvancedPage::SlotUpdateTransSetting(POS_CONNECTOR Connector)
{
    // Hiding the field set leaves the omit selection as it is, and FillParams still writes it.
    m_transFieldSet->setVisible(Connector != POS_CONNECTOR_WEBAPI);
}

void TransWizardAdvancedPage::SlotUpdateNote(const TransParsingRule &ParsingRule)
{
    m_parsingRule = ParsingRule;
    // A regular expression counts only if its own marker is omitted: with just the begin marker
    // omitted, a regular expression for the complete marker leaves the icon hidden.
    const QList<int> omitted = m_omitField->GetSelectedModes();
    const bool regex = (omitted.contains(kOmitBegin) && m_parsingRule.GetBegin().isRegExp) ||
                       (omitted.contains(kOmitComplete) && m_parsingRule.GetComplete().isRegExp) ||
                       (omitted.contains(kOmitCancel) && m_parsingRule.GetCancel().isRegExp);
    m_noteIcon->setVisible(regex);
}

void TransWizardAdvancedPage::InitItem(const QModelIndex &index)
{
    bool isNumber = false;
    // The mask is stored as text. "5" selects begin (5 & 1) and cancel (5 & 4) but not complete (5
    // & 2 is 0); text that is not a whole number selects nothing.
    const int omit = index.data(POS_IDX_OMIT_SEGMENTS).toString().toInt(&isNumber);
    QList<int> modes;
    for (int bit : {kOmitBegin, kOmitComplete, kOmitCancel}) {
        if (isNumber && (omit & bit) != 0) {
            modes.append(bit);
        }
    }
    m_omitField->SetMode(modes);
    m_keepEdit->setText(QString::number(index.data(POS_IDX_OSD_KEEP_SECONDS).toInt()));
    m_instructionEdit->setText(index.data(POS_IDX_OSD_CLEAR_TRIGGER_TEXT).toString());
    m_clearCmb->SelectByData(index.data(POS_IDX_OSD_CLEAR_TRIGGER).toInt(), -1);
    // Called directly because currentIndexChanged is not emitted when the loaded method is the one
    // already selected.
    SlotUpdateInstruction();
    m_transFieldSet->setVisible(index.data(POS_IDX_CONNECTOR).toInt() != POS_CONNECTOR_WEBAPI);
    // Has to follow SetMode above, since the icon is judged from the selected modes as well as
    // from the rule.
    SlotUpdateNote(TransParsingRule(index.data(POS_IDX_PARSING_RULE).toString()));
    // Comes after the last field is loaded, so that a freshly loaded page does not count as
    // edited.
    CommitChange();
    // A stored keep time outside its range stays as it is, marked, so that it is not saved
    // unnoticed.
    m_keepEdit->Validate();
}

void TransWizardAdvancedPage::FillParams(Json::Value &object) const
{
    int omit = 0;
    for (int mode : m_omitField->GetSelectedModes()) {
        omit |= mode;
    }
    // Written as decimal text, the form InitItem parses, while the keep time and the clear method
    // are written as numbers.
    object["omit_segments"] = std::to_string(omit);
    // Text that is not a number would become 0 here, below kKeepMin, so Validate has to pass
    // before the values are used.
    object["osd_keep_seconds"] = m_keepEdit->text().toInt();
    const QVariant clear = m_clearCmb->GetCurrentData();
    // Without a current item the value is 0, the same as for the "none" item.
    object["osd_clear_trigger"] = clear.isValid() ? clear.toInt() : 0;
    object["osd_clear_trigger_text"] = m_instructionEdit->text().toStdString();
}

QString TransWizardAdvancedPage::GetInvalidFieldName() const
{
    const QWidget *field = m_invalidField.data();
    QString text;
    if (field == m_keepEdit) {
        text = m_keepLabel->GetCompleteText();
    } else if (field == m_instructionEdit) {
        text = m_clearLabel->GetCompleteText();
    }
    // The labels end in a colon for display; a label "Name:" is reported as "Name".
    if (text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    return text;
}

bool TransWizardAdvancedPage::Validate()
{
    m_invalidField.clear();
    if (m_keepEdit->Validate() != REASON_NONE) {
        m_invalidField = m_keepEdit;
    }
    const QVariant clear = m_clearCmb->GetCurrentData();
    // The editor's Validate stands before the test of m_invalidField, so the instruction is judged
    // and marked even when the keep time was refused already. With another clear method the hidden
    // editor is not judged and cannot block saving.
    if (clear.isValid() && clear.toInt() == kClearOnInstruction && m_instructionEdit->Validate() != REASON_NONE &&
        !m_invalidField) {
        m_invalidField = m_instructionEdit;
    }
    if (!m_invalidField) {
        return true;
    }
    m_invalidField->setFocus(Qt::OtherFocusReason);
    return false;
}

void TransWizardAdvancedPage::Reset() {}

void TransWizardAdvancedPage::Revert()
{
    m_omitField->Revert();
    m_clearCmb->Revert();
    m_keepEdit->Revert();
    m_instructionEdit->Revert();
}

bool TransWizardAdvancedPage::IsDirty()
{
    if (m_omitField->IsDirty() || m_clearCmb->IsDirty() || m_keepEdit->IsDirty()) {
        return true;
    }
    const QVariant clear = m_clearCmb->GetCurrentData();
    // An edited instruction counts only while the instruction method is selected; otherwise the
    // change is in a hidden field.
    return clear.isValid() && clear.toInt() == kClearOnInstruction && m_instructionEdit->IsDirty();
}

bool TransWizardAdvancedPage::IsDefault()
{
    return false;
}

void TransWizardAdvancedPage::CommitChange()
{
    m_omitField->CommitChange();
    m_clearCmb->CommitChange();
    m_keepEdit->CommitChange();
    m_instructionEdit->CommitChange();
}
