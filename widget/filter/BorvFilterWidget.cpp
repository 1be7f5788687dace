/*
 * Builds a filter panel from rows, each a caption or check box above an editor, and turns its
 * edits into committed values and condition chips. The rows live in m_sets, which the validating,
 * committing, reverting and translating methods walk in the order of adding. OK validates, asks
 * the optional check, commits and then hides, while hiding by itself reverts the rows, so a commit
 * has to come first. Chips are linked to their rows by index in m_buttonMap, which lets a closed
 * chip reset its row.
 */
#include "widget/filter/BorvFilterWidget.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeLine>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvKeyMultiConditionButton.h"
#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace BorvFilterWidgetImpl {

constexpr int kRowGap = 9;
constexpr int kHeaderHeight = 24;
constexpr int kAnimationMs = 300;
constexpr int kAnimationFrames = 100;
// Height of the panel at the start of the slide.
constexpr int kCollapsedHeight = 24;

// Gives null for a null widget and for one that does not implement the interface, so callers can
// probe headers and editors alike.
BorvRevertable *AsRevertable(QWidget *widget)
{
    return dynamic_cast<BorvRevertable *>(widget);
}

BorvVarNameConditionData *AsCondition(QWidget *widget)
{
    return dynamic_cast<BorvVarNameConditionData *>(widget);
}

}  // namespace BorvFilterWidgetImpl

using namespace BorvFilterWidgetImpl;

BorvFilterWidget::BorvFilterWidget(QWidget *parent, bool animated)
    : BorvFloatMenu(parent), m_animated(animated)
{
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    if (m_animated) {
        // The time line exists only in an animated panel; m_animated has to be tested before
        // m_timeLine is used.
        InitAnimation();
    }
    // Needs the buttons made by InitUi, which have no text until here.
    RetranslateUi();
    new BorvWidgetShadow(this);
}

void BorvFilterWidget::InitUi()
{
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(20, 12, 20, 20);
    mainLayout->setSpacing(12);
    m_columnsLayout = new QHBoxLayout();
    m_columnsLayout->setSpacing(12);
    mainLayout->addLayout(m_columnsLayout);

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(6);
    m_okButton = new BorvBlueButton(this);
    m_cancelButton = new BorvWhiteButton(this);
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);
    mainLayout->addLayout(buttonRow);

    connect(m_okButton, &QPushButton::clicked, this, &BorvFilterWidget::SlotProcFilter);
    connect(m_cancelButton, &QPushButton::clicked, this, &BorvFilterWidget::SlotShowHide);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
}

void BorvFilterWidget::InitAnimation()
{
    m_timeLine = new QTimeLine(kAnimationMs, this);
    m_timeLine->setFrameRange(1, kAnimationFrames);
    m_timeLine->setCurveShape(QTimeLine::LinearCurve);
    connect(m_timeLine, &QTimeLine::frameChanged, this, &BorvFilterWidget::SlotAnimation);
}

void BorvFilterWidget::AddColumn()
{
    auto *column = new QWidget(this);
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    column->setMinimumWidth(m_fieldWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(3);
    layout->setContentsMargins(0, 0, 0, 0);
    // The closing stretch keeps the rows at the top. AddFilterWidget inserts at count() - 1, which
    // is just before it.
    layout->addStretch();
    m_columnsLayout->addWidget(column);
    m_columnLayouts.append(layout);
}

// A negative column stands for the panel itself. Missing columns are made up to the one asked for:
// column 2 of an empty panel creates columns 0, 1 and 2.
QWidget *BorvFilterWidget::GetColumnWidget(int column)
{
    if (column < 0) {
        return this;
    }
    while (column >= m_columnLayouts.size()) {
        AddColumn();
    }
    return m_columnLayouts[column]->parentWidget();
}

void BorvFilterWidget::AddFilterWidget(int column, int stringId, QWidget *widget, bool checkable,
                                       bool noStretch)
{
    if (column < 0 || !widget) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Filter row without an editor or with column %d", column);
        return;
    }
    while (column >= m_columnLayouts.size()) {
        AddColumn();
    }
    QWidget *header = nullptr;
    QWidget *columnWidget = m_columnLayouts[column]->parentWidget();
    if (checkable) {
        auto *box = new BorvCheckBox(StrTable::LoadStr(stringId), columnWidget);
        connect(box, &QCheckBox::toggled, widget, &QWidget::setEnabled);
        // toggled reports changes only, so the editor's first state is taken from the box by hand.
        // After that the box drives the editor.
        widget->setEnabled(box->isChecked());
        header = box;
    } else {
        auto *label = new QLabel(StrTable::LoadStr(stringId), columnWidget);
        // Drawn by the application sheet, by this name.
        label->setObjectName(QStringLiteral("FilterCaption"));
        header = label;
    }

    QVBoxLayout *layout = m_columnLayouts[column];
    // The closing stretch counts as one item, so more than one means the column already has a row.
    // The first row finds a count of 1 and gets no gap, giving header, editor, stretch; the second
    // finds 3, and its gap goes in at index 2, followed by header and editor.
    if (layout->count() > 1) {
        layout->insertSpacing(layout->count() - 1, kRowGap);
    }
    header->setMinimumWidth(m_fieldWidth);
    header->setFixedHeight(kHeaderHeight);
    layout->insertWidget(layout->count() - 1, header);
    layout->insertWidget(layout->count() - 1, widget);

    if (noStretch) {
        QLayoutItem *last = layout->itemAt(layout->count() - 1);
        if (last && last->spacerItem()) {
            // takeAt hands the item to the caller, so it has to be deleted here.
            delete layout->takeAt(layout->count() - 1);
        }
        // A hidden panel takes its size when it next shows (m_needsSizing).
        if (isVisible()) {
            adjustSize();
        }
    }

    FilterComponentSet set;
    set.stringId = stringId;
    set.header = header;
    set.widget = widget;
    m_sets.append(set);
    // The condition carries its row's caption as its name, which later becomes the key of its
    // chip. RetranslateUi sets it again for a new language.
    if (BorvVarNameConditionData *condition = AsCondition(widget)) {
        condition->SetConditionName(StrTable::LoadStr(stringId));
    }
    m_needsSizing = true;
}

// Read when a column or header is made, so it affects only those added afterwards; set it before
// adding rows.
void BorvFilterWidget::SetFieldWidth(int width)
{
    m_fieldWidth = width;
}

void BorvFilterWidget::SetFilterUIOffset(int offset)
{
    m_uiOffset = offset;
    AdjustPos();
}

void BorvFilterWidget::SetShowCamIrrelative(bool show)
{
    m_showCamIrrelative = show;
}

void BorvFilterWidget::SetCommittedParams(const Json::Value &params)
{
    m_committedParams = params;
}

Json::Value BorvFilterWidget::GetCommittedParams() const
{
    return m_committedParams;
}

void BorvFilterWidget::ProcCommitChange()
{
    // Committed before the signals go out, so that listeners asking for the values get the new
    // ones.
    CommitChange();
    emit SigUpdateCommittedParams();
    emit SigFilterChanged();
}

int BorvFilterWidget::FindSet(const QWidget *widget) const
{
    for (int i = 0; i < m_sets.size(); ++i) {
        if (m_sets[i].widget == widget) {
            return i;
        }
    }
    return -1;
}

// Null both for a widget that is not in a row and for a row with a plain caption. The
// SetCompCheckBox methods rely on this to do nothing in those cases.
BorvCheckBox *BorvFilterWidget::GetFilterCheckbox(QWidget *widget) const
{
    const int index = FindSet(widget);
    return index < 0 ? nullptr : qobject_cast<BorvCheckBox *>(m_sets[index].header);
}

// For a gated row without a check box, SetConditionButtons makes no chip while the editor is
// disabled. An unknown widget is ignored.
void BorvFilterWidget::SetCompCheckEnable(QWidget *widget, bool gated)
{
    const int index = FindSet(widget);
    if (index >= 0) {
        m_sets[index].gatedByEnabled = gated;
    }
}

void BorvFilterWidget::SetCompCheckBoxCheck(QWidget *widget, bool checked)
{
    if (BorvCheckBox *box = GetFilterCheckbox(widget)) {
        box->setChecked(checked);
    }
}

void BorvFilterWidget::SetCompCheckBoxEnabled(QWidget *widget, bool enabled)
{
    if (BorvCheckBox *box = GetFilterCheckbox(widget)) {
        box->setEnabled(enabled);
    }
}

// Works against the usual direction: the editor's enabled state sets the box. Useful after code
// has enabled or disabled editors directly.
void BorvFilterWidget::UpdateCheckBox()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        auto *box = qobject_cast<BorvCheckBox *>(set.header);
        if (box && set.widget) {
            box->setChecked(set.widget->isEnabled());
        }
    }
}

// Covers the same kind of row that IsFilterValid checks, a line edit under a check box, whether or
// not the box is ticked.
void BorvFilterWidget::ClearInvalid()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        auto *edit = qobject_cast<BorvLineEdit *>(set.widget);
        if (qobject_cast<BorvCheckBox *>(set.header) && edit) {
            edit->SetStatus(true, QString(), false);
        }
    }
}

// Only a line edit whose box is ticked can refuse. Rows with a plain caption, unticked rows and
// other kinds of editor pass unchecked.
bool BorvFilterWidget::IsFilterValid()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        auto *box = qobject_cast<BorvCheckBox *>(set.header);
        auto *edit = qobject_cast<BorvLineEdit *>(set.widget);
        if (box && box->isChecked() && edit && edit->Validate() != REASON_NONE) {
            return false;
        }
    }
    return true;
}

// A header that can be reverted decides for its row alone; the editor is asked only when there is
// no such header. IsDefault looks at both, so a row with a default header above a changed editor
// gives false from both methods.
bool BorvFilterWidget::IsApply()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        if (BorvRevertable *header = AsRevertable(set.header)) {
            if (!header->IsDefault()) {
                return true;
            }
        } else if (BorvRevertable *editor = AsRevertable(set.widget)) {
            if (!editor->IsDefault()) {
                return true;
            }
        }
    }
    return false;
}

// Calls the given function on each row's header and then on its editor. The order matters where a
// check box changes, since its toggling enables or disables the editor before the editor's own
// turn.
void BorvFilterWidget::InvokeRevertableFunc(void (BorvRevertable::*func)())
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        if (BorvRevertable *header = AsRevertable(set.header)) {
            (header->*func)();
        }
        if (BorvRevertable *editor = AsRevertable(set.widget)) {
            (editor->*func)();
        }
    }
}

void BorvFilterWidget::Reset()
{
    InvokeRevertableFunc(&BorvRevertable::Reset);
    emit SigUpdateCommittedParams();
}

void BorvFilterWidget::Revert()
{
    InvokeRevertableFunc(&BorvRevertable::Revert);
}

void BorvFilterWidget::CommitChange()
{
    InvokeRevertableFunc(&BorvRevertable::CommitChange);
}

bool BorvFilterWidget::IsDirty()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        BorvRevertable *header = AsRevertable(set.header);
        BorvRevertable *editor = AsRevertable(set.widget);
        if ((header && header->IsDirty()) || (editor && editor->IsDirty())) {
            return true;
        }
    }
    return false;
}

bool BorvFilterWidget::IsDefault()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        BorvRevertable *header = AsRevertable(set.header);
        BorvRevertable *editor = AsRevertable(set.widget);
        if ((header && !header->IsDefault()) || (editor && !editor->IsDefault())) {
            return false;
        }
    }
    return true;
}

// Leaves name and value as they are. CreateConditionButton calls it for each value, passing both
// by reference so that they can be rewritten.
void BorvFilterWidget::RemapConditionValue(QString &, QString &)
{
}

void BorvFilterWidget::RetranslateUi()
{
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        const QString text = StrTable::LoadStr(set.stringId);
        if (auto *box = qobject_cast<BorvCheckBox *>(set.header)) {
            box->setText(text);
        } else if (auto *label = qobject_cast<QLabel *>(set.header)) {
            label->setText(text);
        }
        if (BorvVarNameConditionData *condition = AsCondition(set.widget)) {
            condition->SetConditionName(text);
        }
    }
    m_okButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_ok));
    m_cancelButton->setText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
}

void BorvFilterWidget::SetConditionButtons(BorvConditionBar *bar)
{
    if (!bar) {
        return;
    }
    // Holds back repainting while the old chips go and the new ones come, so no half-filled bar is
    // drawn. Every path from here must reach the matching call at the end.
    bar->setUpdatesEnabled(false);
    bar->ClearConditionButtons();
    for (int i = 0; i < m_sets.size(); ++i) {
        const FilterComponentSet &set = m_sets[i];
        if (auto *box = qobject_cast<BorvCheckBox *>(set.header)) {
            if (box->isChecked()) {
                if (BorvConditionButton *button = CreateConditionButton(i)) {
                    bar->AddConditionButton(button);
                }
            }
        } else if (AsRevertable(set.widget)) {
            // Gating is tested for caption rows only; in a check box row the tick alone decides.
            if (set.gatedByEnabled && !set.widget->isEnabled()) {
                continue;
            }
            if (BorvConditionButton *button = CreateConditionButton(i)) {
                bar->AddConditionButton(button);
            }
        }
    }
    bar->setUpdatesEnabled(true);
}

// Returns null when the row deserves no chip, which is a caption row whose editor is at its
// default. A bad index or an editor that is no condition yields an empty chip without a map entry
// or connection. Chips are made without a parent, so the caller has to give them an owner.
BorvConditionButton *BorvFilterWidget::CreateConditionButton(int index)
{
    auto *plain = new BorvConditionButton();
    if (index < 0 || index >= m_sets.size()) {
        return plain;
    }
    const FilterComponentSet &set = m_sets[index];
    BorvVarNameConditionData *condition = AsCondition(set.widget);
    if (!condition) {
        return plain;
    }
    QString name = condition->GetConditionName();
    const QStringList values = condition->GetConditionValue();
    const bool headerRevertable = AsRevertable(set.header) != nullptr;
    BorvRevertable *editor = AsRevertable(set.widget);
    if (!headerRevertable && editor && editor->IsDefault()) {
        plain->deleteLater();
        return nullptr;
    }

    BorvConditionButton *result = nullptr;
    // A device condition whose first value is the word for "none" gets a single descriptive text
    // instead of key and value, if the panel has this switched on. The comparison uses the
    // translated string, so the condition must return the table's text in the current language.
    if (m_showCamIrrelative && !values.isEmpty() &&
        values.first() == StrTable::LoadStr(StrTable::vtry_common_common_none) &&
        condition->IsDeviceFilter()) {
        plain->SetConditionValue(StrTable::LoadStr(StrTable::vtry_log_camera_irrelative_log));
        result = plain;
    } else {
        auto *multi = new BorvKeyMultiConditionButton();
        multi->SetConditionKey(name);
        // Loops over copies because RemapConditionValue may change the value it is given.
        for (QString value : values) {
            RemapConditionValue(name, value);
            multi->AddConditionValue(value);
        }
        plain->deleteLater();
        result = multi;
    }
    // Without a revertable header the row cannot be switched off, so its chip is a root chip, and
    // closing it leads to SigFilterClear instead of SigFilterChanged.
    if (!headerRevertable) {
        result->SetRootCondition(true);
    }
    // An index stays valid because rows are only appended to m_sets.
    m_buttonMap.insert(result, index);
    connect(result, &BorvConditionButton::SigConditionButtonClosed, this,
            &BorvFilterWidget::SlotConditionRemoved, Qt::UniqueConnection);
    return result;
}

void BorvFilterWidget::SlotConditionRemoved(BorvConditionButton *pButton)
{
    const auto found = m_buttonMap.constFind(pButton);
    if (found != m_buttonMap.constEnd() && found.value() < m_sets.size()) {
        const FilterComponentSet &set = m_sets[found.value()];
        // A check box row is switched off through its header and its editor is not reset here; a
        // caption row has its editor reset.
        if (BorvRevertable *header = AsRevertable(set.header)) {
            header->Reset();
        } else if (BorvRevertable *editor = AsRevertable(set.widget)) {
            editor->Reset();
        }
    }
    // Sent after the row is reset, and before the clear or change signal, so listeners to the
    // latter can count on updated parameters.
    emit SigUpdateCommittedParams();
    if (pButton && pButton->IsRootCondition()) {
        emit SigFilterClear();
    } else {
        emit SigFilterChanged();
    }
}

// Toggles on the panel's hidden state. Cancel and OK are pressed on a visible panel and so take
// the hiding branch.
void BorvFilterWidget::SlotShowHide()
{
    if (isHidden()) {
        AdjustPos();
        ClearInvalid();
        Show();
    } else {
        Hide();
    }
}

void BorvFilterWidget::SlotProcFilter()
{
    if (!IsFilterValid()) {
        // Refused at OK: the first refused field takes the focus and says why beside it (a red
        // box alone tells neither the length nor the form it wants).
        for (const FilterComponentSet &set : qAsConst(m_sets)) {
            auto *box = qobject_cast<BorvCheckBox *>(set.header);
            auto *edit = qobject_cast<BorvLineEdit *>(set.widget);
            if (box && box->isChecked() && edit && !edit->IsLegal()) {
                BorvInvalidField::Reveal(edit);
                break;
            }
        }
        return;
    }
    // A refusal leaves the panel open with its edits in place and nothing committed.
    if (m_applyCheck && !m_applyCheck()) {
        return;
    }
    // Must come before the hiding below: Hide reverts the rows to their last committed values,
    // which would throw away the edits just confirmed.
    ProcCommitChange();
    SlotShowHide();
}

// Call this once the dependent button is known. The button learns its typing panel only here, and
// a missing button or one of another class is passed over silently.
void BorvFilterWidget::SetKeywordField(QLineEdit *field)
{
    m_keywordField = field;
    if (auto *button = qobject_cast<BorvFilterButton *>(GetDependentButton())) {
        button->SetTypingPanel(this);
    }
}

void BorvFilterWidget::TypeKeyword(const QString &text)
{
    if (!m_keywordField) {
        return;
    }
    if (!isVisible()) {
        SetVisible(true);
    }
    // Ticking the box also enables the field through the connection made in AddFilterWidget.
    SetCompCheckBoxCheck(m_keywordField, true);
    // Covers a field without a check box and one disabled while its box was already ticked; a
    // disabled widget cannot take the focus.
    m_keywordField->setEnabled(true);
    m_keywordField->setFocus(Qt::OtherFocusReason);
    // insert() adds at the cursor and replaces a selection, so existing text is kept: typing "b"
    // after "a" gives "ab".
    m_keywordField->insert(text);
}

void BorvFilterWidget::Show()
{
    raise();
    SetVisible(true);
    if (m_needsSizing) {
        // A panel fixed at an earlier size must be free to grow by the rows added since.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
        // An animated panel is fixed in width only and capped in height, so that the slide can
        // make it shorter. A panel without animation is fixed both ways.
        if (m_animated) {
            setFixedWidth(width());
            setMaximumHeight(height());
        } else {
            setFixedSize(size());
        }
        m_needsSizing = false;
        // The position depends on the width, so it is worked out again after resizing.
        AdjustPos();
    }
    if (m_animated && m_timeLine->state() != QTimeLine::Running) {
        m_timeLine->start();
    }
}

void BorvFilterWidget::Hide()
{
    if (m_animated) {
        // An animated panel stays visible for now; SlotAnimation hides it at the last frame. A
        // slide already running is not restarted.
        if (m_timeLine->state() != QTimeLine::Running) {
            m_timeLine->start();
        }
    } else {
        SetVisible(false);
    }
    // Edits are dropped at once, without waiting for the slide to end. After OK this goes back to
    // the values just committed.
    Revert();
}

void BorvFilterWidget::SlotAnimation(int Frame)
{
    QPushButton *button = GetDependentButton();
    if (!button) {
        return;
    }
    const double t = double(Frame) / kAnimationFrames;
    const int h = height();
    if (button->isChecked()) {
        resize(width(), int((h - kCollapsedHeight) * t + kCollapsedHeight));
        move(0, int((kCollapsedHeight - h) * (1 - t)));
    } else {
        resize(width(), int((h - kCollapsedHeight) * (1 - t) + kCollapsedHeight));
        move(0, int((kCollapsedHeight - h) * t));
        // The frame range ends at this number, so the slide reaches it and the panel is hidden
        // then, which also runs hideEvent.
        if (Frame == kAnimationFrames) {
            SetVisible(false);
        }
    }
}

void BorvFilterWidget::AdjustPos()
{
    QPushButton *button = GetDependentButton();
    QWidget *parent = parentWidget();
    if (!button || !parent) {
        return;
    }
    // Width and height are used below, so they have to be brought up to date first.
    adjustSize();
    // The button's top right corner in the parent's coordinates. The panel's right edge is lined
    // up with it: a corner at 500 and a width of 300 give x = 200.
    const QPoint corner = parent->mapFromGlobal(button->mapToGlobal(QPoint(button->width(), 0)));
    const int marginTop = GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::POPUP_MARGIN_TOP);
    int x = corner.x() - width();

    QRect desktop = parent->rect();
    MainDialogBase *mainDialog = MainDialogBase::GetInstance();
    // The parent is not null here, so a match also proves that the main dialog exists.
    if (parent == mainDialog) {
        if (ScreenBaseIf *screen = mainDialog->GetScreenByGlbPos(QCursor::pos())) {
            desktop = screen->GetDesktopRect();
        }
    }
    // Kept within the left and right edges: a corner at 250 with a width of 300 gives -50, which
    // becomes 0 on a desktop starting at 0. The left edge is applied last and wins if the panel is
    // wider than the desktop.
    x = qMax(desktop.left(), qMin(x, desktop.right() - width()));
    // Below the button, above it, or on the desktop's bottom: never past the desktop's top (a
    // panel flipped above a button low on a short screen lost its first rows there).
    move(x, PopupTop(desktop, corner.y(), button->height(), height(), marginTop, marginTop));
}

// Counts a point as inside also when a row's editor claims it, which covers areas an editor owns
// outside the panel, such as an open popup.
bool BorvFilterWidget::IsUnderMouse(const QPoint &globalPos)
{
    if (BorvFloatMenu::IsUnderMouse(globalPos)) {
        return true;
    }
    for (const FilterComponentSet &set : qAsConst(m_sets)) {
        const auto *popupOwner = dynamic_cast<const BorvUnderMouse *>(set.widget);
        if (popupOwner && popupOwner->IsUnderMouse(globalPos)) {
            return true;
        }
    }
    return false;
}

void BorvFilterWidget::showEvent(QShowEvent *event)
{
    BorvFloatMenu::showEvent(event);
    // A search box that takes no focus still takes typing: the panel it opens holds the focus
    // until a row takes it, and hands typed text to its keyword row.
    const QPushButton *button = GetDependentButton();
    const QWidget *focus = QApplication::focusWidget();
    if (m_keywordField && button && button->focusPolicy() == Qt::NoFocus && (!focus || !isAncestorOf(focus))) {
        setFocus(Qt::PopupFocusReason);
    }
}

void BorvFilterWidget::keyPressEvent(QKeyEvent *event)
{
    // hasFocus() is true only for the panel itself. Keys that a focused row left unhandled also
    // arrive here and must not be moved to the keyword row.
    if (m_keywordField && hasFocus() && BorvFilterButton::IsTyped(event)) {
        TypeKeyword(event->text());
        event->accept();
        return;
    }
    BorvFloatMenu::keyPressEvent(event);
}

void BorvFilterWidget::hideEvent(QHideEvent *event)
{
    // Catches hiding that does not pass through Hide, so unconfirmed edits never survive until the
    // next showing.
    Revert();
    BorvFloatMenu::hideEvent(event);
}
