#pragma once
// The rows of the decoder-device list: one per device of the chosen category entry, in list
// order, each answering the LMX_ITEM_ROLE roles from its device record (the display text is
// empty). The records are not copied: the model holds the list they live in (shared with the
// controller or the filter) and the position of each row's record in it, so that setting the
// rows of 10,000 devices costs one vector. GUI thread only.

#include <QAbstractListModel>
#include <QVector>

#include <json/json.h>

#include <memory>

class LumenboxListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit LumenboxListModel(QObject *parent);

    // The rows become the records of list at positions (positions outside the list are skipped).
    void SetRows(std::shared_ptr<const Json::Value> list, QVector<int> positions);
    void Clear();
    // The device record of a row (null outside the rows).
    const Json::Value &RecordAt(int row) const;
    // The position in the list of each row's record.
    const QVector<int> &GetPositions() const { return m_rows; }
    // The row of the device with this id; -1 when it has none.
    int RowOfId(int id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::shared_ptr<const Json::Value> m_list;
    QVector<int> m_rows;
};
