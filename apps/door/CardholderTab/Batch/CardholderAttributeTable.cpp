/*
 * Lists a cardholder's attributes in groups, each with its present value and an Apply tick, and
 * gives the ticked ones as a list of keys. FillModel builds the tree once from the role map;
 * AddAttribute stores on each name cell the key to save under. CheckedKeys later reads these keys
 * back from the model, so the export does not depend on row order or displayed text.
 */
#include "apps/door/CardholderTab/Batch/CardholderAttributeTable.h"

#include <json/json.h>

#include <QStandardItemModel>
#include <QStringList>

#include <functional>

#include "apps/door/CardholderTab/Batch/CardholderBatchEdit.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/batch/CamAttributeTableDelegate.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"

CardholderAttributeTable::CardholderAttributeTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode,
                                                   const QMap<int, QVariant> &roleMap)
    : BorvBatchAttributeTable(parent, mode), m_roleMap(roleMap)
{
    // The model must exist before it is set on the view and filled, and the groups must be in it
    // before they can be expanded.
    MakeModel();
    setModel(m_model);
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
    SetSortingEnabled(true, kSortRole, {kApplyColumn});
    FillModel();
    SlotExpandAll();
}

QString CardholderAttributeTable::DateValue(int enableRole, int role) const
{
    // The switch decides, not the date: a day stored while its limit is off still shows as "--".
    if (!m_roleMap.value(enableRole).toBool()) {
        return QStringLiteral("--");
    }
    return DoorRules::DayText(m_roleMap.value(role).toLongLong());
}

void CardholderAttributeTable::FillModel()
{
    // A role missing from the map gives an empty text, so the attribute is still listed, with no
    // value.
    const auto text = [this](int role) { return m_roleMap.value(role).toString(); };
    QStandardItem *info =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::vtry_common_device_info)));
    AddAttribute(info, DoorCardholder::DESCRIPTION, text(DoorCardholder::DESCRIPTION));
    AddAttribute(info, DoorCardholder::DEPARTMENT, text(DoorCardholder::DEPARTMENT));
    AddAttribute(info, DoorCardholder::TITLE, text(DoorCardholder::TITLE));
    QStandardItem *credential =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::vtry_common_credential)));
    // The PIN itself never enters the model; the mask only tells that one is set, and an empty
    // value that there is none.
    AddAttribute(credential, DoorCardholder::PIN,
                 text(DoorCardholder::PIN).isEmpty() ? QString() : QString::fromLatin1(kPinMask));
    AddAttribute(credential, DoorCardholder::VALID_FROM,
                 DateValue(DoorCardholder::ENABLE_VALID_FROM, DoorCardholder::VALID_FROM));
    AddAttribute(credential, DoorCardholder::VALID_UNTIL,
                 DateValue(DoorCardholder::ENABLE_VALID_UNTIL, DoorCardholder::VALID_UNTIL));
    AddAttribute(credential, DoorCardholder::ENABLE_LONG_ACCESS_TIME,
                 StrTable::LoadStr(m_roleMap.value(DoorCardholder::ENABLE_LONG_ACCESS_TIME).toBool()
                                       ? StrTable::camera_cam_param_enable
                                       : StrTable::camera_cam_param_disable));
    QStandardItem *rules =
        m_model->itemFromIndex(AddGroup(StrTable::LoadStr(StrTable::axis_access_controller_access_rule)));
    AddAttribute(rules, DoorCardholder::ACSRULE_NAME_LIST, text(DoorCardholder::ACSRULE_NAME_LIST));
}

void CardholderAttributeTable::AddAttribute(QStandardItem *group, int role, const QString &value)
{
    // The group's children need a second column for the Apply cell next to the name.
    if (group->columnCount() < 2) {
        group->setColumnCount(2);
    }
    // The role number also serves as the enum value by which both maps are searched, one for the
    // label and one for the save key.
    const auto attr = DoorCardholder::ITEM_ROLES(role);
    const QString display = StrTable::LoadStr(CardholderBatchEdit::AttrTextMap().value(attr));
    auto *name = new QStandardItem;
    name->setEditable(false);
    name->setData(display, Qt::DisplayRole);
    name->setData(display, kSortRole);
    name->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    name->setData(CardholderBatchEdit::SaveParamMap().value(attr), kKeyRole);
    name->setData(value, CamAttributeTableDelegate::kValueRole);
    // Each attribute starts ticked, so an export without any change by the operator names all of
    // them.
    group->appendRow({name, MakeApplyCell(true, kSortRole)});
}

QStringList CardholderAttributeTable::CheckedKeys() const
{
    QStringList keys;
    // A std::function because the walk calls itself for the rows below each item; a lambda held in
    // auto could not name itself.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            walk(item);
            const QString key = item.data(kKeyRole).toString();
            // A row without a key, such as a group heading, adds nothing even when it is ticked.
            // The key sits in the name cell, the tick in the Apply cell of the same row.
            if (!key.isEmpty() &&
                m_model->index(row, kApplyColumn, parent).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                keys.append(key);
            }
        }
    };
    walk(QModelIndex());
    return keys;
}

void CardholderAttributeTable::ExportToJson(Json::Value &params)
{
    // Ticked keys "a" and "b" give "a,b"; with nothing ticked the value is an empty string, and
    // the key is still written.
    params["attrConditionMask"] = CheckedKeys().join(QLatin1Char(',')).toStdString();
}

QModelIndex CardholderAttributeTable::FindKey(const QString &key) const
{
    return FindKeyRow(kKeyRole, key);
}
