/*
 * Turns a style into a finished window: the constructor fetches the measures, the page list and
 * the settings key, builds two columns, adds the pages and connects the navigator. The pages live
 * in m_pages while the navigator knows only numbers, so AddPage passes it the new total and
 * ShowPage the new current page. A click on an arrow comes in as a page number, goes to ShowPage
 * and returns to the navigator as its new state. OK and the header's close button both end in
 * QWidget::close, which also deletes the window.
 */
#include "apps/videoanalytics/TutorialWizard/TutorialWizard.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/videoanalytics/TutorialWizard/TutorialNavigator.h"
#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/window/BorvWindowHeader.h"

namespace TutorialWizardFile {

// Returns a bare declaration without a selector, so it can be set directly on a widget or placed
// between the braces of a rule, as InitObject does for the navigator.
QString Background(int key)
{
    return QStringLiteral("background-color: %1; ")
        .arg(GetSkinInstance()->GetColor(SKIN_MODULE::TUTORIAL_WIZARD, key).name());
}

// The line spacing is given in rich text because Qt style sheets have no line-height property for
// a label. Escaping keeps characters such as an ampersand in the text from being read as markup.
// The text is filled in last, so a %1 inside it stays as it is.
QString Line(int lineHeight, const QString &text)
{
    return QStringLiteral("<div style=\"line-height: %1px;\">%2</div>")
        .arg(lineHeight)
        .arg(text.toHtmlEscaped());
}

}  // namespace TutorialWizardFile

// The order of the steps matters: InitObject reads m_cfg, InitHeader needs the strip that
// InitObject creates, and InitContent needs the labels and the navigator. An unsupported style
// still gives a window, but one without pages and without an entry in the user settings.
TutorialWizard::TutorialWizard(STYLE style) : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    HideHeader(true);
    m_cfg = StyleToCfg(style);
    const QList<TutorialPageData> content = StyleToContent(style);
    const QString key = StyleToTutoriaKey(style);
    InitObject();
    InitHeader();
    InitContent(content);
    SetupNavigator();
    // Recorded here and not on OK, so a user who closes the window on page 1 also counts as having
    // seen the tutorial.
    if (!key.isEmpty()) {
        if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
            settings->SetTutorialShowed(key);
        }
    }
    // The connection is made on the hidden header, not on the close button that InitHeader moved
    // into the strip.
    connect(GetHeader(), &BorvWindowHeader::SigClickClose, this, &QWidget::close);
}

TutorialWizard::~TutorialWizard() = default;

// For an unsupported style the defaults come back. Their windowSize is a default QSize, which is
// invalid, and InitObject checks this before it fixes any size from it.
TutorialWizard::TUTORIAL_STYLE_CONFIG TutorialWizard::StyleToCfg(STYLE style)
{
    using namespace TutorialWizardFile;
    TUTORIAL_STYLE_CONFIG cfg;
    if (style != STYLE_VIDEO_ANALYTICS) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Unsupported style");
        return cfg;
    }
    const Skin *skin = GetSkinInstance();
    const int module = SKIN_MODULE::TUTORIAL_WIZARD;
    cfg.windowSize = skin->GetSize(module, SKIN_TUTORIAL_WIZARD::WIZARD_SIZE);
    cfg.leftWidth = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::LEFT_W);
    cfg.headerHeight = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_HEADER_H);
    cfg.navigatorHeight = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::NAVIGATOR_H);
    cfg.leftStyle = Background(SKIN_TUTORIAL_WIZARD::LEFT_BG);
    cfg.rightStyle = Background(SKIN_TUTORIAL_WIZARD::RIGHT_BG);
    cfg.titleStyle = QStringLiteral("color: %1; font-size: %2px;  font-weight: bold;")
                         .arg(skin->GetColor(module, SKIN_TUTORIAL_WIZARD::RIGHT_TITLE_COLOR).name())
                         .arg(skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_TITLE_FONT_SIZE));
    cfg.titleLineHeight = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_TITLE_LINE_HEIGHT);
    // Read before descStyle is put together, because that string contains this value.
    cfg.descLineHeight = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_DESC_LINE_HEIGHT);
    cfg.descStyle = QStringLiteral("color: %1; font-size: %2px; line-height:%3px;")
                        .arg(skin->GetColor(module, SKIN_TUTORIAL_WIZARD::RIGHT_DESC_COLOR).name())
                        .arg(skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_DESC_FONT_SIZE))
                        .arg(cfg.descLineHeight);
    return cfg;
}

// The list order is the page order. The "%x" stays in the paths here and is replaced by ShowPage
// when a page is shown.
QList<TutorialPageData> TutorialWizard::StyleToContent(STYLE style)
{
    if (style != STYLE_VIDEO_ANALYTICS) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Unsupported style");
        return {};
    }
    return {
        {QStringLiteral(":/VideoAnalytics/images/%x/tutorial/motion_detection.png"),
         StrTable::LoadStr(StrTable::video_analytics_deep_motion_detection),
         StrTable::LoadStr(StrTable::video_analytics_tutorial_motion_detection_desc)},
        {QStringLiteral(":/VideoAnalytics/images/%x/tutorial/people_counting.png"),
         StrTable::LoadStr(StrTable::video_analytics_people_counting),
         StrTable::LoadStr(StrTable::video_analytics_tutorial_people_counting_desc)},
        {QStringLiteral(":/VideoAnalytics/images/%x/tutorial/Intrusion_detection.png"),
         StrTable::LoadStr(StrTable::video_analytics_intrusion_detection),
         StrTable::LoadStr(StrTable::video_analytics_tutorial_intrusion_detection_desc)},
        {QStringLiteral(":/VideoAnalytics/images/%x/tutorial/no_idle_zone.png"),
         StrTable::LoadStr(StrTable::smartsearch_search_type_loitering_detection),
         StrTable::LoadStr(StrTable::video_analytics_tutorial_no_idle_zone_desc)},
    };
}

QString TutorialWizard::StyleToTutoriaKey(STYLE style)
{
    if (style != STYLE_VIDEO_ANALYTICS) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Unsupported style");
        return QString();
    }
    return QStringLiteral("VideoAnalytics");
}

// Lays out a left column for the picture and a right column with the header strip, the text body
// and the navigator from top to bottom. Only the body stretches on the right, so it takes the
// height that the two fixed rows leave.
void TutorialWizard::InitObject()
{
    const Skin *skin = GetSkinInstance();
    const int module = SKIN_MODULE::TUTORIAL_WIZARD;
    if (m_cfg.windowSize.isValid()) {
        setFixedSize(m_cfg.windowSize);
    }
    QBoxLayout *outer = GetContentLayout(QBoxLayout::LeftToRight);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_left = new QWidget(GetContent());
    m_left->setObjectName(QStringLiteral("TutorialLeft"));
    m_left->setAttribute(Qt::WA_StyledBackground);
    if (m_cfg.windowSize.isValid()) {
        m_left->setFixedSize(m_cfg.leftWidth, m_cfg.windowSize.height());
    }
    m_left->setStyleSheet(m_cfg.leftStyle);
    auto *leftColumn = new QVBoxLayout(m_left);
    const int leftMargin = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::LEFT_MARGIN);
    leftColumn->setContentsMargins(leftMargin, leftMargin, leftMargin, leftMargin);
    leftColumn->setSpacing(0);
    m_image = new QWidget(m_left);
    m_image->setObjectName(QStringLiteral("TutorialImage"));
    m_image->setAttribute(Qt::WA_StyledBackground);
    leftColumn->addWidget(m_image, 1);
    outer->addWidget(m_left);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_headerStrip = new QWidget(GetContent());
    m_headerStrip->setAttribute(Qt::WA_StyledBackground);
    m_headerStrip->setFixedHeight(m_cfg.headerHeight);
    m_headerStrip->setStyleSheet(m_cfg.rightStyle);
    right->addWidget(m_headerStrip);
    m_body = new QWidget(GetContent());
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_body->setStyleSheet(m_cfg.rightStyle);
    // The body gets what the left column leaves: with a window 900 wide and a left column of 400
    // it is 500 wide, and the word-wrapped labels break their lines within that, less the margins.
    if (m_cfg.windowSize.isValid()) {
        m_body->setFixedWidth(m_cfg.windowSize.width() - m_cfg.leftWidth);
    }
    auto *bodyColumn = new QVBoxLayout(m_body);
    const int bodyMargin = skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_BODY_MARGIN);
    bodyColumn->setContentsMargins(bodyMargin, bodyMargin, bodyMargin, bodyMargin);
    bodyColumn->setSpacing(skin->GetInt(module, SKIN_TUTORIAL_WIZARD::RIGHT_BODY_SPACING));
    m_title = new QLabel(m_body);
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    m_title->setStyleSheet(m_cfg.titleStyle);
    m_desc = new QLabel(m_body);
    m_desc->setWordWrap(true);
    m_desc->setTextFormat(Qt::RichText);
    m_desc->setStyleSheet(m_cfg.descStyle);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bodyColumn->addWidget(m_title);
    // The stretch gives the description the remaining height, and the top alignment keeps a short
    // text below the title instead of in the middle.
    bodyColumn->addWidget(m_desc, 1, Qt::AlignTop);
    right->addWidget(m_body, 1);
    m_navigator = new TutorialNavigator(GetContent());
    m_navigator->setObjectName(QStringLiteral("TutorialNavigator"));
    m_navigator->setFixedHeight(m_cfg.navigatorHeight);
    // The type selector keeps the background on the navigator itself. A bare declaration would
    // also reach its child widgets, the buttons among them.
    m_navigator->setStyleSheet(QStringLiteral("TutorialNavigator{%1}").arg(m_cfg.rightStyle));
    right->addWidget(m_navigator);
    outer->addLayout(right, 1);
}

void TutorialWizard::InitHeader()
{
    // The hidden header's close button moves to the right end of the strip; it paints the
    // header's own close image in each state.
    BorvHeaderButton *close = GetHeader()->GetCloseBtn();
    // Without a close button the strip stays empty but keeps its height, so the layout does not
    // move.
    if (!close) {
        return;
    }
    // setParent hides a widget, so the button needs the show() at the end to be seen in the strip.
    close->setParent(m_headerStrip);
    auto *row = new QHBoxLayout(m_headerStrip);
    row->setContentsMargins(0, 8, 8, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(close, 0, Qt::AlignTop);
    close->show();
}

// Needs the navigator, so it can be called only after InitObject. A page added while the last one
// is shown changes the row at once: on page 4 of 4, a fifth page replaces OK with the counter and
// next. The shown page itself does not change.
void TutorialWizard::AddPage(const QString &image, const QString &title, const QString &description)
{
    m_pages.append({image, title, description});
    m_navigator->SetTotalCount(m_pages.size());
}

void TutorialWizard::InitContent(const QList<TutorialPageData> &content)
{
    for (const TutorialPageData &page : content) {
        AddPage(page.image, page.title, page.description);
    }
    // With an empty list there is no page 1, so the labels stay blank and the navigator keeps its
    // starting state.
    if (!m_pages.isEmpty()) {
        ShowPage(1);
    }
}

// Pages count from 1 and the list from 0, so page 2 reads entry 1. A number outside the list is
// ignored and leaves the shown page as it is.
void TutorialWizard::ShowPage(int page)
{
    if (page < 1 || page > m_pages.size()) {
        return;
    }
    const TutorialPageData &data = m_pages.at(page - 1);
    m_shownImage = DpiUtils::GetImageDprReplacedPath(data.image, DpiUtils::GetImageDpr());
    // border-image scales the picture to fill the whole area, where background-image would draw it
    // in its own size.
    m_image->setStyleSheet(QStringLiteral("border-image: url(%1); ").arg(m_shownImage));
    m_title->setText(TutorialWizardFile::Line(m_cfg.titleLineHeight, data.title));
    m_desc->setText(TutorialWizardFile::Line(m_cfg.descLineHeight, data.description));
    // Completes a click on an arrow: the navigator has only asked for the page and counts from the
    // old one until this call.
    m_navigator->SetCurPage(page);
}

// Both arrow signals carry the wanted page number, so one slot serves both and its range check
// covers them.
void TutorialWizard::SetupNavigator()
{
    connect(m_navigator, &TutorialNavigator::SigPrev, this, &TutorialWizard::ShowPage);
    connect(m_navigator, &TutorialNavigator::SigNext, this, &TutorialWizard::ShowPage);
    connect(m_navigator, &TutorialNavigator::SigOk, this, &QWidget::close);
}
