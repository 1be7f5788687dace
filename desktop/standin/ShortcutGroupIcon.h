#pragma once
// Stand-in: the desktop icon of a shortcut group (app type 41). Replaced by the group icon of the
// main-menu and shortcut layer; until then it shows the group's first four members in a
// two-by-two grid on a framed square, and the group's "title". A click emits SigToggleShortcutGroupIcon with
// the group's JSON (holding "subItems"). GUI thread only.

#include "desktop/icon/AppIconBase.h"

class ShortcutGroupIcon : public AppIconBase
{
    Q_OBJECT
public:
    ShortcutGroupIcon(QWidget *parent, ScreenBase *screen, const Json::Value &json);

    // The group widget writes the group's new content here.
    void UpdateGroupJson(const Json::Value &json);
    QString GetMimeType() const override { return QStringLiteral("DragShortcutFromDesktop"); }

signals:
    void SigToggleShortcutGroupIcon(const Json::Value &json);

public slots:
    void SlotClick() override;

private:
    void UpdatePicture(const Json::Value &json);
};
