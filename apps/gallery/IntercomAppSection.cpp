// The apps gallery's intercom parts: the call log's button bar without and with an applied
// filter (the condition chip and the filtered menu texts), the archive settings page, and the
// intercom settings page with notifications on and off (no server).

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/intercom/IntercomFilter.h"
#include "apps/camera/editor/intercom/IntercomLogWidget.h"
#include "apps/intercom/IntercomArchWidget.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace IntercomAppSectionFile {

// Builds the intercom widgets with hand-fed data and lays them out in one grid under captions. The
// filtered log has to wait for its controls, so a timer watches for them and applies the filter
// once they exist, while the settings page is filled straight away because its InitUi is called
// directly. The static object at the end hands the page function to the gallery under its title.
// Apart from the widgets themselves no state is shared, and the parent passed in owns the whole
// tree.
IntercomLogWidget *GalleryLog(QWidget *parent, bool filtered)
{
    auto *log = new IntercomLogWidget(parent);
    log->setFixedSize(700, 260);
    if (!filtered) {
        return log;
    }
    // The controls exist from the first show on.
    auto *poll = new QTimer(log);
    poll->start(20);
    // The log is the context object and the timer's parent, so destroying it ends both the
    // connection and the polling. A tick that finds no filter yet returns and leaves the next one,
    // 20 ms later, to try again.
    QObject::connect(poll, &QTimer::timeout, log, [log, poll] {
        IntercomFilter *filter = log->GetFilter();
        if (!filter) {
            return;
        }
        // Stopped before the filter is touched, so the steps below run once.
        poll->stop();
        filter->GetFilterCheckbox(filter->GetEventField())->setChecked(true);
        // The choice is set before SlotUpdateCommittedParams, and the condition buttons are made
        // after it. The final RetranslateUi refreshes the texts with the filter in place.
        filter->GetEventField()->setCurrentIndex(1);
        filter->SlotUpdateCommittedParams();
        log->GetConditionBar()->show();
        filter->SetConditionButtons(log->GetConditionBar());
        log->RetranslateUi();
    });
    return log;
}

IntercomEdit *GallerySettings(QWidget *parent, bool notify)
{
    auto *page = new IntercomEdit(nullptr);
    page->setParent(parent);
    page->setFixedSize(700, 420);
    // InitUi comes before the GetEditor calls below, whose results are used without a null check.
    page->InitUi();
    AudioPatternData bell;
    bell.id = 4;
    bell.name = bell.displayName = QStringLiteral("Bell");
    bell.length = 5;
    page->SlotAudioPatternListed(QString(), {bell});
    for (CAMERA_EDITOR_IDX idx : {EDITOR_IDX_DOOR_LOCK, EDITOR_IDX_DOORBELL, EDITOR_IDX_REX_BUTTON}) {
        auto *box = qobject_cast<BorvComboBox *>(page->GetEditor(idx));
        box->addItem(QStringLiteral("Output 1"), 1);
        box->addItem(QStringLiteral("Output 2"), 2);
    }
    qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_ACCESS_DURATION))->setText(QStringLiteral("7"));
    qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_CALLING_DURATION))->setText(QStringLiteral("30"));
    auto *check = qobject_cast<BorvCheckBox *>(page->GetEditor(EDITOR_IDX_CALLING_NOTIFY));
    // A Qt check box emits toggled only when its state changes. Checking it first makes the notify
    // == false case a real change from on to off, even if the box started unchecked; with notify
    // == true the second call changes nothing.
    check->setChecked(true);
    check->setChecked(notify);
    return page;
}

QWidget *IntercomParts(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Captions sit on even rows with their widget on the row beneath.
    grid->addWidget(new QLabel(QStringLiteral("Log, no filter"), page), 0, 0);
    grid->addWidget(GalleryLog(page, false), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Log, doorbell filter applied"), page), 0, 1);
    grid->addWidget(GalleryLog(page, true), 1, 1);
    auto *arch = new IntercomArchWidget(page);
    arch->setFixedSize(700, 300);
    grid->addWidget(new QLabel(QStringLiteral("Archive settings"), page), 2, 0);
    grid->addWidget(arch, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Intercom settings, notifications on"), page), 4, 0);
    grid->addWidget(GallerySettings(page, true), 5, 0);
    grid->addWidget(new QLabel(QStringLiteral("Intercom settings, notifications off"), page), 4, 1);
    grid->addWidget(GallerySettings(page, false), 5, 1);
    return page;
}

}  // namespace IntercomAppSectionFile

// Constructed during static initialization, so it is given a function pointer and no widget is
// created at that point.
static const GallerySection kIntercomParts(QStringLiteral("Intercom"), &IntercomAppSectionFile::IntercomParts);
