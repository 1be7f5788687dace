#pragma once
// The "Access Rule" page of a cardholder, on DoorTickListPage (the table, the modes, the ticks,
// the loading): every access rule of the server ("EnumAccessRule"), those of the cardholder's
// "acsrule_ids" ticked. While no list has arrived, or when it failed (the hint then says why),
// the page holds no change and gives back the cardholder's ids and names as loaded, so a save
// never takes every rule from the cardholder. Validate (used by the add wizard, not the editor)
// asks for one rule at least. GUI thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

#include <string>

#include "apps/door/DoorTickListPage.h"

class DoorCardholderEditRule : public DoorTickListPage
{
    Q_OBJECT
public:
    explicit DoorCardholderEditRule(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    void AccessRuleCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    QList<QPair<int, QString>> CurrentCheckedData() const { return CheckedRows(); }
    QList<QPair<std::string, QVariant>> DataList() const;

protected:
    void ListReplied(bool ok, const Json::Value &data) override;

private:
    QString m_loadedIds;
    QString m_loadedNames;
};
