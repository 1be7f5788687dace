#pragma once
// The desktop tab's preview of the chosen wallpaper, and the holder of its identity until it is
// saved: the path the server knows it by, its source type ("history", "default" or "fromCRV")
// and its extension. A null picture shows a dashed empty frame; any other is shown scaled into
// the widget, keeping its aspect ratio. Dirty means the path differs from the committed one:
// another picture with the same path is no change. GUI thread only.

#include <QLabel>
#include <QPixmap>

#include "widget/mixin/BorvRevertable.h"

class ThumbnailWidget : public QLabel, public BorvRevertable
{
    Q_OBJECT
public:
    explicit ThumbnailWidget(QWidget *parent = nullptr);

    void SetPixmap(const QPixmap &pixmap);
    QPixmap GetPixmap() const { return m_pixmap; }
    void SetPath(const QString &path) { m_path = path; }
    QString GetPath() const { return m_path; }
    void SetWallpaperPath(const QString &path) { m_path = path; }
    QString GetWallpaperPath() const { return m_path; }
    void SetType(const QString &type) { m_type = type; }
    QString GetType() const { return m_type; }
    void SetExt(const QString &ext) { m_ext = ext; }
    QString GetExt() const { return m_ext; }

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return m_path != m_committedPath; }
    bool IsDefault() override { return true; }
    void CommitChange() override { m_committedPath = m_path; }

private:
    QString m_path;
    QString m_committedPath;
    QString m_type;
    QString m_ext;
    QPixmap m_pixmap;
};
