// The apps gallery's two-way audio: the level indicator at rest and pulsing (its disc driven by
// the audio output as the microphone level would), and the two-way audio window loading, with a
// gain list, with a gain range, with the camera's settings kept, and with each status text (the
// output's device states come from a control of the gallery's own). No server: the windows take
// the replies the gallery hands them.

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/audio/AudioApp.h"
#include "apps/audio/MagnitudeIndicator.h"
#include "core/VTRYJson.h"
#include "player/BorvBaseAudioOut.h"
#include "player/audio/AudioOutCtrl.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"

namespace TwoWayAudioSectionFile {

// Two gallery pages are built from live audio widgets driven with made-up input. IndicatorPage
// binds an AudioOutCtrl to an indicator's disc and sends it pulse levels, fixed ones or a sweep
// from a timer. WindowPage gets its windows from Window, which puts a StateAudioOut factory in
// place while AudioApp is constructed and then passes a parsed reply to EnumSettingDone. Cell
// gives the finished widget a label, a parent and a place in the grid.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

const char kList[] = R"({"keepSetting": false, "gainList": [{"gain": "Low"}, {"gain": "Medium"}, {"gain": "High"}],
    "total": 3, "gainRangeMin": 0, "gainRangeMax": 0, "outputGain": "Medium"})";
// The reverse of kList: the gain list is empty with a total of 0, and the limits 0 and 100 differ,
// where kList leaves both at 0. WindowPage relies on the upper limit of 100 for its invalid gain.
const char kRange[] = R"({"keepSetting": false, "gainList": [], "total": 0, "gainRangeMin": 0, "gainRangeMax": 100,
    "outputGain": "65", "gainUnit": "dB"})";
const char kKept[] = R"({"keepSetting": true, "gainList": [], "total": 0, "gainRangeMin": -20, "gainRangeMax": 20,
    "outputGain": "5", "gainUnit": "dB"})";

// A control whose device state the gallery chooses.
class StateAudioOut : public BorvBaseAudioOut
{
public:
    StateAudioOut(QObject *parent, int devState) : BorvBaseAudioOut(parent), m_devState(devState) {}
    void StopAndReset() override {}
    void SetInfo(const sMediaInfo &, BorvOsdPanel *) override {}
    // Ignores the media info and shows the level widget at once, as there is no talk session to
    // wait for; a null level is accepted.
    void SetInfoAndStartTalk(sMediaInfo &, QWidget *level) override
    {
        if (level) {
            level->show();
        }
    }
    void ChangeInfo(sMediaInfo &) override {}
    void StopPlaying() override {}
    void DoAudioPulse(int) override {}
    void SetSrcMic(bool) override {}
    void QueryAudioPattern() override {}
    // Derived from the device state: 0 gives 2, while 1 and 2 both give 0, so those two windows
    // differ in GetAdoDevState alone.
    int GetAdoOutState() const override { return m_devState == 0 ? 2 : 0; }
    int GetAdoDevState() const override { return m_devState; }

private:
    int m_devState;
};

// Takes over content made without a parent: setParent hands it to the cell and resets its window
// flags, so an AudioApp built with nullptr sits inside the page instead of floating. The stretch
// keeps it at the top of a taller row.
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

AudioApp *Window(int devState, const char *reply)
{
    // The factory is shared by the whole class, so it is set just around the constructor and
    // cleared right after. Left in place, it would also supply outputs to audio widgets built
    // later. devState is captured by value, one per window.
    BorvBaseAudioOut::SetFactory([devState](QObject *parent, bool) { return new StateAudioOut(parent, devState); });
    auto *window = new AudioApp(0, nullptr);
    BorvBaseAudioOut::SetFactory(nullptr);
    window->setFixedSize(520, 300);
    window->SetCamData(0, 3, 3, QStringLiteral("Lobby entrance"));
    // A null reply skips the callback, which leaves the window in its loading state.
    if (reply) {
        window->EnumSettingDone(true, Parse(reply), Json::Value(), {});
    }
    window->setVisible(true);
    return window;
}

QWidget *IndicatorPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int column = 0;
    for (int level : {0, 10, 20, 30}) {
        auto *indicator = new MagnitudeIndicator();
        auto *control = new AudioOutCtrl(indicator);
        sMediaInfo camera;
        control->SetInfoAndStartTalk(camera, indicator->GetMagnitudeCircle());
        // As when the talk started (here no server answers the occupancy check).
        indicator->GetMagnitudeCircle()->show();
        // The control must have received the disc through SetInfoAndStartTalk before it is pulsed.
        control->DoAudioPulse(level);
        Cell(page, grid, 0, column++, level == 0 ? QStringLiteral("At rest") : QStringLiteral("Level %1").arg(level),
             indicator);
    }
    auto *disabled = new MagnitudeIndicator();
    disabled->SetMicEnabled(false);
    Cell(page, grid, 0, column++, QStringLiteral("Microphone disabled"), disabled);
    auto *pulsing = new MagnitudeIndicator();
    auto *control = new AudioOutCtrl(pulsing);
    sMediaInfo camera;
    control->SetInfoAndStartTalk(camera, pulsing->GetMagnitudeCircle());
    pulsing->GetMagnitudeCircle()->show();
    auto *timer = new QTimer(pulsing);
    QObject::connect(timer, &QTimer::timeout, control, [control, step = 0]() mutable {
        // A triangle wave: step runs 3, 6 up to 57 and back to 0, and the level is step below 30
        // and 60 - step from there, so 27, 30, 33 give 27, 30, 27. Twenty ticks of 50 ms make one
        // sweep a second.
        step = (step + 3) % 60;
        control->DoAudioPulse(step < 30 ? step : 60 - step);
    });
    timer->start(50);
    Cell(page, grid, 0, column, QStringLiteral("Pulsing"), pulsing);
    return page;
}

QWidget *WindowPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    Cell(page, grid, 0, 0, QStringLiteral("Loading"), Window(0, nullptr));
    Cell(page, grid, 0, 1, QStringLiteral("Gain list, listening"), Window(0, kList));
    Cell(page, grid, 1, 0, QStringLiteral("Gain range, output in use"), Window(1, kRange));
    AudioApp *invalid = Window(2, kRange);
    Cell(page, grid, 1, 1, QStringLiteral("Gain range, invalid gain, no microphone"), invalid);
    Cell(page, grid, 2, 0, QStringLiteral("Camera settings kept"), Window(0, kKept));
    // Runs from the event loop, after the window is in its cell; with page as context it is
    // dropped if the page goes first. 250 lies outside the 0 to 100 of kRange, and the slot is
    // called directly because setText alone does not count as the user finishing an edit.
    QTimer::singleShot(0, page, [invalid] {
        invalid->GetGainLineEdit()->setText(QStringLiteral("250"));
        invalid->SlotGainRangeChanged();
    });
    return page;
}

const GallerySection kIndicator(QStringLiteral("Two-way audio level"), &IndicatorPage);
const GallerySection kWindow(QStringLiteral("Two-way audio window"), &WindowPage);

}  // namespace TwoWayAudioSectionFile
