#pragma once
// Brings a list app window to the target of one of its desktop shortcuts: optionally asks the
// server whether the item still exists and may be seen, resets the app's filter, switches the
// category panel to the shortcut's category and entry, waits for the list, then selects the
// item's row with a click. Each list app derives its launcher and fills in the app-specific steps
// (the five virtual operations); the base holds the sequence and the waiting.
//
// Contract: Launch stores the shortcut and parses "param"."categInfo" ("type"; "entryVal" as
// decimal text of an int or the text of a string, else "-1") and "param"."itemId" (an int or a
// string, else none). With NeedItemValidation and something to validate, CheckShortcutValid
// sends the app's request with GetCheckValidCallback; its reply continues in CheckValidCallback,
// which goes on only when ShowMsgIfShortcutInvalid agrees. The waits (the panel's SigLoad and
// SigStoreLoaded, the launcher's SigListItemLoaded) are one-off: each step first drops its own
// connections, so a step queued twice runs once, with the values of the last launch. A gone
// entry or row shows "The item this shortcut refers to no longer exists." over the list widget.
// The launcher is the list widget's child. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <json/json.h>

class BorvCategory;
class BorvWebApiCallback;
class Destructible;
class QAbstractItemView;
class QWidget;

class CustomShortcutLauncher : public QObject
{
    Q_OBJECT
public:
    explicit CustomShortcutLauncher(QWidget *listWidget);

    void SetAbstractItemView(QAbstractItemView *view);
    void SetCategory(BorvCategory *category);
    void SetItemIdRole(int role) { m_itemIdRole = role; }
    int GetItemIdRole() const { return m_itemIdRole; }
    // true when the app's list starts loading, false when it has loaded; the change from true to
    // false emits SigListItemLoaded first.
    void SetListLoading(bool loading);
    bool IsListLoading() const { return m_listLoading; }

    void Launch(const Json::Value &shortcut);

    static void ParseCategInfoFromShortcutParam(const Json::Value &shortcut, QString &type, QString &entry);
    static QVariant ParseListItemIdFromShortcutParam(const Json::Value &shortcut);
    // A failed request, "itemStatus" 1 or none: "The item this shortcut refers to no longer
    // exists."; 2: the missing-privilege text; both over parent and false. Any other status: true.
    static bool ShowMsgIfShortcutInvalid(QWidget *parent, bool ok, const Json::Value &data);
    // The text ShowMsgIfShortcutInvalid shows for the reply (a string id), 0 when it shows none.
    static int ShortcutRefusal(bool ok, const Json::Value &data);

    bool IsDateCategoryShortcut() const;
    bool IsAllEntry() const;
    bool HasParamForValidation() const;
    // Turns a stored date entry ("yyyy/MM/dd hh:mm - hh:mm", or empty with "param"."startTime")
    // into the panel's entry id of that day and half-day.
    void PatchDateCategEntryFromWebJson();

    void CheckValidCallback(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    const Json::Value &GetShortcut() const { return m_shortcut; }
    QString GetCategType() const { return m_categType; }
    QString GetCategEntry() const { return m_strCategEntry; }
    QVariant GetItemId() const { return m_itemId; }
    QAbstractItemView *GetAbstractItemView() const;
    BorvCategory *GetCategory() const;

    virtual bool NeedItemValidation();
    virtual void CheckShortcutValid();
    virtual void CloseFilter();
    virtual void ChangeCategoryType();
    virtual void PatchCategoryInfoFromWebJson();

signals:
    void SigListItemLoaded();

public slots:
    void SelectByShortcutParam();
    void SelectCategory();
    void SelectCategoryEntry();
    void SelectListItem();

protected:
    QWidget *GetParentWidget() const;
    QSharedPointer<BorvWebApiCallback> GetCheckValidCallback() const { return m_checkValidCallback; }
    void SetCategEntry(const QString &entry) { m_strCategEntry = entry; }
    // For an app whose list names a category otherwise than its shortcuts store it.
    void SetCategType(const QString &type) { m_categType = type; }

private:
    void ShowItemGone() const;

    int m_itemIdRole = 0;
    Json::Value m_shortcut;
    QPointer<QWidget> m_parent;
    QPointer<QAbstractItemView> m_view;
    QPointer<BorvCategory> m_category;
    QSharedPointer<BorvWebApiCallback> m_checkValidCallback;
    QString m_categType;
    QString m_strCategEntry;
    QVariant m_itemId;
    bool m_listLoading = false;
};
