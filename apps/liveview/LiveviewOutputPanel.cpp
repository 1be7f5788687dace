#include "apps/liveview/LiveviewOutputPanel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "apps/liveview/LiveviewOutputUtils.h"
#include "apps/liveview/LiveviewWidget.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/view/BorvEmapView.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/window/BorvMsgWidget.h"

LiveviewOutputPanel::LiveviewOutputPanel(QWidget *parent, LiveviewWidget *window, LayoutChnConf &focused)
    : LiveviewPanel(parent), m_Window(window), m_Focused(focused)
{
    Finish(true);
}

void LiveviewOutputPanel::MakeWidgets()
{
    if (m_Cmb) {
        return;
    }
    const int width = SkinInt(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::COMBOBOX_WIDTH);
    m_Cmb = new BorvTreeComboBox(Content());
    m_Cmb->setFixedWidth(width);
    m_TriggerBtn = new BorvToggleButton(Content());
    m_TriggerBtn->setCheckable(true);
    m_TriggerBtn->setFixedWidth(width);
    // As wide as the output combo box above it, one column.
    m_TriggerBtn->setProperty("vtryFillsWidth", true);
    m_TriggerBtn->setEnabled(false);
    m_TriggerBtn->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    Column()->addWidget(m_Cmb);
    Column()->addWidget(m_TriggerBtn);
    connect(m_Cmb, &BorvTreeComboBox::SigActive, this, &LiveviewOutputPanel::OnChosen);
    // The button shows the output's state, not its own: a click asks the server to switch.
    connect(m_TriggerBtn, &QPushButton::clicked, this, [this]() {
        const DigitalOutInfo *output = SelectedOutput();
        m_TriggerBtn->setChecked(output && output->triggerState);
        Switch();
    });
    m_Cmb->SetDefaultText(StrTable::LoadStr(StrTable::digital_output_digital_output));
    m_Cmb->ShowDefaultText();
    if (!m_Items.isEmpty()) {
        for (const auto &output : qAsConst(m_Items)) {
            m_Cmb->AddItem(output.first, output.second);
        }
        m_Cmb->ShowDefaultText();
    }
    m_Items.clear();
    m_Cmb->setEnabled(m_CmbEnabled);
    ShowMade({m_Cmb, m_TriggerBtn});
}

BorvTreeComboBox *LiveviewOutputPanel::Box()
{
    MakeWidgets();
    return m_Cmb;
}

QPushButton *LiveviewOutputPanel::TriggerButton()
{
    MakeWidgets();
    return m_TriggerBtn;
}

void LiveviewOutputPanel::ForgetCameras(const QList<int> &camIdsOnHost)
{
    for (int id : camIdsOnHost) {
        m_Cache.remove(id);
    }
}

void LiveviewOutputPanel::HideList()
{
    if (m_Cmb) {
        m_Cmb->HideListWidget();
    }
}

void LiveviewOutputPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::digital_output_digital_output));
    if (!m_Cmb) {
        return;
    }
    m_Cmb->SetDefaultText(StrTable::LoadStr(StrTable::digital_output_digital_output));
    m_Cmb->ShowDefaultText();
    m_TriggerBtn->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
}

// ---- The focused channel's outputs ----

void LiveviewOutputPanel::SetStatus(bool enabled)
{
    if (m_Cmb) {
        m_Cmb->ShowDefaultText();
        m_Cmb->setEnabled(false);
        m_TriggerBtn->setChecked(false);
        m_TriggerBtn->setEnabled(false);
    } else {
        m_CmbEnabled = false;
    }
    // A port selected on an e-map must be an output for the panel to act on it.
    if (!(enabled && m_Focused.hasDigitalOut && m_Window->IsIOPortSelected() == m_Window->IsDoItemSelected() &&
          m_Focused.status == 1)) {
        return;
    }
    if (m_Cmb) {
        m_Cmb->ClearItem();
    } else {
        m_Items.clear();
    }
    if (m_Focused.itemType == LAYOUT_ITEM_CAMERA) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        const int host = sources ? sources->GetCamIdOnHost(m_Focused.serverId, m_Focused.cameraId) : 0;
        if (!m_Cache.contains(host) && sources) {
            const BorvDevInfo camera = sources->GetCamInfo(m_Focused.serverId, 0, m_Focused.cameraId, 0);
            m_Cache.insert(host, LiveviewOutputUtils::OutputPortsOf(camera.ioPorts));
        }
        m_Focused.digitalOutMap = m_Cache.value(host);
    }
    Fill();
}

void LiveviewOutputPanel::Fill()
{
    int mask = 0;
    const bool filter = m_Window->IsDoItemSelected();
    if (filter) {
        const auto *emap = qobject_cast<BorvEmapView *>(m_Window->GetViews().value(m_Window->GetFocusIdx()));
        mask = emap->GetSelectedItemIdentifier().GetDIPortIdx();
    }
    const QList<QPair<QString, int>> outputs =
        LiveviewOutputUtils::ListedOutputs(m_Focused.digitalOutMap, filter, mask);
    if (!m_Cmb) {
        m_Items += outputs;
        m_CmbEnabled = true;
        return;
    }
    for (const auto &output : outputs) {
        m_Cmb->AddItem(output.first, output.second);
    }
    m_Cmb->ShowDefaultText();
    m_Cmb->setEnabled(true);
}

DigitalOutInfo *LiveviewOutputPanel::SelectedOutput()
{
    // A selector not made yet has nothing chosen.
    if (!m_Cmb || m_Cmb->GetCurrentIndex() < 0) {
        return nullptr;
    }
    const int key = LiveviewOutputUtils::KeyOfPort(m_Focused.digitalOutMap, m_Cmb->GetCurrentKey().toInt());
    return key < 0 ? nullptr : &m_Focused.digitalOutMap[key];
}

void LiveviewOutputPanel::ChooseAndSwitch(int pos)
{
    // The button names the output by its place among the listed outputs (1 the first).
    if (pos < 0 || pos >= Box()->GetCount() || !Box()->isEnabled()) {
        return;
    }
    if (pos != Box()->GetCurrentIndex()) {
        m_SwitchAfterStatus = true;
        Box()->SetCurrentIndex(pos);
    } else if (TriggerButton()->isEnabled()) {
        Switch();
    }
}

// ---- Requests ----

void LiveviewOutputPanel::AbortRequest()
{
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
    }
    m_ReqId = 0;
    m_SwitchAfterStatus = false;
}

void LiveviewOutputPanel::Send(const LiveviewDoRequest &request, Reply reply)
{
    if (m_ReqId > 0) {
        AbortReq(m_ReqId);
    }
    m_ReqId = SendWebApi(request.api, request.method, 1, m_Focused.serverId, request.params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<LiveviewOutputPanel>(this, reply)),
                         nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void LiveviewOutputPanel::OnChosen(int pos)
{
    if (pos < 0 || pos >= Box()->GetCount()) {
        return;
    }
    TriggerButton()->setEnabled(false);
    Send(LiveviewOutputUtils::StatusRequest(m_Focused.cameraId), &LiveviewOutputPanel::OnStatusReply);
}

void LiveviewOutputPanel::OnStatusReply(bool ok, const Json::Value &reply, const Json::Value &params,
                                        QSharedPointer<Destructible>)
{
    m_ReqId = 0;
    // The focus moved to another device meanwhile: the reply is not about the listed outputs.
    if (JsonIn(params, "camId", -1) != m_Focused.cameraId) {
        m_SwitchAfterStatus = false;
        return;
    }
    DigitalOutInfo *output = SelectedOutput();
    const int port = output ? output->idx : -1;
    const bool applied = ok && output && LiveviewOutputUtils::ApplyStatusReply(reply, port, *output);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to request Digital Output Status of Idx[%d]", port);
    }
    TriggerButton()->setEnabled(output != nullptr);
    TriggerButton()->setChecked(output && output->triggerState);
    const bool switchNow = m_SwitchAfterStatus && applied;
    m_SwitchAfterStatus = false;
    if (switchNow) {
        Switch();
    }
}

void LiveviewOutputPanel::Switch()
{
    if (m_Window->GetFocusIdx() == -1) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "No focus view");
        return;
    }
    const DigitalOutInfo *output = SelectedOutput();
    if (!output) {
        return;
    }
    Send(LiveviewOutputUtils::TriggerRequest(m_Focused.itemType, m_Focused.cameraId, output->idx,
                                             !output->triggerState),
         &LiveviewOutputPanel::OnSwitched);
    Box()->setEnabled(false);
    TriggerButton()->setEnabled(false);
}

void LiveviewOutputPanel::OnSwitched(bool ok, const Json::Value &reply, const Json::Value &params,
                                     QSharedPointer<Destructible>)
{
    m_ReqId = 0;
    const int focus = m_Window->GetFocusIdx();
    const QList<int> &keys = m_Window->GetViewChnKeys();
    if (focus < 0 || focus >= keys.size() || keys[focus] < 0) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Channel index error [%d]", focus);
    } else if (ok) {
        const bool module = m_Focused.itemType == LAYOUT_ITEM_IOMODULE;
        bool state = false;
        int port = -1;
        int id = -1;
        if (module) {
            const Json::Value &ports = VTRYJson::MemberOrNull(params, "DIOdata");
            const Json::Value &first = ports.isArray() && !ports.empty() ? ports[0u] : Json::Value::nullSingleton();
            state = JsonIn(first, "trigger_state", false);
            port = JsonIn(first, "idx", -1);
            id = JsonIn(params, "id", -1);
        } else {
            state = JsonIn(params, "trigger_state", false);
            port = JsonIn(params, "idx", -1);
            id = JsonIn(reply, "camId", -1);
        }
        if (id == m_Focused.cameraId) {
            const int key = LiveviewOutputUtils::KeyOfPort(m_Focused.digitalOutMap, port);
            if (key >= 0) {
                m_Focused.digitalOutMap[key].triggerState = state;
            }
            emit SigSwitched(port, state);
            const DigitalOutInfo *selected = SelectedOutput();
            if (selected && selected->idx == port) {
                TriggerButton()->setChecked(state);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_WARNING, "Failed to send digital out webapi.");
        BorvMsgWidget::ShowMsgBox(m_Window, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    Box()->setEnabled(true);
    TriggerButton()->setEnabled(Box()->GetCurrentIndex() >= 0);
}

void LiveviewOutputPanel::OnPushed(int camIdOnHost, int doIdx, bool trigger)
{
    VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG3, "Digital output [%d/%d] = %d", camIdOnHost, doIdx, trigger);
    if (m_Window->GetFocusIdx() == -1) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_DEBUG, "No focus view");
        return;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int host = sources ? sources->GetCamIdOnHost(m_Focused.serverId, m_Focused.cameraId) : 0;
    DigitalOutInfo *selected = SelectedOutput();
    if (host != camIdOnHost || !selected || selected->idx != doIdx) {
        return;  // not the chosen output
    }
    selected->triggerState = trigger;
    m_TriggerBtn->setChecked(trigger);
}
