#pragma once
// File helpers: existence and size, name parts, unique names for saved files, removal of
// file lists, the snapshot save dialog, temporary snapshot files, the recorder-only stubs
// and the key/value settings conf file of the server package.

#include <QFileInfo>
#include <QList>
#include <QString>
#include <string>

class QWidget;

bool IsFileExist(const QString &path);
qint64 GetFileSize(const QString &path);
QString GetFileName(const QString &path);
QString GetImageFormat(const QString &path);
bool FileCreatedEariler(const QFileInfo &a, const QFileInfo &b);
void RemoveFiles(QList<QFileInfo> files);
QString GetUniqueFileName(QString folder, QString name);
bool ShowFileSaveDialog(QWidget *parent, QString &path);
// A new, empty temporary snapshot file in the user's temp folder, kept on disk; its path.
// Empty when none can be created.
QString GetTempFilename();
QString GetRootPath();
int SetFileOwnerToVTRY(const std::string &path);
const char *GetCrvCgiBasePath(bool);
int CopyFile(const char *src, const char *dst);
int DeviceMount(const char *device, const char *mountPoint);
int DeviceUnMount(const char *mountPoint);
qint64 GetUSBFreeSpaceKB(const QString &path);
char *Strncpy(char *dst, const std::string &src, unsigned size);
char *Strncpy(char *dst, const QString &src, unsigned size);
char *Strncpy(char *dst, const char *src, unsigned size);

// The settings conf file of the server package; tests may point it elsewhere.
QString GetSettingsConfPath();
void SetSettingsConfPath(const QString &path);
void AppendSettingsConfKeyValue(const QString &key, const QString &value);
QString GetSettingsConfKeyValue(const QString &key);
void UpdateCoredumpArchive();
