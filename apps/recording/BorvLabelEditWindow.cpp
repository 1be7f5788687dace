/*
 * Builds a fixed-size window that edits the name and colour of one recording label, or creates a
 * new one. It works on its own copy of the label: the constructor fills the fields from it, and
 * saving writes the fields back into it and hands it out through SigSave, so storing the label is
 * left to the receiver. Closing without saving passes through SlotClose, which may ask first.
 */
#include "apps/recording/BorvLabelEditWindow.h"

#include <QGridLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

const QStringList &BorvLabelEditWindow::LabelPalette()
{
    // Keep the entries in upper case: InitUi looks a colour up by exact text. The first entry is
    // the fallback for a colour that is not in the list.
    static const QStringList palette = {
        "#E3D000", "#00C74A", "#9F6417", "#ED615F", "#A6C700", "#1DA2E3", "#F1A600", "#94BF13", "#00C7C7",
        "#91989F", "#E358C8", "#E01E92", "#CCAA00", "#009933", "#6E4510", "#E04342", "#739900", "#1470CC",
        "#E67300", "#C4DB1B", "#009999", "#64696E", "#CC3D9C", "#C81565", "#AD7600", "#005B14", "#2B1B06",
        "#CD1A1A", "#2D5B00", "#072CAD", "#D62D00", "#539807", "#005B5B", "#27292B", "#AD1860", "#A60828"};
    return palette;
}

// A label with empty text counts as a new one, which decides the title and whether closing asks.
// InitUi must run first, since the signals need its buttons and the texts its captions.
BorvLabelEditWindow::BorvLabelEditWindow(QWidget *, const RecLabel &label, const QList<RecLabel> &labels)
    : m_label(label), m_newLabel(label.text.isEmpty())
{
    // The window deletes itself on close, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    InitUi(labels);
    InitSignal();
    RetranslateUi();
    // The colour picker's row sets the least width (wider at scale 2 than at 1).
    setFixedSize(478, 221);
    KeepContentWhole();
}

void BorvLabelEditWindow::InitUi(const QList<RecLabel> &labels)
{
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, 100);
    m_nameCaption = new BorvElideLabel(content);
    m_colorCaption = new BorvElideLabel(content);
    m_name = new BorvLineEdit(content, VTYPE_NONE, false, 15);
    m_picker = new BorvColorPicker(content, 22, 6, 12, 3, true, LabelPalette());
    grid->addWidget(m_nameCaption, 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(m_colorCaption, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_picker, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_SAVE);

    m_name->setText(m_label.text);
    // Labels of any other category keep their name; just their colour can be changed.
    m_name->setEnabled(m_label.categ == 2);
    const QString colour = m_label.background.name().toUpper();
    // QColor::name() gives lower case, so "#00c74a" becomes "#00C74A" and is found. A colour
    // outside the palette is shown as "#E3D000", and saving then stores that even if the user
    // picked nothing.
    m_picker->SlotSelectColor(LabelPalette().contains(colour) ? colour : LabelPalette().first());
    if (m_name->isEnabled()) {
        QStringList taken;
        for (const RecLabel &other : labels) {
            // The label itself is left out, so that keeping its name is not taken for a duplicate.
            if (other.categ == 2 && !(other == m_label)) {
                taken.append(other.text);
            }
        }
        m_name->SetUniqueTextList(taken, true);
    }
    AddRevertable(m_name);
    AddRevertable(m_picker);
    // Comes after the fields are filled, so that the loaded values are the state IsDirty compares
    // with.
    CommitChange();
}

void BorvLabelEditWindow::InitSignal()
{
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &BorvLabelEditWindow::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &BorvLabelEditWindow::SlotClose);
    // Cancel is passed on as a close click, so both ways out run SlotClose.
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &BorvBaseWindow::SigCloseClicked);
}

void BorvLabelEditWindow::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(m_newLabel ? StrTable::event_create_label_title : StrTable::event_edit_label_title));
    m_nameCaption->setText(LoadStrColon(StrTable::vtry_common_common_name));
    m_colorCaption->setText(LoadStrColon(StrTable::event_label_color));
}

void BorvLabelEditWindow::SlotSave()
{
    if (m_name->Validate() != REASON_NONE) {
        // Refused in words: the field's own reason beside it, the refusal in the status line.
        BorvInvalidField::Reveal(m_name);
        GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(m_name), BorvStatusWidget::kStatusShowMs);
        return;
    }
    m_label.text = m_name->text();
    m_label.background = QColor(m_picker->GetColor());
    // Emitted before close(), which starts the deletion of the window. Calling close() directly
    // skips the question in SlotClose.
    emit SigSave(m_label);
    close();
}

void BorvLabelEditWindow::SlotClose()
{
    // A new label is dropped without a question, even if a name was typed.
    if (m_newLabel || !IsDirty()) {
        close();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        // The window stays open until Yes is clicked. Yes goes to QWidget::close, as SlotClose
        // would find the same changes and ask again.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
