#pragma once
// A cardholder's photo on the information page, with where it comes from (ImageSource): the
// skin's default picture, the server's photo (fetched by the photo manager, the old picture
// staying until the download ends) or an image file just chosen here. It takes part in the
// page's revert and dirty state: the committed source is the one loaded or last saved; the page
// asks whether the server's photo is to go (IsDeletePhoto) or a new one to be sent
// (IsUploadPhoto, GetLocalPixmap). A file that does not read as a picture is refused with a box
// and changes nothing. The picture is painted scaled into the widget, aspect kept, framed. GUI
// thread only.

#include <QLabel>
#include <QPixmap>

#include "apps/user/ImageSource.h"
#include "widget/mixin/BorvRevertable.h"

class UserPhotoManager;

class BorvPhotoWidget : public QLabel, public BorvRevertable
{
    Q_OBJECT
public:
    static const ImageSource DEFAULT_IMAGE;

    explicit BorvPhotoWidget(QWidget *parent);

    void SetDefaultPhotoPath(const QString &path);
    void SetRemotePhoto(const QString &name, long long timestamp);
    // False (and a box) when the file does not read as a picture.
    bool SetLocalPhoto(const QString &path);
    void ClearPhoto();
    void ReloadPhoto();
    // The chosen file read afresh at full size; null unless the current source is a file.
    QPixmap GetLocalPixmap() const;
    bool IsDeletePhoto() const;
    bool IsUploadPhoto();
    void UpdateCrvId(int serverId);

    const ImageSource &CurrentSource() const { return m_current; }
    const ImageSource &CommittedSource() const { return m_committed; }
    const QPixmap &ShownPixmap() const { return m_pixmap; }
    UserPhotoManager *GetPhotoManager() const { return m_photos; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitPhotoMgr();

    UserPhotoManager *m_photos = nullptr;
    QString m_defaultPath;
    QPixmap m_pixmap;
    ImageSource m_committed;
    ImageSource m_current;
};
