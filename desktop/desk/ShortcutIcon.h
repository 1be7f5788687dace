#pragma once
// One icon on the primary screen's desktop, or inside an opened shortcut group, that opens an
// app. A plain shortcut opens its app like a main-menu icon; a custom shortcut (a non-empty
// "title") points at one item of an app, carries its own caption, tooltip and picture and opens
// the app with the item's parameters. Everything it knows comes from its shortcut JSON.
//
// Contract: the JSON is read with typed accessors only (a member of another kind reads as its
// default). A custom picture is inline ("data:image/jpeg;base64,...") or a path on the host
// server; the path must start with "/" and resolve to the host's own scheme, address and port,
// anything else shows the error picture and sends nothing. The fetch runs once, at construction,
// with the session's credentials; a network failure keeps the app's own picture (and is logged),
// a body that is no image shows the error picture. A reply arriving after the icon is gone is
// dropped. GUI thread only.

#include <QImage>

#include "desktop/icon/AppIconBase.h"

class BorvAppWindow;
class QNetworkReply;
class ScreenBaseIf;

class ShortcutIcon : public AppIconBase
{
    Q_OBJECT
public:
    ShortcutIcon(QWidget *parent, BORV_APP type, ScreenBase *screen, const Json::Value &json, bool inGroup);

    // Whether "title" is a non-empty text.
    bool IsCustomShortcut() const;
    bool IsShortcutAllowStandalone() const;
    Json::Value GetJsonParam() const { return GetShortcutJsonParam(); }
    // "launchParams", null when missing.
    Json::Value GetLaunchParam() const;
    // "param"."crvId", 0 without "param".
    int GetCrvId() const;
    // "param"."blIconPathInModule" when present, else true.
    bool IsNativeApp() const;
    // The picture's rectangle in the coordinates of the icon's parent.
    QRect GetIconRect() const;
    void SetMimeType(const QString &type) { m_mimeType = type; }
    QString GetMimeType() const override { return m_mimeType; }
    QString GetIconPath() const override;
    void RetranslateUi() override;

    // The host address a custom icon path resolves to, or an empty URL when the path is not a
    // plain path on that host (another host, scheme or port, no leading "/").
    static QUrl ResolveIconUrl(const QString &hostRoot, const QString &iconPath);

    // Opens (or reuses) the app window of the item the shortcut JSON describes and hands it the
    // JSON; null when nothing was opened at once (queued, refused, or the server is not normal).
    static BorvAppWindow *CreateAppWithShortcutParam(ScreenBaseIf *screen, BORV_APP type,
                                                     const Json::Value &json);

public slots:
    void SlotClick() override;

private slots:
    void LoadIconCallback();

private:
    void InitIconByCustomInfo();
    void SetIconFromCustomImage(const QImage &image);
    void LoadErrorIconFromCustomInfo();
    void InitCustomTitleAndTooltip();

    QString m_mimeType;
    QNetworkReply *m_iconReply = nullptr;
};
