/*
 * Stacks six groups in one scroll area and decides when each is refreshed and shown. Refreshing
 * and showing are separate: the status slots bring cards up to date, while SlotFilterTag alone
 * makes groups visible. m_stale links the two, naming the catalogue groups whose refresh was put
 * off by SlotUpdateRunningGroups; MakeStaleGroups catches up on them before a filter or a card
 * lookup relies on their cards.
 */
#include "apps/appcenter/AppCntrCategPage.h"

#include <QVBoxLayout>

#include "apps/appcenter/AppCntrGroup.h"
#include "apps/appcenter/AppCntrItemWidgetBase.h"
#include "widget/scroll/BorvScrollArea.h"

// Both maps are kept by reference, and the status map is handed on to the groups, so the caller's
// maps must outlive the page.
AppCntrCategPage::AppCntrCategPage(QWidget *parent, QMap<APPLICATION_TAG, AppCntrTag> &tags,
                                   QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : QWidget(parent)
    , m_tags(tags)
    , m_statusMap(statusMap)
{
    InitUi();
}

AppCntrCategPage::~AppCntrCategPage() = default;

void AppCntrCategPage::InitUi()
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_scroll = new BorvScrollArea(this, true);
    // The content follows the viewport's width; with the horizontal bar off, anything wider could
    // not be scrolled to.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget(m_scroll);
    auto *contentBox = new QVBoxLayout(m_content);
    contentBox->setContentsMargins(0, 0, 0, 0);
    contentBox->setSpacing(12);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    m_content->setStyleSheet(AppCntrGroup::TitleStyleSheet());
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    m_scroll->setWidget(m_content);
    box->addWidget(m_scroll);
    // Comes last because the groups are made as children of m_content and added to its layout.
    SlotInitAppGroup();
}

void AppCntrCategPage::SlotInitAppGroup()
{
    m_updateGroup = new UpdateAvailableGroup(m_content, m_statusMap);
    m_runningGroup = new RunningGroup(m_content, m_statusMap);
    m_vntGroup = new VntGroup(m_content, m_statusMap);
    m_pcGroup = new DownloadPCGroup(m_content, m_statusMap);
    m_mobileGroup = new DownloadMobileGroup(m_content, m_statusMap);
    m_cameraGroup = new DownloadCameraAddOnsGroup(m_content, m_statusMap);
    auto *box = static_cast<QVBoxLayout *>(m_content->layout());
    for (AppCntrGroup *group : GetGroups()) {
        // An explicit hide keeps the group from appearing along with its parent, so nothing shows
        // until SlotFilterTag has run.
        group->hide();
        box->addWidget(group);
    }
    box->addStretch();
}

QList<AppCntrGroup *> AppCntrCategPage::GetGroups() const
{
    return {m_updateGroup, m_runningGroup, m_vntGroup, m_pcGroup, m_mobileGroup, m_cameraGroup};
}

void AppCntrCategPage::SlotUpdateStatus()
{
    // Groups not made yet stay so: they read the records when they are made.
    for (AppCntrGroup *group : GetGroups()) {
        if (!m_stale.contains(group)) {
            Refresh(group);
        }
    }
}

void AppCntrCategPage::Refresh(AppCntrGroup *group)
{
    if (!group->UpdateItemList()) {
        group->UpdateItemStatus();
    }
}

void AppCntrCategPage::MakeStaleGroups()
{
    for (AppCntrGroup *group : {m_vntGroup, m_pcGroup, m_mobileGroup, m_cameraGroup}) {
        // remove returns true only for a group that was in the set, so each one is refreshed once
        // and a repeated call does nothing.
        if (m_stale.remove(group)) {
            Refresh(group);
        }
    }
}

void AppCntrCategPage::SlotUpdateRunningGroups()
{
    for (AppCntrGroup *group : {m_updateGroup, m_runningGroup}) {
        Refresh(group);
    }
    // Groups filled earlier are marked again too. From here SlotUpdateStatus passes them over
    // until SlotFilterTag with a catalogue tag or GetItemWidget refreshes them.
    m_stale = {m_vntGroup, m_pcGroup, m_mobileGroup, m_cameraGroup};
}

void AppCntrCategPage::SlotFilterTag(APPLICATION_TAG Tag, const QString &strKeyword)
{
    const bool running = Tag == APPLICATION_TAG_ENABLED;
    // The catalogue groups are made when a tab or a search first shows them.
    if (!running) {
        MakeStaleGroups();
    }
    for (AppCntrGroup *group : {m_updateGroup, m_runningGroup}) {
        // The Running tab ignores the keyword and shows its groups unfiltered. For other tags the
        // test stops at running, so these groups are hidden without being searched.
        group->setVisible(running && group->ShowSearchResult(APPLICATION_TAG_ALL, QString()));
    }
    for (AppCntrGroup *group : {m_vntGroup, m_pcGroup, m_mobileGroup, m_cameraGroup}) {
        group->setVisible(!running && group->ShowSearchResult(Tag, strKeyword));
    }
}

bool AppCntrCategPage::IsGroupVisible() const
{
    for (AppCntrGroup *group : GetGroups()) {
        // isHidden looks at the group's own flag, so the answer holds even while the page itself
        // is not on screen; isVisible would then be false for every group.
        if (!group->isHidden()) {
            return true;
        }
    }
    return false;
}

AppCntrItemWidgetBase *AppCntrCategPage::GetItemWidget(APPLICATION app)
{
    // A group still waiting for its refresh could lack the card, so the waiting ones are brought
    // up to date before the search.
    MakeStaleGroups();
    for (AppCntrGroup *group : {m_vntGroup, m_pcGroup, m_mobileGroup, m_cameraGroup}) {
        if (AppCntrItemWidgetBase *item = group->GetItemWidget(app)) {
            return item;
        }
    }
    return nullptr;
}
