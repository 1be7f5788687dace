/*
 * Runs one delayed update query and turns its outcome into a page change. InitPage starts the
 * timer, the timer sends the query, and the querier's two signals lead either to a version
 * comparison or to the error page. What the next page shows travels in the controller's fields, so
 * these are set before each ChangeState that needs them.
 */
#include "desktop/update/QueryingState.h"

#include "core/JournalSender.h"
#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/UpdateQuerier.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"

QueryingState::QueryingState(CheckUpdateController *controller)
    : CheckUpdateStateBase(controller), m_querier(new UpdateQuerier(this))
{
    // Single shot: one entry to the page sends one query. The querier is a child of this state and
    // goes with it.
    m_delay.setSingleShot(true);
    m_delay.setInterval(kQueryDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &QueryingState::SlotSendQuery);
    connect(m_querier, &UpdateQuerier::SigFinished, this, &QueryingState::SlotGetQueryResultAndContinue);
    connect(m_querier, &UpdateQuerier::SigError, this, &QueryingState::SlotShowError);
}

QWidget *QueryingState::GetContentForm(QWidget *parent)
{
    return CreateSingleLineForm(parent, StrTable::LoadStr(StrTable::vtry_client_upgrade_checking_new_version)
                                            .replace(QStringLiteral("{0}"), ClientName()));
}

void QueryingState::InitPage()
{
    m_delay.start();
}

QList<BOTTOM_BUTTON_ID> QueryingState::GetSupportedButtonTypes()
{
    return {BOTTOM_BTN_CANCEL};
}

void QueryingState::SlotSendQuery()
{
    m_querier->Query();
}

void QueryingState::SlotGetQueryResultAndContinue()
{
    const UpdateQuerier::InstallerInfo info = m_querier->GetInstallerInfo();
    // Only a strictly newer version counts as an offer. With an equal one no field is written, as
    // the no-new-version page reads none.
    if (!UpdateQuerier::IsNewerThanRunning(info.version)) {
        Controller()->ChangeState(CheckUpdateController::STATE_NO_NEW_VERSION);
        return;
    }
    auto set = [this](const char *name, const QString &value) {
        Controller()->SetField(QString::fromLatin1(name), value);
    };
    set(UpdateVtrycWizard::kFieldInstallerName, info.name);
    set(UpdateVtrycWizard::kFieldInstallerVersion, info.version);
    set(UpdateVtrycWizard::kFieldInstallerUrl, info.url);
    set(UpdateVtrycWizard::kFieldInstallerCheckSum, info.checksum);
    VTRY_LOG(LOG_CATEG_CLIENT_UPDATE, LOG_LEVEL_DEBUG, "Installer info: name=[%s] version=[%s] url=[%s] checksum=[%s]",
             qUtf8Printable(info.name), qUtf8Printable(info.version), qUtf8Printable(info.url),
             qUtf8Printable(info.checksum));
    Controller()->ChangeState(CheckUpdateController::STATE_HAS_NEW_VERSION);
}

void QueryingState::SlotShowError(QString strErrMsg)
{
    // The text goes in first: the failed page reads this field when it builds its content.
    Controller()->SetField(QString::fromLatin1(CheckUpdateController::kFieldQueryFailedMsg), strErrMsg);
    Controller()->ChangeState(CheckUpdateController::STATE_QUERY_FAILED);
}
