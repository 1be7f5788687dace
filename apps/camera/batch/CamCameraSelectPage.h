#pragma once
// The last page of the batch edit wizard ("Select the Cameras to Apply"): the camera tree
// (CamSelectTable, loaded on the first entry, the page masked with "Loading..." meanwhile) under
// a bar with the filter button (its pop-up CamBatchEditFilter) and the mode menu (edit, preview,
// collapse and expand all), a condition bar with one chip per applied condition ("Model",
// "Keyword") and the number of matching cameras, and the footnote on the partial-apply mark.
// Closing a chip clears its condition, closing the bar both; the pop-up keeps the texts. Finish
// needs one ticked row; ExportToJson adds "camIdList" and "camGrpListId". GUI thread only.

#include <json/forwards.h>

#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvConditionBar;
class BorvConditionButton;
class BorvFilterButton;
class BorvFootnoteLabel;
class BorvMenuButton;
class BorvTickButton;
class CamBatchEditFilter;
class CamBatchFilterParams;
class CamSelectTable;
class QVBoxLayout;

class CamCameraSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamCameraSelectPage(int goldCamId);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void ExportToJson(Json::Value &value);

    CamSelectTable *GetTable() const { return m_table; }
    CamBatchEditFilter *GetFilter() const { return m_filter; }
    BorvFilterButton *GetFilterButton() const { return m_filterBtn; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvMenuButton *GetModeButton() const { return m_modeBtn; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }
    BorvTickButton *GetCollapseButton() const { return m_collapseBtn; }
    BorvTickButton *GetExpandButton() const { return m_expandBtn; }

public slots:
    void SlotMask();
    void SlotUnmask();
    void SlotEditMode();
    void SlotPreviewMode();
    void SlotFilterUpdateParams(const CamBatchFilterParams &FilterParams);
    void SlotConditionBarClosed();
    void SlotConditionButtonClosed(BorvConditionButton *pClosedButton);

private:
    void InitUi();
    void InitButtonBar();
    void InitConditionBar();
    void InitCameraTable();
    void InitFootnote();

    int m_goldCamId;
    bool m_firstEntry = true;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    CamBatchEditFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    CamSelectTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
