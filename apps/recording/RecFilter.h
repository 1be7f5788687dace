#pragma once
// The filter of the recording list: a hidden widget owning a filter panel (on the list's filter
// button) whose rows narrow the list by source (the host, a recording server, all servers, a
// mounted recording or an archiving task), recording mode, lock state, bookmark text, labels,
// date range, time of day, weekdays and cameras. It produces one JSON object, the committed
// parameters, which the list lays over its "BORV.Vantory.Recording" requests and matches pushed
// recordings against. A key is present only while its row is applied (its box ticked).
//
// Contract: parameters are committed at construction, on the panel's OK, reset and closed chips,
// and by the slots below; GetFilterParams() returns the last committed set. While the
// default-parameters flag is set (at start, after the root chip is closed) the default source
// (Reset, SetSourceCrvId) is sent whatever the selector shows; a committed change clears the flag
// and emits SigConditionChange, closing the root chip sets it and emits SigClearCondition. The
// camera table is rebuilt when another source is chosen or the server's cameras change; the
// label entries when the label list changes. GUI thread only.
//
// Most windows never open their filter, so only the source selector (the source is read by the
// list at any time) is made with the filter; the panel and its other rows are made when the
// filter button is first checked, when a row getter is first called, or when the committed
// source must show as a chip. Until then every other row is unticked at its default (or reset)
// value, which is all the list reads of them; the label list, the source row's gating and a
// requested camera-table rebuild are kept and handed to the rows when they are made.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/recording/RecLabel.h"

class BorvComboBox;
class BorvConditionBar;
class BorvFilterButton;
class BorvFilterWidget;
class BorvLineEdit;
class BorvMultiSelectField;
class BorvSrcComboBox;
class BorvSrcInfo;
class DateRangeSelectField;
class DayInWeekSelectField;
class FilterCamList;
class RecModeSelectField;
class TimeInDaySelector;

class RecFilter : public QWidget
{
    Q_OBJECT
public:
    RecFilter(QWidget *parent, BorvFilterButton *button);
    ~RecFilter() override;

    Json::Value GetFilterParams() const;
    void SetConditionBtns(BorvConditionBar *bar);
    bool IsDefaultParam() const { return m_defaultParams; }
    void Reset();
    void SetSourceCrvId(int crvId, bool blockSignals);
    void UpdateSourceIndex(const QVariant &key, bool blockSignals);
    void SetKeepSrc(bool keep);
    void SetCmbSrcEnabled(bool enabled);
    BorvSrcInfo GetCurrentSrc() const;
    void RetranslateUi();

    // The parameters the rows give now (what a commit stores).
    Json::Value GetUiFilterParams() const;

    // The panel and its fields, for the list that hosts the filter and for checks; each but the
    // source selector makes the panel when it is not made yet.
    BorvFilterWidget *GetPanel();
    BorvSrcComboBox *GetSrcComboBox() const { return m_srcCmb; }
    RecModeSelectField *GetModeField();
    BorvComboBox *GetLockComboBox();
    BorvLineEdit *GetBookmarkEdit();
    BorvMultiSelectField *GetLabelField();
    DateRangeSelectField *GetDateField();
    TimeInDaySelector *GetTimeField();
    DayInWeekSelectField *GetWeekField();
    FilterCamList *GetCamList();
    bool IsPanelMade() const { return !m_panel.isNull(); }
    // Whether a row's condition is applied (its box ticked; a row without box: its editor enabled).
    bool IsRowApplied(QWidget *field) const;

    // The time-of-day range sent for a start and an end (seconds from midnight, server time):
    // UTC seconds from midnight, the start above the end when the range crosses midnight UTC.
    static QPair<qint64, qint64> DayRangeUtc(int fromSec, int toSec);

signals:
    void SigClearCondition();
    void SigConditionChange();

public slots:
    void SlotUpdateCommittedParams();
    void SlotUpdateLabelOption(const QList<RecLabel> &labels);
    void SlotUpdateCamTable();
    void SlotCrvChanged();
    void SlotMountChanged();
    void SlotClearCondition();
    void SlotSetCondition();

private:
    void InitSource();
    void MakePanel();
    void InitMode();
    void InitLock();
    void InitBookmark();
    void InitLabel();
    void InitDate();
    void InitTimeInDay();
    void InitDaysInWeek();
    void InitCamList();
    // Every row but the source back to its default, as the panel's reset does.
    void ResetRowsButSource();
    void ApplyLabelOptions();
    void RebuildCamTable(bool fromSelector);
    void FillCamTable();
    // Whether the source row yields a chip on the condition bar (the one row that may leave its
    // default before the panel is made).
    bool SourceYieldsChip() const;

    QPointer<BorvFilterButton> m_button;
    QPointer<BorvFilterWidget> m_panel;
    BorvSrcComboBox *m_srcCmb = nullptr;
    RecModeSelectField *m_modeField = nullptr;
    BorvComboBox *m_lockCmb = nullptr;
    BorvLineEdit *m_bkmEdit = nullptr;
    BorvMultiSelectField *m_labelField = nullptr;
    DateRangeSelectField *m_dateField = nullptr;
    TimeInDaySelector *m_timeField = nullptr;
    DayInWeekSelectField *m_weekField = nullptr;
    FilterCamList *m_camList = nullptr;
    Json::Value m_committed;
    int m_lastSrcIdx = -1;
    int m_defSrcKind = 0;
    int m_defSrcId = 0;
    bool m_defaultParams = true;

    // Kept for the rows while the panel is not made.
    bool m_keepSrc = false;
    bool m_everReset = false;
    bool m_camTablePending = false;
    bool m_hasLabels = false;
    // The label list came before the last reset (which then reset the label row's choice).
    bool m_labelsBeforeReset = false;
    // Refreshed label entries come checked only while the whole filter is disabled.
    bool m_labelsChecked = false;
    QList<RecLabel> m_labels;
};
