#pragma once
// The first page's content of the log settings batch-edit wizard: the log types of the server the
// Rules tab shows, grouped by log category as there, each with an "Apply" box (change this type
// on the chosen servers) and an "Enable" box (its new state; locked and cleared until "Apply" is
// ticked, and cleared again by every change of "Apply"). Every rebuild starts with nothing
// marked, whatever the server has; only "System" is open. A category chosen in the filter shows
// that category alone, expanded; "All" shows every group expanded. Preview mode locks every box
// and keeps the marks. GetSettingsJsonData gives the marked types with a type number as
// [{"VTRYLogType": n, "enable": 0|1}...] in row order. Masks its wizard page while it builds.
// GUI thread only.

#include <QMap>
#include <QModelIndex>
#include <QWidget>

#include <json/json.h>

#include "strings/BorvRetranslatable.h"

class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvComboBox;
class BorvGroupFilterModel;
class BorvMenuButton;
class BorvTable;
class BorvTickButton;
class BorvWizardPage;
class LogSettingsEditFormDelegate;
class QLabel;
class QStandardItem;
class QStandardItemModel;

class LogSettingsEditForm : public QWidget, public BorvRetranslatable
{
    Q_OBJECT
public:
    explicit LogSettingsEditForm(QWidget *parent);

    void RetranslateUi() override;
    void UpdateSettingsTable(QMap<QString, Json::Value> *records);
    Json::Value GetSettingsJsonData() const;

    // Inspection (tests, gallery).
    int GetFormMode() const { return m_mode; }
    QStandardItemModel *GetSourceModel() const { return m_model; }
    BorvGroupFilterModel *GetFilterModel() const { return m_filterModel; }
    BorvTable *GetTable() const { return m_table; }
    BorvCheckBoxHeaderView *GetHeader() const { return m_header; }
    LogSettingsEditFormDelegate *GetDelegate() const { return m_delegate; }
    BorvComboBox *GetCategFilter() const { return m_filter; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }
    QLabel *GetTipLabel() const { return m_tip; }
    const QMap<QString, Json::Value> &GetRecordMap() const { return m_records; }
    // The source row of a record key (-1 when there is none).
    int RowOf(const QString &key) const;

signals:
    void SigToggleEdit(bool blEdit);

public slots:
    void SlotSetFormMode(int Mode);
    void SlotCollapseAll();
    void SlotExpandAll();
    void SlotFilterIndexChanged();
    void SlotApplyAll(int LogicalIndex);
    void SlotApplyEvent(QModelIndex Index);

private:
    void InitUi();
    void InitButtonBar();
    void InitTable();
    void InitSignal();
    void ResetGroupsExpandStatus();
    void SetFilterGroup();
    void SetAllGroupsExpanded(bool expanded);
    void EnableEventName(const QModelIndex &index, bool applied);
    void EnableChkOfEnable(const QModelIndex &index, bool applied);

    int m_mode = 0;
    QMap<QString, Json::Value> m_records;
    QMap<int, QStandardItem *> m_groupRows;
    BorvWizardPage *m_page = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvComboBox *m_filter = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    QStandardItemModel *m_model = nullptr;
    BorvGroupFilterModel *m_filterModel = nullptr;
    LogSettingsEditFormDelegate *m_delegate = nullptr;
    QLabel *m_tip = nullptr;
};
