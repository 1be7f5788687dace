#pragma once
// The timeline window's collapsible "Filter" panel: the recording-mode field (the modes whose
// recordings are drawn and played) and the event field (whole recordings, or only their event
// pieces). Two choices are kept: what the fields check now, which the bars follow at every
// toggle (TakeChecked), and what was applied when a menu closed, which the played lists and the
// playback follow (Apply). Both are kept here, so that no drawing reads a field's entries, which
// live in a menu of the main dialog. GUI thread only.

#include <QList>

#include "widget/panel/BorvPanel.h"

class FilterRecEAField;
class FilterRecModeField;

class TlFilterPanel : public BorvPanel
{
    Q_OBJECT
public:
    explicit TlFilterPanel(QWidget *parent);

    void RetranslateUi();
    // What the fields check now becomes the checked choice.
    void TakeChecked();
    // What the fields check now becomes the checked and the applied choice; false (nothing
    // applied) when it is the applied one already.
    bool Apply();
    // The stored choice (TlPlaybackRules::ReadStoredFilter's modes and events, or every mode),
    // checked and applied.
    void Restore(bool everything, const QList<int> &modes, const QList<int> &events);

    FilterRecModeField *GetRecModeField() const { return m_RecModeField; }
    FilterRecEAField *GetEvtFilterField() const { return m_EvtFilterField; }
    const QList<int> &GetSelRecModeList() const { return m_SelRecModeList; }
    const QList<int> &GetSelEvtFilterList() const { return m_SelEvtFilterList; }
    const QList<int> &GetCheckedRecModes() const { return m_CheckedRecModes; }
    // The mode is checked now, also before the menu closes.
    bool IsRecModeChecked(int mode) const { return m_CheckedRecModes.contains(mode); }
    // "Show Events Only" is applied.
    bool IsEventsOnly() const;
    // "Show All Clips" is checked now: the bars draw whole recordings.
    bool IsAllClipsChecked() const;

private:
    QWidget *m_Body = nullptr;
    FilterRecModeField *m_RecModeField = nullptr;
    FilterRecEAField *m_EvtFilterField = nullptr;
    QList<int> m_SelRecModeList;
    QList<int> m_SelEvtFilterList{0};
    QList<int> m_CheckedRecModes;
    QList<int> m_CheckedEvtFilters{0};
};
