/*
 * Lets the user pick a certificate file, checks it and uploads it for one interface.
 * SlotFileSelected stores the path, and SlotOkClicked reads and checks the bytes, then sends them
 * with the body from MakeBody. The reply arrives in UploadFileBack, which on success starts a
 * second request whose reply, in AuthGetCallBack, emits the signal and closes the window. m_reqId
 * ties these steps together: it is 0 or more while either request runs and -1 otherwise.
 */
#include "apps/system/AuthUploadWin.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QHttpMultiPart>

#include "apps/system/NetEditAuth.h"
#include "apps/system/NetSettingHelper.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

AuthUploadWin::AuthUploadWin(NetSettingHelper *helper, const QString &ifname, QString uploadType)
    : m_helper(helper), m_ifname(ifname), m_uploadType(std::move(uploadType))
{
    Skin *skin = GetSkinInstance();
    SetTitle(StrTable::LoadStr(StrTable::system_auth_import_file));
    setWindowTitle(StrTable::LoadStr(StrTable::system_auth_import_file));
    setAttribute(Qt::WA_DeleteOnClose);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    setFixedSize(skin->GetSize(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_UPLOAD_WIN_SIZE));

    QWidget *content = GetContent();
    m_kindLabel = new BorvElideLabel(NetEditAuth::KindText(m_uploadType), content);
    // Polishing first applies the style sheet, so that the size hint below is measured with the
    // final font.
    m_kindLabel->ensurePolished();
    // The skin width is a minimum: with 120 from the skin and a text needing 150, the label
    // becomes 150 wide and is not cut.
    m_kindLabel->setFixedWidth(qMax(skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_UPLOAD_WIN_LABEL_WIDTH),
                                    m_kindLabel->sizeHint().width()));
    m_pathEdit = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    // The field is only a display. The path that gets read is m_filePath, which SlotFileSelected
    // alone sets.
    m_pathEdit->setReadOnly(true);
    m_pathEdit->setFixedWidth(skin->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETEDIT_AUTH_UPLOAD_WIN_EDIT_WIDTH));
    m_kindLabel->setBuddy(m_pathEdit);
    m_fileBtn = new BorvFileButton(content, false, false);
    m_fileBtn->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_fileBtn->setFixedWidth(m_fileBtn->sizeHint().width());

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->addWidget(m_kindLabel, 0, 0);
    grid->addWidget(m_pathEdit, 0, 1);
    grid->addWidget(m_fileBtn, 0, 2);
    m_refusalLabel = new QLabel(content);
    m_refusalLabel->setObjectName(QStringLiteral("UploadRefusal"));
    m_refusalLabel->setTextFormat(Qt::RichText);
    m_refusalLabel->setWordWrap(true);
    m_refusalLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_refusalLabel->hide();
    // The refusal spans all four columns, including the empty stretching fourth, and its row takes
    // the spare height, so long texts have room to wrap.
    grid->addWidget(m_refusalLabel, 1, 0, 1, 4);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(this, &BorvWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &AuthUploadWin::SlotOkClicked);
    connect(m_fileBtn, &BorvFileButton::SigFileSelected, this, &AuthUploadWin::SlotFileSelected);
    connect(m_fileBtn, &BorvFileButton::SigLoadingMask, this, &AuthUploadWin::SlotLoadingMask);
    connect(m_fileBtn, &BorvFileButton::SigNoUsb, this, &AuthUploadWin::SlotShowNoUsb);
}

AuthUploadWin::~AuthUploadWin()
{
    // The callback of a running request was built on this window, so the request must not outlive
    // it.
    if (m_reqId >= 0) {
        AbortReq(m_reqId);
    }
}

QByteArray AuthUploadWin::FileDisposition(const QString &uploadType, const QString &fileName)
{
    // For example, a"b\c.pem becomes a%22b%5Cc.pem. Escaped CR and LF keep a file name from
    // starting a new header line.
    auto quoted = [](QString text) {
        // A backslash would escape the closing quote for a reader of quoted strings.
        return text.replace(QLatin1Char('\\'), QStringLiteral("%5C"))
            .replace(QLatin1Char('"'), QStringLiteral("%22"))
            .replace(QLatin1Char('\r'), QStringLiteral("%0D"))
            .replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    };
    // Both texts go in through one arg call, so a sequence such as %22 produced by the escaping is
    // not taken for a place marker.
    return QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(quoted(uploadType), quoted(fileName)).toUtf8();
}

QHttpMultiPart *AuthUploadWin::MakeBody(const QString &ifname, const QString &uploadType, const QString &fileName,
                                        const QByteArray &content)
{
    // The body is created without a parent and passes to the caller.
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const std::pair<const char *, QString> fields[] = {{"ifname", ifname}, {"upload_type", uploadType}};
    for (const auto &field : fields) {
        QHttpPart part;
        // These field names are literals from the table above, so they need no escaping; the
        // values go into the part bodies as UTF-8.
        part.setRawHeader("Content-Disposition", QByteArrayLiteral("form-data; name=\"") + field.first + '"');
        part.setBody(field.second.toUtf8());
        body->append(part);
    }
    QHttpPart file;
    file.setRawHeader("Content-Disposition", FileDisposition(uploadType, fileName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setBody(content);
    body->append(file);
    return body;
}

QString AuthUploadWin::RefusalText(bool read, const QByteArray &content)
{
    // This test must come first: a file that could not be opened also has empty content and would
    // otherwise be reported as empty.
    if (!read) {
        return StrTable::LoadStr(StrTable::system_auth_file_not_read);
    }
    if (content.isEmpty()) {
        return StrTable::LoadStr(StrTable::system_auth_file_empty);
    }
    // A file of exactly 1048576 bytes passes and one of 1048577 is refused; the text then names
    // the limit as 1024.
    if (content.size() > kMaxFileBytes) {
        return StrTable::LoadStr(StrTable::system_auth_file_too_large)
            .replace(QStringLiteral("{0}"), QString::number(kMaxFileBytes / 1024));
    }
    return QString();
}

void AuthUploadWin::SlotFileSelected(const QString &strPath)
{
    m_filePath = strPath;
    // "/home/u/ca.crt" shows as "ca.crt". Without a slash lastIndexOf gives -1, so the text is
    // taken from 0, that is, whole.
    m_pathEdit->setText(strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1));
    ShowRefusal(QString());
}

void AuthUploadWin::ShowRefusal(const QString &text)
{
    m_refusal = text;
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
    // The label shows rich text and the refusal can come from a server reply, so it is escaped to
    // appear literally. m_refusal keeps the unescaped text.
    m_refusalLabel->setText(QStringLiteral("<span style=\"color: %1;\">%2</span>").arg(colour, text.toHtmlEscaped()));
    m_refusalLabel->setVisible(!text.isEmpty());
}

void AuthUploadWin::SlotLoadingMask(bool blMask)
{
    if (blMask) {
        SlotMask(false);
    } else {
        SlotUnmask();
    }
}

void AuthUploadWin::SlotShowNoUsb()
{
    SlotShowWarning(StrTable::LoadStr(StrTable::emap_upload_no_file));
}

void AuthUploadWin::SlotOkClicked()
{
    // A further OK is ignored while the upload or the settings read after it is running.
    if (m_reqId >= 0) {
        return;
    }
    if (m_filePath.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::emap_upload_no_file), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // Read whole and bounded (one byte over the bound tells a larger file), so what is checked
    // is what goes out.
    QFile file(m_filePath);
    // The isFile test turns away folders and missing paths before anything is opened.
    const bool opened = QFileInfo(m_filePath).isFile() && file.open(QIODevice::ReadOnly);
    const QByteArray content = opened ? file.read(kMaxFileBytes + 1) : QByteArray();
    // A read that fails midway can still return some bytes, so the error state is checked as well
    // as the opening.
    const bool read = opened && file.error() == QFileDevice::NoError;
    const QString refusal = RefusalText(read, content);
    if (!refusal.isEmpty()) {
        // Only a failed read is logged; an empty or oversized file is just shown to the user.
        if (!read) {
            VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Can not open patch[%s]",
                         qUtf8Printable(m_filePath));
        }
        ShowRefusal(refusal);
        return;
    }
    ShowRefusal(QString());
    SlotMask(false);
    SlotShowStatus(STATUS_UPLOADING);
    QHttpMultiPart *body = MakeBody(m_ifname, m_uploadType, QFileInfo(m_filePath).fileName(), content);
    // The parameters stay null because the interface and upload type travel as form fields in the
    // body.
    m_reqId = Send(QStringLiteral("BORV.Core.Network.Authentication.Cert"), QStringLiteral("upload"), Json::Value(),
                   body, &AuthUploadWin::UploadFileBack);
}

int AuthUploadWin::Send(const QString &api, const QString &method, const Json::Value &params, QHttpMultiPart *body,
                        void (AuthUploadWin::*handler)(bool, const Json::Value &, const Json::Value &,
                                                       QSharedPointer<Destructible>))
{
    // Without a helper the request goes to server id 0, and the flag taken from the helper is
    // false. The settings read passes a null body.
    const int serverId = m_helper ? GetAppCrvId(m_helper->GetTab()) : 0;
    return SendWebApi(api, method, 1, serverId, params, QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AuthUploadWin>(this, handler)),
                      body, BorvWebApi::REDIRECT_NONE, m_helper && m_helper->IsLmxSetting(), false);
}

void AuthUploadWin::UploadFileBack(bool ok, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // Cleared before anything else, because SendGetWebapi stores the id of the next request here.
    // On success the mask and status stay up until the window closes; on failure both are removed
    // so the user can try again.
    m_reqId = -1;
    if (ok) {
        SendGetWebapi();
        return;
    }
    SlotUnmask();
    SlotClearStatus();
    ShowRefusal(SysNetwork::GetErrorStr(data));
}

void AuthUploadWin::SendGetWebapi()
{
    Json::Value params(Json::objectValue);
    params["ifname"] = m_ifname.toStdString();
    m_reqId = Send(QStringLiteral("BORV.Core.Network.Authentication"), QStringLiteral("get"), params, nullptr,
                   &AuthUploadWin::AuthGetCallBack);
}

void AuthUploadWin::AuthGetCallBack(bool, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // The request is finished, so the id is cleared to keep the destructor from aborting it. The
    // signal goes out before close(), which also schedules the window's deletion.
    m_reqId = -1;
    emit SigUploadDone(data);
    close();
}
