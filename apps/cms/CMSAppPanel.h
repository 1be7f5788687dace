#pragma once
// The "Applications" tab under the recording-server list of a host: one AppIcon per app a
// recording server offers, in the system's app order. With exactly one server selected the
// icons work on that server (on its failover partner while it is failed over) and are usable
// when that server's status is normal; then the server's add-on services are asked for
// ("BORV.Vantory.AddOns" "List" through the host), which decide the icons of service-bound apps
// (a failed or malformed answer hides them all); the analytics app shows by the server's model.
// At most one add-on query is pending: one for another server aborts it; an update for the
// server it asks about keeps it. With no or several servers selected the tab shows its empty
// view. The tab is as tall as the rows its shown icons take at its width (one row at least, for
// the empty view), up to the skin's panel height; more rows scroll. The icons are made when
// one server is first selected: until then GetIcons is empty.
// GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include "desktop/BorvAppDefs.h"

class AppIcon;
class BorvCategoryPage;
class Destructible;
class QMargins;
class QModelIndex;
class QScrollArea;
class QWidget;

class CMSAppPanel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxAddOns = 256;

    explicit CMSAppPanel(QObject *parent);
    ~CMSAppPanel() override;

    // The apps of the panel in panel order, and those hidden until a query or the model says.
    static QList<BORV_APP> PanelApps();
    static QList<BORV_APP> DefHideApps();
    // The reply's services: service id to enabled, a later element replacing an earlier one; ok
    // is false when the reply has no "list" array (at most kMaxAddOns elements are read).
    static QMap<int, bool> ReadAddOns(const Json::Value &data, bool *ok);
    // The height the icons shown by default take in the panel's flow layout at this width and
    // with these margins: the tab's rows before the icons are made.
    static int DefaultRowsHeight(int width, const QMargins &margins);
    // The server the icons work on and its status, for one selected row.
    static void TargetOf(const QModelIndex &index, int *crvId, int *status);

    // Builds the tab and its icons on the page.
    void InitTabPanel(BorvCategoryPage *page);
    // Follows the selection of the list (the rows selected).
    void Update(const QList<QModelIndex> &selected);
    // Applies an add-on answer for the server as if it had just arrived.
    void ApplyAddOns(int crvId, bool success, const Json::Value &data);

    const QList<AppIcon *> &GetIcons() const { return m_icons; }
    AppIcon *GetIcon(BORV_APP type) const;
    QWidget *GetPanelWidget() const { return m_panel; }
    bool IsQueryPending() const { return m_pendingId > 0; }
    int GetQueriedCrvId() const { return m_queriedCrvId; }
    QScrollArea *GetScrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EnsureIcons();
    // Sets the tab's height to the rows of shown icons at the scroll area's width.
    void FitTabHeight();
    void SendRecAddOnsWebApi(int crvId);
    void RecAddOnsBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);

    BorvCategoryPage *m_page = nullptr;
    QWidget *m_panel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<AppIcon *> m_icons;
    int m_tabHeight = -1;
    int m_around = 0;
    int m_pendingId = 0;
    int m_queriedCrvId = -1;
};
