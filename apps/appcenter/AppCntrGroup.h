#pragma once
// One group of the category page: the add-ons of the window's map that pass the group's rule
// (FilterApp), ordered by display name (plain UTF-16 comparison; equal names by add-on number),
// each shown as an item widget placed by the group itself in a grid that follows the group's
// width (no layout object; tiles overlap by one pixel so that their borders coincide).
// UpdateItemList rebuilds the widgets only when the selection or its order changed; otherwise
// the same widgets are refreshed in place (UpdateItemStatus). Removed widgets are hidden at
// once and deleted by the event loop. ShowSearchResult shows the items of a tag or, with a
// keyword, those whose name or description holds it (any letter case). The six subclasses
// below differ only in their rule. GUI thread.

#include <QList>
#include <QMap>
#include <QWidget>

#include "apps/appcenter/AppCntrItemStatus.h"

class AppCntrItemWidgetBase;
class BorvElideLabel;

enum AppCntrItemType : int
{
    APPCNTR_ITEM_DETAIL = 0,
    APPCNTR_ITEM_LITE = 1,
};

class AppCntrGroup : public QWidget
{
    Q_OBJECT
public:
    AppCntrGroup(QWidget *parent, int titleStringId, QMap<APPLICATION, AppCntrItemStatus> &statusMap,
                 AppCntrItemType type);

    // True when the widgets were made anew (they show the records as they are now).
    virtual bool UpdateItemList();
    virtual bool FilterApp(AppCntrItemStatus &status);

    QList<APPLICATION> GetAllFilteredApp();
    QList<APPLICATION> GetCurApp() const;
    void RemoveCur();
    void InitAppItem();
    void UpdateItemStatus();
    AppCntrItemWidgetBase *GetItemWidget(APPLICATION app) const;
    bool ShowSearchResult(APPLICATION_TAG tag, const QString &keyword);
    void UpdateItemsPosition();
    void UpdateItemSize(QList<AppCntrItemWidgetBase *> &items);
    void RestranslateUi();
    // The rule of the groups' titles, for the widget that holds the groups.
    static QString TitleStyleSheet();

    const QList<AppCntrItemWidgetBase *> &GetItems() const { return m_items; }
    QWidget *GetContainer() const { return m_container; }
    BorvElideLabel *GetTitle() const { return m_title; }
    AppCntrItemType GetItemType() const { return m_type; }

protected:
    void resizeEvent(QResizeEvent *event) override;

    AppCntrItemType m_type;
    int m_titleStrId;
    QMap<APPLICATION, AppCntrItemStatus> &m_statusMap;
    BorvElideLabel *m_title = nullptr;
    QWidget *m_container = nullptr;
    QList<AppCntrItemWidgetBase *> m_items;
};

// Add-ons offering an update, as detail rows; the "Running" tab only.
class UpdateAvailableGroup : public AppCntrGroup
{
    Q_OBJECT
public:
    UpdateAvailableGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
    bool FilterApp(AppCntrItemStatus &status) override;
};

// Running add-ons without an update; the "Running" tab only.
class RunningGroup : public AppCntrGroup
{
    Q_OBJECT
public:
    RunningGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
    bool FilterApp(AppCntrItemStatus &status) override;
};

// A catalogue group: the add-ons of one class.
class AppCntrClassGroup : public AppCntrGroup
{
    Q_OBJECT
public:
    AppCntrClassGroup(QWidget *parent, int titleStringId, QMap<APPLICATION, AppCntrItemStatus> &statusMap,
                      APPLICATION_CLASS cls);
    bool FilterApp(AppCntrItemStatus &status) override;

private:
    APPLICATION_CLASS m_class;
};

class VntGroup : public AppCntrClassGroup
{
    Q_OBJECT
public:
    VntGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
};

class DownloadPCGroup : public AppCntrClassGroup
{
    Q_OBJECT
public:
    DownloadPCGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
};

class DownloadMobileGroup : public AppCntrClassGroup
{
    Q_OBJECT
public:
    DownloadMobileGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
};

class DownloadCameraAddOnsGroup : public AppCntrClassGroup
{
    Q_OBJECT
public:
    DownloadCameraAddOnsGroup(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);
};
