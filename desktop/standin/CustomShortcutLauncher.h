#pragma once
// Stand-in: the base of the per-app desktop-shortcut launchers, least form. Replaced by the
// shortcut launcher of the taskbar, main-menu and shortcut layer (which adds the category
// patches from the server and the second-layer entries); until then it parses a shortcut
// record, optionally has the app validate its item with the server, and selects the category
// entry and the list item the shortcut names.
//
// Contract: Launch parses "param"."categInfo" ("type", "entryVal" as text or number) and
// "param"."itemId". With NeedItemValidation and an item id, CheckShortcutValid sends the app's
// request, whose reply reaches CheckValidCallback: a failed request or "itemStatus" (default 1)
// 1 shows "The item this shortcut refers to no longer exists.", 2 the missing-privilege text,
// and nothing is selected; otherwise, and at once without validation, Select: CloseFilter, the
// entry pre-selected for the frame's next load (ChangeCategoryType first when the type differs
// from the frame's), and the row whose item-id role holds the item id is made current once the
// frame has finished loading. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

class BorvCategory;
class Destructible;
class QAbstractItemView;
class QWidget;

class CustomShortcutLauncher : public QObject
{
    Q_OBJECT
public:
    explicit CustomShortcutLauncher(QWidget *widget);

    void SetCategory(BorvCategory *category);
    void SetAbstractItemView(QAbstractItemView *view);
    void SetItemIdRole(int role) { m_itemIdRole = role; }

    void Launch(const Json::Value &shortcut);
    // The answer of an app's item check of a shortcut: a failed request or "itemStatus"
    // (default 1) 1 shows "The item this shortcut refers to no longer exists.", 2 the
    // missing-privilege text, both over widget and false; any other status is true.
    static bool ShowMsgIfShortcutInvalid(QWidget *widget, bool success, const Json::Value &reply);
    void CheckValidCallback(bool success, const Json::Value &reply, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    QString GetCategType() const { return m_categType; }
    QString GetEntryVal() const { return m_entryVal; }
    int GetItemId() const { return m_itemId; }
    // The item still waiting for its list to load (0: none).
    int GetPendingItemId() const { return m_pendingItemId; }

    virtual bool NeedItemValidation() { return false; }
    virtual void CheckShortcutValid() {}
    virtual void CloseFilter() {}
    virtual void ChangeCategoryType() {}
    virtual void PatchCategoryInfoFromWebJson(const Json::Value &) {}

protected:
    QWidget *GetWidget() const;

private slots:
    void SlotTrySelectItem();

private:
    void Select();

    QPointer<QWidget> m_widget;
    QPointer<BorvCategory> m_category;
    QPointer<QAbstractItemView> m_view;
    int m_itemIdRole = 0x0100;
    QString m_categType;
    QString m_entryVal;
    int m_itemId = 0;
    int m_pendingItemId = 0;
};
