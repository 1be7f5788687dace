/*
 * Runs three server exchanges for the user's own images: listing, uploading and clearing. Listing
 * and clearing go through SendWebApi, and their request ids are kept so that they can be aborted;
 * the upload is a plain network reply held in m_uploadReply. Each exchange masks the page when it
 * starts, and its answer handler lifts the mask. An upload marks the list as stale for the next
 * show, while a successful clear lists again at once.
 */
#include "desktop/wallpaper/MyImgPage.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHttpMultiPart>
#include <QLabel>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QStackedWidget>
#include <QStandardItem>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ImageGetter.h"
#include "desktop/wallpaper/CustWallpaperWin.h"
#include "desktop/wallpaper/ImageGridView.h"
#include "desktop/wallpaper/WallpaperUrls.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace MyImgPageFile {

const char *const kApi = "BORV.Vantory.PersonalSettings.Image";
// An upload answer is a few hundred bytes; anything far larger is not one.
constexpr qint64 kUploadReplyLimit = 64 * 1024;

QLabel *SectionLabel(QWidget *parent)
{
    Skin *skin = GetSkinInstance();
    auto *label = new QLabel(parent);
    // Only the first piece goes through arg(); the skin's strings are joined on afterwards, so a
    // percent sign in them is not taken for a placeholder. The later border-style and border-color
    // override the solid black of border-bottom.
    label->setStyleSheet(
        QStringLiteral("QLabel{padding: 0px 0px %1px 0px; border-bottom: ")
            .arg(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLPAPER_LABEL_PADDING)) +
        QString::number(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLPAPER_LABEL_BORDER_BOTTOM_WIDTH)) +
        QStringLiteral("px solid black;border-style: dashed; border-color: ") +
        skin->GetString(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLP_LABEL_BORDER) +
        QStringLiteral(";}QLabel{font-size: ") +
        QString::number(skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLPAPER_LABEL_FONT)) +
        QStringLiteral("px; text-align: left; color: ") +
        skin->GetString(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::CUST_WALLP_LABEL_FONT) + QStringLiteral(";}"));
    return label;
}

}  // namespace MyImgPageFile

MyImgPage::MyImgPage(QWidget *parent, CustWallpaperWin *window)
    : CustBasePage(parent, window, QStringLiteral("history"), 0)
{
    using namespace MyImgPageFile;
    auto *content = new QWidget(this);
    auto *layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(1, 1);
    layout->setVerticalSpacing(10);

    QLabel *useLabel = SectionLabel(content);
    useLabel->setText(StrTable::LoadStr(StrTable::options_wallpaper_use_my_image));
    layout->addWidget(useLabel, 0, 0, 1, 2);
    m_upload = new BorvFileButton(content, false, false);
    m_upload->setText(StrTable::LoadStr(StrTable::vtry_common_common_upload));
    m_upload->SetFilesType(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp)"));
    layout->addWidget(m_upload, 1, 0);
    layout->setRowMinimumHeight(1, 40);
    QLabel *previousLabel = SectionLabel(content);
    previousLabel->setText(StrTable::LoadStr(StrTable::options_wallpaper_previous_images));
    layout->addWidget(previousLabel, 2, 0, 1, 2);
    m_clearAll = new BorvButton(StrTable::LoadStr(StrTable::taskqueue_clear_all), content);
    // Stays disabled until ListBack finds at least one image.
    m_clearAll->setEnabled(false);
    layout->addWidget(m_clearAll, 3, 0);
    layout->setRowMinimumHeight(3, 40);

    m_stack = new QStackedWidget(content);
    m_stack->setStyleSheet(QStringLiteral(".QStackedWidget{background-color: transparent;}"));
    // Added first, so the grid is the current page until ListBack chooses between it and the hint.
    m_stack->addWidget(CreateGrid(m_stack));
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    const bool images = !window || window->GetMode() == DIR_LIST_IMAGE;
    m_hint->SetText(StrTable::LoadStr(images ? StrTable::options_wallpaper_no_images
                                             : StrTable::options_wallpaper_no_files));
    m_stack->addWidget(m_hint);
    layout->addWidget(m_stack, 4, 0, 1, 2);
    layout->setRowStretch(4, 1);
    setWidgetResizable(true);
    setWidget(content);

    connect(m_clearAll, &QAbstractButton::clicked, this, &MyImgPage::SlotComfirmClearAll);
    // Queued, so the upload starts from the event loop, after the button has finished emitting its
    // signal.
    connect(m_upload, &BorvFileButton::SigFileSelected, this, &MyImgPage::SlotSelectImage, Qt::QueuedConnection);
}

MyImgPage::~MyImgPage()
{
    if (m_uploadReply) {
        // abort() emits finished at once; without the disconnect, SlotUploadDone would run on a
        // page that is being destroyed.
        m_uploadReply->disconnect(this);
        m_uploadReply->abort();
        m_uploadReply->deleteLater();
    }
    // An id above 0 means a request is still pending. Its callback was built with this page's
    // pointer, so it is aborted before the page goes.
    if (m_listReqId > 0) {
        AbortReq(m_listReqId);
    }
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
}

QNetworkReply *MyImgPage::GetUploadReply() const
{
    return m_uploadReply.data();
}

QWidget *MyImgPage::MsgParent()
{
    // Message boxes belong to the chooser window when there is one, otherwise to the page itself.
    return m_window ? static_cast<QWidget *>(m_window) : this;
}

void MyImgPage::showEvent(QShowEvent *event)
{
    CustBasePage::showEvent(event);
    if (!m_loaded) {
        // SlotUploadDone sets this back to false, which makes the next show list again.
        m_loaded = true;
        ListHistory();
    }
}

// Empties the grid first and asks the server for the list; ListBack fills the grid when the answer
// comes. Calling it again while a list is pending replaces that request.
void MyImgPage::ListHistory()
{
    Mask(STATUS_LOADING);
    ClearGetterList();
    ClearImgView();
    // The id is overwritten below, so an older request has to be aborted here or it could no
    // longer be cancelled, and its answer could fill the grid as well.
    if (m_listReqId > 0) {
        AbortReq(m_listReqId);
    }
    Json::Value params(Json::objectValue);
    params["type"] = "background";
    m_listReqId = SendWebApi(
        QString::fromLatin1(MyImgPageFile::kApi), QStringLiteral("List"), 1, 0, params, QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<MyImgPage>(this, &MyImgPage::ListBack)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void MyImgPage::ListBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before anything else, so that neither a new ListHistory nor the destructor aborts a
    // request that has already ended.
    m_listReqId = 0;
    UnMask();
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(MsgParent(), GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        emit SigListed(false);
        return;
    }
    const Json::Value *list = VTRYJson::FindMember(data, "list");
    // A missing "list", or one that is not an array, counts as empty and leads to the hint page,
    // not to an error.
    const int count = list && list->isArray() ? static_cast<int>(list->size()) : 0;
    m_clearAll->setEnabled(count > 0);
    if (count == 0) {
        m_stack->setCurrentWidget(m_hint);
    } else {
        m_stack->setCurrentWidget(m_grid);
        for (int i = 0; i < count; ++i) {
            const Json::Value &element = (*list)[i];
            // A malformed entry still takes its place with an empty path. Skipping it would shift
            // the index of those after it: if entry 1 of three is broken, the last one must still
            // be asked for as 2.
            const QString path =
                element.isObject() ? QString::fromStdString(JsonIn(element, "path", "")) : QString();
            // Captions count from 1 and indexes from 0, so background1 has index 0.
            GetImg(i, i, QStringLiteral("background%1").arg(i + 1), path);
        }
    }
    emit SigListed(true);
}

QString MyImgPage::GetFullWallpaperUrl(const QModelIndex &index)
{
    // The index is a place in the list as last fetched, so it fits only while the server's list is
    // unchanged. That is why the list is fetched again after an upload or a clear.
    return WallpaperUrls::UploadedImage(ImageGetter::GetPathPrefix(0), index.data(ImageGridView::ROLE_INDEX).toInt(),
                                        false);
}

QString MyImgPage::GetThumbnailWallpaperUrl(QStandardItem *item)
{
    return WallpaperUrls::UploadedImage(ImageGetter::GetPathPrefix(0), item->data(ImageGridView::ROLE_INDEX).toInt(),
                                        true);
}

// Builds the multipart form, drops any upload still running and posts the new one. The result
// arrives in SlotUploadDone. A path that is not an existing file is logged and ignored, before the
// page is masked.
void MyImgPage::SlotSelectImage(QString strPath)
{
    const QFileInfo info(strPath);
    if (!info.exists() || !info.isFile()) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Wrong path, strPath %s", qUtf8Printable(strPath));
        return;
    }
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart typePart;
    typePart.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"type\""));
    typePart.setBody(QByteArrayLiteral("background"));
    multiPart->append(typePart);

    QHttpPart filePart;
    // The name goes into a quoted header parameter: quotes and line breaks are dropped.
    QString fileName = info.fileName();
    // A quote left in would end the parameter early: a file named my"cat.png is sent as mycat.png.
    fileName.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    filePart.setRawHeader("Content-Disposition",
                          QStringLiteral("form-data; name=\"upload_image\"; filename=\"%1\"").arg(fileName).toUtf8());
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchDefault).name());
    // setBodyDevice does not take ownership and the body is read while sending, so the file is
    // made a child of the multipart to live as long as it does.
    auto *file = new QFile(strPath, multiPart);
    if (!file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to open file \"%s\"", qUtf8Printable(strPath));
    }
    filePart.setBodyDevice(file);
    multiPart->append(filePart);

    const QString url = WallpaperUrls::Upload(ImageGetter::GetPathPrefix(0));
    BorvNetworkRequest request(url, 0);
    // Quoted: the generated boundary may hold "/", which a bare header parameter may not.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("multipart/form-data; boundary=\"%1\"").arg(QString::fromLatin1(multiPart->boundary())));
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG3, "Url[%s]", qUtf8Printable(url));

    // A new selection replaces an upload in progress. Disconnecting before abort() keeps
    // SlotUploadDone from reporting the replaced upload as failed.
    if (m_uploadReply) {
        m_uploadReply->disconnect(this);
        m_uploadReply->abort();
        m_uploadReply->deleteLater();
    }
    QNetworkReply *reply = BorvNetworkMgr::GetThreadInstance()->post(request, multiPart);
    // The reply now owns the multipart and, through it, the open file; deleting the reply frees
    // all three, and not before sending has ended.
    multiPart->setParent(reply);
    // The local path travels with the reply, so SlotUploadDone gets the file that belongs to this
    // very upload.
    reply->setProperty("ImgPath", strPath);
    ReplySizeLimit::Apply(reply, MyImgPageFile::kUploadReplyLimit, QByteArrayLiteral("Upload"));
    m_uploadReply = reply;
    connect(reply, &QNetworkReply::finished, this, &MyImgPage::SlotUploadDone);
    // Lifted at the top of SlotUploadDone.
    Mask(STATUS_SAVING);
}

// A true "success" with a "data" object holding a path gives true and that path; with "data" an
// empty array it gives true and an empty path. Without "data" it gives false and leaves serverPath
// untouched. A null serverPath is allowed when only the verdict matters.
bool MyImgPage::ParseUploadReply(const QByteArray &body, QString *serverPath)
{
    Json::Value reply;
    // Parse returns 0 on success. The object check comes before the member lookups below, which
    // need an object.
    if (body.isEmpty() || VTRYJson::Parse(body.toStdString(), reply) != 0 || !reply.isObject()) {
        return false;
    }
    if (!JsonIn(reply, "success", false) || !reply.isMember("data")) {
        return false;
    }
    if (serverPath) {
        const Json::Value &data = reply["data"];
        *serverPath = data.isObject() ? QString::fromStdString(JsonIn(data, "path", "")) : QString();
    }
    return true;
}

void MyImgPage::SlotUploadDone()
{
    // Done first, so the page is usable again whichever way the method ends.
    UnMask();
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Failed to convert the sender to a reply object");
        return;
    }
    // This runs inside the reply's own signal, so the reply may be deleted only after control is
    // back in the event loop.
    reply->deleteLater();
    // Forgets the reply only if it is still the current one, so a newer upload would stay tracked.
    if (reply == m_uploadReply) {
        m_uploadReply = nullptr;
    }
    const QString localPath = reply->property("ImgPath").toString();
    // After a network error the body stays empty, which ParseUploadReply rejects, so network and
    // server failures end in the same message.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_DEBUG, "[%s][%s]", qUtf8Printable(localPath), body.constData());
    QString serverPath;
    if (ParseUploadReply(body, &serverPath) && !localPath.isEmpty()) {
        // The list on the page lacks the new image; the next show fetches it again.
        m_loaded = false;
        // The picture is read from the local file, so the image just sent need not be downloaded
        // again.
        SetWallpaper(QPixmap(localPath), m_sourceType, serverPath);
        return;
    }
    BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::emap_emap_alert_upload_failure), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void MyImgPage::SlotComfirmClearAll()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::options_pref_reset_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // Nothing is sent until the user clicks yes; any other answer leaves the history as it is.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &MyImgPage::SlotClearAll);
    }
}

void MyImgPage::SlotClearAll()
{
    Mask(STATUS_LOADING);
    // At most one clear request is tracked; an earlier one is aborted before its id is
    // overwritten.
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(
        QString::fromLatin1(MyImgPageFile::kApi), QStringLiteral("ClearAll"), 1, 0, Json::Value(),
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<MyImgPage>(this, &MyImgPage::ClearBack)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void MyImgPage::ClearBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_clearReqId = 0;
    // Must come before ListHistory, which masks the page again; the other way round, the mask of
    // the new request would be lifted at once.
    UnMask();
    if (ok) {
        // The grid is not emptied by hand: the new listing clears it, and an empty answer disables
        // the clear button and shows the hint. When the clear fails, the grid stays as it was.
        ListHistory();
        return;
    }
    BorvMsgWidget::ShowMsgBox(MsgParent(), GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
}
