#pragma once
// The last page of the archiving batch edit wizard: the tasks that receive the chosen settings
// ("Select the Archiving Tasks to Apply"), over ArchBatchEditSelectTable with its mode menu (edit,
// preview) and a name filter. Each entry from the attribute page marks the partial ticks anew from
// the wizard field "IsAllGeneral"; Finish needs one tick. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class ArchBatchEditSelectTable;
class BorvButtonBar;
class BorvFilterTextBar;
class BorvFootnoteLabel;
class BorvMenuButton;
class BorvTickButton;

class ArchBatchEditSelectPage : public BorvWizardPage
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
    BorvFilterTextBar *m_filter = nullptr;
    ArchBatchEditSelectTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
