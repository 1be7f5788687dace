#pragma once
// The edge recording days of the camera storage page (editor 75), as a selection menu
// (CamSelectionMenu): the fixed actions "Daily", "Weekend" and "Weekdays", a separator, then
// Sunday to Saturday. The summary is "Daily" for all seven days, "Weekend" for Sunday and Saturday
// alone, "Weekdays" for Monday to Friday alone, else the checked days' names joined by ","; with
// no day checked the menu clicks "Daily", so once built it always has a day. Export is the mask
// of the checked days (bit 0 Sunday to bit 6 Saturday); Import checks by the mask, bits above 6
// ignored, with the entries' signals on (the days to check first) and no recompute of its own. The fixed
// actions keep the pop-up open. The menu has no selection signal. A new menu reads "Daily" and exports 127.
// GUI thread only.

#include "apps/camera/editor/CamSelectionMenu.h"
#include "apps/camera/editor/edge/EdgeDayChkBtn.h"

class EdgeDayMenu : public CamSelectionMenu
{
    Q_OBJECT
public:
    explicit EdgeDayMenu(BorvTriggerButton *button);

    void AddDay(EDGE_STORAGE_DAY day, StrTable::StringID id);
    int Export() const;
    void Import(int mask);
    QList<EdgeDayChkBtn *> GetDays() const;

    // Tests on a list of days (order and repeats do not matter; an empty list fails all three).
    static bool IsEveryDay(QList<EDGE_STORAGE_DAY> days);
    static bool IsWeekend(QList<EDGE_STORAGE_DAY> days);
    static bool IsWeekday(QList<EDGE_STORAGE_DAY> days);

    BorvAction *GetEveryDayAction() const { return m_everyDay; }
    BorvAction *GetWeekendAction() const { return m_weekend; }
    BorvAction *GetWeekdayAction() const { return m_weekday; }

public slots:
    void OnEveryDayClicked();
    void OnWeekendClicked();
    void OnWeekdayClicked();
    void OnUpdateTriggerButton() { SlotUpdateTriggerButton(); }

protected:
    bool IsCounted(const BorvAction *) const override { return true; }
    bool IsListed(const BorvAction *entry) const override { return entry->isChecked(); }
    bool FixedSummary(QString &text) const override;
    QString NoneText() const override { return QString(); }
    QString AllText() const override;
    void OnEmptySummary() override;
    void EmitSelectionSignal() override {}
    QList<BorvAction *> FixedActions() const override { return {m_everyDay, m_weekend, m_weekday}; }
    void showEvent(QShowEvent *event) override;

private:
    void InitMenu();
    void RegSignal();
    QList<EDGE_STORAGE_DAY> CheckedDays() const;
    // Checks the days of the set and unchecks the others (checks first, so no step is empty).
    void CheckOnly(const QList<int> &days);

    BorvAction *m_everyDay = nullptr;
    BorvAction *m_weekend = nullptr;
    BorvAction *m_weekday = nullptr;
};
