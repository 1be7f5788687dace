#pragma once
// Puts a list app's selected items, or the entry selected in its category panel, on the desktop
// as custom shortcuts. Each list app window owns one creator (a subclass adding the app's own
// members); it builds the shortcut JSON, hands it to the desktop of the list widget's screen and
// makes the desktop save its list.
//
// Shortcut JSON (what the desktop stores per user and the launchers and groups read): "className"
// (the app's class name, "BORV.BQX.VirtualGroup" for a group), "title" (non-empty: a custom
// shortcut), "desc" (the app name's string reference), "icon", "removable", "param" (the target:
// "blIconPathInModule", "itemId", "blHasPriv", "blCategItem", "categInfo", "crvId", "blCmsApp",
// "filterInfo", "startTime", "iconError", app-specific members), "launchParams" (extra context
// menu actions), "allowStandalone" and, for groups, "subItems".
//
// Contract: SlotAddListItemShortcut makes one shortcut per selected row, in the selection
// model's order: the common members, then "param" {"blIconPathInModule": true, "itemId": 0,
// "blHasPriv": true}, then GetListItemShortcutParam; the desktop saves once after the last. A
// category shortcut gets the common members, the category members and GetCategItemShortcutParam.
// Without a view, a selection or a category panel nothing is made or saved. The category
// name table is built once, on first use. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>

#include <json/json.h>

#include "desktop/BorvAppDefs.h"

class BorvCategory;
class QAbstractItemView;
class QModelIndex;
class QWidget;

class CustomShortcutCreator : public QObject
{
    Q_OBJECT
public:
    // The list widget owns the creator (its Qt parent) and is the start of every lookup: its app
    // window gives the app type, its screen the desktop.
    explicit CustomShortcutCreator(QWidget *listWidget);

    void SetAbstractItemView(QAbstractItemView *view);
    void SetCategory(BorvCategory *category);
    QAbstractItemView *GetAbstractItemView() const;
    BorvCategory *GetCategory() const;

    virtual void GetListItemShortcutParam(Json::Value &json, const QModelIndex &index);
    virtual void GetCategItemShortcutParam(Json::Value &json);

    // The panel's current category key and entry ("entry", "time_duration"); empty and null
    // without a panel.
    virtual QString GetCurrentCategType() const;
    virtual Json::Value GetCurrentCategEntry() const;
    bool IsDateCategoryShortcut() const;
    bool IsEventCameraCategoryShortcut() const;
    bool IsAllEntry() const;

    static void GetShortcutBaseParam(BORV_APP type, Json::Value &json);
    static void GetListItemShortcutBaseParam(Json::Value &json);
    void GetCategItemShortcutBaseParam(Json::Value &json) const;
    // Writes "entryVal" and "entryValLocalStr" of the current date entry into categInfo.
    void PatchCategoryDateInfoToWebJson(Json::Value &categInfo) const;

    static QString GetDisplayIcon(const QString &base64Jpeg);
    static QString ImgToSize(const QString &path, int scale);
    // "<div>name_yyyy/MM/dd</div><div>hh:mm:ss</div>" in the server's time.
    static QString GetDisplayTitle(const QString &name, qint64 utcSeconds);
    // The host's path of an image a web API serves ("Load" v1 with "filename").
    static QString GetRedirectIconPath(const QString &api, int crvId, const QString &fileName);
    // The name reference of a category key ("date" -> "event:date"), the key itself when unknown.
    static QString GetCategTypeLocalStr(const QString &key);

    // The app type of the list widget's app window; APP_INVALID outside one.
    BORV_APP GetAppType() const;
    // The shortcuts SlotAddListItemShortcut would hand to the desktop.
    QList<Json::Value> MakeListItemShortcuts();
    Json::Value MakeCategItemShortcut();

public slots:
    void SlotAddListItemShortcut();
    void SlotAddCategItemShortcut();

protected:
    QWidget *GetParentWidget() const;

private:
    void HandToDesktop(const QList<Json::Value> &shortcuts) const;

    QPointer<QWidget> m_parent;
    QPointer<QAbstractItemView> m_view;
    QPointer<BorvCategory> m_category;
};
