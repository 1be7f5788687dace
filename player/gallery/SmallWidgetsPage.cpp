/*
 * Shows two small player widgets in two titled group boxes stacked on one page. Strip builds an
 * indicator panel over a dark rectangle and feeds it the rendering signal by hand, from a hidden
 * video widget. Confirmation builds a recording window from an invented camera list. Both return a
 * cell with its caption below, which the page places in a row or a grid, and Qt's parent chain
 * owns everything.
 */
#include "player/gallery/SmallWidgetsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "player/BorvVideoOutWidget.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/GpuIndicator.h"

namespace SmallWidgetsPageFile {

// A dark stand-in for a player's on-screen display with an indicator strip in its corner: a
// plain indicator at the right, then the GPU mark (rendering on the GPU; shown or not by the
// user's choice).
QWidget *Strip(QWidget *parent, bool display, bool small, const QString &caption)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *osd = new QWidget(cell);
    // The object name limits the style rule to this widget; a plain QWidget rule would also reach
    // the panel and the other descendants.
    osd->setObjectName(QStringLiteral("GalleryOsd"));
    osd->setStyleSheet(QStringLiteral("QWidget#GalleryOsd { background: #25282B; }"));
    osd->setAttribute(Qt::WA_StyledBackground);
    osd->setFixedSize(320, 120);
    auto *video = new BorvVideoOutWidget(osd);
    // The video widget is there only as the sender of the signal that the GPU mark is built with,
    // so it stays out of sight.
    video->hide();
    auto *panel = new BorvOsdIndicatorPanel(osd);
    // The same flag picks the panel's item size, the plain indicator's size and the GPU mark's
    // size; the three have to agree.
    panel->SetOsdItemSize(small ? OSD_ITEM_SIZE_A : OSD_ITEM_SIZE_B);
    auto *alert = new QLabel(QStringLiteral("!"), panel);
    alert->setAlignment(Qt::AlignCenter);
    alert->setFixedSize(small ? QSize(24, 24) : QSize(32, 32));
    alert->setStyleSheet(QStringLiteral("QLabel { background: #FA4B4B; color: #FFFFFF; border-radius: 4px; }"));
    // Added before the GPU mark, which gives it the place at the right.
    panel->AddIndicator(alert);
    auto *gpu = new GpuIndicator(panel, video);
    gpu->SetDisplay(display);
    gpu->SetSmallSize(small);
    panel->AddIndicator(gpu);
    // A signal reaches only connections that exist when it is emitted, so this comes after the
    // mark is constructed.
    emit video->SigUseHwRender(true);
    // Laid out last, once both indicators and the rendering state are set.
    panel->Reposition();
    column->addWidget(osd);
    column->addWidget(new QLabel(caption, cell));
    return cell;
}

QWidget *Confirmation(QWidget *parent, ManualRecordConfirmWindow::TYPE type, int cameras, const QString &caption)
{
    QList<BorvDevInfo> list;
    // With three cameras this gives ids 1 to 3, the names Lobby, Camera 2 and Camera 3, and hosts
    // ending in 10, 11 and 12.
    for (int i = 0; i < cameras; ++i) {
        BorvDevInfo camera;
        camera.id = i + 1;
        camera.name = i == 0 ? QStringLiteral("Lobby") : QStringLiteral("Camera %1").arg(i + 1);
        camera.host = QStringLiteral("192.0.2.%1").arg(i + 10);
        list.append(camera);
    }
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *window = new ManualRecordConfirmWindow(type, list);
    // Drawn in place: a base window is otherwise a child of the main dialog, hidden until shown.
    window->setParent(cell);
    window->show();
    // The type selector keeps the border off the labels and buttons inside the window.
    window->setStyleSheet(QStringLiteral("ManualRecordConfirmWindow { border: 1px solid #D4D8DB; }"));
    column->addWidget(window);
    column->addWidget(new QLabel(caption, cell));
    return cell;
}

QGroupBox *Section(QWidget *parent, const QString &title)
{
    // The box comes without a layout; the caller installs a row or a grid on it.
    return new QGroupBox(title, parent);
}

}  // namespace SmallWidgetsPageFile

QWidget *MakeSmallWidgetsPage()
{
    using namespace SmallWidgetsPageFile;
    auto *page = new QWidget();
    auto *rows = new QVBoxLayout(page);

    QGroupBox *strips = Section(page, QStringLiteral("Indicator strip with the GPU mark"));
    auto *stripRow = new QHBoxLayout(strips);
    stripRow->addWidget(Strip(strips, true, false, QStringLiteral("GPU mark shown, normal OSD")));
    stripRow->addWidget(Strip(strips, true, true, QStringLiteral("GPU mark shown, small OSD")));
    stripRow->addWidget(Strip(strips, false, false, QStringLiteral("GPU mark not wanted: 0 x 0")));
    // The stretch takes the spare width, so the strips keep together at the left.
    stripRow->addStretch();
    rows->addWidget(strips);

    QGroupBox *windows = Section(page, QStringLiteral("Manual recording confirmation"));
    auto *grid = new QGridLayout(windows);
    grid->addWidget(Confirmation(windows, ManualRecordConfirmWindow::TYPE_PREVIEW, 1,
                                 QStringLiteral("Type 0: closing a preview window")), 0, 0);
    grid->addWidget(Confirmation(windows, ManualRecordConfirmWindow::TYPE_LIVEVIEW, 3,
                                 QStringLiteral("Type 1: closing the live view or changing its layout")), 0, 1);
    grid->addWidget(Confirmation(windows, ManualRecordConfirmWindow::TYPE_SIGN_IN, 1,
                                 QStringLiteral("Type 2: after sign-in, one camera")), 1, 0);
    grid->addWidget(Confirmation(windows, ManualRecordConfirmWindow::TYPE_SIGN_IN, 3,
                                 QStringLiteral("Type 2: after sign-in, three cameras (the count opens their list)")), 1, 1);
    rows->addWidget(windows);
    rows->addStretch();
    return page;
}
