#pragma once
// The first page of the batch edit wizard ("Source of Attributes - <camera>"), on BorvBatchPage
// (the bar, the mode menu): the gold camera's settings in CamAttributeTable (loaded on the first
// entry, the page masked with "Loading..." meanwhile) under a text filter over the groups, and
// the footnote on the same-model mark. Next needs one tick; ExportToJson adds the attribute mask
// and the camera's settings. GUI thread only.

#include <json/forwards.h>

#include "widget/batch/BorvBatchPage.h"

class BorvFilterTextBar;
class BorvFootnoteLabel;
class CamAttributeTable;

class CamAttributeSelectPage : public BorvBatchPage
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

public slots:
    void SlotUpdatePageTitle();

private:
    bool m_firstInit = true;
    int m_camId;
    BorvFilterTextBar *m_filter = nullptr;
    CamAttributeTable *m_table = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
