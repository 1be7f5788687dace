/*
 * Fill writes one fixed set of video values into the editor's boxes and lines, first the
 * camera-wide fields, then the profiles, then the three streams. Entries are appended and nothing
 * is cleared, so it suits an editor whose boxes are still empty.
 */
#include "apps/testsupport/FakeVideoFields.h"

#include "apps/testsupport/FakeCameraEdit.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

void FakeVideoFields::Fill(FakeCameraEdit &editor, const QStringList &resolutions, const QString &fps)
{
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("1"));
    const CAMERA_EDITOR_IDX profiles[] = {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                          CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};
    for (int i = 0; i < 3; ++i) {
        BorvComboBox *box = editor.Combo(profiles[i]);
        for (int n = 1; n <= 3; ++n)
            box->addItem(QStringLiteral("Stream %1").arg(n));
        // Index i is "Stream i + 1", so the high-quality profile lands on stream 1, balanced on 2
        // and low bandwidth on 3.
        box->setCurrentIndex(i);
    }
    const QString variable = StrTable::LoadStr(StrTable::camera_vbr);
    for (int n = 1; n <= 3; ++n) {
        // QStringList::value gives an empty string past the end, so a list shorter than three
        // leaves the later streams with an empty resolution entry.
        const QString resolution = resolutions.value(n - 1);
        editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, n)->addItem(resolution, resolution);
        editor.Combo(CAMERA_EDITOR_STM_FPS, n)->addItem(fps, fps);
        editor.Combo(CAMERA_EDITOR_STM_QUALITY, n)->addItem(QStringLiteral("3"), QStringLiteral("3"));
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n)->addItem(variable, variable);
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, n);
        editor.Line(CAMERA_EDITOR_STM_BITRATE, n)->setText(QStringLiteral("2048"));
        editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, n)->setText(QStringLiteral("6000"));
        editor.Line(CAMERA_EDITOR_STM_AVG_BITRATE, n)->setText(QStringLiteral("1500"));
    }
}
