#pragma once
// Page 0 of the verify wizard: the candidate cameras (the batch search's, through its filter
// parameters) in a search table showing the check column, brand, model and address, with a
// filter bar; the hint "No cameras were found" when the filter leaves no row. Next needs a
// ticked camera; it hands the ticked cameras that have not passed verification to the wizard's
// field "CamVerifyList". GUI thread only.

#include <QList>

#include "player/camera/CamSearchFilterParams.h"
#include "player/camera/CamVerifyData.h"
#include "widget/window/BorvWizardPage.h"

class BorvFilterTextBar;
class BorvHintPanel;
class CamBatchSearchTable;
class QStackedLayout;

class CamMultiSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CamMultiSelectPage(CamSearchFilterParams params);

    void SetCamVerifyList(QList<CamVerifyData> list);
    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    CamBatchSearchTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    bool IsHintShown() const;

public slots:
    void SlotUpdateStackLayout();

private:
    CamSearchFilterParams m_params;
    CamBatchSearchTable *m_table = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    BorvHintPanel *m_empty = nullptr;
    QStackedLayout *m_stack = nullptr;
};
