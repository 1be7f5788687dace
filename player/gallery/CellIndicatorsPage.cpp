/*
 * Builds one page that puts the player's small marks, labels and whole cells into fixed states by
 * calling their setters, with no stream behind them. The helpers make an indicator in a given
 * state, wrap it in a captioned tile and open a titled row; the page function loops over the two
 * backgrounds and fills the rows. After the loop come the alert frames and a hand-placed grid of
 * real view cells. Indicators are created without a parent and get one when they are put into a
 * tile or a cell.
 */
#include "player/gallery/CellIndicatorsPage.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvSeqView.h"
#include "storeutil/LayoutChnConf.h"
#include "player/view/AlertIndicator.h"
#include "player/view/AudioIndicator.h"
#include "player/view/BitrateIndicator.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "player/view/JoystickIndicator.h"
#include "player/view/PauseIndicator.h"
#include "player/view/RecordIndicator.h"

namespace CellIndicatorsPageFile {

// Indexed by the scheme number: 0 is the grey background, 1 the black one. Row names the schemes
// in the same order, so the two must be changed together.
const char *const kBackgrounds[2] = {"#767B80", "#25282B"};

// Takes over the indicator by making it a child of the tile. The style sheet selects by object
// name, so the background colour stays on the tile and does not spread to the indicator, which is
// a QWidget inside it too.
QWidget *Tile(const QString &caption, QWidget *indicator, int scheme)
{
    auto *tile = new QWidget();
    tile->setObjectName(QStringLiteral("Tile"));
    tile->setStyleSheet(QStringLiteral("QWidget#Tile { background: %1; } QLabel#Caption { color: #E4E5E6; }")
                            .arg(QLatin1String(kBackgrounds[scheme])));
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 6, 6, 6);
    indicator->setParent(tile);
    layout->addWidget(indicator, 0, Qt::AlignHCenter);
    auto *label = new QLabel(caption);
    label->setObjectName(QStringLiteral("Caption"));
    layout->addWidget(label, 0, Qt::AlignHCenter);
    return tile;
}

// The four status flags are the same for each mark made here; only the size and the two alert
// flags vary. Alerting without paintable gives the dark phase of the blinking as a still state,
// which the page shows as "blink off".
AlertIndicator *Alert(bool alerting, bool paintable, bool small)
{
    auto *indicator = new AlertIndicator(nullptr);
    indicator->SetStatus(true, true, false, false);
    indicator->SetSmallSize(small);
    indicator->SetAlerting(alerting);
    indicator->SetPaintable(paintable);
    return indicator;
}

RecordIndicator *Record(int status)
{
    auto *indicator = new RecordIndicator(nullptr);
    indicator->UpdateConnectStatus(status);
    return indicator;
}

// T needs a constructor that accepts a null parent and a SetSmallSize method; the page uses it for
// the pause and the joystick marks.
template <class T>
T *Sized(bool small)
{
    auto *indicator = new T(nullptr);
    indicator->SetSmallSize(small);
    return indicator;
}

// Hands back two things: the box as the result and its layout through the pointer. The box owns
// the layout, so the caller must add the box to the page but must not delete the layout.
QGroupBox *Row(const QString &title, int scheme, QHBoxLayout **layout)
{
    auto *box = new QGroupBox(QStringLiteral("%1 (%2)").arg(title, scheme == 0 ? QStringLiteral("grey")
                                                                                : QStringLiteral("black")));
    *layout = new QHBoxLayout(box);
    (*layout)->setSpacing(4);
    return box;
}

}  // namespace CellIndicatorsPageFile

QWidget *MakeCellIndicatorsPage()
{
    using namespace CellIndicatorsPageFile;
    auto *page = new QWidget();
    auto *column = new QVBoxLayout(page);
    // Each pass creates its own set of widgets, because a widget can have only one parent and so
    // cannot appear on both backgrounds.
    for (int scheme = 0; scheme < 2; ++scheme) {
        QHBoxLayout *row = nullptr;
        column->addWidget(Row(QStringLiteral("On-screen indicators"), scheme, &row));
        row->addWidget(Tile(QStringLiteral("alert"), Alert(false, true, false), scheme));
        row->addWidget(Tile(QStringLiteral("alerting"), Alert(true, true, false), scheme));
        row->addWidget(Tile(QStringLiteral("blink off"), Alert(true, false, false), scheme));
        row->addWidget(Tile(QStringLiteral("alert S"), Alert(false, true, true), scheme));
        row->addWidget(Tile(QStringLiteral("alerting S"), Alert(true, true, true), scheme));
        row->addWidget(Tile(QStringLiteral("pause"), Sized<PauseIndicator>(false), scheme));
        row->addWidget(Tile(QStringLiteral("pause S"), Sized<PauseIndicator>(true), scheme));
        row->addWidget(Tile(QStringLiteral("joystick"), Sized<JoystickIndicator>(false), scheme));
        row->addWidget(Tile(QStringLiteral("joystick S"), Sized<JoystickIndicator>(true), scheme));
        row->addStretch();

        // From here the pointer refers to the layout of the new box. Whatever belongs to the
        // previous row, its closing stretch included, has to be added before this call.
        column->addWidget(Row(QStringLiteral("Info-bar indicators"), scheme, &row));
        row->addWidget(Tile(QStringLiteral("audio"), new AudioIndicator(nullptr), scheme));
        // Pairs a caption with the status number given to the record mark; a further state needs
        // only another entry, as the loop below makes one tile for each.
        const struct
        {
            const char *caption;
            int status;
        } records[] = {{"normal", 1},      {"recording", 2}, {"manual", 3},   {"storage", 7},
                       {"connecting", 8}, {"deleted", -100}, {"none", 0}};
        for (const auto &record : records) {
            row->addWidget(Tile(QLatin1String(record.caption), Record(record.status), scheme));
        }
        auto *bitrate = new BitrateIndicator(nullptr);
        bitrate->setText(QStringLiteral("1536 Kbps"));
        row->addWidget(Tile(QStringLiteral("bit rate"), bitrate, scheme));
        row->addStretch();

        column->addWidget(Row(QStringLiteral("Time label"), scheme, &row));
        // A fixed moment instead of the current time, so that the labels read the same whenever
        // the page is opened.
        const QDateTime moment(QDate(2026, 12, 18), QTime(9, 41, 7));
        // These numbers are rate codes, not speeds. The same code goes to the label and to
        // RateName, so the caption follows what the label was told to show.
        for (int rate : {3, 0, 2, 4, 10}) {
            auto *timeline = new BorvPlayerTimeLabel(nullptr, VIEW_TYPE_TIMELINE);
            timeline->SetTime(moment);
            timeline->SetPlayRate(rate);
            row->addWidget(Tile(QStringLiteral("timeline, rate %1").arg(BorvPlayerTimeLabel::RateName(rate)),
                                timeline, scheme));
        }
        for (int rate : {3, 1, 7}) {
            auto *recording = new BorvPlayerTimeLabel(nullptr, VIEW_TYPE_RECORDING);
            recording->SetTime(moment);
            recording->SetPlayRate(rate);
            row->addWidget(Tile(QStringLiteral("recording, rate %1").arg(BorvPlayerTimeLabel::RateName(rate)),
                                recording, scheme));
        }
        // Gets the default text instead of a time, but still a play rate, to show how the label
        // looks before any time is known.
        auto *placeholder = new BorvPlayerTimeLabel(nullptr, VIEW_TYPE_RECORDING);
        placeholder->ShowDefaultText();
        placeholder->SetPlayRate(5);
        row->addWidget(Tile(QStringLiteral("no time"), placeholder, scheme));
        row->addStretch();
    }

    // A cell-sized area with the alert frame drawn around it, as around an alerting cell.
    auto *frameBox = new QGroupBox(QStringLiteral("Alert frame"));
    auto *frameLayout = new QHBoxLayout(frameBox);
    for (int scheme = 0; scheme < 2; ++scheme) {
        auto *holder = new QWidget();
        // The holder leaves 10 pixels free on each side of the cell: 10 + 200 + 10 = 220 across
        // and 10 + 120 + 10 = 140 down. A child is clipped to its parent, so the frame around the
        // cell needs this margin.
        holder->setFixedSize(220, 140);
        auto *cell = new QWidget(holder);
        cell->setObjectName(QStringLiteral("Cell"));
        cell->setStyleSheet(QStringLiteral("QWidget#Cell { background: %1; }").arg(QLatin1String(kBackgrounds[scheme])));
        cell->setGeometry(10, 10, 200, 120);
        auto *indicator = Alert(true, true, false);
        indicator->setParent(cell);
        // Must come after setParent, which moves a widget to (0, 0) in its new parent.
        indicator->move(160, 8);
        // The frame is a child of the holder and not of the cell it tracks, since inside the cell
        // it could not be drawn beyond the cell's edges.
        auto *frame = new BorvFocusWidget(holder, FOCUS_TYPE_ALERT);
        frame->SetSizeTrackingWidget(cell);
        frame->SetVisible(true, true);
        frameLayout->addWidget(holder);
    }
    frameLayout->addStretch();
    column->addWidget(frameBox);

    // A grid of cells that play nothing here: a live cell of an item it cannot play, alerting
    // with its frame; a point-of-sale cell without camera; a speaker group without camera; a
    // sequence of nothing; and a recording cell with its time label.
    auto *gridBox = new QGroupBox(QStringLiteral("Cells"));
    auto *gridHolder = new QWidget();
    // Room for three cells of 300 across with four gaps of 10, which makes 940, and two rows of
    // 190 with three gaps, which makes 410. The cells are placed by hand, so this size and the
    // setGeometry calls below depend on each other.
    gridHolder->setFixedSize(3 * 300 + 40, 2 * 190 + 30);
    auto *gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(gridHolder);
    // The cells are given the addresses of these entries and live on after the function returns,
    // so the array has to be static. A second call fills the same three entries again.
    static LayoutChnConf channels[3];
    const struct
    {
        VIEW_TYPE type;
        LAYOUT_ITEM_TYPE item;
        const char *name;
    } kinds[] = {{VIEW_TYPE_LIVEVIEW, LAYOUT_ITEM_IOMODULE, "Lobby IO"},
                 {VIEW_TYPE_POS, LAYOUT_ITEM_POS, "Till 1"},
                 {VIEW_TYPE_SPEAKER_GROUP, LAYOUT_ITEM_IPSPEAKER_GRP, "Hall speakers"}};
    for (int i = 0; i < 3; ++i) {
        // The result of the cast is used directly, so each kind in the table must be one for which
        // CreateView makes a BorvLiveviewView.
        auto *cell = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(kinds[i].type, gridHolder));
        channels[i].itemType = kinds[i].item;
        channels[i].name = QLatin1String(kinds[i].name);
        channels[i].lvInfo.itemId = 1;
        cell->SetChannelConf(&channels[i]);
        cell->SetInfoBarTitle(QLatin1String(kinds[i].name), QString());
        cell->ShowInfoBar(true);
        // The left edges are 10, 320 and 630; the last cell ends at 930 and leaves the 10 pixel
        // margin of the holder.
        cell->setGeometry(10 + i * 310, 10, 300, 190);
        cell->PlayVideo(channels[i]);
        // Only the first cell is put into the alert state. Its mark is set up in the same order as
        // in Alert: status first, then alerting, and the paintable state last.
        if (i == 0) {
            cell->GetAlertIndicator()->SetStatus(true, true, false, false);
            cell->UpdateItemAlerting({ItemIdentifier(LAYOUT_ITEM_IOMODULE, 0, 0)});
            cell->GetAlertIndicator()->SetAlerting(true);
            cell->SetItemAlertPaintable(true, true);
        }
    }
    auto *sequence = BorvBaseView::CreateView(VIEW_TYPE_SEQUENCE, gridHolder);
    sequence->ShowInfoBar(true);
    sequence->setGeometry(10, 210, 300, 190);
    // Default media info names nothing to play, which gives the sequence cell its empty look. The
    // second row starts at 210, which is 10 + 190 + 10.
    sequence->PlayVideo(sMediaInfo());
    auto *recording = qobject_cast<BorvPlaybackView *>(BorvBaseView::CreateView(VIEW_TYPE_RECORDING, gridHolder));
    recording->ShowInfoBar(true);
    recording->SetInfoBarTitle(QStringLiteral("Parking Lot"), QString());
    recording->GetPlayerTimeLabel()->SetTime(QDateTime(QDate(2026, 12, 18), QTime(9, 41, 7)));
    recording->GetPlayerTimeLabel()->SetPlayRate(6);
    // PlayVideo is not called for this cell, so the time, the rate and the mask that playback
    // would bring are set by hand.
    recording->GetPlayer()->ShowMask(MASK_NO_REC);
    recording->setGeometry(320, 210, 300, 190);
    column->addWidget(gridBox);
    column->addStretch();
    return page;
}
