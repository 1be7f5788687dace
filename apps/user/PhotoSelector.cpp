/*
 * Lets the user view, replace or delete one photo, and holds the change back until it is
 * committed. Up to three handles carry the state: m_original is the loaded photo, m_new the
 * pending change and m_uploading a transfer still under way. An upload becomes m_new only when it
 * succeeds; CommitChange then turns m_new into m_original, while Revert drops it. PhotoChanged
 * follows each change that alters the picture and shows it from the controller's cache or starts a
 * download.
 */
#include "apps/user/PhotoSelector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "apps/user/ThumbnailHandle.h"
#include "apps/user/UserController.h"
#include "core/CommonUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/window/BorvMsgWidget.h"

const ImageSource PhotoSelector::DEFAULT_IMAGE(IMAGE_SOURCE_DEFAULT, QString(), 0);

PhotoSelector::PhotoSelector(UserController *controller, QSize box, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_box(box)
{
    // Must exist before InitUi, which ends in PhotoChanged and so reads the name from this handle.
    // Without a controller the id is 0.
    m_original = new ThumbnailHandle(this, controller ? controller->GetCrvId() : 0);
    InitUi();
    InitSignal();
    RetranslateAllChildren();
}

PhotoSelector::~PhotoSelector()
{
    // A pending photo that was never committed is discarded with the selector.
    DestroyNewPhotoHandle();
}

void PhotoSelector::InitUi()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    m_delete = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), this);
    m_delete->setObjectName(QStringLiteral("PhotoDelete"));
    m_upload = new BorvFileButton(this, false, false);
    m_upload->setObjectName(QStringLiteral("PhotoUpload"));
    m_upload->setText(StrTable::LoadStr(StrTable::vtry_common_common_upload));
    m_upload->SetFileDialogParam(StrTable::options_desktop_select_image, StrTable::user_photo_types_note,
                                 QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp)"));
    buttons->addWidget(m_delete);
    buttons->addWidget(m_upload);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto *photoRow = new QHBoxLayout;
    m_photoLabel = new QLabel(this);
    m_photoLabel->setObjectName(QStringLiteral("PhotoLabel"));
    photoRow->addWidget(m_photoLabel, 1);
    photoRow->addStretch();
    column->addLayout(photoRow);
    column->addStretch();
    PhotoChanged();
}

void PhotoSelector::InitSignal()
{
    connect(m_upload, &BorvFileButton::SigFileSelected, this, &PhotoSelector::SlotUploadPhoto);
    connect(m_delete, &QAbstractButton::clicked, this, &PhotoSelector::SlotDeleteSelection);
    connect(m_upload, &BorvFileButton::SigNoUsb, this, &PhotoSelector::SlotShowNoUsb);
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, &PhotoSelector::SlotShowFuturePhoto,
            Qt::UniqueConnection);
    if (m_controller) {
        // A download of another asker may bring the photo this selector waits for.
        connect(m_controller, &UserController::SigDownloadPhotoDone, this, &PhotoSelector::SlotShowFuturePhoto);
    }
}

// Loading a user drops any pending change. Clearing m_asked lets a photo be requested again even
// if its name is the one asked for last.
void PhotoSelector::FromData(const UserData &user)
{
    m_user = user;
    m_original->Import(user.PhotoName(), user.PhotoSize().width(), user.PhotoSize().height());
    DestroyNewPhotoHandle();
    m_asked.clear();
    PhotoChanged();
}

QString PhotoSelector::PhotoName() const
{
    // A pending handle wins even when its name is empty, because that is how a deletion is
    // represented.
    return (m_new ? m_new : m_original)->GetRemoteFileName();
}

QSize PhotoSelector::PhotoSize() const
{
    return (m_new ? m_new : m_original)->PhotoSize();
}

bool PhotoSelector::IsOriPhotoDelete() const
{
    // True for a pure deletion: there was a photo and the pending handle has no name. A
    // replacement has a name and gives false.
    return !m_original->GetRemoteFileName().isEmpty() && m_new && m_new->GetRemoteFileName().isEmpty();
}

QSize PhotoSelector::sizeHint() const
{
    // The 5 and the 10 repeat the spacings set in InitUi and must change with them. With a 100 x
    // 100 box and buttons 60 and 70 wide and 24 high, the hint is 135 x 134.
    const int buttonsWidth = m_delete->sizeHint().width() + m_upload->sizeHint().width() + 5;
    const int buttonHeight = qMax(m_delete->sizeHint().height(), m_upload->sizeHint().height());
    return QSize(qMax(m_box.width(), buttonsWidth), buttonHeight + m_box.height() + 10);
}

bool PhotoSelector::IsDirty()
{
    // Compares names, so deleting when there was no photo to begin with does not count as a
    // change.
    return m_new && m_new->GetRemoteFileName() != m_original->GetRemoteFileName();
}

bool PhotoSelector::IsDefault()
{
    return PhotoName().isEmpty();
}

void PhotoSelector::CommitChange()
{
    if (!m_new) {
        return;
    }
    // The old handle goes without a DeletePhoto call, unlike a discarded pending one. Clearing
    // m_new afterwards leaves the handle with one owner and makes IsDirty false.
    delete m_original;
    m_original = m_new;
    m_new = nullptr;
}

void PhotoSelector::Revert()
{
    DestroyNewPhotoHandle();
    PhotoChanged();
}

void PhotoSelector::Reset()
{
    m_original->Import(QString(), 0, 0);
    DestroyNewPhotoHandle();
    PhotoChanged();
}

void PhotoSelector::DestroyNewPhotoHandle()
{
    if (!m_new) {
        return;
    }
    // DeletePhoto is a call on the handle, so it has to come before the delete.
    m_new->DeletePhoto();
    delete m_new;
    m_new = nullptr;
}

void PhotoSelector::SlotUploadPhoto(QString strFile)
{
    // One upload at a time: a new file replaces a transfer still under way. The photo on show and
    // m_new stay as they are until the new one succeeds.
    delete m_uploading;
    m_uploading = new ThumbnailHandle(this, m_controller ? m_controller->GetCrvId() : 0);
    // Connected before UploadPhoto, which may report a failure before it returns.
    connect(m_uploading, &ThumbnailHandle::SigUploadDone, this, &PhotoSelector::SlotUploadFinished);
    emit SigShowUploadMask(true);
    m_uploading->UploadPhoto(strFile);
}

void PhotoSelector::SlotUploadFinished(bool blSuccess, const QString &strErrMsg)
{
    emit SigShowUploadMask(false);
    if (blSuccess) {
        // An earlier pending photo is discarded first. The handle then moves from m_uploading to
        // m_new, and m_uploading is cleared so that the next upload does not delete the photo now
        // in use.
        DestroyNewPhotoHandle();
        m_new = m_uploading;
        m_uploading = nullptr;
        PhotoChanged();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, strErrMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
    // The failure may come from inside the handle's own UploadPhoto: it goes once that returned.
    if (m_uploading) {
        m_uploading->disconnect(this);
        m_uploading->deleteLater();
        m_uploading = nullptr;
    }
}

void PhotoSelector::SlotDeleteSelection()
{
    DestroyNewPhotoHandle();
    // A fresh handle without a name stands for "no photo". m_original is untouched, so Revert
    // brings the old photo back.
    m_new = new ThumbnailHandle(this, m_controller ? m_controller->GetCrvId() : 0);
    PhotoChanged();
}

// Shows the default picture for an empty name, a cached one at once, and otherwise starts a
// download. Until that ends, the previous picture stays on the label.
void PhotoSelector::PhotoChanged()
{
    const QString name = PhotoName();
    m_delete->setEnabled(!name.isEmpty());
    if (name.isEmpty()) {
        m_picture = UserController::DefaultAccountPhoto(1, true);
        ShowPhoto(m_picture);
        return;
    }
    if (!m_controller) {
        return;
    }
    UserData user(m_user.Data());
    // For a pending upload the current name differs from the one in the loaded user, so the lookup
    // needs a record that carries it.
    user.SetPhotoName(name);
    QPixmap cached;
    if (m_controller->GetPhoto(user, &cached)) {
        m_picture = cached;
        ShowPhoto(m_picture);
        return;
    }
    // Asks once per name, so repeated calls during a download do not start another.
    if (m_asked == name) {
        return;
    }
    m_asked = name;
    m_future = m_controller->DownloadPhoto(user);
    m_watcher.setFuture(m_future);
}

// Looks up the name that is current now, not the one whose download ended. If the user has
// switched photos meanwhile, a late result does not replace the newer picture; a cache miss
// changes nothing.
void PhotoSelector::SlotShowFuturePhoto()
{
    const QString name = PhotoName();
    if (name.isEmpty() || !m_controller) {
        return;
    }
    UserData user(m_user.Data());
    user.SetPhotoName(name);
    QPixmap cached;
    if (m_controller->GetPhoto(user, &cached)) {
        m_picture = cached;
        ShowPhoto(m_picture);
    }
}

// Shrinks a picture that exceeds the box, never enlarges one, and adds a one-unit frame. With a
// 100 x 100 box and a ratio of 2, a picture of 400 x 200 pixels, logically 200 x 100, is scaled to
// 200 x 100 pixels, or 100 x 50 logical. The canvas is then 204 x 104 pixels and the label 102 x
// 52.
void PhotoSelector::ShowPhoto(const QPixmap &picture)
{
    if (picture.isNull()) {
        return;
    }
    const qreal ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    QPixmap shown = picture;
    const QSize logical = ::LogicalSize(picture);
    if (logical.width() > m_box.width() || logical.height() > m_box.height()) {
        shown = picture.scaled(QSize(int(m_box.width() * ratio), int(m_box.height() * ratio)), Qt::KeepAspectRatio,
                               Qt::FastTransformation);
        shown.setDevicePixelRatio(ratio);
    }
    const QSize size = ::LogicalSize(shown);
    QPixmap canvas(QSize(int((size.width() + 2) * ratio), int((size.height() + 2) * ratio)));
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    {
        // The inner block ends the painter before the canvas is handed to the label.
        QPainter painter(&canvas);
        painter.drawPixmap(QRect(QPoint(1, 1), size), shown);
        painter.setPen(QPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-wide outline covers one unit more than the rectangle's size. For a picture 100
        // wide it falls on columns 0 and 101 of 102, just outside the picture drawn at (1, 1).
        painter.drawRect(QRect(0, 0, size.width() + 1, size.height() + 1));
    }
    m_photoLabel->setPixmap(canvas);
    m_photoLabel->setFixedSize(size.width() + 2, size.height() + 2);
}

void PhotoSelector::SlotShowNoUsb()
{
    QString text = StrTable::LoadStr(StrTable::vtry_common_plug_usb);
    text.replace(QLatin1String("{0}"), QString::fromUtf8(GetLocalDevModelName()));
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
