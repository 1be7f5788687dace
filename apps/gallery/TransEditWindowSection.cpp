// The apps gallery's POS device editor: the window on a TCP device (its Information tab), on a
// serial device (its Data Definition tab), on a web-API device (four tabs, no Data Definition),
// and after a refused Save with the port out of range, the field named in the status line.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"

namespace TransEditWindowSectionFile {

const QSize kWindowSize(850, 620);

Json::Value Device(int id, const char *name, int connector)
{
    Json::Value device;
    VTRYJson::Parse(R"({"crv_id": 0, "enable": true, "status": 0, "host": "10.0.0.21", "port": 9100,
        "trans_source": 0, "baudrate": 9600, "databits": 8, "stopbits": 1, "paritycheck": 0, "flowcontrol": 0,
        "encoding": "UTF-8", "pairedcam_enable": false, "pairedcam_id": 0, "pairedcam_stream": 1,
        "osd_enable": true, "osd_position": 0, "osd_textalign": 0, "osd_fontsize": 14, "osd_fontstyle": 1,
        "osd_fontcolor": "#00FF00", "osd_bg_color": "#000000", "osd_bg_trans": 40, "osd_keep_seconds": 10,
        "osd_clear_trigger": 0, "osd_clear_trigger_text": "", "omit_segments": "0",
        "pos_parsing_rule": {"begin": {"pattern": "\u0002", "match_type": 1},
                             "complete": {"pattern": "TOTAL", "match_type": 1},
                             "cancel": {"pattern": "VOID", "match_type": 1},
                             "text_rule": [{"type": 0, "find": "\r\n", "replacement": ""}]}})",
                    device);
    device["id"] = id;
    device["name"] = name;
    device["connector"] = connector;
    if (connector == POS_CONNECTOR_WEBAPI)
        device["port"] = 0;
    return device;
}

TransEditWindow *Editor(QWidget *parent, QStandardItemModel *model, const Json::Value &device)
{
    model->appendRow(TransListPage::CreateStandItem(device));
    auto *window = new TransEditWindow(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(parent);
    window->setWindowFlags(Qt::Widget);
    window->InitItem(model->index(model->rowCount() - 1, 0));
    // Shown settled, as a few frames after opening: the client builds the later pages over the
    // turns after the window shows, and the window takes the height they need.
    window->GetDefinitionPage();
    window->GetGeneralPage();
    window->GetEventPage();
    window->GetAdvancedPage();
    window->show();
    return window;
}

void Add(QGridLayout *grid, int row, int column, const QString &title, QWidget *window)
{
    auto *cell = new QWidget(grid->parentWidget());
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(title, cell));
    layout->addWidget(window);
    window->setMinimumSize(kWindowSize.expandedTo(window->minimumSize()));
    grid->addWidget(cell, row, column);
}

QWidget *Editors(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // Made in place: moving windows with their style into another parent afterwards restyles
    // them all again.
    auto *content = new QWidget(parent);
    auto *model = new QStandardItemModel(content);
    auto *grid = new QGridLayout(content);

    Add(grid, 0, 0, QStringLiteral("TCP device, Information"),
        Editor(content, model, Device(31, "Front till", POS_CONNECTOR_TCP)));
    TransEditWindow *serial = Editor(content, model, Device(32, "Back till", POS_CONNECTOR_SERIAL));
    serial->GetTabs()->setCurrentIndex(1);
    Add(grid, 0, 1, QStringLiteral("Serial device, Data Definition"), serial);
    Add(grid, 1, 0, QStringLiteral("Web-API device: no Data Definition tab"),
        Editor(content, model, Device(62, "Kiosk", POS_CONNECTOR_WEBAPI)));
    TransEditWindow *refused = Editor(content, model, Device(33, "Bar till", POS_CONNECTOR_TCP));
    refused->GetInfoPage()->GetPortEdit()->setText(QStringLiteral("70000"));
    refused->SlotSave();
    Add(grid, 1, 1, QStringLiteral("Save refused: port out of range, named"), refused);
    return content;
}

}  // namespace TransEditWindowSectionFile

static const GallerySection kTransEditWindow(QStringLiteral("POS device editor"),
                                             &TransEditWindowSectionFile::Editors);
