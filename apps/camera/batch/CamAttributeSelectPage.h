#pragma once
// The first page of the batch edit wizard ("Source of Attributes - <camera>"): the gold camera's
// settings in CamAttributeTable (loaded on the first entry, the page masked with "Loading..."
// meanwhile) under a bar with a text filter over the groups and the mode menu (edit, preview,
// collapse and expand all), and the footnote on the same-model mark. Next needs one tick;
// ExportToJson adds the attribute mask and the camera's settings. GUI thread only.

#include <json/forwards.h>

#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvFilterTextBar;
class BorvFootnoteLabel;
class BorvMenuButton;
class BorvTickButton;
class CamAttributeTable;

class CamAttributeSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamAttributeSelectPage(int camId);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void ExportToJson(Json::Value &request);

    CamAttributeTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvMenuButton *GetModeButton() const { return m_modeBtn; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }

public slots:
    void SlotMask();
    void SlotUnmask();
    void SlotUpdatePageTitle();
    void SlotEditMode();
    void SlotPreviewMode();

private:
    void InitUi();
    void InitButtonBar();
    void InitAttributeTable();
    void InitFootnote();

    bool m_firstInit = true;
    int m_camId;
    QWidget *m_content = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    CamAttributeTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
