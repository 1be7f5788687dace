// The device page's costs on the editor window of a saved camera. A batch of 200 edit commands,
// queued in a shuffled order, each writing one field of the page through the editor's index
// lookup (the executor sorts, checks and runs them), next to the same 200 writes done directly on
// the widgets. And building the page (InitUi: the form, the snapshot frame, the two button panels,
// the footnote), next to a bare QWidget holding a grid of the same number of labels and line
// edits. Same run; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>

#include <algorithm>
#include <random>

#include "BenchRatioReporter.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace {

constexpr int kCommands = 200;

// The device fields the commands write, by their write priority.
const CAMERA_EDITOR_IDX kFields[] = {
    EDITOR_IDX_BRAND,        EDITOR_IDX_NAME,         EDITOR_IDX_IP,         EDITOR_IDX_PORT,
    EDITOR_IDX_MODEL,        EDITOR_IDX_FIRMWARE,     EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_SOURCE_TYPE,
    EDITOR_IDX_SOURCE_PATH,  EDITOR_IDX_TV_STANDARD,  EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_CHANNEL,
    EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT, EDITOR_IDX_USER,       EDITOR_IDX_PASSWORD,
    EDITOR_IDX_CLIENT_ID,    EDITOR_IDX_CLIENT_SECRET};
constexpr int kFieldCount = sizeof(kFields) / sizeof(kFields[0]);

// Writes one field as the device commands do: looked up by index, checked, signals blocked.
void WriteField(QWidget *field, int value)
{
    BorvSignalBlocker blocker(field);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(QString::number(value));
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setCurrentIndex(value % combo->count());
}

class WriteCmd : public AbstractCamEditCmd
{
public:
    WriteCmd(int write, CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read, int value)
        : AbstractCamEditCmd(type, read, static_cast<CAMERA_EDIT_COMMAND_WRITE_PRIORITY>(write)),
          m_value(value)
    {
        m_index = kFields[(write - 1) % kFieldCount];
    }
    void Execute() override
    {
        if (!CheckEditors({m_index}))
            return;
        WriteField(GetCameraEdit()->GetEditor(m_index, {}), m_value);
    }

private:
    CAMERA_EDITOR_IDX m_index;
    int m_value;
};

struct Triple
{
    int write;
    CAMERA_EDIT_COMMAND_TYPE type;
    CAMERA_EDIT_COMMAND_READ_PRIORITY read;
};

// 200 distinct triples over the device fields, in a shuffled (fixed) order.
std::vector<Triple> Triples()
{
    std::vector<Triple> all;
    for (int write = 1; write <= kFieldCount; ++write) {
        for (CAMERA_EDIT_COMMAND_TYPE type : {CMD_TYPE_CLEAR, CMD_TYPE_LOAD, CMD_TYPE_SELECT, CMD_TYPE_ENABLE,
                                              CMD_TYPE_RELOAD, CMD_TYPE_SHOW}) {
            for (CAMERA_EDIT_COMMAND_READ_PRIORITY read : {CMD_READ_CAP_INFO, CMD_READ_CAM_INFO})
                all.push_back({write, type, read});
        }
    }
    std::mt19937 random(122);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(kCommands);
    return all;
}

// The editor window with its device page built and its choice boxes filled.
struct Editor
{
    Editor() : edit(nullptr, FullCameraEdit::MODE_EDIT)
    {
        page = edit.GetDeviceEdit();
        page->InitUi();
        for (CAMERA_EDITOR_IDX index : kFields) {
            if (auto *combo = qobject_cast<BorvComboBox *>(page->GetEditor(index))) {
                for (int i = 0; i < 4; ++i)
                    combo->addItem(QString::number(i), i);
            }
        }
    }
    FullCameraEdit edit;
    DeviceEdit *page;
};

void BM_DeviceCommands200Shuffled(benchmark::State &state)
{
    Editor editor;
    const std::vector<Triple> triples = Triples();
    int round = 0;
    for (auto _ : state) {
        editor.edit.ClearCommands();
        for (size_t i = 0; i < triples.size(); ++i)
            editor.edit.AddCommand(
                new WriteCmd(triples[i].write, triples[i].type, triples[i].read, round + int(i)));
        editor.edit.ExecuteAll();
        ++round;
    }
}
BENCHMARK(BM_DeviceCommands200Shuffled)->Unit(benchmark::kMicrosecond);

void BM_DeviceDirectWrites200Reference(benchmark::State &state)
{
    Editor editor;
    const std::vector<Triple> triples = Triples();
    QWidget *fields[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i)
        fields[i] = editor.page->GetEditor(kFields[i]);
    int round = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < triples.size(); ++i)
            WriteField(fields[(triples[i].write - 1) % kFieldCount], round + int(i));
        ++round;
    }
}
BENCHMARK(BM_DeviceDirectWrites200Reference)->Unit(benchmark::kMicrosecond);

void BM_DeviceEditInitUi(benchmark::State &state)
{
    for (auto _ : state) {
        FullCameraEdit edit(nullptr, FullCameraEdit::MODE_EDIT);
        edit.GetDeviceEdit()->InitUi();
        benchmark::DoNotOptimize(edit.GetDeviceEdit()->GetEditor(EDITOR_IDX_NAME));
    }
}
BENCHMARK(BM_DeviceEditInitUi)->Unit(benchmark::kMicrosecond);

// The same 19 labelled rows as plain Qt widgets in a grid (the window's own frame included).
void BM_PlainGridReference(benchmark::State &state)
{
    for (auto _ : state) {
        FullCameraEdit edit(nullptr, FullCameraEdit::MODE_EDIT);
        auto *page = new QWidget(&edit);
        auto *grid = new QGridLayout(page);
        for (int row = 0; row < DeviceEdit::DEVICE_ROW_RENEW_CAP; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("Field %1:").arg(row), page), row, 0);
            grid->addWidget(new QLineEdit(page), row, 1);
        }
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_PlainGridReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    StrTable::InitStrTable();
    QTranslator english;
    english.load(QStringLiteral(":/enu.qm"));
    QCoreApplication::installTranslator(&english);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_DeviceCommands200Shuffled", "BM_DeviceDirectWrites200Reference"},
                                 {"BM_DeviceEditInitUi", "BM_PlainGridReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
