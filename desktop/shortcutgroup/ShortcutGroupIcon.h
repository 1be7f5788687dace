#pragma once
// A shortcut group on the desktop: a framed square with the pictures of its first four members
// in a two-by-two grid, the group's name as caption and tooltip, and one badge for the group
// (the sum of its plain member apps' numbers, or a warning when any of them has one). Moving
// the mouse across the icon previews the members one by one, each in its slice of the width; a
// click asks the desktop to open or close the group's strip (SigToggleShortcutGroupIcon).
//
// Contract: the group JSON ("className" "BORV.BQX.VirtualGroup", "title", "subItems") is the
// icon's shortcut JSON; SetShortcutJsonParam replaces it without redrawing, UpdateShortcut
// rebuilds name, members, badge and picture from it. A group without members keeps its last
// picture and badge. Badge values are kept per member app and dropped when the app leaves the
// group; signals for other apps change nothing. With more members than the icon has pixels of
// width the slices are empty and the composite picture shows. GUI thread only.

#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>

#include "desktop/icon/AppIconBase.h"

class QLabel;

class ShortcutGroupIcon : public AppIconBase
{
    Q_OBJECT
public:
    ShortcutGroupIcon(QWidget *parent, ScreenBase *screen, const Json::Value &group);

    void SetShortcutJsonParam(const Json::Value &group);
    void UpdateGroupName();
    void UpdateShortcut();

    using AppIconBase::GetBadgeNum;
    int GetBadgeNum(BORV_APP app) const;
    bool GetBadgeAlert(BORV_APP app) const;

    QList<BORV_APP> GetMemberTypes() const { return m_memberTypes; }
    QImage GetCompositeImage() const { return m_composite; }
    QWidget *GetFrameWidget() const;
    // The member whose slice holds x (icon coordinates), -1 outside every slice.
    int SliceAt(int x) const;
    // The hover picture of a member: its app icon in the centred square.
    QPixmap MemberPicture(int member) const;

    void SetVisible(bool visible) override;
    void RetranslateUi() override;
    QString GetMimeType() const override;
    QPixmap GetIconPixmap() const override;

signals:
    void SigToggleShortcutGroupIcon(const Json::Value &jsonParam);

public slots:
    void SlotClick() override;
    void SlotSetBadgeNum(BORV_APP AppType, int Number) override;
    void SlotSetBadgeWarning(BORV_APP AppType, bool blVisible) override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitUi();
    void InitFramePixmap();
    void ShowBadge();
    void ShowComposite();

    QList<BORV_APP> m_memberTypes;
    QMap<BORV_APP, int> m_badgeNums;
    QMap<BORV_APP, bool> m_badgeWarnings;
    QImage m_composite;
    QPixmap m_framePixmap;
    QLabel *m_frame = nullptr;
};
