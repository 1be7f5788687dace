#pragma once
// The mode entries of a BorvMultiSelectMenu kept as data: one checkable row per mode value (its
// id and text), for a menu of thousands of entries that a BorvMultiSelectView draws row by row.
// Rows are set once as a whole; ids are looked up by hash. Programmatic ticking changes the rows
// and tells the view; the menu announces what the field must refresh. GUI thread only.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class BorvMultiSelectModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kModeRole = Qt::UserRole + 1;

    struct Entry
    {
        int mode = 0;
        QString text;
    };

    explicit BorvMultiSelectModel(QObject *parent = nullptr);

    // Every row ticked, as entries added to a menu are.
    void SetEntries(const QVector<Entry> &entries);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int GetMode(int row) const { return m_entries.at(row).mode; }
    bool IsChecked(int row) const { return m_checked.at(row) != 0; }
    // The checked rows' modes and texts, in the rows' order.
    QList<int> CheckedModes() const;
    QStringList CheckedTexts() const;
    bool IsCheckedExactly(const QSet<int> &modes) const;
    // Each returns whether a tick changed.
    bool SetRowChecked(int row, bool checked);
    bool CheckOnly(const QSet<int> &modes);
    bool CheckAll(bool checked);
    bool SetModesChecked(bool checked, const QList<int> &modes);
    bool ToggleRow(int row);

private:
    void RowsChanged(int first, int last);

    QVector<Entry> m_entries;
    QVector<char> m_checked;
    QHash<int, int> m_rowByMode;
};
