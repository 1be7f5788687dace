// Gallery section "Timeline controls": the timeline's recording-mode field (every mode, a few
// modes) and event field (all clips, events only), one of each with its menu open, and the image
// enhancement window of a timeline cell.

#include <QGridLayout>
#include <QLabel>

#include "GallerySection.h"
#include "apps/timeline/FilterRecEAField.h"
#include "apps/timeline/FilterRecModeField.h"
#include "player/TimelineImgEnhanceWidget.h"
#include "skin/Skin.h"
#include "widget/menu/BorvContextMenu.h"

namespace TimelineControlsSectionFile {

QWidget *TimelineControlsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(16);
    const int width = GetSkinInstance()->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W);
    int row = 0;
    auto add = [&](const char *caption, QWidget *field) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row, 0);
        field->setFixedWidth(width);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        ++row;
    };
    add("Recording modes, all", new FilterRecModeField(page));
    auto *some = new FilterRecModeField(page);
    some->SetSelectedActionList({1, 2});
    add("Recording modes, continuous and motion", some);
    add("Events, all clips", new FilterRecEAField(page));
    auto *events = new FilterRecEAField(page);
    events->SetSelectedActionList({FilterRecEAField::FILTER_EVENTS_ONLY});
    events->UpdateText();
    add("Events, events only", events);
    auto *openModes = new FilterRecModeField(page);
    add("Recording modes, menu open", openModes);
    auto *openEvents = new FilterRecEAField(page);
    add("Events, menu open", openEvents);

    auto *enhance = new TimelineImgEnhanceWidget(nullptr);
    enhance->setParent(page, Qt::Widget);
    enhance->SetCamName(QStringLiteral("Loading Dock"));
    enhance->RetranslateUi();
    enhance->SetBrightnessSlider(2);
    enhance->SetSharpnessSlider(-1);
    grid->addWidget(new QLabel(QStringLiteral("Image enhancement"), page), 0, 2);
    grid->addWidget(enhance, 1, 2, row, 1, Qt::AlignTop);
    enhance->setVisible(true);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(6, 1);
    // The two menus as they draw (in the client they float over the main dialog, beside their
    // field); rendered into the page here.
    int column = 4;
    for (BorvMenuField *field : {static_cast<BorvMenuField *>(openModes), static_cast<BorvMenuField *>(openEvents)}) {
        BorvContextMenu *menu = field->GetMenu();
        menu->ensurePolished();
        menu->AdjustMenuSize();
        menu->adjustSize();
        auto *picture = new QLabel(page);
        picture->setPixmap(menu->grab());
        grid->addWidget(picture, 1, column++, row, 1, Qt::AlignTop);
    }
    return page;
}

}  // namespace TimelineControlsSectionFile

static const GallerySection kTimelineControls(QStringLiteral("Timeline controls"),
                                              &TimelineControlsSectionFile::TimelineControlsPage);
