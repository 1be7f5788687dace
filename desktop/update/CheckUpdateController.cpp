/*
 * Switches the dialog between page states and keeps the named values they share. The states are
 * built once and reused, so a page's widgets are requested anew at each change while the fields
 * carry data across. Nothing here touches the dialog's content before the first ChangeState.
 */
#include "desktop/update/CheckUpdateController.h"

#include "desktop/update/CheckUpdateDialog.h"
#include "desktop/update/HasNewVersionState.h"
#include "desktop/update/NoNewVersionState.h"
#include "desktop/update/QueryFailedState.h"
#include "desktop/update/QueryingState.h"
#include "desktop/update/UpdateVtrycWizard.h"

const char *const CheckUpdateController::kFieldQueryFailedMsg = "FieldQueryFailedMsg";

CheckUpdateController::CheckUpdateController(CheckUpdateDialog *dialog) : QObject(dialog), m_dialog(dialog)
{
    m_states.insert(STATE_QUERYING, new QueryingState(this));
    m_states.insert(STATE_HAS_NEW_VERSION, new HasNewVersionState(this));
    m_states.insert(STATE_NO_NEW_VERSION, new NoNewVersionState(this));
    m_states.insert(STATE_QUERY_FAILED, new QueryFailedState(this));
    for (const char *name :
         {kFieldQueryFailedMsg, UpdateVtrycWizard::kFieldInstallerVersion, UpdateVtrycWizard::kFieldInstallerName,
          UpdateVtrycWizard::kFieldInstallerUrl, UpdateVtrycWizard::kFieldInstallerCheckSum}) {
        m_fields.insert(QString::fromLatin1(name), QString());
    }
}

// An unknown state leaves the current page as it is. The old buttons go before m_current moves on,
// since the old state has to unhook its own. InitPage comes last, so it finds its page and buttons
// in place and GetCurrentState already naming it.
void CheckUpdateController::ChangeState(PageState state)
{
    CheckUpdateStateBase *next = m_states.value(state);
    if (!next) {
        return;
    }
    if (m_current) {
        m_current->RemoveBottomButtons();
    }
    m_current = next;
    m_dialog->AddToContent(next->GetContentForm(m_dialog->GetContent()));
    next->AddBottomButtons();
    next->InitPage();
}

int CheckUpdateController::GetCurrentStateId() const
{
    for (auto it = m_states.constBegin(); it != m_states.constEnd(); ++it) {
        if (it.value() == m_current) {
            return it.key();
        }
    }
    // Before the first change m_current is null and matches no entry.
    return -1;
}

QVariant CheckUpdateController::GetField(const QString &name)
{
    auto it = m_fields.find(name);
    if (it == m_fields.end()) {
        it = m_fields.insert(name, QString());
    }
    return it.value();
}

void CheckUpdateController::SetField(const QString &name, const QVariant &value)
{
    m_fields.insert(name, value);
}
