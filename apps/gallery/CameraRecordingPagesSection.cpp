// Gallery sections "Camera recording pages" and "Camera recording events". The pages: the
// recording settings page with an invalid keep-size field (above the chosen share's quota) and a
// folder name in use, its estimate running, done (the usage per day shown) and failed (the
// failure's message box); the advanced recording page with its hints (the disable hint and the
// truncate hint for the chosen interval). The events: the record profile page's event menu with
// every event chosen, with some chosen, with the intercom entries and the camera's application
// entries, beside the record profile page switched to events.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/cgi/SpaceEstimater.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordEventMenu.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

namespace CameraRecordingPagesSectionFile {

// Base page that the four recording cells start from: valid times, 30 keep days, a folder name, a
// prefix and two shares. It gets no owning editor, so its values come from here. Callers pick a
// share by position, 0 for /volume1/wardex and 1 for /volume2/archive, so the order of the two
// addItem calls matters to them.
RecordEdit *RecordPage(QWidget *parent)
{
    auto *page = new RecordEdit(static_cast<AbstractCameraEdit *>(nullptr), parent);
    page->InitUI();
    page->setFixedSize(560, 520);
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->setText(QStringLiteral("5"));
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_POSTRECORD_TIME)->setText(QStringLiteral("10"));
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_KEEP_DAYS)->setText(QStringLiteral("30"));
    page->GetEditor<BorvCheckBox>(EDITOR_IDX_KEEP_DAYS_ENABLE)->setChecked(true);
    auto *share = page->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    share->addItem(QStringLiteral("wardex (Volume 1)"), QStringLiteral("/volume1/wardex"));
    share->addItem(QStringLiteral("archive (Volume 2)"), QStringLiteral("/volume2/archive"));
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->setText(QStringLiteral("Front Gate"));
    page->GetEditor<BorvLineEdit>(EDITOR_IDX_RECORD_PREFIX)->setText(QStringLiteral("gate"));
    page->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_PREFIX_ENABLE)->setChecked(true);
    return page;
}

// Lays out titled cells in two columns, the title on an even grid row and its page on the odd row
// below. Each state is reached by calling the page's own slots and callbacks directly, so no cell
// waits for a server.
QWidget *PagesPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *content = new QWidget(scroll);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(16);

    // Invalid entries: no share chosen for the size limit, a folder name another camera uses.
    RecordEdit *invalid = RecordPage(content);
    invalid->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(-1);
    invalid->GetEditor<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE)->setText(QStringLiteral("150"));
    invalid->GetEditor<BorvCheckBox>(EDITOR_IDX_KEEP_SIZE_ENABLE)->setChecked(true);
    // A share has to be selected while the folder name is checked, because the names in use are
    // full paths that begin with the share's path.
    invalid->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(0);
    // Equals the data of share 0 joined with the folder name from RecordPage: /volume1/wardex, a
    // slash, then Front Gate.
    invalid->SetFolderNamesInUse({QStringLiteral("/volume1/wardex/Front Gate")});
    invalid->GetEditor<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE)->setChecked(true);
    invalid->GetEditor<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->Validate();
    // The share is cleared again only after the folder name was validated. The two checks thus see
    // different selections: the folder check runs with share 0, the size check with none. Swapping
    // them would change which marks appear.
    invalid->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(-1);
    invalid->SlotValidateRotateBySpace();
    grid->addWidget(new QLabel(QStringLiteral("Invalid size limit and folder name"), content), 0, 0);
    grid->addWidget(invalid, 1, 0);

    RecordEdit *running = RecordPage(content);
    running->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(0);
    // Only the step before an estimate is run. No reply is delivered to this page afterwards, so
    // it stays in the running state.
    running->SlotBeforeEstimate();
    running->GetEditor<QWidget>(EDITOR_IDX_ESTIMATE_SPACE)->setEnabled(false);
    grid->addWidget(new QLabel(QStringLiteral("Estimate running"), content), 0, 1);
    grid->addWidget(running, 1, 1);

    RecordEdit *done = RecordPage(content);
    done->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(1);
    // Stands in for the server's answer and goes straight to the estimater's callback. The code
    // that follows a real request therefore fills the page: result 0 with a usage figure here,
    // result 6 without one in the failed cell.
    Json::Value reply(Json::objectValue);
    reply["result"] = 0;
    reply["evalValue"] = "12428";
    done->GetSpaceEstimater()->EstimateCgiCallback(true, reply, Json::Value(), {});
    grid->addWidget(new QLabel(QStringLiteral("Estimate done"), content), 2, 0);
    grid->addWidget(done, 3, 0);

    RecordEdit *failed = RecordPage(content);
    failed->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(0);
    grid->addWidget(new QLabel(QStringLiteral("Estimate failed (its message box)"), content), 2, 1);
    grid->addWidget(failed, 3, 1);
    // Delayed by half a second so that the message box comes up after the page is built, not
    // during construction. The page is also the timer's context object: if it is destroyed first,
    // the lambda is not run and its captured pointer is never used.
    QTimer::singleShot(500, failed, [failed]() {
        Json::Value refused(Json::objectValue);
        refused["result"] = 6;
        failed->GetSpaceEstimater()->EstimateCgiCallback(true, refused, Json::Value(), {});
    });

    auto *advanced = new RecAdvEdit(content);
    advanced->InitUi();
    advanced->setFixedSize(560, 420);
    auto *truncate = advanced->GetEditor(EDITOR_IDX_RECORD_INTERVAL);
    if (auto *box = qobject_cast<BorvComboBox *>(truncate)) {
        box->addItems({QStringLiteral("5"), QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("60")});
        // Selects 30, the third interval. This has to precede the reading of the tooltips below,
        // since the truncate hint depends on the chosen interval.
        box->setCurrentIndex(2);
    }
    grid->addWidget(new QLabel(QStringLiteral("Advanced page; its hints:"), content), 4, 0);
    grid->addWidget(advanced, 5, 0);
    auto *hints = new QLabel(content);
    hints->setWordWrap(true);
    hints->setFixedWidth(520);
    // Copies the tooltips as they are now; the label does not follow a later change of the
    // interval.
    hints->setText(advanced->GetDisableInfoIcon()->toolTip() + QStringLiteral("<br><br>") +
                   advanced->GetTruncateInfoIcon()->toolTip());
    grid->addWidget(hints, 5, 1, Qt::AlignTop);

    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Three event applications for the camera menu, the later two copied from the first so that they
// keep asEvent set. The idx values 0, 3 and 17 decide which character of the event string belongs
// to each; see the string built in EventsPage.
QList<AcapAppInfo> Apps()
{
    AcapAppInfo vmd;
    vmd.idx = 0;
    vmd.application = QStringLiteral("VMD4");
    vmd.asEvent = true;
    AcapAppInfo loitering = vmd;
    loitering.idx = 3;
    loitering.application = QStringLiteral("Loitering Guard");
    AcapAppInfo beyond = vmd;
    beyond.idx = 17;
    beyond.application = QStringLiteral("Beyond the text");
    return {vmd, loitering, beyond};
}

// Adds a title and a menu button as one pair of grid rows. Row 3, for example, takes grid rows 6
// and 7, so grid row 8 is the first free one, which EventsPage stretches.
BorvTriggerButton *Trigger(QWidget *parent, QGridLayout *grid, int row, const QString &title)
{
    grid->addWidget(new QLabel(title, parent), row * 2, 0);
    auto *button = new BorvTriggerButton(parent);
    button->setFixedWidth(300);
    grid->addWidget(button, row * 2 + 1, 0, Qt::AlignTop);
    return button;
}

// Puts four event menus on the left, each attached to its own trigger button, and the record
// profile page on the right. The menus differ only in the string imported and in the application
// list they are given.
QWidget *EventsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    auto *left = new QWidget(page);
    auto *grid = new QGridLayout(left);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setVerticalSpacing(6);
    // Nothing is imported, so the button shows the menu's initial choice. The object is needed
    // only for its effect on the button.
    auto *all = new RecordEventMenu(Trigger(left, grid, 0, QStringLiteral("All events")), {}, QString());
    Q_UNUSED(all);
    auto *some = new RecordEventMenu(Trigger(left, grid, 1, QStringLiteral("Some events")), {}, QString());
    // One character per event, counted from 0: here positions 0, 2 and 3 are chosen and position 1
    // is not.
    some->ImportString(QStringLiteral("1011"));
    auto *intercom = new RecordEventMenu(Trigger(left, grid, 2, QStringLiteral("Intercom events")), {}, QString());
    // The ones stand at positions 16, 17 and 21, which reach the intercom entries.
    intercom->ImportString(QStringLiteral("00000000000000001100010000"));
    auto *apps = new RecordEventMenu(Trigger(left, grid, 3, QStringLiteral("Camera applications (index 17 left out)")),
                                     Apps(), QStringLiteral("AXIS"));
    // Application entries start at position 64, offset by idx: 64 + 0 is VMD4 and 64 + 3 = 67 is
    // Loitering Guard. With 80 characters the last position is 79, so idx 17, at 81, lies past the
    // end.
    QString text(80, QLatin1Char('0'));
    text[64] = QLatin1Char('1');
    text[67] = QLatin1Char('1');
    apps->ImportString(text);
    grid->setRowStretch(8, 1);
    row->addWidget(left, 0, Qt::AlignTop);

    // The record profile page with its menu open below the button.
    auto *profile = new RecordProfileEdit(page);
    profile->InitUi();
    profile->setFixedSize(560, 560);
    row->addWidget(profile, 0, Qt::AlignTop);
    row->addStretch(1);
    // Switches the page to recording by events before its event menu is filled.
    if (auto *radio = qobject_cast<QAbstractButton *>(profile->GetEditor(EDITOR_IDX_ADVANCE_RECORD_ENABLE)))
        radio->setChecked(true);
    if (auto *menu = qobject_cast<RecordEventMenu *>(profile->GetEditor(EDITOR_IDX_ADVANCE_RECORD_EVENT)))
        menu->ImportString(QStringLiteral("1001"));
    return page;
}

}  // namespace CameraRecordingPagesSectionFile

// Built during static initialization, before main. The page function is only handed over by
// address here, not called.
static const GallerySection kCameraRecordingPages(QStringLiteral("Camera recording pages"),
                                                  &CameraRecordingPagesSectionFile::PagesPage);
static const GallerySection kCameraRecordingEvents(QStringLiteral("Camera recording events"),
                                                   &CameraRecordingPagesSectionFile::EventsPage);
