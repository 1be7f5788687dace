#pragma once
// The last page of the cardholder batch edit ("Select the Cardholders to Apply"), on BorvBatchPage
// (the bar, the mode menu, the condition bar): every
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
#include "widget/batch/BorvBatchPage.h"

class BorvConditionButton;
class CardholderBatchEditFilter;
class CardholderBatchFilterParams;
class CardholderSelectTable;

class CardholderSelectPage : public BorvBatchPage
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

public slots:
    void SlotFilterUpdateParams(const CardholderBatchFilterParams &FilterParams);
    void SlotConditionBarClosed();
    void SlotConditionButtonClosed(BorvConditionButton *pClosedButton);
    void SlotLoadBack(const BorvWebApiStore *store, const RecordPtrList &Records);

private:
    // The table narrowed by the parameters, the filter keeping them; the bar's count follows.
    void ApplyParams(const CardholderBatchFilterParams &params);

    int m_srcCardholderId = 0;
    bool m_firstInit = true;
    QSharedPointer<BorvWebApiStore> m_store;
    CardholderBatchEditFilter *m_filter = nullptr;
    CardholderSelectTable *m_table = nullptr;
};
