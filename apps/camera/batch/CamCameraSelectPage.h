#pragma once
// The last page of the batch edit wizard ("Select the Cameras to Apply"), on BorvBatchPage (the
// bar, the mode menu, the condition bar): the camera tree (CamSelectTable, loaded on the first
// entry, the page masked with "Loading..." meanwhile) under the filter button (its pop-up
// CamBatchEditFilter), a condition bar with one chip per applied condition ("Model", "Keyword")
// and the number of matching cameras, and the footnote on the partial-apply mark. Closing a chip
// clears its condition, closing the bar both (the bar goes once no condition is left); the pop-up
// keeps the texts. Finish needs one ticked row; ExportToJson adds "camIdList" and
// "camGrpListId". GUI thread only.

#include <json/forwards.h>

#include "widget/batch/BorvBatchPage.h"

class BorvConditionButton;
class BorvFootnoteLabel;
class CamBatchEditFilter;
class CamBatchFilterParams;
class CamSelectTable;

class CamCameraSelectPage : public BorvBatchPage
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

public slots:
    void SlotFilterUpdateParams(const CamBatchFilterParams &FilterParams);
    void SlotConditionBarClosed();
    void SlotConditionButtonClosed(BorvConditionButton *pClosedButton);

private:
    // The table narrowed by the parameters, the filter keeping them; the bar's count follows.
    void ApplyParams(const CamBatchFilterParams &params);

    int m_goldCamId;
    bool m_firstEntry = true;
    CamBatchEditFilter *m_filter = nullptr;
    CamSelectTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
