#pragma once
// The first page of the archiving batch edit wizard, on BorvBatchPage (the bar, the mode menu):
// which settings of the base task to copy ("Source of Attributes - <task>"), over
// ArchBatchEditAttributeTable with a name filter. Next stores the wizard field "IsAllGeneral"
// (every ticked setting exists for both task kinds) for the selection page and needs one tick.
// GUI thread only.

#include <json/json.h>

#include "widget/batch/BorvBatchPage.h"

class ArchBatchEditAttributeTable;
class BorvFilterTextBar;
class BorvFootnoteLabel;

class ArchBatchEditAttributePage : public BorvBatchPage
{
    Q_OBJECT
public:
    static constexpr const char *kAllGeneralField = "IsAllGeneral";

    explicit ArchBatchEditAttributePage(int taskId);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void Export(Json::Value &params);

    ArchBatchEditAttributeTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }

private:
    int m_taskId;
    bool m_filled = false;
    BorvFilterTextBar *m_filter = nullptr;
    ArchBatchEditAttributeTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
