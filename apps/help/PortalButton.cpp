/*
 * Lays out a picture beside a title and a description in a flat button of fixed size, and fills
 * them by kind. The constructor builds the widgets and ends with SetUi, which can be called again
 * later to change the kind. Hovering runs from the enter and leave events through SetHover to the
 * title, the one part that is restyled; its colours come from a style sheet set elsewhere, which
 * finds the title by its object name.
 */
#include "apps/help/PortalButton.h"

#include <QBoxLayout>
#include <QStyle>

#include "apps/help/PortalTitleLabel.h"
#include "core/DpiUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvWrapLabel.h"

PortalButton::PortalButton(QWidget *parent, BTN kind) : QPushButton(parent)
{
    setFlat(true);
    // The width is the sum of the row: 72 for the icon, 14 of spacing and 240 for the texts make
    // 326. Changing one of them means changing the others.
    setFixedSize(326, 164);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_icon = new QWidget(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(72, 72);
    m_text = new QWidget(this);
    auto *texts = new QVBoxLayout(m_text);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_title = new PortalTitleLabel(m_text);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFixedWidth(240);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_desc = new BorvWrapLabel(m_text, BorvWrapLabel::POLICY_FIT_TEXT);
    m_desc->setObjectName(QStringLiteral("desc"));
    m_desc->setFixedWidth(240);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts->addWidget(m_title);
    texts->addWidget(m_desc, 1);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(20);
    column->addLayout(row, 1);
    SetUi(kind);
}

void PortalButton::SetUi(BTN kind)
{
    // Stays -1 for a kind without a picture. The empty sheet and texts are then still applied
    // below, which wipes what an earlier SetUi had set.
    int image = -1;
    QString title;
    QString desc;
    if (kind == BTN_SCENARIO) {
        image = SKIN_HELP::PORTAL_SCENARIO;
        title = StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started);
        desc = StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started_desc);
    } else if (kind == BTN_HOWTO) {
        image = SKIN_HELP::PORTAL_HOWTO;
        title = StrTable::LoadStr(StrTable::helpbrowser_vnt_app_center);
        desc = StrTable::LoadStr(StrTable::helpbrowser_vnt_app_center_desc);
    }
    m_icon->setStyleSheet(
        image < 0 ? QString()
                  : QStringLiteral("border-image: url(%1);")
                        .arg(DpiUtils::GetImageDprReplacedPath(GetSkinInstance()->GetPath(SKIN_MODULE::HELP, image), 0)));
    m_title->setText(title);
    m_desc->setText(desc);
}

void PortalButton::SetHover(bool hover)
{
    // Must change before the title is polished, because the sheet reads it through the Hover
    // property.
    m_hover = hover;
    // The sheet's hover rule follows the property only once the title is polished again.
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
}

void PortalButton::enterEvent(QEvent *event)
{
    SetHover(true);
    QPushButton::enterEvent(event);
}

void PortalButton::leaveEvent(QEvent *event)
{
    SetHover(false);
    QPushButton::leaveEvent(event);
}
