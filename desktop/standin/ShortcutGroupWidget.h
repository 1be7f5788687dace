#pragma once
// Stand-in: the pop-up that shows one shortcut group's members. Replaced by the group panel of
// the main-menu and shortcut layer (which also lets members be dragged out and renamed); until
// then it lists the members' captions and writes the group's new content back into the group
// icon.
//
// Contract: a floating pop-up of the main dialog (above every screen), bound to its desktop.
// While it is shown the desktop layer's mask keeps clicks from the taskbar and the desktop, and
// the pop-up closes on a mouse press outside itself (its group's icon included) and on Escape;
// hiding it, by any road, hides the mask, so nothing it leaves behind takes input. GUI thread
// only.

#include <QPointer>

#include <json/json.h>

#include "widget/BorvFloatMenu.h"

class DesktopBase;
class QLabel;
class ShortcutGroupIcon;

class ShortcutGroupWidget : public BorvFloatMenu
{
    Q_OBJECT
public:
    explicit ShortcutGroupWidget(DesktopBase *desktop);
    ~ShortcutGroupWidget() override;

    void UpdateShortcutGroup(ShortcutGroupIcon *group, const Json::Value &json, bool fromMerge);
    ShortcutGroupIcon *GetGroup() const { return m_group; }
    Json::Value GetGroupJson() const { return m_json; }
    void MoveArrow(int offset) { m_arrowOffset = offset; }
    int GetArrowOffset() const { return m_arrowOffset; }

    void setVisible(bool visible) override;
    // Placed by the desktop beside the group's icon, not under a button.
    void AdjustPos() override {}
    bool IsUnderMouse(const QPoint &globalPos) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<DesktopBase> m_desktop;
    QPointer<ShortcutGroupIcon> m_group;
    Json::Value m_json;
    QLabel *m_list = nullptr;
    int m_arrowOffset = 0;
    bool m_filtering = false;
};
