#include "apps/user/standin/GroupColumnModel.h"

#include "apps/privilege/ProfileData.h"
#include "apps/user/GroupData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"

GroupColumnModel::GroupColumnModel(QObject *parent) : QStandardItemModel(0, COL_COUNT, parent)
{
    RetranslateUi();
}

void GroupColumnModel::RetranslateUi()
{
    setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::vtry_common_common_name),
                               StrTable::LoadStr(StrTable::vtry_common_common_type),
                               StrTable::LoadStr(StrTable::user_group_col_profile),
                               StrTable::LoadStr(StrTable::vtry_common_common_description)});
}

void GroupColumnModel::Load()
{
    removeRows(0, rowCount());
    if (!m_groups) {
        return;
    }
    const QString local = StrTable::LoadStr(StrTable::user_local_group);
    const QString directory = StrTable::LoadStr(StrTable::user_directory_group);
    for (int row = 0; row < m_groups->rowCount(); ++row) {
        const QVariant record = m_groups->index(row, 0).data(UserController::ROLE_RECORD);
        const GroupData group(record);
        const ProfileData profile(QVariantMap{{QStringLiteral("id"), group.ProfileId()},
                                              {QStringLiteral("name"), group.ProfileName()}});
        auto *name = new QStandardItem(group.Name());
        name->setData(record, UserController::ROLE_RECORD);
        name->setData(group.Name().toCaseFolded(), kSortRole);
        auto *type = new QStandardItem(group.AuthType() == 1 ? local : directory);
        type->setData(group.PrivilegeClass(), kSortRole);
        auto *profileItem = new QStandardItem(profile.Name());
        profileItem->setData(group.Id(), kSortRole);
        auto *desc = new QStandardItem(group.Desc());
        QList<QStandardItem *> items{name, type, profileItem, desc};
        for (QStandardItem *item : items) {
            item->setEditable(false);
            item->setToolTip(item->text());
        }
        appendRow(items);
    }
}
