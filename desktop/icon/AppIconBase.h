#pragma once
// The icon of one app as the desktop shell shows it outside the taskbar: a picture above a
// two-line caption, with an optional badge in its corner. Base of the main menu's app icons, the
// desktop shortcuts and the shortcut-group icons.
//
// Contract: a left click opens the icon's app through the window manager (queued, SlotClick);
// a double click opens it once, as its first click did, and when the first click opened an app
// its second press reaches neither the icon nor the window opened under the pointer
// (SecondClickGuard);
// a right press never presses the button, its release emits SigRightClicked with the position in
// main-dialog coordinates. The badge follows the task queue's and the app signaller's badge
// signals for the icon's own app type; a custom shortcut (JSON with "param") never shows one.
// The number and the warning share one badge widget: the last call decides what it shows, and
// clearing either hides it. A draggable icon pulled more than 9 px (Manhattan) with the left
// button starts a drag carrying GetMimeType() (empty data) and "ShortcutAppType" (the app type
// as decimal text); during the drag the drag-and-drop manager shows the icon and the icon itself
// hides its picture, caption and badge. GUI thread only.

#include <functional>

#include <QPoint>
#include <QPointer>

#include <json/json.h>

#include "desktop/BorvAppDefs.h"
#include "widget/button/BorvBaseButton.h"

class AppIconImage;
class QDrag;
class QVBoxLayout;
class ScreenBase;
class TwoLineLabel;

class AppIconBase : public BorvBaseButton
{
    Q_OBJECT
public:
    // Runs a prepared drag and returns when it ends; the default runs QDrag::exec (blocking).
    using DragRunner = std::function<Qt::DropAction(QDrag *drag)>;

    AppIconBase(QWidget *parent, BORV_APP type, ScreenBase *screen, APP_ICON_TYPE iconType, bool draggable);

    BORV_APP GetAppType() const { return m_appType; }
    int GetStringId() const { return m_stringId; }
    int GetBadgeNum() const { return m_badgeNum; }
    bool IsWarnBadge() const { return m_warnBadge; }
    ScreenBase *GetScreen() const { return m_screen; }
    bool IsInGroup() const { return m_inGroup; }
    Json::Value GetShortcutJsonParam() const { return m_shortcutJson; }
    // Whether the shortcut JSON has the member "param".
    bool IsCustomShortcut() const;
    void SetTextColor(const QString &color);
    QString GetTextColor() const { return m_textColor; }
    void SetBadgeNum(int number);
    void SetBadgeWarning(bool on);
    // The badge widget, null before the first badge that was not ignored.
    QWidget *GetBadgeWidget() const { return m_badge; }
    virtual void RetranslateUi();

    // The number-badge image of a skin template: "%1" becomes n, or 100 from 100 on.
    static QString BadgeImagePath(const QString &pathTemplate, int number);
    // The icon whose drag is running, or null. Drop targets read it when the platform does not
    // name the drag's source widget.
    static AppIconBase *GetDragSource();
    // Tests replace the blocking platform drag; an empty runner restores it.
    static void SetDragRunner(DragRunner runner);

    virtual void SetVisible(bool visible);
    virtual QString GetMimeType() const;
    virtual QString GetIconPath() const;
    virtual QPixmap GetIconPixmap() const;

signals:
    void SigRightClicked(AppIconBase *pAppIcon, QPoint Pos);

public slots:
    virtual void SlotClick();
    virtual void SlotSetBadgeNum(BORV_APP AppType, int Number);
    virtual void SlotSetBadgeWarning(BORV_APP AppType, bool blVisible);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The second press of a double click is no second click: the first one opened the app.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // After a click of the mouse opened an app: the second press of a double click reaches
    // neither this icon nor the opened window (SecondClickGuard).
    void GuardSecondClick();
    void SetInGroup(bool inGroup) { m_inGroup = inGroup; }
    void SetShortcutJson(const Json::Value &json) { m_shortcutJson = json; }
    void SetPressedStyle(const QString &style) { m_pressedStyle = style; }
    void SetNormalStyle(const QString &style) { m_normalStyle = style; }
    QString GetNormalStyle() const { return m_normalStyle; }
    void ApplyNormalStyle();
    AppIconImage *GetImageWidget() const { return m_image; }
    TwoLineLabel *GetCaption() const { return m_caption; }
    QVBoxLayout *GetIconLayout() const { return m_layout; }
    APP_ICON_TYPE GetIconType() const { return m_iconType; }

private:
    void InitUi();
    void UpdateIcon();
    void EnsureBadgeWidget();
    void ShowBadgeImage(const QString &path);
    void StartDrag();

    bool m_inGroup = false;
    int m_stringId;
    QString m_pressedStyle;
    QString m_normalStyle;
    AppIconImage *m_image = nullptr;
    QVBoxLayout *m_layout = nullptr;
    TwoLineLabel *m_caption = nullptr;
    int m_pressX = 0;
    int m_pressY = 0;
    QString m_textColor;
    Json::Value m_shortcutJson;
    BORV_APP m_appType;
    ScreenBase *m_screen;
    QWidget *m_badge = nullptr;
    APP_ICON_TYPE m_iconType;
    bool m_draggable;
    int m_badgeNum = 0;
    bool m_warnBadge = false;
    // While a left release is handled: where it was (the click it makes arms the guard).
    bool m_mouseRelease = false;
    // The last click came from the mouse (until an opened app takes it).
    bool m_mouseClick = false;
    // A press on the icon came after its last click.
    bool m_pressSinceClick = false;
    QPoint m_releaseGlobal;
    qint64 m_releaseMs = 0;
};
