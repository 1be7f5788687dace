/*
 * Shows two check boxes for the connection restrictions and exchanges their state with the server
 * through a pair of web API calls. The first show starts a load, whose reply fills the boxes and
 * commits them as the state that later edits are compared with. Saving runs from the Save button
 * through a dirty check and, in one case, a question, and its reply commits only on success. Each
 * request asks for a mask through a signal when it is sent, and its reply handler asks for the
 * unmask on success and failure alike.
 */
#include "apps/client/ClientAdvWidget.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace ClientAdvWidgetFile {

const char *const kApi = "BORV.Vantory.Info";
constexpr int kNoticeMs = 5000;

}  // namespace ClientAdvWidgetFile

using namespace ClientAdvWidgetFile;

ClientAdvWidget::ClientAdvWidget(int serverId, QWidget *parent) : QWidget(parent), m_serverId(serverId)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_fieldSet = new BorvFieldSet(this);
    auto *content = new QWidget(m_fieldSet);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    m_glancer = new BorvCheckBox(content);
    m_pocketlens = new BorvCheckBox(content);
    column->addWidget(m_glancer);
    column->addWidget(m_pocketlens);
    InitFldset(m_fieldSet, content, true);
    layout->addWidget(m_fieldSet);
    layout->addStretch(1);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    layout->addWidget(m_bottomBar);
    // Registered boxes are the ones IsDirty and CommitChange cover; a box left out could be edited
    // without Save noticing.
    AddRevertable(m_glancer);
    AddRevertable(m_pocketlens);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &ClientAdvWidget::SlotCheckSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &ClientAdvWidget::SigClose);
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::client_adv_connection));
    m_glancer->setText(StrTable::LoadStr(StrTable::client_adv_block_glancer));
    m_pocketlens->setText(StrTable::LoadStr(StrTable::client_adv_block_pocketlens));
    m_bottomBar->RetranslateUi();
}

ClientAdvWidget::~ClientAdvWidget()
{
    // The id is nonzero only between sending a load and its reply, so a finished load is not
    // aborted here.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

QString ClientAdvWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CLIENT, QStringLiteral("client_conn"));
}

void ClientAdvWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows must not load again: the reply sets both boxes and commits, which would
    // overwrite edits not yet saved.
    if (!m_shown) {
        m_shown = true;
        Load();
    }
}

void ClientAdvWidget::Load()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    // A repeated load drops the one still pending, so m_loadReqId tracks a single request.
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = SendWebApi(
        QLatin1String(kApi), QStringLiteral("LoadRestrictConnection"), 1, m_serverId, Json::Value(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<ClientAdvWidget>(this, &ClientAdvWidget::LoadBack)));
}

void ClientAdvWidget::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    m_bottomBar->SlotClearStatus();
    // A failed reply short-circuits before data is read, so both boxes end up clear whatever it
    // holds.
    m_glancer->setChecked(ok && JsonIn(data, "restrictGlancer", false));
    m_pocketlens->setChecked(ok && JsonIn(data, "restrictPocketlens", false));
    // Commits after both boxes are set, or the loaded values would count as user edits. If the
    // reply turns the second box on, it is clean here, and pressing Save at once reports no
    // change.
    CommitChange();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Loading the connection restrictions failed");
        m_bottomBar->SlotShowWarning(STATUS_WARN_OPERATION_FAILED);
    }
    emit SigUnmask();
}

void ClientAdvWidget::SlotCheckSave()
{
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kNoticeMs);
        return;
    }
    // Dirty and checked together mean the box went from off to on since the last commit. Going
    // from on to off, or changing only the other box, saves without a question.
    if (m_pocketlens->IsDirty() && m_pocketlens->isChecked()) {
        BorvMsgWidget *box =
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::client_adv_pocketlens_question),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (box) {
            // Only Yes leads on, and it goes to SlotSave, since SlotCheckSave would ask the same
            // question again.
            connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotSave()));
        }
        return;
    }
    Save();
}

void ClientAdvWidget::SlotSave()
{
    Save();
}

void ClientAdvWidget::Save()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    // Both values are sent even when one box changed, the other with its current state.
    params["restrictGlancer"] = m_glancer->isChecked();
    params["restrictPocketlens"] = m_pocketlens->isChecked();
    SendWebApi(QLatin1String(kApi), QStringLiteral("SetRestrictConnection"), 1, m_serverId, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ClientAdvWidget>(this, &ClientAdvWidget::SaveBack)));
}

void ClientAdvWidget::SaveBack(bool ok, const Json::Value &, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    m_bottomBar->SlotClearStatus();
    if (ok) {
        // The new state becomes the baseline only once the server has accepted it; until then the
        // boxes stay dirty and Save can be pressed again.
        CommitChange();
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
    } else {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Saving the connection restrictions failed");
        m_bottomBar->SlotShowWarning(STATUS_WARN_OPERATION_FAILED);
    }
    emit SigUnmask();
}
