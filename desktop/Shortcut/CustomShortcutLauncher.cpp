/*
 * Walks a list app window to a shortcut's target in steps that may each wait for loading. Launch
 * fills m_categType, m_strCategEntry and m_itemId, and the later steps read only these members, so
 * a delayed step needs no arguments. With a category panel the path is SelectCategory,
 * SelectCategoryEntry, SelectListItem; without one it goes straight to the list. A step that has
 * to wait connects the next one to a load signal and returns.
 */
#include "desktop/Shortcut/CustomShortcutLauncher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace CustomShortcutLauncherFile {

// An absent member gives jsoncpp's shared null value, so lookups can be nested and a reference can
// be returned without a dangling temporary.
const Json::Value &Member(const Json::Value &object, const char *name)
{
    const Json::Value *member = VTRYJson::FindMember(object, name);
    return member ? *member : Json::Value::nullSingleton();
}

}  // namespace CustomShortcutLauncherFile

CustomShortcutLauncher::CustomShortcutLauncher(QWidget *listWidget)
    : QObject(listWidget),
      m_parent(listWidget),
      m_checkValidCallback(new BorvWebApiCallbackAdapter<CustomShortcutLauncher>(
          this, &CustomShortcutLauncher::CheckValidCallback))
{
}

void CustomShortcutLauncher::SetAbstractItemView(QAbstractItemView *view)
{
    m_view = view;
}

void CustomShortcutLauncher::SetCategory(BorvCategory *category)
{
    m_category = category;
}

void CustomShortcutLauncher::SetListLoading(bool loading)
{
    // Only the change from loading to loaded emits; a repeated false stays silent. The flag still
    // reads true while the slots run.
    if (m_listLoading && !loading) {
        emit SigListItemLoaded();
    }
    m_listLoading = loading;
}

bool CustomShortcutLauncher::NeedItemValidation()
{
    return false;
}

void CustomShortcutLauncher::CheckShortcutValid()
{
}

void CustomShortcutLauncher::CloseFilter()
{
}

void CustomShortcutLauncher::ChangeCategoryType()
{
}

void CustomShortcutLauncher::PatchCategoryInfoFromWebJson()
{
}

void CustomShortcutLauncher::ParseCategInfoFromShortcutParam(const Json::Value &shortcut, QString &type,
                                                             QString &entry)
{
    using CustomShortcutLauncherFile::Member;
    const Json::Value &param = Member(shortcut, "param");
    const Json::Value *categ = VTRYJson::FindMember(param, "categInfo");
    type.clear();
    // "-1" is the entry IsAllEntry tests for. A stored int 5 becomes "5"; without "categInfo" the
    // type stays empty, which makes SelectCategory keep the panel's current category.
    entry = QStringLiteral("-1");
    if (!categ) {
        return;
    }
    type = QString::fromStdString(JsonIn(*categ, "type", ""));
    const Json::Value &value = Member(*categ, "entryVal");
    if (value.isInt()) {
        entry = QString::number(value.asInt());
    } else if (value.isString()) {
        entry = QString::fromStdString(value.asString());
    }
}

QVariant CustomShortcutLauncher::ParseListItemIdFromShortcutParam(const Json::Value &shortcut)
{
    using CustomShortcutLauncherFile::Member;
    const Json::Value &id = Member(Member(shortcut, "param"), "itemId");
    if (id.isInt()) {
        return QVariant(id.asInt());
    }
    if (id.isString()) {
        return QVariant(QString::fromStdString(id.asString()));
    }
    // The invalid QVariant means the shortcut has no item: no row is then looked for, and only the
    // category, if there is one, is selected.
    return QVariant();
}

int CustomShortcutLauncher::ShortcutRefusal(bool ok, const Json::Value &data)
{
    // The default of 1 makes a reply without "itemStatus" count the same as a failed request.
    const int status = ok ? JsonIn(data, "itemStatus", 1) : 1;
    if (status == 1) {
        return StrTable::desktop_msg_shortcut_not_exist;
    }
    return status == 2 ? StrTable::desktop_no_shortcut_privilege : 0;
}

bool CustomShortcutLauncher::ShowMsgIfShortcutInvalid(QWidget *parent, bool ok, const Json::Value &data)
{
    const int text = ShortcutRefusal(ok, data);
    if (text != 0) {
        BorvMsgWidget::ShowMsgBox(parent, StrTable::LoadStr(text), ICON_TYPE_NONE, MSG_BTNS_OK);
        return false;
    }
    return true;
}

bool CustomShortcutLauncher::IsDateCategoryShortcut() const
{
    return m_categType == QLatin1String("date");
}

bool CustomShortcutLauncher::IsAllEntry() const
{
    return m_strCategEntry == QLatin1String("-1");
}

// Besides an item id, a "filterInfo" member is enough to make a check worthwhile; a shortcut with
// neither skips the request.
bool CustomShortcutLauncher::HasParamForValidation() const
{
    if (m_itemId.isValid()) {
        return true;
    }
    const Json::Value &param = CustomShortcutLauncherFile::Member(m_shortcut, "param");
    return VTRYJson::FindMember(param, "filterInfo") != nullptr;
}

void CustomShortcutLauncher::PatchDateCategEntryFromWebJson()
{
    QString day;
    QString half;
    if (!m_strCategEntry.isEmpty()) {
        const QStringList parts = m_strCategEntry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "2024/05/01 12:00 - 24:00" splits into four parts, with the dash as the third, and gives
        // that day and "pm". Hours other than the two half-days leave half empty; a text with
        // another number of parts leaves the day empty too.
        if (parts.size() == 4) {
            day = parts.at(0);
            if (parts.at(1) == QLatin1String("00:00") && parts.at(3) == QLatin1String("12:00")) {
                half = QStringLiteral("am");
            } else if (parts.at(1) == QLatin1String("12:00") && parts.at(3) == QLatin1String("24:00")) {
                half = QStringLiteral("pm");
            }
        }
    } else {
        // "startTime" is in milliseconds, hence the division by 1000. The half-day comes from the
        // hour: 11:59 gives "am", 12:00 gives "pm". Without time information UTC is used.
        const qint64 start = JsonIn(CustomShortcutLauncherFile::Member(m_shortcut, "param"), "startTime", 0LL);
        const TimeInfo *times = GlobalStore::GetTimeInfo();
        const QDateTime when = times ? times->GetDateTimeFromUtc(start / 1000, true)
                                     : QDateTime::fromSecsSinceEpoch(start / 1000, Qt::UTC);
        day = when.toString(QStringLiteral("yyyy/MM/dd"));
        half = when.time().hour() >= 12 ? QStringLiteral("pm") : QStringLiteral("am");
    }
    m_strCategEntry = GetDateEntryId(DateTimeFormatter::ApplyDateStrFotmatFromDef(day), half);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "m_strCategEntry:[%s]", qPrintable(m_strCategEntry));
}

void CustomShortcutLauncher::Launch(const Json::Value &shortcut)
{
    m_shortcut = shortcut;
    ParseCategInfoFromShortcutParam(shortcut, m_categType, m_strCategEntry);
    m_itemId = ParseListItemIdFromShortcutParam(shortcut);
    // Runs after the parsing and before the check, so that an app can correct the parsed category
    // and entry before anything uses them.
    PatchCategoryInfoFromWebJson();
    if (NeedItemValidation() && HasParamForValidation()) {
        CheckShortcutValid();
        // The sequence pauses here; CheckValidCallback resumes it when the reply allows it.
        return;
    }
    SelectByShortcutParam();
}

void CustomShortcutLauncher::CheckValidCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (ShowMsgIfShortcutInvalid(m_parent, ok, data)) {
        SelectByShortcutParam();
    }
}

void CustomShortcutLauncher::SelectByShortcutParam()
{
    CloseFilter();
    // With a panel the item is selected only after the entry, since choosing an entry may reload
    // the list.
    if (m_category) {
        SelectCategory();
        return;
    }
    if (!m_itemId.isValid()) {
        return;
    }
    if (m_listLoading) {
        // UniqueConnection keeps a second launch during the same load from queueing the step
        // twice.
        connect(this, &CustomShortcutLauncher::SigListItemLoaded, this, &CustomShortcutLauncher::SelectListItem,
                Qt::UniqueConnection);
    } else {
        SelectListItem();
    }
}

void CustomShortcutLauncher::SelectCategory()
{
    if (!m_category) {
        return;
    }
    if (!m_categType.isEmpty() && m_categType != m_category->GetCurrentCateg()) {
        // Connected before the switch, because a panel that loads at once would otherwise emit
        // SigLoad with nobody listening.
        connect(m_category, &BorvCategory::SigLoad, this, &CustomShortcutLauncher::SelectCategoryEntry,
                Qt::UniqueConnection);
        ChangeCategoryType();
        return;
    }
    if (!m_category->IsCategLoading()) {
        SelectCategoryEntry();
    } else {
        connect(m_category, &BorvCategory::SigStoreLoaded, this, &CustomShortcutLauncher::SelectCategoryEntry,
                Qt::UniqueConnection);
    }
}

void CustomShortcutLauncher::SelectCategoryEntry()
{
    if (!m_category) {
        return;
    }
    // Dropped before anything else: a connection left behind would move the selection back to the
    // shortcut's target at a later reload.
    disconnect(m_category, &BorvCategory::SigLoad, this, &CustomShortcutLauncher::SelectCategoryEntry);
    disconnect(m_category, &BorvCategory::SigStoreLoaded, this, &CustomShortcutLauncher::SelectCategoryEntry);
    // A true result is handled as an entry that could not be selected, and the item is not tried.
    if (m_category->ManualSelectEntry(m_strCategEntry)) {
        ShowItemGone();
        return;
    }
    if (!m_itemId.isValid()) {
        return;
    }
    if (!m_category->IsStoreLoading()) {
        SelectListItem();
    } else {
        // The rows of the new entry are not there yet, so the search waits for the store.
        connect(m_category, &BorvCategory::SigStoreLoaded, this, &CustomShortcutLauncher::SelectListItem,
                Qt::UniqueConnection);
    }
}

void CustomShortcutLauncher::SelectListItem()
{
    if (m_category) {
        disconnect(m_category, &BorvCategory::SigStoreLoaded, this, &CustomShortcutLauncher::SelectListItem);
    }
    // Both possible waits are dropped, whichever of them led here, so that later loads do not
    // click the row again.
    disconnect(this, &CustomShortcutLauncher::SigListItemLoaded, this, &CustomShortcutLauncher::SelectListItem);
    QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
    if (!model) {
        ShowItemGone();
        return;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The id is compared under the role the app set with SetItemIdRole; the first matching row
        // in column 0 wins.
        if (index.data(m_itemIdRole) != m_itemId) {
            continue;
        }
        m_view->scrollTo(index, QAbstractItemView::PositionAtTop);
        // Read after scrollTo, since the rectangle depends on the scroll position. The click lands
        // in the middle of the width, 15 pixels above the bottom: left 0, right 199 and bottom 59
        // give the point (99, 44).
        const QRect rect = m_view->visualRect(index);
        // As a user's click: the view and the app react to it (selection, detail panel).
        const QPoint point((rect.left() + rect.right()) / 2, rect.bottom() - 15);
        QWidget *viewport = m_view->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        return;
    }
    ShowItemGone();
}

void CustomShortcutLauncher::ShowItemGone() const
{
    BorvMsgWidget::ShowMsgBox(m_parent, StrTable::LoadStr(StrTable::desktop_msg_shortcut_not_exist), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

QAbstractItemView *CustomShortcutLauncher::GetAbstractItemView() const
{
    return m_view.data();
}

BorvCategory *CustomShortcutLauncher::GetCategory() const
{
    return m_category.data();
}

QWidget *CustomShortcutLauncher::GetParentWidget() const
{
    return m_parent.data();
}
