#pragma once
// The window in which a user adds an e-map or edits one: the name, the image, the devices and
// sub-maps dragged from an embedded source list onto the map, and two display options (hide
// device names, small icons). OK sends the whole map in one "BORV.Vantory.Emap" "Save" v1; a
// success closes the window and emits SigRefresh with the server's action time.
//
// Contract: the e-map list makes it (an add editor, modal over the app window, each time; an edit
// editor per map, reused while open) and feeds it the map's names, id, title, image and items.
// The window is masked until the source list has loaded and, in edit mode, the map's image has
// come, in either order. A chosen image file is bounded before anything is read into memory or
// sent (kMaxImageBytes, and kMaxImagePixels of the picture its decoder allocates, checked before
// decoding, BoundedImage): a larger one, or one that does not decode, is refused with a message
// and changes nothing. The file is read, decoded and scaled for the map on a pool thread; meanwhile the file label says "Loading..." and the window stays
// usable; a newer choice wins over one still loading, and a window closed meanwhile drops the
// read. Save refuses an invalid name (warning
// in the bottom bar), an add without image (message) and a save while a chosen image still
// loads (warning), sends nothing when nothing changed
// (add: a warning; edit: the window closes), and a refused save keeps every edit and shows the
// server's words (418 closes the editor after OK). Cancel and the close button ask first
// whenever IsEdited() is true, in both modes. Only this editor's source list can drop on its
// map (one drag scope). GUI thread only.

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "store/EmapUtils.h"
#include "widget/window/BorvWindow.h"
#include "player/emap/EmapViewWidget.h"
#include "widget/srctree/BorvSrcItem.h"

class BorvAppWindow;
class BorvCheckBox;
class BorvFileButton;
class BorvLineEdit;
class BorvMsgWidget;
class BorvSrcListWidget;
class Destructible;
class QLabel;

class EmapEditorWidget : public BorvWindow
{
    Q_OBJECT
public:
    // Bounds of a chosen image file: what the e-map reader of this client takes back from a
    // server, and a file size that keeps the read on the GUI thread short.
    static constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;
    static constexpr qint64 kMaxImagePixels = EmapUtils::kMaxImagePixels;
    static constexpr int kMaxNameLength = 20;

    // The size the editor opens at on a desktop of that area: most of it (four fifths of its
    // width, nine tenths of its height), so that the map has room to be drawn on, never below
    // `least` nor past the desktop.
    static QSize OpeningSize(const QRect &desktop, const QSize &least);
    // Takes OpeningSize on the desktop of app's screen (before it is shown over app).
    void FitToDesktopOf(BorvAppWindow *app);

    // A chosen image file as it is sent.
    struct ImageFile
    {
        QString fileName;  // the last part of the path
        QByteArray bytes;
        QImage image;
    };
    enum IMAGE_FILE_RESULT : int
    {
        IMAGE_FILE_OK = 0,
        IMAGE_FILE_UNREADABLE = 1,  // cannot be opened: nothing happens
        IMAGE_FILE_TOO_LARGE = 2,   // past kMaxImageBytes or kMaxImagePixels
        IMAGE_FILE_NOT_IMAGE = 3,   // does not decode
    };
    // Reads and decodes a file within the bounds (the pixel bound by the file's header, before
    // decoding).
    static IMAGE_FILE_RESULT ReadImageFile(const QString &path, ImageFile &out);
    // ReadImageFile, then the image scaled for the map's room as the view draws it. Any thread.
    struct ImageRead
    {
        IMAGE_FILE_RESULT result = IMAGE_FILE_UNREADABLE;
        ImageFile file;
        QImage scaled;
    };
    static ImageRead ReadAndScaleImage(const QString &path, const EmapViewWidget::ScaleRoom &room);
    // The words of a refused file (empty for IMAGE_FILE_OK and IMAGE_FILE_UNREADABLE).
    static QString ImageRefusalText(IMAGE_FILE_RESULT result);
    // The "Save" parameters: the id (-1 in add mode), name, items, flags and, with a new image,
    // its size, Base64 text, name and pixel size.
    static Json::Value MakeSaveParams(int emapId, const QString &name, const Json::Value &itemList,
                                      bool hideItemName, bool smallItemSize, const ImageFile *newImage);
    // What a "Save" answer means: on success the action time of the change (0 when absent),
    // else the words to show and whether the map is gone (418: the editor closes after OK) or
    // its name is another map's (419: refused on the name field).
    struct SaveAnswer
    {
        int actionTime = 0;
        QString errorText;
        bool mapGone = false;
        bool nameTaken = false;
    };
    static SaveAnswer ReadSaveAnswer(bool ok, const Json::Value &data);

    EmapEditorWidget(EMAP_EDITOR_MODE mode, BorvAppWindow *app);
    ~EmapEditorWidget() override;

    EMAP_EDITOR_MODE GetMode() const { return m_mode; }
    void SetEmapNameList(const QStringList &names) { m_nameList = names; }
    void SetEmapId(int emapId) { m_emapId = emapId; }
    int GetEmapId() const { return m_emapId; }
    void SetEmapTitle(const QString &name);
    void ResetEmapViewWidget(bool clearImageWait);
    void SetEmapImage(const QImage &image);
    void SetEmapItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize);
    bool IsEdited();
    bool HasPicture() const;
    bool IsLoading() const { return m_pending != 0; }
    // A chosen image is being read.
    bool IsImageLoading() const { return m_imageRead != nullptr; }
    void RetranslateUI();

    // The parts, for the tests and the gallery.
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvFileButton *GetUploadButton() const { return m_uploadBtn; }
    BorvCheckBox *GetHideNamesBox() const { return m_hideNamesBox; }
    BorvCheckBox *GetSmallIconsBox() const { return m_smallIconsBox; }
    BorvSrcListWidget *GetSrcList() const { return m_srcList; }
    EmapViewWidget *GetView() const { return m_view; }
    QString GetImageFileName() const { return m_newImage.fileName; }
    QLabel *GetFileLabel() const { return m_fileLabel; }
    int GetImageByteSize() const { return m_newImage.bytes.size(); }

    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigRefresh(int actionTime);

public slots:
    void SlotSave();
    void SlotConfirmClose();
    void SlotSelectImage(QString strImgPath);
    void SlotSrcListFilter();
    void SlotSrcListReFilter();
    void SlotSetSrcListItemAvailable(BorvSrcItem item);
    void SlotUpdateAllItems();
    void SlotServiceUpdated(ADDON_SERVICE Service, bool blEnabled);
    void SlotLoadingMask(bool blMask = true);
    void SlotSavingMask(bool blMask = true);
    void SlotUnmask();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum PENDING : unsigned
    {
        PENDING_IMAGE = 1,
        PENDING_SRC_LIST = 2,
    };
    void InitUi();
    void InitFixedAspectRatio();
    void ClearPending(unsigned bit);
    void SetEditable(bool editable);

    const EMAP_EDITOR_MODE m_mode;
    QPointer<BorvAppWindow> m_app;
    int m_crvId = 0;
    int m_emapId = -1;
    QStringList m_nameList;
    QWidget *m_topArea = nullptr;
    unsigned m_pending = 0;
    QLabel *m_nameLabel = nullptr;
    QString m_startName;
    BorvLineEdit *m_nameEdit = nullptr;
    bool m_newPicture = false;
    QWidget *m_imageRow = nullptr;
    QLabel *m_imageLabel = nullptr;
    BorvFileButton *m_uploadBtn = nullptr;
    QLabel *m_fileLabel = nullptr;  // "No file chosen" or the chosen file's name
    void UpdateFileLabel();
    void ImageReadDone(QFutureWatcher<ImageRead> *watch);
    ImageFile m_newImage;
    QFutureWatcher<ImageRead> *m_imageRead = nullptr;  // the newest choice while it loads
    BorvCheckBox *m_hideNamesBox = nullptr;
    BorvCheckBox *m_smallIconsBox = nullptr;
    BorvSrcListWidget *m_srcList = nullptr;
    QWidget *m_mainArea = nullptr;
    EmapViewWidget *m_view = nullptr;
    bool m_shownOnce = false;
    bool m_fixedAspectRatio = false;
    QPointer<BorvMsgWidget> m_box;
};
