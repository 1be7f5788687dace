#include "apps/client/FirmwareUpdatePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/client/FirmwareRules.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/progress/BorvCircularProgressWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace FirmwareUpdatePageFile {

const char kApi[] = "BORV.Vantory.Lumenbox.Install";

}  // namespace FirmwareUpdatePageFile

FirmwareUpdatePage::FirmwareUpdatePage(QWidget *parent, int connectionId, int serverId)
    : BorvWizardPage(parent), m_connectionId(connectionId), m_serverId(serverId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::client_fw_upgrade_title));
    const Skin *skin = GetSkinInstance();
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPGRADE_PAGE_MARGIN));
    layout->setSpacing(0);
    m_progress = new BorvCircularProgressWidget(content);
    m_hint = new QLabel(content);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setFixedWidth(
        skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPDATE_HINT_LABEL_W));
    SetHint(StrTable::LoadStr(StrTable::client_fw_do_not_close));
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addSpacing(
        skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::FIRMWARE_UPDATE_PROGRESS_ICON_SPACING));
    // Centred by stretches: an aligned item gets one line's height, whatever the wrapped text needs.
    auto *hintRow = new QHBoxLayout;
    hintRow->addStretch(1);
    hintRow->addWidget(m_hint);
    hintRow->addStretch(1);
    layout->addLayout(hintRow);
    layout->addStretch(1);
    SetPageContent(content);
}

FirmwareUpdatePage::~FirmwareUpdatePage()
{
    AbortPendingCheck();
}

void FirmwareUpdatePage::AbortPendingCheck()
{
    StopTimer();
    if (m_reqId != 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
}

void FirmwareUpdatePage::StopTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void FirmwareUpdatePage::SetHint(const QString &text)
{
    m_hint->setText(text);
    m_hint->setMinimumHeight(m_hint->heightForWidth(m_hint->width()));
}

void FirmwareUpdatePage::InitializePage()
{
    BorvWizard *wizard = GetWizard();
    m_pid = Field(QStringLiteral("pid")).toInt();
    m_failedPolls = 0;
    m_done = false;
    m_progress->UpdatePercentage(0);
    SetHint(StrTable::LoadStr(StrTable::client_fw_do_not_close));
    if (wizard) {
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->setEnabled(false);
        wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->setEnabled(true);
        // Leaving while the device upgrades asks this page's own question.
        BorvBaseButton *cancel = wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL);
        disconnect(cancel, &QAbstractButton::clicked, wizard, &BorvWizard::SlotCheckClose);
        disconnect(wizard, &BorvBaseWindow::SigCloseClicked, wizard, &BorvWizard::SlotCheckClose);
        connect(cancel, &QAbstractButton::clicked, this, &FirmwareUpdatePage::SlotClose,
                Qt::UniqueConnection);
        connect(wizard, &BorvBaseWindow::SigCloseClicked, this, &FirmwareUpdatePage::SlotClose,
                Qt::UniqueConnection);
    }
    StopTimer();
    m_timerId = startTimer(m_pollMs, Qt::CoarseTimer);
}

void FirmwareUpdatePage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId) {
        GetProgress();
    }
}

void FirmwareUpdatePage::GetProgress()
{
    if (m_reqId != 0 || m_done) {
        return;  // one poll at a time
    }
    Json::Value params(Json::objectValue);
    params["pid"] = m_pid;
    m_reqId = SendWebApi(QString::fromLatin1(FirmwareUpdatePageFile::kApi), QStringLiteral("GetProgress"), 1,
                         m_serverId, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<FirmwareUpdatePage>(
                             this, &FirmwareUpdatePage::ProgressBack)));
}

void FirmwareUpdatePage::ProgressBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_reqId = 0;
    const int progress = success ? FirmwareRules::Progress(data) : -1;
    if (progress < 0) {
        if (++m_failedPolls >= kMaxFailedPolls) {
            VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_ERROR, "Firmware upgrade progress lost after %d failures",
                     m_failedPolls);
            StopTimer();
            SetHint(StrTable::LoadStr(StrTable::client_fw_progress_lost));
        }
        return;
    }
    m_failedPolls = 0;
    m_progress->UpdatePercentage(progress);
    if (progress == 100) {
        FinishUpdate();
    }
}

void FirmwareUpdatePage::FinishUpdate()
{
    if (m_done) {
        return;
    }
    m_done = true;
    StopTimer();
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Firmware upgrade of connection %d done", m_connectionId);
    Send("Finish");
    if (BorvWizard *wizard = GetWizard()) {
        wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->setEnabled(false);
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->setEnabled(true);
    }
    SetHint(StrTable::LoadStr(StrTable::client_fw_restarting));
}

void FirmwareUpdatePage::Send(const char *method)
{
    Json::Value params(Json::objectValue);
    params["connectionId"] = m_connectionId;
    SendWebApi(QString::fromLatin1(FirmwareUpdatePageFile::kApi), QString::fromLatin1(method), 1, m_serverId,
               params, QSharedPointer<BorvWebApiCallback>());
}

void FirmwareUpdatePage::SlotClose()
{
    BorvWizard *wizard = GetWizard();
    if (m_done || m_progress->GetPercentage() == 100) {
        if (wizard) {
            wizard->SlotClose();
        }
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::client_fw_leave_question), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &FirmwareUpdatePage::SlotCancelUpdate);
    }
}

void FirmwareUpdatePage::SlotCancelUpdate()
{
    AbortPendingCheck();
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Firmware upgrade of connection %d cancelled",
             m_connectionId);
    Send("Cancel");
    if (BorvWizard *wizard = GetWizard()) {
        wizard->SlotClose();
    }
}
