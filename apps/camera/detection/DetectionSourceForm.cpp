/*
 * Builds the page with the source, keep-settings, field and trigger controls in a scrolling left
 * column, the player's area on the right and a footnote at the bottom. Build must run first,
 * because it creates the widgets that the other methods use without a null check. The player
 * belongs to the caller: Build only ties a resizer to it, and PlacePlayer puts it into the right
 * column. The remaining methods fill and read the source list and show or hide parts.
 */
#include "apps/camera/detection/DetectionSourceForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/FixedRatioResizer.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/scroll/BorvScrollArea.h"

namespace DetectionSourceFormFile {

constexpr int kColumnMargin = 16;
constexpr int kSpacing = 8;
constexpr int kIconGap = 8;
// The editors' inset: the left column's labels and fields keep off its frame.
constexpr int kInset = 8;

int CameraSkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// A label on the left of its field, as on the motion page.
QWidget *Row(QWidget *parent, QLabel *label, QWidget *field, int labelWidth)
{
    QWidget *row = new QWidget(parent);
    QHBoxLayout *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Build creates the label and the field without a parent; from here on the row owns them.
    label->setParent(row);
    label->setFixedWidth(labelWidth);
    label->setWordWrap(true);
    layout->addWidget(label);
    field->setParent(row);
    layout->addWidget(field, 1);
    return row;
}

}  // namespace DetectionSourceFormFile

void DetectionSourceForm::Build(QWidget *page, EventDetectionPlayerWidget *player, const QString &fieldText,
                                const QString &detection)
{
    using namespace DetectionSourceFormFile;
    // The label gets at least 45 percent of the column: with a column of 300 and a skin width of
    // 100 it is 135 wide. The skin's width wins only when it is larger.
    const int columnWidth = CameraSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_AREA_W);
    const int labelWidth =
        qMax(CameraSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_W), columnWidth * 45 / 100);
    const int fieldHeight = CameraSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_H);

    BorvScrollArea *area = new BorvScrollArea(page);
    area->setFixedWidth(columnWidth);
    area->setWidgetResizable(true);
    scroll = area;
    left = new QWidget(area);
    QVBoxLayout *form = new QVBoxLayout(left);
    form->setContentsMargins(kInset, kInset, kInset, kInset);
    form->setSpacing(kSpacing);

    sourceLabel = new QLabel(LoadStrColon(StrTable::event_detection_detection_source));
    sourceCombo = new BorvComboBox();
    sourceCombo->setFixedHeight(fieldHeight);
    form->addWidget(Row(left, sourceLabel, sourceCombo, labelWidth));

    keepRow = new QWidget(left);
    QHBoxLayout *keepLayout = new QHBoxLayout(keepRow);
    keepLayout->setContentsMargins(0, 0, 0, 0);
    keepLayout->setSpacing(kIconGap);
    keepCheck = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_keep_original_camera_settings), keepRow);
    keepCheck->setChecked(true);
    keepCheck->CommitChange();
    infoIcon = new BorvInfoIcon(keepRow);
    infoIcon->setToolTip(StrTable::LoadStr(StrTable::camera_confirm_device_setting));
    // The text may take what the insets, the icon and the gap leave over, so the icon stays inside
    // the column. With a column of 300 and an icon 16 wide that is 300 - 16 - 16 - 8 = 260; the
    // lower bound of 1 keeps a narrow column from giving a negative width.
    keepCheck->setMaximumWidth(qMax(columnWidth - 2 * kInset - infoIcon->sizeHint().width() - kIconGap, 1));
    keepLayout->addWidget(keepCheck, 0);
    keepLayout->addWidget(infoIcon, 0);
    keepLayout->addStretch(1);
    form->addWidget(keepRow);

    fieldLabel = new QLabel(fieldText + QLatin1Char(':'));
    field = new BorvLineEdit(nullptr, VTYPE_NUMBER, false, 0);
    field->SetKbdType(KBD_TYPE_DIGITS);
    field->setFixedHeight(fieldHeight);
    // The field starts disabled, so whoever uses the form has to enable it before a value can be
    // typed.
    field->setEnabled(false);
    fieldRow = Row(left, fieldLabel, field, labelWidth);
    form->addWidget(fieldRow);

    QString trigger = StrTable::LoadStr(StrTable::event_detection_event_trigger_motion);
    // The text carries a "{0}" place marker, which QString::arg would not recognise, so it is
    // replaced by hand.
    trigger.replace(QStringLiteral("{0}"), detection);
    triggerCheck = new BorvWordWrapCheckBox(trigger, left, false);
    triggerCheck->setMaximumWidth(columnWidth - 2 * kInset);
    form->addWidget(triggerCheck);
    form->addStretch(1);
    // Handed over only once its layout is in place, as QScrollArea requires; the area then owns
    // the widget.
    area->setWidget(left);

    right = new QWidget(page);
    rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(kColumnMargin, 0, kColumnMargin, 0);
    rightLayout->setSpacing(0);
    // The stretch stays last: PlacePlayer inserts the player at index 0, in front of it.
    rightLayout->addStretch(1);

    footnote = new BorvFootnoteLabel(page);
    footnote->hide();
    QGridLayout *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(area, 0, 0);
    // A row span of -1 reaches to the bottom edge of the grid, so the right column also covers the
    // footnote's row.
    grid->addWidget(right, 0, 1, -1, 1);
    grid->addWidget(footnote, 1, 0, 1, 2, Qt::AlignBottom | Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    if (player) {
        const QString ratio =
            GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVT_DET_PLAYER_RATIO);
        bool ok = false;
        const float value = ratio.toFloat(&ok);
        // A skin text that is no number, or not above zero, falls back to 0.5625, which is 9 / 16.
        new FixedRatioResizer(right, player, ok && value > 0 ? value : 0.5625f,
                              QMargins(kColumnMargin, 0, kColumnMargin, 0));
    }
}

int DetectionSourceForm::CurrentSource() const
{
    // The fallback of -1 equals DET_SRC_NONE, so a missing entry reads as detection switched off.
    return sourceCombo->GetCurrentData(QVariant(-1)).toInt();
}

void DetectionSourceForm::FillSources(int source)
{
    // Clearing and refilling would otherwise report changes of source that the user did not make.
    // The earlier blocking state is put back at the end, so a caller that had blocked the signals
    // itself keeps them blocked.
    const bool blocked = sourceCombo->blockSignals(true);
    sourceCombo->clear();
    sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_cam_param_disable), int(DET_SRC_NONE));
    sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_by_camera), int(DET_SRC_CAMERA));
    sourceCombo->SelectByData(source, 0);
    sourceCombo->blockSignals(blocked);
}

void DetectionSourceForm::SetFieldShown(bool shown)
{
    fieldLabel->setVisible(shown);
    field->setVisible(shown);
    fieldRow->setVisible(shown);
}

bool DetectionSourceForm::IsFieldShown() const
{
    // isHidden tells only whether the widget itself was hidden; isVisible would also be false
    // while the whole page is not on screen.
    return !field->isHidden() && !fieldRow->isHidden();
}

void DetectionSourceForm::PlacePlayer(EventDetectionPlayerWidget *player)
{
    if (!player)
        return;
    // A repeated call changes nothing. Both tests are needed, as a player can be a child of the
    // right column without being in its layout; insertWidget also gives it the right parent.
    if (player->parentWidget() != right || rightLayout->indexOf(player) < 0)
        rightLayout->insertWidget(0, player, 1, Qt::AlignTop | Qt::AlignLeft);
}

void DetectionSourceForm::SetComponentVisible(bool visible)
{
    // The footnote is not touched here; its visibility follows its text in SetFootnote.
    scroll->setVisible(visible);
    right->setVisible(visible);
}

void DetectionSourceForm::SetFootnote(const QString &text)
{
    footnote->SetFootnote(text);
    footnote->setVisible(!text.isEmpty());
}
