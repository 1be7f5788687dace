#pragma once
// The form that gives found recording servers an administrator account ("Verification") and the
// names they are added under ("Server Name"). Single (the edit window): one server, a naming
// rule or a typed custom name. Not single (the batch wizard): a rule only, the custom-name field
// hidden but still validated (it holds the rule's proposal for the first server).
//
// Naming rules (the rule box's item data): -1 the server's found name as it is; 0 its model and
// "-", each special character replaced by "p", then the first free number (a server without a
// model: its found name in the model's place); 1 the prefix field's
// text and "-", then the first free number. Numbers are written with three digits ("001" ...
// "999") and without padding beyond; a number is free when the name is not among the used names,
// compared ignoring case. The used names are the existing server names less the current names
// of the form's own servers (exact comparison); names made with recording on are added, so that
// a batch, and every later run of the same form, goes on counting. GUI thread only.

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "apps/cms/CrvRecord.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButtonGroup;
class BorvComboBox;
class BorvFieldSet;
class BorvLineEdit;
class BorvRadioButton;

class AddBatchEditPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    AddBatchEditPage(QWidget *parent, const QList<CrvRecord> &records, const QStringList &usedNames, bool single);

    QString GetAccount() const;
    QString GetPasswd() const;
    QString GetCustomName() const;
    bool IsValid();
    QString GetNewCrvName(const QString &name, const QString &model, bool record);
    void AddSuffix(QString &name, bool record);
    // The rule box's current rule (-1, 0 or 1).
    int GetRule() const;
    // A model's stem for rule 0: the model and "-", each special character made "p".
    static QString ModelStem(const QString &model);

    const QStringList &GetUsedNames() const { return m_usedNames; }
    BorvLineEdit *GetUserField() const { return m_user; }
    BorvLineEdit *GetPasswordField() const { return m_password; }
    BorvLineEdit *GetPrefixField() const { return m_prefix; }
    BorvLineEdit *GetCustomNameField() const { return m_customName; }
    BorvComboBox *GetRuleBox() const { return m_rule; }
    BorvRadioButton *GetRuledRadio() const { return m_ruledRadio; }
    BorvRadioButton *GetCustomRadio() const { return m_customRadio; }

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

public slots:
    void SlotRdoRuledNameToggled(bool blRuledName);
    void SlotUpdateCustomPrefix();
    void SlotUpdateCustomName();

private:
    BorvFieldSet *InitVerification();
    BorvFieldSet *InitServerName();

    QList<CrvRecord> m_records;
    QStringList m_usedNames;
    // The used names case-folded, for the numbering.
    QSet<QString> m_taken;
    // Per case-folded stem, the number its last search ended on.
    QHash<QString, int> m_nextFree;
    bool m_single = true;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvRadioButton *m_ruledRadio = nullptr;
    BorvRadioButton *m_customRadio = nullptr;
    BorvButtonGroup *m_group = nullptr;
    BorvComboBox *m_rule = nullptr;
    BorvLineEdit *m_prefix = nullptr;
    BorvLineEdit *m_customName = nullptr;
};
