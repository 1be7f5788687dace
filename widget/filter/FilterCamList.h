#pragma once
// The check list of devices (cameras, or POS devices) that history filters place as one
// condition row of a filter panel: column 0 a check box per row, column 1 the device name.
//
// Contract: the owner fills the rows (GetItemModel(): tick at the display role of column 0, keys
// at roles 257, 258 and 259 of column 0, name at the display and tooltip roles of column 1), ticks
// them and commits. The ticks are the list's value: every row ticked is the default; Revert()
// rebuilds rows and ticks from the committed copy, so a Cancel also undoes a refill. As a filter
// condition its name is the name column's caption and its values the ticked names ("None" when
// nothing is ticked); it is a device filter. Disabling the list ticks every row and makes the
// boxes inert. Sorting stays off until EnableSorting() and a click on the name caption; the
// check column never becomes the sort column. GUI thread only.

#include <QTableView>

#include <tuple>
#include <vector>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/filter/FilterCamListData.h"
#include "widget/mixin/BorvRevertable.h"

class FilterCamListDelegate;
class QStandardItemModel;

enum FILTER_CAM_LIST_ROLE : int
{
    FILTER_CAM_ROLE_FIRST_KEY = Qt::UserRole + 1,   // 257
    FILTER_CAM_ROLE_SECOND_KEY = Qt::UserRole + 2,  // 258
    FILTER_CAM_ROLE_THIRD_KEY = Qt::UserRole + 3,   // 259
};

class FilterCamList : public QTableView, public BorvRevertable, public BorvVarNameConditionData
{
    Q_OBJECT
public:
    explicit FilterCamList(QWidget *parent = nullptr);

    // The rows as the owner fills them (the model under the sort proxy once there is one).
    QStandardItemModel *GetItemModel() const { return m_itemModel; }
    void SetStringId(int id);
    void RetranslateUi();
    void EnableSorting();
    void SetAllItemChecked();
    const std::vector<FilterCamListData> &GetCommittedRows() const { return m_committed; }

    // BorvRevertable
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // BorvVarNameConditionData
    QString GetConditionName() const override;
    QStringList GetConditionValue() const override;
    bool IsDeviceFilter() const override { return true; }

    // Orderings for owners that sort their rows by name before filling: the strings compared
    // lower-cased, nothing else.
    static bool PairStrLessThan(const QPair<QString, int> &a, const QPair<QString, int> &b);
    static bool TupleStrLessThan(const std::tuple<QString, int, int> &a,
                                 const std::tuple<QString, int, int> &b);
    static bool TupleLessThan(const std::tuple<QString, int, int, int> &a,
                              const std::tuple<QString, int, int, int> &b);

public slots:
    void SlotSetSortIndicator(int logicalIndex, Qt::SortOrder order);
    void SlotClickNameSection(int logicalIndex);

protected:
    void changeEvent(QEvent *event) override;

private:
    QString StyleSheet(const QString &tail) const;
    void UpdateSortIndicatorPos();

    FilterCamListDelegate *m_delegate = nullptr;
    std::vector<FilterCamListData> m_committed;
    int m_stringId;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QStandardItemModel *m_itemModel = nullptr;
    QMetaObject::Connection m_sectionClicked;
};
