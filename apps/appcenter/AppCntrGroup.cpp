/*
 * Turns the shared add-on records into a titled block of item widgets. UpdateItemList compares the
 * add-ons wanted by GetAllFilteredApp with those on display and, on a difference, goes through
 * RemoveCur, InitAppItem and UpdateItemsPosition. New items start hidden; ShowSearchResult decides
 * which are visible and places them again. The subclasses supply a title, an item type and the
 * FilterApp rule. The map is held by reference and has to outlive the group.
 */
#include "apps/appcenter/AppCntrGroup.h"

#include <QVBoxLayout>

#include <algorithm>

#include "apps/appcenter/AppCntrItemDetailWidget.h"
#include "apps/appcenter/AppCntrItemLiteWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"

// The list stays empty here: FilterApp is virtual, and a call made during construction would reach
// the base rule, which accepts every record. UpdateItemList has to be called once the group is
// complete.
AppCntrGroup::AppCntrGroup(QWidget *parent, int titleStringId, QMap<APPLICATION, AppCntrItemStatus> &statusMap,
                           AppCntrItemType type)
    : QWidget(parent)
    , m_type(type)
    , m_titleStrId(titleStringId)
    , m_statusMap(statusMap)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_title = new BorvElideLabel(this);
    // Its look is the page's (AppCntrCategPage::TitleStyleSheet), set once for the six groups.
    m_title->setObjectName(QStringLiteral("AppCntrGroupTitle"));
    m_container = new QWidget(this);
    m_container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_container->setStyleSheet(AppCntrItemWidgetBase::ItemStyleSheet());
    box->addSpacing(4);
    box->addWidget(m_title, 0, Qt::AlignLeft);
    box->addSpacing(8);
    box->addWidget(m_container, 1);
    box->addStretch();
    RestranslateUi();
}

QString AppCntrGroup::TitleStyleSheet()
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral("BorvElideLabel#AppCntrGroupTitle{font-size: %1px; color: %2}")
        .arg(skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::GRP_TITLE_FONT_SIZE))
        .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR));
}

// The string id is kept, not the text, so the title can be loaded again after a language change.
void AppCntrGroup::RestranslateUi()
{
    m_title->setText(StrTable::LoadStr(m_titleStrId));
}

bool AppCntrGroup::FilterApp(AppCntrItemStatus &)
{
    return true;
}

// Names are loaded anew on each call, so a language change alone can alter the order and make
// UpdateItemList rebuild.
QList<APPLICATION> AppCntrGroup::GetAllFilteredApp()
{
    QList<QPair<QString, APPLICATION>> named;
    for (auto it = m_statusMap.begin(); it != m_statusMap.end(); ++it) {
        if (FilterApp(it.value())) {
            named.append(qMakePair(StrTable::LoadStr(it.value().m_nameStrId), it.key()));
        }
    }
    // QString's operator< compares UTF-16 code units; the stable sort keeps equal names in
    // add-on order.
    std::stable_sort(named.begin(), named.end(),
                     [](const QPair<QString, APPLICATION> &a, const QPair<QString, APPLICATION> &b) {
                         return a.first < b.first;
                     });
    QList<APPLICATION> out;
    for (const auto &entry : named) {
        out << entry.second;
    }
    return out;
}

QList<APPLICATION> AppCntrGroup::GetCurApp() const
{
    QList<APPLICATION> out;
    for (AppCntrItemWidgetBase *item : m_items) {
        out << item->GetApp();
    }
    return out;
}

bool AppCntrGroup::UpdateItemList()
{
    const QList<APPLICATION> wanted = GetAllFilteredApp();
    // List equality includes the order: [A, B] against [B, A] leads to a rebuild.
    if (wanted == GetCurApp()) {
        return false;
    }
    RemoveCur();
    InitAppItem();
    if (!m_items.isEmpty()) {
        UpdateItemsPosition();
    }
    return true;
}

// deleteLater lets a rebuild start from an item's own signal without destroying the item mid-call.
// The list is cleared at once so that no later loop touches the removed widgets.
void AppCntrGroup::RemoveCur()
{
    for (AppCntrItemWidgetBase *item : m_items) {
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
}

void AppCntrGroup::InitAppItem()
{
    for (APPLICATION app : GetAllFilteredApp()) {
        // The key came from this same map, so operator[] finds the record and does not insert a
        // default one.
        AppCntrItemStatus &record = m_statusMap[app];
        AppCntrItemWidgetBase *item = nullptr;
        if (m_type == APPCNTR_ITEM_DETAIL) {
            item = AppCntrItemDetailWidget::CreateItem(m_container, record);
        } else if (m_type == APPCNTR_ITEM_LITE) {
            item = AppCntrItemLiteWidget::CreateItem(m_container, record);
        }
        if (!item) {
            continue;
        }
        item->hide();
        m_items.append(item);
    }
}

void AppCntrGroup::UpdateItemStatus()
{
    for (AppCntrItemWidgetBase *item : m_items) {
        item->UpdateStatus();
    }
}

AppCntrItemWidgetBase *AppCntrGroup::GetItemWidget(APPLICATION app) const
{
    for (AppCntrItemWidgetBase *item : m_items) {
        if (item->GetApp() == app) {
            return item;
        }
    }
    return nullptr;
}

// A keyword overrides the tag: items outside the tag are shown too if their name or description
// matches. The result tells the caller whether the group has something to show.
bool AppCntrGroup::ShowSearchResult(APPLICATION_TAG tag, const QString &keyword)
{
    bool any = false;
    for (AppCntrItemWidgetBase *item : m_items) {
        bool visible = false;
        if (keyword.isEmpty()) {
            visible = tag == APPLICATION_TAG_ALL || item->IsInTag(tag);
        } else {
            visible = item->GetName().contains(keyword, Qt::CaseInsensitive) ||
                      item->GetDesc().contains(keyword, Qt::CaseInsensitive);
        }
        item->setVisible(visible);
        any = any || visible;
    }
    if (!m_items.isEmpty()) {
        UpdateItemsPosition();
    }
    return any;
}

// Tiles keep their fixed size; detail rows take the group's full width, which makes the grid in
// UpdateItemsPosition a single column.
void AppCntrGroup::UpdateItemSize(QList<AppCntrItemWidgetBase *> &items)
{
    if (m_type != APPCNTR_ITEM_DETAIL) {
        return;
    }
    for (AppCntrItemWidgetBase *item : items) {
        item->setFixedWidth(width());
    }
}

void AppCntrGroup::UpdateItemsPosition()
{
    if (m_items.isEmpty()) {
        return;
    }
    setUpdatesEnabled(false);
    UpdateItemSize(m_items);
    // The first item's size stands for all, so the items of a group must be equally large. If the
    // container is narrower than one item, columns is 0 and the items stay where they were.
    const int w = m_items.first()->width();
    const int h = m_items.first()->height();
    const int columns = w > 0 ? m_container->width() / w : 0;
    if (columns > 0) {
        int visible = 0;
        for (AppCntrItemWidgetBase *item : m_items) {
            // isHidden looks at the item's own flag. isVisible would also be false while a parent
            // is hidden, so a group laid out before it is shown would count nothing.
            if (!item->isHidden()) {
                ++visible;
            }
        }
        // Rounds the rows up: with 3 columns, 6 visible items need 5 / 3 + 1 = 2 rows and 7 need 6
        // / 3 + 1 = 3. With none visible, the height of one row remains.
        m_container->setMinimumHeight((std::max(visible - 1, 0) / columns + 1) * h);
        int k = 0;
        for (AppCntrItemWidgetBase *item : m_items) {
            if (item->isHidden()) {
                continue;
            }
            // For 250 x 124 tiles in 3 columns, the fifth visible one has k = 4 and lands in
            // column 1, row 1, at x = 249, y = 123.
            item->setGeometry((k % columns) * (w - 1), (k / columns) * (h - 1), w, h);
            ++k;
        }
    }
    setUpdatesEnabled(true);
}

void AppCntrGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_items.isEmpty()) {
        UpdateItemsPosition();
    }
}

UpdateAvailableGroup::UpdateAvailableGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrGroup(parent, StrTable::addons_update, statusMap, APPCNTR_ITEM_DETAIL)
{
}

// A stopped add-on qualifies too, as m_enabled is not looked at.
bool UpdateAvailableGroup::FilterApp(AppCntrItemStatus &status)
{
    return status.UpdateAvailable();
}

RunningGroup::RunningGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrGroup(parent, StrTable::common_running, statusMap, APPCNTR_ITEM_LITE)
{
}

// The exclusion keeps this group and UpdateAvailableGroup disjoint: a running add-on with an
// update appears there, not here.
bool RunningGroup::FilterApp(AppCntrItemStatus &status)
{
    return status.m_enabled && !status.UpdateAvailable();
}

AppCntrClassGroup::AppCntrClassGroup(QWidget *parent, int titleStringId,
                                     QMap<APPLICATION, AppCntrItemStatus> &statusMap, APPLICATION_CLASS cls)
    : AppCntrGroup(parent, titleStringId, statusMap, APPCNTR_ITEM_LITE)
    , m_class(cls)
{
}

// Neither the running state nor an update counts, so an add-on can pass this rule and one of the
// two above.
bool AppCntrClassGroup::FilterApp(AppCntrItemStatus &status)
{
    return status.m_class == m_class;
}

VntGroup::VntGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrClassGroup(parent, StrTable::common_displayname, statusMap, APPLICATION_CLASS_SERVER)
{
}

DownloadPCGroup::DownloadPCGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrClassGroup(parent, StrTable::appcenter_title_download_pc_utility, statusMap, APPLICATION_CLASS_PC_UTILITY)
{
}

DownloadMobileGroup::DownloadMobileGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrClassGroup(parent, StrTable::appcenter_title_download_modile_app, statusMap, APPLICATION_CLASS_MOBILE)
{
}

DownloadCameraAddOnsGroup::DownloadCameraAddOnsGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : AppCntrClassGroup(parent, StrTable::appcenter_title_download_camera_add_ons, statusMap, APPLICATION_CLASS_CAMERA)
{
}
