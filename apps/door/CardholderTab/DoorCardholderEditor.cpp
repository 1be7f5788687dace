#include "apps/door/CardholderTab/DoorCardholderEditor.h"

#include <QGuiApplication>
#include <QScreen>

#include "apps/door/CardholderTab/DoorCardholderEditCredential.h"
#include "apps/door/CardholderTab/DoorCardholderEditInfo.h"
#include "apps/door/CardholderTab/DoorCardholderEditRule.h"
#include "apps/door/CardholderTab/DoorCardholderEditRules.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace DoorCardholderEditorFile {

constexpr int kDuplicateCard = 519;

// Keys that say what to do with the photo this once; the record as saved keeps neither.
bool IsPhotoCommand(const std::string &key)
{
    return key == "photo" || key == "del_photo";
}

}  // namespace DoorCardholderEditorFile

DoorCardholderEditor::DoorCardholderEditor()
{
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi();
}

void DoorCardholderEditor::InitUi()
{
    // As large as the window is meant to be, or as the desktop allows.
    QSize size(kWidth, kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    setFixedSize(size);
    InitContent();
    InitButton();
}

void DoorCardholderEditor::InitContent()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(false);
    GetContentLayout()->addWidget(m_tabs);
    m_info = new DoorCardholderEditInfo(m_tabs->GetPageParent());
    m_tabs->AddTab(m_info, StrTable::LoadStr(StrTable::vtry_common_device_info));
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_credential = new DoorCardholderEditCredential(parent);
            if (m_loaded) {
                m_credential->SetData(m_roleMap);
                m_credential->SetStore(m_store);
            }
            return m_credential;
        },
        StrTable::LoadStr(StrTable::vtry_common_credential));
    m_tabs->AddLazyTab(
        [this](QWidget *parent) {
            m_rule = new DoorCardholderEditRule(parent);
            if (m_loaded) {
                m_rule->SetData(m_roleMap);
            }
            return m_rule;
        },
        StrTable::LoadStr(StrTable::axis_access_controller_access_rule));
}

void DoorCardholderEditor::InitButton()
{
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvWindow::SigCloseClicked);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &DoorCardholderEditor::SlotCheckSave);
    connect(this, &BorvWindow::SigCloseClicked, this, &DoorCardholderEditor::SlotCheckClose);
}

DoorCardholderEditCredential *DoorCardholderEditor::GetCredentialPage()
{
    m_tabs->GetPage(kCredentialTab);
    return m_credential;
}

DoorCardholderEditRule *DoorCardholderEditor::GetRulePage()
{
    m_tabs->GetPage(kRuleTab);
    return m_rule;
}

BorvMsgWidget *DoorCardholderEditor::GetMessageBox() const
{
    return m_box.data();
}

void DoorCardholderEditor::SetData(const QModelIndex &index)
{
    const QMap<int, std::string> &keys = DoorCardholder::JsonKeyMap();
    m_roleMap.clear();
    m_record.clear();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        const QVariant value = index.data(it.key());
        m_roleMap.insert(it.key(), value);
        m_record.insert(it.value(), value);
    }
    m_store = DoorCardholder::CreateStore(GetAppCrvId(this), 0);
    m_store->Load(Json::Value(), nullptr);
    m_loaded = true;
    m_info->SetData(m_roleMap);
    m_info->SetStore(m_store);
    if (m_credential) {
        m_credential->SetData(m_roleMap);
        m_credential->SetStore(m_store);
    }
    if (m_rule) {
        m_rule->SetData(m_roleMap);
    }
    UpdateWindowTitle();
}

void DoorCardholderEditor::UpdateWindowTitle()
{
    const std::string &nameKey = DoorCardholder::JsonKeyMap().value(DoorCardholder::NAME);
    const QString title = StrTable::LoadStr(StrTable::axis_access_controller_edit_card_holder) +
                          QStringLiteral(" - ") + m_record.value(nameKey).toString();
    SetTitle(title);
    setWindowTitle(title);
}

void DoorCardholderEditor::SlotCheckSave(bool)
{
    if (m_saving) {
        return;
    }
    // The first invalid field, on its own tab, takes the focus and is named.
    if (BorvInvalidField::RefuseSave(m_tabs)) {
        return;
    }
    if (!m_tabs->IsDirty()) {
        SlotShowWarning(STATUS_WARN_NO_CHANGE);
        return;
    }
    Save();
}

void DoorCardholderEditor::Save()
{
    QList<QPair<std::string, QVariant>> pairs = m_info->DataList();
    if (m_credential) {
        pairs += m_credential->DataList();
    }
    if (m_rule) {
        pairs += m_rule->DataList();
    }
    const Json::Value params = DoorCardholderEditRules::SaveParams(m_record, pairs);
    for (const auto &pair : pairs) {
        if (!DoorCardholderEditorFile::IsPhotoCommand(pair.first)) {
            m_record.insert(pair.first, pair.second);
        }
    }
    m_saving = true;
    SlotShowStatus(STATUS_SAVING);
    SlotMask(false);
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("SaveCardHolder"), DoorCardholder::kVersion,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<DoorCardholderEditor>(this, &DoorCardholderEditor::SaveCallback)));
}

void DoorCardholderEditor::ShowBox(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DoorCardholderEditor::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    m_saving = false;
    if (ok) {
        m_tabs->CommitChange();
        SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied));
        UpdateWindowTitle();
        SlotUnmask();
        emit SigSaved();
        return;
    }
    SlotClearStatus();
    SlotUnmask();
    if (DoorRules::ErrorCode(data) == DoorCardholderEditorFile::kDuplicateCard) {
        ShowBox(StrTable::LoadStr(StrTable::axis_access_controller_duplicate_card_info));
        m_store->Load(Json::Value(), nullptr);
        emit SigRefresh();
        return;
    }
    ShowBox(DoorRules::FailureText(data));
}

void DoorCardholderEditor::SlotCheckClose()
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
