/*
 * Turns a click into a download task by one of two asynchronous routes. SlotDownload leads to
 * SlotQueryFile, directly or through the 32/64-bit box, and that masks the window and starts
 * either a short-link fetch or a server query. The answer arrives in SlotExtractFullUrl or
 * QueryResultBack, which lift the mask first and then report a failure or pass the address on.
 * Both routes meet in AddDownloadTask, the one place where an address is checked before it reaches
 * the download manager. m_reqId belongs to the server query alone and is 0 while none is pending.
 */
#include "apps/appcenter/AppCntrDLWinDownloadButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVBoxLayout>

#include "apps/appcenter/AppCntrDownloadRules.h"
#include "apps/appcenter/ClientDownloadMsgBox.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/ClientSettings.h"
#include "desktop/ImageGetter.h"
#include "desktop/download/FileDownloadMgr.h"
#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ReplySizeLimit.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

AppCntrDLWinDownloadButton::AppCntrDLWinDownloadButton(QWidget *parent) : QPushButton(parent)
{
    const Skin *skin = GetSkinInstance();
    setFixedHeight(62);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // 12 px at the sides; less above and below, so that both lines fit the fixed height also where
    // the fonts round up (scale 2).
    row->setContentsMargins(12, 6, 12, 6);
    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_title = new QLabel(this);
    // The object names are what the style sheet below selects by; renaming one here without the
    // sheet would drop that label's colour and size.
    m_title->setObjectName(QStringLiteral("DownloadBtnTitle"));
    m_desc = new QLabel(this);
    m_desc->setObjectName(QStringLiteral("DownloadBtnDesc"));
    texts->addWidget(m_title);
    texts->addWidget(m_desc);
    row->addLayout(texts);
    // The stretch takes the width the texts leave, which pushes the icon to the right edge.
    row->addStretch();
    auto *icon = new QLabel(this);
    QPixmap picture(skin->GetPath(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::DOWNLOAD_BTN_ICON));
    // The skin's picture is drawn for the display's image scale.
    picture.setDevicePixelRatio(DpiUtils::GetImageDpr());
    icon->setPixmap(picture);
    row->addWidget(icon);
    const QString primary = skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    // The arg calls fill the lowest remaining place marker each, so their order must stay title
    // colour, title size, description colour, description size.
    setStyleSheet(QStringLiteral("QPushButton{background-color : #FFFFFF; border: 1px solid #DBDBDB;}"
                                 "QPushButton:hover:!pressed{border: 1px solid #0079BC;}"
                                 "QPushButton:pressed{background-color : #EEEEEE; border: 1px solid #0079BC;}"
                                 "QPushButton > QLabel#DownloadBtnTitle{color: %1; font-size: %2px;}"
                                 "QPushButton > QLabel#DownloadBtnDesc{color: %3; font-size: %4px;}")
                      .arg(primary)
                      .arg(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::BARCODE_DOWNLOAD_TITLE_FONT_SIZE))
                      .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::INFO_BLUE_COLOR))
                      .arg(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::BARCODE_DOWNLOAD_DESC_FONT_SIZE)));
    connect(this, &QPushButton::clicked, this, &AppCntrDLWinDownloadButton::SlotDownload);
}

void AppCntrDLWinDownloadButton::SetTitle(const QString &text)
{
    m_title->setText(text);
}

void AppCntrDLWinDownloadButton::SetDesc(const QString &text)
{
    m_desc->setText(text);
}

// An invalid record ends here, before anything is masked or sent. With m_chooseBits the box
// decides the argument of SlotQueryFile; without it the query goes out at once with false.
void AppCntrDLWinDownloadButton::SlotDownload()
{
    if (!m_info.m_valid) {
        return;
    }
    if (m_info.m_chooseBits) {
        OpenClientDownloadMsgBox();
        return;
    }
    SlotQueryFile(false);
}

void AppCntrDLWinDownloadButton::OpenClientDownloadMsgBox()
{
    auto *box = new ClientDownloadMsgBox();
    // The query starts only from this signal, so closing the box without it leaves the window
    // unmasked and sends nothing.
    connect(box, &ClientDownloadMsgBox::SigDownload, this, &AppCntrDLWinDownloadButton::SlotQueryFile);
    OpenModalWin(this, box);
}

// Every request started here must end in a handler that lifts the mask, otherwise the window would
// stay blocked. A button outside a base window simply works without a mask.
void AppCntrDLWinDownloadButton::SlotQueryFile(bool bl32Bits)
{
    if (BorvBaseWindow *base = GetBaseWindow(this)) {
        base->SlotMask(true);
    }
    // Two conditions: a barcode-reader record with an empty m_url still asks the server, and a
    // link in the record of another entry is ignored.
    if (m_info.m_application == APPLICATION_AXIS_BARCODE_READER_TOOLS && !m_info.m_url.isEmpty()) {
        ShortUrlRequest(m_info.m_url);
        return;
    }
    // The pending query is dropped before its id is overwritten, because m_reqId can remember only
    // one.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_reqId = SendWebApi(m_info.m_api, m_info.m_method, 1, m_info.m_crvId,
                         AppCntrDownloadRules::QueryParams(m_info, bl32Bits), {},
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AppCntrDLWinDownloadButton>(
                             this, &AppCntrDLWinDownloadButton::QueryResultBack)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Clears the id first, so that the next click does not try to abort a query that is already
// answered, and unmasks before a message box can open over the window.
void AppCntrDLWinDownloadButton::QueryResultBack(bool success, const Json::Value &data, const Json::Value &,
                                                 QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (BorvBaseWindow *base = GetBaseWindow(this)) {
        base->SlotUnmask();
    }
    // A reply that succeeds but holds something other than a string, such as an object or null, is
    // treated like a failed query.
    if (!success || !data.isString()) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Query download failed");
        Tell(StrTable::LoadStr(StrTable::appcenter_dl_query_failed));
        return;
    }
    AddDownloadTask(QString::fromStdString(JsonText(data)));
}

void AppCntrDLWinDownloadButton::ShortUrlRequest(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    QNetworkReply *reply = BorvNetworkMgr::GetThreadInstance()->get(request);
    // Caps what is read from the page, since only a short piece of its text is needed and its
    // length is not under the client's control.
    ReplySizeLimit::Apply(reply, AppCntrDownloadRules::kMaxShortLinkBytes, QByteArrayLiteral("ShortLink"));
    connect(reply, &QNetworkReply::finished, this, &AppCntrDLWinDownloadButton::SlotExtractFullUrl);
    connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
    connect(this, &QObject::destroyed, reply, &QObject::deleteLater);
}

// Takes the reply from sender(), so it works only as a slot of the reply's signal; a direct call
// finds no reply and returns.
void AppCntrDLWinDownloadButton::SlotExtractFullUrl()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    // The reply's error is not looked at: a fetch that brought no body gives an empty address and
    // ends in the same message as a page without one.
    const QString address = AppCntrDownloadRules::ShortLinkAddress(reply->readAll());
    // Deleted later and not at once, because the reply is still emitting the signal that led here.
    reply->deleteLater();
    if (BorvBaseWindow *base = GetBaseWindow(this)) {
        base->SlotUnmask();
    }
    if (address.isEmpty()) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "No address in the short link's page");
        Tell(StrTable::LoadStr(StrTable::appcenter_dl_no_address));
        return;
    }
    AddDownloadTask(address);
}

// The settings are read afresh for each address, so a changed short-link base counts from the next
// download on. The log line names the refusal but not the address.
void AppCntrDLWinDownloadButton::AddDownloadTask(const QString &url)
{
    const ClientSettings settings;
    if (!AppCntrDownloadRules::AcceptAddress(url, ImageGetter::GetPathPrefix(0),
                                             AppCntrDownloadRules::AllowedHosts(settings.GetShortLinkBase()))) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Download address refused");
        Tell(StrTable::LoadStr(StrTable::appcenter_dl_address_refused));
        return;
    }
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_URL;
    // The name is derived from the checked address, not taken from the server's answer or from the
    // button's texts.
    info.m_FileName = AppCntrDownloadRules::FileNameOf(url);
    info.m_Url = url;
    info.m_FileSizeByte = -1;
    info.m_CrvId = 0;
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    if (!downloads) {
        return;
    }
    // The manager shows its own hint and the download list takes the file.
    downloads->InsertTask(info);
}

// Shared by the failure branches, so they all appear as the same plain box with a single OK
// button.
void AppCntrDLWinDownloadButton::Tell(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
