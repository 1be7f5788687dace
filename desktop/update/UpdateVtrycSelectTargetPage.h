#pragma once
// The update wizard's first page: install the package, or download the portable client. The
// default choice is the running client's kind. Next asks the update service for the matching
// kind (the wizard is masked meanwhile); its offer is taken unchanged (no version test) and the
// wizard moves on: to the download for install, to the folder for portable. A failed query
// shows the service's text and the page stays, for another try. GUI thread only.

#include "desktop/update/UpdateQuerier.h"
#include "widget/window/BorvWizardPage.h"

class QButtonGroup;
class BorvRadioButton;

class UpdateVtrycSelectTargetPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit UpdateVtrycSelectTargetPage(bool portableClient, QWidget *parent = nullptr);

    int NextId() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void AbortPendingCheck() override;

    QButtonGroup *GetButtonGroup() const { return m_group; }
    UpdateQuerier *GetQuerier() const { return m_querier; }

public slots:
    void SlotGetQueryResultAndContinue();
    void SlotShowError(QString strErrMsg);

private:
    QButtonGroup *m_group = nullptr;
    BorvRadioButton *m_install = nullptr;
    BorvRadioButton *m_portable = nullptr;
    UpdateQuerier *m_querier = nullptr;
    bool m_querying = false;
};
