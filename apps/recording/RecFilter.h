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

#include <QList>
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

    // The panel and its fields, for the list that hosts the filter and for checks.
    BorvFilterWidget *GetPanel() const { return m_panel; }
    BorvSrcComboBox *GetSrcComboBox() const { return m_srcCmb; }
    RecModeSelectField *GetModeField() const { return m_modeField; }
    BorvComboBox *GetLockComboBox() const { return m_lockCmb; }
    BorvLineEdit *GetBookmarkEdit() const { return m_bkmEdit; }
    BorvMultiSelectField *GetLabelField() const { return m_labelField; }
    DateRangeSelectField *GetDateField() const { return m_dateField; }
    TimeInDaySelector *GetTimeField() const { return m_timeField; }
    DayInWeekSelectField *GetWeekField() const { return m_weekField; }
    FilterCamList *GetCamList() const { return m_camList; }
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
    void InitFilter(BorvFilterButton *button);
    void InitSource();
    void InitMode();
    void InitLock();
    void InitBookmark();
    void InitLabel();
    void InitDate();
    void InitTimeInDay();
    void InitDaysInWeek();
    void InitCamList();
    void RebuildCamTable(bool fromSelector);

    BorvFilterWidget *m_panel = nullptr;
    BorvSrcComboBox *m_srcCmb = nullptr;
    RecModeSelectField *m_modeField = nullptr;
    BorvComboBox *m_lockCmb = nullptr;
    BorvLineEdit *m_bkmEdit = nullptr;
    BorvMultiSelectField *m_labelField = nullptr;
    DateRangeSelectField *m_dateField = nullptr;
    TimeInDaySelector *m_timeField = nullptr;
    DayInWeekSelectField *m_weekField = nullptr;
    FilterCamList *m_camList = nullptr;
    int m_lastSrcIdx = -1;
    int m_defSrcKind = 0;
    int m_defSrcId = 0;
    bool m_defaultParams = true;
};
