#include "apps/user/UserAdvancedWidget.h"

#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

UserAdvancedWidget::UserAdvancedWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_fieldSet = new BorvFieldSet(this);
    auto *content = new QWidget(m_fieldSet);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    column->setSpacing(1);
    m_description = new BorvElideLabel(content);
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(3 * GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_anyPrivilege = new BorvRadioButton(content);
    m_anyPrivilege->setObjectName(QStringLiteral("AnyPrivilege"));
    m_groupOnly = new BorvRadioButton(content);
    m_groupOnly->setObjectName(QStringLiteral("GroupPrivilegeOnly"));
    column->addWidget(m_description);
    column->addWidget(m_anyPrivilege);
    column->addWidget(m_groupOnly);
    column->addStretch(1);
    InitFldset(m_fieldSet, content, true);
    layout->addWidget(m_fieldSet);
    layout->addStretch(1);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    layout->addWidget(m_bottomBar);
    AddRevertable(m_anyPrivilege);
    AddRevertable(m_groupOnly);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::pressed, this,
            &UserAdvancedWidget::SlotCheckSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::pressed, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    RetranslateUi();
}

UserAdvancedWidget::~UserAdvancedWidget()
{
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
}

void UserAdvancedWidget::RetranslateUi()
{
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::user_group_privilege_settings));
    m_description->setText(StrTable::LoadStr(StrTable::user_adv_description));
    m_anyPrivilege->setText(StrTable::LoadStr(StrTable::user_adv_union_any));
    m_groupOnly->setText(StrTable::LoadStr(StrTable::user_adv_union_group_only));
    m_bottomBar->RetranslateUi();
}

QString UserAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_USER, QStringLiteral("user_advanced"));
}

int UserAdvancedWidget::ReadUnionType(const Json::Value &reply)
{
    const int type = JsonIn(reply, "privUnionType", 0);
    return type == 0 || type == 1 ? type : -1;
}

int UserAdvancedWidget::UnionType() const
{
    return m_groupOnly->isChecked() ? 1 : 0;
}

void UserAdvancedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) {
        return;
    }
    m_shown = true;
    m_anyPrivilege->setChecked(true);
    Load();
}

void UserAdvancedWidget::Load()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    if (m_loadReqId) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = SendWebApi(QLatin1String(kApi), QStringLiteral("GetAdvSettings"), 2, GetAppCrvId(this),
                             Json::Value(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserAdvancedWidget>(
                                 this, &UserAdvancedWidget::LoadCallback)));
}

void UserAdvancedWidget::LoadCallback(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    if (ok) {
        const int type = ReadUnionType(data);
        if (type == 0) {
            m_anyPrivilege->setChecked(true);
        } else if (type == 1) {
            m_groupOnly->setChecked(true);
        }
    } else {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "Failed to load the users app's advanced settings.");
        ShowFailure();
    }
    CommitChange();
    m_bottomBar->SlotClearStatus();
    emit SigUnmask();
}

void UserAdvancedWidget::SlotCheckSave()
{
    if (IsDirty()) {
        Save();
    } else {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
    }
}

void UserAdvancedWidget::Save()
{
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    Json::Value params(Json::objectValue);
    params["privUnionType"] = UnionType();
    SendWebApi(QLatin1String(kApi), QStringLiteral("SetAdvSettings"), 2, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<UserAdvancedWidget>(this, &UserAdvancedWidget::SaveCallback)));
}

void UserAdvancedWidget::SaveCallback(bool ok, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_bottomBar->SlotClearStatus();
    if (ok) {
        CommitChange();
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
    } else {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_ERROR, "Failed to save the users app's advanced settings.");
        ShowFailure();
    }
    emit SigUnmask();
}

void UserAdvancedWidget::ShowFailure()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
