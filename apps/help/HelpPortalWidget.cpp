/*
 * Builds the start page once, in the constructor, and from then on mostly relays: clicks on the
 * two big buttons go straight out as signals, while the box's text drives the hit panel. Text in
 * the box shows the panel and starts a search in it, an empty box clears and hides it, and focus
 * returning to a box with text brings it back. The panel does the searching through its own
 * controller, which this page never sets; until it has one, no request goes out.
 */
#include "apps/help/HelpPortalWidget.h"

#include <QBoxLayout>

#include "apps/help/HelpSearchPanel.h"
#include "apps/help/LinkButton.h"
#include "apps/help/PortalButton.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/filter/BorvFilterTextBar.h"

HelpPortalWidget::HelpPortalWidget(QWidget *parent) : QWidget(parent)
{
    m_searchBox = new BorvFilterTextBar(this);
    m_searchBox->setObjectName(QStringLiteral("HelpPortalSearchBox"));
    m_searchBox->setFixedSize(654, 44);
    // The wide hit panel floats over the window, under the box.
    m_searchPanel = new HelpSearchPanel(m_searchBox, false);
    // The page keeps no ownership of the panel, which deletes itself once the box is destroyed. It
    // stays hidden until there is text to search for.
    m_searchPanel->hide();

    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    m_scenario = new PortalButton(buttons, PortalButton::BTN_SCENARIO);
    auto *sep = new QWidget(buttons);
    sep->setObjectName(QStringLiteral("sep"));
    sep->setFixedSize(1, 164);
    m_howTo = new PortalButton(buttons, PortalButton::BTN_HOWTO);
    // Aligned to the top, so that the buttons and the line between them start at one height even
    // if the buttons differ in size.
    row->addWidget(m_scenario, 0, Qt::AlignTop);
    row->addWidget(sep, 0, Qt::AlignTop);
    row->addWidget(m_howTo, 0, Qt::AlignTop);

    connect(m_searchBox, &BorvFilterTextBar::SigFocusIn, this, &HelpPortalWidget::SlotFilterFocusIn);
    // textChanged also fires when code sets the text, so a text put in by a caller is searched
    // like a typed one.
    connect(m_searchBox, &QLineEdit::textChanged, this, &HelpPortalWidget::SlotSearch);
    connect(m_scenario, &QPushButton::clicked, this, &HelpPortalWidget::SigTutorial);
    connect(m_howTo, &QPushButton::clicked, this, &HelpPortalWidget::SigHowTo);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("HelpPortalLinkBar"));
    bottom->setFixedHeight(68);
    bottom->setAttribute(Qt::WA_StyledBackground);
    // The selector matches the bar and the widgets inside it too, so the links take the blue and
    // lose their border unless they set their own.
    bottom->setStyleSheet(QStringLiteral("QWidget{background-color:#2AA7FF; border: 0px;}"));
    auto *links = new QHBoxLayout(bottom);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(0);
    links->addStretch(1);
    for (LinkButton::BTN kind : {LinkButton::BTN_FAQ, LinkButton::BTN_COMPATIBILITY, LinkButton::BTN_VIDEO}) {
        m_links << new LinkButton(bottom, kind);
        links->addWidget(m_links.last());
    }
    links->addStretch(1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The two equal stretches share the free height; the extra 32 px puts box and buttons 16 px
    // below the middle of the area above the bar.
    page->addStretch(1);
    page->addSpacing(32);
    page->addWidget(m_searchBox, 0, Qt::AlignHCenter);
    page->addSpacing(76);
    page->addWidget(buttons, 0, Qt::AlignHCenter);
    page->addStretch(1);
    page->addWidget(bottom);

    // The skin's text colour is read once, here. The Hover rule tests a property, which Qt looks
    // at again only when the button is repolished.
    setStyleSheet(
        QStringLiteral("BorvFilterTextBar#HelpPortalSearchBox{color: #36434D; background-color: #FFFFFF; font-size:20px; "
                       "border: 1px solid #B5B8C8; border-radius: 3px; padding: 5px 6px 5px 54px;}"
                       "PortalButton{border: 0px;}PortalButton BorvWrapLabel{color: ") +
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
        QStringLiteral("; }PortalButton BorvWrapLabel#title{font:bold 13px;}"
                       "PortalButton[Hover=\"true\"] BorvWrapLabel#title{color: #0086E6;}"
                       "QWidget#sep{background-color: #D5E0EA;}"
                       "LinkButton QLabel#text{font: bold; color: #E8F8FF; background: transparent;}"
                       "LinkButton QLabel#shadow{color: rgba(0, 0, 0, 77);}"));
}

HelpPortalWidget::~HelpPortalWidget() = default;

void HelpPortalWidget::SlotSearch(const QString &strKeyword)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot search , keyword = [%s]", strKeyword.toUtf8().constData());
    // Clear also stops a search still waiting for its delay, so none goes out for text that has
    // been deleted.
    if (strKeyword.isEmpty()) {
        m_searchPanel->Clear();
        m_searchPanel->SetVisible(false);
        return;
    }
    m_searchPanel->SetVisible(true);
    m_searchPanel->Search(strKeyword, m_searchPanel->IsOnline());
}

// Shows the panel as it was left, with its last state and rows, and starts no new search.
void HelpPortalWidget::SlotFilterFocusIn()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Filter focus in, text = [%s]", m_searchBox->text().toUtf8().constData());
    if (!m_searchBox->text().isEmpty()) {
        m_searchPanel->SetVisible(true);
    }
}
