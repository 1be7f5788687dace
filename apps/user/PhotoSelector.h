#pragma once
// The photo row of the account form: the account's photo framed (or the editing picture when it
// has none), Delete and Upload. A chosen file uploads at once (the form is masked meanwhile);
// the photo the account is to have is the new handle's (an upload, or an empty name for a
// removal) until a commit makes it the original. An uploaded photo that is replaced, reverted,
// reset, loaded over or dropped with the selector is cancelled on the server. A photo missing
// from the cache is downloaded once; a download that brings nothing leaves the picture as it is.
// GUI thread only.

#include <QFutureWatcher>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include "apps/user/ImageSource.h"
#include "apps/user/UserData.h"
#include "strings/BorvRetranslateAllChildren.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvFileButton;
class QLabel;
class ThumbnailHandle;
class UserController;

class PhotoSelector : public QWidget, public BorvRevertable, public BorvRetranslateAllChildren
{
    Q_OBJECT
public:
    // The source of the skin's default picture, the one a photo without a file shows.
    static const ImageSource DEFAULT_IMAGE;

    PhotoSelector(UserController *controller, QSize box, QWidget *parent);
    ~PhotoSelector() override;

    void FromData(const UserData &user);
    QString PhotoName() const;
    QSize PhotoSize() const;
    bool IsOriPhotoDelete() const;
    bool HasNewHandle() const { return m_new != nullptr; }
    bool IsUploading() const { return m_uploading != nullptr; }
    QSize sizeHint() const override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // Draws picture framed into the label, scaled down (never up) to the box.
    void ShowPhoto(const QPixmap &picture);
    QLabel *GetPhotoLabel() const { return m_photoLabel; }
    BorvButton *GetDeleteButton() const { return m_delete; }
    BorvFileButton *GetUploadButton() const { return m_upload; }

signals:
    void SigShowUploadMask(bool blShow);

public slots:
    void SlotUploadPhoto(QString strFile);
    void SlotDeleteSelection();
    void SlotUploadFinished(bool blSuccess, const QString &strErrMsg);
    void SlotShowFuturePhoto();
    void SlotShowNoUsb();

private:
    void InitUi();
    void InitSignal();
    void DestroyNewPhotoHandle();
    void PhotoChanged();

    UserController *m_controller;
    UserData m_user;
    QSize m_box;
    BorvButton *m_delete = nullptr;
    BorvFileButton *m_upload = nullptr;
    QLabel *m_photoLabel = nullptr;
    QPixmap m_picture;
    QFuture<bool> m_future;
    QFutureWatcher<bool> m_watcher;
    ThumbnailHandle *m_original = nullptr;
    ThumbnailHandle *m_new = nullptr;
    ThumbnailHandle *m_uploading = nullptr;
    // The photo name whose download was asked for last: it is not asked for again.
    QString m_asked;
};
