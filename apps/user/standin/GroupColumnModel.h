#pragma once
// STAND-IN: the group list's table model, least form: one row per group of the controller's
// group model with the columns "Name", "Type", "Privilege profile" and "Description", the
// group's record under role 257 of the row's first cell and its sort values (name folded,
// privilege class, id) under role 256 of the first three cells. Replaced by the model of "Users
// app lists: group list models, group information form, user list filter and sorting, user row
// delegate, delete confirmations", which keeps this name. GUI thread only.

#include <QStandardItemModel>

class GroupColumnModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_NAME = 0,
        COL_TYPE = 1,
        COL_PROFILE = 2,
        COL_DESC = 3,
        COL_COUNT = 4,
    };
    static constexpr int kSortRole = Qt::UserRole;

    explicit GroupColumnModel(QObject *parent);

    void SetGroupModel(QStandardItemModel *model) { m_groups = model; }
    void Load();
    void RetranslateUi();

private:
    QStandardItemModel *m_groups = nullptr;
};
