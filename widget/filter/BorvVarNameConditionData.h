#pragma once
// A filter-condition field with a name and a value: the filter panels turn the name and the
// field's current value into a removable condition button. The field keeps its name; what its
// value is (its text, its chosen item, its date) the field says in GetConditionValue().

#include <QString>
#include <QStringList>

#include "widget/filter/BorvConditionData.h"

class BorvVarNameConditionData : public BorvConditionData
{
public:
    void SetConditionName(const QString &name);
    virtual QString GetConditionName() const;
    virtual QStringList GetConditionValue() const = 0;

private:
    QString m_conditionName;
};
