#include "apps/user/UserAppListTab.h"

#include "apps/user/UserAppWidget.h"
#include "apps/user/UserController.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace UserAppListTabFile {

constexpr const char *kOverlayStyle = ".BorvHintPanel{background-color: rgba(238, 238, 238, 0.5)}";

}  // namespace UserAppListTabFile

UserAppListTab::UserAppListTab(UserAppWidget *app, UserController *controller, QWidget *parent)
    : QWidget(parent), m_app(app), m_controller(controller)
{
}

UserAppListTab::~UserAppListTab()
{
    if (m_domainReqId) {
        AbortReq(m_domainReqId);
    }
}

BorvBaseWindow *UserAppListTab::ModalOwner() const
{
    return m_app ? static_cast<BorvBaseWindow *>(m_app) : GetAppWindow(this);
}

void UserAppListTab::ShowModal(BorvBaseWindow *window) const
{
    window->ShowAsModalWindow(ModalOwner());
}

void UserAppListTab::SlotOperationDone(bool ok)
{
    if (ok) {
        return;
    }
    emit SigUnmask();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void UserAppListTab::SlotUpdateDomain()
{
    emit SigMask();
    if (m_domainReqId) {
        AbortReq(m_domainReqId);
    }
    m_domainReqId = SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("UpdateDomain"), 1,
                               GetAppCrvId(this), Json::Value(),
                               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<UserAppListTab>(
                                   this, &UserAppListTab::UpdateDomainBack)));
}

void UserAppListTab::UpdateDomainBack(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    m_domainReqId = 0;
    m_controller->SlotLoadAfterUpdateDomain();
}

BorvFilterTextBar *UserAppListTab::AddFilterBox(BorvButtonBar *bar, LineEditVType type)
{
    auto *filter = new BorvFilterTextBar(bar, true, type);
    filter->setMaximumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FILTER_TEXT_BAR, SKIN_BORV_FILTER_TEXT_BAR::TEXTBAR_WIDTH));
    bar->AddRightButton(filter);
    return filter;
}

BorvMenuButton *UserAppListTab::AddViewMenu(BorvButtonBar *bar)
{
    auto *menu = new BorvMenuButton(bar);
    menu->setFixedWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::DROP_DOWN_ICON_SUGGESTED_WIDTH));
    menu->SetDropDownType(1);
    bar->AddRightButton(menu);
    return menu;
}

void UserAppListTab::SyncFilterBox(BorvFilterTextBar *filter, bool anyRecord)
{
    if (!anyRecord) {
        filter->clear();
    }
    filter->setEnabled(anyRecord);
}

BorvHintPanel *UserAppListTab::MakeSyncOverlay()
{
    auto *overlay = new BorvHintPanel(this);
    overlay->SetIcon(ICON_TYPE_NONE);
    overlay->setStyleSheet(QLatin1String(UserAppListTabFile::kOverlayStyle));
    overlay->hide();
    overlay->SetText(StrTable::LoadStr(StrTable::user_domain_syncing));
    return overlay;
}

void UserAppListTab::ShowSyncOverlay(BorvHintPanel *overlay, bool visible)
{
    overlay->setVisible(visible);
    if (visible) {
        overlay->raise();
    }
}

BorvTickButton *UserAppListTab::Tick(QObject *receiver, std::function<void()> action)
{
    auto *tick = new BorvTickButton(QString());
    QObject::connect(tick, &QAbstractButton::clicked, receiver, std::move(action));
    return tick;
}

void UserAppListTab::CheckOnly(const QList<BorvTickButton *> &ticks, int index)
{
    for (int i = 0; i < ticks.size(); ++i) {
        ticks[i]->setChecked(i == index);
    }
}
