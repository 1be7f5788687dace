#pragma once
// The three server calls of a manual add-on installation: the package upload (multipart, one
// part "addonsBpkFile" with the file's name and its bytes), the question what the uploaded
// package is, and the update from it. Every call goes to the server it is given: the upload to
// the same server as the question and the update, so that behind a central-management host the
// update names a file the recording server holds. blLocalConn picks the local-connection
// controller (the desktop client passes false). GUI thread.

#include <QSharedPointer>
#include <QString>

#include <json/json.h>

class BorvWebApiCallback;
class QFile;
class QHttpMultiPart;

namespace ManualInstUtils {

// The largest package sent: a file past it is refused before anything is sent.
constexpr qint64 kMaxPackageBytes = 2LL * 1024 * 1024 * 1024;

// False (and nothing sent, "Can not open file" logged) when the file cannot be opened or is
// larger than kMaxPackageBytes.
bool UploadBpkToVnt(bool blLocalConn, int crvId, const QString &path, QSharedPointer<BorvWebApiCallback> callback);
// The multipart body of an upload of the open file (which becomes the body's child).
QHttpMultiPart *UploadBody(const QString &fileName, QFile *file);
void GetPkgInfo(bool blLocalConn, int crvId, const Json::Value &pkgInfo, QSharedPointer<BorvWebApiCallback> callback);
void StartUpgrade(bool blLocalConn, int crvId, int service, const QString &filePath,
                  QSharedPointer<BorvWebApiCallback> callback);

}  // namespace ManualInstUtils
