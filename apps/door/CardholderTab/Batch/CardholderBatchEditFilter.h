#pragma once
// The search panel of the batch edit's cardholder selection page, opened by its filter button:
// "Department", "Title" and "Access rule" (multi-select fields whose options are the distinct
// non-empty values of the loaded cardholders, a rule list split at ",") and "Keyword", each
// behind an enabling check box. A field without options cannot be ticked. "OK" commits the panel
// (an empty ticked keyword keeps it open): a field with every option chosen is unticked, as no
// condition, and SigFilterParamChanged carries the committed conditions. SetFilterParams makes
// given conditions the committed ones without a signal. Option numbers stay tied to their texts
// for the panel's life. GUI thread only.

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "widget/filter/BorvFilterWidget.h"

class BorvFilterButton;
class BorvLineEdit;
class BorvMultiSelectField;

class CardholderBatchEditFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    explicit CardholderBatchEditFilter(BorvFilterButton *button);

    const CardholderBatchFilterParams &GetFilterParams() const { return m_params; }
    void SetFilterParams(const CardholderBatchFilterParams &params);
    void SetupFilterOption(const QList<QMap<int, QVariant>> &cardholders);
    // Unticks every field whose options are all chosen.
    void CheckMultiFieldSetting();

    // The distinct non-empty values of a role, split at "," when asked (parts kept as they are).
    static QSet<QString> ParseOption(const QList<QMap<int, QVariant>> &cardholders, int role, bool split);

    BorvMultiSelectField *GetDepartmentField() const { return m_fields[0]; }
    BorvMultiSelectField *GetTitleField() const { return m_fields[1]; }
    BorvMultiSelectField *GetAccessRuleField() const { return m_fields[2]; }
    BorvLineEdit *GetKeywordEdit() const { return m_keyword; }
    // The option texts of a field by option number.
    const QStringList &GetOptions(int field) const { return m_options[qBound(0, field, 2)]; }

signals:
    void SigFilterParamChanged(CardholderBatchFilterParams params);

public slots:
    void SlotUpdateCommittedParams();

private:
    void InitUi();
    void FillField(int field, const QSet<QString> &options);
    bool IsTicked(QWidget *widget) const;
    QStringList TextsOf(int field, const QList<int> &modes) const;

    CardholderBatchFilterParams m_params;
    BorvMultiSelectField *m_fields[3] = {nullptr, nullptr, nullptr};
    QStringList m_options[3];
    BorvLineEdit *m_keyword = nullptr;
};
