/*
 * Builds the page's widgets once and afterwards only refills and rearranges them. SetItemStatus
 * stores the add-on and runs SlotUpdateAppStatus, which copies the record's texts and pictures
 * into the widgets, shows or hides the screenshots and finishes with UpdateContentLayout. The
 * arrangement depends on the page width and on whether the preview is hidden, so the preview's
 * visibility has to be settled before the layout is updated; resizeEvent covers changes of width.
 * Presses leave as SigTriggerOp, with the current add-on looked up at the moment of the press.
 */
#include "apps/appcenter/AppCntrContentWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "apps/appcenter/BorvAppStatusButton.h"
#include "apps/appcenter/ImagePreviewWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvYellowButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/scroll/BorvScrollArea.h"

namespace AppCntrContentWidgetFile {

constexpr int kIconSize = 128;
constexpr int kInfoMinWidth = 277;
constexpr int kButtonWidth = 160;
constexpr int kButtonSpace = 4;
// A page wider than this shows its screenshots beside the icon and the name, else below them.
constexpr int kWideFrom = 913;

// Style of the version and status lines, which share one skin font size and differ in colour. The
// colour is pasted into the sheet as it comes, so it must be valid style sheet text.
QString SubSheet(const QString &colour)
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral("BorvWrapLabel{font-size: %1px; color: %2}")
        .arg(skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::CONTENT_SUB_FONT_SIZE))
        .arg(colour);
}

}  // namespace AppCntrContentWidgetFile

// The map is kept by reference, not copied, so it must outlive the page. RetranslateUi needs the
// widgets that InitUi creates and therefore comes second.
AppCntrContentWidget::AppCntrContentWidget(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap)
    : QWidget(parent)
    , m_statusMap(statusMap)
{
    InitUi();
    RetranslateUi();
}

void AppCntrContentWidget::InitUi()
{
    using namespace AppCntrContentWidgetFile;
    const Skin *skin = GetSkinInstance();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_scroll = new BorvScrollArea(this, true);
    m_scroll->setWidgetResizable(true);
    m_content = new QWidget(m_scroll);
    m_scroll->setWidget(m_content);
    page->addWidget(m_scroll);

    m_outer = new QGridLayout(m_content);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // Made without a parent; it joins the page when addLayout puts it into m_outer below. It holds
    // the icon and the info block, while m_outer holds this grid, the preview and the description.
    m_inner = new QGridLayout();
    m_inner->setSpacing(0);

    m_icon = new QLabel(m_content);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_icon->setScaledContents(true);
    auto *iconBox = new QHBoxLayout();
    iconBox->setContentsMargins(25, 25, 25, 2);
    iconBox->setSpacing(0);
    iconBox->addWidget(m_icon);
    m_inner->addLayout(iconBox, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    m_info = new QWidget(m_content);
    m_info->setMinimumWidth(kInfoMinWidth);
    m_infoBox = new QVBoxLayout(m_info);
    m_infoBox->setSpacing(0);
    m_name = new BorvWrapLabel(m_info);
    m_version = new BorvWrapLabel(m_info);
    m_version->setStyleSheet(SubSheet(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    m_status = new BorvWrapLabel(m_info);
    m_update = new BorvYellowButton(m_info);
    m_update->setFixedWidth(kButtonWidth);
    // The update and status buttons stand one above the other at one width.
    m_update->setProperty("vtryFillsWidth", true);
    m_statusBtn = new BorvAppStatusButton(m_info, m_statusMap);
    m_statusBtn->setFixedWidth(kButtonWidth);
    m_statusBtn->setProperty("vtryFillsWidth", true);
    m_infoBox->addWidget(m_name);
    m_infoBox->addWidget(m_version);
    m_infoBox->addWidget(m_status);
    m_infoBox->addWidget(m_update);
    m_infoBox->addSpacing(kButtonSpace);
    m_infoBox->addWidget(m_statusBtn);
    m_infoBox->addStretch();
    m_outer->addLayout(m_inner, 0, 0);
    m_preview = new ImagePreviewWidget(m_content);
    // Hidden explicitly, so that the first UpdateContentLayout finds no screenshots and picks the
    // narrow arrangement whatever the width.
    m_preview->hide();

    auto *descBox = new QVBoxLayout();
    descBox->setContentsMargins(0, 20, 0, 0);
    descBox->setSpacing(4);
    m_descTitle = new BorvWrapLabel(m_content, m_content, 1.0f);
    m_descTitle->setStyleSheet(QStringLiteral("BorvWrapLabel{font-weight: bold; font-size: %1px; color: %2}")
                                   .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
                                   .arg(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    m_desc = new BorvElideLabel(m_content);
    m_desc->setWordWrap(true);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_desc->setOpenExternalLinks(true);
    descBox->addWidget(m_descTitle);
    descBox->addWidget(m_desc);
    // Row 2 across all three columns: row 1 stays free for the preview of the narrow arrangement,
    // so the description keeps its place in both.
    m_outer->addLayout(descBox, 2, 0, 1, 3);

    // Both lambdas read m_app when the button is pressed, so connecting once is enough for every
    // add-on the page shows later. The signal carries the record's own m_application, not m_app.
    connect(m_statusBtn, &BorvAppStatusButton::SigClicked, this,
            [this](APPLICATION_OPERATION op) { emit SigTriggerOp(m_statusMap[m_app].m_application, op); });
    connect(m_update, &QPushButton::clicked, this,
            [this]() { emit SigTriggerOp(m_statusMap[m_app].m_application, APPLICATION_OPERATION_UPDATE); });
    UpdateContentLayout();
}

// Sets only the fixed texts. Those that come from the record, such as name and status, are loaded
// by SlotUpdateAppStatus.
void AppCntrContentWidget::RetranslateUi()
{
    m_descTitle->setText(LoadStrColon(StrTable::vtry_common_common_description));
    m_update->setText(StrTable::LoadStr(StrTable::addons_update));
    m_statusBtn->RetranslateUi();
}

QString AppCntrContentWidget::GetHelpIndex()
{
    return QString();
}

void AppCntrContentWidget::SetItemStatus(APPLICATION app)
{
    m_app = app;
    SlotUpdateAppStatus();
}

// Refills the page from the current record. It can run as often as the status changes: the plain
// fields are simply set again, and only the screenshots are guarded against needless reloading.
void AppCntrContentWidget::SlotUpdateAppStatus()
{
    const Skin *skin = GetSkinInstance();
    // The non-const operator[] inserts a default record for an add-on the map lacks, so this
    // lookup can make the map grow.
    const AppCntrItemStatus &record = m_statusMap[m_app];
    m_icon->setPixmap(QPixmap(record.GetLargeIconPath()));
    m_name->setText(StrTable::LoadStr(record.m_nameStrId));
    const QString version = record.GetVersion();
    m_version->setText(version);
    // An empty version hides its label, so no blank line is left between name and status.
    m_version->setVisible(!version.isEmpty());
    m_status->setText(record.GetStatusStr());
    m_status->setStyleSheet(AppCntrContentWidgetFile::SubSheet(
        record.m_downloading ? skin->GetString(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::DOWNLOADING_PROG_TEXT_COLOR)
                             : skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)));
    m_desc->setText(record.GetDesc(true));
    m_update->setText(StrTable::LoadStr(StrTable::addons_update));
    m_update->setVisible(record.UpdateAvailable());
    // The screenshots are asked for when the page shows another add-on or another set of them,
    // not at every status update (a running update polls every second).
    const QStringList shots = record.GetScreenShot();
    // Both the add-on and the list are compared: two add-ons with equal lists still reload, and a
    // repeated update of one add-on with an unchanged list leaves the preview alone.
    if (m_shotsApp != m_app || m_shots != shots) {
        m_shotsApp = m_app;
        m_shots = shots;
        // Painting is held back while the old images go and the new ones come, so the emptied
        // preview does not flash up in between.
        m_preview->setUpdatesEnabled(false);
        m_preview->RemoveAllImages();
        m_preview->AddImage(shots);
        // Must precede UpdateContentLayout below, which reads this flag to choose the arrangement.
        m_preview->setVisible(!shots.isEmpty());
        m_preview->setUpdatesEnabled(true);
    }
    m_statusBtn->SetCurStatus(m_app);
    UpdateContentLayout();
}

// Both conditions are needed: with screenshots a width of 913 is wide and 912 is not, and without
// them even 2000 is narrow.
bool AppCntrContentWidget::IsWide(int width, bool screenshots)
{
    return screenshots && width >= AppCntrContentWidgetFile::kWideFrom;
}

void AppCntrContentWidget::UpdateContentLayout()
{
    // isHidden and not isVisible: the latter is also false while a parent of the page is not
    // shown, which would make a page with screenshots look as if it had none.
    const bool wide = IsWide(width(), !m_preview->isHidden());
    // m_wide starts as false, which equals the narrow result, so without m_arranged the first
    // narrow arrangement would be skipped and the info block and preview would stay outside the
    // grids.
    if (m_arranged && wide == m_wide) {
        return;
    }
    m_arranged = true;
    m_wide = wide;
    const Skin *skin = GetSkinInstance();
    // Only the two widgets that change cells are taken out. removeWidget leaves the widget itself
    // alive and does nothing when it is not in the layout, as on the first pass.
    m_inner->removeWidget(m_info);
    m_outer->removeWidget(m_preview);
    // Stretches of the other arrangement are cleared before this one's are set.
    m_inner->setRowStretch(1, 0);
    m_inner->setRowStretch(2, 0);
    m_inner->setColumnStretch(1, 0);
    m_inner->setColumnStretch(2, 0);
    if (wide) {
        m_inner->setColumnMinimumWidth(0, 283);
        m_inner->setRowMinimumHeight(0, 153);
        // Below the icon in the same column; the empty row 2 takes the spare height and keeps both
        // at the top.
        m_inner->addWidget(m_info, 1, 0);
        m_infoBox->setContentsMargins(25, 0, 0, 0);
        m_inner->setRowStretch(2, 1);
        m_outer->addWidget(m_preview, 0, 1);
        m_outer->setColumnStretch(1, 1);
        m_outer->setColumnStretch(2, 0);
    } else {
        m_inner->setColumnMinimumWidth(0, 182);
        m_inner->setRowMinimumHeight(0, 178);
        // Beside the icon and centred on it; the empty column 2 takes the spare width and keeps
        // the block next to the icon.
        m_inner->addWidget(m_info, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
        m_infoBox->setContentsMargins(0, 0, 0, 0);
        m_inner->setColumnStretch(2, 1);
        m_outer->addWidget(m_preview, 1, 0, 1, 3);
        m_outer->setColumnStretch(1, 0);
        m_outer->setColumnStretch(2, 1);
    }
    // Row 3 holds nothing in either arrangement. It takes the spare height, so the description
    // stays directly under the rows above it.
    m_outer->setRowStretch(3, 1);
    const int titleSize = skin->GetInt(SKIN_MODULE::APP_CENTER, wide ? SKIN_APP_CENTER::CONTENT_TITLE_FONT_SIZE_SMALL
                                                                     : SKIN_APP_CENTER::CONTENT_TITLE_FONT_SIZE);
    m_name->setStyleSheet(
        QStringLiteral("BorvWrapLabel{font-weight: bold; font-size: %1px; color: #505A64}").arg(titleSize));
}

// width() already gives the new size here. Most steps of a drag end at the early return; only one
// that crosses the limit moves widgets.
void AppCntrContentWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateContentLayout();
}
