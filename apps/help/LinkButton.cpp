/*
 * Builds a flat button of fixed size whose address, text and two icon images follow from its kind,
 * and passes a click to the desktop's browser. SetUiLink picks the table row, composes m_link from
 * the client settings and writes a style sheet with one rule for each value of the Hover property.
 * Mouse enter and leave go through SetHover, which makes the sheet choose again. OpenLink uses the
 * m_link of the last SetUiLink, so a later change of the setting needs another SetUiLink call.
 */
#include "apps/help/LinkButton.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QStyle>
#include <QUrl>

#include "apps/help/ShadowLabelWidget.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/ClientSettings.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace LinkButtonFile {

QString Image(int key)
{
    return DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(SKIN_MODULE::HELP, key), 0);
}

}  // namespace LinkButtonFile

LinkButton::LinkButton(QWidget *parent, BTN kind) : QPushButton(parent)
{
    setFlat(true);
    setFixedSize(300, 68);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_content = new QWidget(this);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    m_icon = new QWidget(m_content);
    m_icon->setObjectName(QStringLiteral("linkicon"));
    m_icon->setFixedSize(44, 44);
    m_label = new ShadowLabelWidget(m_content);
    row->addWidget(m_icon);
    row->addWidget(m_label, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(m_content, 0, Qt::AlignCenter);
    column->addStretch(1);
    connect(this, &QPushButton::clicked, this, &LinkButton::OpenLink);
    // Comes last because it writes to m_label.
    SetUiLink(kind);
}

QString LinkButton::LinkOf(const QString &base, const QString &path)
{
    // An empty base stays empty instead of becoming "/path", and OpenLink ignores an empty link.
    // Otherwise "a/b" and "a/b/" both give "a/b/c" for the path "c".
    if (base.isEmpty()) {
        return QString();
    }
    return base.endsWith(QLatin1Char('/')) ? base + path : base + QLatin1Char('/') + path;
}

void LinkButton::SetUiLink(BTN kind)
{
    struct Kind
    {
        const char *path;
        int normal;
        int hover;
        StrTable::StringID text;
    };
    // Indexed by the BTN value, so the rows must keep the enum's order: BTN_VIDEO (2) takes the
    // third. A new kind needs its row here and a wider range check below.
    static const Kind kinds[] = {
        {"vnttutor", SKIN_HELP::PORTAL_LINK_FAQ_NORMAL, SKIN_HELP::PORTAL_LINK_FAQ_HOVER, StrTable::helpbrowser_onlinesrc},
        {"camsupport", SKIN_HELP::PORTAL_LINK_COMPATIBILITY_NORMAL, SKIN_HELP::PORTAL_LINK_COMPATIBILITY_HOVER,
         StrTable::helpbrowser_compatibility},
        {"vntvideotutor", SKIN_HELP::PORTAL_LINK_VIDEO_NORMAL, SKIN_HELP::PORTAL_LINK_VIDEO_HOVER,
         StrTable::helpbrowser_video_tutorial},
    };
    // Keeps kinds[kind] within the table. Text, sheet and link are emptied too, so a button given
    // such a kind does not keep its former address.
    if (kind < BTN_FAQ || kind > BTN_VIDEO) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Unsupport link button type[%d]", int(kind));
        setStyleSheet(QString());
        m_label->SetText(QString());
        m_link.clear();
        return;
    }
    const Kind &entry = kinds[kind];
    const ClientSettings settings;
    m_link = LinkOf(settings.GetShortLinkBase(), QString::fromLatin1(entry.path));
    m_label->SetText(StrTable::LoadStr(entry.text));
    // The selectors depend on the class name, the Hover property and the object name "linkicon"
    // set in the constructor; renaming one of them makes the icon vanish without an error.
    setStyleSheet(QStringLiteral("LinkButton[Hover=\"false\"] QWidget#linkicon{border-image: url(%1);}"
                                 "LinkButton[Hover=\"true\"] QWidget#linkicon{border-image: url(%2);}")
                      .arg(LinkButtonFile::Image(entry.normal), LinkButtonFile::Image(entry.hover)));
}

void LinkButton::SetHover(bool hover)
{
    // Set before the icon is polished again, since polishing reads the Hover property through
    // IsHover.
    m_hover = hover;
    m_label->SetShadowVisible(hover);
    m_icon->style()->unpolish(m_icon);
    m_icon->style()->polish(m_icon);
}

void LinkButton::OpenLink()
{
    const QUrl url(m_link);
    // Only a web address leaves the client.
    if (m_link.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return;
    }
    QDesktopServices::openUrl(url);
}

void LinkButton::enterEvent(QEvent *event)
{
    SetHover(true);
    QPushButton::enterEvent(event);
}

void LinkButton::leaveEvent(QEvent *event)
{
    SetHover(false);
    QPushButton::leaveEvent(event);
}
