#pragma once
// The first page of the log settings batch-edit wizard ("Log Settings"): the log settings edit
// form. Next needs at least one marked type (else the status line says so, the table focused) and
// hands the marked types to the wizard's field "data". GUI thread only.

#include <QMap>

#include <json/json.h>

#include "widget/window/BorvWizardPage.h"

class LogSettingsEditForm;

class LogSettingsEditPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit LogSettingsEditPage(QWidget *parent = nullptr);

    int NextId() override { return 1; }
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    void SetLogSettingsItemMap(QMap<QString, Json::Value> *records);
    LogSettingsEditForm *GetForm() const { return m_form; }

private:
    LogSettingsEditForm *m_form;
};
