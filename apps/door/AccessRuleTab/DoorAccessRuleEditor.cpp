#include "apps/door/AccessRuleTab/DoorAccessRuleEditor.h"

#include <QGuiApplication>
#include <QScreen>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditDoor.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditInfo.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditOneTime.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleEditRecurrence.h"
#include "apps/door/DoorAccessRule.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/JsonQtModel.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

DoorAccessRuleEditor::DoorAccessRuleEditor()
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
}

void DoorAccessRuleEditor::InitUi()
{
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(kWidth, kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(false);
    GetContentLayout()->addWidget(m_tabs);
    m_info = new DoorAccessRuleEditInfo(m_tabs->GetPageParent());
    m_tabs->AddTab(m_info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_door = new DoorAccessRuleEditDoor(m_tabs->GetPageParent());
    m_tabs->AddTab(m_door, StrTable::LoadStr(StrTable::axis_access_controller_door));
    m_recurrence = new DoorAccessRuleEditRecurrence(m_tabs->GetPageParent());
    m_tabs->AddTab(m_recurrence, StrTable::LoadStr(StrTable::axis_access_controller_recurrence));
    // Up to 100 interval rows of five fields each: built when the tab is first shown, so that the
    // editor opens within a frame.
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_oneTime = new DoorAccessRuleEditOneTime(parent);
            if (m_loaded) {
                m_oneTime->SetData(m_roleMap);
            }
            return m_oneTime;
        },
        StrTable::LoadStr(StrTable::axis_access_controller_one_time));
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvWindow::SigCloseClicked);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &DoorAccessRuleEditor::SlotCheckSave);
    connect(this, &BorvWindow::SigCloseClicked, this, &DoorAccessRuleEditor::SlotCheckClose);
}

void DoorAccessRuleEditor::SetData(const QModelIndex &index)
{
    QMap<int, QVariant> roles;
    for (const int role : DoorAccessRule::JsonKeyMap().keys()) {
        roles.insert(role, index.data(role));
    }
    SetData(roles);
}

void DoorAccessRuleEditor::SetData(const QMap<int, QVariant> &roleMap)
{
    for (auto it = roleMap.cbegin(); it != roleMap.cend(); ++it) {
        m_roleMap.insert(it.key(), it.value());
    }
    m_info->SetData(m_roleMap);
    m_door->SetData(m_roleMap);
    m_recurrence->SetData(m_roleMap);
    m_loaded = true;
    if (m_oneTime) {
        m_oneTime->SetData(m_roleMap);
    }
    UpdateWindowTitle();
}

DoorAccessRuleEditOneTime *DoorAccessRuleEditor::GetOneTimePage()
{
    m_tabs->GetPage(kOneTimeTab);
    return m_oneTime;
}

void DoorAccessRuleEditor::UpdateWindowTitle()
{
    const QString title = StrTable::LoadStr(StrTable::axis_access_controller_edit_access_rule) +
                          QStringLiteral(" - ") + m_roleMap.value(DoorAccessRule::NAME).toString();
    SetTitle(title);
    setWindowTitle(title);
}

void DoorAccessRuleEditor::SlotCheckSave(bool)
{
    if (m_saving) {
        return;
    }
    // The first invalid field, on its own tab, takes the focus and is named.
    if (BorvInvalidField::RefuseSave(m_tabs)) {
        return;
    }
    if (m_door->CurrentCheckedIds().isEmpty()) {
        m_tabs->setCurrentIndex(kDoorTab);
        SlotShowWarning(StrTable::LoadStr(StrTable::axis_access_controller_door) + QStringLiteral(": ") +
                        StrTable::LoadStr(StrTable::vtry_common_select_one));
        return;
    }
    if (!m_tabs->IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE);
        return;
    }
    Save();
}

void DoorAccessRuleEditor::Save()
{
    QList<QPair<int, QVariant>> pairs = m_info->DataList();
    pairs += m_door->DataList();
    pairs += m_recurrence->DataList();
    // A One Time tab never shown keeps the schedules as loaded.
    if (m_oneTime) {
        pairs += m_oneTime->DataList();
    }
    for (const auto &pair : pairs) {
        m_roleMap.insert(pair.first, pair.second);
    }
    Json::Value rule(Json::objectValue);
    const QMap<int, std::string> &keys = DoorAccessRule::JsonKeyMap();
    for (auto it = m_roleMap.cbegin(); it != m_roleMap.cend(); ++it) {
        if (keys.contains(it.key())) {
            rule[keys.value(it.key())] = VTRYJson::FromQVariant(it.value());
        }
    }
    Json::Value params(Json::objectValue);
    params["data"] = rule;
    m_saving = true;
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("SaveAccessRule"),
               DoorCardholder::kVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorAccessRuleEditor>(
                   this, &DoorAccessRuleEditor::SaveCallback)));
}

void DoorAccessRuleEditor::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_saving = false;
    SlotUnmask();
    if (ok) {
        m_tabs->CommitChange();
        SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied));
        UpdateWindowTitle();
        emit SigSaved();
        return;
    }
    SlotClearStatus();
    const QString text = DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection
                             ? DoorRules::FailureText(data)
                             : GetErrorMsg(data);
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DoorAccessRuleEditor::SlotCheckClose()
{
    if (!m_tabs->IsDirty()) {
        close();
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
