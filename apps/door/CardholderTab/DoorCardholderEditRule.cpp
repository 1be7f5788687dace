/*
 * Fills the tick list with the server's access rules and turns the ticks back into the two texts a
 * cardholder record stores. SetData keeps the loaded texts and starts the loading, the reply ends
 * in ListReplied, and DataList chooses between the ticks and the kept texts by IsLoaded.
 */
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"

#include <QStringList>

#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace DoorCardholderEditRuleFile {

// The most rules one reply may list.
constexpr int kMaxRules = 10000;

}  // namespace DoorCardholderEditRuleFile

DoorCardholderEditRule::DoorCardholderEditRule(QWidget *parent)
    : DoorTickListPage(parent, StrTable::axis_access_controller_access_rule, StrTable::smartsearch_no_item_list,
                       "EnumAccessRule")
{
}

void DoorCardholderEditRule::SetData(const QMap<int, QVariant> &roleMap)
{
    // Kept as text before loading starts, so DataList can return them unchanged while no list is
    // there.
    m_loadedIds = roleMap.value(DoorCardholder::ACSRULE_IDS).toString();
    m_loadedNames = roleMap.value(DoorCardholder::ACSRULE_NAME_LIST).toString();
    const QList<int> ids = DoorCardholderEditRules::ParseRuleIds(m_loadedIds);
    Load(QSet<int>(ids.begin(), ids.end()));
}

void DoorCardholderEditRule::AccessRuleCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    ListReplied(ok, data);
}

void DoorCardholderEditRule::ListReplied(bool ok, const Json::Value &data)
{
    using namespace DoorCardholderEditRuleFile;
    // Both branches are references to existing values, so the reply is not copied. A successful
    // reply without an array under "data" is treated as a failure too.
    const Json::Value &rules = ok ? VTRYJson::MemberOrNull(data, "data") : Json::Value::nullSingleton();
    if (!ok || !rules.isArray()) {
        // The cardholder keeps the rules it has: the page shows why it lists none and holds no change.
        ShowFailure(ok ? StrTable::LoadStr(StrTable::vtry_common_error_system) : FailureText(data));
        return;
    }
    QList<Entry> entries;
    int count = 0;
    for (const Json::Value &rule : rules) {
        // Counts entries read, including those skipped below for want of an id.
        if (++count > kMaxRules) {
            break;
        }
        const auto value = DoorAccessRule::TranslateData(rule);
        const QVariant id = value(DoorAccessRule::ID);
        // An entry without an id would otherwise turn into id 0 through toInt.
        if (id.isValid()) {
            entries.append({id.toInt(), value(DoorAccessRule::NAME).toString()});
        }
    }
    ShowList(entries);
}

QList<QPair<std::string, QVariant>> DoorCardholderEditRule::DataList() const
{
    QString ids = m_loadedIds;
    QString names = m_loadedNames;
    // Once loaded, the ticks replace the kept texts, even when none is set: both texts are then
    // empty. Ids and names are collected in one pass and so keep the same order, as in "3,7" with
    // "Day,Night".
    if (IsLoaded()) {
        QList<int> checkedIds;
        QStringList checkedNames;
        for (const auto &pair : CheckedRows()) {
            checkedIds.append(pair.first);
            checkedNames.append(pair.second);
        }
        ids = DoorCardholderEditRules::JoinIds(checkedIds);
        names = checkedNames.join(QLatin1Char(','));
    }
    return DoorCardholder::RoleDataListToStrDataList(
        {{DoorCardholder::ACSRULE_IDS, ids}, {DoorCardholder::ACSRULE_NAME_LIST, names}});
}
