#include "apps/log/LogUploadCertWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkReply>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/ReplySizeLimit.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

LogUploadCertWindow::LogUploadCertWindow(QWidget *parent)
{
    if (BorvBaseWindow *base = parent ? GetBaseWindow(parent) : nullptr) {
        SetScreen(base->GetScreen());
    }
    InitUi();
    RegSig();
    setAttribute(Qt::WA_DeleteOnClose);
}

LogUploadCertWindow::~LogUploadCertWindow()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void LogUploadCertWindow::InitUi()
{
    setMinimumSize(650, 250);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_OK);
    QWidget *content = GetContent();
    m_prompt = new BorvElideLabel(content);
    m_prompt->setText(StrTable::LoadStr(StrTable::log_cert_prompt));
    m_certLabel = new BorvElideLabel(content);
    m_certLabel->setText(StrTable::LoadStr(StrTable::log_cert_certificate));
    m_fileName = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    m_fileName->setReadOnly(true);
    m_fileButton = new BorvFileButton(content, false, false);
    m_fileButton->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_fileButton->SetFilesType(StrTable::LoadStr(StrTable::log_cert_all_files));
    m_fileButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_fileButton->setFixedWidth(m_fileButton->sizeHint().width());

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(5);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_prompt, 0, 0, 1, -1);
    grid->addWidget(m_certLabel, 1, 0);
    grid->addWidget(m_fileName, 1, 1);
    grid->addWidget(m_fileButton, 1, 2);
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
}

void LogUploadCertWindow::RegSig()
{
    connect(m_fileButton, &BorvFileButton::SigFileSelected, this, &LogUploadCertWindow::SlotSelectFile,
            Qt::QueuedConnection);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &LogUploadCertWindow::SlotUpload);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvWindow::SigCloseClicked, this, &QWidget::close);
}

QString LogUploadCertWindow::UploadUrl(const QString &scheme, const QString &address, int port)
{
    return QStringLiteral("%1/webapi/entry.cgi?api=BORV.Vantory.Log&method=UploadCrt&version=3")
        .arg(QStringLiteral("%1://%2:%3").arg(scheme, address, QString::number(port)));
}

QByteArray LogUploadCertWindow::PartDisposition(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('"'), QStringLiteral("%22"))
        .replace(QLatin1Char('\r'), QStringLiteral("%0D"))
        .replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return QStringLiteral("form-data; name=\"crtFile\"; filename=\"%1\"").arg(name).toUtf8();
}

bool LogUploadCertWindow::IsUploadSuccess(const QByteArray &body)
{
    if (body.size() > kMaxReplyBytes) {
        return false;
    }
    Json::Value reply;
    if (VTRYJson::Parse(body.toStdString(), reply) != 0) {
        return false;
    }
    return JsonIn(reply, "success", false);
}

void LogUploadCertWindow::SlotSelectFile(QString strFileName)
{
    m_filePath = strFileName;
    m_fileName->setText(QFileInfo(strFileName).fileName());
}

void LogUploadCertWindow::ShowFailure()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::log_cert_upload_failed), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void LogUploadCertWindow::SlotUpload()
{
    const QFileInfo info(m_filePath);
    if (m_filePath.isEmpty() || !info.exists() || !info.isFile()) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Wrong path, strPath %s", qUtf8Printable(m_filePath));
        return;
    }
    if (m_reply) {
        return;
    }
    auto *file = new QFile(m_filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to open cert file \"%s\"", qUtf8Printable(m_filePath));
        delete file;
        ShowFailure();
        return;
    }
    if (file->size() > kMaxFileBytes) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Cert file \"%s\" is too large (%lld bytes)",
                 qUtf8Printable(m_filePath), static_cast<long long>(file->size()));
        delete file;
        ShowFailure();
        return;
    }
    const QString mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchDefault).name();
    const BorvServerList *servers = GlobalStore::GetServerList();
    const BorvServerInfo host = servers ? servers->GetServerInfo(0) : BorvServerInfo();
    const QString url = UploadUrl(host.GetUrlScheme(), host.GetIp(), host.GetPort());

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Disposition", PartDisposition(info.fileName()));
    part.setHeader(QNetworkRequest::ContentTypeHeader, mime);
    file->setParent(multiPart);
    part.setBodyDevice(file);
    multiPart->append(part);

    BorvNetworkRequest request(url, 0);
    // Quoted: the generated boundary may hold "/", which a bare header parameter may not.
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("multipart/form-data; boundary=\"%1\"")
                          .arg(QString::fromLatin1(multiPart->boundary())));
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG3, "Url[%s] [%s] [%s]", qUtf8Printable(url), qUtf8Printable(mime),
             qUtf8Printable(info.fileName()));

    QNetworkReply *reply = BorvNetworkMgr::GetThreadInstance()->post(request, multiPart);
    multiPart->setParent(reply);
    ReplySizeLimit::Apply(reply, kMaxReplyBytes, QByteArrayLiteral("UploadCrt"));
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &LogUploadCertWindow::SlotUploadDone);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_uploading));
}

void LogUploadCertWindow::SlotUploadDone()
{
    SlotUnmask();
    SlotClearStatus();
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    m_reply = nullptr;
    if (!reply) {
        VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to convert the sender to a reply object");
        return;
    }
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG3, "[%s]", body.left(kMaxReplyBytes).constData());
    if (IsUploadSuccess(body)) {
        close();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Failed to upload the certificate (network error %d)",
             static_cast<int>(reply->error()));
    ShowFailure();
}
