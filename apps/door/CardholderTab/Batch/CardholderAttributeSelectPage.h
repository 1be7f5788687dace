#pragma once
// The first page of the cardholder batch edit ("Source of Attributes - <name>"): the source's
// attributes (CardholderAttributeTable) under a bar with a filter text and the mode menu (edit,
// preview, collapse and expand all). Next needs one ticked attribute; ExportToJson writes
// "attrConditionMask". GUI thread only.

#include <json/forwards.h>

#include <QMap>
#include <QVariant>

#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvFilterTextBar;
class BorvMenuButton;
class BorvTickButton;
class CardholderAttributeTable;

class CardholderAttributeSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CardholderAttributeSelectPage(const QMap<int, QVariant> &roleMap);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void ExportToJson(Json::Value &params);

    CardholderAttributeTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }

public slots:
    void SlotEditMode();
    void SlotPreviewMode();
    void SlotMask();
    void SlotUnmask();

private:
    void InitUi();
    void InitButtonBar();

    QMap<int, QVariant> m_roleMap;
    QWidget *m_content = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    CardholderAttributeTable *m_table = nullptr;
};
