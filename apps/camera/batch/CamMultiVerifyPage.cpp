/*
 * Hosts the verification form on a wizard page and passes calls, signals and the locked state
 * between the two. The form exists from construction on, so the setters can be called before the
 * page is entered; the camera list is read from the wizard's field at each entry.
 */
#include "apps/camera/batch/CamMultiVerifyPage.h"

#include <QVBoxLayout>

#include "apps/camera/batch/CamBatchMultiVerify.h"

CamMultiVerifyPage::CamMultiVerifyPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new CamBatchMultiVerify();
    m_form->setParent(content);
    connect(m_form, &CamBatchMultiVerify::SigBeforeCamVerify, this, &CamMultiVerifyPage::SigBeforeCamVerify);
    connect(m_form, &CamBatchMultiVerify::SigVerified, this, &CamMultiVerifyPage::SigVerified);
    connect(m_form, &CamBatchMultiVerify::SigVerifyFailed, this, &CamMultiVerifyPage::SigVerifyFailed);
    layout->addWidget(m_form);
    // The stretch takes the spare height, so the form stays at the top of the page.
    layout->addStretch();
    SetPageContent(content);
}

void CamMultiVerifyPage::SetServerId(const int &serverId)
{
    m_form->SetServerId(serverId);
}

void CamMultiVerifyPage::SetAutoFillNamePassword(const QString &user, const QString &password)
{
    m_form->SetAutoFillNamePassword(user, password);
}

void CamMultiVerifyPage::SetOccupiedNameList(const QStringList &names)
{
    m_form->SetOccupiedNameList(names);
}

void CamMultiVerifyPage::VerifyCam()
{
    m_form->VerifyCam();
}

void CamMultiVerifyPage::InitializePage()
{
    const QVariant value = Field(QStringLiteral("CamVerifyList"));
    // An unset field gives an invalid QVariant, which does not convert, so the form keeps the list
    // it had; an empty list does convert and replaces it.
    if (value.canConvert<CamVerifyDataList>()) {
        m_form->SetCamVerifyList(value.value<CamVerifyDataList>());
    }
}

WIZARD_VALIDATE_RESULT CamMultiVerifyPage::ValidatePage()
{
    // The wizard shows the refused prefix with its rule beside it.
    return m_form->IsLocked() ? VALIDATE_INVALID : VALIDATE_PASS;
}
