#pragma once
// The first page of the archiving batch edit wizard: which settings of the base task to copy
// ("Source of Attributes - <task>"), over ArchBatchEditAttributeTable with its mode menu (edit,
// preview, collapse and expand all) and a name filter. Next stores the wizard field
// "IsAllGeneral" (every ticked setting exists for both task kinds) for the selection page and
// needs one tick. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class ArchBatchEditAttributeTable;
class BorvButtonBar;
class BorvFilterTextBar;
class BorvFootnoteLabel;
class BorvMenuButton;
class BorvTickButton;

class ArchBatchEditAttributePage : public BorvWizardPage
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
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }

public slots:
    void SlotEditMode();
    void SlotPreviewMode();

private:
    int m_taskId;
    bool m_filled = false;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    ArchBatchEditAttributeTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
