#include "apps/client/RemoteEditWin.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/client/ClientListRules.h"
#include "apps/client/FldMonitor.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/ClientAppUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

RemoteEditWin::RemoteEditWin(int type, int connectionId, const Json::Value &record, int serverId)
    : m_type(type), m_record(record), m_connectionId(connectionId), m_serverId(serverId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
}

RemoteEditWin::~RemoteEditWin()
{
    if (m_loadReqId != 0) {
        AbortReq(m_loadReqId);
    }
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

void RemoteEditWin::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    const Skin *skin = GetSkinInstance();
    const bool named = ClientAppUtils::IsTypeSupportName(m_type);
    const bool twoMonitors = ClientListRules::HasSecondMonitor(m_type);
    int height =
        skin->GetInt(SKIN_MODULE::CLIENT_APP, twoMonitors ? SKIN_CLIENT_APP::CONFIG_LAYOUT_H_WITH_MONITOR_2
                                                          : SKIN_CLIENT_APP::CONFIG_LAYOUT_H);
    if (named) {
        height += skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::CONFIG_NAME_H);
    }
    setMinimumWidth(skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::CONFIG_LAYOUT_W));
    const int space = skin->GetInt(SKIN_MODULE::CLIENT_APP, SKIN_CLIENT_APP::CONFIG_LAYOUT_SPACE);

    AddSpacing(space);
    m_hint = new BorvWrapLabel(this, BorvWrapLabel::POLICY_FULL_WIDTH);
    m_hint->setText(
        StrTable::LoadStr(named ? StrTable::client_edit_hint_named : StrTable::client_edit_hint_unnamed));
    AddContent(m_hint);
    if (named) {
        AddSpacing(space);
        m_nameSet = new BorvFieldSet(this);
        m_nameSet->SetTitle(StrTable::LoadStr(StrTable::client_edit_client_name));
        auto *content = new QWidget(m_nameSet);
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(
            skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
        auto *label = new BorvElideLabel(LoadStrColon(StrTable::vtry_common_common_name), content);
        label->setMinimumWidth(280);
        m_name = new BorvLineEdit(content, VTYPE_NAME, false, 0);
        m_name->setMinimumWidth(200);
        m_name->setText(QString::fromStdString(JsonIn(m_record, "client_name", "")));
        m_name->CommitChange();
        row->addWidget(label);
        row->addWidget(m_name);
        row->addStretch(1);
        InitFldset(m_nameSet, content, false);
        AddContent(m_nameSet);
    }
    const bool fullScreen = ClientListRules::HasFullScreenChoice(m_type);
    for (int monitor = 0; monitor < (twoMonitors ? 2 : 1); ++monitor) {
        AddSpacing(space);
        auto *field = new FldMonitor(StrTable::LoadStr(StrTable::client_edit_monitor)
                                         .replace(QLatin1String("{0}"), QString::number(monitor + 1)),
                                     fullScreen, this);
        m_monitors << field;
        AddContent(field);
    }
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &RemoteEditWin::SlotCheckClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &RemoteEditWin::SlotCheckClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &RemoteEditWin::SlotApplySettings);
    // The Part's height, unless the screen is lower: then as high as the content needs.
    const QRect desktop = GetScreenDesktop();
    const int least = sizeHint().height();
    if (desktop.isValid() && desktop.height() < height) {
        height = std::max(desktop.height(), least);
    }
    setFixedHeight(height);
}

void RemoteEditWin::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        LoadLayoutList();
    }
}

void RemoteEditWin::LoadLayoutList()
{
    if (m_loadReqId != 0) {
        AbortReq(m_loadReqId);
        m_loadReqId = 0;
    }
    SlotMask(true);
    SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["user"] = JsonIn(m_record, "user", "");
    params["loadDualAuthProfile"] = JsonIn(m_record, "dual_auth_session", false) ? "true" : "false";
    m_loadReqId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("LoadProfile"), 1,
                             m_serverId, params,
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RemoteEditWin>(
                                 this, &RemoteEditWin::LoadBack)));
}

void RemoteEditWin::LoadBack(bool success, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    SlotUnmask();
    SlotClearStatus();
    if (!success || !VTRYJson::MemberOrNull(data, "authLayoutList").isArray()) {
        VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Load Layout List Failed");
        SlotShowWarning(StrTable::LoadStr(StrTable::client_edit_layouts_failed));
        return;
    }
    UpdateLayoutContent(ClientListRules::OfferedLayouts(data));
}

void RemoteEditWin::UpdateLayoutContent(const QList<QPair<QString, int>> &layouts)
{
    for (FldMonitor *monitor : qAsConst(m_monitors)) {
        monitor->UpdateCmbContent(layouts);
    }
}

Json::Value RemoteEditWin::BuildParams() const
{
    Json::Value params(Json::objectValue);
    Json::Value layouts(Json::arrayValue);
    for (int index = 0; index < m_monitors.size(); ++index) {
        Json::Value element(Json::objectValue);
        element["monitor"] = index;
        element["layoutId"] = m_monitors[index]->GetSelectLayoutId();
        element["fullscreen"] = m_monitors[index]->GetSelectFullScreen();
        element["alertPanel"] = m_monitors[index]->GetSelectExpandAlertPanel();
        layouts.append(element);
    }
    params["layoutConf"] = layouts;
    params["connectionId"] = m_connectionId;
    if (m_name) {
        params["client_name"] = m_name->text().toUtf8().toStdString();
    }
    return params;
}

bool RemoteEditWin::IsDirty() const
{
    for (FldMonitor *monitor : m_monitors) {
        if (monitor->HasChoice()) {
            return true;
        }
    }
    return m_name && m_name->text() != QString::fromStdString(JsonIn(m_record, "client_name", ""));
}

void RemoteEditWin::SlotApplySettings()
{
    if (m_saveReqId != 0) {
        return;
    }
    // Nothing changed: nothing goes to the client (whose push would raise its live view).
    if (!IsDirty()) {
        SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (m_name && !ClientAppUtils::IsValidName(m_name->text())) {
        // The name's rule beside the field, the refusal in the status line.
        m_name->SetStatus(false, StrTable::LoadStr(StrTable::client_edit_name_invalid), false);
        BorvInvalidField::Reveal(m_name);
        SlotShowWarning(BorvInvalidField::Message(m_name), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (m_name) {
        m_name->SetStatus(true, QString(), false);
    }
    SlotMask(true);
    SlotShowStatus(STATUS_LOADING);
    const Json::Value params = BuildParams();
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_NOTICE, "Remote edit of connection %d", m_connectionId);
    m_saveReqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("ClientEdit"), 1, m_serverId, params,
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<RemoteEditWin>(this, &RemoteEditWin::SaveBack)));
}

void RemoteEditWin::SaveBack(bool success, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    SlotUnmask();
    SlotClearStatus();
    if (success) {
        close();
        return;
    }
    VTRY_LOG(LOG_CATEG_CLIENT, LOG_LEVEL_WARNING, "Remote edit of connection %d failed", m_connectionId);
    m_box = BorvMsgWidget::ShowErrorMsgBox(this, data);
}

void RemoteEditWin::SlotCheckClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
