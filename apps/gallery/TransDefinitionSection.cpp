// The apps gallery's data definition page of a POS device: a rule with markers and a text rule of
// each kind over raw text with control characters and markup, the second of its transactions
// highlighted with the counter; the switch paused and the panes after "Clear All"; and the text
// filter table alone with an expression that does not compile.

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "GallerySection.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"

namespace TransDefinitionSectionFile {

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
  "complete": {"pattern": "TOTAL.*\r\n", "match_type": 2}, "cancel": {"pattern": "VOID", "match_type": 1},
  "text_rule": [{"find": "\r\n", "type": 0, "replacement": ""}, {"find": "\t", "type": 2, "replacement": ""},
                {"find": "Coffee", "type": 1, "replacement": "Espresso"}]})";
const char kRaw[] = "\x02STORE 12  REG 3\r\nCoffee\t  2.50\r\nTOTAL 2.50\r\nThanks\r\n"
                    "\x02STORE 12  REG 3\r\nBagel <b>&</b> jam\t 3.00\r\nTOTAL 3.00\r\n\x03";
const char kBadRule[] = R"({"begin": {"pattern": "^(\\d+", "match_type": 2},
  "complete": {"pattern": "", "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1},
  "text_rule": [{"find": "\r\n", "type": 0, "replacement": ""}]})";

TransWizardDefinitionPage *Page(QWidget *parent, const char *raw, PLAY_BTN_STATUS status)
{
    auto *page = new TransWizardDefinitionPage(parent);
    page->GetTextFilterTable()->SetParsingRule(QString::fromUtf8(kRule));
    page->SlotUpdateRawData(QString::fromUtf8(raw));
    page->SelectFilteredTrans(1);
    page->GetCollectSwitch()->SetStatus(status);
    page->setFixedSize(800, 470);
    return page;
}

QWidget *DefinitionPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Collecting: the second of two transactions, markers in blue"), page));
    column->addWidget(Page(page, kRaw, PLAY_BTN_PLAYING));
    column->addWidget(new QLabel(QStringLiteral("Paused, after \"Clear All\""), page));
    column->addWidget(Page(page, "", PLAY_BTN_PAUSED));
    column->addWidget(new QLabel(QStringLiteral("The rule table: an expression that does not compile, an empty marker"), page));
    auto *table = new TextFilterTable(page);
    table->SetParsingRule(QString::fromUtf8(kBadRule));
    table->setFixedSize(760, 200);
    column->addWidget(table);
    column->addStretch(1);
    return page;
}

}  // namespace TransDefinitionSectionFile

static const GallerySection kTransDefinition(QStringLiteral("Transaction device data definition"),
                                             &TransDefinitionSectionFile::DefinitionPage);
