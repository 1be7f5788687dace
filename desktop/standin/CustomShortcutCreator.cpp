/*
 * Turns the current list selection or category entry into JSON shortcut records and passes them to
 * a desktop. Each slot builds its records from CommonRecord, lets a virtual hook add to them, and
 * ends in HandToDesktop. The parent, category and view are held in QPointers, so one destroyed in
 * the meantime reads as null and is handled by the null checks.
 */
#include "desktop/standin/CustomShortcutCreator.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/desk/DesktopBase.h"
#include "widget/BorvAppWindow.h"
#include "widget/category/BorvCategory.h"

CustomShortcutCreator::CustomShortcutCreator(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

void CustomShortcutCreator::SetCategory(BorvCategory *category)
{
    m_category = category;
}

void CustomShortcutCreator::SetAbstractItemView(QAbstractItemView *view)
{
    m_view = view;
}

QAbstractItemView *CustomShortcutCreator::GetAbstractItemView() const
{
    return m_view;
}

QWidget *CustomShortcutCreator::GetParentWidget() const
{
    return m_parent;
}

// Climbs from the parent widget itself towards the top and stops at the nearest app window. If
// none is found, the record carries no "className" but still gets its "param".
Json::Value CustomShortcutCreator::CommonRecord() const
{
    Json::Value record(Json::objectValue);
    BorvAppWindow *window = nullptr;
    for (QWidget *widget = m_parent; widget && !window; widget = widget->parentWidget()) {
        window = qobject_cast<BorvAppWindow *>(widget);
        // A window shown modal over an app window (a layout editor) belongs to that app.
        if (!window) {
            if (auto *base = qobject_cast<BorvBaseWindow *>(widget)) {
                window = base->GetApp();
            }
        }
    }
    if (window) {
        record["className"] = BorvAppFactory::GetAppClassName(window->GetType()).toStdString();
    }
    // These defaults go in before the hooks run, so an override can replace them; an "itemId" left
    // at 0 makes CustomShortcutLauncher select no list item.
    Json::Value param(Json::objectValue);
    param["blIconPathInModule"] = true;
    param["itemId"] = 0;
    param["blHasPriv"] = true;
    record["param"] = param;
    return record;
}

QList<Json::Value> CustomShortcutCreator::MakeListItemShortcuts()
{
    QList<Json::Value> records;
    // A view has no selection model until a model is set on it, so this case yields an empty list.
    if (!m_view || !m_view->selectionModel()) {
        return records;
    }
    // Qt does not promise selectedRows in visual order, hence the sort: rows picked as 5, then 2,
    // give records for 2, then 5.
    QModelIndexList rows = m_view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &index : rows) {
        Json::Value record = CommonRecord();
        GetListItemShortcutParam(record, index);
        records << record;
    }
    return records;
}

Json::Value CustomShortcutCreator::MakeCategItemShortcut()
{
    Json::Value record = CommonRecord();
    GetCategItemShortcutParam(record);
    return record;
}

// Without an override, each selected row yields just the common record.
void CustomShortcutCreator::GetListItemShortcutParam(Json::Value &, const QModelIndex &) {}

void CustomShortcutCreator::GetCategItemShortcutParam(Json::Value &shortcut)
{
    if (!m_category) {
        return;
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    // A reference into the record, so the writes below change the caller's object.
    Json::Value &param = shortcut["param"];
    param["blCategItem"] = true;
    param["categInfo"]["type"] = m_category->GetCurrentCateg().toStdString();
    param["categInfo"]["entryVal"] = JsonIn(entry, "id", "");
    param["categInfo"]["entryValLocalStr"] = JsonIn(entry, "id", "");
    shortcut["title"] = "{0}";
}

void CustomShortcutCreator::HandToDesktop(const QList<Json::Value> &records)
{
    BorvBaseWindow *window = nullptr;
    for (QWidget *widget = m_parent; widget && !window; widget = widget->parentWidget()) {
        window = qobject_cast<BorvBaseWindow *>(widget);
    }
    // Any missing link from window to screen to desktop leaves desktop null, and the records are
    // then dropped without a message.
    auto *screen = window ? dynamic_cast<ScreenBase *>(window->GetScreen()) : nullptr;
    DesktopBase *desktop = screen ? screen->GetDesktop() : nullptr;
    if (!desktop || records.isEmpty()) {
        return;
    }
    for (const Json::Value &record : records) {
        desktop->CreateShortcut(record);
    }
    desktop->SaveShortcutList();
}

void CustomShortcutCreator::SlotAddListItemShortcut()
{
    HandToDesktop(MakeListItemShortcuts());
}

void CustomShortcutCreator::SlotAddCategItemShortcut()
{
    HandToDesktop({MakeCategItemShortcut()});
}
