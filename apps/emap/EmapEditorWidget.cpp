/*
 * Adds a map or edits one: its name, its image, two display options and the items placed on the
 * image. From its first show the window is masked until the pending bits of the source list and
 * the image are cleared. A chosen image is read and scaled on a pool thread, then handed to the
 * view on the GUI thread. Saving checks the input, sends one request built from the widgets'
 * state, and closes the window on success or keeps it open with the reason. The name, items and
 * options fed in are committed as the clean state that the edit check compares against.
 */
#include "apps/emap/EmapEditorWidget.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "platform/CpuAway.h"
#include "player/emap/EmapItemWidget.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/label/BorvIconType.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/WindowLookups.h"

namespace EmapEditorWidgetFile {

int Emap(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::EMAP, key);
}

// Colour and size are read from the skin at the time of the call, so a label keeps its old look
// until the style is built and set again.
QString LabelStyle()
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral("color: %1; font-size: %2px;")
        .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name())
        .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
}

}  // namespace EmapEditorWidgetFile

// ---- Rules ---------------------------------------------------------------------------------------

EmapEditorWidget::IMAGE_FILE_RESULT EmapEditorWidget::ReadImageFile(const QString &path, ImageFile &out)
{
    // The picture the decoder will allocate is checked before it is decoded: a small file may
    // declare one that would not fit in memory (a GIF's screen far larger than its frame).
    QImage image;
    // The file's own bytes are kept beside the decoded picture: the save sends them as they are,
    // while the picture gives the width and height.
    QByteArray bytes;
    switch (BoundedImage::DecodeFile(path, kMaxImageBytes, kMaxImagePixels, image, &bytes)) {
    case BoundedImage::Decoded:
        break;
    case BoundedImage::TooLarge:
        return IMAGE_FILE_TOO_LARGE;
    case BoundedImage::NotImage:
        // The decoder has one result for both cases, so the file itself is asked whether it can be
        // read at all. The difference matters later: a readable file that is no image gets a
        // message, an unreadable one gets none.
        return QFileInfo(path).isReadable() ? IMAGE_FILE_NOT_IMAGE : IMAGE_FILE_UNREADABLE;
    }
    // The output is written only on success, so a refused file leaves it as the caller passed it.
    // For "maps/floor1.png" the name kept is "floor1.png".
    out.fileName = path.split(QLatin1Char('/')).last();
    out.bytes = bytes;
    out.image = image;
    return IMAGE_FILE_OK;
}

// Runs on a pool thread, so it works on its arguments alone and touches no widget. The scaling is
// done here too, to spare the GUI thread that work on a large picture.
EmapEditorWidget::ImageRead EmapEditorWidget::ReadAndScaleImage(const QString &path,
                                                                const EmapViewWidget::ScaleRoom &room)
{
    ImageRead read;
    read.result = ReadImageFile(path, read.file);
    // After a refusal the scaled picture stays empty, so the result has to be looked at before
    // either picture is used.
    if (read.result == IMAGE_FILE_OK) {
        read.scaled = EmapViewWidget::ScaleInto(read.file.image, room);
    }
    return read;
}

// An empty text means that no message box is to be shown, which ImageReadDone tests for. That is
// the case for an unreadable file.
QString EmapEditorWidget::ImageRefusalText(IMAGE_FILE_RESULT result)
{
    switch (result) {
        case IMAGE_FILE_TOO_LARGE:
            // The byte bound is shown in units of 1024 * 1024 and the pixel bound in millions.
            // Both divisions drop the remainder, so a bound that is no whole multiple would be
            // shown too low.
            return StrTable::LoadStr(StrTable::emap_image_too_large)
                .replace(QStringLiteral("{0}"), QString::number(kMaxImageBytes / (1024 * 1024)))
                .replace(QStringLiteral("{1}"), QString::number(kMaxImagePixels / 1000000));
        case IMAGE_FILE_NOT_IMAGE:
            return StrTable::LoadStr(StrTable::emap_failed_read_image_attr);
        case IMAGE_FILE_OK:
        case IMAGE_FILE_UNREADABLE:
            break;
    }
    return QString();
}

// Builds the whole request from plain values, without looking at any widget. A null newImage means
// the image was not changed.
Json::Value EmapEditorWidget::MakeSaveParams(int emapId, const QString &name, const Json::Value &itemList,
                                             bool hideItemName, bool smallItemSize, const ImageFile *newImage)
{
    Json::Value params(Json::objectValue);
    params["emapIds"] = emapId;
    params["name"] = name.toStdString();
    // The server gets an array in every case: anything else, such as a null value, is sent as an
    // empty list.
    params["items"]["list"] = itemList.isArray() ? itemList : Json::Value(Json::arrayValue);
    params["hideItemName"] = hideItemName;
    params["smallItemSize"] = smallItemSize;
    // Without a new image these five members are left out altogether, so a save that only renames
    // a map does not carry the picture again.
    if (newImage) {
        // This counts the raw file bytes, not the base64 text below, which is longer: 3 bytes
        // become 4 characters, so 300 bytes give 400.
        params["byteSize"] = newImage->bytes.size();
        params["imgData"] = newImage->bytes.toBase64().toStdString();
        params["imgName"] = newImage->fileName.toStdString();
        params["imgWidth"] = newImage->image.width();
        params["imgHeight"] = newImage->image.height();
    }
    return params;
}

// Turns the reply into what SaveCallback acts on. A success fills just the action time, a failure
// just the text and the two flags.
EmapEditorWidget::SaveAnswer EmapEditorWidget::ReadSaveAnswer(bool ok, const Json::Value &data)
{
    SaveAnswer answer;
    if (ok) {
        answer.actionTime = JsonIn(data, "actionTime", 0);
        return answer;
    }
    answer.errorText = GetErrorMsg(data);
    // Code 418 sets mapGone, after which the editor closes, and 419 sets nameTaken, which is shown
    // at the name field. Any other code leaves both false, so only the text is shown.
    answer.mapGone = GetErrorCodeInt(data) == 418;
    answer.nameTaken = GetErrorCodeInt(data) == 419;
    return answer;
}

// ---- Building ------------------------------------------------------------------------------------

EmapEditorWidget::EmapEditorWidget(EMAP_EDITOR_MODE mode, BorvAppWindow *app)
    : m_mode(mode), m_app(app), m_crvId(app ? GetAppCrvId(app) : 0)
{
    // With this attribute close() also gets the window deleted, so no caller may keep using the
    // editor after closing it.
    setAttribute(Qt::WA_DeleteOnClose);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | 0x8, true);
    m_topArea = new QWidget(GetContent());
    m_nameLabel = new QLabel(m_topArea);
    m_nameEdit = new BorvLineEdit(m_topArea, VTYPE_NAME, false, kMaxNameLength);
    m_imageRow = new QWidget(m_topArea);
    m_imageLabel = new QLabel(m_topArea);
    m_uploadBtn = new BorvFileButton(m_imageRow, false, false);
    m_fileLabel = new QLabel(m_imageRow);
    m_hideNamesBox = new BorvCheckBox(m_topArea);
    m_smallIconsBox = new BorvCheckBox(m_topArea);
    m_mainArea = new QWidget(GetContent());
    m_srcList = new BorvSrcListWidget(m_mainArea, SRC_LIST_MODE_EMAP);
    m_view = new EmapViewWidget(m_mainArea, EMAP_VIEW_MODE_EDIT);
    // The source list and the view get the same random id, made anew for each editor, so two
    // editors open at once have different drag scopes.
    const QByteArray scope = QUuid::createUuid().toByteArray();
    m_srcList->SetDragScopeId(scope);
    m_view->SetDragScopeId(scope);
    // The parts must exist before this call, which lays them out and connects them.
    InitUi();
    InitFixedAspectRatio();
}

EmapEditorWidget::~EmapEditorWidget() = default;

// Gives four fifths of the desktop's width and nine tenths of its height, but never less than the
// least size. A desktop of 1920 x 1080 with a least size of 1000 x 700 gives 1536 x 972; one of
// 1000 x 600 with a least size of 900 x 620 gives 900 x 620, so the least size wins even over the
// desktop's height.
QSize EmapEditorWidget::OpeningSize(const QRect &desktop, const QSize &least)
{
    if (desktop.isEmpty()) {
        return least;
    }
    const QSize wanted(desktop.width() * 4 / 5, desktop.height() * 9 / 10);
    return wanted.expandedTo(least).boundedTo(desktop.size().expandedTo(least));
}

void EmapEditorWidget::FitToDesktopOf(BorvAppWindow *app)
{
    ScreenBaseIf *screen = app ? app->GetScreen() : nullptr;
    // Without an app window or its screen there is nothing to measure, and the window keeps the
    // size it has.
    if (!screen) {
        return;
    }
    resize(OpeningSize(screen->GetDesktopRect(), minimumSize()));
}

void EmapEditorWidget::InitUi()
{
    using namespace EmapEditorWidgetFile;
    GetContent()->setContentsMargins(20, 0, 20, 0);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::EMAP, SKIN_EMAP::EDITOR_MIN_SIZE));
    for (QLabel *label : {m_nameLabel, m_imageLabel}) {
        label->setStyleSheet(LabelStyle());
        label->setFixedWidth(Emap(SKIN_EMAP::EDITOR_LEFT_LABEL_WIDTH));
    }
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    m_nameEdit->setFocusPolicy(Qt::ClickFocus);
    // The filter lets eventFilter turn away drags over the name field.
    m_nameEdit->installEventFilter(this);
    m_nameEdit->setFixedWidth(Emap(SKIN_EMAP::EDITOR_LINE_EDIT_WIDTH));
    m_uploadBtn->setEnabled(true);
    m_uploadBtn->SetFileDialogParam(StrTable::options_desktop_select_image, StrTable::user_photo_types_note,
                                    StrTable::LoadStr(StrTable::emap_image_filter));
    auto *imageRow = new QHBoxLayout(m_imageRow);
    imageRow->setContentsMargins(0, 0, 0, 0);
    imageRow->setSpacing(0);
    // The button's own policy is Expanding: it would take the row's room from the stretch.
    m_uploadBtn->setSizePolicy(QSizePolicy::Maximum, m_uploadBtn->sizePolicy().verticalPolicy());
    imageRow->addWidget(m_uploadBtn);
    imageRow->addSpacing(8);
    m_fileLabel->setStyleSheet(LabelStyle());
    imageRow->addWidget(m_fileLabel);
    imageRow->addStretch();

    auto *grid = new QGridLayout(m_topArea);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 8);
    // Columns 0 and 1 hold the labels and their fields, column 3 the check boxes. Column 2 and row
    // 1 are mere gaps, and the empty column 4 takes the spare width so that the others stay
    // together at the left.
    grid->setColumnMinimumWidth(0, Emap(SKIN_EMAP::EDITOR_LEFT_LABEL_WIDTH));
    grid->setColumnMinimumWidth(2, 15);
    grid->setColumnStretch(4, 1);
    grid->setRowMinimumHeight(1, 4);
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(m_hideNamesBox, 0, 3);
    grid->addWidget(m_imageLabel, 2, 0);
    grid->addWidget(m_imageRow, 2, 1);
    grid->addWidget(m_smallIconsBox, 2, 3);
    m_topArea->setFixedHeight(Emap(SKIN_EMAP::EMAP_TOP_PART_FIXED_HEIGHT));

    const int padding = Emap(SKIN_EMAP::EMAP_MAIN_WIDGET_PADDING);
    // The style sheet below selects by this object name, which keeps the background and radius off
    // the child widgets. Change the two together.
    m_mainArea->setObjectName(QStringLiteral("MainWidget"));
    m_mainArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_mainArea->setAttribute(Qt::WA_StyledBackground, true);
    m_mainArea->setStyleSheet(
        QStringLiteral("#MainWidget{background-color: %1; border-radius:3px;margin-left:0px; margin-right:0px; "
                       "margin-bottom:0px;}")
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_GRAY_BG_COLOR).name()));
    auto *main = new QHBoxLayout(m_mainArea);
    main->setContentsMargins(padding, padding, padding, padding);
    main->setSpacing(0);
    m_srcList->setFixedWidth(Emap(SKIN_EMAP::EDITOR_SRC_WIDGET_WIDTH));
    m_srcList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Items can be placed only on a picture, so the list stays off until SlotSrcListFilter finds
    // that there is one.
    m_srcList->setEnabled(false);
    main->addWidget(m_srcList);
    main->addSpacing(padding);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    main->addWidget(m_view, 1);

    // No wait is cleared here: the pending bits are set only at the first show.
    ResetEmapViewWidget(false);
    QBoxLayout *content = GetContentLayout();
    content->addWidget(m_topArea);
    content->addWidget(m_mainArea, 1);
    content->addSpacing(Emap(SKIN_EMAP::EMAP_BOTTOM_SPACING));
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    setAcceptDrops(true);

    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &EmapEditorWidget::SlotSave);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &EmapEditorWidget::SlotConfirmClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &EmapEditorWidget::SlotConfirmClose);
    connect(m_uploadBtn, &BorvFileButton::SigFileSelected, this, &EmapEditorWidget::SlotSelectImage);
    // An image dropped on the view goes the same way as one picked with the button, with the same
    // bounds and refusals.
    connect(m_view, &EmapViewWidget::SigExternImageDropped, this, [this](const QString &path) {
        if (!path.isEmpty()) {
            SlotSelectImage(path);
        }
    });
    connect(m_srcList, &BorvSrcListWidget::SigListLoadDone, this, &EmapEditorWidget::SlotSrcListFilter);
    connect(m_srcList, &BorvSrcListWidget::SigListModeChanged, this, &EmapEditorWidget::SlotSrcListFilter);
    // This signal only needs the filter applied again, so unlike the two above it neither enables
    // the list nor touches the pending bits.
    connect(m_srcList, &BorvSrcListWidget::SigRequestReFilter, this, &EmapEditorWidget::SlotSrcListReFilter);
    connect(m_srcList, &BorvSrcListWidget::SigListLoadStart, this, [this] { SlotLoadingMask(true); });
    // An item taken off the view becomes available again in the source list.
    connect(m_view, &EmapViewWidget::SigReturnToSrcList, this, &EmapEditorWidget::SlotSetSrcListItemAvailable);
    connect(m_hideNamesBox, &QAbstractButton::toggled, this, &EmapEditorWidget::SlotUpdateAllItems);
    connect(m_smallIconsBox, &QAbstractButton::toggled, this, &EmapEditorWidget::SlotUpdateAllItems);
    // A change of a service's status touches both sides: the items already placed are updated and
    // the source list is loaded again.
    if (BorvAppsStatus *apps = GlobalStore::GetAppsStatus()) {
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, this, &EmapEditorWidget::SlotServiceUpdated);
        connect(apps, &BorvAppsStatus::SigServiceStatusChanged, m_srcList, [this] { m_srcList->LoadSrcList(); });
    }
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        // A drop on the screen mask goes nowhere.
        connect(masks, &BorvScreenMaskMgr::SigScreenMaskDropped, this, [](QDropEvent *event) {
            if (event) {
                event->ignore();
            }
        });
    }
    RetranslateUI();
}

void EmapEditorWidget::InitFixedAspectRatio()
{
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    if (!info) {
        return;
    }
    // One answer serves every window waiting on it: this one removes only its own connection.
    auto wait = std::make_shared<QMetaObject::Connection>();
    *wait = connect(info, &BorvGlobalInfo::SigQueryEmapSettingBack, this, [this, wait] {
        disconnect(*wait);
        // The store is asked again because the answer comes later, when the pointer taken above
        // may no longer hold. Without a store the ratio counts as not fixed.
        const BorvGlobalInfo *answered = GlobalStore::GetGlobalInfo();
        m_fixedAspectRatio = answered && answered->GetEmapFixedAspectRatio(m_crvId);
        m_view->SetFixedAspectRatio(m_fixedAspectRatio);
    });
    // Asked only after the connection is made, so an answer given at once is not missed.
    info->QueryEmapSetting(m_crvId);
}

void EmapEditorWidget::RetranslateUI()
{
    if (m_mode == EMAP_EDITOR_MODE_ADD) {
        SetTitle(StrTable::LoadStr(StrTable::emap_add_emap));
    } else {
        // The title shows the name the map had when it was fed in, not what is being typed.
        SetTitle(StrTable::LoadStr(StrTable::privilege_edit_e_map) + QStringLiteral(" - ") + m_startName);
    }
    const QString colon = QStringLiteral(":");
    m_nameLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_name) + colon);
    m_imageLabel->setText(StrTable::LoadStr(StrTable::emap_image) + colon);
    m_uploadBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_upload));
    m_uploadBtn->RetranslateUI();
    m_hideNamesBox->setText(StrTable::LoadStr(StrTable::emap_hide_device_name));
    m_smallIconsBox->setText(StrTable::LoadStr(StrTable::emap_display_small_icon));
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    UpdateFileLabel();
    if (BorvBottomBar *bar = GetBottomBar()) {
        bar->RetranslateUi();
    }
    m_srcList->RetranslateUi();
}

// ---- What the list feeds in ------------------------------------------------------------------------

void EmapEditorWidget::SetEmapTitle(const QString &name)
{
    // Has to be called before the first show: showEvent takes this name out of the names counted
    // as taken, and does so once. The source list's filter uses it too.
    m_startName = name;
    m_nameEdit->setText(name);
    // Makes the name the clean text, so that opening a map does not count as an edit.
    m_nameEdit->SetOriText(name);
    RetranslateUI();
}

void EmapEditorWidget::ResetEmapViewWidget(bool clearImageWait)
{
    m_view->ResetToDefault();
    // The setting is applied again after each reset, so the view ends up with it whether the
    // answer came before the reset or comes later.
    m_view->SetFixedAspectRatio(m_fixedAspectRatio);
    // An add editor passes true at its first show, as no image will be fed in; an edit editor
    // keeps waiting for SetEmapImage.
    if (clearImageWait) {
        ClearPending(PENDING_IMAGE);
    }
}

void EmapEditorWidget::SetEmapImage(const QImage &image)
{
    m_view->SetImage(image);
    // The map's own image is not a new picture: it does not count as an edit and is not sent by
    // the save. An image chosen earlier is forgotten.
    m_newPicture = false;
    m_newImage = ImageFile();
    UpdateFileLabel();
    // The bit is set at the first show, so an image fed in before that would not end the wait.
    ClearPending(PENDING_IMAGE);
}

void EmapEditorWidget::SetEmapItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize)
{
    m_hideNamesBox->setChecked(hideItemName);
    m_smallIconsBox->setChecked(smallItemSize);
    // The values just set become the clean state; otherwise a map with hidden names would look
    // edited as soon as it is opened.
    m_hideNamesBox->CommitChange();
    m_smallIconsBox->CommitChange();
    m_view->SetEditItemsAndAttr(items, hideItemName, smallItemSize);
    // Committed after the items are in, for the same reason: the items fed in are what later
    // changes are measured against.
    m_view->CommitChanged();
    // The set of placed items has changed, so the list has to be filtered against it again.
    SlotSrcListFilter();
}

// Decides whether closing asks first and whether saving sends a request. New state that the user
// can change must be added here, or its edits would be dropped without a question.
bool EmapEditorWidget::IsEdited()
{
    return m_nameEdit->IsDirty() || m_newPicture || m_view->IsItemEdited() || m_hideNamesBox->IsDirty() ||
           m_smallIconsBox->IsDirty();
}

void EmapEditorWidget::UpdateFileLabel()
{
    // An add editor says that no image is chosen yet; a chosen file is named (the edited map's
    // own image needs no words); a file being read says so.
    if (m_imageRead) {
        m_fileLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else if (m_newPicture) {
        m_fileLabel->setText(m_newImage.fileName);
    } else {
        m_fileLabel->setText(m_mode == EMAP_EDITOR_MODE_ADD ? StrTable::LoadStr(StrTable::emap_upload_no_file)
                                                            : QString());
    }
}

bool EmapEditorWidget::HasPicture() const
{
    // A map being edited has an image of its own, so this holds even before that image has
    // arrived. An add editor has a picture only once a chosen file was read successfully.
    return m_mode == EMAP_EDITOR_MODE_EDIT || m_newPicture;
}

// ---- Showing and loading -----------------------------------------------------------------------------

void EmapEditorWidget::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    // Setup belongs to the first show alone. Running it again when the window is hidden and shown
    // would reset the view and forget a chosen image.
    if (m_shownOnce) {
        return;
    }
    m_shownOnce = true;
    // Both bits are set before the list is loaded, so that a load finishing at once still finds
    // its bit to clear.
    m_pending = PENDING_IMAGE | PENDING_SRC_LIST;
    SlotLoadingMask(true);
    m_srcList->LoadSrcList();
    QStringList others = m_nameList;
    // The map's own name must not count as taken: with "Lobby" and "Garage" in the list and
    // "Lobby" being edited, only "Garage" is refused.
    others.removeOne(m_startName);
    m_nameEdit->SetUniqueTextList(others, true);
    m_nameEdit->SetStatus(true, QString(), false);
    m_newPicture = false;
    // An add editor starts with the options and the selection off; ImageReadDone turns them on
    // with the first picture.
    SetEditable(m_mode == EMAP_EDITOR_MODE_EDIT);
    ResetEmapViewWidget(m_mode == EMAP_EDITOR_MODE_ADD);
    RetranslateUI();
}

void EmapEditorWidget::SetEditable(bool editable)
{
    m_srcList->SetSelectEnable(editable);
    m_hideNamesBox->setEnabled(editable);
    m_smallIconsBox->setEnabled(editable);
}

// The mask goes when the last bit set is cleared: with both waits open, the first call changes
// only the bits and the second one unmasks. When nothing was pending the mask is left alone, so
// filtering the list cannot lift the mask of a running save.
void EmapEditorWidget::ClearPending(unsigned bit)
{
    const bool was = m_pending != 0;
    m_pending &= ~bit;
    if (was && m_pending == 0) {
        SlotUnmask();
    }
}

void EmapEditorWidget::SlotSrcListFilter()
{
    if (HasPicture()) {
        m_srcList->setEnabled(true);
        SlotSrcListReFilter();
    } else {
        m_srcList->setEnabled(false);
    }
    // Cleared in both branches, because an add editor without a picture must also be unmasked, or
    // no image could be chosen.
    ClearPending(PENDING_SRC_LIST);
}

void EmapEditorWidget::SlotSrcListReFilter()
{
    // The complete set of placed items is collected from the view on every call, so the filter
    // does not depend on earlier calls. The pointers are the view's own items and are only passed
    // along.
    QList<const EmapPlacedItem *> placed;
    for (EmapItemWidget *item : m_view->GetItems()) {
        placed.append(item);
    }
    m_srcList->SetListFilter(placed, qMakePair(EMAP_ITEM_EMAP, m_startName));
}

void EmapEditorWidget::SlotSetSrcListItemAvailable(BorvSrcItem item)
{
    m_srcList->SetItemAvailable(item, true);
}

void EmapEditorWidget::SlotUpdateAllItems()
{
    // Both options are passed whichever box was toggled, so the view always gets the pair as it
    // now stands.
    m_view->UpdateAllItems(m_hideNamesBox->isChecked(), m_smallIconsBox->isChecked());
}

void EmapEditorWidget::SlotServiceUpdated(ADDON_SERVICE Service, bool blEnabled)
{
    m_view->UpdateItemStatus(Service, blEnabled);
}

void EmapEditorWidget::SlotLoadingMask(bool blMask)
{
    if (blMask) {
        SlotMask(false);
        SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    } else {
        SlotUnmask();
    }
}

void EmapEditorWidget::SlotSavingMask(bool blMask)
{
    if (blMask) {
        SlotMask(false);
        SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    } else {
        SlotUnmask();
    }
}

// The loading or saving text is cleared together with the mask, so callers need not do it
// themselves.
void EmapEditorWidget::SlotUnmask()
{
    BorvBaseWindow::SlotUnmask();
    SlotClearStatus();
}

bool EmapEditorWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameEdit) {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                // Nothing is dropped into the name.
                event->ignore();
                // Returning true keeps the event from the field, which would otherwise insert
                // dropped text. Other events go on to the base class.
                return true;
            default:
                break;
        }
    }
    return BorvWindow::eventFilter(watched, event);
}

// ---- Choosing an image -------------------------------------------------------------------------------

void EmapEditorWidget::SlotSelectImage(QString strImgPath)
{
    // A file near the size bound takes longer than a frame to read and decode: a pool thread
    // does it. An older choice still loading is dropped (its watcher goes; the read ends unseen).
    if (m_imageRead) {
        // Disconnected first, so that the older read, if it finishes before the watcher is
        // deleted, cannot report its image over the newer choice.
        m_imageRead->disconnect(this);
        m_imageRead->deleteLater();
    }
    auto *watch = new QFutureWatcher<ImageRead>(this);
    m_imageRead = watch;
    // Connected before the future is set, so that a read that ends very quickly is still reported.
    connect(watch, &QFutureWatcherBase::finished, this, [this, watch] { ImageReadDone(watch); });
    // Taken here because it comes from a widget, which the pool thread must not touch; the thread
    // works on a copy.
    const EmapViewWidget::ScaleRoom room = m_view->GetScaleRoom();
    // Read on the starting thread; inside the pool function it would describe the wrong one.
    const int starterCpu = CpuAway::Here();
    // The function captures values only and not the editor, so the window may be closed while a
    // read is still running.
    watch->setFuture(QtConcurrent::run([strImgPath, room, starterCpu] {
        CpuAway away(starterCpu);
        return ReadAndScaleImage(strImgPath, room);
    }));
    // Called once the watcher is stored, which is what makes the label say that a file is loading.
    UpdateFileLabel();
}

void EmapEditorWidget::ImageReadDone(QFutureWatcher<ImageRead> *watch)
{
    // Only the latest choice counts; a result from any other watcher is ignored.
    if (watch != m_imageRead) {
        return;
    }
    // Cleared before the label is updated and before any return: while it is set, the label says
    // loading and SlotSave refuses to save.
    m_imageRead = nullptr;
    watch->deleteLater();
    const ImageRead read = watch->result();
    UpdateFileLabel();
    // A refused file changes nothing else: an image chosen earlier, its items and its name on the
    // label stay as they were.
    if (read.result != IMAGE_FILE_OK) {
        const QString refusal = ImageRefusalText(read.result);
        if (!refusal.isEmpty()) {
            m_box = BorvMsgWidget::ShowMsgBox(this, refusal, ICON_TYPE_NONE, MSG_BTNS_OK);
        }
        return;
    }
    // The items placed on the old image go; the re-filter below offers them again.
    m_view->ClearItems();
    // The scaled copy was made for the room the view had when the file was chosen; the full image
    // goes along with it.
    m_view->SetImage(read.file.image, read.scaled);
    m_newImage = read.file;
    m_newPicture = true;
    UpdateFileLabel();
    m_srcList->setEnabled(true);
    SetEditable(true);
    // Comes after m_newPicture is set, because in an add editor HasPicture depends on it and the
    // list would be turned off again.
    SlotSrcListFilter();
}

// ---- Saving and closing ------------------------------------------------------------------------------

void EmapEditorWidget::SlotSave()
{
    // The checks run from the name to the image to the edits, and the first that fails ends the
    // save before anything is masked or sent.
    if (m_nameEdit->Validate() != REASON_NONE) {
        BorvInvalidField::Reveal(m_nameEdit);
        SlotShowWarning(BorvInvalidField::Message(m_nameEdit), 5000);
        return;
    }
    // Saving now would leave out the image still being read, so the user has to wait for it.
    if (m_imageRead) {
        SlotShowWarning(StrTable::LoadStr(StrTable::emap_image_loading), 5000);
        return;
    }
    if (m_mode == EMAP_EDITOR_MODE_ADD && !m_newPicture) {
        m_box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::emap_please_upload_image), ICON_TYPE_NONE,
                                          MSG_BTNS_OK);
        return;
    }
    if (!IsEdited()) {
        if (m_mode == EMAP_EDITOR_MODE_ADD) {
            SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 5000);
        } else {
            // An unchanged map needs no request: the window closes as if it had been saved.
            close();
        }
        return;
    }
    // Masked before the request goes out, so the state being sent cannot be edited and OK cannot
    // be pressed twice; SaveCallback lifts the mask.
    SlotSavingMask(true);
    if (m_mode == EMAP_EDITOR_MODE_ADD) {
        // A map not yet on the server has no id and is sent with -1.
        m_emapId = -1;
    }
    Json::Value items(Json::arrayValue);
    // All items on the view are sent, not just the changed ones.
    for (EmapItemWidget *item : m_view->GetItems()) {
        items.append(item->GetItemData());
    }
    const Json::Value params = MakeSaveParams(m_emapId, m_nameEdit->text(), items, m_hideNamesBox->isChecked(),
                                              m_smallIconsBox->isChecked(), m_newPicture ? &m_newImage : nullptr);
    SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("Save"), 1, m_crvId, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<EmapEditorWidget>(this, &EmapEditorWidget::SaveCallback)));
}

void EmapEditorWidget::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // Unmasked first whatever the outcome, since after a failure the user has to be able to go on
    // editing.
    SlotUnmask();
    const SaveAnswer answer = ReadSaveAnswer(ok, data);
    if (ok) {
        close();
        // The signal may follow close() because the deletion that close() brings is deferred to
        // the event loop, so the object still exists here. The action time comes from the reply,
        // or is 0 when the reply has none.
        emit SigRefresh(answer.actionTime);
        return;
    }
    if (answer.nameTaken) {
        // Another map took the name since the list was read: refused on the name, with the
        // reason beside it.
        BorvInvalidField::Refuse(m_nameEdit, StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, answer.errorText, ICON_TYPE_NONE, MSG_BTNS_OK);
    // With the map gone no further save can succeed, so OK closes the editor without asking about
    // the edits. After other failures it stays open with the edits kept.
    if (answer.mapGone && m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigOkClicked, this, [this] { close(); });
    }
}

// The cancel button and the window's close button both come here. Calls to close() elsewhere skip
// the question on purpose, as after a successful save.
void EmapEditorWidget::SlotConfirmClose()
{
    if (!IsEdited()) {
        close();
        return;
    }
    m_box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    // Only Yes closes the window; any other end of the box leaves the editor and its edits as they
    // are.
    if (m_box) {
        connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, [this] { close(); });
    }
}
