#pragma once
// Stand-in: the pop-up that shows one shortcut group's members. Replaced by the group panel of
// the main-menu and shortcut layer (which also lets members be dragged out and renamed); until
// then it lists the members' captions, writes the group's new content back into the group icon,
// and shows the desktop layer's mask while it is shown. GUI thread only.

#include <QFrame>
#include <QPointer>

#include <json/json.h>

class DesktopBase;
class QLabel;
class ShortcutGroupIcon;

class ShortcutGroupWidget : public QFrame
{
    Q_OBJECT
public:
    explicit ShortcutGroupWidget(DesktopBase *desktop);

    void UpdateShortcutGroup(ShortcutGroupIcon *group, const Json::Value &json, bool fromMerge);
    ShortcutGroupIcon *GetGroup() const { return m_group; }
    Json::Value GetGroupJson() const { return m_json; }
    void MoveArrow(int offset) { m_arrowOffset = offset; }
    int GetArrowOffset() const { return m_arrowOffset; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    DesktopBase *m_desktop;
    QPointer<ShortcutGroupIcon> m_group;
    Json::Value m_json;
    QLabel *m_list = nullptr;
    int m_arrowOffset = 0;
};
