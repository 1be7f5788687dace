#pragma once
// The desktop page of a screen: the widget under the taskbar and the desktop that paints the
// wallpaper (a background colour, a picture placed in one of five ways, and the server's logo in
// the bottom-right corner). It follows the user's desktop look as the per-user state keeps it and
// as the app signaller's desktop signals change it live, and can lay a transparent mask over
// itself that keeps clicks from the taskbar and the desktop.
//
// Contract: a custom colour without a custom wallpaper shows the plain colour; without either
// the default picture is drawn over the default colour; a switch turned off falls back at once
// (colour to the default colour, picture to the default picture, position to "fill"). An invalid
// colour name changes nothing. The logo shows only while the custom wallpaper is off; it is
// fetched again at each sign-in, with the server's package version in its query so that a new
// package brings a new logo. GUI thread only.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "desktop/WallpaperPos.h"

class ImageGetter;

class DesktopLayer : public QWidget
{
    Q_OBJECT
public:
    // The five positions, in the order the options page offers them.
    static const QList<WallpaperPos> m_WallpaperPosList;

    DesktopLayer(QWidget *parent, bool isPrimary);
    ~DesktopLayer() override;

    void NotifySignInDone();
    void NotifySignOut();
    void ShowMask(bool show);
    bool IsMaskShown() const;
    // Room kept free under the logo (the desktop's banners along the bottom edge), so that the
    // logo never covers them.
    void SetWatermarkBottomMargin(int margin);
    // Where the logo is drawn (null without a logo).
    QRect GetWatermarkRect() const;

    QColor GetBgColor() const { return m_bgColor; }
    QString GetWallpaperPos() const { return m_wallpaperPos; }
    const QPixmap &GetCanvas() const { return m_canvas; }
    const QPixmap &GetWatermark() const { return m_watermark; }
    bool IsCustomColor() const { return m_customColor; }
    bool IsCustomWallpaper() const { return m_customWallpaper; }

    // The logo's address: prefix is the server's "scheme://address:port", version the server
    // package version, ratio the device pixel ratio (its image folder).
    static QString WatermarkUrl(const QString &prefix, const QString &version, qreal ratio);
    // Composes the background into canvas (its size is the area): colour, then the picture placed
    // by pos, when drawPicture.
    static void PaintWallpaper(QPixmap &canvas, const QColor &color, const QPixmap &picture,
                               const QString &pos, bool drawPicture);

public slots:
    void SlotEnableCustColor(bool enabled, QString fontColor, QString bgColor);
    void SlotChangeBgColor(QString color);
    void SlotEnableCustWallpaper(bool enabled, const QPixmap &picture, QString pos);
    void SlotChangeWallpaper(const QPixmap &picture);
    void SlotChangeWallpaperPos(QString pos);
    void SlotLoadLogoBack(ImageGetter *getter, const QImage &image);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void RegSignal();
    void UpdateWallpaper();
    void InitWaterMark();
    void DropLogoGetter();
    static QPixmap DefaultWallpaper();

    QColor m_bgColor;
    QPixmap m_wallpaper;
    QPixmap m_canvas;
    QPixmap m_watermark;
    int m_watermarkMarginRight = 0;
    int m_watermarkMarginBottom = 0;
    QString m_wallpaperPos;
    QWidget *m_mask = nullptr;
    bool m_customColor = false;
    bool m_customWallpaper = false;
    bool m_isPrimary;
    QPointer<ImageGetter> m_logoGetter;
};
