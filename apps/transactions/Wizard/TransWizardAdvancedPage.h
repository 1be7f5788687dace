#pragma once
// The advanced page of a POS device: which of the start, end and cancel markers are left out of
// the text shown on live view ("omit_segments"), how long that text stays (1 to 600 seconds) and
// what clears it (nothing, the next transaction or an instruction text of at most 32
// characters). An information icon warns while an omitted marker is a regular expression (the
// text then shows only once the transaction is complete). A stored keep time outside 1 to 600
// is shown as it is and marked invalid on loading, never clamped; Validate refuses it and keeps
// the first refused field (GetInvalidField, named by GetInvalidFieldName) with the focus.
// GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "storeutil/TransParsingRule.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class ClearMethodMultiSelectField;
class QModelIndex;

class TransWizardAdvancedPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    explicit TransWizardAdvancedPage(QWidget *parent = nullptr);
    ~TransWizardAdvancedPage() override;

    void InitItem(const QModelIndex &index);
    void FillParams(Json::Value &object) const;
    bool Validate();
    // The name the editor's pages share for Validate.
    bool ValidateValue() { return Validate(); }
    QWidget *GetInvalidField() const { return m_invalidField; }
    QString GetInvalidFieldName() const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    BorvFieldSet *GetTransSettingFieldSet() const { return m_transFieldSet; }
    ClearMethodMultiSelectField *GetOmitField() const { return m_omitField; }
    BorvInfoIcon *GetNoteIcon() const { return m_noteIcon; }
    BorvLineEdit *GetKeepEdit() const { return m_keepEdit; }
    BorvComboBox *GetClearMethodCmb() const { return m_clearCmb; }
    BorvLineEdit *GetInstructionEdit() const { return m_instructionEdit; }

public slots:
    void SlotUpdateInstruction();
    void SlotUpdateTransSetting(POS_CONNECTOR Connector);
    void SlotUpdateNote(const TransParsingRule &ParsingRule);

private:
    void InitUi();
    void InitTransactionSetting();
    void InitOsdSetting();
    void RetranslateUi();

    BorvFieldSet *m_transFieldSet;
    BorvElideLabel *m_omitLabel;
    ClearMethodMultiSelectField *m_omitField;
    BorvInfoIcon *m_noteIcon;
    BorvFieldSet *m_osdFieldSet;
    BorvElideLabel *m_keepLabel;
    BorvElideLabel *m_clearLabel;
    BorvLineEdit *m_keepEdit;
    BorvComboBox *m_clearCmb;
    BorvLineEdit *m_instructionEdit;
    TransParsingRule m_parsingRule;
    QPointer<QWidget> m_invalidField;
};
