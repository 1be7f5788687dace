// The apps gallery's POS device pages: the connection page with a refused address (TCP), on a
// server without a serial port (serial, its red notice and the refused connection type) and
// for the web API with blank address and port; the display page's preview at two transparencies
// with pairing off; the advanced page with the regular-expression note and a refused keep time.

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "GallerySection.h"
#include "apps/transactions/Wizard/ClearMethodMultiSelectField.h"
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "apps/transactions/Wizard/TransparentSlider.h"
#include "store/GlobalStore.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvMultiSelectField.h"

namespace TransDevicePagesSectionFile {

void AddTitled(QVBoxLayout *column, const QString &title, QWidget *page)
{
    column->addWidget(new QLabel(title, column->parentWidget()));
    column->addWidget(page);
}

TransWizardInfoPage *InfoPage(QWidget *parent, int connector, const QString &host, const QString &port)
{
    auto *page = new TransWizardInfoPage(parent);
    page->GetNameEdit()->setText(QStringLiteral("Front till"));
    page->GetConnectorCmb()->SelectByData(connector, -1);
    page->GetHostEdit()->setText(host);
    page->GetPortEdit()->setText(port);
    page->Validate();
    return page;
}

QWidget *DevicePages(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    AddTitled(column, QStringLiteral("Connection page: TCP with a refused address"),
              InfoPage(content, POS_CONNECTOR_TCP, QStringLiteral("127.0.0.1"), QStringLiteral("9100")));
    // The gallery's host has no model, so no serial port.
    AddTitled(column, QStringLiteral("Connection page: serial on a server without a serial port"),
              InfoPage(content, POS_CONNECTOR_SERIAL, QString(), QString()));
    AddTitled(column, QStringLiteral("Connection page: web API, address and port left blank"),
              InfoPage(content, POS_CONNECTOR_WEBAPI, QString(), QString()));
    for (int transparency : {100, 40}) {
        auto *display = new TransWizardGeneralPage(content);
        display->GetPairCheckBox()->setChecked(false);
        display->GetSlider()->SetValue(transparency);
        AddTitled(column, QStringLiteral("Display page, pairing off, transparency %1").arg(transparency), display);
    }
    auto *advanced = new TransWizardAdvancedPage(content);
    advanced->GetOmitField()->SetMode(QList<int>{1});
    advanced->SlotUpdateNote(TransParsingRule(QStringLiteral(
        R"({"begin":{"pattern":"^START","match_type":2},"complete":{"pattern":"END","match_type":1},)"
        R"("cancel":{"pattern":"VOID","match_type":1},"text_rule":[]})")));
    advanced->GetKeepEdit()->setText(QStringLiteral("0"));
    advanced->Validate();
    AddTitled(column, QStringLiteral("Advanced page: a regular-expression marker omitted, keep time 0"), advanced);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace TransDevicePagesSectionFile

static const GallerySection kTransDevicePages(QStringLiteral("POS device pages"),
                                              &TransDevicePagesSectionFile::DevicePages);
