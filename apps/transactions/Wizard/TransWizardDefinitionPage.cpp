/*
 * Runs the page on which a POS device's encoding and parsing rule are edited against a live
 * preview of its input. Text from the stream client enters through SlotUpdateRawData, is split
 * into transactions at the begin marker, and SelectFilteredTrans then draws the chosen one in both
 * panes: coloured within the raw text, and filtered by the rule. A change to the rule table sends
 * the stored text down the same path again. The encoding travels the other way: the selector's
 * text is judged against the offered list before the client receives it. SetInputStream must have
 * been called before the switch and the clear button have an effect.
 */
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvLineEditLambdaValidator.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace TransWizardDefinitionPageFile {

// The marker colour is for the begin and end markers, the body colour for the text between them,
// and the outside colour for the remaining text and for control character notations within the
// body.
const char kMarkerColour[] = "#19A1FF";
const char kBodyColour[] = "#505962";
const char kOutsideColour[] = "#ABABAB";
const char kPanelStyle[] = "BorvScrollArea {background-color: #F2F4F5;}";
const char kGridStyle[] = "#GridWidget{background-color: #E3E6E8;}";
// The limit counts bytes of UTF-8, not characters: a name made of three-byte characters may have
// 21 of them (63 bytes).
constexpr int kMaxNameBytes = 64;

// The text of a string value of at most kMaxNameBytes bytes, copied only when it is within
// them; false for any other value.
bool WholeText(const Json::Value &value, std::string &out)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    // getString only hands out pointers into the value, so the length is known before anything is
    // copied. Exactly 64 bytes pass, 65 do not.
    if (!value.isString() || !value.getString(&begin, &end) || !begin || end - begin > kMaxNameBytes)
        return false;
    out.assign(begin, end);
    return true;
}

QString Font(const QString &colour, const QString &html)
{
    // The two-argument arg fills both places in one pass, so a "%1" within the device's text is
    // not taken for a placeholder. The html goes in as it is: callers must have escaped it.
    return QStringLiteral("<font color=%1>%2</font>").arg(colour, html);
}

// Receipts line their columns up with runs of spaces, which HTML would fold into one: both panes
// keep them (and still wrap where a line is too long).
QString KeepSpaces(const QString &html)
{
    return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(html);
}

int DefinitionInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TRANSACTIONS, key);
}

QWidget *CreateHeader(QWidget *panel)
{
    // This layout and the header's own are fetched again by the callers with static_cast from
    // layout(), so their types must stay QVBoxLayout and QHBoxLayout. The header is not added to
    // the panel here; the callers do that.
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->setSpacing(0);
    auto *header = new QWidget(panel);
    // The style sheet selects by this object name, so the background does not spread to the labels
    // and buttons placed in the header.
    header->setObjectName(QStringLiteral("HeaderWidget"));
    header->setStyleSheet(QStringLiteral("#HeaderWidget{background-color: #D9DBDB;}"));
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setFixedHeight(DefinitionInt(SKIN_TRANSACTIONS::DEFINITION_HEADER_HEIGHT));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::DEFINITION_HEADER_MARGIN));
    layout->setSpacing(DefinitionInt(SKIN_TRANSACTIONS::DEFINITION_HEADER_SPACING));
    return header;
}

void InitHeaderBtn(BorvButton *button, const QString &name)
{
    Skin *skin = GetSkinInstance();
    const auto path = [skin](int key) { return skin->GetPath(SKIN_MODULE::TRANSACTIONS, key); };
    QString style = QStringLiteral("BorvButton{background: transparent; border-image: url(") +
                    path(SKIN_TRANSACTIONS::BUTTON_NORMAL) +
                    QStringLiteral(");}BorvButton:hover:!pressed{border-image: url(") +
                    path(SKIN_TRANSACTIONS::BUTTON_HOVER) + QStringLiteral(");}BorvButton:pressed{border-image: url(") +
                    path(SKIN_TRANSACTIONS::BUTTON_PRESSED) +
                    QStringLiteral(");}BorvButton:disabled{border-image: url(") +
                    path(SKIN_TRANSACTIONS::BUTTON_DISABLED) + QStringLiteral(");}");
    // The four skin paths may hold "%1" where the icon's name belongs. They are joined first, so
    // this one replacement fills in the name for the normal, hover, pressed and disabled images
    // alike.
    button->setStyleSheet(style.replace(QLatin1String("%1"), name));
    button->setFixedSize(skin->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::DEFINITION_HEADER_BTN_SZ));
    button->RemoveButtonShadow();
}

QString Text(int id)
{
    return StrTable::LoadStr(id);
}

// The filtered text of some HTML as a label shows it: its plain text.
QString PlainOf(const QString &html)
{
    QTextDocument document;
    // Without the KeepSpaces wrapper setHtml would fold runs of spaces, and the aligned columns of
    // a receipt would be lost in the plain text too.
    document.setHtml(KeepSpaces(html));
    return document.toPlainText();
}

}  // namespace TransWizardDefinitionPageFile

// ---- InputStreamButton -------------------------------------------------------------------------

InputStreamButton::InputStreamButton(QWidget *parent) : SwitchButton(parent)
{
    SetOn(false);
    // A click only emits a request according to m_status and leaves m_status as it was. The status
    // moves on when SetStatus is called, which the page does on the client's signals.
    connect(this, &QAbstractButton::clicked, this, [this] {
        switch (m_status) {
        case PLAY_BTN_STOPPED:
            emit SigConnectClicked();
            break;
        case PLAY_BTN_PLAYING:
            emit SigPauseClicked();
            break;
        case PLAY_BTN_PAUSED:
            emit SigResumeClicked();
            break;
        }
    });
}

// Ignores values other than the three states. Paused and stopped both show the switch as off, yet
// they differ at the next click: paused asks to resume, stopped asks for a new connection.
void InputStreamButton::SetStatus(PLAY_BTN_STATUS status)
{
    if (status != PLAY_BTN_STOPPED && status != PLAY_BTN_PLAYING && status != PLAY_BTN_PAUSED)
        return;
    m_status = status;
    SetOn(status == PLAY_BTN_PLAYING);
}

// ---- RawDataDisplayLabel -----------------------------------------------------------------------

RawDataDisplayLabel::RawDataDisplayLabel(QWidget *parent) : QLabel(parent)
{
    if (!parent)
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "parent widget is required");
}

// Measures the height of the wrapped text at the parent's width, not at the label's own. The
// result is cached in two steps: the HTML is parsed again only when the text changes, and the
// lines are counted again when the text or the width changes. Five lines at a line spacing of 16
// give a height of 80.
QSize RawDataDisplayLabel::sizeHint() const
{
    const QWidget *parent = parentWidget();
    if (!parent) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "parent widget is required");
        return QLabel::sizeHint();
    }
    const int width = parent->width();
    const QString html = text();
    const bool textChanged = html != m_measuredText;
    if (textChanged) {
        QTextDocument document;
        document.setHtml(html);
        // Lines are counted on the plain text, as tags and escapes take no room on screen.
        m_plainText = document.toPlainText();
        m_measuredText = html;
    }
    if (textChanged || width != m_measuredWidth) {
        QTextLayout layout(m_plainText, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        int lines = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the next createLine, because it decides how much text
            // this line takes and so where the next one starts.
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
        m_measuredWidth = width;
        m_measuredHeight = lines * QFontMetrics(font()).lineSpacing();
    }
    return QSize(width, m_measuredHeight);
}

QSize RawDataDisplayLabel::minimumSizeHint() const
{
    // The width of 0 lets the pane become narrow, while the height demands room for the whole
    // text, so the scroll area scrolls instead of squeezing the label.
    return QSize(0, parentWidget() ? sizeHint().height() : QLabel::minimumSizeHint().height());
}

int RawDataDisplayLabel::heightForWidth(int) const
{
    // The width argument is unused since sizeHint measures at the parent's width.
    return sizeHint().height();
}

// ---- TransWizardDefinitionPage -----------------------------------------------------------------

QList<QPair<QString, QString>> TransWizardDefinitionPage::ReadEncodings(const Json::Value &list)
{
    using namespace TransWizardDefinitionPageFile;
    QList<QPair<QString, QString>> out;
    if (!list.isArray())
        return out;
    // The limit applies to accepted entries; skipped ones do not use it up.
    for (Json::ArrayIndex i = 0; i < list.size() && out.size() < kMaxEncodings; ++i) {
        const Json::Value &entry = list[i];
        // An entry is an array of name and language, such as ["BIG-5", "LANG_CHT"]. Further
        // elements are ignored, and a malformed entry is skipped without giving up the rest of the
        // list.
        if (!entry.isArray() || entry.size() < 2 || !entry[0].isString() || !entry[1].isString())
            continue;
        std::string name;
        std::string language;
        // The language may be empty, which only leaves the item without a description; an empty
        // name could not be selected or sent.
        if (!WholeText(entry[0], name) || !WholeText(entry[1], language) || name.empty())
            continue;
        out.append(qMakePair(QString::fromStdString(name), QString::fromStdString(language)));
    }
    return out;
}

// Gives the language as a suffix with its own leading blank, ready to be appended to an encoding's
// name. A language outside these four gives an empty string, so the item then shows the bare name.
QString TransWizardDefinitionPage::GetEncodeSubDesc(const QString &language)
{
    int id = -1;
    if (language == QLatin1String("LANG_JPN"))
        id = StrTable::vtry_common_language_jpn;
    else if (language == QLatin1String("LANG_CHS"))
        id = StrTable::vtry_common_language_chs;
    else if (language == QLatin1String("LANG_CHT"))
        id = StrTable::vtry_common_language_cht;
    else if (language == QLatin1String("LANG_KRN"))
        id = StrTable::vtry_common_language_krn;
    if (id < 0)
        return QString();
    return QStringLiteral(" (%1)").arg(StrTable::LoadStr(id));
}

// Turns device text into HTML. Ordinary characters are gathered in a run and escaped together,
// while a control character ends the run and contributes its ready-made notation. Two letters, a
// control character and a third letter thus become an escaped run of two, the notation, a blank if
// addBlank is set, and a run of one.
QString TransWizardDefinitionPage::UpdateDisplayStyle(const QString &text, const QString &colour, bool addBlank)
{
    QString out;
    // The extra eighth leaves room for escapes and notations: 800 characters reserve 900. It is
    // only a hint, and the string still grows beyond it.
    out.reserve(text.size() + text.size() / 8);
    QString run;
    for (const QChar c : text) {
        const QString notation = TransUtils::ReplaceCtrlCharHighlight(c, colour);
        // A character that comes back unchanged is ordinary text; any other result is a notation.
        if (notation.size() == 1 && notation.at(0) == c) {
            run.append(c);
            continue;
        }
        // Outside text never acts as markup: only the notations are HTML.
        out.append(run.toHtmlEscaped());
        // The run is already in the output, so keeping it would repeat it before the next
        // notation.
        run.clear();
        out.append(notation);
        if (addBlank)
            out.append(QLatin1Char(' '));
    }
    // Adds what follows the last control character, or the whole text when there was none.
    out.append(run.toHtmlEscaped());
    return out;
}

TransWizardDefinitionPage::TransWizardDefinitionPage(QWidget *parent) : QWidget(parent)
{
    // The widgets must exist before RetranslateUi fills in their texts and before the encoding
    // request, whose answer rebuilds the selector. The last call draws the empty preview with its
    // "--/--" counter.
    InitUi();
    RetranslateUi();
    GetEncodingList();
    SelectFilteredTrans(0);
}

void TransWizardDefinitionPage::InitUi()
{
    using namespace TransWizardDefinitionPageFile;
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 6);
    m_mainLayout->setSpacing(0);

    auto *collection = new QWidget(this);
    collection->setObjectName(QStringLiteral("GridWidget"));
    collection->setStyleSheet(QLatin1String(kGridStyle));
    collection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *collectionLayout = new QVBoxLayout(collection);
    collectionLayout->setContentsMargins(12, 8, 12, 0);
    collectionLayout->setSpacing(6);

    auto *controlRow = new QHBoxLayout;
    controlRow->setContentsMargins(0, 0, 0, 4);
    controlRow->setSpacing(6);
    m_collectLabel =
        new BorvElideLabel(QStringLiteral("%1:").arg(Text(StrTable::transactions_def_collect)), collection);
    m_collectSwitch = new InputStreamButton(collection);
    m_clearBtn = new BorvButton(collection);
    m_clearBtn->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    controlRow->addWidget(m_collectLabel);
    controlRow->addSpacing(20);
    controlRow->addWidget(m_collectSwitch);
    controlRow->addStretch();
    controlRow->addWidget(m_clearBtn, 2);
    collectionLayout->addLayout(controlRow);

    auto *dataRow = new QWidget(collection);
    auto *dataLayout = new QHBoxLayout(dataRow);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(0);
    m_rawPanel = new QWidget(dataRow);
    InitRawData(m_rawPanel);
    auto *arrow = new QLabel(dataRow);
    arrow->setFixedWidth(32);
    arrow->setStyleSheet(QStringLiteral("QLabel{background-image: url(%1); background-repeat: no-repeat; "
                                        "background-position: center;}")
                             .arg(GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS,
                                                             SKIN_TRANSACTIONS::ICON_FILTERTEXT)));
    m_filterPanel = new QWidget(dataRow);
    InitFilterData(m_filterPanel);
    dataLayout->addWidget(m_rawPanel);
    dataLayout->addSpacing(5);
    dataLayout->addWidget(arrow);
    dataLayout->addSpacing(5);
    dataLayout->addWidget(m_filterPanel);
    collectionLayout->addWidget(dataRow, 1);

    auto *expandRow = new QHBoxLayout;
    m_expandBtn = new QPushButton(Text(StrTable::transactions_def_expand), collection);
    m_expandBtn->setObjectName(QStringLiteral("PanelHeader"));
    m_expandBtn->setCheckable(true);
    // Starts checked to match the rule table, which is visible at first. SlotUpdateExpandBtn keeps
    // the two in step from then on.
    m_expandBtn->setChecked(true);
    expandRow->addStretch();
    expandRow->addWidget(m_expandBtn);
    expandRow->addStretch();
    collectionLayout->addLayout(expandRow);
    collectionLayout->addSpacing(5);

    m_textFilterPanel = new QWidget(this);
    InitTextFilter(m_textFilterPanel);

    // Both halves start with stretch 1 and share the height; SlotUpdateExpandBtn later changes the
    // factor of the lower one.
    m_mainLayout->addWidget(collection, 1);
    m_mainLayout->addWidget(m_textFilterPanel, 1);
    // Comes last because it connects widgets that the three panel methods above have created.
    InitBtn();
}

void TransWizardDefinitionPage::InitRawData(QWidget *panel)
{
    using namespace TransWizardDefinitionPageFile;
    panel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    QWidget *header = CreateHeader(panel);
    auto *panelLayout = static_cast<QVBoxLayout *>(panel->layout());
    // Replaces the 12 pixel margins set by CreateHeader, so that the header reaches the panel's
    // edges.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *headerLayout = static_cast<QHBoxLayout *>(header->layout());
    m_rawTitle = new BorvElideLabel(header);
    auto *hint = new BorvInfoIcon(header);
    m_rawHint = hint;
    m_encodingBox = new BorvEditableComboBox(header);
    m_encodingBox->setMinimumWidth(150);
    m_encodingBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_encodingBox->setEditable(true);
    auto *encodingEdit = new BorvLineEdit(m_encodingBox, VTYPE_NONE, false, -1);
    m_encodingBox->setLineEdit(encodingEdit);
    // The typed text stays as typed (EnableCheckText off) and is judged: only an encoding the
    // server offers reaches it.
    m_encodingBox->EnableCheckText(false);
    // The reason is also the editor's "InvalidText": the box puts its own tooltip on its editor,
    // which would hide the validator's.
    encodingEdit->AddValidator(new BorvLineEditLambdaValidator(
        [this, encodingEdit](const QString &text, QString &message) {
            const bool accepted = IsEncodingAccepted(text);
            if (!accepted)
                message = Text(StrTable::transactions_def_choose_encoding);
            // Clearing the property on accepted text matters as much as setting it: otherwise the
            // old reason would remain after a correction.
            encodingEdit->setProperty("InvalidText", accepted ? QString() : message);
            return accepted;
        },
        encodingEdit));
    // These two encodings make the selector usable until the server's list replaces them, and they
    // stay if that request fails. The item's text may carry a language suffix; its data is the
    // bare name used for the client and the record.
    const QString utf8 = QStringLiteral("UTF-8");
    const QString big5 = QStringLiteral("BIG-5");
    const QString big5Text = big5 + GetEncodeSubDesc(QStringLiteral("LANG_CHT"));
    m_encodingBox->addItem(utf8, utf8);
    m_encodingBox->addItem(big5Text, big5);
    // The map goes from an item's displayed text to its encoding name and has to change together
    // with the items, as in AddEncodingsAtTop and GetEncodingListBack.
    m_encodingMap.insert(utf8, utf8);
    m_encodingMap.insert(big5Text, big5);
    headerLayout->addWidget(m_rawTitle);
    headerLayout->addWidget(hint);
    headerLayout->addStretch();
    headerLayout->addWidget(m_encodingBox);
    panelLayout->addWidget(header);

    m_cutNote = new BorvElideLabel(panel);
    m_cutNote->hide();
    panelLayout->addWidget(m_cutNote);

    auto *scroll = new BorvScrollArea(panel, true);
    scroll->setStyleSheet(QLatin1String(kPanelStyle));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *contentLayout = new QVBoxLayout(content);
    m_rawLabel = new RawDataDisplayLabel(content);
    m_rawLabel->setWordWrap(true);
    // The text set here is HTML built by HighlightRawData or SelectFilteredTrans. Fixing the
    // format spares the label from guessing whether a given text is markup.
    m_rawLabel->setTextFormat(Qt::RichText);
    // From the top: a label taller than its text would centre it, a blank band above the text.
    m_rawLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_rawLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout->addWidget(m_rawLabel);
    contentLayout->addStretch();
    scroll->setWidget(content);
    panelLayout->addWidget(scroll);
}

void TransWizardDefinitionPage::InitFilterData(QWidget *panel)
{
    using namespace TransWizardDefinitionPageFile;
    panel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    QWidget *header = CreateHeader(panel);
    auto *panelLayout = static_cast<QVBoxLayout *>(panel->layout());
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *headerLayout = static_cast<QHBoxLayout *>(header->layout());
    m_filterTitle = new BorvElideLabel(header);
    // The same text that SelectFilteredTrans shows while there is no transaction.
    m_counter = new BorvElideLabel(QStringLiteral("--/--"), header);
    m_nextBtn = new BorvButton(header);
    m_previousBtn = new BorvButton(header);
    InitHeaderBtn(m_nextBtn, QStringLiteral("icon_btn_next"));
    InitHeaderBtn(m_previousBtn, QStringLiteral("icon_btn_previous"));
    headerLayout->addWidget(m_filterTitle);
    headerLayout->addStretch();
    headerLayout->addWidget(m_counter);
    headerLayout->addWidget(m_nextBtn);
    headerLayout->addWidget(m_previousBtn);
    panelLayout->addWidget(header);

    auto *scroll = new BorvScrollArea(panel, true);
    scroll->setStyleSheet(QLatin1String(kPanelStyle));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setMinimumHeight(100);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *contentLayout = new QVBoxLayout(content);
    m_filteredLabel = new QLabel(content);
    m_filteredLabel->setWordWrap(true);
    // The device's text is shown as it is, never read as markup.
    m_filteredLabel->setTextFormat(Qt::PlainText);
    m_filteredLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_filteredLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout->addWidget(m_filteredLabel);
    contentLayout->addStretch();
    scroll->setWidget(content);
    panelLayout->addWidget(scroll);
}

void TransWizardDefinitionPage::InitTextFilter(QWidget *panel)
{
    using namespace TransWizardDefinitionPageFile;
    panel->setObjectName(QStringLiteral("GridWidget"));
    panel->setStyleSheet(QLatin1String(kGridStyle));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    panel->setMaximumHeight(235);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::DEFINITION_HEADER_MARGIN));
    header->setSpacing(DefinitionInt(SKIN_TRANSACTIONS::DEFINITION_HEADER_SPACING));
    m_textFilterHint = new BorvElideLabel(panel);
    m_addRuleBtn = new BorvButton(panel);
    InitHeaderBtn(m_addRuleBtn, QStringLiteral("icon_btn_add"));
    header->addWidget(m_textFilterHint);
    header->addStretch();
    header->addWidget(m_addRuleBtn);
    layout->addLayout(header);
    m_table = new TextFilterTable(panel);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setStyleSheet(QStringLiteral("BorvTable {background-color: #F2F4F5;}"));
    layout->addWidget(m_table, 1);
}

void TransWizardDefinitionPage::InitBtn()
{
    connect(m_addRuleBtn, &QAbstractButton::clicked, this, &TransWizardDefinitionPage::SlotAddTextRule);
    connect(m_expandBtn, &QAbstractButton::clicked, this, &TransWizardDefinitionPage::SlotUpdateExpandBtn);
    // Neither button checks the range, because SelectFilteredTrans bounds the index itself.
    connect(m_previousBtn, &QAbstractButton::clicked, this, [this] { SelectFilteredTrans(m_currentSegment - 1); });
    connect(m_nextBtn, &QAbstractButton::clicked, this, [this] { SelectFilteredTrans(m_currentSegment + 1); });
    connect(m_table, &TextFilterTable::SigRuleChanged, this, [this] {
        // The text is the stored one, so without the forced update SlotUpdateRawData would return
        // early and the preview would still show the old rule.
        SlotUpdateRawData(m_rawData, true);
        emit SigParsingRuleChanged(m_table->GetParsingRule());
    });
}

void TransWizardDefinitionPage::RetranslateUi()
{
    using namespace TransWizardDefinitionPageFile;
    m_rawTitle->setText(Text(StrTable::transactions_def_raw_data));
    m_filterTitle->setText(Text(StrTable::transactions_def_filtered_data));
    m_textFilterHint->setText(Text(StrTable::transactions_def_filter_hint));
    m_rawHint->setToolTip(Text(StrTable::transactions_def_raw_hint));
    // The selector stands in the raw pane's header without a label: a refusal names it so.
    m_encodingBox->setAccessibleName(Text(StrTable::transactions_def_encoding));
    // The line edit needs the name as well as the box, since GetInvalidField returns the line
    // edit.
    m_encodingBox->lineEdit()->setAccessibleName(Text(StrTable::transactions_def_encoding));
    m_clearBtn->setText(Text(StrTable::transactions_def_clear_all));
}

// ---- Encodings ---------------------------------------------------------------------------------

void TransWizardDefinitionPage::GetEncodingList()
{
    // The answer arrives later in GetEncodingListBack, which sets the id back to 0. Until then the
    // two encodings from InitRawData are offered.
    m_encodingReqId = SendWebApi(
        QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("GetEncodingList"), 1, GetAppCrvId(this),
        Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TransWizardDefinitionPage>(
            this, &TransWizardDefinitionPage::GetEncodingListBack)),
        {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void TransWizardDefinitionPage::GetEncodingListBack(bool ok, const Json::Value &data, const Json::Value &,
                                                    QSharedPointer<Destructible>)
{
    m_encodingReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "Get encoding list failed");
        return;
    }
    // Taken before clear(), which would also empty the edit field, so that the choice survives the
    // rebuilding of the list.
    const QString current = m_encodingBox->currentText();
    // Keeps the rebuilding from emitting currentIndexChanged and sending passing selections to the
    // client. It lasts until the method ends, which is why SlotUpdateEncode is called directly at
    // the end.
    const QSignalBlocker blocker(m_encodingBox);
    m_encodingBox->clear();
    m_encodingMap.clear();
    AddEncodingsAtTop(ReadEncodings(VTRYJson::MemberOrNull(data, "encoding")));
    // A list without an encoding judges nothing: the device's own still stands.
    m_encodingListCame = m_encodingBox->count() > 0;
    // The search goes by bare name. A device's "BIG-5" thus selects the item with the language
    // suffix, while text that matches no name is put back as typed and left to the validator.
    const int found = m_encodingBox->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_encodingBox->setCurrentIndex(found);
    else
        m_encodingBox->setCurrentText(current);
    m_encodingBox->CommitChange();
    // The flag keeps a further answer from connecting the signals twice. Until the first list has
    // come, edits in the selector are not passed on by these signals.
    if (!m_encodingWired) {
        m_encodingWired = true;
        connect(m_encodingBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TransWizardDefinitionPage::SlotUpdateEncode);
        connect(m_encodingBox->lineEdit(), &QLineEdit::editingFinished, this,
                &TransWizardDefinitionPage::SlotUpdateEncode);
    }
    SlotUpdateEncode();
}

// Puts the list at the top in its own order. As each item goes in at index 0, the loop runs
// backwards: for A, B it inserts B and then A, giving A, B and the older items.
// SlotHandleInputError relies on the first suggestion ending up at index 0.
void TransWizardDefinitionPage::AddEncodingsAtTop(const QList<QPair<QString, QString>> &list)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        const QString &name = list.at(i).first;
        const QString text = name + GetEncodeSubDesc(list.at(i).second);
        // A name that is already there is moved instead of listed twice. The name alone decides,
        // so the item also takes over the new language suffix.
        const int old = m_encodingBox->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (old >= 0) {
            // The old text is the map's key and must be read before removeItem, after which the
            // index would stand for another item.
            m_encodingMap.remove(m_encodingBox->itemText(old));
            m_encodingBox->removeItem(old);
        }
        m_encodingBox->insertItem(0, text, name);
        m_encodingMap.insert(text, name);
    }
}

QList<QPair<QString, QString>> TransWizardDefinitionPage::OfferedEncodings() const
{
    QList<QPair<QString, QString>> offered;
    for (int i = 0; i < m_encodingBox->count(); ++i)
        offered.append(qMakePair(m_encodingBox->itemText(i), m_encodingBox->itemData(i, Qt::UserRole).toString()));
    return offered;
}

// Returns the bare name of the matching item, or an empty string if there is none. The comparison
// is exact, so "big-5" does not match "BIG-5", and empty text matches nothing.
QString TransWizardDefinitionPage::OfferedEncoding(const QList<QPair<QString, QString>> &offered, const QString &text)
{
    // An item's text ("BIG-5 (繁體中文)") or its bare name ("BIG-5"), exactly as the server lists it.
    for (const auto &item : offered) {
        if (!text.isEmpty() && (item.first == text || item.second == text))
            return item.second;
    }
    return QString();
}

// A device encoding missing from the built-in items is accepted while no list has come, and
// refused once a list has arrived without it.
bool TransWizardDefinitionPage::IsEncodingAccepted(const QString &text) const
{
    if (!OfferedEncoding(OfferedEncodings(), text).isEmpty())
        return true;
    // Until the server's list has come (or when it could not be had), the device's own encoding
    // stands: there is nothing to judge it by.
    return !m_encodingListCame && !text.isEmpty() && text == m_loadedEncoding;
}

// Reduces an item's text to its bare name. Text that is not offered comes back as typed, so a
// device's own encoding is written back unchanged.
QString TransWizardDefinitionPage::CurrentEncoding() const
{
    const QString text = m_encodingBox->currentText();
    const QString offered = OfferedEncoding(OfferedEncodings(), text);
    return offered.isEmpty() ? text : offered;
}

bool TransWizardDefinitionPage::ValidateEncoding()
{
    auto *edit = qobject_cast<BorvLineEdit *>(m_encodingBox->lineEdit());
    // Runs the validator from InitRawData, which also refreshes the stored reason. If the editor
    // is of another type there is nothing to judge, and the encoding passes.
    return !edit || edit->Validate() == REASON_NONE;
}

void TransWizardDefinitionPage::SlotUpdateEncode()
{
    if (!m_inputStream)
        return;
    // A name the server does not offer is never sent: the field says why instead.
    if (!IsEncodingAccepted(m_encodingBox->currentText()))
        return;
    m_inputStream->SlotSetEncode(CurrentEncoding());
}

void TransWizardDefinitionPage::SetCurEncodeIllegal()
{
    using namespace TransWizardDefinitionPageFile;
    // A negative index means that no item is selected, which gets the blank-field text; a selected
    // item gets the request to check the encoding.
    const bool none = m_encodingBox->currentIndex() < 0;
    m_encodingBox->SetInvalidData(m_encodingBox->currentData(Qt::UserRole), true);
    m_encodingBox->SetErrorText(none ? Text(StrTable::extlang_fieldblank)
                                     : Text(StrTable::transactions_def_check_encoding));
    // Follows the two calls above, so the field is judged with the current item marked invalid and
    // the error text in place.
    m_encodingBox->ValidateValue();
}

// ---- Input stream ------------------------------------------------------------------------------

void TransWizardDefinitionPage::SetInputStream(TransInputStreamClient *client)
{
    // Stored even when null: the slots below test m_inputStream, and without a client nothing is
    // wired.
    m_inputStream = client;
    if (!client)
        return;
    // The switch follows what the client reports and not what was clicked, so it shows a state
    // only once the client has reached it.
    connect(client, &TransInputStreamClient::SigConnected, this,
            [this] { m_collectSwitch->SetStatus(PLAY_BTN_PLAYING); });
    connect(client, &TransInputStreamClient::SigPaused, this, [this] { m_collectSwitch->SetStatus(PLAY_BTN_PAUSED); });
    connect(client, &TransInputStreamClient::SigResumed, this,
            [this] { m_collectSwitch->SetStatus(PLAY_BTN_PLAYING); });
    connect(client, &TransInputStreamClient::SigDisconnected, this,
            [this] { m_collectSwitch->SetStatus(PLAY_BTN_STOPPED); });
    // Hands over the encoding already in the selector, which may have been loaded before the
    // client was there.
    SlotUpdateEncode();
    // Only connecting takes the way through AskConnection with its encoding check; pausing and
    // resuming go straight to the client.
    connect(m_collectSwitch, &InputStreamButton::SigConnectClicked, this,
            &TransWizardDefinitionPage::AskConnection);
    connect(m_collectSwitch, &InputStreamButton::SigPauseClicked, client, &TransInputStreamClient::SlotPause);
    connect(m_collectSwitch, &InputStreamButton::SigResumeClicked, client, &TransInputStreamClient::SlotResume);
    connect(m_clearBtn, &QAbstractButton::clicked, this, [this] {
        if (m_inputStream)
            m_inputStream->SlotClearAll();
        // The page keeps its own copy of the text, so emptying the client alone would leave the
        // panes filled. The update is forced, so they are redrawn even if the copy was empty
        // already.
        SlotUpdateRawData(QString(), true);
    });
    // The text replaces the stored one, so the client has to deliver all it has gathered and not
    // just the newest part. The update is not forced: unchanged text causes no redraw.
    connect(client, &TransInputStreamClient::SigRawData, this,
            [this](const QString &text) { SlotUpdateRawData(text); });
    connect(client, &TransInputStreamClient::SigDataError, this, &TransWizardDefinitionPage::SlotHandleInputError);
}

void TransWizardDefinitionPage::StartConnection()
{
    // Shows the switch as on at once, without touching its status. A refused encoding makes
    // AskConnection set it back to stopped.
    m_collectSwitch->SetOn(true);
    AskConnection();
}

void TransWizardDefinitionPage::AskConnection()
{
    // An encoding the server does not offer would only come back refused: the field says why,
    // and nothing is opened.
    if (!ValidateEncoding()) {
        // The click or StartConnection may have turned the switch on, so it is put back along with
        // the refusal.
        m_collectSwitch->SetStatus(PLAY_BTN_STOPPED);
        QWidget *field = m_encodingBox->lineEdit();
        BorvInvalidField::Reveal(field);
        BorvInvalidField::ShowStatus(this, BorvInvalidField::Message(field));
        return;
    }
    // The page opens no connection itself; it leaves that to whoever receives this signal. The
    // switch turns to playing when the client emits SigConnected.
    emit SigConnectBtnClicked();
}

void TransWizardDefinitionPage::StopConnection()
{
    m_collectSwitch->SetOn(false);
    if (m_inputStream)
        m_inputStream->SlotDisconnect();
}

void TransWizardDefinitionPage::ShowMessage(const QString &text, bool yesNo)
{
    // The box is remembered so that SlotHandleInputError can connect its buttons after it has been
    // shown.
    m_lastMessage = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, yesNo ? MSG_BTNS_YES_NO : MSG_BTNS_OK);
}

void TransWizardDefinitionPage::SlotHandleInputError(int ErrorCode, Json::Value SuggestedEncode)
{
    using namespace TransWizardDefinitionPageFile;
    // The suggestions have the same form as the server's encoding list and go through the same
    // limits.
    const QList<QPair<QString, QString>> suggested = ReadEncodings(SuggestedEncode);
    QStringList texts;
    // The box shows rich text: the server's names are escaped.
    for (const auto &entry : suggested)
        texts.append((entry.first + GetEncodeSubDesc(entry.second)).toHtmlEscaped());
    // Without a suggestion there is no list to offer: the sentence goes with it.
    const QString hint = texts.isEmpty() ? QString()
                                         : QStringLiteral(" ") + Text(StrTable::transactions_def_possible_encodings)
                                                                     .replace(QLatin1String("{0}"), texts.join(QStringLiteral(", ")));
    // Happens before the error code is looked at, because the Yes answer in case 2 selects index 0
    // and expects the first suggestion there.
    AddEncodingsAtTop(suggested);
    switch (ErrorCode) {
    case 0:
        if (m_inputStream)
            m_inputStream->SlotDisconnect();
        ShowMessage(Text(StrTable::vtry_common_error_system), false);
        break;
    case 1:
        if (m_inputStream)
            m_inputStream->SlotDisconnect();
        ShowMessage(Text(StrTable::transactions_def_encoding_unsupported) + hint, false);
        break;
    // The stream is not disconnected while the question is open. Yes switches to the first
    // suggestion and fetches again; No marks the encoding as wrong and disconnects. Without a
    // suggestion there is nothing to ask, and the outcome is the same as for No.
    case 2:
        if (!suggested.isEmpty()) {
            ShowMessage(Text(StrTable::transactions_def_auto_adjust), true);
            // Without a box there are no buttons to connect.
            if (!m_lastMessage)
                break;
            connect(m_lastMessage.data(), &BorvMsgWidget::SigYesClicked, this, [this] {
                m_encodingBox->setCurrentIndex(0);
                // Told also when the first item was current already or the selector is not wired
                // (the encoding list failed): else the client would poll again with the old one.
                SlotUpdateEncode();
                if (m_inputStream)
                    m_inputStream->SlotGetData();
            });
            connect(m_lastMessage.data(), &BorvMsgWidget::SigNoClicked, this, [this] {
                SetCurEncodeIllegal();
                if (m_inputStream)
                    m_inputStream->SlotDisconnect();
            });
        } else {
            ShowMessage(Text(StrTable::transactions_def_check_encoding), false);
            if (m_inputStream)
                m_inputStream->SlotDisconnect();
            SetCurEncodeIllegal();
        }
        break;
    // An unknown code shows no message and leaves the stream as it is, though its suggestions are
    // in the selector by now.
    default:
        break;
    }
}

// ---- Device record -----------------------------------------------------------------------------

void TransWizardDefinitionPage::InitItem(const QModelIndex &index)
{
    // An invalid index stands for a device without a record: it gets UTF-8 and an empty rule. A
    // record with an empty encoding is treated as UTF-8 as well.
    QString encoding = index.isValid() ? index.data(POS_IDX_ENCODING).toString() : QString();
    if (encoding.isEmpty())
        encoding = QStringLiteral("UTF-8");
    // Set before the selector's text, because any check of that text compares it with
    // m_loadedEncoding.
    m_loadedEncoding = encoding;
    m_encodingBox->setCurrentText(encoding);
    m_table->SetParsingRule(index.isValid() ? index.data(POS_IDX_PARSING_RULE).toString() : QString());
    CommitChange();
}

void TransWizardDefinitionPage::FillParams(Json::Value &device)
{
    // Stores the bare name: an item shown with a language suffix is written as "BIG-5" alone.
    device["encoding"] = CurrentEncoding().toStdString();
    device["pos_parsing_rule"] = m_table->GetJsonParsingRule();
}

bool TransWizardDefinitionPage::ValidateValue()
{
    // Remembered for GetInvalidField, which has to tell an encoding error from one in the table.
    // It is current only after this method has run.
    m_invalidEncoding = !ValidateEncoding();
    if (m_invalidEncoding) {
        // The rule is still looked at: its editors show what is wrong there too.
        m_table->ValidateValue();
        return false;
    }
    return m_table->ValidateValue();
}

QWidget *TransWizardDefinitionPage::GetInvalidField() const
{
    // The encoding comes first: if it and the rule are both refused, its editor is the one
    // returned.
    return m_invalidEncoding ? m_encodingBox->lineEdit() : m_table->GetInvalidField();
}

bool TransWizardDefinitionPage::IsDirty()
{
    return m_encodingBox->IsDirty() || m_table->IsDirty();
}

void TransWizardDefinitionPage::CommitChange()
{
    m_encodingBox->CommitChange();
    m_table->CommitChange();
}

void TransWizardDefinitionPage::SlotAddTextRule()
{
    m_table->AppendNewRule();
}

void TransWizardDefinitionPage::SlotUpdateExpandBtn(bool blChecked)
{
    using namespace TransWizardDefinitionPageFile;
    // Hides only the table; the header row with the add button stays in place.
    m_table->setVisible(blChecked);
    m_expandBtn->setText(Text(blChecked ? StrTable::transactions_def_expand : StrTable::transactions_def_collapse));
    // With factor 0 the panel keeps no share of the spare height, and the preview above takes it
    // over.
    m_mainLayout->setStretchFactor(m_textFilterPanel, blChecked ? 1 : 0);
}

// ---- Preview -----------------------------------------------------------------------------------

void TransWizardDefinitionPage::SlotUpdateRawData(const QString &strData, bool blForceUpdate)
{
    // Text that arrives again unchanged is dropped before any splitting or drawing. A forced call
    // passes, as the rule may have changed while the text did not.
    if (strData == m_rawData && !blForceUpdate)
        return;
    m_rawData = strData;
    UpdateSegementList();
}

// Reads the window that SetRawWindow has stored, so it must run after the raw pane has been drawn.
void TransWizardDefinitionPage::UpdateCutNote()
{
    using namespace TransWizardDefinitionPageFile;
    // The client's tail is far longer than the pane's window: a cut tail is always a cut pane.
    const bool cut = m_windowStart > 0 || m_windowEnd < m_rawData.size();
    if (cut)
        m_cutNote->setText(Text(StrTable::transactions_def_cut_note)
                               .replace(QLatin1String("{0}"), QString::number(kRawPaneChars)));
    m_cutNote->setVisible(cut);
}

void TransWizardDefinitionPage::UpdateSegementList()
{
    // Every update splits the whole text again, since new text or a new rule can move any
    // boundary. The selected index is kept, so someone viewing the third transaction stays there
    // while more arrive.
    m_segments = m_table->GetParsingRule().SplitBegin(m_rawData);
    SelectFilteredTrans(m_currentSegment);
}

void TransWizardDefinitionPage::SelectFilteredTrans(int index)
{
    using namespace TransWizardDefinitionPageFile;
    const int count = m_segments.size();
    // Bounds the index: of three transactions, 5 selects the last (2) and -1 the first (0). This
    // covers both the buttons and a selection left over from a longer list.
    m_currentSegment = (count == 0 || index < 0) ? 0 : qMin(index, count - 1);
    const QString body = QLatin1String(kBodyColour);
    // Without a transaction both panes show the end of the text, cut to the raw pane's window, in
    // one colour and with both buttons disabled.
    if (count == 0) {
        m_counter->setText(QStringLiteral("--/--"));
        m_previousBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
        SetRawWindow(-1);
        const QString shown = m_rawData.mid(m_windowStart, m_windowEnd - m_windowStart);
        m_rawLabel->setText(KeepSpaces(Font(body, UpdateDisplayStyle(shown, body, true))));
        m_filteredLabel->setText(PlainOf(GetFilteredText(shown)));
        UpdateCutNote();
        return;
    }
    // Also sets the window for the chosen transaction, which UpdateCutNote reads at the end.
    HighlightRawData(m_currentSegment);
    m_filteredLabel->setText(PlainOf(GetFilteredText(m_segments.at(m_currentSegment))));
    m_previousBtn->setEnabled(m_currentSegment > 0);
    m_nextBtn->setEnabled(m_currentSegment < count - 1);
    // The index counts from 0 and the display from 1: index 2 of 3 shows "3/3".
    m_counter->setText(QStringLiteral("%1/%2").arg(m_currentSegment + 1).arg(count));
    UpdateCutNote();
}

// Chooses the part of the raw text to draw. A negative anchor takes the end of the text; any other
// leaves some text visible before it. Suppose the pane held 100 characters with a lead of 20, and
// the text had 250: anchor 60 gives 40 to 140, anchor 240 would start at 220 but is pulled back to
// 150 to 250, and anchor -1 gives 150 to 250 as well.
void TransWizardDefinitionPage::SetRawWindow(int anchor)
{
    const int length = m_rawData.size();
    int start = anchor < 0 ? length - kRawPaneChars : anchor - kRawPaneLead;
    // The inner qMax covers text shorter than the pane, where the upper bound would be negative;
    // the window then starts at 0.
    start = qBound(0, start, qMax(0, length - kRawPaneChars));
    int end = qMin(length, start + kRawPaneChars);
    // Never half a surrogate pair at either edge.
    if (start > 0 && start < length && m_rawData.at(start).isLowSurrogate())
        ++start;
    if (end < length && end > start && m_rawData.at(end).isLowSurrogate())
        --end;
    m_windowStart = start;
    // The callers subtract start from end to get a length, so end must not lie before start.
    m_windowEnd = qMax(start, end);
}

QString TransWizardDefinitionPage::GetFilteredText(const QString &segment) const
{
    using namespace TransWizardDefinitionPageFile;
    const TransParsingRule rule = m_table->GetParsingRule();
    const QString outside = QLatin1String(kOutsideColour);
    QString head;
    QString tail;
    // Stands when the begin marker is not found: the whole segment is then body, without head or
    // tail.
    QString body = segment;
    int beginPos = -1;
    int beginLen = -1;
    // The last argument picks the occurrence, counted from 0. A segment holds one transaction, so
    // the first is the one wanted here.
    if (TransParsingRule::Match(segment, rule.GetBegin(), beginPos, beginLen, 0) >= 0 && beginLen >= 0) {
        head = segment.left(beginPos + beginLen);
        body = segment.mid(beginPos + beginLen);
        int cancelPos = -1;
        int cancelLen = -1;
        int completePos = -1;
        int completeLen = -1;
        TransParsingRule::Match(segment, rule.GetCancel(), cancelPos, cancelLen, 0);
        TransParsingRule::Match(segment, rule.GetComplete(), completePos, completeLen, 0);
        const bool cancel = cancelPos >= 0 && cancelLen >= 0;
        const bool complete = completePos >= 0 && completeLen >= 0;
        if (cancel || complete) {
            // The end marker that comes first closes the transaction; at the same position the
            // complete marker wins.
            const bool useCancel = cancel && (!complete || cancelPos < completePos);
            const int endPos = useCancel ? cancelPos : completePos;
            const int endLen = useCancel ? cancelLen : completeLen;
            // With a begin marker of 2 characters at 0 and an end marker of 3 at 7, the head is
            // the first 2, the body the 5 from position 2, and the tail the 3 from position 7.
            tail = segment.mid(endPos, endLen);
            const int after = beginPos + beginLen;
            body = endPos < after ? segment.mid(after) : segment.mid(after, endPos - after);
        }
    }
    // The text rules work on the body alone, so a replacement cannot alter the markers shown
    // around it.
    rule.Replace(body);
    // The text rules give HTML; head and tail are the device's text and are escaped here.
    QString bodyHtml;
    bodyHtml.reserve(body.size());
    for (const QChar c : body)
        bodyHtml.append(TransUtils::ReplaceCtrlCharHighlight(c, outside));
    return Font(QLatin1String(kBodyColour),
                UpdateDisplayStyle(head, outside, false) + bodyHtml + UpdateDisplayStyle(tail, outside, false));
}

// Cuts the raw text into consecutive pieces with a status: 2 outside the transaction, 0 marker, 1
// body. For "B12E  B34E" with markers B and E, index 0 gives an empty outside piece, the marker at
// 0, the body at 1 to 2, the marker at 3 and an outside piece of 6 from position 4. The lengths
// add up to the full 10.
void TransWizardDefinitionPage::HighlightRawData(int index)
{
    const TransParsingRule rule = m_table->GetParsingRule();
    const int length = m_rawData.size();
    QList<StringRenderInfo> pieces;
    int pos = -1;
    int len = -1;
    // For the last transaction there is no next begin marker, so the end of the text is its limit.
    int nextBegin = length;
    if (TransParsingRule::Match(m_rawData, rule.GetBegin(), pos, len, index + 1) >= 0 && pos >= 0)
        nextBegin = pos;
    int beginPos = -1;
    int beginLen = -1;
    if (TransParsingRule::Match(m_rawData, rule.GetBegin(), beginPos, beginLen, index) < 0 || beginLen < 0) {
        pieces.append({0, length, 2});
    } else {
        pieces.append({0, beginPos, 2});
        pieces.append({beginPos, beginLen, 0});
        const int after = beginPos + beginLen;
        // Searching behind the begin marker makes the positions found relative to after, which is
        // why it is added back when the pieces are built.
        const QString rest = m_rawData.mid(after);
        // Becomes 0 instead of negative when the next begin marker is found before this one has
        // ended.
        const int limit = qMax(0, nextBegin - after);
        int cancelPos = -1;
        int cancelLen = -1;
        int completePos = -1;
        int completeLen = -1;
        TransParsingRule::Match(rest, rule.GetCancel(), cancelPos, cancelLen, 0);
        TransParsingRule::Match(rest, rule.GetComplete(), completePos, completeLen, 0);
        // An end marker at or beyond the next begin marker belongs to a later transaction. In
        // "B12B34E" the first transaction has a limit of 2 while E lies 5 behind its begin marker,
        // so its body is just "12" and the rest counts as outside.
        const bool cancel = cancelPos >= 0 && cancelLen >= 0 && cancelPos < limit;
        const bool complete = completePos >= 0 && completeLen >= 0 && completePos < limit;
        if (!cancel && !complete) {
            pieces.append({after, limit, 1});
            pieces.append({after + limit, length - (after + limit), 2});
        } else {
            const bool useCancel = cancel && (!complete || cancelPos < completePos);
            const int end = useCancel ? cancelPos : completePos;
            const int endLen = useCancel ? cancelLen : completeLen;
            pieces.append({after, end, 1});
            pieces.append({after + end, endLen, 0});
            pieces.append({after + end + endLen, length - (after + end + endLen), 2});
        }
    }
    // Has to come before the loop, which cuts the pieces to this window. Without a begin marker
    // the end of the text is shown.
    SetRawWindow(beginPos >= 0 && beginLen >= 0 ? beginPos : -1);
    QString html;
    for (StringRenderInfo info : pieces) {
        // Only the part inside the pane's window; an empty piece there still shows as a blank.
        const int start = qMax(info.start, m_windowStart);
        // With a window from 100 to 200, a piece of 50 at 80 is cut to 100 to 130, while a piece
        // of 50 at 10 would end at 60, before its start, and is skipped.
        const int end = qMin(info.start + qMax(0, info.length), m_windowEnd);
        if (end < start || (end == start && info.length > 0))
            continue;
        info.start = start;
        info.length = end - start;
        html.append(RenderStringColor(info));
    }
    m_rawLabel->setText(TransWizardDefinitionPageFile::KeepSpaces(html));
}

QString TransWizardDefinitionPage::RenderStringColor(const StringRenderInfo &info) const
{
    using namespace TransWizardDefinitionPageFile;
    const QString piece = m_rawData.mid(info.start, qMax(0, info.length));
    const QString outside = QLatin1String(kOutsideColour);
    switch (info.status) {
    case 0: {
        const QString marker = QLatin1String(kMarkerColour);
        // Markers often consist of control characters; the blank after each notation keeps
        // neighbouring ones apart.
        return Font(marker, UpdateDisplayStyle(piece, marker, true));
    }
    case 1:
    case 2: {
        // An empty piece shows as one blank.
        const QString html = UpdateDisplayStyle(piece, outside, false);
        return Font(QLatin1String(info.status == 1 ? kBodyColour : kOutsideColour),
                    html.isEmpty() ? QStringLiteral(" ") : html);
    }
    // An unknown status is logged and its piece left out, while the other pieces are still drawn.
    default:
        VTRY_LOG(LOG_CATEG_TRANSACTIONS, LOG_LEVEL_ERROR, "unknown render status [%d]", info.status);
        return QString();
    }
}

QString TransWizardDefinitionPage::GetRawHtml() const
{
    return m_rawLabel->text();
}

QString TransWizardDefinitionPage::GetFilteredPlainText() const
{
    return m_filteredLabel->text();
}

QString TransWizardDefinitionPage::GetCounterText() const
{
    return m_counter->text();
}

QString TransWizardDefinitionPage::GetCutNote() const
{
    // isHidden tells whether the note itself was hidden. isVisible would also be false while the
    // whole page is off screen, and the note would then seem to be missing.
    return m_cutNote->isHidden() ? QString() : m_cutNote->GetCompleteText();
}

BorvMsgWidget *TransWizardDefinitionPage::GetLastMessage() const
{
    // Null as long as no message has been shown.
    return m_lastMessage.data();
}
