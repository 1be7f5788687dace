/*
 * Fills the codec optimization and keyframe fields in one pass: checks, choices, values, then the
 * visible rows. The source given at construction decides whether the values come from the saved
 * camera or from the model's defaults. The choices have to be loaded before the values, because a
 * value is selected by finding its text in the list.
 */
#include "apps/camera/standin/CmdCodecOptimizationStandIn.h"

#include <QAbstractButton>

#include <memory>
#include <vector>

#include "apps/camera/CamDevAdvCap.h"
#include "apps/camera/CamInfo.h"
#include "apps/camera/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvSignalBlocker.h"

CmdCodecOptimizationStandIn::CmdCodecOptimizationStandIn(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(static_cast<CAMERA_EDIT_COMMAND_TYPE>(4),
                         static_cast<CAMERA_EDIT_COMMAND_READ_PRIORITY>(10), CMD_WRITE_CODEC_OPTIMIZATION),
      m_source(source)
{
}

void CmdCodecOptimizationStandIn::Execute()
{
    const QList<CAMERA_EDITOR_IDX> fields = {EDITOR_IDX_CODEC_OPT_GROUP, EDITOR_IDX_CODEC_OPT_ENABLE,
                                             EDITOR_IDX_CODEC_OPT,       EDITOR_IDX_GOV_ENABLE,
                                             EDITOR_IDX_GOV_LENGTH,      EDITOR_IDX_GOV_LIST,
                                             EDITOR_IDX_DYNAMIC_GOV,     EDITOR_IDX_DYNAMIC_FPS};
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(fields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fill codec optimization command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamDevAdvCap *cap = edit->GetCapInfo()->GetCamDevAdvCap();
    CamInfo *saved = edit->GetCamInfo();
    const bool fromSaved = m_source == CMD_SOURCE_CAM_INFO;
    // The saved camera is required only when the values come from it; with another source the
    // command also runs without loaded camera data.
    if (!cap || (fromSaved && !CheckCamInfo())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fill codec optimization command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Fill codec optimization command start");
    auto *codecEnable = qobject_cast<QAbstractButton *>(edit->GetEditor(EDITOR_IDX_CODEC_OPT_ENABLE, {}));
    auto *codec = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_CODEC_OPT, {}));
    auto *govEnable = qobject_cast<QAbstractButton *>(edit->GetEditor(EDITOR_IDX_GOV_ENABLE, {}));
    auto *govLength = qobject_cast<BorvLineEdit *>(edit->GetEditor(EDITOR_IDX_GOV_LENGTH, {}));
    auto *govList = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_GOV_LIST, {}));
    auto *dynamicGov = qobject_cast<QAbstractButton *>(edit->GetEditor(EDITOR_IDX_DYNAMIC_GOV, {}));
    auto *dynamicFps = qobject_cast<QAbstractButton *>(edit->GetEditor(EDITOR_IDX_DYNAMIC_FPS, {}));
    // All seven casts are tested before the first change, so a run that stops here leaves the page
    // as it was.
    if (!codecEnable || !codec || !govEnable || !govLength || !govList || !dynamicGov || !dynamicFps) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Codec optimization fields of unexpected kinds");
        return;
    }
    // The blockers live until Execute returns, so the clearing, filling and selecting below stay
    // silent.
    std::vector<std::unique_ptr<BorvSignalBlocker>> blockers;
    for (QObject *field : std::initializer_list<QObject *>{codecEnable, codec, govEnable, govLength, govList,
                                                           dynamicGov, dynamicFps})
        blockers.push_back(std::make_unique<BorvSignalBlocker>(field));

    // Empty, then the model's choices.
    codec->clear();
    govList->clear();
    govLength->clear();
    for (const QString &text : cap->codecOptimizationCap)
        codec->addItem(text, QVariant());
    // Both bounds must be zero or more: 1 to 300 counts as a range, -1 to 300 does not. Without a
    // range the keyframe list stays empty and the number field loses its limits.
    const bool hasGov = cap->keyFrameMin >= 0 && cap->keyFrameMax >= 0;
    if (hasGov) {
        for (const QString &text : cap->keyFrameList)
            govList->addItem(text, QVariant());
        govLength->SetIntRange(cap->keyFrameMin, cap->keyFrameMax, true);
    } else {
        govLength->RemoveIntRange();
    }

    // The values: the saved camera's, or the model's default with customisation off. An interval
    // the camera never had is the range's lower bound, a number the field accepts.
    const CamDeviceAdvInfo adv = fromSaved ? saved->GetCamDeviceAdvInfo() : CamDeviceAdvInfo();
    // The last typed interval wins over the one in use, and a negative number stands for none.
    // With a range of 1 to 300, 50 in use and 60 typed give 60, 50 and -1 give 50, and -1 twice
    // gives the lower bound 1. Model defaults start from -1 and so give 1 too. Without a range the
    // result can stay -1, which becomes an empty text below.
    int interval = fromSaved ? adv.keyFrameInterval : -1;
    if (fromSaved && adv.lastKeyFrameInterval >= 0)
        interval = adv.lastKeyFrameInterval;
    if (interval < 0)
        interval = hasGov ? cap->keyFrameMin : -1;
    const bool applyCodec = fromSaved && adv.applyCodecOptimization;
    // A saved customisation is dropped when the model has no range, so its check box ends up
    // unchecked.
    const bool applyGov = fromSaved && adv.applyKeyFrameInterval && hasGov;
    const QString intervalText = interval >= 0 ? QString::number(interval) : QString();
    govLength->setText(intervalText);
    govLength->SetOriText(intervalText);
    // An interval that the list lacks is not found and leaves the list without a choice.
    govList->setCurrentIndex(govList->findText(intervalText));
    govList->CommitChange();
    codecEnable->setChecked(applyCodec);
    govEnable->setChecked(applyGov);
    codec->setEnabled(applyCodec);
    govLength->setEnabled(applyGov);
    govList->setEnabled(applyGov);
    // This has to follow SetOriText and CommitChange, so that both ran with the number in place.
    // Only the displayed text turns into dashes; the original text stays the number.
    if (!applyGov) {
        govLength->setText(QStringLiteral("--"));
        govList->setCurrentIndex(-1);
    }
    const QString chosen = fromSaved ? adv.codecOptimization : cap->defCodecOptimization;
    codec->setCurrentIndex(codec->findText(chosen));
    dynamicGov->setChecked(fromSaved && adv.dynamicGop);
    dynamicFps->setChecked(fromSaved && adv.dynamicFps);

    // The rows the model offers.
    QString format = saved && saved->IsDataReady() ? saved->GetCamVideoInfo().videoType : QString();
    // A format list on the page wins over the saved format, even while it is empty; the format is
    // then empty as well.
    if (auto *formats = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {})))
        format = formats->currentText();
    const bool choices = codec->count() > 0;
    // The group needs a suitable format and at least one thing to offer. With a suitable format
    // and dynamic GOP alone it is shown with that row, while the choices and keyframe rows are
    // hidden by their own flags.
    const bool group = IsOptimizationSupported(format) &&
                       (cap->hasDynamicGop || cap->hasDynamicFps || choices || hasGov);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Codec optimization group = [%d], format = '%s', choices = [%d], gov cap = [%d]", group ? 1 : 0,
             qPrintable(format), choices ? 1 : 0, hasGov ? 1 : 0);
    edit->SetEditorVisible(EDITOR_IDX_CODEC_OPT_GROUP, group, {});
    edit->SetEditorVisible(EDITOR_IDX_CODEC_OPT, choices, {});
    edit->SetEditorVisible(EDITOR_IDX_DYNAMIC_GOV, cap->hasDynamicGop, {});
    edit->SetEditorVisible(EDITOR_IDX_DYNAMIC_FPS, cap->hasDynamicFps, {});
    edit->SetEditorVisible(EDITOR_IDX_GOV_ENABLE, hasGov, {});
    // The number field and the list are two forms of the same interval: blKeyFrameList picks one,
    // and without a range both are hidden.
    edit->SetEditorVisible(EDITOR_IDX_GOV_LENGTH, hasGov && !cap->blKeyFrameList, {});
    edit->SetEditorVisible(EDITOR_IDX_GOV_LIST, hasGov && cap->blKeyFrameList, {});
    codecEnable->setEnabled(group);
    govEnable->setEnabled(hasGov);
}
