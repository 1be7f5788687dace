#include "apps/recording/ShareLinkPageBase.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "webapi/WebApiUtils.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvWrapLabel.h"

namespace ShareLinkPageBaseFile {

QString Text(const Json::Value &reply, const char *key)
{
    return QString::fromStdString(JsonIn(reply, key, ""));
}

BorvIconButton *SmallButton(QWidget *parent, const char *objectName)
{
    auto *button = new BorvIconButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(20, 20);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace ShareLinkPageBaseFile

QString GetUrlRootPath(const Json::Value &reply)
{
    if (JsonIn(reply, "crvId", 0) != 0) {
        return ShareLinkPageBaseFile::Text(reply, "host");
    }
    const CrvConnectionInfo connection = GlobalStore::GetGlobalInfo()->GetConnectionInfo().connection;
    return WebApiUtils::GetSchemeIpRootPath(connection.https, connection.host, connection.port);
}

QString GetEmbeddedPlayerPath(const Json::Value &reply)
{
    // A hash of the server's choosing goes into a query: encoded, it can add no parameter of its
    // own ("&method=...") to the address the browser opens.
    const QPair<const char *, QString> pairs[] = {
        {"api", QStringLiteral("BORV.Vantory.Recording.ShareRecording")},
        {"version", QStringLiteral("1")},
        {"method", QStringLiteral("PlayHtmlEmbedded")},
        {"evtHash", ShareLinkPageBaseFile::Text(reply, "evtHash")},
    };
    QStringList query;
    for (const auto &pair : pairs) {
        query << QLatin1String(pair.first) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(pair.second));
    }
    return GetUrlRootPath(reply) + QStringLiteral("/webapi/entry.cgi?") + query.join(QLatin1Char('&'));
}

ShareLinkPageBase::ShareLinkPageBase(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_desc = new BorvWrapLabel(this);
    m_titleLayout = new QVBoxLayout;
    m_titleLayout->setContentsMargins(10, 0, 10, 0);
    m_titleLayout->setSpacing(10);
    m_titleLayout->addWidget(m_desc);

    m_linkArea = new QWidget(this);
    m_linkArea->setObjectName(QStringLiteral("LinkArea"));
    m_linkArea->setStyleSheet(QStringLiteral("QWidget#LinkArea{background : #E3E6E8;}"));
    auto *linkLayout = new QVBoxLayout(m_linkArea);
    linkLayout->setContentsMargins(10, 4, 10, 11);
    linkLayout->setSpacing(0);

    layout->addLayout(m_titleLayout);
    layout->addWidget(m_linkArea);
    layout->addStretch();
}

ShareLinkPageBase::~ShareLinkPageBase() = default;

void ShareLinkPageBase::SetDesc(const QString &text)
{
    m_desc->setText(text);
}

void ShareLinkPageBase::AddWidgetToTitleArea(QWidget *widget)
{
    m_titleLayout->addWidget(widget);
}

void ShareLinkPageBase::AddTextArea(const QString &title, const QString &text, bool blTextEdit, bool blPlayBtn,
                                    const Json::Value &replyData)
{
    using namespace ShareLinkPageBaseFile;
    auto *area = new QVBoxLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    area->addSpacing(4);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    auto *titleLabel = new BorvWrapLabel(m_linkArea);
    titleLabel->setObjectName(QStringLiteral("ShareLinkTitle"));
    titleLabel->setTextFormat(Qt::RichText);
    titleLabel->setText(QStringLiteral("<b>%1</b>").arg(title));
    titleLabel->setFixedHeight(28);
    titleLabel->setWordWrap(false);
    header->addWidget(titleLabel);
    header->addStretch();
    area->addLayout(header);

    if (blTextEdit) {
        auto *edit = new BorvTextEdit(m_linkArea, TEXT_VTYPE_NONE, false, -1);
        edit->setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::TEXT_EDIT_HEIGHT));
        edit->setText(text);
        edit->setReadOnly(true);

        BorvIconButton *copy = SmallButton(m_linkArea, "BtnCpyXs");
        header->addWidget(copy, 0, Qt::AlignRight | Qt::AlignVCenter);
        connect(copy, &QAbstractButton::clicked, this, [this, edit, text] {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
            emit SigTextCopyDone();
        });
        if (blPlayBtn) {
            BorvIconButton *play = SmallButton(m_linkArea, "BtnPlyMn");
            header->addWidget(play, 0, Qt::AlignRight | Qt::AlignVCenter);
            const QString address = replyData.isNull() ? text : GetEmbeddedPlayerPath(replyData);
            connect(play, &QAbstractButton::clicked, this, [address] { OpenWebAddress(address); });
        }
        area->addWidget(edit);
    } else {
        auto *note = new QWidget(m_linkArea);
        auto *noteLayout = new QVBoxLayout(note);
        noteLayout->setContentsMargins(0, 0, 0, 40);
        noteLayout->setSpacing(0);
        auto *label = new BorvWrapLabel(note);
        label->setObjectName(QStringLiteral("ShareLinkNote"));
        label->EnableAutoWrap(m_linkArea, 1.0f);
        label->setText(text);
        noteLayout->addWidget(label);
        noteLayout->addStretch();
        area->addWidget(note);
    }
    area->addStretch();

    auto *linkLayout = static_cast<QVBoxLayout *>(m_linkArea->layout());
    linkLayout->addLayout(area);
    linkLayout->addSpacing(10);
}

bool ShareLinkPageBase::OpenWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Only web addresses are opened, not one of scheme [%s]",
                 qUtf8Printable(scheme.left(16)));
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}
