// The apps gallery's audio pattern app: the pattern table with built-in and user rows and one row
// playing, and the editor in add mode (an upload the server rejected; a recording with its level
// bar), in edit mode (the original pattern playing with its slider) and with invalid fields. No
// server: the window's controller takes a list the gallery hands it, and nothing really plays.

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternEditor.h"
#include "apps/audio/AudioPatternWidget.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/window/BorvBottomBar.h"

namespace AudioPatternSectionFile {

// The ids and names are used further down: 101 is the row shown as playing, 102 and 103 are opened
// for editing, and the name of 101 is given to 103 as a duplicate. The lengths cover the short and
// the long: 1 second, 75 seconds (1 minute 15) and 3725 seconds (1 hour, 2 minutes and 5 seconds).
// Pattern 102 has an empty description.
const char kList[] = R"({"total": 6, "audioPattern": [
    {"id": 1, "name": "Alarm Sound", "desc": "System default pattern 1", "fmt": ".mp3", "length": 8, "isDefault": true},
    {"id": 4, "name": "Bell", "desc": "System default pattern 4", "fmt": ".mp3", "length": 5, "isDefault": true},
    {"id": 9, "name": "Siren", "desc": "System default pattern 9", "fmt": ".mp3", "length": 9, "isDefault": true},
    {"id": 101, "name": "Door chime", "desc": "Front door", "fmt": ".wav", "length": 1, "isDefault": false},
    {"id": 102, "name": "Closing announcement", "desc": "", "fmt": ".wav", "length": 75, "isDefault": false},
    {"id": 103, "name": "Long evacuation notice", "desc": "Read every hour", "fmt": ".mp3", "length": 3725,
     "isDefault": false}]})";

// Puts a caption over the content and the pair into one grid cell. Giving the content a parent
// makes a former window a plain child, which the layout can place; the stretch below it keeps it
// at the top when its neighbour is taller.
QWidget *Cell(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    content->setParent(cell);
    layout->addWidget(content);
    layout->addStretch();
    grid->addWidget(cell, row, column);
    return cell;
}

// The list goes in through the callback that takes a server's answer, marked as successful, so the
// controller and the table fill up along their usual path. The window is returned visible, and
// EditorPage() has to hide it.
AudioPatternWidget *Window()
{
    auto *window = new AudioPatternWidget(0, nullptr);
    Json::Value list;
    VTRYJson::Parse(kList, list);
    window->GetController()->ListCallback(true, list, Json::Value(), {});
    window->setFixedSize(640, 360);
    window->setVisible(true);
    return window;
}

// An id of -1 goes with add mode, where there is no pattern yet; in edit mode the id must be in
// the list that Window() gave the controller. The editor must not delete itself on close, as its
// cell stays in the page.
AudioPatternEditor *Editor(AudioPatternController *controller, AUDIO_PATTERN_EDIT_MODE mode, int id)
{
    auto *editor = new AudioPatternEditor(controller, mode, id);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->setVisible(true);
    return editor;
}

// Changes how the button looks without its signals, so nothing connected to them starts to record
// or play. The earlier blocking state is put back, not just switched off, in case the button was
// blocked already.
void Silently(QAbstractButton *button, bool checked)
{
    const bool blocked = button->blockSignals(true);
    button->setChecked(checked);
    button->blockSignals(blocked);
}

QWidget *TablePage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    AudioPatternWidget *window = Window();
    QStandardItemModel *model = window->GetModel();
    // Looks for the pattern by id, since its row depends on how the table orders the list. The
    // playing flag is set on the item alone; no sound is started.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(AudioPatternWidget::kIdRole).toInt() == 101) {
            model->setData(model->index(row, 0), true, BORV_ROLE_PLAYING);
        }
    }
    Cell(page, grid, 0, 0, QStringLiteral("Built-in and user patterns, one playing"), window);
    return page;
}

QWidget *EditorPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The hidden window is there for its controller, which all four editors use. As a child of the
    // page it lives as long as they do.
    AudioPatternWidget *host = Window();
    host->hide();
    host->setParent(page);
    AudioPatternController *controller = host->GetController();

    AudioPatternEditor *rejected = Editor(controller, ADO_EDIT_ADD, -1);
    rejected->GetNameEdit()->setText(QStringLiteral("Lobby message"));
    Cell(page, grid, 0, 0, QStringLiteral("Add, upload"), rejected);

    AudioPatternEditor *recording = Editor(controller, ADO_EDIT_ADD, -1);
    // The record entry is found by its value and not by its position in the box. Recording is then
    // only imitated: the button is checked silently, and the level and the time are written by
    // hand.
    recording->GetSourceCmb()->setCurrentIndex(recording->GetSourceCmb()->findData(int(ADO_SRC_RECORD)));
    Silently(recording->GetRecordBtn(), true);
    recording->GetRecordBtn()->setEnabled(true);
    recording->GetLevelBar()->setValue(18);
    recording->GetTimeLabel()->setText(QStringLiteral("00:00:12"));
    // As with a microphone (the gallery has none).
    recording->GetBottomBar()->SlotClearStatus();
    Cell(page, grid, 0, 1, QStringLiteral("Add, recording"), recording);

    AudioPatternEditor *playing = Editor(controller, ADO_EDIT_EDIT, 102);
    Silently(playing->GetPlayBtn(), true);
    // The maximum has to come before the value, because a slider cuts a value down to its range:
    // with the default maximum of 99, 30000 would become 99. The slider counts milliseconds, so
    // 75000 is the 75 seconds of pattern 102, and 30000 matches the 00:00:30 in the label.
    playing->GetSlider()->setMaximum(75000);
    playing->GetSlider()->setValue(30000);
    playing->GetTimeLabel()->setText(QStringLiteral("00:00:30"));
    Cell(page, grid, 1, 0, QStringLiteral("Edit, original pattern playing"), playing);

    AudioPatternEditor *invalid = Editor(controller, ADO_EDIT_EDIT, 103);
    // "Door chime" already belongs to pattern 101, and the description is 40 characters long. Both
    // are typed in before SlotSave(), which runs the checks and marks the fields.
    invalid->GetNameEdit()->setText(QStringLiteral("Door chime"));
    invalid->GetDescEdit()->setText(QString(40, QLatin1Char('x')));
    invalid->SlotSave();
    Cell(page, grid, 1, 1, QStringLiteral("Invalid fields"), invalid);
    return page;
}

// Constants at namespace scope are private to their source file even without the word static, so
// these short names cannot clash with those of other sections.
const GallerySection kTable(QStringLiteral("Audio pattern table"), &TablePage);
const GallerySection kEditor(QStringLiteral("Audio pattern editor"), &EditorPage);

}  // namespace AudioPatternSectionFile
