/*
 * Adds what an output has beyond the common port fields: a row with the state read back and a
 * checkable trigger button. A toggle, by click or through SetTriggerState, disables the button and
 * emits SigTrigger with the output's index; the code here does not enable it again, so that is
 * left to whoever handles the signal. State comes the other way through SetCurrentState, which
 * turns a number into text and colour.
 */
#include "apps/camera/editor/ioport/DOFieldSet.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/camera/editor/ioport/DOEdit.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace DOFieldSetFile {

QString SkinColour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, key);
}

// Joins the values for the journal line: true, 1 and Gate become "true,1,Gate".
QString ListText(const QList<QVariant> &list)
{
    QStringList texts;
    for (const QVariant &value : list)
        texts << value.toString();
    return texts.join(QLatin1Char(','));
}

}  // namespace DOFieldSetFile

DOFieldSet::DOFieldSet(DOEdit *owner) : CamIoPortFieldSet(owner), m_owner(owner)
{
    QGridLayout *grid = BuildBody({SKIN_CAMERA::DO_GRID_LABEL_STRETCH, SKIN_CAMERA::DO_GRID_EDIT_STRETCH,
                                   SKIN_CAMERA::DO_GRID_SPACE_STRETCH, SKIN_CAMERA::DO_GRID_LABEL_MIN_WIDTH,
                                   SKIN_CAMERA::DO_GRID_EDIT_MIN_WIDTH});
    QWidget *content = GetContent();
    m_currentLabel = new QLabel(LoadStrColon(StrTable::camera_io_current_state), content);
    m_currentState = new QLabel(content);
    m_syncing = new BorvSyncingWidget(content, m_currentState);
    grid->addWidget(m_currentLabel, 3, 0);
    grid->addWidget(m_syncing, 3, 1);
    grid->setRowMinimumHeight(4, 4);

    m_trigger = new BorvButton(content);
    m_trigger->setText(StrTable::LoadStr(StrTable::camera_start_trigger));
    m_trigger->setCheckable(true);
    m_trigger->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Wide enough for the whole text (the button elides what does not fit).
    m_trigger->setMinimumWidth(m_trigger->fontMetrics().horizontalAdvance(m_trigger->GetCompleteText()) + 32);
    m_trigger->setStyleSheet(QStringLiteral("QPushButton:unchecked {color: %1;}QPushButton:checked {color: %2;}")
                                 .arg(DOFieldSetFile::SkinColour(SKIN_CAMERA::DO_TRIGGER_BTN_UNCHECKED),
                                      DOFieldSetFile::SkinColour(SKIN_CAMERA::DO_TRIGGER_BTN_CHECKED)));
    grid->addWidget(m_trigger, 5, 0, Qt::AlignLeft);

    EndBody();
    // Bound to toggled, not clicked, so a change made from code counts as a trigger too.
    connect(m_trigger, &QAbstractButton::toggled, this, &DOFieldSet::SlotBtnToggled);
    m_currentState->clear();
}

bool DOFieldSet::CanSetNormalState() const
{
    return m_owner->GetSetDOCap();
}

// Goes by the shown text, not the index, so the item texts must match what CamCapUtils maps.
int DOFieldSet::ChosenNormalValue() const
{
    return CamCapUtils::MapDONormalStateFromValue(m_normalState->currentText());
}

// Setting the state the button already has emits nothing. To move the button without starting a
// trigger, the caller must block its signals first.
void DOFieldSet::SetTriggerState(bool checked)
{
    m_trigger->setChecked(checked);
}

void DOFieldSet::SlotBtnToggled(bool)
{
    // Disabled before the signal goes out: a directly connected slot may enable the button again,
    // and the reverse order would undo that.
    m_trigger->setEnabled(false);
    emit SigTrigger(m_index);
}

void DOFieldSet::SetCurrentState(int state)
{
    QString text;
    // Stays in force for -1, -2 and any other number without a case below.
    int colour = SKIN_CAMERA::DIDO_STATE_UNKNOWN_COLOR;
    switch (state) {
        case DO_STATE_OPEN_CIRCUIT:
            text = StrTable::LoadStr(StrTable::digital_output_open_circuit);
            colour = SKIN_CAMERA::DIDO_STATE_BLUE_COLOR;
            break;
        case DO_STATE_GROUNDED_CIRCUIT:
            text = StrTable::LoadStr(StrTable::digital_output_grounded_circuit);
            colour = SKIN_CAMERA::DIDO_STATE_GREEN_COLOR;
            break;
        default:
            text = StrTable::LoadStr(StrTable::digital_output_unknown_state);
            break;
    }
    m_currentState->setText(text);
    m_currentState->setStyleSheet(QStringLiteral("QLabel {color: %1;}").arg(DOFieldSetFile::SkinColour(colour)));
}

void DOFieldSet::Revert()
{
    // Only the journal line depends on a full snapshot of three values; the base Revert runs
    // either way.
    if (m_original.size() == 3)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "revert idx %d %s", m_index,
                 qPrintable(DOFieldSetFile::ListText(m_original)));
    CamIoPortFieldSet::Revert();
}
