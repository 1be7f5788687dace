#pragma once
// What the on-screen display knows of the preview it shows over the video after a snapshot:
// a widget that takes the camera name, the server and the picture (with the video time of the
// frame, UTC seconds, 0 or less when there is none) and says when it wants to close. The
// snapshot app builds the real preview; it installs its maker at start-up (apps/AppRegistrar),
// and Make asks that maker. Without an installed maker no preview is made (logged), so the
// player layer needs nothing above it. GUI thread only.

#include <QString>
#include <QWidget>

#include <functional>

class QImage;

class BorvSnapshotPreview : public QWidget
{
    Q_OBJECT
public:
    using Maker = std::function<BorvSnapshotPreview *(QWidget *parent)>;

    explicit BorvSnapshotPreview(QWidget *parent) : QWidget(parent) {}

    // An empty function removes the maker.
    static void InstallMaker(Maker maker);
    // A new preview as a child of parent, or null when no maker is installed.
    static BorvSnapshotPreview *Make(QWidget *parent);

    virtual void SetCamName(const QString &name) = 0;
    virtual QString GetCamName() const = 0;
    virtual void SetCrvId(int crvId) = 0;
    virtual void SetContent(const QImage &image, int time) = 0;

signals:
    void SigCloseClicked();
};
