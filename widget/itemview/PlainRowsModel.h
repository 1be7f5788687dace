#pragma once
// An item model whose rows are plain values, for lists of thousands that fill by turns: a reset
// takes every row out in one swap and Append adds a turn's rows at the end; the rows taken out
// wait until Release frees them on a pool thread (once the new rows are in), so a reload costs the
// GUI thread no per-row deletes. Base is QAbstractListModel or QAbstractTableModel; the model
// above says how a row reads. GUI thread only (a row's members must be safe to free on another
// thread: shared data that counts its references atomically).

#include <QThreadPool>
#include <QVector>

#include <functional>
#include <utility>

template <typename Row, typename Base>
class PlainRowsModel : public Base
{
public:
    using Rows = QVector<Row>;

    explicit PlainRowsModel(QObject *parent) : Base(parent) {}

    // Empties the model in one reset; the old rows wait for Release.
    void Reset()
    {
        this->beginResetModel();
        if (m_replaced.isEmpty()) {
            m_replaced.swap(m_rows);
        } else {
            // A reset before the last one's rows were released: both wait.
            m_replaced.reserve(m_replaced.size() + m_rows.size());
            for (Row &row : m_rows) {
                m_replaced.append(std::move(row));
            }
            m_rows.clear();
        }
        this->endResetModel();
    }

    // Appends rows at the end.
    void Append(Rows rows)
    {
        if (rows.isEmpty()) {
            return;
        }
        this->beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
        if (m_rows.isEmpty()) {
            m_rows.swap(rows);
        } else {
            m_rows.reserve(m_rows.size() + rows.size());
            for (Row &row : rows) {
                m_rows.append(std::move(row));
            }
        }
        this->endInsertRows();
    }

    // Frees the rows the resets took out, on a pool thread.
    void Release()
    {
        if (m_replaced.isEmpty()) {
            return;
        }
        Rows replaced;
        replaced.swap(m_replaced);
        if (ReleasedRowsSink()) {
            ReleasedRowsSink()(std::move(replaced));
            return;
        }
        QThreadPool::globalInstance()->start([replaced = std::move(replaced)]() mutable { replaced.clear(); });
    }

    // Where released rows go in place of the pool thread (tests; empty: the pool thread).
    static std::function<void(Rows &&)> &ReleasedRowsSink()
    {
        static std::function<void(Rows &&)> sink;
        return sink;
    }

protected:
    Rows m_rows;

private:
    Rows m_replaced;
};
