/*
 * Builds the help window in two passes: InitUi creates the description label, the topic list and
 * the close button, then InitContent fills them. Topics supplies the fixed structure as string ids
 * and address ids, which InitContent resolves to display text and to the addresses currently in
 * the settings. The resolved questions travel to the list widget inside a QVariant, while the
 * knowledge base link in the label is opened from here through CamFaqSettings::OpenHelpUrl.
 */
#include "apps/camera/helptopics/CamFaqWindow.h"

#include <QVBoxLayout>

#include "apps/camera/helptopics/CamFaqListDelegate.h"
#include "apps/camera/helptopics/CamFaqListWidget.h"
#include "apps/camera/helptopics/CamFaqSettings.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBottomBar.h"

namespace CamFaqWindowFile {

// Holds ids only, so that texts and addresses are looked up when a window is built and not when
// the table is written.
struct Topic
{
    StrTable::StringID title;
    StrTable::StringID desc;
    QList<QPair<StrTable::StringID, CamFaqSettings::FAQ_URL>> questions;
};

QList<Topic> Topics()
{
    using S = CamFaqSettings;
    // The order here is the order on screen. The topics hold 5 + 3 + 2 + 2 = 12 questions; the
    // thirteenth address, FAQ_KNOWLEDGE_BASE, belongs to the description line and is left out.
    return {
        {StrTable::camera_faq_cam_installation, StrTable::camera_faq_desc_add_cam,
         {{StrTable::camera_faq_cam_feature_suggest, S::FAQ_CAM_FEATURE_SUGGEST},
          {StrTable::camera_faq_is_cam_supported, S::FAQ_IS_CAM_SUPPORTED},
          {StrTable::camera_faq_add_unsupported_cam, S::FAQ_ADD_UNSUPPORTED_CAM},
          {StrTable::camera_faq_cam_not_found, S::FAQ_CAM_NOT_FOUND},
          {StrTable::camera_faq_add_cam_on_diff_net, S::FAQ_ADD_CAM_ON_DIFF_NET}}},
        {StrTable::camera_cam_disconnect, StrTable::camera_faq_desc_cam_disconnect,
         {{StrTable::camera_faq_cam_lost_conn, S::FAQ_CAM_LOST_CONN},
          {StrTable::camera_faq_cam_test_fail, S::FAQ_CAM_TEST_FAIL},
          {StrTable::camera_faq_cam_disconn_even_pass_test, S::FAQ_CAM_DISCONN_EVEN_PASS_TEST}}},
        {StrTable::camera_faq_vdo_quality, StrTable::camera_faq_desc_vdo_quality,
         {{StrTable::camera_faq_choose_rtsp_protocol, S::FAQ_CHOOSE_RTSP_PROTOCOL},
          {StrTable::camera_faq_choose_fps_bitrate, S::FAQ_CHOOSE_FPS_BITRATE}}},
        {StrTable::camera_recording, StrTable::camera_faq_desc_recording,
         {{StrTable::camera_faq_no_recording, S::FAQ_NO_RECORDING},
          {StrTable::camera_faq_no_complete_event, S::FAQ_NO_COMPLETE_EVENT}}},
    };
}

}  // namespace CamFaqWindowFile

CamFaqWindow::CamFaqWindow()
{
    // Must run first: InitContent writes through m_desc and m_list, which are null until InitUi
    // has created them.
    InitUi();
    InitContent();
}

CamFaqWindow::~CamFaqWindow() = default;

void CamFaqWindow::InitUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::FAQ_WIN_SIZE));
    SetTitle(Title());

    m_desc = new BorvElideLabel(GetContent());
    m_desc->setStyleSheet(QStringLiteral("font-family: Verdana; font-size: 12px; color: #505A64;"));
    m_desc->setMinimumHeight(28);
    m_desc->setWordWrap(true);
    // Set explicitly so that the anchor is rendered as a link without relying on Qt's guess
    // whether the text is rich; linkActivated depends on it.
    m_desc->setTextFormat(Qt::RichText);
    m_list = new CamFaqListWidget(GetContent());

    auto *column = new QVBoxLayout(GetContent());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    column->addSpacing(7);
    column->addWidget(m_desc);
    column->addSpacing(12);
    // The stretch of 1 gives the list the height left over by the label and the fixed gaps.
    column->addWidget(m_list, 1);

    AddRightBtn(BOTTOM_BTN_BLANK);
    BorvBaseButton *close = GetButton(BOTTOM_BTN_BLANK);
    close->setText(StrTable::LoadStr(StrTable::vtry_common_close));
    // The button and the title bar's close signal both end in QWidget::close, so either way the
    // window is deleted through WA_DeleteOnClose.
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}

void CamFaqWindow::InitContent()
{
    // The address goes into an attribute: escaped, so that a setting cannot break the mark-up.
    const QString base = CamFaqSettings::GetUrl(CamFaqSettings::FAQ_KNOWLEDGE_BASE).toHtmlEscaped();
    m_desc->setText(FillHyperText(StrTable::LoadStr(StrTable::camera_faq_desc), base,
                                  GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT).name(),
                                  QStringLiteral("{0}"), QStringLiteral("{1}"), 1 | 2));
    // Qt decodes the attribute while parsing the mark-up, so the handler gets the address as
    // stored: "a&b" is written as "a&amp;b" and arrives as "a&b" again.
    connect(m_desc, &QLabel::linkActivated, this, [](const QString &link) { CamFaqSettings::OpenHelpUrl(link); });

    for (const CamFaqWindowFile::Topic &topic : CamFaqWindowFile::Topics()) {
        CamFaqQuestionList questions;
        for (const auto &question : topic.questions) {
            // The address is read once, here; a setting changed while the window is open shows up
            // in the next window.
            questions << CamFaqQuestion(StrTable::LoadStr(question.first), CamFaqSettings::GetUrl(question.second));
        }
        m_list->AddItem(StrTable::LoadStr(topic.title), StrTable::LoadStr(topic.desc), QVariant::fromValue(questions),
                        questions.size());
    }
}
