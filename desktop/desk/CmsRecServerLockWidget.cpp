/*
 * Lays out a panel with an icon, a title, a body text and an action link, and picks their content
 * from the client's present state. UpdateText chooses text, icon and action together, and writes
 * each link with a short command word as its address. SlotLinkActivated compares against the same
 * words, "CMS", "LOGOUT" and "CLOSE", so the two methods must change together. Nothing here
 * watches the state: the panel shows what held at the last UpdateText.
 */
#include "desktop/desk/CmsRecServerLockWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/WindowMgr.h"
#include "storeutil/CMSStatusTable.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"

namespace CmsRecServerLockWidgetFile {
// The third marker takes either the bold rule or nothing: size 13 without bold gives "font-size:
// 13px; background: transparent;". The transparent background is needed because the panel's own
// QWidget rule also applies to its children and would paint its colour behind each label.
QString LabelStyle(int fontSize, bool bold)
{
    return QStringLiteral("QLabel{color: %1; font-size: %2px; %3background: transparent;}")
        .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX))
        .arg(fontSize)
        .arg(bold ? QStringLiteral("font-weight: bold; ") : QString());
}

// Links in rich text do not take the label's style-sheet colour, so this colour is written into
// each anchor's own style.
QString AnchorColor()
{
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR);
}
}  // namespace CmsRecServerLockWidgetFile

CmsRecServerLockWidget::CmsRecServerLockWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CmsRecServerLockWidget"));
    // The labels must exist before UpdateText writes to them.
    InitUi();
    UpdateText();
}

void CmsRecServerLockWidget::InitUi()
{
    Skin *skin = GetSkinInstance();
    const auto geo = [skin](int key) { return skin->GetInt(SKIN_MODULE::DESKTOP, key); };
    // The width may grow from its minimum, while the height stays fixed whatever the text.
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumWidth(geo(SKIN_DESKTOP::REC_MODE_WIDGET_WIDTH));
    setFixedHeight(geo(SKIN_DESKTOP::REC_MODE_WIDGET_HEIGHT));
    setStyleSheet(QStringLiteral("QWidget{background-color: %1; border-radius: 20px;}")
                      .arg(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CMS_MASK_STYLE_COLOR)));
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    shadow->setColor(skin->GetColor(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::MASK_COLOR));
    shadow->setOffset(0, 6);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_MARGIN));
    row->setSpacing(geo(SKIN_DESKTOP::REC_MODE_ICON_TEXT_SPACING));
    m_iconWidget = new QWidget(this);
    m_iconWidget->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_ICON_SIZE));
    auto *content = new QWidget(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Overrides the panel's QWidget rule, which would otherwise give this inner widget a
    // background and rounded corners of its own.
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(m_iconWidget, 0, Qt::AlignVCenter);
    row->addWidget(content, 1, Qt::AlignVCenter);

    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_TEXT_MARGIN));
    column->setSpacing(geo(SKIN_DESKTOP::REC_MODE_TITLE_CONTENT_SPACKING));
    const int normal = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    m_titleLabel = new QLabel(content);
    m_titleLabel->setMinimumHeight(geo(SKIN_DESKTOP::REC_MODE_WIDGET_TITLE_HEIGHT));
    m_titleLabel->setStyleSheet(
        CmsRecServerLockWidgetFile::LabelStyle(geo(SKIN_DESKTOP::CMS_MASK_TITLE_FONT_SIZE), true));
    m_textLabel = new QLabel(content);
    m_textLabel->setMinimumWidth(geo(SKIN_DESKTOP::REC_MODE_CONTENT_MIN_WIDTH));
    m_textLabel->setFixedHeight(geo(SKIN_DESKTOP::REC_MODE_CONTENT_HEIGHT));
    m_textLabel->setStyleSheet(CmsRecServerLockWidgetFile::LabelStyle(normal, false));
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_textLabel->setContextMenuPolicy(Qt::NoContextMenu);
    m_actionLabel = new QLabel(content);
    m_actionLabel->setStyleSheet(CmsRecServerLockWidgetFile::LabelStyle(normal, false));
    m_actionLabel->setAlignment(Qt::AlignRight);
    column->addWidget(m_titleLabel);
    column->addWidget(m_textLabel);
    column->addStretch(1);
    column->addWidget(m_actionLabel, 0, Qt::AlignRight);
    // The title carries no links, so only these two are set to rich text and connected.
    for (QLabel *label : {m_textLabel, m_actionLabel}) {
        label->setTextFormat(Qt::RichText);
        connect(label, &QLabel::linkActivated, this, &CmsRecServerLockWidget::SlotLinkActivated);
        connect(label, &QLabel::linkHovered, this, &CmsRecServerLockWidget::SlotLinkHovered);
    }
}

// The cases are tried in order: a client showing one app alone, then a recording server in
// failover, then an administrator, then everyone else. Only the failover case uses the warning
// icon. The cases for one app alone and for everyone else share the same body text and differ in
// the action link.
void CmsRecServerLockWidget::UpdateText()
{
    m_titleLabel->setText(StrTable::LoadStr(StrTable::vtry_centralized_recording_server_info_title));
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Without global info the client counts as a normal one and gets the sign-out link.
    const bool standalone = info && info->IsStandaloneAppMode();
    const CMSInfo *cms = CMSInfo::GetInstance();
    bool warn = false;
    QString text;
    // Tested first, so a client with one app alone gets no central-management link, even for an
    // administrator.
    if (standalone) {
        text = StrTable::LoadStr(StrTable::vtry_centralized_recording_server_info_desc);
    } else if (cms && cms->IsCmsRecServer() && BorvServerList::IsUnderFailoverSts(cms->GetFailoverStatus())) {
        // The reason text takes the place of {0} in the translated sentence.
        text =
            StrTable::LoadStr(StrTable::failover_failover_mask_reason_info)
                .replace(QStringLiteral("{0}"), CMSStatusTable::FailoverReason2String(cms->GetFailoverReason()));
        warn = true;
    } else if (PrivUtils::IsAdmin()) {
        // The two markers enclose the words to be linked: "Open {0}CMS{1}" becomes "Open CMS" with
        // CMS as the link. The colour is filled into the anchor before it goes into the sentence,
        // so a percent sign in a translation is left alone.
        text = StrTable::LoadStr(StrTable::vtry_centralized_service_locked)
                   .replace(QStringLiteral("{0}"),
                            QStringLiteral("<a href=\"CMS\" style=\"color:%1; text-decoration:none;\">")
                                .arg(CmsRecServerLockWidgetFile::AnchorColor()))
                   .replace(QStringLiteral("{1}"), QStringLiteral("</a>"));
    } else {
        text = StrTable::LoadStr(StrTable::vtry_centralized_recording_server_info_desc);
    }
    m_textLabel->setText(text);
    m_iconPath = GetSkinInstance()->GetPath(
        SKIN_MODULE::DESKTOP, warn ? SKIN_DESKTOP::CMS_MASK_ICON_WARN : SKIN_DESKTOP::CMS_MASK_ICON_INFO);
    m_iconWidget->setStyleSheet(
        QStringLiteral("QWidget{border-image:url(%1); background: transparent;}").arg(m_iconPath));

    // Closing ends a client that shows one app alone; the others are offered a sign-out.
    const QString action = standalone ? StrTable::LoadStr(StrTable::vtry_common_close)
                                      : StrTable::LoadStr(StrTable::vtry_common_common_logout);
    // The three values are filled in one pass, so a marker-like "%2" inside the action text is not
    // replaced. The action text is escaped because the label reads rich text and would take "&" or
    // an angle bracket as markup.
    m_actionLabel->setText(
        QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
            .arg(standalone ? QStringLiteral("CLOSE") : QStringLiteral("LOGOUT"),
                 CmsRecServerLockWidgetFile::AnchorColor(), action.toHtmlEscaped()));
    // Fits the panel to its new content; the fixed height leaves only the width to change.
    adjustSize();
}

QString CmsRecServerLockWidget::GetTitleText() const
{
    return m_titleLabel->text();
}

// Returns the text as set, including the anchor markup in the administrator's case.
QString CmsRecServerLockWidget::GetBodyText() const
{
    return m_textLabel->text();
}

// Returns the whole anchor with its address and style, not just the visible word, so the address
// tells a sign-out from a close.
QString CmsRecServerLockWidget::GetActionText() const
{
    return m_actionLabel->text();
}

void CmsRecServerLockWidget::SlotLinkHovered(const QString &link)
{
    // QLabel reports an empty link when the pointer leaves one, which brings the arrow back.
    m_textLabel->setCursor(GetCursor(link.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
}

// Acts on the command word of the clicked link; other words do nothing. Without a main dialog,
// sign-out and close do nothing either, while the central-management window is still tried without
// a screen.
void CmsRecServerLockWidget::SlotLinkActivated(const QString &link)
{
    MainDialogBase *main = GetMainDialog();
    if (link == QLatin1String("CMS")) {
        WindowMgr *windows = WindowMgr::GetInstance();
        if (!windows) {
            return;
        }
        BorvBaseWindow *window = windows->CreateApp(main ? main->GetScreen(0) : nullptr, APP_CMS, 0, this);
        if (!window) {
            // When no window comes back from CreateApp, the first one already open of that type is
            // used instead. With none open the click has no effect.
            const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_CMS);
            window = open.isEmpty() ? nullptr : open.first();
        }
        if (window) {
            // The full-screen mask is up while this panel is used, so the window gets the
            // over-mask flag before it is shown.
            window->SetWindowFlag(WINDOW_FLAG_OVER_MASK, true);
            window->Show(nullptr);
        }
    } else if (link == QLatin1String("LOGOUT")) {
        if (main) {
            main->RequestSignOut(false);
        }
    } else if (link == QLatin1String("CLOSE")) {
        if (main) {
            main->close();
        }
    }
}

// A QWidget subclass does not draw its style-sheet background by itself. Without this the panel's
// colour and rounded corners would be missing.
void CmsRecServerLockWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
