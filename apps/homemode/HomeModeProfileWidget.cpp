/*
 * Holds the five pages of the home-mode profile as lazily built tabs and covers a page with a hint
 * while its part of the profile is switched off. A page gets the bottom bar and the store's
 * current record as it is built, and afterwards listens to the store by itself. Tab changes and
 * store updates both lead to SlotUpdateTabContentEnable(), which decides whether the hint shows.
 * The tab order is shared by the flag table, the title table and the page getters, so they must be
 * changed together.
 */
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
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileWidgetFile {
// The member that turns each tab's part of the profile on (none for General), in tab order.
const char *const kFlags[] = {nullptr, "rec_schedule_on", "notify_on", "streaming_on", "actrule_on"};
// Same order as the flags above; the constructor pairs each title with its page by index.
const StrTable::StringID kTitles[] = {StrTable::vtry_common_general, StrTable::vtry_common_common_event,
                                      StrTable::vtry_common_notification, StrTable::camera_stream_profile_header,
                                      StrTable::action_rule_action_rule};
}  // namespace HomeModeProfileWidgetFile

// The order of the AddLazyTab() calls fixes the tab indexes that the flags and the page getters
// rely on.
HomeModeProfileWidget::HomeModeProfileWidget(QWidget *parent) : BorvTabWidget(parent)
{
    using namespace HomeModeProfileWidgetFile;
    EnableDirtyCheck(true);
    AddLazyTab([this](QWidget *parent) { return Built(new HomeModeProfileGeneral(parent)); },
               StrTable::LoadStr(kTitles[0]));
    AddLazyTab([this](QWidget *parent) { return Built(new HomeModeProfileRec(parent)); },
               StrTable::LoadStr(kTitles[1]));
    AddLazyTab([this](QWidget *parent) { return Built(new HomeModeProfileNotify(parent)); },
               StrTable::LoadStr(kTitles[2]));
    AddLazyTab([this](QWidget *parent) { return Built(new HomeModeProfileStm(parent)); },
               StrTable::LoadStr(kTitles[3]));
    AddLazyTab([this](QWidget *parent) { return Built(new HomeModeProfileActRule(parent)); },
               StrTable::LoadStr(kTitles[4]));
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileWidget::SlotUpdateUi);
    }
    connect(this, &QTabWidget::currentChanged, this, &HomeModeProfileWidget::SlotUpdateTabContentEnable);
    // The page area can move or change size while this widget does not, so it is watched
    // separately to keep the hint over it.
    if (QWidget *pages = GetTabWidgetContent()) {
        pages->installEventFilter(this);
    }
    // The tabs were added before currentChanged was connected, so the hint for the first tab has
    // to be worked out here.
    SlotUpdateTabContentEnable();
}

template <typename Page>
QWidget *HomeModeProfileWidget::Built(Page *page)
{
    // The bar may still be null at this point; SetBottomBar() hands it to pages already built.
    page->SetBottomBar(m_bar);
    // Made after the window's load, or while it is out: the page shows what the store holds now
    // and follows its later updates as the other pages do.
    page->SlotUpdateUi(GetAppCrvId(page));
    return page;
}

template <typename Page>
Page *HomeModeProfileWidget::PageAt(int index)
{
    // Gives null when the page at that index is of another type, so a wrong index does not turn
    // into a wrong cast.
    return qobject_cast<Page *>(GetPage(index));
}

HomeModeProfileGeneral *HomeModeProfileWidget::GetGeneral()
{
    return PageAt<HomeModeProfileGeneral>(0);
}

HomeModeProfileRec *HomeModeProfileWidget::GetRec()
{
    return PageAt<HomeModeProfileRec>(1);
}

HomeModeProfileNotify *HomeModeProfileWidget::GetNotify()
{
    return PageAt<HomeModeProfileNotify>(2);
}

HomeModeProfileStm *HomeModeProfileWidget::GetStream()
{
    return PageAt<HomeModeProfileStm>(3);
}

HomeModeProfileActRule *HomeModeProfileWidget::GetActRule()
{
    return PageAt<HomeModeProfileActRule>(4);
}

bool HomeModeProfileWidget::IsPageBuilt(int index) const
{
    auto *lazy = qobject_cast<BorvLazyTabPage *>(widget(index));
    // A tab that is not lazy counts as built, and an index outside the tabs gives false because
    // widget() returns null for it.
    return lazy ? lazy->IsBuilt() : widget(index) != nullptr;
}

void HomeModeProfileWidget::SetBottomBar(BorvBottomBar *bar)
{
    // Stored before the loop because pages not built yet are skipped there and take the bar from
    // this member in Built().
    m_bar = bar;
    for (int i = 0; i < count(); ++i) {
        auto *lazy = qobject_cast<BorvLazyTabPage *>(widget(i));
        QWidget *page = lazy ? lazy->GetBuiltPage() : nullptr;
        // The setter is called through each page's own type, so a new kind of page needs its own
        // branch here. A null page matches none of them.
        if (auto *general = qobject_cast<HomeModeProfileGeneral *>(page)) {
            general->SetBottomBar(bar);
        } else if (auto *rec = qobject_cast<HomeModeProfileRec *>(page)) {
            rec->SetBottomBar(bar);
        } else if (auto *notify = qobject_cast<HomeModeProfileNotify *>(page)) {
            notify->SetBottomBar(bar);
        } else if (auto *stream = qobject_cast<HomeModeProfileStm *>(page)) {
            stream->SetBottomBar(bar);
        } else if (auto *rules = qobject_cast<HomeModeProfileActRule *>(page)) {
            rules->SetBottomBar(bar);
        }
    }
}

void HomeModeProfileWidget::Save()
{
    // Only the current tab is saved. The cast goes sideways from the widget to its BorvSavable
    // base, and a page without that base is left alone.
    if (auto *page = dynamic_cast<BorvSavable *>(GetPage(currentIndex()))) {
        page->Save();
    }
}

BorvHintPanel *HomeModeProfileWidget::GetHint()
{
    return Hint();
}

// Creates the panel on first use, hidden and with the last text given, so a profile with
// everything switched on never needs one.
BorvHintPanel *HomeModeProfileWidget::Hint()
{
    if (!m_hint) {
        m_hint = new BorvHintPanel(this);
        m_hint->setObjectName(QStringLiteral("HomeModeProfileHint"));
        m_hint->setStyleSheet(
            QStringLiteral("BorvHintPanel{background-color: rgba(238, 238, 238, 0.6); border-radius: 3px;}"));
        m_hint->hide();
        m_hint->SetText(m_hintText);
        m_hint->SetIcon(BORV_ICON_TYPE(1));
        connect(m_hint, &BorvHintPanel::SigLinkActivated, this, &HomeModeProfileWidget::SlotGoToGeneralTab);
    }
    return m_hint;
}

void HomeModeProfileWidget::SetHintPanelVisibility(bool visible, const QString &text)
{
    // Kept even when no panel exists, so that one created later starts with this text.
    m_hintText = text;
    if (!visible && !m_hint) {
        return;
    }
    Hint()->SetText(text);
    m_hint->setVisible(visible);
    // A hidden panel may have missed layout changes or lie under a page added since, so it is
    // placed and raised each time it is shown.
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
    // General has no flag and is never covered, nor is anything when no tab is current (index -1).
    // On tab 2 the flag is "notify_on": if it is false or absent, the hint is shown.
    const char *flag = index >= 0 && index < 5 ? kFlags[index] : nullptr;
    const bool on = !flag || JsonIn(info, flag, false);
    SetHintPanelVisibility(!on, ActRuleUtils::ComposeHyperLinkText(StrTable::LoadStr(StrTable::home_mode_profile_mask_hint)));
}

void HomeModeProfileWidget::SlotGoToGeneralTab()
{
    // As a click on the General tab: a page with changes asks first.
    SetCurrentWidget(widget(0));
}

// Does nothing until the panel exists, so the resize handlers can call it at any time.
void HomeModeProfileWidget::PlaceHint()
{
    if (!m_hint) {
        return;
    }
    // Over the page alone: the tab bar stays in sight and takes clicks, so another tab can be
    // chosen without the link.
    QWidget *pages = GetTabWidgetContent();
    if (!pages) {
        m_hint->setGeometry(rect());
        return;
    }
    // The page area's corner is converted to this widget's coordinates, because the hint is a
    // child of this widget: an area of 600 by 400 starting 30 below the top gives the rectangle
    // (0, 30, 600, 400).
    m_hint->setGeometry(QRect(pages->mapTo(this, QPoint(0, 0)), pages->size()));
}

bool HomeModeProfileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GetTabWidgetContent() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        PlaceHint();
    }
    // The event is passed on in either case; the filter only watches and must not swallow the page
    // area's own resize.
    return BorvTabWidget::eventFilter(watched, event);
}

void HomeModeProfileWidget::resizeEvent(QResizeEvent *event)
{
    // The base class goes first because it lays out the page area, whose new size PlaceHint() then
    // reads.
    BorvTabWidget::resizeEvent(event);
    PlaceHint();
}
