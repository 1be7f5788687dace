/*
 * Lets the operator tick which attributes of one cardholder a batch edit applies. The role map
 * given at construction supplies both the name in the title and the values in the table. Ticks are
 * kept by the table alone: ValidatePage asks it whether there are some, and ExportToJson lets it
 * write them.
 */
#include "apps/door/CardholderTab/Batch/CardholderAttributeSelectPage.h"

#include <json/json.h>

#include <QVBoxLayout>

#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"
#include "apps/door/DoorCardholder.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"

CardholderAttributeSelectPage::CardholderAttributeSelectPage(const QMap<int, QVariant> &roleMap)
    : BorvBatchPage(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::camera_attribute_source),
                                                  roleMap.value(DoorCardholder::NAME).toString()),
                    true),
      m_roleMap(roleMap)
{
    m_filter = new BorvFilterTextBar(Bar());
    PlaceFilter(m_filter);
    // Reads m_roleMap, which the initializer list has already filled.
    m_table = new CardholderAttributeTable(Content(), CardholderAttributeTable::MODE_EDIT, m_roleMap);
    SetTable(m_table);
    m_table->SetFilterTextBar(m_filter, StrTable::LoadStr(StrTable::camera_no_attribute_available));
    Layout()->addWidget(Bar());
    Layout()->addWidget(m_table, 1);
    SetPageContent(Content());
}

int CardholderAttributeSelectPage::NextId()
{
    // The next step is fixed, whatever is ticked here.
    return 1;
}

WIZARD_VALIDATE_RESULT CardholderAttributeSelectPage::ValidatePage()
{
    // The table is passed along with the result of its check, so the refusal can be tied to it.
    return RefuseUnticked(m_table, m_table->IsNothingChecked(), StrTable::camera_batch_no_sel_attribute_tip);
}

void CardholderAttributeSelectPage::ExportToJson(Json::Value &params)
{
    m_table->ExportToJson(params);
}
