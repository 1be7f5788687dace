/*
 * Lays out a centred column of picture, hint text and button, and passes the user's two actions on
 * as signals. The order in the constructor matters: InitObj creates the widgets that InitContent
 * fills and the connections then use. Sizes, the picture and the link colour come from the skin,
 * the words from the string table.
 */
#include "apps/videoanalytics/StartHintPanel.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/label/BorvElideLabel.h"

StartHintPanel::StartHintPanel(QWidget *parent, HintApp app) : QWidget(parent), m_app(app)
{
    setFixedWidth(GetSkinInstance()->GetInt(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::WIDTH));
    InitObj();
    InitContent();
    connect(m_create, &QAbstractButton::clicked, this, &StartHintPanel::SigCreateClicked);
    // The link's target is ignored, so any link in the hint text raises SigTutorial.
    connect(m_text, &QLabel::linkActivated, this, [this](const QString &) { emit SigTutorial(); });
}

StartHintPanel::~StartHintPanel() = default;

void StartHintPanel::InitObj()
{
    const Skin *skin = GetSkinInstance();
    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("StartHintPicture"));
    // The picture is a bare widget whose image comes from its style sheet alone; this attribute
    // has Qt paint that styled background.
    m_picture->setAttribute(Qt::WA_StyledBackground);
    m_picture->setFixedSize(skin->GetSize(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::QVA_IMG_SZ));
    m_text = new BorvElideLabel(this);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::RichText);
    // linkActivated depends on this flag; the text stays unselectable, and its links answer to the
    // mouse but not to the keyboard.
    m_text->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_create = new BorvBlueButton(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and its equal at the end share the spare height, which keeps the group in the
    // vertical middle.
    column->addStretch(1);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(skin->GetInt(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::IMG_HINT_SPACING));
    column->addWidget(m_text);
    column->addSpacing(skin->GetInt(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::HINT_BTN_SPACING));
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void StartHintPanel::InitContent()
{
    const Skin *skin = GetSkinInstance();
    // A border-image is scaled to the widget, so the picture fills the fixed size given in
    // InitObj.
    m_picture->setStyleSheet(
        QStringLiteral("border-image:url(%1); background: transparent;")
            .arg(skin->GetPath(SKIN_MODULE::START_HINT_PANEL, SKIN_START_HINT_PANEL::QVA_HINT)));
    // The link is markup, so the label has to keep the rich text format set in InitObj.
    m_text->setText(FillHyperText(
        StrTable::LoadStr(StrTable::video_analytics_no_task_tip_learn_more_link), QStringLiteral("#TUTORIAL"),
        skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
        QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    m_create->setText(StrTable::LoadStr(StrTable::vtry_common_common_create));
}
