#pragma once
// "Manage Labels": the labels of one event type in a table (enable box, colour chip, name) with
// Add, Edit and Delete. Editable (the analytics history) it has the "Enable" column and OK and
// Cancel, else a Close button. It never talks to the server: every change hands the whole
// working list to the label button through SigSaveLabelSetting, with the OR of the types of the
// custom labels a deletion removed. Row i always shows labels[i], kept sorted. Deleted when
// closed. GUI thread only.

#include <QList>

#include "apps/recording/RecLabel.h"
#include "widget/window/BorvWindow.h"

class BorvButton;
class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvLabelManagementDelegate;
class BorvMultiSelectTable;
class QStackedWidget;
class QStandardItemModel;

class BorvLabelManagementWindow : public BorvWindow
{
    Q_OBJECT
public:
    BorvLabelManagementWindow(QWidget *parent, const QList<RecLabel> &labels, bool editable);

    const QList<RecLabel> &GetLabels() const { return m_labels; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStackedWidget *GetStack() const { return m_stack; }
    BorvButton *GetAddButton() const { return m_add; }
    BorvButton *GetEditButton() const { return m_edit; }
    BorvButton *GetDeleteButton() const { return m_delete; }
    bool IsDirty();

signals:
    void SigSaveLabelSetting(const QList<RecLabel> &NewLabelList, int DeletedLabelFlag);

public slots:
    void SlotUpdateStatus();
    void SlotSave();
    void SlotClose();
    void SlotAdd();
    void SlotEdit();
    void SlotDelete();
    // The deletion itself, after the user said Yes.
    void SlotDeleteConfirmed();

private:
    void InitUi();
    void InitTable();
    void InitSignal();
    void InitData();
    void InsertItemToModel(int row, const RecLabel &label, bool checked);
    void InsertLabel(const RecLabel &label, bool checked);
    void RemoveItem(int row);
    void UpdateLabelEnabled();
    QList<int> SelectedRows() const;
    // The first row the table shows (a label with no text has a hidden row); -1 when none.
    int FirstShownRow() const;

    QStackedWidget *m_stack = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    BorvLabelManagementDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_add = nullptr;
    BorvButton *m_edit = nullptr;
    BorvButton *m_delete = nullptr;
    QList<RecLabel> m_labels;
    bool m_editable = false;
};
