#include "apps/actionrule/ActRuleEditor.h"

#include <QCloseEvent>

#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/InfoPage.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/ActionPage.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/SchedulePage.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/WindowLookups.h"

namespace ActRuleEditorFile {
const int kCopiedMsec = 5000;

Json::Value FirstByName(const Json::Value &list, const QString &name)
{
    const std::string wanted = name.toStdString();
    for (const Json::Value &rule : list) {
        if (rule.isObject() && JsonIn(rule, "name", "") == wanted) {
            return rule;
        }
    }
    return Json::Value();
}
// Cuts the box's answers from their earlier receivers and gives it the new message.
void Prepare(BorvMsgWidget *box, BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons, const QString &text)
{
    QObject::disconnect(box, &BorvMsgWidget::SigOkClicked, nullptr, nullptr);
    QObject::disconnect(box, &BorvMsgWidget::SigYesClicked, nullptr, nullptr);
    QObject::disconnect(box, &BorvMsgWidget::SigNoClicked, nullptr, nullptr);
    QObject::disconnect(box, &BorvMsgWidget::SigMsgLinkClick, nullptr, nullptr);
    box->SetParam(icon, buttons, text, SCREEN_MASK_PRIORITY_NONE);
}
}  // namespace ActRuleEditorFile

ActRuleEditor::ActRuleEditor(const Json::Value &ruleList, const QString &ruleName)
    : m_ruleList(ruleList.isArray() ? ruleList : Json::Value(Json::arrayValue)), m_ruleName(ruleName)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ACT_RULE, SKIN_ACT_RULE::EDITOR_MIN_SIZE));
    m_ruleId = JsonIn(ActRuleEditorFile::FirstByName(m_ruleList, m_ruleName), "ruleId", -1);
    UpdateTitle();

    m_tab = new BorvTabWidget(GetContent());
    m_tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    AddContent(m_tab);
    m_mgr = new ActRulePageMgr(this, m_ruleList, m_ruleName);
    m_tab->AddTab(m_mgr->GetInfoPage(), StrTable::LoadStr(StrTable::action_rule_information));
    m_tab->AddTab(m_mgr->GetEventPage(), StrTable::LoadStr(StrTable::action_rule_event));
    m_tab->AddTab(m_mgr->GetActionPage(), StrTable::LoadStr(StrTable::action_rule_action));
    m_tab->AddTab(m_mgr->GetSchedulePage(), StrTable::LoadStr(StrTable::action_rule_schedule));
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ActRuleEditor::SlotSave);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &ActRuleEditor::SlotClose);

    connect(this, &ActRuleEditor::SigPostInit, this, &ActRuleEditor::SlotPostInit);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &ActRuleEditor::SlotClose);
    connect(m_mgr, &ActRulePageMgr::SigEnumDataDone, this, &ActRuleEditor::SlotEnumDataDone);
    connect(m_mgr, &ActRulePageMgr::SigCheckMask, this, &ActRuleEditor::SlotCheckMask);
    connect(m_mgr, &ActRulePageMgr::SigUpdateCmbCamCapDone, this, &ActRuleEditor::SlotCheckUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumPresetPatrolDone, this, &ActRuleEditor::SlotCheckUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecAcsCtrlerDoorDone, this, &ActRuleEditor::SlotCheckUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecIpSpeakerGrpDone, this, &ActRuleEditor::SlotCheckUnmask);
    connect(m_mgr, &ActRulePageMgr::SigEnumRecAdoPatternDone, this, &ActRuleEditor::SlotCheckUnmask);
    connect(m_mgr, &ActRulePageMgr::SigTextCopyDone, this, &ActRuleEditor::SlotTextCopyDone);
    connect(m_mgr, &ActRulePageMgr::SigSendSaveWebapi, this, &ActRuleEditor::SlotSendSaveWebapi);
    connect(m_mgr, &ActRulePageMgr::SigSaveCancelled, this, [this]() {
        GetBottomBar()->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_change_not_save),
                                        BorvStatusWidget::kStatusShowMs);
    });
    connect(m_mgr, &ActRulePageMgr::SigGetSaveCallback, this, &ActRuleEditor::SlotGetSaveCallback);
    connect(m_mgr, &ActRulePageMgr::SigScheduleConflict, this, &ActRuleEditor::SlotShowScheduleConflict);
    connect(m_mgr, &ActRulePageMgr::SigShowServDisconnectMsg, this, &ActRuleEditor::SlotShowServDisconnectMsg);
    connect(m_mgr, &ActRulePageMgr::SigRuleTypeChanged, this, &ActRuleEditor::SlotSetEventTabVisible);
    connect(this, &ActRuleEditor::SigUpdateFldSetTitle, m_mgr->GetEventPage(), &EventPage::SlotUpdateFldSetTitle);
    connect(this, &ActRuleEditor::SigUpdateFldSetTitle, m_mgr->GetActionPage(), &ActionPage::SlotUpdateFldSetTitle);

    SlotMask(false);
    GetBottomBar()->SlotShowStatus(STATUS_LOADING);
}

void ActRuleEditor::UpdateTitle()
{
    SetTitle(StrTable::LoadStr(StrTable::action_rule_edit_rule) + QStringLiteral(" - ") + m_ruleName);
}

void ActRuleEditor::paintEvent(QPaintEvent *event)
{
    BorvWindow::paintEvent(event);
    if (!m_postInit) {
        m_postInit = true;
        emit SigPostInit();
    }
}

void ActRuleEditor::closeEvent(QCloseEvent *event)
{
    BorvWindow::closeEvent(event);
    if (!event->isAccepted() || !testAttribute(Qt::WA_DeleteOnClose)) {
        return;
    }
    // The window is hidden: its field sets go one a turn, and the window with the last turn.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_building = false;
    disconnect(m_mgr, nullptr, this, nullptr);
    QMetaObject::invokeMethod(this, &ActRuleEditor::FreeNextFieldSet, Qt::QueuedConnection);
}

void ActRuleEditor::FreeNextFieldSet()
{
    QWidget *next = nullptr;
    if (!m_mgr->GetActionPage()->GetFieldSets().isEmpty()) {
        next = m_mgr->GetActionPage()->GetFieldSets().constLast();
    } else if (!m_mgr->GetEventPage()->GetEventFieldSets().isEmpty()) {
        next = m_mgr->GetEventPage()->GetEventFieldSets().constLast();
    }
    if (!next) {
        deleteLater();
        return;
    }
    delete next;
    QMetaObject::invokeMethod(this, &ActRuleEditor::FreeNextFieldSet, Qt::QueuedConnection);
}

void ActRuleEditor::SlotPostInit()
{
    m_building = true;
    m_mgr->EnumData();
    QMetaObject::invokeMethod(this, &ActRuleEditor::BuildNextPart, Qt::QueuedConnection);
}

void ActRuleEditor::BuildNextPart()
{
    if (!m_building) {
        return;
    }
    // A field set takes up to a frame to build: the pages and the rule's field sets come one a
    // turn, so that the import only fills them.
    const Json::Value &rule = ActRuleEditorFile::FirstByName(m_ruleList, m_ruleName);
    const Json::Value &events = VTRYJson::MemberOrNull(rule, "events");
    const Json::Value &actions = VTRYJson::MemberOrNull(rule, "actions");
    bool built = true;
    switch (m_buildStep) {
        case 0:
            m_mgr->GetEventPage()->Init();
            break;
        case 1:
            m_mgr->GetActionPage()->Init();
            break;
        case 2:
            m_mgr->GetSchedulePage()->Init();
            break;
        default:
            built = m_mgr->GetEventPage()->AddFieldSetBelow(events.isArray() ? int(events.size()) : 0) ||
                    m_mgr->GetActionPage()->AddFieldSetBelow(actions.isArray() ? int(actions.size()) : 0);
            break;
    }
    ++m_buildStep;
    if (built) {
        QMetaObject::invokeMethod(this, &ActRuleEditor::BuildNextPart, Qt::QueuedConnection);
        return;
    }
    m_building = false;
    if (m_dataDone) {
        SlotEnumDataDone();
        if (m_unmaskAsked) {
            SlotCheckUnmask();
        }
    }
}

void ActRuleEditor::SlotEnumDataDone()
{
    if (m_loaded) {
        return;
    }
    if (m_building) {
        m_dataDone = true;
        return;
    }
    m_mgr->InitRemainPage();
    m_mgr->ResetContent();
    m_mgr->SetUserInput(ActRuleEditorFile::FirstByName(m_ruleList, m_ruleName));
    m_mgr->SlotUpdateSchedule();
    m_loaded = true;
}

void ActRuleEditor::SlotCheckMask()
{
    if (!IsMasking()) {
        SlotMask(false);
        GetBottomBar()->SlotShowStatus(STATUS_LOADING);
    }
}

void ActRuleEditor::SlotCheckUnmask()
{
    if (!m_loaded) {
        // A report after the data, while the building goes on, unmasks once the import is done.
        m_unmaskAsked = m_unmaskAsked || m_dataDone;
        return;
    }
    SlotUnmask();
    GetBottomBar()->SlotClearStatus();
}

void ActRuleEditor::SlotSave()
{
    if (m_mgr->IsLocked()) {
        // The first invalid field, on its own tab, focused and named.
        GetBottomBar()->SlotShowWarning(BorvInvalidField::GoTo(m_tab), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (m_mgr->IsDirty()) {
        m_mgr->PreSave();
        return;
    }
    GetBottomBar()->SlotShowStatus(STATUS_WARN_NO_CHANGE);
}

void ActRuleEditor::SlotSendSaveWebapi()
{
    QString eventText;
    if (!m_mgr->IsReasonable(eventText)) {
        QString text = StrTable::LoadStr(StrTable::action_rule_evt_act_conflict);
        const int at = text.indexOf(QStringLiteral("{0}"));
        if (at >= 0) {
            text.replace(at, 3, eventText.toHtmlEscaped());
        }
        ShowErrorMsg(text);
        return;
    }
    GetBottomBar()->SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    m_mgr->SendSaveWebapi();
}

void ActRuleEditor::SlotGetSaveCallback(bool blSuccess, VTRY_WEBAPI_ERR_CODE ErrCode)
{
    SlotUnmask();
    if (blSuccess) {
        emit SigSaveSuccess();
        m_mgr->GetInfoPage()->CommitChange();
        m_mgr->GetEventPage()->CommitChange();
        m_mgr->GetActionPage()->CommitChange();
        m_mgr->GetSchedulePage()->CommitChange();
        GetBottomBar()->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    ShowErrorMsg(StrTable::LoadStr(BorvWebApiMgr::GetErrorStrId(ErrCode)));
    GetBottomBar()->SlotClearStatus();
}

void ActRuleEditor::SlotShowScheduleConflict()
{
    ShowErrorMsg(StrTable::LoadStr(StrTable::action_rule_schedule_conflict));
}

void ActRuleEditor::SlotShowServDisconnectMsg(QString strServName)
{
    const QString text = strServName.isEmpty()
                             ? StrTable::LoadStr(StrTable::vtry_common_related_servers_conn_failed)
                             : StrTable::LoadStr(StrTable::action_rule_serv_conn_failed)
                                   .replace(QStringLiteral("{0}"), strServName.toHtmlEscaped());
    BorvMsgWidget *box = GetMessageBox();
    if (box->isVisible()) {
        box->close();
    }
    ActRuleEditorFile::Prepare(box, ICON_TYPE_NONE, MSG_BTNS_OK, text);
    connect(box, &BorvMsgWidget::SigOkClicked, box, &QWidget::close);
    if (!box->isVisible()) {
        OpenModalWin(this, box);
    }
}

void ActRuleEditor::SlotClose()
{
    if (!m_mgr->IsDirty() && !m_mgr->IsLocked()) {
        close();
        return;
    }
    BorvMsgWidget *box = GetMessageBox();
    ActRuleEditorFile::Prepare(box, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                               StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange));
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, box]() {
        box->close();
        close();
    });
    connect(box, &BorvMsgWidget::SigNoClicked, box, &QWidget::close);
    OpenModalWin(this, box);
}

void ActRuleEditor::SlotTextCopyDone()
{
    GetBottomBar()->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard),
                                    ActRuleEditorFile::kCopiedMsec);
}

void ActRuleEditor::SlotSetEventTabVisible()
{
    EventPage *page = m_mgr->GetEventPage();
    const int index = m_tab->indexOf(page);
    if (m_mgr->GetInfoRuleType() != 0) {
        if (index >= 0) {
            m_tab->RemoveTab(index);
        }
    } else if (index < 0) {
        m_tab->InsertTab(1, page, StrTable::LoadStr(StrTable::action_rule_event));
    }
}

void ActRuleEditor::SlotUpdateUi(const Json::Value &ruleList)
{
    m_ruleList = ruleList.isArray() ? ruleList : Json::Value(Json::arrayValue);
    for (const Json::Value &rule : m_ruleList) {
        if (rule.isObject() && JsonIn(rule, "ruleId", -1) == m_ruleId) {
            m_ruleName = QString::fromStdString(JsonIn(rule, "name", ""));
            UpdateTitle();
            emit SigUpdateFldSetTitle(rule);
            return;
        }
    }
}

BorvMsgWidget *ActRuleEditor::GetMessageBox()
{
    if (!m_msgBox) {
        m_msgBox = new BorvMsgWidget(this);
    }
    return m_msgBox;
}

void ActRuleEditor::ShowErrorMsg(const QString &text)
{
    BorvMsgWidget *box = GetMessageBox();
    ActRuleEditorFile::Prepare(box, ICON_TYPE_NONE, MSG_BTNS_OK, text);
    connect(box, &BorvMsgWidget::SigOkClicked, box, &QWidget::close);
    OpenModalWin(this, box);
}
