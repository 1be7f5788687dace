#pragma once
// The task table of the batch edit selection page: the row "All archiving tasks" first, then
// every archiving task but the base task and the deleted and migrating ones, in ascending id,
// each with its state icon and an Apply tick (the display value of column 1). A task of the other
// kind than the base task (one-time or scheduled) gets a partial tick when some chosen setting
// does not exist for its kind; the all-tasks row is partial when some row is.
//
// Ticking the all-tasks row ticks every row and leaves it the only row shown; unticking it (the
// only row shown) unticks every row. With no name filter set, ticking the last unticked task
// ticks the all-tasks row too. While a name filter is set the all-tasks row is hidden, and ticks
// change only the rows ticked (the hidden rows keep theirs). Export gives "taskIds" as the ids of
// the ticked rows joined with "," (the all-tasks row's -1 first). GUI thread only.

#include <json/json.h>

#include <QStringList>

#include "widget/itemview/BorvTable.h"

class BorvCheckBoxHeaderView;
class BorvTableDelegate;
class QStandardItemModel;

class ArchBatchEditSelectTable : public BorvTable
{
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kTypeRole = Qt::UserRole + 1;
    static constexpr int kIdRole = Qt::UserRole + 2;
    static constexpr int kApplyColumn = 1;

    ArchBatchEditSelectTable(QWidget *parent, const int &taskId);

    void InitContent();
    void AddAllArch();
    void AddArch(const Json::Value &task);
    static QString GetArchIconPath(int type, int id);
    // The state icon of a task record (disabled, normal or error).
    static QString IconPathOf(const Json::Value &task);
    void SetPreviewMode(bool preview);
    bool IsPreviewMode() const { return m_preview; }
    void UpdateCheckedIcon(bool allGeneral);
    void UpdateAllChecked(bool checked);
    QStringList GetCheckedArchIdList() const;
    bool IsNothingChecked() const;
    void Export(Json::Value &params);

    QStandardItemModel *GetSourceModel() const { return m_model; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    // The source row of a task id; -1 when not listed.
    int FindRow(int id) const;

public slots:
    void SlotUpdateFilter(QString strFilterText) override;

protected slots:
    void dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                     const QVector<int> &Roles = QVector<int>()) override;

protected:
    QSortFilterProxyModel *CreateProxyModel() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitModel();
    void Refilter();

    int m_taskId;
    bool m_preview = false;
    QStandardItemModel *m_model = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvTableDelegate *m_delegate = nullptr;
};
