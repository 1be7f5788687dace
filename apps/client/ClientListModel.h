#pragma once
// The rows of the connected-clients table as plain values (PlainRowsModel: a reload's old rows,
// with the last references to their records, freed on a pool thread): six cell texts (centred,
// read only) and, on the name column, the connection id, the login's user, the client type and
// the login record. GUI thread only.

#include <QAbstractTableModel>
#include <QSharedPointer>
#include <QString>

#include "widget/itemview/PlainRowsModel.h"

class Record;

// A row of the connected-clients table.
struct ClientListRow
{
    static constexpr int kColumns = 6;
    QString texts[kColumns];
    int id = 0;
    int type = 0;
    QString user;
    QSharedPointer<Record> record;
};

class ClientListModel : public PlainRowsModel<ClientListRow, QAbstractTableModel>
{
    Q_OBJECT
public:
    static constexpr int kColumns = ClientListRow::kColumns;
    // Roles of the name column.
    static constexpr int kIdRole = Qt::UserRole + 1;
    static constexpr int kUserRole = Qt::UserRole + 2;
    static constexpr int kTypeRole = Qt::UserRole + 3;
    static constexpr int kRecordRole = Qt::UserRole + 4;

    using Row = ClientListRow;

    explicit ClientListModel(QObject *parent);
    ~ClientListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // The text of a cell (empty outside the rows).
    QString Text(int row, int column) const;

private:
    QString m_headers[kColumns];
};
