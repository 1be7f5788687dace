#pragma once
// The rule rows of the dual-authentication list as plain values (PlainRowsModel: a reload's old
// rows freed on a pool thread), one column, read through the roles of DualAuthRowSource (read
// only, selectable), each keeping its laid-out height. GUI thread only.

#include <QAbstractListModel>
#include <QString>

#include "widget/itemview/PlainRowsModel.h"

// A rule row of the dual-authentication list.
struct DualAuthRuleRow
{
    uint id = 0;
    uint uid = 0;
    QString photoName;
    qint64 photoTimestamp = 0;
    QString user;
    int status = 0;
    QString profileName;
    int supervisorCount = 0;
    QString schedule;
    bool enabled = false;
    // The row's height as a list lays it out at a width (-1: not measured).
    int height = -1;
    int heightWidth = -1;
};

class DualAuthRuleModel : public PlainRowsModel<DualAuthRuleRow, QAbstractListModel>
{
    Q_OBJECT
public:
    using Row = DualAuthRuleRow;

    explicit DualAuthRuleModel(QObject *parent);
    ~DualAuthRuleModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Where the row's height at width is kept (-1 until measured; a new width starts again),
    // null outside the rows. Valid until the rows change.
    int *HeightSlot(int row, int width);
};
