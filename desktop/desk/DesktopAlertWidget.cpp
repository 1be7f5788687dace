/*
 * Shows a rich-text strip whose height is worked out from its message and whose links and close
 * button start actions. SetText measures the message and keeps it in m_html; each resize of the
 * parent sets the new width and passes m_html through SetText again. SetVisible combines the
 * owner's wish with m_closedByUser, which is set only once the user confirms the notice opened by
 * SlotWarnClosed.
 */
#include "desktop/desk/DesktopAlertWidget.h"

#include <QResizeEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTextDocument>

#include "desktop/BorvAppDefs.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"
#include "widget/WidgetUtils.h"

namespace DesktopAlertWidgetFile {
// Between the close button and the banner's right edge.
constexpr int kCloseButtonSpacing = 6;

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

// The skin keeps the padding as style-sheet text ("0px 5px"); its leading whole number is what
// the width calculation uses.
int LeadingNumber(const QString &text)
{
    // "12px 4px" gives 12. Text without leading digits gives 0, and so does a number too large for
    // an int.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
}  // namespace DesktopAlertWidgetFile

DesktopAlertWidget::DesktopAlertWidget(QWidget *parent, bool closable) : QLabel(parent), m_closable(closable)
{
    InitUi();
    // An explicit hide keeps the banner hidden when its parent is shown; otherwise Qt would show
    // it along with the parent.
    hide();
    if (parent) {
        auto *listener = new BorvListener(parent);
        connect(listener, &BorvListener::SigResizeListened, this, &DesktopAlertWidget::SlotResize);
    }
}

void DesktopAlertWidget::InitUi()
{
    Skin *skin = GetSkinInstance();
    setObjectName(QStringLiteral("DesktopAlertWidget"));
    setMinimumHeight(DesktopAlertWidgetFile::SkinInt(SKIN_DESKTOP::DESKTOP_ALERT_HEIGHT));
    // A closable banner keeps its text clear of the close button at its right end.
    const QString closeRoom =
        m_closable ? QStringLiteral("padding-right: %1px;").arg(CloseButtonRoom()) : QString();
    // The right padding comes after the general padding rule and so overrides its right side only.
    // The calls fill the lowest marker still open: three strings for 1 to 3, then the font size
    // for 4, then the close room for 5, which is empty for a banner that cannot be closed.
    setStyleSheet(
        QStringLiteral("QLabel{background-color: %1;border-top: 1px solid %2;padding: %3;%5font-weight: bold;"
                       "font-size: %4px;}")
            .arg(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_LABEL_BG_COLOR),
                 skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_LABEL_BORDER_COLOR),
                 skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_TEXT_PADDING))
            .arg(DesktopAlertWidgetFile::SkinInt(SKIN_DESKTOP::DESKTOP_ALERT_FONT_SIZE))
            .arg(closeRoom));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTextFormat(Qt::RichText);
    connect(this, &QLabel::linkActivated, this, &DesktopAlertWidget::SlotLinkActivated);
    connect(this, &QLabel::linkHovered, this, &DesktopAlertWidget::SlotLinkHovered);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the close button to the right end, over the label's own text area.
    row->addStretch(1);
    m_closeButton = new BorvBaseButton(this);
    m_closeButton->setObjectName(QStringLiteral("DesktopAlertCloseButton"));
    m_closeButton->setFixedSize(
        skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_HIDE_BTN_SIZE));
    m_closeButton->setText(QStringLiteral("\u00D7"));
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none; background:transparent; color:white;}"));
    // The button is made for both kinds of banner and merely hidden when not wanted, so
    // GetCloseButton is never null after construction.
    m_closeButton->setVisible(m_closable);
    row->addWidget(m_closeButton);
    row->addSpacing(DesktopAlertWidgetFile::kCloseButtonSpacing);
    connect(m_closeButton, &QPushButton::clicked, this, &DesktopAlertWidget::SlotWarnClosed);
}

int DesktopAlertWidget::CloseButtonRoom()
{
    // The button, the spacing at its right and as much again at its left.
    return GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_HIDE_BTN_SIZE).width() +
           2 * DesktopAlertWidgetFile::kCloseButtonSpacing;
}

// Compares the message's width on one line with the room left by padding and close button. With a
// width of 800, no padding and a close room of 32, 768 pixels are available: a text of 900 gets
// two lines, one of 700 a single line. Longer texts get no more than two.
void DesktopAlertWidget::SetText(const QString &html)
{
    const int padding = DesktopAlertWidgetFile::LeadingNumber(
        GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DESKTOP_ALERT_TEXT_PADDING));
    const int available = width() - 2 * padding - (m_closable ? CloseButtonRoom() : 0);
    // The document strips the markup, so tags and link addresses do not count towards the width.
    QTextDocument document;
    document.setHtml(html);
    const int textWidth = QFontMetrics(font()).horizontalAdvance(document.toPlainText());
    const int line = DesktopAlertWidgetFile::SkinInt(SKIN_DESKTOP::DESKTOP_ALERT_HEIGHT);
    setFixedHeight(textWidth > available ? 2 * line : line);
    setText(html);
    // Kept for SlotResize, which has to measure the same message again.
    m_html = html;
}

// Qt's own show and setVisible do not look at the flag, so showing must go through this method for
// the user's closing to hold.
void DesktopAlertWidget::SetVisible(bool visible)
{
    setVisible(visible && !m_closedByUser);
}

void DesktopAlertWidget::SlotResize()
{
    if (parentWidget()) {
        // The width is set first because SetText measures against it.
        setFixedWidth(parentWidget()->width());
    }
    SetText(m_html);
}

void DesktopAlertWidget::SlotLinkHovered(const QString &link)
{
    // An empty link means the pointer has left the link.
    setCursor(GetCursor(link.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
}

void DesktopAlertWidget::SlotLinkActivated(const QString &link)
{
    // These words must match, case included, the link names DesktopBase puts into the banner
    // texts.
    if (link == QLatin1String("CMS_failover")) {
        if (BorvBaseWindow *window = LaunchApp(APP_CMS, 0)) {
            // The central-management window selects its failover list when it has one.
            QMetaObject::invokeMethod(window, "TrySelecFailoverCateg");
        }
    } else if (link == QLatin1String("Logout")) {
        if (MainDialogBase *main = GetMainDialog()) {
            main->RequestSignOut(true);
        }
    }
}

// The click only opens a notice; the banner stays until its OK is pressed.
void DesktopAlertWidget::SlotWarnClosed()
{
    // The administrator's text has markers for a link. The notice offers no link, so they are
    // removed and the words between them stay.
    const QString text = PrivUtils::IsAdmin()
                             ? StrTable::LoadStr(StrTable::failover_desktop_alert_msg)
                                   .replace(QStringLiteral("{0}"), QString())
                                   .replace(QStringLiteral("{1}"), QString())
                             : StrTable::LoadStr(StrTable::failover_desktop_alert_msg_non_admin);
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(this, text, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK,
                                                       SCREEN_MASK_PRIORITY_FEATURE);
    if (box) {
        // With the banner as context object, the connection ends if the banner is destroyed before
        // the notice is answered.
        connect(box, &BorvMsgWidget::SigOkClicked, this, [this]() {
            hide();
            m_closedByUser = true;
        });
    }
}
