// The apps gallery's data definition page of a POS device: a rule with markers and a text rule of
// each kind over raw text with control characters and markup, the second of its transactions
// highlighted with the counter; the switch paused and the panes after "Clear All"; and the text
// filter table alone with a start expression that does not compile refused before an empty
// marker (the editor open, the status text above it); the encoding the server could not
// decode marked on the selector, and the message naming the encodings the server suggests.

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "core/VTRYJson.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"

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

// The selector marked after the server could not decode the text with its encoding and had no
// suggestion; beside it the message of an encoding the server does not know, with its suggestions.
QWidget *EncodingHint(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    TransWizardDefinitionPage *page = Page(row, kRaw, PLAY_BTN_STOPPED);
    page->SlotHandleInputError(2, Json::Value(Json::arrayValue));
    if (BorvMsgWidget *box = page->GetLastMessage())
        box->deleteLater();
    Json::Value suggested;
    VTRYJson::ParseBounded(R"([["EUC-KR", "LANG_KRN"], ["Shift_JIS", "LANG_JPN"]])", suggested);
    page->SlotHandleInputError(1, suggested);
    layout->addWidget(page);
    if (BorvMsgWidget *box = page->GetLastMessage()) {
        box->setParent(row);
        layout->addWidget(box, 0, Qt::AlignTop);
        box->show();
    }
    layout->addStretch(1);
    return row;
}

QWidget *DefinitionPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Collecting: the second of two transactions, markers in blue"), page));
    column->addWidget(Page(page, kRaw, PLAY_BTN_PLAYING));
    column->addWidget(new QLabel(QStringLiteral("Paused, after \"Clear All\""), page));
    column->addWidget(Page(page, "", PLAY_BTN_PAUSED));
    auto *caption = new QLabel(page);
    caption->setWordWrap(true);
    caption->setMaximumWidth(760);
    column->addWidget(caption);
    auto *table = new TextFilterTable(page);
    table->SetParsingRule(QString::fromUtf8(kBadRule));
    table->setFixedSize(760, 200);
    column->addWidget(table);
    table->ValidateValue();
    caption->setText(QStringLiteral("The rule table: a start expression that does not compile, refused before the empty end "
                                        "marker; status: %1")
                         .arg(BorvInvalidField::Message(BorvInvalidField::FirstField(table))));
    column->addWidget(new QLabel(QStringLiteral("The encoding refused; the encodings the server suggests"), page));
    column->addWidget(EncodingHint(page));
    column->addStretch(1);
    return page;
}

}  // namespace TransDefinitionSectionFile

static const GallerySection kTransDefinition(QStringLiteral("Transaction device data definition"),
                                             &TransDefinitionSectionFile::DefinitionPage);
