#include "apps/cms/AddBatchEditWin.h"

#include "apps/cms/AddBatchEditPage.h"
#include "apps/cms/CMSAppUtil.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvMsgWidget.h"

AddBatchEditWin::AddBatchEditWin(int slaveMode, const CrvRecord &record, const Json::Value &listData)
    : m_slaveMode(slaveMode), m_record(record)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(729, 475);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    m_page = new AddBatchEditPage(GetContent(), {m_record}, CMSAppUtil::GetNameList(listData), true);
    AddContent(m_page);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &AddBatchEditWin::SlotVerify);
}

AddBatchEditWin::~AddBatchEditWin()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

Json::Value AddBatchEditWin::Export() const
{
    Json::Value params(Json::objectValue);
    params["slavecrvName"] = m_page->GetCustomName().toStdString();
    params["slavecrvIP"] = m_record.ip.toStdString();
    params["slavecrvPort"] = m_record.port;
    params["adminUsername"] = m_page->GetAccount().toStdString();
    params["adminPasswd"] = m_page->GetPasswd().toStdString();
    params["slaveMode"] = m_slaveMode;
    return params;
}

void AddBatchEditWin::SlotVerify()
{
    if (m_reqId > 0 || !m_page->IsValid()) {
        return;
    }
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    SlotMask(false);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<AddBatchEditWin>(this, &AddBatchEditWin::VerifyBack));
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavecrvWizard"), QStringLiteral("Test"), 1, 0, Export(),
                         QSharedPointer<Destructible>(), callback, QList<std::string>{"adminPasswd"}, nullptr,
                         BorvWebApi::REDIRECT_NONE, false, false);
}

void AddBatchEditWin::VerifyBack(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                 QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    m_reqId = 0;
    SlotClearStatus(0);
    SlotUnmask();
    if (blSuccess) {
        CrvRecord record = m_record;
        CMSAppUtil::HandleVerifyRecord(record, jsonResp, m_page->GetAccount(), m_page->GetPasswd());
        emit SigVerifyDone(record);
        close();
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Failed to verify the found server's account");
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(jsonResp))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
