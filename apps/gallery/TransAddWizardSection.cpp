// The apps gallery's POS device add wizard: its four steps as they stand once filled (no server
// answers in the gallery): the server step with a recording server chosen, the information step
// with a name the server already has refused, the data definition step with a parsing rule, the
// display step with pairing off; and the question asked for a recording server whose
// Transactions add-on is off. Two sections: the first steps with the question, the later steps.

#include <QStandardItemModel>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "GallerySection.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/transactions/Wizard/DefinePage.h"
#include "apps/transactions/Wizard/DeviceInfoPage.h"
#include "apps/transactions/Wizard/GeneralPage.h"
#include "apps/transactions/Wizard/ServerSelectPage.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

namespace TransAddWizardSectionFile {

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
    "complete": {"pattern": "TOTAL", "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1},
    "text_rule": [{"find": "\r\n", "type": 0, "replacement": ""}, {"find": "#", "type": 1, "replacement": "No."}]})";

QWidget *Titled(QWidget *parent, const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title, box));
    content->setParent(box, Qt::Widget);
    // An empty size keeps the content's own (the message box fits itself to its text).
    content->setFixedSize(size.isEmpty() ? content->size() : size);
    layout->addWidget(content);
    layout->addStretch(1);
    // A window made a child (the message box) stays hidden until shown.
    content->show();
    return box;
}

// The server step, the question and the information step.
QWidget *FirstSteps(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *grid = new QGridLayout(page);
    const QSize size(720, 420);

    auto *server = new ServerSelectPage;
    ServerTable *table = server->GetTable();
    table->AddRow(QStringLiteral("Local Host"), QStringLiteral("10.0.0.2"), QStringLiteral("CRV-1600"), 0, 0);
    table->AddRow(QStringLiteral("Lobby NVR"), QStringLiteral("192.168.10.31"), QStringLiteral("CRV-920"), 3, 0);
    table->SlotRowSelected(table->GetModel()->index(1, 1));
    grid->addWidget(Titled(page, QStringLiteral("Select a server: Lobby NVR chosen"), server, size), 0, 0);

    auto *question = new BorvMsgWidget(nullptr);
    question->SetParam(ICON_TYPE_NONE, MSG_BTNS_YES_NO, StrTable::LoadStr(StrTable::transactions_enable_service_ask),
                       SCREEN_MASK_PRIORITY_NONE);
    question->UpdateUI();
    grid->addWidget(Titled(page, QStringLiteral("Next on a recording server with Transactions off"), question, QSize()),
                    0, 1);

    auto *info = new DeviceInfoPage;
    TransWizardInfoPage *infoContent = info->GetContent();
    infoContent->InitCrvId(0);
    infoContent->GetNameEdit()->SetUniqueTextList({QStringLiteral("Till 1")}, true);
    infoContent->GetNameEdit()->setText(QStringLiteral("Till 1"));
    infoContent->GetHostEdit()->setText(QStringLiteral("10.0.0.9"));
    infoContent->GetPortEdit()->setText(QStringLiteral("70000"));
    infoContent->Validate();
    grid->addWidget(Titled(page, QStringLiteral("Information: a name taken and a port out of range refused"), info,
                           size),
                    1, 0);
    scroll->setWidget(page);
    return scroll;
}

// The data definition and display steps.
QWidget *LaterSteps(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *grid = new QGridLayout(page);
    const QSize size(1000, 560);

    auto *define = new DefinePage;
    define->GetContent()->GetTextFilterTable()->SetParsingRule(QString::fromUtf8(kRule));
    define->GetContent()->SlotUpdateRawData(QStringLiteral("\x02" "Coffee 2.50\r\nTea 1.80\r\nTOTAL 4.30\r\n"), true);
    grid->addWidget(Titled(page, QStringLiteral("Data Definition: a parsing rule on collected text"), define, size),
                    0, 0);

    auto *display = new GeneralPage(0);
    display->GetContent()->GetPairCheckBox()->setChecked(false);
    grid->addWidget(Titled(page, QStringLiteral("Display: pairing off"), display, QSize(1000, 640)), 1, 0);

    scroll->setWidget(page);
    return scroll;
}

}  // namespace TransAddWizardSectionFile

static const GallerySection kTransAddWizard(QStringLiteral("POS device add wizard"),
                                            &TransAddWizardSectionFile::FirstSteps);
static const GallerySection kTransAddWizardLater(QStringLiteral("POS device add wizard, later steps"),
                                                 &TransAddWizardSectionFile::LaterSteps);
