#pragma once
// The settings of the cardholder batch edit's search panel, passed by value between the panel,
// the selection page, the selection table and its proxy model: four conditions (department,
// title, access rule, keyword), each with its use flag; the first three hold the texts and the
// numbers of the options chosen, the keyword its text. A new record uses no condition. Two
// records are equal when they use the same conditions and, for each condition in use only, hold
// the same option numbers (the texts are never compared) or, for the keyword, the same text.
// Plain value, any thread.

#include <QList>
#include <QString>
#include <QStringList>

class CardholderBatchFilterParams
{
public:
    virtual ~CardholderBatchFilterParams() = default;

    // True when no condition is in use.
    bool IsNoFilter() const;
    // Clears the four use flags; the options and the keyword stay.
    void ResetUseFlags();
    bool operator==(const CardholderBatchFilterParams &other) const;
    bool operator!=(const CardholderBatchFilterParams &other) const { return !(*this == other); }

    bool blUseDepartment = false;
    QStringList DepartmentList;
    QList<int> DepartmentModes;
    bool blUseTitle = false;
    QStringList TitleList;
    QList<int> TitleModes;
    bool blUseAccessRule = false;
    QStringList AccessRuleList;
    QList<int> AccessRuleModes;
    bool blUseKeyword = false;
    QString strKeyword;
};
