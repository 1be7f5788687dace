// The recording player's bookmarks, each beside bare Qt doing the same work in the same run:
//
// - Rebuild: UpdateBookmarkList of a playing recording with 1,000 bookmarks (the rows of the
//   bookmark tab, the marks of the progress slider and its repaint), beside a bare
//   QStandardItemModel fill of 1,000 items with the same four roles and one QPainter::fillRect
//   per mark on an image of the slider's size.
// - Hover: one mouse move over a merged mark of the slider (SlotUpdateTimeTip: the hovered mark,
//   the hover list's offset window over the 1,000 rows, the selection of the hovered rows and
//   the indicator), alternating between two marks so that the window changes every time; beside
//   a bare QSortFilterProxyModel whose fixed range filter over the same rows changes as often.
//
// The window plays on a fake engine (no main dialog: the players start at once). CPU time is
// compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "BenchRatioReporter.h"
#include "apps/recording/Bookmark.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/DpiInfo.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/slider/BorvProgressSlider.h"

namespace {

// Together with kSeconds this spaces the bookmarks 3.6 s apart, cut to whole seconds: offsets 0,
// 3, 7, 10, 14 and so on up to 3596. The step is above one second, so no two bookmarks share an
// offset. The ranges in BM_RangeFilterReference are chosen against this spacing and have to be
// looked at again if either constant changes.
constexpr int kBookmarks = 1000;
constexpr int kSeconds = 3600;
constexpr qint64 kStart = 1704268800;
// The window's clock reads this value and nothing here advances it, so the window sees no time
// pass by that clock during a run.
qint64 g_now = 1000000;

// Stands in for the media engine so that no decoding or output is mixed into the measured CPU
// time. Its calls return at once, and it reports a successful play that never stops.
class StillEngine : public BorvMpeg4Player
{
public:
    StillEngine(MEDIA_PLAYER_MODE mode, const sMediaInfo &info) : BorvMpeg4Player(mode, info) {}
    bool Play(int start) override
    {
        // The position is just the last value given to Play or SeekTime. It does not move by
        // itself, so every iteration finds the recording at the same point.
        m_base = start;
        return true;
    }
    bool IsPlaySuccessful() override { return true; }
    bool Stop() override { return true; }
    bool PauseResume() override { return true; }
    bool SeekTime(int ms) override
    {
        m_base = ms;
        return true;
    }
    bool IsStop() const override { return false; }
    long long GetPlayerCurrentTime(long long) const override { return m_base; }
    qint64 GetLastVideoOutPts() override { return 0; }
    bool IsSupported() override { return true; }
    void SetReverse(bool) override {}
    void SetFocus(bool) override {}
    void UpdateSyncInfo(const SyncInfo &) override {}
    void SetMaxRate(bool) override {}
    bool SetVolume(int) override { return true; }
    int GetVolume() override { return 50; }
    bool SetRate(int) override { return true; }
    void SetCropRect(const QRect &) override {}
    bool GetSnapshotImage(QImage &) override { return false; }
    void SendMaskPic() override {}

private:
    long long m_base = 0;
};

QVariantList Bookmarks()
{
    QVariantList list;
    for (int i = 0; i < kBookmarks; ++i) {
        Bookmark bookmark;
        bookmark.id = i + 1;
        bookmark.eventId = 9201;
        // The product is taken before the division; kSeconds / kBookmarks first would give 3 and
        // bunch the marks into the first 50 minutes. For i = 999 it is 3596400 / 1000 = 3596,
        // still inside the recording, and the product fits an int.
        bookmark.timestamp = kStart + i * kSeconds / kBookmarks;
        bookmark.name = QStringLiteral("Bookmark %1").arg(i + 1);
        bookmark.comment = QStringLiteral("Courier at the loading dock");
        list.append(QVariant::fromValue(bookmark));
    }
    return list;
}

QStandardItem *Recording()
{
    auto *item = new QStandardItem(QStringLiteral("bench"));
    // The same id that Bookmarks() writes into each bookmark's eventId; keep the two equal.
    item->setData(9201, REC_ROLE_ID);
    item->setData(REC_SRC_RECORDING, REC_ROLE_SRC_KIND);
    item->setData(REC_EVENT_RECORDING, REC_ROLE_EVENT_TYPE);
    item->setData(true, REC_ROLE_PLAYABLE);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(61, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(kStart, REC_ROLE_START_TIME);
    item->setData(kStart + kSeconds, REC_ROLE_STOP_TIME);
    item->setData(VIDEO_TYPE_H264, REC_ROLE_VIDEO_TYPE);
    item->setData(1920, REC_ROLE_RESO_W);
    item->setData(1080, REC_ROLE_RESO_H);
    item->setData(Bookmarks(), REC_ROLE_BKM_LIST);
    item->setData(kBookmarks, REC_ROLE_BKM_COUNT);
    return item;
}

// A shown window playing the bookmarked recording, for the whole run.
RecordingPlayerWidget &Window()
{
    // Built on the first call and then shared, because the library may call a benchmark function
    // several times while it settles the iteration count, and building the window must not be
    // repeated or timed. It has no parent, so main deletes it.
    static RecordingPlayerWidget *window = [] {
        auto *w = new RecordingPlayerWidget(0, nullptr);
        w->SetClock([] { return g_now; });
        w->setGeometry(0, 0, 1280, 800);
        w->show();
        // Static, so the recording's item, which the model owns, outlives this lambda and stays
        // there while the window is in use.
        static QStandardItemModel model;
        model.appendRow(Recording());
        QItemSelectionModel selection(&model);
        w->InitExpandPanel(true);
        w->SetPlaylistModel(&selection);
        // Handles the events queued by showing the window and setting the playlist before a
        // benchmark looks at the play state.
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void BM_UpdateBookmarkList(benchmark::State &state)
{
    RecordingPlayerWidget &window = Window();
    // Without a playing recording the loop would time next to nothing and give a misleading ratio,
    // so the run is reported as an error instead.
    if (window.GetPlayState() != 2) {
        state.SkipWithError("the window did not play");
        return;
    }
    BorvProgressSlider *slider = window.GetProgressSlider();
    for (auto _ : state) {
        window.UpdateBookmarkList();
        // repaint() paints before it returns, whereas update() would only queue the painting and
        // leave it outside the timed loop.
        slider->repaint();
        benchmark::DoNotOptimize(window.GetBookmarkModel()->rowCount());
    }
}
BENCHMARK(BM_UpdateBookmarkList)->Unit(benchmark::kMicrosecond);

void BM_ModelFillAndRectsReference(benchmark::State &state)
{
    const QVariantList list = Bookmarks();
    // Takes the real slider's size, so both sides paint over the same area. This call also builds
    // the window if this benchmark runs alone.
    const QSize size = Window().GetProgressSlider()->size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QStandardItemModel model;
    for (auto _ : state) {
        // Clearing is part of the timed work, as a rebuild has to replace the old rows. It also
        // deletes the items, which the model owns since appendRow.
        model.removeRows(0, model.rowCount());
        for (const QVariant &value : list) {
            const Bookmark bookmark = value.value<Bookmark>();
            auto *item = new QStandardItem();
            item->setData(bookmark.id, BKM_ROLE_ID);
            item->setData(bookmark.name, BKM_ROLE_NAME);
            item->setData(bookmark.comment, BKM_ROLE_COMMENT);
            item->setData(static_cast<int>(bookmark.timestamp - kStart), BKM_ROLE_OFFSET);
            model.appendRow(item);
        }
        QPainter painter(&image);
        for (int i = 0; i < kBookmarks; ++i) {
            // Spreads the left edges over the width less one mark, so the last 4-pixel mark still
            // fits: at width 1004, i = 999 starts at 999 and ends at pixel 1002.
            painter.fillRect(QRect(i * (size.width() - 4) / kBookmarks, 4, 4, 8), QColor(0xFF, 0xE0, 0x2E));
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ModelFillAndRectsReference)->Unit(benchmark::kMicrosecond);

void BM_HoverMergedMark(benchmark::State &state)
{
    RecordingPlayerWidget &window = Window();
    BorvProgressSlider *slider = window.GetProgressSlider();
    // Fills and paints the marks here as well, so this benchmark does not depend on
    // BM_UpdateBookmarkList having run before it.
    window.UpdateBookmarkList();
    slider->repaint();
    const auto marks = slider->GetRectDecoration()->GetDecorationRectList();
    if (window.GetPlayState() != 2 || marks.size() < 3) {
        state.SkipWithError("no marks to hover");
        return;
    }
    // Each point lies one pixel inside the mark's left edge at half the slider's height. Both are
    // worked out before the loop to keep the mapping out of the timing.
    const QPoint over[2] = {slider->mapToGlobal(QPoint(marks.at(0).rect.left() + 1, slider->height() / 2)),
                            slider->mapToGlobal(QPoint(marks.at(1).rect.left() + 1, slider->height() / 2))};
    int turn = 0;
    for (auto _ : state) {
        // The slot takes no position, so the cursor is moved first; calling the slot directly
        // avoids waiting for a mouse event.
        QCursor::setPos(over[turn]);
        turn ^= 1;
        window.SlotUpdateTimeTip();
    }
    // The window is shared, so the hover is ended before another benchmark uses it.
    window.SlotHideTimeTip();
}
BENCHMARK(BM_HoverMergedMark)->Unit(benchmark::kMicrosecond);

class RangeFilter : public QSortFilterProxyModel
{
public:
    void SetRange(int from, int to)
    {
        m_from = from;
        m_to = to;
        // Makes the proxy test the source rows again; changing the bounds alone would leave the
        // old result in place.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const int offset = sourceModel()->index(row, 0, parent).data(BKM_ROLE_OFFSET).toInt();
        // Half-open, so adjoining ranges never share a row: offset 14 is outside 0 to 14 and
        // inside 14 to 28.
        return m_from <= offset && offset < m_to;
    }

private:
    int m_from = 0;
    int m_to = 0;
};

void BM_RangeFilterReference(benchmark::State &state)
{
    QStandardItemModel model;
    for (const QVariant &value : Bookmarks()) {
        model.appendRow(value.value<Bookmark>().ToItem(kStart));
    }
    RangeFilter filter;
    filter.setSourceModel(&model);
    int turn = 0;
    for (auto _ : state) {
        // Both ranges accept four rows, offsets 0, 3, 7, 10 and then 14, 18, 21, 25, so the turns
        // cost about the same and the accepted set changes completely each time.
        filter.SetRange(turn ? 14 : 0, turn ? 28 : 14);
        turn ^= 1;
        // Asking for the count also makes the proxy build its row mapping on the first pass; until
        // then there is nothing for invalidateFilter to refilter.
        benchmark::DoNotOptimize(filter.rowCount());
    }
}
BENCHMARK(BM_RangeFilterReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    AppSignaler::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(67, QLatin1Char('0')));
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance(2);
    // Set before the benchmarks run, as the first of them to call Window() creates the player.
    BorvPlayer::SetMediaPlayerFactory(
        [](MEDIA_PLAYER_MODE mode, const sMediaInfo &info) { return new StillEngine(mode, info); });
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and its reference second. The strings must
    // match the registered function names, so rename them together.
    BenchRatioReporter reporter({{"BM_UpdateBookmarkList", "BM_ModelFillAndRectsReference"},
                                 {"BM_HoverMergedMark", "BM_RangeFilterReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The window goes first, then outstanding jobs are waited for, and only then are the factory
    // and the shared instances taken down. Window() must not be called after this, as its static
    // pointer is not reset.
    delete &Window();
    FunctionBase::WaitForAllJobs();
    BorvPlayer::SetMediaPlayerFactory(nullptr);
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
