/*
 * Shows one incoming intercom call and carries the user's door command to the camera's server. The
 * constructor builds the widgets, starts the snapshot request, prepares the animation and begins
 * the border's endless flashing. A click on a link goes through SlotLinkActivated to the web API
 * and comes back in LinkActBack, with m_doorPending letting one command run at a time. Success
 * starts m_fadeDelay, whose timeout starts the base's fade-out; failure shows the error and leaves
 * the links ready for another try. The snapshot arrives independently of all this, and the pop-up
 * works without it.
 */
#include "desktop/notify/IntercomAnimatedPanel.h"

#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QStyle>
#include <QTimeLine>
#include <QTimer>

#include <json/json.h>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ReplySizeLimit.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebApiUtils.h"
#include "widget/Repolish.h"

namespace IntercomAnimatedPanelFile {
// Time between two changes of the border, so a full on-and-off cycle takes 1000 ms.
const int kFlashMs = 500;
const int kFadeDelayMs = 250;
const QSize kSnapshotSize(75, 60);
const PRIV_OPER_SETTING kUnlockOper = Privilege::PRIV_OPER_DOOR_MANUAL_UNLOCK;
const PRIV_OPER_SETTING kAccessOper = Privilege::PRIV_OPER_DOOR_MANUAL_ACCESS;

QString LinkText(const QString &text, const QString &link)
{
    const QString color =
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name();
    // The three values go in with one arg() call, so a "%1" or "%2" inside the translated text is
    // not taken for a placeholder. Escaping keeps that text from being read as markup.
    return QStringLiteral("<b><a href=\"%1\" style=\"color:%2;text-decoration:underline;\">%3</a></b>")
        .arg(link, color, text.toHtmlEscaped());
}
}  // namespace IntercomAnimatedPanelFile

// InitUi comes first because the snapshot, caption and animation steps use the widgets it makes.
IntercomAnimatedPanel::IntercomAnimatedPanel(int serverId, int camId, QString &text, int ms)
    : m_serverId(serverId), m_camId(camId)
{
    InitUi();
    GetCamSnapshot();
    m_ms = ms;
    const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(serverId, 0, camId, 0);
    // Works on a copy, as replace() changes the string in place and text is the caller's. "{0} is
    // ringing" with a camera named Gate becomes "Gate is ringing".
    QString caption = text;
    m_caption->setText(caption.replace(QStringLiteral("{0}"), camera.name));
    adjustSize();
    SetupAnimation();
    m_fadeDelay = new QTimer(this);
    m_fadeDelay->setSingleShot(true);
    m_fadeDelay->setInterval(IntercomAnimatedPanelFile::kFadeDelayMs);
    // m_fadeOut is the connection's context object, so it must exist by now; the connection ends
    // if it is destroyed.
    connect(m_fadeDelay, &QTimer::timeout, m_fadeOut, [this] { m_fadeOut->start(); });
    FlashBorder();
}

void IntercomAnimatedPanel::InitUi()
{
    using namespace IntercomAnimatedPanelFile;
    const int fontSize = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    m_snapshot = new QPushButton(this);
    m_snapshot->setFixedSize(kSnapshotSize);
    auto *middle = new QWidget(this);
    auto *grid = new QGridLayout(middle);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 40);
    grid->setColumnStretch(2, 1);
    grid->setRowMinimumHeight(0, 24);
    grid->setRowMinimumHeight(1, 24);
    // The empty fourth row takes the spare height, which keeps caption, links and error together
    // at the top.
    grid->setRowStretch(3, 1);
    // The camera's name is the user's text, never markup.
    m_caption = new QLabel(middle);
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setWordWrap(true);
    m_caption->setAlignment(Qt::AlignLeft);
    m_caption->setFixedSize(200, GetTwoLineLableHeight());
    m_caption->setStyleSheet(QStringLiteral("QLabel{font-size: %1px; }").arg(fontSize));
    grid->addWidget(m_caption, 0, 0, 1, 3);
    auto *links = new QHBoxLayout();
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(4);
    // The link word becomes the href that SlotLinkActivated receives, so it stays untranslated
    // while the visible text follows the language. The lambda captures locals by reference and is
    // used within InitUi only.
    auto makeLink = [&](StrTable::StringID id, const QString &link, PRIV_OPER_SETTING oper) {
        auto *label = new QLabel(middle);
        label->setTextFormat(Qt::RichText);
        label->setText(LinkText(StrTable::LoadStr(id), link));
        label->setStyleSheet(QStringLiteral("QLabel{font-size: %1px; }").arg(fontSize));
        // A disabled label gets no mouse input, so without the privilege the link cannot be
        // clicked and no command is sent.
        label->setEnabled(PrivUtils::IsOperAllow(oper));
        connect(label, &QLabel::linkActivated, this, &IntercomAnimatedPanel::SlotLinkActivated);
        links->addWidget(label);
        return label;
    };
    m_unlock = makeLink(StrTable::vtry_common_common_unlock, QStringLiteral("Unlock"), kUnlockOper);
    m_access = makeLink(StrTable::camera_door_access, QStringLiteral("Access"), kAccessOper);
    links->addStretch();
    grid->addLayout(links, 1, 0, 1, 3);
    m_error = new QLabel(middle);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(
        QStringLiteral("QLabel{color:%1;font-size:%2px;}")
            .arg(
                GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name())
            .arg(fontSize));
    // Hidden until LinkActBack has an error to show, so the row takes no room in the normal
    // layout.
    m_error->hide();
    grid->addWidget(m_error, 2, 0, 1, 3);
    m_closeButton = MakeCloseButton();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(0);
    layout->addWidget(m_snapshot);
    layout->addSpacing(10);
    layout->addWidget(middle);
    layout->addWidget(m_closeButton, 0, Qt::AlignTop);
    m_opacity = new QGraphicsOpacityEffect(this);
    // Fully transparent at first: the pop-up stays unseen until something raises the opacity.
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

void IntercomAnimatedPanel::GetCamSnapshot()
{
    const QUrl url = WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), m_serverId, m_camId,
                                                 QDateTime::currentSecsSinceEpoch());
    QNetworkReply *reply = BorvNetworkMgr::GetThreadInstance()->get(BorvNetworkRequest(url.toString(), 0));
    ReplySizeLimit::Apply(reply, ReplySizeLimit::kImage, QByteArrayLiteral("Intercom snapshot"));
    // With the panel as receiver, Qt drops this connection when the panel goes, so a late reply
    // cannot call into a deleted pop-up.
    connect(reply, &QNetworkReply::finished, this, &IntercomAnimatedPanel::SlotGetCamSnapshotDone);
    // The reply frees itself also when the pop-up closed before it finished.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void IntercomAnimatedPanel::SlotGetCamSnapshotDone()
{
    // sender() is null when the slot is called directly rather than by a reply's signal.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_ERROR, "CGI request error: %s",
                 reply->errorString().toUtf8().constData());
        return;
    }
    QImage image;
    // The pixel limit is applied while decoding, since a small download can unfold into a huge
    // image. When decoding does not succeed, the button stays without a picture.
    if (BoundedImage::Decode(reply->readAll(), BoundedImage::kDefaultMaxPixels, image) != BoundedImage::Decoded) {
        return;
    }
    const QSize size = IntercomAnimatedPanelFile::kSnapshotSize;
    // Stretched to exactly 75 by 60 whatever the camera's shape: a 1920 by 1080 picture is
    // squeezed in width to fill the button.
    m_snapshot->setIcon(
        QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_snapshot->setIconSize(size);
    emit SigSnapshotLoaded();
}

void IntercomAnimatedPanel::SetHighlight(bool on)
{
    m_highlight = on;
    // Qt evaluates style sheet rules on a property when it polishes the widget, so a changed
    // Highlight shows only after a repolish.
    RepolishIfPolished(this);
}

void IntercomAnimatedPanel::FlashBorder()
{
    SetHighlight(!m_highlight);
    // Each call arms the next one. The panel is the timer's context, so the chain ends when it is
    // destroyed.
    QTimer::singleShot(IntercomAnimatedPanelFile::kFlashMs, this, [this] { FlashBorder(); });
}

void IntercomAnimatedPanel::showEvent(QShowEvent *event)
{
    TaskQueueAnimatedPanel::showEvent(event);
    // A widget can be shown more than once; the flag limits this part to the first time.
    if (!m_once) {
        m_once = true;
        const BorvDevInfo camera = GlobalStore::GetSrcList()->GetCamInfo(m_serverId, 0, m_camId, 0);
        // The audio-pattern player of the client's audio is not there yet: the call is logged.
        VTRY_LOG(LOG_CATEG_TASKQUEUE, LOG_LEVEL_DEBUG,
                 "Play calling notify, crv id = [%d], cam id = [%d], audio pattern id = [%d]", m_serverId,
                 m_camId, camera.callingNotifyAudioSrcId);
    }
}

void IntercomAnimatedPanel::SlotLinkActivated(QString strLink)
{
    // Clicks are ignored until the server has answered, so a double click opens the door once.
    if (m_doorPending) {
        return;
    }
    m_doorPending = true;
    // An error from an earlier try must not stand beside the new one.
    m_error->hide();
    Json::Value params;
    params["cameraId"] = m_camId;
    // "Unlock" sends 1; every other link word sends 2, which here means "Access".
    params["operation"] = strLink == QLatin1String("Unlock") ? 1 : 2;
    SendWebApi(QStringLiteral("BORV.Vantory.Camera.Intercom"), QStringLiteral("DoorControl"), 1, m_serverId,
               params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IntercomAnimatedPanel>(
                   this, &IntercomAnimatedPanel::LinkActBack)));
}

void IntercomAnimatedPanel::LinkActBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared before the outcome is looked at, since after a refusal the links must work again.
    m_doorPending = false;
    if (!ok) {
        const int code = JsonIn(VTRYJson::MemberOrNull(data, "error"), "code", 0);
        m_error->setText(StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code))));
        m_error->show();
        // The error label makes the content taller, so the container's size limit is lifted before
        // the sizes are worked out anew.
        m_container->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
        m_container->adjustSize();
        return;
    }
    m_fadeDelay->start();
}
