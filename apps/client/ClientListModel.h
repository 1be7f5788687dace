#pragma once
// The rows of the connected-clients table as plain values: six cell texts (centred, read only)
// and, on the name column, the connection id, the login's user, the client type and the login
// record. A reset takes the rows out in one swap: the old rows (with the last references to
// their records) are freed on a pool thread once the new rows are in (Release), so a reload of
// 10,000 rows costs the GUI thread no per-item deletes. GUI thread only.

#include <QAbstractTableModel>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>

class Record;

class ClientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    // Roles of the name column.
    static constexpr int kIdRole = Qt::UserRole + 1;
    static constexpr int kUserRole = Qt::UserRole + 2;
    static constexpr int kTypeRole = Qt::UserRole + 3;
    static constexpr int kRecordRole = Qt::UserRole + 4;

    struct Row
    {
        QString texts[kColumns];
        int id = 0;
        int type = 0;
        QString user;
        QSharedPointer<Record> record;
    };
    using Rows = QVector<Row>;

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
    // Empties the model in one reset; the old rows wait for Release.
    void Reset();
    // Appends rows at the end.
    void Append(Rows rows);
    // Frees the rows the resets took out, on a pool thread.
    void Release();
    // Where released rows go in place of the pool thread (tests; empty: the pool thread).
    static std::function<void(Rows &&)> &ReleasedRowsSink();

private:
    Rows m_rows;
    Rows m_replaced;
    QString m_headers[kColumns];
};
