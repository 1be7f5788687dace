#pragma once
// The "Search" panel of the transaction history: "Source" (the server whose transactions are
// listed), "From", "To" (kept ordered), "Status" (Completed, Canceled, Incomplete), "Keyword" (at
// most 64 characters, not blank) and "Device" (the POS devices of the chosen server, checkable),
// each but the source behind an enabling check box. Parameters (the filter of every history
// request): "keywordCrvId" "", "crvId" (the chosen server; all servers and nothing chosen as 0),
// "srcType", "needMask" false, "filterDev" (the device condition is on) and "blTotalCntOnly"
// always; "filterStatus", "filterTimeFrom", "filterTimeTo", "filterKeyword" while their condition
// is on; "filterIds" (compact JSON text of [{"pos_id": n}] of the checked devices, ids as numbers)
// while the device condition is on and a device is checked. A "To" at midnight, where the list of
// times starts and stays by default, stands for the end of its day (23:59:59), so that a range
// ending on a date holds that date; a moment without UTC seconds is not sent. The committed
// parameters follow the panel only when it is applied or reset, or a server is chosen from
// outside. Device checks survive a refill for the same server (a new device starts checked); on
// another server every device starts checked. GUI thread only.

#include <QDateTime>

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvComboBox;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvLineEdit;
class BorvSrcComboBox;
class FilterCamList;
class BorvSrcInfo;

class TransHistoryFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    static constexpr int kKeywordMaxLength = 64;

    explicit TransHistoryFilter(BorvFilterButton *button);
    ~TransHistoryFilter() override;

    Json::Value GetFilterParams() const;
    Json::Value GetUiFilterParams() const;
    BorvSrcInfo GetCurSrcInfo() const;
    int GetFilterSrcType() const;
    // -1 and 0 the connected host, else that recording server (an unknown one: nothing chosen);
    // commits.
    void SetSourceCrvId(int crvId);
    void RetranslateUi() override;

    // The "filterTimeTo" seconds of a To moment: midnight stands for 23:59:59 of that day; -1 for
    // a moment without UTC seconds.
    static qint64 ToTimestamp(const QDateTime &to);
    // The "filterIds" text of device ids, in list order.
    static std::string IdsText(const QList<int> &ids);

    BorvSrcComboBox *GetSourceField() const { return m_source; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvComboBox *GetStatusField() const { return m_status; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }
    FilterCamList *GetDeviceList() const { return m_devices; }
    // Turns a condition's check box on or off (tests, galleries).
    void SetConditionOn(QWidget *field, bool on);

public slots:
    void SlotUpdateCommittedParams();
    void SlotUpdatePos();

private:
    void InitSourceComboBox();
    void InitDateTime();
    void InitStatusComboBox();
    void InitKeyword();
    void InitPosList();
    bool IsOn(QWidget *field) const;

    BorvSrcComboBox *m_source = nullptr;
    BorvComboBox *m_status = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    FilterCamList *m_devices = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
    int m_lastFilledCrvId = -2;
    bool m_unknownSource = false;
};
