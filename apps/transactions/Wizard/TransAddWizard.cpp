#include "apps/transactions/Wizard/TransAddWizard.h"

#include <QTimer>

#include "apps/transactions/Wizard/DefinePage.h"
#include "apps/transactions/Wizard/DeviceInfoPage.h"
#include "apps/transactions/Wizard/GeneralPage.h"
#include "apps/transactions/Wizard/ServerSelectPage.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizardPage.h"
#include "widget/window/WindowLookups.h"

namespace TransAddWizardFile {

constexpr int kMinWidth = 1060;
constexpr int kMinHeight = 735;

}  // namespace TransAddWizardFile

TransAddWizard::TransAddWizard(QWidget *parent)
{
    InitUi(parent);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TransAddWizard::InitUi(QWidget *parent)
{
    using namespace TransAddWizardFile;
    setMinimumSize(kMinWidth, kMinHeight);
    // On a desktop shorter than the steps (a full-HD screen at scale 2) they scroll, Next and
    // Cancel in sight.
    ScrollPagesWhenShort();
    SetWizardTitle(StrTable::LoadStr(StrTable::transactions_add_wizard_title));

    m_serverPage = new ServerSelectPage(this);
    m_infoPage = new DeviceInfoPage(this);
    m_inputStream = new TransInputStreamClient(this, parent ? GetAppCrvId(parent) : 0);
    SetPage(PAGE_SERVER, m_serverPage);
    SetPage(PAGE_INFO, m_infoPage);
    SetStartId(CmsUtil::IsCmsHost() ? PAGE_SERVER : PAGE_INFO);
    // The later steps are made one per turn of the event loop once the window is up: made with
    // the window, or on the Next that enters them, they would cost that click more than a frame.
    QTimer::singleShot(0, this, [this]() {
        CreatePage(PAGE_DEFINE);
        QTimer::singleShot(0, this, [this]() { CreatePage(PAGE_GENERAL); });
    });
}

void TransAddWizard::CreatePage(int id)
{
    // Also asked by the frame for a step entered before its turn came.
    if (id == PAGE_DEFINE && !m_definePage) {
        m_definePage = new DefinePage(this);
        m_definePage->GetContent()->SetInputStream(m_inputStream);
        connect(m_definePage->GetContent(), &TransWizardDefinitionPage::SigConnectBtnClicked, this,
                &TransAddWizard::SlotConnectInput);
        SetPage(PAGE_DEFINE, m_definePage);
    } else if (id == PAGE_GENERAL && !m_generalPage) {
        // Its cameras are those of the server chosen so far; a later choice reloads them.
        m_generalPage = new GeneralPage(Field(QStringLiteral("crv_id")).toInt(), this);
        connect(m_serverPage, &BorvWizardPage::SigFieldChanged, m_generalPage,
                &GeneralPage::SlotUpdateCrvToLoadCam);
        SetPage(PAGE_GENERAL, m_generalPage);
    }
}

Json::Value TransAddWizard::GetObjectJson() const
{
    Json::Value object(Json::objectValue);
    TransWizardInfoPage *info = m_infoPage->GetContent();
    info->FillParams(object);
    if (m_definePage && info->GetSelectedConnector() != POS_CONNECTOR_WEBAPI) {
        m_definePage->GetContent()->FillParams(object);
    }
    if (m_generalPage) {
        m_generalPage->GetContent()->FillParams(object);
    }
    return object;
}

void TransAddWizard::DoFinish()
{
    if (m_saveReqId > 0 || !m_generalPage) {
        return;
    }
    if (m_generalPage->ValidatePage() == VALIDATE_INVALID) {
        QWidget *field = m_generalPage->GetContent()->GetInvalidField();
        if (!field)
            field = BorvInvalidField::FirstField(m_generalPage);
        if (field) {
            BorvInvalidField::Reveal(field);
            GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        } else {
            emit SigShowStatus(STATUS_WARN_FORM_INVALID);
        }
        return;
    }
    // Masked while the save is on its way: a second Finish would add the device twice.
    MaskWithStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    params["objectJson"] = VTRYJson::Write(GetObjectJson(), true);
    params["actFromHost"] = CmsUtil::IsCmsPaired();
    m_saveReqId = SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("Save"), 1, 0, params,
                             QSharedPointer<Destructible>(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransAddWizard>(
                                 this, &TransAddWizard::SaveBack)),
                             nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void TransAddWizard::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    UnmaskWithClear();
    emit SigClearStatus();
    if (!ok) {
        // The server's reason: the text of its code (a name already used, a privilege missing),
        // else its own words, else the general failure; the steps keep everything.
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Add transaction device failed");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SlotClose();
}

void TransAddWizard::SlotConnectInput()
{
    // Back from the display step re-enters the definition step with the connection still open
    // (only going back from that step closes it, and the connection settings lie behind it): a
    // second connection would leave the first one open on the server.
    if (!m_infoPage || !m_definePage || m_inputStream->IsConnected()) {
        return;
    }
    Json::Value device(Json::objectValue);
    m_infoPage->GetContent()->FillParams(device);
    m_definePage->GetContent()->FillParams(device);
    m_inputStream->Connect(device);
}
