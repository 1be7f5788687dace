#include "apps/homemode/HomeModeProfileWidget.h"

#include <QEvent>
#include <QResizeEvent>

#include <json/json.h>

#include "apps/actionrule/ActRuleUtils.h"
#include "apps/homemode/HomeModeProfileActRule.h"
#include "apps/homemode/HomeModeProfileGeneral.h"
#include "apps/homemode/HomeModeProfileNotify.h"
#include "apps/homemode/HomeModeProfileRec.h"
#include "apps/homemode/HomeModeProfileStm.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileWidgetFile {
// The member that turns each tab's part of the profile on (none for General), in tab order.
const char *const kFlags[] = {nullptr, "rec_schedule_on", "notify_on", "streaming_on", "actrule_on"};
const StrTable::StringID kTitles[] = {StrTable::vtry_common_general, StrTable::vtry_common_common_event,
                                      StrTable::vtry_common_notification, StrTable::camera_stream_profile_header,
                                      StrTable::action_rule_action_rule};
}  // namespace HomeModeProfileWidgetFile

HomeModeProfileWidget::HomeModeProfileWidget(QWidget *parent) : BorvTabWidget(parent)
{
    using namespace HomeModeProfileWidgetFile;
    EnableDirtyCheck(true);
    QWidget *pageParent = GetPageParent();
    m_general = new HomeModeProfileGeneral(pageParent);
    m_pages << m_general;
    m_rec = new HomeModeProfileRec(pageParent);
    m_notify = new HomeModeProfileNotify(pageParent);
    m_stream = new HomeModeProfileStm(pageParent);
    m_actRule = new HomeModeProfileActRule(pageParent);
    m_pages << m_rec << m_notify << m_stream << m_actRule;
    m_hint = new BorvHintPanel(this);
    m_hint->setObjectName(QStringLiteral("HomeModeProfileHint"));
    m_hint->setStyleSheet(
        QStringLiteral("BorvHintPanel{background-color: rgba(238, 238, 238, 0.6); border-radius: 3px;}"));
    m_hint->hide();
    for (int i = 0; i < m_pages.size(); ++i) {
        AddTab(m_pages.at(i), StrTable::LoadStr(kTitles[i]));
    }
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileWidget::SlotUpdateUi);
    }
    connect(this, &QTabWidget::currentChanged, this, &HomeModeProfileWidget::SlotUpdateTabContentEnable);
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &HomeModeProfileWidget::SlotGoToGeneralTab);
    if (QWidget *pages = GetTabWidgetContent()) {
        pages->installEventFilter(this);
    }
    SlotUpdateTabContentEnable();
}

void HomeModeProfileWidget::SetBottomBar(BorvBottomBar *bar)
{
    m_general->SetBottomBar(bar);
    m_notify->SetBottomBar(bar);
    m_stream->SetBottomBar(bar);
    m_actRule->SetBottomBar(bar);
    m_rec->SetBottomBar(bar);
}

void HomeModeProfileWidget::Save()
{
    if (auto *page = dynamic_cast<BorvSavable *>(currentWidget())) {
        page->Save();
    }
}

void HomeModeProfileWidget::SetHintPanelVisibility(bool visible, const QString &text)
{
    m_hint->SetText(text);
    m_hint->SetIcon(BORV_ICON_TYPE(1));
    m_hint->setVisible(visible);
    if (visible) {
        PlaceHint();
        m_hint->raise();
    }
}

void HomeModeProfileWidget::SlotUpdateUi(int CrvId)
{
    if (CrvId == GetAppCrvId(this)) {
        SlotUpdateTabContentEnable();
    }
}

void HomeModeProfileWidget::SlotUpdateTabContentEnable()
{
    using namespace HomeModeProfileWidgetFile;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(GetAppCrvId(this)) : Json::Value();
    const int index = currentIndex();
    const char *flag = index >= 0 && index < 5 ? kFlags[index] : nullptr;
    const bool on = !flag || JsonIn(info, flag, false);
    SetHintPanelVisibility(!on, ActRuleUtils::ComposeHyperLinkText(StrTable::LoadStr(StrTable::home_mode_profile_mask_hint)));
}

void HomeModeProfileWidget::SlotGoToGeneralTab()
{
    // As a click on the General tab: a page with changes asks first.
    SetCurrentWidget(m_general);
}

void HomeModeProfileWidget::PlaceHint()
{
    // Over the page alone: the tab bar stays in sight and takes clicks, so another tab can be
    // chosen without the link.
    QWidget *pages = GetTabWidgetContent();
    if (!pages) {
        m_hint->setGeometry(rect());
        return;
    }
    m_hint->setGeometry(QRect(pages->mapTo(this, QPoint(0, 0)), pages->size()));
}

bool HomeModeProfileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GetTabWidgetContent() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        PlaceHint();
    }
    return BorvTabWidget::eventFilter(watched, event);
}

void HomeModeProfileWidget::resizeEvent(QResizeEvent *event)
{
    BorvTabWidget::resizeEvent(event);
    PlaceHint();
}
