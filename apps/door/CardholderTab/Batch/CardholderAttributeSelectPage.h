#pragma once
// The first page of the cardholder batch edit ("Source of Attributes - <name>"), on BorvBatchPage
// (the bar, the mode menu): the source's attributes (CardholderAttributeTable) under a filter
// text. Next needs one ticked attribute; ExportToJson writes "attrConditionMask". GUI thread only.

#include <json/forwards.h>

#include <QMap>
#include <QVariant>

#include "widget/batch/BorvBatchPage.h"

class BorvFilterTextBar;
class CardholderAttributeTable;

class CardholderAttributeSelectPage : public BorvBatchPage
{
    Q_OBJECT
public:
    explicit CardholderAttributeSelectPage(const QMap<int, QVariant> &roleMap);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void ExportToJson(Json::Value &params);

    CardholderAttributeTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }

private:
    QMap<int, QVariant> m_roleMap;
    BorvFilterTextBar *m_filter = nullptr;
    CardholderAttributeTable *m_table = nullptr;
};
