#pragma once
// The addresses the wallpaper chooser's pages fetch images from, each built from a server
// prefix ("scheme://address:port") and the item's values. Every value that comes from a path is
// percent-encoded in its query item, so that "&", "#", "=" or "%" in a folder or file name never
// changes the request. Stateless; any thread.

#include <QString>

namespace WallpaperUrls {

// The built-in wallpaper's server file path for index (from 1).
QString DefaultWallpaperPath(int index);
// Built-in wallpaper thumbnail or full image by index (from 1).
QString DefaultWallpaper(const QString &prefix, int index, bool thumbnail);
// An uploaded image by its index in the user's list (from 0).
QString UploadedImage(const QString &prefix, int index, bool thumbnail);
// The upload address.
QString Upload(const QString &prefix);
// An image file of a server folder, full size (path sent as hexadecimal UTF-8).
QString FolderImageFull(const QString &prefix, const QString &path);
// An image file of a server folder as a medium thumbnail.
QString FolderImageThumbnail(const QString &prefix, const QString &path);
// A snapshot of a video file taken by the server (serverId 0: the host itself; another id: the
// same request through the host's central-management redirect).
QString VideoSnapshot(const QString &prefix, int serverId, const QString &realPath);

}  // namespace WallpaperUrls
