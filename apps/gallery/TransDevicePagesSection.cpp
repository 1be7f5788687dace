// The apps gallery's POS device pages: the connection page with a refused address (TCP), on a
// server without a serial port (serial, its red notice and the refused connection type) and
// for the web API with blank address and port; the display page's preview over a camera's
// snapshot at three transparencies, with pairing off, and with its paired camera gone; the event
// page with plain and regular-expression events, one of which does not compile (marked), and the
// same page after a refused Save (the editor open on it, marked, the status text named); the
// advanced page with the regular-expression note and a refused keep time. Each refused page
// names its first refused field in its title.

#include <QColor>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/transactions/EventConfig/TransEventConfigTable.h"
#include "apps/transactions/EventConfig/TransWizardEventPage.h"
#include "apps/transactions/Wizard/ClearMethodMultiSelectField.h"
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "apps/transactions/Wizard/TransparentSlider.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"

namespace TransDevicePagesSectionFile {

// A titled cell of the section's grid.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *page)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, cell));
    page->setParent(cell);
    layout->addWidget(page);
    layout->addStretch(1);
    return cell;
}

QString Refused(const QString &title, const QString &field)
{
    return field.isEmpty() ? title : QStringLiteral("%1 (refused: %2)").arg(title, field);
}

QWidget *InfoPage(QWidget *parent, const QString &title, int connector, const QString &host, const QString &port)
{
    auto *page = new TransWizardInfoPage(parent);
    page->GetNameEdit()->setText(QStringLiteral("Front till"));
    page->GetConnectorCmb()->SelectByData(connector, -1);
    page->GetHostEdit()->setText(host);
    page->GetPortEdit()->setText(port);
    page->Validate();
    return Cell(parent, Refused(title, page->GetInvalidFieldName()), page);
}

// A camera's picture, as the snapshot loader hands it on.
QImage Snapshot()
{
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 360);
    gradient.setColorAt(0, QColor(40, 90, 140));
    gradient.setColorAt(1, QColor(220, 200, 150));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 60, 40));
    for (int i = 0; i < 6; ++i)
        painter.drawRect(30 + i * 100, 150 + (i % 3) * 30, 60, 180);
    return image;
}

// The host's cameras: 7 normal, 8 disconnected.
void SetCameras()
{
    Json::Value cameras;
    VTRYJson::ParseBounded(R"({"cameras": [
        {"id": 7, "name": "Till camera", "camStatus": 1, "isStatusUnrecognized": false},
        {"id": 8, "name": "Dock camera", "camStatus": 3, "isStatusUnrecognized": false}]})",
                           cameras);
    GlobalStore::GetSrcList()->UpdateCamList(cameras, false);
}

QWidget *DisplayOverSnapshot(QWidget *parent, int transparency)
{
    auto *page = new TransWizardGeneralPage(parent);
    page->InitPairedCamRelatedWidget(0);
    page->GetCameraCmb()->SelectByData(7, -1);
    page->SlotSnapshotLoaded(QString(), Snapshot());
    page->GetSlider()->SetValue(transparency);
    return Cell(parent, QStringLiteral("Display page over the camera's snapshot, transparency %1").arg(transparency),
                page);
}

QWidget *DisplayCameraGone(QWidget *parent)
{
    auto *page = new TransWizardGeneralPage(parent);
    page->InitPairedCamRelatedWidget(0);
    page->SlotUpdatePairedCamList(99);
    page->Validate();
    return Cell(parent, QStringLiteral("Display page: the paired camera was deleted (refused: Camera)"), page);
}

QWidget *DisplayPairingOff(QWidget *parent)
{
    auto *page = new TransWizardGeneralPage(parent);
    page->InitPairedCamRelatedWidget(0);
    page->GetPairCheckBox()->setChecked(false);
    page->GetSlider()->SetValue(40);
    return Cell(parent, QStringLiteral("Display page, pairing off, transparency 40"), page);
}

QWidget *EventPage(QWidget *parent, bool refused)
{
    auto *page = new TransWizardEventPage(parent);
    Json::Value events;
    VTRYJson::ParseBounded(R"([
        {"define_id": 0, "id": 310, "pos_id": 31, "content": "VOID", "is_regular": false},
        {"define_id": 1, "id": 311, "pos_id": 31, "content": "REFUND\\s+[0-9.]+", "is_regular": true},
        {"define_id": 2, "id": 312, "pos_id": 31, "content": "Manager <override> & key", "is_regular": false},
        {"define_id": 3, "id": 313, "pos_id": 31, "content": "TOTAL ([0-9", "is_regular": true},
        {"define_id": 4, "id": 314, "pos_id": 31, "content": "", "is_regular": false}])",
                           events);
    page->GetTable()->SetPosIdOnHost(31);
    page->GetTable()->SetParsingRule(events);
    page->GetTable()->CommitChange();
    if (refused) {
        // A refused Save: the editor opens on the expression, marked, and the status line names it.
        page->ValidateValue();
        return Cell(parent,
                    QStringLiteral("Event page, Save refused; status: %1")
                        .arg(BorvInvalidField::Message(BorvInvalidField::FirstField(page))),
                    page);
    }
    return Cell(parent,
                QStringLiteral("Event page: plain and regular-expression events, User Define 4 does not compile"),
                page);
}

QWidget *AdvancedPage(QWidget *parent)
{
    auto *advanced = new TransWizardAdvancedPage(parent);
    advanced->GetOmitField()->SetMode(QList<int>{1});
    advanced->SlotUpdateNote(TransParsingRule(QStringLiteral(
        R"({"begin":{"pattern":"^START","match_type":2},"complete":{"pattern":"END","match_type":1},)"
        R"("cancel":{"pattern":"VOID","match_type":1},"text_rule":[]})")));
    advanced->GetKeepEdit()->setText(QStringLiteral("0"));
    advanced->Validate();
    return Cell(parent,
                Refused(QStringLiteral("Advanced page: a regular-expression marker omitted, keep time 0"),
                        advanced->GetInvalidFieldName()),
                advanced);
}

QWidget *DevicePages(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetCameras();
    auto *content = new QWidget(parent);
    auto *grid = new QGridLayout(content);
    grid->setHorizontalSpacing(24);
    grid->addWidget(InfoPage(content, QStringLiteral("Connection page: TCP with a refused address"),
                             POS_CONNECTOR_TCP, QStringLiteral("127.0.0.1"), QStringLiteral("9100")),
                    0, 0);
    // The gallery's host has no model, so no serial port.
    grid->addWidget(InfoPage(content, QStringLiteral("Connection page: serial on a server without a serial port"),
                             POS_CONNECTOR_SERIAL, QString(), QString()),
                    0, 1);
    grid->addWidget(InfoPage(content, QStringLiteral("Connection page: web API, address and port left blank"),
                             POS_CONNECTOR_WEBAPI, QString(), QString()),
                    1, 0);
    grid->addWidget(AdvancedPage(content), 1, 1);
    grid->addWidget(DisplayOverSnapshot(content, 100), 2, 0);
    grid->addWidget(DisplayOverSnapshot(content, 50), 2, 1);
    grid->addWidget(DisplayOverSnapshot(content, 0), 3, 0);
    grid->addWidget(DisplayPairingOff(content), 3, 1);
    grid->addWidget(DisplayCameraGone(content), 4, 0);
    grid->addWidget(EventPage(content, false), 4, 1);
    grid->addWidget(EventPage(content, true), 5, 1);
    grid->setRowStretch(6, 1);
    return content;
}

}  // namespace TransDevicePagesSectionFile

static const GallerySection kTransDevicePages(QStringLiteral("POS device pages"),
                                              &TransDevicePagesSectionFile::DevicePages);
