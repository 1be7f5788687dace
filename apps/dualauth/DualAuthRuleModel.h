#pragma once
// The rule rows of the dual-authentication list as plain values, one column, read through the
// roles of DualAuthRowSource (read only, selectable), each keeping its laid-out height. A reset takes the rows out in one swap:
// the old rows are freed on a pool thread once the new rows are in (Release), so a reload of
// 10,000 rules costs the GUI thread no per-item deletes. GUI thread only.

#include <QAbstractListModel>
#include <QString>
#include <QVector>

#include <functional>

class DualAuthRuleModel : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Row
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
    using Rows = QVector<Row>;

    explicit DualAuthRuleModel(QObject *parent);
    ~DualAuthRuleModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Where the row's height at width is kept (-1 until measured; a new width starts again),
    // null outside the rows. Valid until the rows change.
    int *HeightSlot(int row, int width);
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
};
