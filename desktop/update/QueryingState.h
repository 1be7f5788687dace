#pragma once
// The check-for-update dialog's first page, "Checking update of ...": 1000 ms after entry it
// asks the update service for the running client's kind. A newer build number moves to the
// has-new-version page with the offer in the fields, an equal or older one to the
// no-new-version page, a failure to the failed page with the service's text. Destroyed with
// the dialog, the query ends silently. GUI thread only.

#include <QTimer>

#include "desktop/update/CheckUpdateStateBase.h"

class UpdateQuerier;

class QueryingState : public CheckUpdateStateBase
{
    Q_OBJECT
public:
    static constexpr int kQueryDelayMs = 1000;

    explicit QueryingState(CheckUpdateController *controller);

    QWidget *GetContentForm(QWidget *parent) override;
    void InitPage() override;
    QList<BOTTOM_BUTTON_ID> GetSupportedButtonTypes() override;

    QTimer *GetQueryTimer() { return &m_delay; }
    UpdateQuerier *GetQuerier() const { return m_querier; }

public slots:
    void SlotSendQuery();
    void SlotGetQueryResultAndContinue();
    void SlotShowError(QString strErrMsg);

private:
    UpdateQuerier *m_querier;
    QTimer m_delay;
};
