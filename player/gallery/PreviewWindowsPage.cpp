/*
 * Fills a grid with four captioned preview windows, each forced into one state by direct calls. A
 * clock that starts no timer is handed to the preview widget class first; each window is then
 * created without a parent, given its parameters through Init, retranslated, put into its state
 * and passed to Cell. Cell reparents the window, so the returned page owns it through Qt's parent
 * chain.
 */
#include "player/gallery/PreviewWindowsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "player/BorvPlayer.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "player/preview/PreviewPatrolClock.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/view/BorvLiveviewView.h"

namespace PreviewWindowsPageFile {

// The gallery's tour never moves a camera: its timer is never started.
class StillClock : public PreviewPatrolClock
{
public:
    // Reports a timer id of 1 although no timer runs, so Kill has nothing to stop.
    int Start(QObject *, int) override { return 1; }
    void Kill(QObject *, int) override {}
};

QWidget *Cell(QWidget *parent, PreviewPlayerWidget *window, const QString &caption)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    // Drawn in place: an app window is otherwise a child of the main dialog, hidden until shown.
    window->setParent(cell);
    window->resize(window->minimumSize());
    // Pins the window to its own minimum size, so spare room in the grid cannot stretch it.
    window->setFixedSize(window->minimumSize());
    window->show();
    column->addWidget(window);
    column->addWidget(new QLabel(caption, cell));
    return cell;
}

PreviewPlayerParam Patrol()
{
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_PATROL;
    param.camIdOnHost = 2;
    param.name = QStringLiteral("Parking Lot");
    param.isPatrol = true;
    param.patrol.name = QStringLiteral("Round");
    param.patrol.stayTime = 8;
    // Three stops at positions 1, 2 and 3; the other preset fields keep their defaults.
    for (int position : {1, 2, 3}) {
        PtzPresetInfo preset;
        preset.position = position;
        param.patrol.presets.append(preset);
    }
    return param;
}

}  // namespace PreviewWindowsPageFile

using namespace PreviewWindowsPageFile;

QWidget *MakePreviewWindowsPage()
{
    // Static because the widget class, not one window, receives the pointer: it has to outlive
    // this call. It is installed before the button below is checked.
    static StillClock clock;
    PreviewPlayerWidget::SetPatrolClock(&clock);
    auto *page = new QWidget();
    auto *grid = new QGridLayout(page);

    auto *stopped = new PreviewPlayerWidget(0, nullptr);
    stopped->Init(Patrol());
    stopped->RetranslateUi();
    grid->addWidget(Cell(page, stopped, QStringLiteral("Patrol preview: tour stopped (start button)")), 0, 0);

    auto *touring = new PreviewPlayerWidget(0, nullptr);
    touring->Init(Patrol());
    touring->RetranslateUi();
    // setChecked() emits toggled() but not clicked(), unlike a press by the user.
    touring->GetPatrolButton()->setChecked(true);
    grid->addWidget(Cell(page, touring, QStringLiteral("Patrol preview: touring (stop button)")), 0, 1);

    PreviewPlayerParam camera;
    camera.camIdOnHost = 1;
    camera.name = QStringLiteral("Lobby");
    auto *failed = new PreviewPlayerWidget(0, nullptr);
    failed->Init(camera);
    failed->RetranslateUi();
    failed->GetView()->SetInfoBarTitle(camera.name, QString());
    failed->GetView()->GetPlayer()->ShowMask(MASK_CAM_DISCONNECTED);
    grid->addWidget(Cell(page, failed, QStringLiteral("Camera preview: the camera record could not be read")), 1, 0);

    // The copy keeps camera id 1; only the type and the name differ.
    PreviewPlayerParam alert = camera;
    alert.type = PREVIEW_PLAYER_IOMODULE_ALERT;
    alert.name = QStringLiteral("Lobby IO");
    auto *alerting = new AlertPreviewPlayerWidget(0, nullptr);
    alerting->Init(alert);
    alerting->RetranslateUi();
    alerting->GetView()->GetPlayer()->ShowMask(MASK_LOADING);
    grid->addWidget(Cell(page, alerting, QStringLiteral("Alert preview of an I/O module input, loading")), 1, 1);
    return page;
}
