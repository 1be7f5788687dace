#include "apps/cms/CMSAddBatchWin.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedLayout>

#include "apps/cms/AddBatchEditWin.h"
#include "apps/cms/AddBatchEditWizard.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSSearchTable.h"
#include "apps/cms/EnableCMSWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CMSAddBatchWin_ {

QString Key(const QString &ip, int port)
{
    return ip + QLatin1Char('|') + QString::number(port);
}

}  // namespace CMSAddBatchWin_

CMSAddBatchWin::CMSAddBatchWin(int slaveMode, const Json::Value &listData)
    : m_slaveMode(slaveMode), m_listData(listData)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(1000, 650);
    SetTitle(StrTable::LoadStr(StrTable::cms_batch_add_wizard));
    InitUi();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    StartSearch();
}

void CMSAddBatchWin::InitUi()
{
    m_pageMgr = new CMSPageMgr(this, m_slaveMode, m_listData, 0, QString());
    InitButtonBar();
    InitSearchContent();
    InitBottomBar();
    connect(m_filter, &QLineEdit::textChanged, this, &CMSAddBatchWin::SlotUpdateStackLayout);
    connect(m_filter, &QLineEdit::textChanged, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    connect(m_table, &CMSSearchTable::SigRowAdded, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    connect(m_table, &CMSSearchTable::SigToggleChecked, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    connect(m_table, &QAbstractItemView::clicked, this, &CMSAddBatchWin::SlotCheckEnableCMS);
}

void CMSAddBatchWin::InitButtonBar()
{
    auto *bar = new BorvButtonBar(GetContent());
    m_editMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), bar);
    m_editEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_editBatchEntry = new QPushButton(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    connect(m_editEntry, &QAbstractButton::clicked, this, &CMSAddBatchWin::SlotEdit);
    connect(m_editBatchEntry, &QAbstractButton::clicked, this, &CMSAddBatchWin::SlotEditBatch);
    m_editMenu->UpdateBtnList({m_editEntry, m_editBatchEntry});
    m_editMenu->setEnabled(false);
    m_filter = new BorvFilterTextBar(bar);
    bar->AddButton(m_editMenu);
    bar->AddRightButton(m_filter);
    AddContent(bar);
}

void CMSAddBatchWin::InitSearchContent()
{
    auto *content = new QWidget(GetContent());
    content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_table = new CMSSearchTable(content, CMS_SEARCH_BATCH, m_pageMgr);
    m_table->SetFilterTextBar(m_filter);
    m_hint = new BorvHintPanel(content);
    m_hint->SetText(StrTable::LoadStr(StrTable::cms_no_servers_found));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack = new QStackedLayout(content);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentWidget(m_table);
    AddContent(content);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &CMSAddBatchWin::SlotEdit);
    connect(m_table, &CMSSearchTable::SigFinishSearch, this, &CMSAddBatchWin::SlotSearchStopped);
    connect(m_table, &CMSSearchTable::SigAbortSearch, this, &CMSAddBatchWin::SlotSearchStopped);
}

void CMSAddBatchWin::InitBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CMSAddBatchWin::SlotCheckAddBatch);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &CMSAddBatchWin::SlotRefresh);
}

void CMSAddBatchWin::StartSearch()
{
    m_table->StartSearch();
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::cms_searching));
    SlotUpdateEditBtnStatus();
}

void CMSAddBatchWin::SlotSearchStopped()
{
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    SlotClearStatus(0);
}

void CMSAddBatchWin::SlotRefresh()
{
    m_table->AbortSearch();
    StartSearch();
}

void CMSAddBatchWin::SlotUpdateStackLayout()
{
    if (m_table->IsSearching()) {
        return;
    }
    const bool rows = m_table->model() && m_table->model()->rowCount() > 0;
    m_stack->setCurrentWidget(rows ? static_cast<QWidget *>(m_table) : m_hint);
}

void CMSAddBatchWin::SlotUpdateEditBtnStatus()
{
    const int addable = m_table->GetAddableRowCount();
    const int checked = m_table->GetAddableCheckedCount();
    m_editEntry->setEnabled(checked == 1);
    m_editBatchEntry->setEnabled(addable > 1);
    m_editMenu->setEnabled(addable > 1 || checked == 1);
}

void CMSAddBatchWin::SlotEdit()
{
    if (m_editWin) {
        return;
    }
    m_editWin = new AddBatchEditWin(m_slaveMode, m_table->GetSelectedCrv(), m_listData);
    connect(m_editWin, &AddBatchEditWin::SigVerifyDone, m_table, &CMSSearchTable::SlotApplyVerifyData);
    connect(m_editWin, &AddBatchEditWin::SigVerifyDone, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    OpenModalWin(this, m_editWin);
}

void CMSAddBatchWin::SlotEditBatch()
{
    if (m_editWizard) {
        return;
    }
    m_editWizard = new AddBatchEditWizard(m_slaveMode, m_table->GetAddableListRecord(), m_listData);
    connect(m_editWizard, &AddBatchEditWizard::SigVerifyOne, m_table, &CMSSearchTable::SlotApplyVerifyData);
    connect(m_editWizard, &AddBatchEditWizard::SigVerifyOne, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    OpenModalWin(this, m_editWizard);
}

void CMSAddBatchWin::SlotCheckEnableCMS(const QModelIndex &Index)
{
    if (!Index.isValid() || !Index.data(CMSSearchTable::kEnableLinkRole).toBool()) {
        return;
    }
    if (CMSPageMgr::IsVTRYVersionCompatible(m_table->GetVTRYVersion(Index))) {
        OpenEnableCMSWin();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_err_incompatible), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CMSAddBatchWin::OpenEnableCMSWin()
{
    if (m_enableWin) {
        return;
    }
    m_enableWin = new EnableCMSWin(m_table->GetSelectedCrv(), m_pageMgr->GetSlaveMode());
    connect(m_enableWin, &EnableCMSWin::SigEnableDone, m_table, &CMSSearchTable::SlotUpdateServData);
    connect(m_enableWin, &EnableCMSWin::SigEnableDone, this, &CMSAddBatchWin::SlotUpdateEditBtnStatus);
    OpenModalWin(this, m_enableWin);
}

void CMSAddBatchWin::SlotCheckAddBatch()
{
    // Only the ticked rows the filter shows take part: the user adds what the user sees.
    const QList<CrvRecord> records = m_table->GetShownCheckedCrv();
    if (records.isEmpty()) {
        Refuse(StrTable::LoadStr(StrTable::cms_select_one_server), -1);
        return;
    }
    for (const CrvRecord &record : records) {
        if (record.authState != 1) {
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_err_unauth_servers),
                                                           ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
            if (box) {
                connect(box, &BorvMsgWidget::SigYesClicked, this, &CMSAddBatchWin::SlotEditBatch);
            }
            return;
        }
    }
    const QStringList names = CMSAppUtil::GetNameList(m_listData);
    for (const CrvRecord &record : records) {
        if (names.contains(record.name, Qt::CaseSensitive)) {
            Refuse(StrTable::LoadStr(StrTable::cms_err_name_repeated), record.row);
            return;
        }
    }
    AddBatch(records);
}

void CMSAddBatchWin::Refuse(const QString &text, int row)
{
    // Said in the status line and beside the table, ready for the fix: a box would cover the rows.
    const QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    const QModelIndex source = m_table->GetSourceModel()->index(row, CMSSearchTable::COL_NAME);
    const QModelIndex shown = proxy ? proxy->mapFromSource(source) : source;
    BorvInvalidField::RefuseChoice(m_table, text, shown);
}

Json::Value CMSAddBatchWin::SaveParams(const CrvRecord &record) const
{
    Json::Value params(Json::objectValue);
    params["slavecrvName"] = record.name.toStdString();
    params["slavecrvModel"] = record.crvModel.toStdString();
    params["slavecrvPort"] = record.port;
    params["slavecrvVersion"] = record.version.toStdString();
    params["slavecrvIP"] = record.ip.toStdString();
    params["slavecrvEnable"] = true;
    params["slavecrvCamCnt"] = record.camCnt;
    params["adminUsername"] = record.account.toStdString();
    params["adminPasswd"] = record.password.toStdString();
    params["cms_locked"] = true;
    params["cms_masked"] = record.cmsMasked;
    params["cms_sync_time"] = record.cmsSyncTime;
    params["slaveMode"] = m_slaveMode;
    return params;
}

void CMSAddBatchWin::AddBatch(const QList<CrvRecord> &records)
{
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotAddBatchDone()), false);
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    m_sent.clear();
    m_sentOrder.clear();
    m_failed.clear();
    for (const CrvRecord &record : records) {
        const QString key = CMSAddBatchWin_::Key(record.ip, record.port);
        m_sent.insert(key, record);
        m_sentOrder << key;
        QSharedPointer<BorvWebApiCallback> callback(
            new BorvWebApiCallbackAdapter<CMSAddBatchWin>(this, &CMSAddBatchWin::SlotAddOneDone));
        group->AddReq(SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavecrvWizard"), QStringLiteral("Save"), 1, 0,
                                 SaveParams(record), QSharedPointer<Destructible>(), callback,
                                 QList<std::string>{"adminPasswd"}, nullptr, BorvWebApi::REDIRECT_NONE, false,
                                 false));
    }
}

void CMSAddBatchWin::SlotAddOneDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                    QSharedPointer<Destructible> owner)
{
    Q_UNUSED(owner)
    const QString key = CMSAddBatchWin_::Key(QString::fromStdString(JsonIn(params, "slavecrvIP", "")),
                                             JsonIn(params, "slavecrvPort", 0));
    if (blSuccess) {
        // Added on the host: the row stops counting as addable, so another OK leaves it out.
        if (m_sent.contains(key)) {
            m_table->SlotMarkAdded(m_sent.value(key));
        }
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Failed to add a server of the batch");
    // Said once for the whole batch when its last reply is in (SlotAddBatchDone).
    m_failed.insert(key, StrTable::LoadStr(GetErrorStrId(GetErrorCode(jsonResp))));
}

QString CMSAddBatchWin::BatchFailureText(const QList<QPair<QString, QString>> &failures)
{
    if (failures.size() == 1) {
        return failures.first().second.toHtmlEscaped();
    }
    QStringList lines;
    for (const QPair<QString, QString> &failure : failures) {
        lines << QStringLiteral("%1: %2").arg(failure.first.toHtmlEscaped(), failure.second.toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br />"));
}

void CMSAddBatchWin::SlotAddBatchDone()
{
    SlotClearStatus(0);
    SlotUnmask();
    QList<QPair<QString, QString>> failures;
    for (const QString &key : m_sentOrder) {
        if (m_failed.contains(key)) {
            failures << qMakePair(m_sent.value(key).name, m_failed.value(key));
        }
    }
    for (auto failed = m_failed.cbegin(); failed != m_failed.cend(); ++failed) {
        // A reply whose address names no server sent still counts, by that address.
        if (!m_sentOrder.contains(failed.key())) {
            failures << qMakePair(failed.key().section(QLatin1Char('|'), 0, 0), failed.value());
        }
    }
    m_sent.clear();
    m_sentOrder.clear();
    SlotUpdateEditBtnStatus();
    if (!failures.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, BatchFailureText(failures), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    emit SigSaveSuccess();
    close();
}

AddBatchEditWin *CMSAddBatchWin::GetEditWin() const
{
    return m_editWin;
}

AddBatchEditWizard *CMSAddBatchWin::GetEditWizard() const
{
    return m_editWizard;
}

EnableCMSWin *CMSAddBatchWin::GetEnableWin() const
{
    return m_enableWin;
}
