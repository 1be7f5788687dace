// Gallery section "Camera add wizard": the setup mode and camera interface pages, the server
// page with a failed-over server, a hovered and a chosen row, and the complete page of a plain
// and of a cloud camera (client id and masked secret), with and without the analytics footnote.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/addwizard/CompletePage.h"
#include "apps/camera/batch/CamAddCapTypeSelectPage.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/picker/ServerTable.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvFootnoteLabel.h"

namespace CameraAddWizardSectionFile {

// Lays out pages of the camera add wizard in a grid, without the wizard around them, and puts them
// in their states by calling their slots and setters directly. Cell frames a page under a caption
// and becomes its parent, which is why the pages can be created without one. The server table has
// to be filled before rows are disabled, selected or hovered by number, and the two complete pages
// are fed records parsed from literals.
QWidget *Cell(QWidget *parent, const QString &caption, QWidget *content, const QSize &size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->addWidget(new QLabel(caption, cell));
    content->setParent(cell);
    content->setFixedSize(size);
    column->addWidget(content);
    return cell;
}

Json::Value Record(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

QWidget *CameraAddWizardPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Enough for the selection pages; the complete pages list more and get a height of 520
    // instead.
    const QSize pageSize(700, 300);

    grid->addWidget(Cell(page, QStringLiteral("Setup mode (Quick Setup checked)"),
                         new CamAddModeSelectPage(CAM_WIZARD_SINGLE), pageSize),
                    0, 0);
    auto *capType = new CamAddCapTypeSelectPage;
    capType->GetOnvifButton()->setChecked(true);
    grid->addWidget(Cell(page, QStringLiteral("Camera interface (ONVIF checked)"), capType, pageSize), 0, 1);

    auto *servers = new CamServerSelectPage(CAM_WIZARD_SINGLE);
    ServerTable *table = servers->GetServerTable();
    table->AddRow(QStringLiteral("Local Host"), QStringLiteral("10.0.0.2"), QStringLiteral("CRV-1600"), 0, 0);
    table->AddRow(QStringLiteral("Lobby NVR"), QStringLiteral("192.168.10.31"), QStringLiteral("CRV-920"), 3, 0);
    // Row 2, counting from 0, and the only one whose last argument isn't 0. It is also disabled
    // below, by that row number, so a row inserted above it would shift the target.
    table->AddRow(QStringLiteral("Harbour NVR (failed over)"), QStringLiteral("10.0.4.43"),
                  QStringLiteral("CRV-1600"), 43, 2);
    table->AddRow(QStringLiteral("Quay NVR"), QStringLiteral("10.0.4.44"), QStringLiteral("CRV-920"), 44, 0);
    table->SetRowEnabled(2, false);
    // Stands in for the mouse: row 1 is Lobby NVR and row 3 is Quay NVR. The indexes come from the
    // table's own model, so the rows must already be there.
    table->SlotRowSelected(table->GetModel()->index(1, 1));
    table->SlotRowHovered(table->GetModel()->index(3, 1));
    grid->addWidget(Cell(page, QStringLiteral("Server page: Lobby NVR chosen, Quay NVR hovered, a failed-over server"),
                         servers, pageSize),
                    1, 0);

    auto *plain = new CompletePage;
    // The full mode takes a nested record, with the address and model under detailInfo and the
    // streams in stm_info. The three streams cover a complete one, one with a frame rate of 0 and
    // one with no resolution either.
    plain->SetData(CAM_WIZARD_MODE_FULL, 3,
                   Record(R"({"name": "Yard", "port": 554, "camAudioType": 1,
                              "detailInfo": {"camIP": "192.168.1.20", "camVendor": "Korvix", "camModel": "KX-210",
                                             "camVideoType": "H.264"},
                              "stm_info": [{"resolution": "1920x1080", "fps": 25}, {"resolution": "1280x720", "fps": 0},
                                           {"resolution": "", "fps": 0}]})"));
    grid->addWidget(Cell(page, QStringLiteral("Complete: a camera of a recording server (no footnote)"), plain,
                         QSize(700, 520)),
                    1, 1);
    auto *cloud = new CompletePage;
    // The quick mode's record is flat and uses other keys, such as newName and stream1. For this
    // cloud camera the ip field carries no address but the client id and the secret, separated by
    // a comma.
    cloud->SetData(CAM_WIZARD_MODE_QUICK, 0,
                   Record(R"({"newName": "Porch", "ip": "client-77,long-client-secret", "port": 443,
                              "vendor": "Netatmo", "model": "Welcome", "videoCodec": 3, "audioCodec": 0,
                              "stream1": {"resolution": "1920x1080", "fps": 15}})"));
    // Shown by hand here only; the page of the plain camera leaves its footnote as SetData left
    // it.
    cloud->GetFootnote()->show();
    grid->addWidget(Cell(page, QStringLiteral("Complete: a cloud camera on an analytics server (footnote)"), cloud,
                         QSize(700, 520)),
                    2, 0);
    return page;
}

}  // namespace CameraAddWizardSectionFile

// Only the function's address is stored at static initialization; widgets can't be created before
// the QApplication.
static const GallerySection kCameraAddWizard(QStringLiteral("Camera add wizard"),
                                             &CameraAddWizardSectionFile::CameraAddWizardPage);
