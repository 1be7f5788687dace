#pragma once
// The last page of the archiving batch edit wizard, on BorvBatchPage (the bar, the mode menu of
// edit and preview): the tasks that receive the chosen settings ("Select the Archiving Tasks to
// Apply"), over ArchBatchEditSelectTable with a name filter. Each entry from the attribute page
// marks the partial ticks anew from the wizard field "IsAllGeneral"; Finish needs one tick. GUI
// thread only.

#include <json/json.h>

#include "widget/batch/BorvBatchPage.h"

class ArchBatchEditSelectTable;
class BorvFilterTextBar;
class BorvFootnoteLabel;

class ArchBatchEditSelectPage : public BorvBatchPage
{
    Q_OBJECT
public:
    explicit ArchBatchEditSelectPage(int taskId);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void Export(Json::Value &params);

    ArchBatchEditSelectTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }

protected:
    void ApplyMode(bool preview) override;

private:
    int m_taskId;
    bool m_filled = false;
    BorvFilterTextBar *m_filter = nullptr;
    ArchBatchEditSelectTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
