#pragma once
// The last page of the cardholder batch edit ("Select the Cardholders to Apply"): every
// cardholder of the window's server but the source one, loaded once on the first entry (the
// wizard masked with "Loading..." meanwhile), in the selection table under a bar with the search
// button (its panel CardholderBatchEditFilter, options built from the loaded cardholders) and the
// mode menu (edit, preview, collapse and expand all), and a condition bar with one chip per
// condition in use and the number of cardholders shown. Closing a chip clears its condition,
// closing the bar all of them. Finish needs one ticked cardholder; ExportToJson writes
// "applyCardHolderIdList". A failed load leaves the table empty. GUI thread only.

#include <json/forwards.h>

#include <QMap>
#include <QSharedPointer>
#include <QVariant>

#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvWizardPage.h"

class BorvButtonBar;
class BorvConditionBar;
class BorvConditionButton;
class BorvFilterButton;
class BorvMenuButton;
class BorvTickButton;
class CardholderBatchEditFilter;
class CardholderBatchFilterParams;
class CardholderSelectTable;
class QVBoxLayout;

class CardholderSelectPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit CardholderSelectPage(const QMap<int, QVariant> &map);

    int NextId() override;
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void ExportToJson(Json::Value &request);
    QSharedPointer<BorvWebApiStore> GetStore();

    CardholderSelectTable *GetTable() const { return m_table; }
    CardholderBatchEditFilter *GetFilter() const { return m_filter; }
    BorvFilterButton *GetFilterButton() const { return m_filterBtn; }
    BorvConditionBar *GetConditionBar() const { return m_conditionBar; }
    BorvMenuButton *GetModeButton() const { return m_modeBtn; }
    BorvTickButton *GetEditButton() const { return m_editBtn; }
    BorvTickButton *GetPreviewButton() const { return m_previewBtn; }

public slots:
    void SlotMask();
    void SlotUnmask();
    void SlotEditMode();
    void SlotPreviewMode();
    void SlotFilterUpdateParams(const CardholderBatchFilterParams &FilterParams);
    void SlotConditionBarClosed();
    void SlotConditionButtonClosed(BorvConditionButton *pClosedButton);
    void SlotLoadBack(const BorvWebApiStore *store, const RecordPtrList &Records);

private:
    void InitUi();
    void InitButtonBar();
    void ShowConditionBar();

    int m_srcCardholderId = 0;
    bool m_firstInit = true;
    QSharedPointer<BorvWebApiStore> m_store;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvButtonBar *m_bar = nullptr;
    BorvMenuButton *m_modeBtn = nullptr;
    BorvTickButton *m_editBtn = nullptr;
    BorvTickButton *m_previewBtn = nullptr;
    BorvTickButton *m_collapseBtn = nullptr;
    BorvTickButton *m_expandBtn = nullptr;
    BorvFilterButton *m_filterBtn = nullptr;
    CardholderBatchEditFilter *m_filter = nullptr;
    BorvConditionBar *m_conditionBar = nullptr;
    CardholderSelectTable *m_table = nullptr;
};
