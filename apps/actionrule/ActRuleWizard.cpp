/*
 * Carries a new rule from first paint to save by passing signals between the wizard frame and the
 * page manager. The first paint leads to SlotPostInit, which has the manager complete its pages
 * and fetch its data, and SlotEnumDataDone then resets the fields. Finish calls PreSave on the
 * manager, whose signals lead back here to the send, to a conflict message or to a cancel warning.
 * SlotGetSaveCallback ends the save by closing the wizard or by showing the error.
 */
#include "apps/actionrule/ActRuleWizard.h"

#include "apps/actionrule/ActRulePageMgr.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace ActRuleWizardFile {
const int kCopiedMsec = 5000;
}

// A ruleList that is not an array is replaced by an empty one, so the manager is given an array
// either way.
ActRuleWizard::ActRuleWizard(const Json::Value &ruleList)
    : m_ruleList(ruleList.isArray() ? ruleList : Json::Value(Json::arrayValue))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::WIZARD_MIN_SIZE));
    SetWizardTitle(StrTable::LoadStr(StrTable::action_rule_add_rule_wizard));

    m_mgr = new ActRulePageMgr(this, m_ruleList, QString());
    // Relies on the page ids from information to schedule being consecutive.
    for (int id = ACTRULE_PAGE_INFO; id <= ACTRULE_PAGE_SCHEDULE; ++id) {
        SetPage(id, m_mgr->GetWizardPage(ActRulePageId(id)));
    }
    SetStartId(ACTRULE_PAGE_INFO);

    connect(m_mgr, &ActRulePageMgr::SigEnumDataDone, this, &ActRuleWizard::SlotEnumDataDone);
    connect(m_mgr, &ActRulePageMgr::SigCheckMask, this, &ActRuleWizard::SlotCheckMask);
    connect(m_mgr, &ActRulePageMgr::SigUpdateCmbCamCapDone, this, &ActRuleWizard::SlotUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumPresetPatrolDone, this, &ActRuleWizard::SlotUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecAcsCtrlerDoorDone, this, &ActRuleWizard::SlotUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecIpSpeakerGrpDone, this, &ActRuleWizard::SlotUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecAdoPatternDone, this, &ActRuleWizard::SlotUnmask);
    connect(m_mgr, &ActRulePageMgr::SigShowServDisconnectMsg, this, &ActRuleWizard::SlotShowServDisconnectMsg);
    connect(m_mgr, &ActRulePageMgr::SigTextCopyDone, this, &ActRuleWizard::SlotTextCopyDone);
    connect(m_mgr, &ActRulePageMgr::SigSendSaveWebapi, this, &ActRuleWizard::SlotSendSaveWebapi);
    connect(m_mgr, &ActRulePageMgr::SigSaveCancelled, this, [this]() {
        GetBottomBar()->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_change_not_save),
                                        BorvStatusWidget::kStatusShowMs);
    });
    connect(m_mgr, &ActRulePageMgr::SigGetSaveCallback, this, &ActRuleWizard::SlotGetSaveCallback);
    connect(m_mgr, &ActRulePageMgr::SigScheduleConflict, this, &ActRuleWizard::SlotShowScheduleConflict);
    connect(this, &ActRuleWizard::SigPostInit, this, &ActRuleWizard::SlotPostInit);

    MaskWithStatus(STATUS_LOADING);
}

void ActRuleWizard::paintEvent(QPaintEvent *event)
{
    BorvWizard::paintEvent(event);
    // The flag is set before the signal goes out, because directly connected slots run inside the
    // emit and a repaint during them would otherwise start the fetch again.
    if (!m_postInit) {
        m_postInit = true;
        emit SigPostInit();
    }
}

void ActRuleWizard::SlotPostInit()
{
    m_mgr->InitRemainPage();
    m_mgr->EnumData();
}

void ActRuleWizard::SlotEnumDataDone()
{
    // Only the first completion resets the pages; a later one would wipe what has been entered
    // since.
    if (m_loaded) {
        return;
    }
    m_mgr->ResetContent();
    m_loaded = true;
}

void ActRuleWizard::SlotCheckMask()
{
    // A mask already up keeps its text, such as the one for saving.
    if (!IsMasking()) {
        MaskWithStatus(STATUS_LOADING);
    }
}

void ActRuleWizard::SlotUnmask()
{
    UnmaskWithClear();
}

void ActRuleWizard::DoFinish()
{
    VTRY_LOG(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG, "ActRuleWizard accept");
    m_mgr->PreSave();
}

void ActRuleWizard::SlotSendSaveWebapi()
{
    QString eventText;
    // Checked before the mask goes up, so a rejected rule leaves the pages open to correction.
    if (!m_mgr->IsReasonable(eventText)) {
        QString text = StrTable::LoadStr(StrTable::action_rule_evt_act_conflict);
        // Only the first "{0}" is replaced, three characters long, and a text without it is shown
        // unchanged. Escaping lets an event text with "<" or "&" appear as written.
        const int at = text.indexOf(QStringLiteral("{0}"));
        if (at >= 0) {
            text.replace(at, 3, eventText.toHtmlEscaped());
        }
        ShowErrorMsg(text);
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    m_mgr->SendSaveWebapi();
}

void ActRuleWizard::SlotGetSaveCallback(bool blSuccess, VTRY_WEBAPI_ERR_CODE ErrCode)
{
    // The mask goes in both cases, and after a failure the entries stay for another try. On
    // success the signal is sent before closing, since closing deletes the wizard.
    UnmaskWithClear();
    if (blSuccess) {
        emit SigSaveSuccess();
        SlotClose();
        return;
    }
    ShowErrorMsg(StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(ErrCode)));
}

void ActRuleWizard::SlotShowScheduleConflict()
{
    ShowErrorMsg(StrTable::LoadStr(StrTable::action_rule_schedule_conflict));
}

void ActRuleWizard::SlotShowServDisconnectMsg(QString strServName)
{
    ShowErrorMsg(StrTable::LoadStr(StrTable::action_rule_serv_conn_failed)
                     .replace(QStringLiteral("{0}"), strServName.toHtmlEscaped()));
}

void ActRuleWizard::SlotTextCopyDone()
{
    GetBottomBar()->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard),
                                    ActRuleWizardFile::kCopiedMsec);
}

BorvMsgWidget *ActRuleWizard::GetMessageBox()
{
    // The QPointer turns null if the box was destroyed in the meantime, and a new one is then
    // made.
    if (!m_msgBox) {
        m_msgBox = new BorvMsgWidget(this);
    }
    return m_msgBox;
}

void ActRuleWizard::ShowErrorMsg(const QString &text)
{
    BorvMsgWidget *box = GetMessageBox();
    // The box is reused, so handlers from its last use are dropped first. Otherwise one OK would
    // also run those, and the close connection below would pile up with each message.
    QObject::disconnect(box, &BorvMsgWidget::SigOkClicked, nullptr, nullptr);
    QObject::disconnect(box, &BorvMsgWidget::SigYesClicked, nullptr, nullptr);
    QObject::disconnect(box, &BorvMsgWidget::SigNoClicked, nullptr, nullptr);
    box->SetParam(ICON_TYPE_NONE, MSG_BTNS_OK, text, SCREEN_MASK_PRIORITY_NONE);
    connect(box, &BorvMsgWidget::SigOkClicked, box, &QWidget::close);
    OpenModalWin(this, box);
}
