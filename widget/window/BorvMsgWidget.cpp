/*
 * The static Show functions build a box, fill it through SetParam and show it, either modal over
 * the window that owns the given parent or above the screen mask. Later changes of icon or button
 * set go through UpdateUI, which rebuilds the button row and then fits the width before the
 * height, because the wrapped height depends on the width. A click on a button emits the answer
 * signal of that button and then closes the box. Boxes from the Show functions delete themselves
 * on closing, so callers connect to the signals right after the call and do not keep the pointer
 * beyond that.
 */
#include "widget/window/BorvMsgWidget.h"

#include <json/json.h>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOption>
#include <QUrl>
#include <QVector>

#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/WindowLookups.h"

namespace BorvMsgWidgetFile {

int MsgInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_MSG_WIDGET, key);
}

// The text goes in as markup and is not escaped here, so a caller has to escape plain values
// itself, as the USB message does with the model name.
QString WrapMessage(const QString &text)
{
    return QStringLiteral("<p style=\"line-height: 26px;\">%1</p>").arg(text);
}

// What SetButton needs to build one button: the blue or white class, the string to load and the
// signal its click is connected to.
struct ButtonTraits
{
    bool blue;
    StrTable::StringID text;
    void (BorvMsgWidget::*signal)();
};

// Rows are indexed by MSG_BUTTON_ID, so their order must follow that enum. A missing row would
// still compile, but would be zero-filled and have a null signal. The id is not checked here;
// callers pass ids from ButtonsOf or from a loop up to MSG_BTN_COUNT.
const ButtonTraits &Traits(MSG_BUTTON_ID id)
{
    static const ButtonTraits table[MSG_BTN_COUNT] = {
        {true, StrTable::vtry_common_common_ok, &BorvMsgWidget::SigOkClicked},
        {true, StrTable::vtry_common_common_yes, &BorvMsgWidget::SigYesClicked},
        {false, StrTable::vtry_common_common_no, &BorvMsgWidget::SigNoClicked},
        {true, StrTable::vtry_common_common_save, &BorvMsgWidget::SigSaveClicked},
        {false, StrTable::vtry_common_common_cancel, &BorvMsgWidget::SigCancelClicked},
        {true, StrTable::vtry_client_btn_ssl_continue, &BorvMsgWidget::SigContinueClicked},
        {true, StrTable::common_stop, &BorvMsgWidget::SigStopTryingClicked},
    };
    return table[id];
}

// The buttons of a set, left to right; centred sets have a stretch on both sides.
QList<MSG_BUTTON_ID> ButtonsOf(BORV_BOTTOM_BTN_TYPE set, bool *centred)
{
    *centred = set == MSG_BTNS_OK || set == MSG_BTNS_STOP_TRYING;
    switch (set) {
        case MSG_BTNS_OK:
            return {MSG_BTN_OK};
        case MSG_BTNS_YES_NO:
            return {MSG_BTN_YES, MSG_BTN_NO};
        case MSG_BTNS_OK_CANCEL:
            return {MSG_BTN_OK, MSG_BTN_CANCEL};
        case MSG_BTNS_SAVE_CANCEL:
            return {MSG_BTN_SAVE, MSG_BTN_CANCEL};
        case MSG_BTNS_CONTINUE_CANCEL:
            return {MSG_BTN_CONTINUE, MSG_BTN_CANCEL};
        case MSG_BTNS_STOP_TRYING:
            return {MSG_BTN_STOP_TRYING};
        // MSG_BTNS_NONE ends here, and SetButton then leaves the row empty, without a stretch.
        default:
            return {};
    }
}

// UpdateUI shows the exclamation picture for whatever passes here and is not a question, so a
// further type with a picture needs a change in both places.
bool HasIcon(BORV_ICON_TYPE icon)
{
    return icon == ICON_TYPE_QUESTION || icon == ICON_TYPE_EXCLAMATION;
}

// Opens the link of a link box: only the URL its caller gave, and only a web address, so that
// markup in a message can never make the box open a file or another program.
void OpenCallerLink(const QString &url, const QString &clicked)
{
    // The label reports the link with its entities decoded, so it is compared with the caller's
    // raw URL although the anchor was written with the escaped one.
    if (clicked != url) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "A link other than the message's own was not opened");
        return;
    }
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    // A URL without a scheme yields an empty string here and is refused as well.
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Only web links are opened, not [%s]", qUtf8Printable(scheme));
        return;
    }
    QDesktopServices::openUrl(parsed);
}

}  // namespace BorvMsgWidgetFile

// The widgets held here are owned by their Qt parents; these pointers only give access to them.
class BorvMsgWidget::Private
{
public:
    QWidget *mainArea = nullptr;
    QWidget *buttonArea = nullptr;
    QWidget *icon = nullptr;
    QLabel *label = nullptr;
    // Indexed by MSG_BUTTON_ID; a button that is not part of the current set is null.
    QVector<BorvBaseButton *> buttons = QVector<BorvBaseButton *>(MSG_BTN_COUNT, nullptr);
    // The texts in the current language by button id, kept so that SetButton can rebuild the row
    // without loading strings again.
    QHash<int, QString> buttonTexts;
    BORV_BOTTOM_BTN_TYPE buttonSet = MSG_BTNS_OK;
    BORV_ICON_TYPE iconType = ICON_TYPE_NONE;
    SCREEN_MASK_PRIORITY priority = SCREEN_MASK_PRIORITY_NONE;
    QVariant customData;
    // The message as given, before it is wrapped into its paragraph.
    QString message;
    // QMultiMap gives the most recently added widget of a position first.
    QMultiMap<MSG_LAYOUT_POSITION, QWidget *> customWidgets;
};

namespace BorvMsgWidgetFile {

// The window a box for `widget` belongs to: the base window holding it or, for a widget of a
// floating menu (a menu is a child of the main dialog, outside every window), the window
// holding the widget that opened the menu. Null when there is none.
BorvBaseWindow *OwnerWindow(const QWidget *widget)
{
    // The walk goes from the inside outwards, so the nearest window or menu decides. A null widget
    // skips the loop and gives null.
    for (const QWidget *current = widget; current; current = current->parentWidget()) {
        if (auto *window = qobject_cast<const BorvBaseWindow *>(current)) {
            return const_cast<BorvBaseWindow *>(window);
        }
        if (auto *menu = qobject_cast<const BorvFloatMenu *>(current)) {
            QWidget *anchor = menu->GetAnchorWidget();
            // The search starts again at the anchor, which also resolves a menu opened from
            // another menu. A menu that is its own anchor would recurse without end, hence the
            // comparison.
            return anchor && anchor != menu ? OwnerWindow(anchor) : nullptr;
        }
    }
    return nullptr;
}

}  // namespace BorvMsgWidgetFile

// The base class gets no parent: the given one only limits how long the box lives, and ShowMsgBox
// uses it to find the owner window. InitUI has to run before the label's signals are connected,
// because it creates the label.
BorvMsgWidget::BorvMsgWidget(QWidget *parent) : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr), d(new Private)
{
    SetButtonText();
    InitUI();
    RemoveShadowWidget();
    SetShadow(new BorvWidgetShadow(this));
    if (parent) {
        // Queued: the box closes once the parent's destruction is over, not in the middle of it.
        connect(parent, &QObject::destroyed, this, &QWidget::close, Qt::QueuedConnection);
        // Closing alone would merely hide a box that lacks WA_DeleteOnClose. The queued close was
        // posted first, so it is delivered before the deferred deletion.
        connect(parent, &QObject::destroyed, this, &QObject::deleteLater);
    }
    connect(d->label, &QLabel::linkActivated, this, &BorvMsgWidget::SigMsgLinkClick);
    // Qt sends an empty link when the mouse leaves an anchor, which brings the arrow back.
    connect(d->label, &QLabel::linkHovered, this, [this](const QString &link) {
        d->label->setCursor(GetCursor(link.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
    });
}

BorvMsgWidget::~BorvMsgWidget() = default;

BorvMsgWidget *BorvMsgWidget::ShowMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE icon,
                                         BORV_BOTTOM_BTN_TYPE buttons)
{
    auto *box = new BorvMsgWidget(parent);
    // Done before showing, since SetParam is what gives the box its buttons and its fixed size.
    box->SetParam(icon, buttons, text, SCREEN_MASK_PRIORITY_NONE);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (BorvBaseWindow *window = BorvMsgWidgetFile::OwnerWindow(parent)) {
        box->ShowAsModalWindow(window);
        return box;
    }
    // Nothing to be modal over: a hidden box would never be answered.
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Message box without a window is shown above the screen mask");
    // Replaces the SCREEN_MASK_PRIORITY_NONE that SetParam stored for the modal case.
    box->d->priority = SCREEN_MASK_PRIORITY_FEATURE;
    box->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
    box->Show(nullptr);
    return box;
}

// Does not look for an owner window: the parent serves only to end the box when it is destroyed,
// and may be null.
BorvMsgWidget *BorvMsgWidget::ShowMaskMsgBox(QWidget *parent, const QString &text, BORV_ICON_TYPE icon,
                                             BORV_BOTTOM_BTN_TYPE buttons, SCREEN_MASK_PRIORITY priority)
{
    auto *box = new BorvMsgWidget(parent);
    box->SetWindowFlag(WINDOW_FLAG_SCREEN_MASK, true);
    box->SetParam(icon, buttons, text, priority);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->Show(nullptr);
    return box;
}

BorvMsgWidget *BorvMsgWidget::ShowErrorMsgBox(QWidget *parent, const Json::Value &reply)
{
    // The reply is reduced to its error code and the code to a string id; the reply's own text is
    // not shown.
    const QString text = StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply)));
    return ShowMsgBox(parent, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

BorvMsgWidget *BorvMsgWidget::ShowMsgLinkBox(QWidget *parent, const QString &text, const QString &url)
{
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    // The URL goes into an attribute: escaped, so that it cannot end the anchor early.
    const QString message =
        FillHyperText(text, url.toHtmlEscaped(), colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
    BorvMsgWidget *box = ShowMsgBox(parent, message, ICON_TYPE_NONE, MSG_BTNS_OK);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The context ends the connection when the parent is destroyed; without a parent the box
    // itself takes that role. The lambda holds its own copy of the URL, as the click comes long
    // after this call has returned.
    QObject *context = parent ? static_cast<QObject *>(parent) : box;
    connect(box, &BorvMsgWidget::SigMsgLinkClick, context,
            [url](const QString &link) { BorvMsgWidgetFile::OpenCallerLink(url, link); });
    return box;
}

BorvMsgWidget *BorvMsgWidget::ShowMsgBox(QWidget *parent, MSG_TYPE type)
{
    // The USB and shared folder messages go above the screen mask. The other two are modal over
    // the parent's window, and the caller reads the answer to MSG_TYPE_CONFIRM_LEAVE from
    // SigYesClicked or SigNoClicked of the returned box.
    switch (type) {
        case MSG_TYPE_PLUG_USB: {
            QString text = StrTable::LoadStr(StrTable::vtry_common_plug_usb);
            // Escaped because the label renders its text as markup, where a special character in
            // the name would be read as part of a tag.
            text.replace(QStringLiteral("{0}"), QString::fromUtf8(GetLocalDevModelName()).toHtmlEscaped());
            return ShowMaskMsgBox(parent, text, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        }
        case MSG_TYPE_NO_SHARED_FOLDER:
            return ShowMaskMsgBox(parent, StrTable::LoadStr(StrTable::vtry_common_no_shared_folder),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        case MSG_TYPE_USB_SPACE_LOW:
            return ShowMaskMsgBox(parent, StrTable::LoadStr(StrTable::vtry_common_usb_space_low),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK, SCREEN_MASK_PRIORITY_FEATURE);
        case MSG_TYPE_CONFIRM_LEAVE:
            return ShowMsgBox(parent, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                              ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        case MSG_TYPE_NO_CHANGE:
            return ShowMsgBox(parent, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    }
    // Reached for a value outside the cases above: no box is shown and the caller gets null.
    return nullptr;
}

void BorvMsgWidget::SetParam(BORV_ICON_TYPE icon, BORV_BOTTOM_BTN_TYPE buttons, const QString &text,
                             SCREEN_MASK_PRIORITY priority)
{
    d->iconType = icon;
    d->buttonSet = buttons;
    d->priority = priority;
    d->message = text;
    // Must come before UpdateUI, which measures the text it finds in the label.
    d->label->setText(BorvMsgWidgetFile::WrapMessage(text));
    UpdateUI();
}

void BorvMsgWidget::SetBtnType(BORV_BOTTOM_BTN_TYPE buttons)
{
    d->buttonSet = buttons;
    UpdateUI();
}

// UpdateUI also rebuilds the button row, so a pointer from GetButton, and connections made to that
// button, do not survive a change of icon. The same holds for SetParam and SetBtnType.
void BorvMsgWidget::SetIconType(BORV_ICON_TYPE icon)
{
    d->iconType = icon;
    UpdateUI();
}

// Skips UpdateUI on purpose of size only: the icon and the existing buttons stay, and just the
// width and then the height are fitted again.
void BorvMsgWidget::SetMsgText(const QString &text)
{
    d->message = text;
    d->label->setText(BorvMsgWidgetFile::WrapMessage(text));
    AdjustTextWidth();
    AdjustTextHeight();
}

void BorvMsgWidget::UpdateUI()
{
    if (BorvMsgWidgetFile::HasIcon(d->iconType)) {
        const int key = d->iconType == ICON_TYPE_QUESTION ? SKIN_ICON::QUESTION_ICON : SKIN_ICON::EXCLAMATION_ICON;
        d->icon->setStyleSheet(QStringLiteral("QWidget{background-image: url(%1); background-position: center; "
                                              "background-repeat: no-repeat;}")
                                   .arg(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, key)));
        d->icon->show();
    } else {
        d->icon->hide();
    }
    SetButton();
    AdjustTextWidth();
    AdjustTextHeight();
}

void BorvMsgWidget::AddCustomWidget(QWidget *widget, MSG_LAYOUT_POSITION position)
{
    if (!widget) {
        return;
    }
    d->customWidgets.insert(position, widget);
    UpdateLayout();
}

// Null both for an id out of range and for a button that the current set does not contain, so
// callers check the result when the set can vary.
BorvBaseButton *BorvMsgWidget::GetButton(MSG_BUTTON_ID id) const
{
    return id >= 0 && id < MSG_BTN_COUNT ? d->buttons.at(id) : nullptr;
}

QLabel *BorvMsgWidget::GetMsgLabel() const
{
    return d->label;
}

QWidget *BorvMsgWidget::GetIconWidget() const
{
    return d->icon;
}

QWidget *BorvMsgWidget::GetButtonArea() const
{
    return d->buttonArea;
}

void BorvMsgWidget::SetCustomData(QVariant data)
{
    d->customData = data;
}

QVariant BorvMsgWidget::GetCustomData() const
{
    return d->customData;
}

SCREEN_MASK_PRIORITY BorvMsgWidget::GetScreenMaskPriority() const
{
    return d->priority;
}

BORV_BOTTOM_BTN_TYPE BorvMsgWidget::GetBtnType() const
{
    return d->buttonSet;
}

BORV_ICON_TYPE BorvMsgWidget::GetIconType() const
{
    return d->iconType;
}

void BorvMsgWidget::RetranslateUi()
{
    // The cached texts come first, since the loop below copies them into the buttons that exist.
    // The message keeps its language, because the box knows only the finished text.
    SetButtonText();
    for (int id = 0; id < MSG_BTN_COUNT; ++id) {
        if (BorvBaseButton *button = d->buttons.at(id)) {
            button->setText(d->buttonTexts.value(id));
        }
    }
}

void BorvMsgWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Both areas must exist before UpdateLayout places them. The box stays hidden until one of the
// show calls.
void BorvMsgWidget::InitUI()
{
    InitMainArea();
    InitBtnArea();
    const int margin = BorvMsgWidgetFile::MsgInt(SKIN_BORV_MSG_WIDGET::MESSAGE_BOX_MARGIN);
    GetWindowLayout()->setContentsMargins(margin, margin, margin, margin);
    UpdateLayout();
    HideHeader(true);
    hide();
}

void BorvMsgWidget::InitMainArea()
{
    using namespace SKIN_BORV_MSG_WIDGET;
    d->mainArea = new QWidget(GetContent());
    d->mainArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->icon = new QWidget(d->mainArea);
    d->icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    d->icon->setFixedWidth(BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_WIDTH));
    d->icon->setMinimumHeight(BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_WIDTH));
    d->icon->hide();
    d->label = new QLabel(d->mainArea);
    d->label->setObjectName(QStringLiteral("MsgLabel"));
    // Fixed in both directions because AdjustTextWidth and AdjustTextHeight set the exact size.
    d->label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetFont(d->label, BorvMsgWidgetFile::MsgInt(MESSAGE_FONT_SIZE));
    d->label->setWordWrap(true);
    d->label->setTextFormat(Qt::RichText);
    auto *layout = new QHBoxLayout(d->mainArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_TEXT_SPACING));
    layout->addWidget(d->icon);
    layout->addWidget(d->label);
}

void BorvMsgWidget::InitBtnArea()
{
    using namespace SKIN_BORV_MSG_WIDGET;
    d->buttonArea = new QWidget(GetContent());
    d->buttonArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    d->buttonArea->setFixedHeight(BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_BTN_AREA_HEIGHT));
    auto *layout = new QHBoxLayout(d->buttonArea);
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_MSG_WIDGET, MESSAGE_BOX_BOTTOM_BAR_MARGINS));
    layout->setSpacing(BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_BOTTOM_BAR_SPACING));
}

void BorvMsgWidget::UpdateLayout()
{
    QBoxLayout *layout = GetContentLayout(QBoxLayout::TopToBottom);
    // Deleting a layout item leaves its widget alive, so the same areas and custom widgets can be
    // added again below.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item;
    }
    // Adding A and then B above the text gives the order B, A, text from top to bottom; below the
    // text it gives text, B, A.
    for (QWidget *widget : d->customWidgets.values(MSG_LAYOUT_ABOVE_TEXT)) {
        layout->addWidget(widget);
    }
    layout->addWidget(d->mainArea);
    for (QWidget *widget : d->customWidgets.values(MSG_LAYOUT_BELOW_TEXT)) {
        layout->addWidget(widget);
    }
    layout->addSpacing(BorvMsgWidgetFile::MsgInt(SKIN_BORV_MSG_WIDGET::MESSAGE_BOX_BTN_MSG_SPACING));
    layout->addWidget(d->buttonArea);
}

// Rebuilds the row from nothing: old buttons are removed, then those of the current set are
// created, connected and entered in the table by id.
void BorvMsgWidget::SetButton()
{
    QLayout *row = d->buttonArea->layout();
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // Later: the set may change from a slot of one of its own buttons.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // Cleared at once, so that GetButton cannot return a button that is only waiting for its
    // deletion.
    d->buttons.fill(nullptr);
    bool centred = false;
    const QList<MSG_BUTTON_ID> ids = BorvMsgWidgetFile::ButtonsOf(d->buttonSet, &centred);
    // The cast relies on InitBtnArea having given the button area a QHBoxLayout.
    auto *box = static_cast<QHBoxLayout *>(row);
    if (!ids.isEmpty()) {
        // This stretch alone pushes the buttons to the right; with the second one after the loop
        // they are centred.
        box->addStretch(1);
    }
    for (MSG_BUTTON_ID id : ids) {
        const BorvMsgWidgetFile::ButtonTraits &traits = BorvMsgWidgetFile::Traits(id);
        BorvBaseButton *button = traits.blue ? static_cast<BorvBaseButton *>(new BorvBlueButton(d->buttonArea))
                                           : static_cast<BorvBaseButton *>(new BorvWhiteButton(d->buttonArea));
        button->setText(d->buttonTexts.value(id));
        box->addWidget(button);
        d->buttons[id] = button;
        connect(button, &QPushButton::clicked, this, traits.signal);
    }
    if (centred) {
        box->addStretch(1);
    }
    if (d->buttonSet != MSG_BTNS_NONE) {
        // After the answer signals: a click answers first and closes afterwards.
        for (MSG_BUTTON_ID id : ids) {
            connect(d->buttons.at(id), &QPushButton::clicked, this, &QWidget::close);
        }
    }
    d->buttonArea->adjustSize();
}

void BorvMsgWidget::SetButtonText()
{
    for (int id = 0; id < MSG_BTN_COUNT; ++id) {
        d->buttonTexts.insert(id, StrTable::LoadStr(BorvMsgWidgetFile::Traits(static_cast<MSG_BUTTON_ID>(id)).text));
    }
}

// Takes the longest line of the message, keeps it between the skin's limits and sets the width of
// the label and of the window from it. For example, with margin 20, icon 40, spacing 10 and limits
// 300 and 500, 90 is reserved and the label may be 210 to 410 wide. A line of 300 then gives a
// label of 310 and a window of 400, while a very short one gives 210 and 300.
void BorvMsgWidget::AdjustTextWidth()
{
    using namespace SKIN_BORV_MSG_WIDGET;
    const int spacing = BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_TEXT_SPACING);
    int reserved = 2 * BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_MARGIN);
    if (d->iconType != ICON_TYPE_NONE) {
        reserved += BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_WIDTH) + spacing;
    }
    const int maxWidth = BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_MAX_WIDTH) - reserved;
    const int minWidth = BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_MIN_WIDTH) - reserved;
    int labelWidth = 0;
    // The label always holds a paragraph: an empty message is what leaves it without text.
    const QString text = d->label->text();
    if (!d->message.isEmpty()) {
        static const QRegularExpression lineBreak(QStringLiteral("<br\\s?/?>"));
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // Applies the style sheet first; otherwise the metrics could belong to a font the label is
        // not drawn with.
        d->label->ensurePolished();
        const QFontMetrics metrics = d->label->fontMetrics();
        // Each forced line is measured by itself with its tags removed, since markup takes no room
        // on screen. A line beyond the upper limit is cut to it and wraps in the label.
        for (QString part : text.split(lineBreak)) {
            part.remove(tag);
            int width = metrics.horizontalAdvance(part) + spacing;
            width = qMin(width, maxWidth);
            width = qMax(width, minWidth);
            labelWidth = qMax(labelWidth, width);
        }
    }
    d->label->setFixedWidth(labelWidth);
    d->label->adjustSize();
    setFixedWidth(labelWidth + reserved);
}

void BorvMsgWidget::AdjustTextHeight()
{
    using namespace SKIN_BORV_MSG_WIDGET;
    // Needs the width set by AdjustTextWidth. A negative result means that the height does not
    // depend on the width, and the size hint is used instead.
    int height = d->label->heightForWidth(d->label->width());
    if (height < 0) {
        height = d->label->sizeHint().height();
    }
    // The label is at least as high as the skin's minimum and, with an icon, as the icon: text 20,
    // minimum 26 and icon 40 give 40.
    height = qMax(height, BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_LABEL_HEIGHT));
    if (d->iconType != ICON_TYPE_NONE) {
        height = qMax(height, BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_ICON_WIDTH));
    }
    d->label->setFixedHeight(height);
    int custom = 0;
    // Counts the height each custom widget has at this moment, so it should have its final size
    // before the text is set.
    for (QWidget *widget : d->customWidgets) {
        custom += widget->height();
    }
    setFixedHeight(height + 2 * BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_MARGIN) +
                   BorvMsgWidgetFile::MsgInt(MESSAGE_BOX_BTN_MSG_SPACING) + d->buttonArea->height() + custom);
}
