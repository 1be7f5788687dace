/*
 * Replays a shortcut record on an app's category frame and item view. Launch stores the targets in
 * members, which lets an asynchronous validation reply resume in Select without passing them
 * along. Select steers the category first, then arms m_pendingItemId. SlotTrySelectItem consumes
 * that id at once if nothing is loading, or after a later SigStoreLoaded.
 */
#include "desktop/standin/CustomShortcutLauncher.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/BorvMsgWidget.h"
#include "widget/category/BorvCategory.h"

namespace CustomShortcutLauncherFile {

// Falls back to jsoncpp's static null value, so the returned reference stays valid even when the
// member is absent.
const Json::Value &Member(const Json::Value &object, const char *name)
{
    const Json::Value *member = VTRYJson::FindMember(object, name);
    return member ? *member : Json::Value::nullSingleton();
}

// An entry value as text: a text, or a whole number; anything else is none.
QString EntryText(const Json::Value &value)
{
    if (value.isString()) {
        return QString::fromStdString(value.asString());
    }
    // jsoncpp also counts a real without a fraction as whole, so 7.0 gives "7" while 2.5 gives an
    // empty text. The unsigned branch is reached by values above the signed 64-bit maximum.
    if (value.isInt64()) {
        return QString::number(value.asInt64());
    }
    if (value.isUInt64()) {
        return QString::number(value.asUInt64());
    }
    return QString();
}

}  // namespace CustomShortcutLauncherFile

CustomShortcutLauncher::CustomShortcutLauncher(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
}

void CustomShortcutLauncher::SetCategory(BorvCategory *category)
{
    // Dropping the old connection keeps a former category's loads from triggering a selection, and
    // keeps setting the same category twice from connecting it twice.
    if (m_category) {
        disconnect(m_category, nullptr, this, nullptr);
    }
    m_category = category;
    if (category) {
        // Queued: the app fills its model from the same load first.
        connect(category, &BorvCategory::SigStoreLoaded, this, &CustomShortcutLauncher::SlotTrySelectItem,
                Qt::QueuedConnection);
    }
}

void CustomShortcutLauncher::SetAbstractItemView(QAbstractItemView *view)
{
    m_view = view;
}

QWidget *CustomShortcutLauncher::GetWidget() const
{
    return m_widget;
}

void CustomShortcutLauncher::Launch(const Json::Value &shortcut)
{
    using namespace CustomShortcutLauncherFile;
    const Json::Value &param = Member(shortcut, "param");
    const Json::Value &categ = Member(param, "categInfo");
    m_categType = QString::fromStdString(JsonIn(categ, "type", ""));
    m_entryVal = EntryText(Member(categ, "entryVal"));
    m_itemId = JsonIn(param, "itemId", 0);
    // Disarms an item left from an earlier launch, so a load that finishes during validation
    // cannot select it.
    m_pendingItemId = 0;
    if (NeedItemValidation() && m_itemId != 0) {
        CheckShortcutValid();
        return;
    }
    Select();
}

void CustomShortcutLauncher::CheckValidCallback(bool success, const Json::Value &reply, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (ShowMsgIfShortcutInvalid(m_widget, success, reply)) {
        Select();
    }
}

bool CustomShortcutLauncher::ShowMsgIfShortcutInvalid(QWidget *widget, bool success, const Json::Value &reply)
{
    const int status = success ? JsonIn(reply, "itemStatus", 1) : 1;
    if (status == 1) {
        BorvMsgWidget::ShowMsgBox(widget, StrTable::LoadStr(StrTable::desktop_msg_shortcut_not_exist), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return false;
    }
    if (status == 2) {
        BorvMsgWidget::ShowMsgBox(widget, StrTable::LoadStr(StrTable::desktop_no_shortcut_privilege), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return false;
    }
    return true;
}

void CustomShortcutLauncher::Select()
{
    CloseFilter();
    if (m_category) {
        // Set before the type change below, so that a load started by that change already finds
        // the entry to select.
        if (!m_entryVal.isEmpty()) {
            m_category->SetPreSelectedEntryId(m_entryVal);
        }
        if (!m_categType.isEmpty() && m_categType != m_category->GetCurrentCateg()) {
            // With the type unchanged and no load running, no load is due to apply the
            // pre-selection, so the entry is selected directly.
            ChangeCategoryType();
        } else if (!m_category->IsLoading() && !m_entryVal.isEmpty()) {
            m_category->ManualSelectEntry(m_entryVal);
        }
    }
    // Armed only after the category steps; if they started a load, the item waits for
    // SigStoreLoaded instead of being sought in the old rows.
    m_pendingItemId = m_itemId;
    if (!m_category || !m_category->IsLoading()) {
        SlotTrySelectItem();
    }
}

void CustomShortcutLauncher::SlotTrySelectItem()
{
    // An id of 0 means nothing is waiting, so ordinary reloads leave the user's selection alone.
    if (m_pendingItemId == 0 || !m_view || !m_view->model() || (m_category && m_category->IsLoading())) {
        return;
    }
    QAbstractItemModel *model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // Data that does not convert to a number reads as 0, which cannot match here. When no row
        // matches, the id stays armed and the next load tries again.
        if (index.data(m_itemIdRole).toInt() == m_pendingItemId) {
            m_pendingItemId = 0;
            m_view->clearSelection();
            m_view->setCurrentIndex(index);
            m_view->scrollTo(index);
            return;
        }
    }
}
