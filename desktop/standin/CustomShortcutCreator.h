#pragma once
// Stand-in: the base of the per-app desktop-shortcut creators, least form. Replaced by the
// shortcut creator of the taskbar, main-menu and shortcut layer (which adds the shortcut groups
// and the full record members); until then it fills the record's common members (the app's
// "className") and "param", lets the app add its own members, and hands each record to the
// desktop of the window's screen, saving the desktop's shortcut list once after the last one.
//
// Contract: SlotAddListItemShortcut makes one record per selected row of the item view, in the
// order of the rows; a record's "param" starts as {"blIconPathInModule": true, "itemId": 0,
// "blHasPriv": true} before GetListItemShortcutParam adds to it. GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <json/json.h>

class BorvCategory;
class QAbstractItemView;
class QWidget;

class CustomShortcutCreator : public QObject
{
    Q_OBJECT
public:
    explicit CustomShortcutCreator(QWidget *parent);

    void SetCategory(BorvCategory *category);
    void SetAbstractItemView(QAbstractItemView *view);
    QAbstractItemView *GetAbstractItemView() const;

    // The records SlotAddListItemShortcut hands to the desktop, one per selected row.
    QList<Json::Value> MakeListItemShortcuts();
    // The record of the current category entry.
    Json::Value MakeCategItemShortcut();

    virtual void GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index);
    virtual void GetCategItemShortcutParam(Json::Value &shortcut);

public slots:
    void SlotAddListItemShortcut();
    void SlotAddCategItemShortcut();

protected:
    QWidget *GetParentWidget() const;

private:
    Json::Value CommonRecord() const;
    void HandToDesktop(const QList<Json::Value> &records);

    QPointer<QWidget> m_parent;
    QPointer<BorvCategory> m_category;
    QPointer<QAbstractItemView> m_view;
};
