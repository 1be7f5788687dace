#pragma once
// The entries of a time field. The times of a day made from a format's parts (every combination
// of the parts' values, the last part stepping first) are listed without an item apiece: a row
// keeps only which time it is, and its text ("08:30", each part zero-padded to two digits), value
// (Qt::UserRole, seconds from the start of the day) and tooltip are worked out when asked. A list
// of 144 or 1,440 entries costs nothing until a pop-up or a search reads it, and most are never
// opened.
//
// Towards the box it answers as a QStandardItemModel of the same entries: the text under
// Qt::DisplayRole and Qt::EditRole, the value under Qt::UserRole, the text as the tooltip (as
// BorvComboBox gives its entries), the flags of a new QStandardItem. Rows can be inserted, removed
// and changed as in any list model; a changed time becomes a row of stored roles, and so does an
// inserted one, which takes its first text as its tooltip. GUI thread only.

#include <QAbstractListModel>
#include <QMap>
#include <QVector>

class BorvTimeListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // One part of a time: the i-th of its values counts i * step units of unitSeconds and is
    // shown as labels[i].
    struct Part
    {
        int unitSeconds = 1;
        int step = 1;
        QVector<int> labels;
    };

    explicit BorvTimeListModel(QObject *parent = nullptr);

    // How many times the parts make (none without a part), and the text and seconds of the
    // time-th of them.
    static int TimeCount(const QVector<Part> &parts);
    static QString TimeText(const QVector<Part> &parts, int time);
    static int TimeSeconds(const QVector<Part> &parts, int time);

    // Appends the times of the parts in one insertion, leaving out those whose text sorts before
    // minimum.
    void AppendTimes(const QVector<Part> &parts, const QString &minimum);

    // Whether every row is a time (none was inserted or changed by the box or an owner).
    bool HoldsOnlyTimes() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    struct Row
    {
        // The time of the parts this row is, or -1 for a row of stored roles.
        int time = -1;
        // Whether the row has had its text, which its tooltip comes from.
        bool texted = false;
        QMap<int, QVariant> roles;
    };

    bool IsRow(const QModelIndex &index) const;
    QMap<int, QVariant> RolesOf(const Row &row) const;
    // Turns a time into a row of stored roles (before it changes), or all of them (before the
    // parts of another list are taken).
    void StoreTime(Row &row) const;
    void StoreTimes();

    QVector<Part> m_parts;
    QVector<Row> m_rows;
};
