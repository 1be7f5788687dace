// Window frame: a header drag of a window holding 20 shadowed widgets (journal at its default
// level and at debug3), beside the same moves of a bare QWidget holding the same widgets without
// shadows; and the build, layout and show of a message box beside a QMessageBox with the same
// text, each with the live widgets and heap left after 1,000 boxes opened and closed. Runs on
// the offscreen platform; the ratios (ours / reference) are printed at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUuid>

#include <map>
#include <string>

#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"
#include "platform/SharedSegment.h"
#include "tests/common/KitTestEnv.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"

namespace {

constexpr int kChildren = 20;
constexpr int kMovesPerDrag = 50;
const QString kText =
    QStringLiteral("The camera will restart. Recording stops for about a minute. Continue?");

QTemporaryDir *g_folder = nullptr;
QString g_identifier;
FrameFixture *g_frame = nullptr;
TestAppWindow *g_app = nullptr;
std::map<std::string, double> g_rate;  // items per second of the last (measured) run, by key

void StartJournal()
{
    g_identifier = QStringLiteral("bench-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    JournalConfigurer setup(nullptr, g_identifier);
    setup.SetLogPath(g_folder->path());
    setup.SetEnable(true);
    JournalSender::CreateInstance(g_identifier);
}

// Sets every category to level, or back to the levels a new journal has.
void SetJournalLevel(bool debug3)
{
    static LOG_LEVEL defaultLevel = JournalConfigurer(nullptr, g_identifier).GetLevel(LOG_CATEG_UI);
    JournalConfigurer(nullptr, g_identifier)
        .SetLevel(LOG_CATEG_ALL, debug3 ? LOG_LEVEL_DEBUG3 : defaultLevel);
}

size_t Heap()
{
    return mallinfo2().uordblks;
}

// Twenty labels in a grid, as a page of a settings window holds fields.
void FillWithChildren(QWidget *parent, bool shadows)
{
    auto *grid = new QGridLayout(parent);
    for (int i = 0; i < kChildren; ++i) {
        auto *child = new QLabel(QStringLiteral("Field %1").arg(i), parent);
        child->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
        grid->addWidget(child, i / 4, i % 4);
        if (shadows) {
            new BorvWidgetShadow(child);
        }
    }
}

void BM_HeaderDrag(benchmark::State &state)
{
    SetJournalLevel(state.range(0) == 1);
    auto *window = new BorvWindow();
    FillWithChildren(window->GetContent(), true);
    window->resize(600, 400);
    window->Show(g_app);
    window->move(200, 150);
    QApplication::processEvents();
    BorvWindowHeader *header = window->GetHeader();
    const QPoint start = header->mapToGlobal(QPoint(80, 12));
    g_frame->Dialog()->SetCursorPos(start);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        FrameFixture::Mouse(header, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= kMovesPerDrag; ++i) {
            // Back and forth, away from every clamp.
            const QPoint at = start + QPoint((i % 10) * 4, (i % 10) * 2);
            FrameFixture::Mouse(header, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        FrameFixture::Mouse(header, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kMovesPerDrag);
    g_rate[state.range(0) == 1 ? "drag debug3" : "drag"] =
        double(state.iterations()) * kMovesPerDrag / (timer.nsecsElapsed() / 1e9);
    delete window;
    SetJournalLevel(false);
}

void BM_BareWidgetDrag(benchmark::State &state)
{
    auto *widget = new QWidget(g_frame->Dialog());
    widget->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    FillWithChildren(widget, false);
    widget->setGeometry(200, 150, 600, 400);
    widget->show();
    QApplication::processEvents();
    const QPoint start = widget->pos();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        for (int i = 1; i <= kMovesPerDrag; ++i) {
            widget->move(start + QPoint((i % 10) * 4, (i % 10) * 2));
            QApplication::processEvents();
        }
        widget->move(start);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kMovesPerDrag);
    g_rate["bare drag"] = double(state.iterations()) * kMovesPerDrag / (timer.nsecsElapsed() / 1e9);
    delete widget;
}

// Counters: widgets still alive and heap held after the iterations, against before.
void Leftovers(benchmark::State &state, int widgetsBefore, size_t heapBefore)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["live_widgets"] = QApplication::allWidgets().size() - widgetsBefore;
    state.counters["heap_kb"] = (double(Heap()) - double(heapBefore)) / 1024.0;
}

void OpenAndCloseBox()
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(g_app, kText, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    QApplication::processEvents();
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OpenAndCloseQMessageBox()
{
    auto *box =
        new QMessageBox(QMessageBox::Question, QString(), kText, QMessageBox::Yes | QMessageBox::No, g_app);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    QApplication::processEvents();
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A few boxes first, so that the figures left over count what boxes keep, not the caches of
// styles and images that the first one fills.
constexpr int kWarmUp = 20;

void BM_MsgBoxOpenClose(benchmark::State &state)
{
    for (int i = 0; i < kWarmUp; ++i) {
        OpenAndCloseBox();
    }
    const int widgets = QApplication::allWidgets().size();
    const size_t heap = Heap();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        OpenAndCloseBox();
    }
    state.SetItemsProcessed(state.iterations());
    g_rate["box"] = double(state.iterations()) / (timer.nsecsElapsed() / 1e9);
    Leftovers(state, widgets, heap);
}

void BM_QMessageBoxOpenClose(benchmark::State &state)
{
    for (int i = 0; i < kWarmUp; ++i) {
        OpenAndCloseQMessageBox();
    }
    const int widgets = QApplication::allWidgets().size();
    const size_t heap = Heap();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        OpenAndCloseQMessageBox();
    }
    state.SetItemsProcessed(state.iterations());
    g_rate["qmessagebox"] = double(state.iterations()) / (timer.nsecsElapsed() / 1e9);
    Leftovers(state, widgets, heap);
}

BENCHMARK(BM_HeaderDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWidgetDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MsgBoxOpenClose)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QMessageBoxOpenClose)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void PrintRatio(const char *what, const std::string &ours, const std::string &reference)
{
    if (g_rate.count(ours) && g_rate.count(reference)) {
        printf("%-52s %.2f\n", what, g_rate[ours] / g_rate[reference]);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    StartJournal();
    if (!InitKitTestEnv()) {
        fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    {
        FrameFixture frame;
        g_frame = &frame;
        g_app = new TestAppWindow(0, frame.Screen(0));
        g_app->resize(900, 600);
        g_app->Show(nullptr);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    printf("\nRatios, items per second, ours / reference (above 1 is faster):\n");
    PrintRatio("header drag, journal at its default level / bare", "drag", "bare drag");
    PrintRatio("header drag, journal at debug3 / bare", "drag debug3", "bare drag");
    PrintRatio("message box open+close / QMessageBox", "box", "qmessagebox");
    JournalSender::FreeInstance();
    QFile::remove(SharedSegment::KeyFilePath(JournalUtils::GetJournalSharedMemoryKey(g_identifier)));
    return 0;
}
