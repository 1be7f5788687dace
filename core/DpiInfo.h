#pragma once
// Device-pixel information of the running client: the desktop's device-pixel ratio, the
// image set (1x or 2x) chosen from it, the platform screen's ratio and pixel density, the
// integer scale factor handed to Qt before start-up, and resolution of the "%x/" image-set
// placeholder in paths and style sheets.

#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

class DpiInfo
{
public:
    static void CreateInstance();
    static DpiInfo *GetInstance();
    static void FreeInstance();

    int GetImageDpr() const { return m_imageDpr; }
    double GetScreenDpr() const { return m_screenDpr; }
    double GetPixelDensity() const { return m_pixelDensity; }
    double GetDpr() const { return m_dpr; }
    bool IsDprInt() const;

    // The integer scale factor for a device-pixel ratio and a pixel density (or zoom value).
    static int GetScaleFactor(double ratio, double density);
    int GetPlatformScaleFactor() const;
    // The scale factor named in the environment (QT_SCALE_FACTOR) when it is a positive number,
    // else 0.
    static double EnvironmentScaleFactor();

    // The image set to use for a device-pixel ratio: 2 for anything above 1.0, else 1.
    static int ImageDprForRatio(double ratio);

    // Replaces every "%x/" in path by "<ratio>x/"; a ratio of 0 means the image ratio.
    void ReplaceImageDprPath(QString &path, int ratio) const;
    QString GetImageDprReplacedPath(const QString &path, int ratio) const;
    // The same for an explicit image ratio, without an instance.
    static void ReplaceDprPlaceholder(QString &path, int ratio);

    QString LoadQssStyleSheet(const QString &path) const;
    static QString LoadQssStyleSheetFor(const QString &path, int imageRatio);
    // The style sheet as the file holds it (up to a NUL), its "%x/" left in: it needs no
    // instance, so a sheet can be read and looked at before the screens are measured.
    static QString ReadQssStyleSheet(const QString &path);
    QPixmap GetScaledPixmap(const QString &path, QSize size) const;
    static QPixmap ScalePixmap(const QPixmap &image, QSize size);

    static void SetVoDevDpr(int device, double ratio);
    static double GetVoDevDpr(int device);

private:
    DpiInfo();
    ~DpiInfo() = default;
    DpiInfo(const DpiInfo &) = delete;
    DpiInfo &operator=(const DpiInfo &) = delete;

    double m_dpr = 1.0;
    int m_imageDpr = 1;
    double m_screenDpr = 1.0;
    double m_pixelDensity = 1.0;

    static DpiInfo *s_instance;
};
