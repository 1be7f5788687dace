#pragma once
// The list page of the application centre: six groups stacked in a scroll area (Update and
// Running for the "Running" tab; the server add-ons, PC utilities, mobile apps and camera
// add-ons for every other tab and for searches). SlotUpdateStatus rebuilds or refreshes the
// groups from the window's records; SlotFilterTag shows the groups and items of a tag or a
// keyword and IsGroupVisible says whether anything is left to show. SlotUpdateRunningGroups
// makes only the Running tab's groups: the four catalogue groups are made when a tab or a
// search first shows them, or GetItemWidget asks for a card, and a status update refreshes only
// the groups made (one not made reads the records when it is). The page holds references to
// the window's maps and never copies them. GUI thread.

#include <QMap>
#include <QSet>
#include <QWidget>

#include "apps/appcenter/AppCntrItemStatus.h"

class AppCntrGroup;
class AppCntrItemWidgetBase;
class BorvScrollArea;

class AppCntrCategPage : public QWidget
{
    Q_OBJECT
public:
    AppCntrCategPage(QWidget *parent, QMap<APPLICATION_TAG, AppCntrTag> &tags,
                     QMap<APPLICATION, AppCntrItemStatus> &statusMap);
    ~AppCntrCategPage() override;

    bool IsGroupVisible() const;
    // The add-on's card in the catalogue groups (not Update or Running), or null; makes the
    // groups not made yet.
    AppCntrItemWidgetBase *GetItemWidget(APPLICATION app);
    // The groups in page order: Update, Running, server add-ons, PC, mobile, camera.
    QList<AppCntrGroup *> GetGroups() const;
    BorvScrollArea *GetScrollArea() const { return m_scroll; }

public slots:
    void SlotFilterTag(APPLICATION_TAG Tag, const QString &strKeyword);
    void SlotInitAppGroup();
    void SlotUpdateStatus();
    void SlotUpdateRunningGroups();

private:
    void InitUi();
    // Rebuilds the group's cards when its selection changed, else refreshes them in place.
    void Refresh(AppCntrGroup *group);
    void MakeStaleGroups();

    QMap<APPLICATION_TAG, AppCntrTag> &m_tags;
    QMap<APPLICATION, AppCntrItemStatus> &m_statusMap;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    AppCntrGroup *m_updateGroup = nullptr;
    AppCntrGroup *m_runningGroup = nullptr;
    AppCntrGroup *m_vntGroup = nullptr;
    AppCntrGroup *m_pcGroup = nullptr;
    AppCntrGroup *m_mobileGroup = nullptr;
    AppCntrGroup *m_cameraGroup = nullptr;
    // Catalogue groups not made yet.
    QSet<AppCntrGroup *> m_stale;
};
