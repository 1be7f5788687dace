#pragma once
// The "Search" panel of the I/O module history: "Source" (the server whose history is listed),
// "I/O Port" (modules and ports, IOModulePortSelectPanel), "Event" (Activated, Deactivated),
// "From", "To" (kept ordered) and "Keyword", each but the source behind an enabling check box.
// Committed parameters (the filter of every history request): "crvId" and "srcType" always (-2
// and 0 with nothing chosen); "ioModuleIds" and "port" (checked visible choices, decimal, joined
// by ","), "eventType" (1,3 for Activated, 2,4 for Deactivated, in that order), "from", "to" (UTC
// seconds) and "keyword" while their condition is on. They follow the panel only when it is
// applied or reset. A change of the server list clears the filtered view (SigFilterClear). GUI
// thread only.

#include <QList>

#include <json/json.h>

#include "widget/filter/BorvFilterWidget.h"

class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvLineEdit;
class BorvMultiSelectField;
class BorvSrcComboBox;
class IOModulePortSelectPanel;

class IOModuleHistoryFilter : public BorvFilterWidget
{
    Q_OBJECT
public:
    explicit IOModuleHistoryFilter(BorvFilterButton *button);
    ~IOModuleHistoryFilter() override;

    Json::Value GetFilterParams() const;
    Json::Value GetUiFilterParams() const;
    QString GetEventParam() const;
    // The "eventType" text of the checked event modes (0 Activated, 1 Deactivated).
    static QString EventParam(const QList<int> &modes);
    // Chooses the source of a server: -1 and 0 the host, else that recording server (an unknown
    // one gives "crvId" -2); commits.
    void SetSourceCrvId(int id);
    void RetranslateUi() override;

    BorvSrcComboBox *GetSourceField() const { return m_source; }
    IOModulePortSelectPanel *GetPortPanel() const { return m_ports; }
    BorvMultiSelectField *GetEventField() const { return m_event; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }
    // Turns a condition's check box on or off (tests, galleries).
    void SetConditionOn(QWidget *field, bool on);

public slots:
    void SlotUpdateCommittedParams();

private:
    void InitSource();
    void InitPort();
    void InitEvent();
    void InitDate();
    void InitKeyword();
    bool IsOn(QWidget *field) const;

    BorvSrcComboBox *m_source = nullptr;
    IOModulePortSelectPanel *m_ports = nullptr;
    BorvMultiSelectField *m_event = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    bool m_unknownSource = false;
};
