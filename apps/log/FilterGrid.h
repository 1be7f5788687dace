#pragma once
// A table of tickable choices serving as one condition of a filter panel: each row a value and a
// text, the condition the set of ticked values. Revertable (the committed rows are value, text
// and tick) and a condition source (name and value texts for the condition bar's buttons). The
// analytics result filter chooses its tasks with it and sends GetValueStr.
//
// Contract: GetValueStr is the ticked values joined by "," ("-1" with none); GetConditionValue
// the ticked texts ("None" with none). IsDirty compares the row count and each row's tick with
// the committed rows, not the values or texts. Disabling the grid ticks every row. GUI thread
// only.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include <functional>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/mixin/BorvRevertable.h"

class FilterGridDelegate;
class QStandardItemModel;

struct FilterGridData
{
    int value = 0;
    QString text;
    bool checked = false;
};

class FilterGrid : public QTableView, public BorvRevertable, public BorvVarNameConditionData
{
    Q_OBJECT
public:
    // The value of a row, on column 0.
    static constexpr int kValueRole = Qt::UserRole + 1;

    explicit FilterGrid(QWidget *parent);

    void SetConditionStrId(int id);
    void SetTextColHeaderStr(const QString &text);
    void AddRow(bool checked, int value, const QString &text);
    void SetAllItemChecked();
    void SetCheckAndUncheckOther(const QList<int> &values);
    QList<int> GetValueList() const;
    QString GetValueStr() const;
    QStandardItemModel *GetModel() const { return m_model; }

    // BorvVarNameConditionData: the filter panel's condition button reads these (a plain
    // condition base would leave the button blank).
    bool IsDeviceFilter() const override { return true; }
    QString GetConditionName() const override;
    QStringList GetConditionValue() const override;

    // BorvRevertable
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    bool IsRowChecked(int row) const;
    void SetTicks(const std::function<bool(int row)> &ticked);

    QStandardItemModel *m_model = nullptr;
    int m_conditionStrId;
    QVector<FilterGridData> m_committed;
};
