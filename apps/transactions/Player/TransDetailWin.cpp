/*
 * Builds the detail window once and refills it for each row it is given. InitUi creates the
 * widgets; SetContent then stores the row, writes both header labels, fills the text view and sets
 * the step buttons, in that order. SlotNext and SlotPrevious only choose a neighbouring row and go
 * back through SetContent, so header, text and buttons change together. The row is kept as a
 * persistent index, which follows its row when the model changes and turns invalid when the row is
 * removed. FillText depends on the laid-out width and therefore runs again when the window is
 * shown.
 */
#include "apps/transactions/Player/TransDetailWin.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "apps/transactions/TransItemRoles.h"
#include "core/JsonMetaType.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "skin/Skin.h"
#include "storeutil/TransOsdMsgInfo.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"

namespace TransDetailWinFile {

constexpr int kHeaderHeight = 28;
constexpr int kBarHeight = 36;
constexpr int kPlaySize = 32;
constexpr int kCopySize = 24;
// Temporary height of the text view, in pixels, held only while FillText adds the lines.
constexpr int kFillHeight = 1000000;
const char *const kStatusColor = "#D94141";

QString SkinPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::TRANSACTIONS, key);
}

// The four pictures of a step or play button, named in the skin's "%1" paths.
void InitBtn(BorvButton *button, const QString &name)
{
    QString sheet = QStringLiteral("BorvButton{background: transparent; border-image: url(") +
                    SkinPath(SKIN_TRANSACTIONS::BUTTON_NORMAL) +
                    QStringLiteral(");}BorvButton:hover:!pressed{border-image: url(") +
                    SkinPath(SKIN_TRANSACTIONS::BUTTON_HOVER) +
                    QStringLiteral(");}BorvButton:pressed{border-image: url(") +
                    SkinPath(SKIN_TRANSACTIONS::BUTTON_PRESSED) +
                    QStringLiteral(");}BorvButton:disabled{border-image: url(") +
                    SkinPath(SKIN_TRANSACTIONS::BUTTON_DISABLED) + QStringLiteral(");}");
    // Done on the finished sheet, so one replacement puts the icon name into the paths of all four
    // states.
    sheet.replace(QLatin1String("%1"), name);
    button->setStyleSheet(sheet);
    // The skin's common button size. A button that needs another size, as Play does, must set it
    // after this call.
    button->setFixedSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::TRANSACTIONS, SKIN_TRANSACTIONS::DEFINITION_HEADER_BTN_SZ));
    button->RemoveButtonShadow();
}

// Guards each use of the index's model. A default index, or a persistent one whose row was
// removed, has no model to ask for its row count.
bool IsShown(const QModelIndex &index)
{
    return index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model();
}

}  // namespace TransDetailWinFile

using namespace TransDetailWinFile;

TransDetailWin::TransDetailWin() : BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr)
{
    SetTitle(StrTable::LoadStr(StrTable::transactions_detail_title));
    setFixedSize(kWidth, kHeight);
    // Closing frees the object, so a holder must not keep a plain pointer to it past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitUi();
    // No row is set yet, so this disables both step buttons until SetContent is called.
    UpdateBtnCheckable();
}

TransDetailWin::~TransDetailWin() = default;

void TransDetailWin::InitUi()
{
    QBoxLayout *column = GetContentLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(GetContent());
    header->setObjectName(QStringLiteral("HeaderWidget"));
    header->setStyleSheet(QStringLiteral("QWidget#HeaderWidget{background-color: #D9DBDB;}"));
    header->setFixedHeight(kHeaderHeight);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setAttribute(Qt::WA_StyledBackground);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 8, 0);
    headerRow->setSpacing(0);
    m_leftLabel = new BorvElideLabel(header);
    // Rich text, because HeaderText colours the status with a font tag. The date label is plain
    // text and shows its string literally.
    m_leftLabel->setTextFormat(Qt::RichText);
    m_rightLabel = new BorvElideLabel(header);
    m_rightLabel->setTextFormat(Qt::PlainText);
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (BorvElideLabel *label : {m_leftLabel, m_rightLabel}) {
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    headerRow->addWidget(m_leftLabel);
    headerRow->addStretch();
    headerRow->addWidget(m_rightLabel);
    column->addWidget(header);

    m_scroll = new QScrollArea(GetContent());
    m_scroll->setObjectName(QStringLiteral("ScrollArea"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#ScrollArea{background-color: #FFFFFF; border: 1px solid #BFBFBF;}"));
    m_scroll->viewport()->setStyleSheet(QStringLiteral("QWidget{background: transparent;}"));
    m_scroll->setWidgetResizable(true);
    // The text view sits in a page of the scroll area, 8 px inside its border.
    auto *page = new QWidget;
    page->setStyleSheet(QStringLiteral("QWidget{background: transparent;}"));
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(8, 8, 8, 8);
    pageRow->setSpacing(0);
    m_text = new TransOsdMsgWidget(page);
    pageRow->addWidget(m_text, 0, Qt::AlignTop);
    // The page was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(page);
    m_text->SlotSetEnabled(true);
    TransOsdMsgInfo info;
    info.bgColor = QStringLiteral("#FFFFFF");
    info.fontColor = QStringLiteral("#000000");
    info.fontStyle = 0;
    m_text->SlotSetOsdInfo(info);
    m_text->SetPermanent(true);
    // The only stretch in the column: the text gets all the height that the fixed header, spacings
    // and button bar leave.
    column->addWidget(m_scroll, 1);
    column->addSpacing(18);

    auto *bar = new QWidget(GetContent());
    bar->setFixedHeight(kBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_previous = new BorvButton(bar);
    InitBtn(m_previous, QStringLiteral("icon_btn_previous"));
    m_previous->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_previous));
    m_next = new BorvButton(bar);
    InitBtn(m_next, QStringLiteral("icon_btn_next"));
    m_next->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_next));
    m_play = new BorvButton(bar);
    InitBtn(m_play, QStringLiteral("icon_btn_play"));
    // Overrides the skin size that InitBtn has just set.
    m_play->setFixedSize(kPlaySize, kPlaySize);
    m_play->setToolTip(StrTable::LoadStr(StrTable::event_event_play));
    m_copy = new BorvIconButton(bar);
    m_copy->setObjectName(QStringLiteral("BtnCpy"));
    m_copy->setFixedSize(kCopySize, kCopySize);
    m_copy->setFocusPolicy(Qt::NoFocus);
    m_copy->setToolTip(StrTable::LoadStr(StrTable::transactions_copy));
    m_status = new BorvStatusWidget(bar);
    row->addSpacing(5);
    row->addWidget(m_previous, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(m_next, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(m_status, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_copy);
    row->addSpacing(10);
    row->addWidget(m_play, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    column->addWidget(bar);
    column->addSpacing(10);

    connect(m_previous, &QAbstractButton::clicked, this, &TransDetailWin::SlotPrevious);
    connect(m_next, &QAbstractButton::clicked, this, &TransDetailWin::SlotNext);
    connect(m_play, &QAbstractButton::clicked, this, &TransDetailWin::SlotPlay);
    connect(m_copy, &QAbstractButton::clicked, this, &TransDetailWin::SlotCopy);
}

// Works one character at a time, so a replaced control character and an ordinary one go through
// the same escaping.
QString TransDetailWin::EscapedMarkup(const QString &text)
{
    QString markup;
    markup.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // The replacement comes before the escaping: the angle brackets of the notation must be
        // escaped too, or rich text would take them for a tag and hide them. An STX followed by
        // "A<" becomes "&lt;STX&gt;A&lt;".
        markup += (code < 32 || code == 127 ? TransUtils::ReplaceCtrlChar(c) : QString(c)).toHtmlEscaped();
    }
    return markup;
}

// Status 1 is the completed case and gives the escaped name alone; every other value appends the
// coloured status.
QString TransDetailWin::HeaderText(const QString &posName, int status)
{
    const QString name = EscapedMarkup(posName);
    if (status == 1) {
        return name;
    }
    // The three values are filled in by one arg call, in a single pass. A device name such as
    // "Till %3" therefore keeps its "%3"; chained calls would replace it with the status text.
    return QStringLiteral("%1 - <font color=\"%2\">%3</font>")
        .arg(name, QLatin1String(kStatusColor), EscapedMarkup(TransUtils::GetTransStatusString(status)));
}

void TransDetailWin::SetContent(const QModelIndex &index)
{
    // Stored first, because FillText and UpdateBtnCheckable read m_index and not the argument.
    m_index = index;
    const int status = index.data(TRANS_ROLE_STATUS).toInt();
    m_leftLabel->setText(HeaderText(index.data(TRANS_ROLE_POS_NAME).toString(), status));
    // The date is looked up only for a row that exists; otherwise the label is emptied, so no date
    // of an earlier row stays.
    m_rightLabel->setText(IsShown(index) ? TransUtils::GetDateString(index) : QString());
    FillText();
    UpdateBtnCheckable();
}

void TransDetailWin::FillText()
{
    const QVariant contentRole = m_index.data(TRANS_ROLE_CONTENT);
    // Content of another type becomes a null value, which is no array, so the view simply ends up
    // empty.
    const Json::Value content =
        contentRole.canConvert<Json::Value>() ? contentRole.value<Json::Value>() : Json::Value();
    // The view keeps only the lines its height shows and wraps at its width: while it is filled it
    // is as wide as the scroll area shows it and tall enough for every line, so that the whole
    // text is kept (and copied), then exactly as tall as the text.
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // Takes off the two 1 px borders (2), the page's two 8 px margins (16) and the scroll bar,
    // whether or not the bar shows, so the wrapping does not depend on it. A 500 px area with a 17
    // px bar gives 500 - 2 - 16 - 17 = 465. The minimum of 1 covers an area not laid out yet.
    m_text->setFixedWidth(qMax(1, m_scroll->width() - 2 - 16 - scrollBar));
    m_text->setFixedHeight(kFillHeight);
    // FillText can run several times for the same row, so the old lines go first or they would
    // appear twice.
    m_text->SlotClearText();
    if (content.isArray()) {
        for (const Json::Value &line : content) {
            m_text->SlotWebSocketUpdate(line);
        }
    }
    m_text->SetPermanent(true);
    // Must come after the last line is added, since the height is measured from the text held by
    // then.
    m_text->setFixedHeight(m_text->GetMinimumWordRectHeight());
}

void TransDetailWin::showEvent(QShowEvent *event)
{
    BorvBaseWindow::showEvent(event);
    // Laid out now: the text wraps at the width it is shown at.
    FillText();
}

// Next lowers the row number and Previous raises it. With 5 rows, row 0 enables only Previous and
// row 4 only Next; with a single row, or none shown, both are disabled.
void TransDetailWin::UpdateBtnCheckable()
{
    const bool shown = IsShown(m_index);
    const int rows = shown ? m_index.model()->rowCount(m_index.parent()) : 0;
    m_previous->setEnabled(shown && m_index.row() < rows - 1);
    m_next->setEnabled(shown && m_index.row() > 0);
}

void TransDetailWin::SlotNext()
{
    // Checked again although the button is disabled at the end: the model may have changed since
    // the buttons were last set, and the slot is public.
    if (!IsShown(m_index) || m_index.row() <= 0) {
        return;
    }
    SetContent(m_index.sibling(m_index.row() - 1, m_index.column()));
}

void TransDetailWin::SlotPrevious()
{
    // The row count is read afresh here, so the step stays inside the model as it is now.
    if (!IsShown(m_index) || m_index.row() + 1 >= m_index.model()->rowCount(m_index.parent())) {
        return;
    }
    SetContent(m_index.sibling(m_index.row() + 1, m_index.column()));
}

void TransDetailWin::SlotPlay()
{
    // SigPlay passes a non-const reference, so the receiver gets a local copy and cannot move the
    // window's own index.
    QModelIndex index = m_index;
    emit SigPlay(index);
}

void TransDetailWin::SlotCopy()
{
    // Copies what the text view holds rather than the model's content, which is why FillText must
    // let the view keep every line.
    QApplication::clipboard()->setText(m_text->GetContentString(), QClipboard::Clipboard);
    m_status->ShowSuccess(StrTable::LoadStr(StrTable::vtry_common_copied_to_clipboard), kCopiedShowMs);
}
