/*
 * Stacks a box of info bars above four boxes of masked cells. InfoBars walks a small table of
 * colour scheme, focus, title and side badges; Masks creates one live view per mask hint and is
 * called for both backgrounds at two sizes. Everything is set directly on the widgets, without a
 * stream or a timer, so the page is complete when it is returned.
 */
#include "player/gallery/PlayerCellsPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlayerInfoBar.h"

namespace PlayerCellsPageFile {

// The colour is pasted into the style sheet as it is, so it has to be in a form that style sheets
// accept, such as "#D0021B".
QLabel *Badge(const QString &text, const QString &colour)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("background: %1; color: #FFFFFF; padding: 0 4px;").arg(colour));
    return label;
}

QWidget *InfoBars()
{
    auto *box = new QGroupBox(QStringLiteral("Info bar: grey and black, focused, elided, side widgets"));
    auto *layout = new QVBoxLayout(box);
    // One row per bar, covering both schemes with and without focus. The long title sits in a row
    // that also has side widgets, where the room for text is smallest.
    const struct
    {
        int scheme;
        bool focus;
        const char *title;
        bool sides;
    } bars[] = {{0, false, "Lobby", false},
                {0, true, "Lobby (focused)", false},
                {1, false, "Parking Lot entrance, north side camera with a long name", true},
                {1, true, "Loading Dock", true}};
    for (const auto &bar : bars) {
        auto *info = new BorvPlayerInfoBar(nullptr);
        info->DisableStyleChange();
        info->SetColorScheme(bar.scheme);
        info->SetFocus(bar.focus);
        // The fixed width is what forces the long title to be elided; in a bar free to grow it
        // could fit.
        info->setFixedWidth(360);
        if (bar.sides) {
            info->AddToInfoBar(Badge(QStringLiteral("REC"), QStringLiteral("#D0021B")), INFO_BAR_RIGHT);
            info->AddToInfoBar(Badge(QStringLiteral("1x"), QStringLiteral("#4A90E2")), INFO_BAR_LEFT);
        }
        info->SetTitle(QString::fromLatin1(bar.title), QString());
        layout->addWidget(info);
    }
    return box;
}

QWidget *Masks(int bgColor, const QSize &size)
{
    auto *box = new QGroupBox(QStringLiteral("Masks, %1 background, %2 x %3")
                                  .arg(bgColor ? QStringLiteral("black") : QStringLiteral("grey"))
                                  .arg(size.width())
                                  .arg(size.height()));
    auto *grid = new QGridLayout(box);
    // Wide cells get fewer columns: the 25 hints make five full rows of 5 at 240 pixels, and at
    // 160 pixels three rows of 7 plus a last row of 4.
    const int columns = size.width() > 200 ? 5 : 7;
    // The array order is the display order. A new mask type has to be added here by hand to
    // appear, and the row count follows by itself.
    const MASK_HINT_TYPE hints[] = {MASK_EXCEED_VO_CAPABILITY, MASK_EXCEED_PLAY_CAPABILITY,
                                    MASK_UNSUPPORTED_FORMAT,   MASK_UNPLAYABLE_SETTING,
                                    MASK_CAM_DELETED,          MASK_CAM_DISABLED,
                                    MASK_CAM_DISCONNECTED,     MASK_CAM_ACTIVATING,
                                    MASK_NO_PAIRED_CAM,        MASK_UNSUPPORTED_ITEM,
                                    MASK_NO_LAYOUT_PRIV,       MASK_REC_DELETED,
                                    MASK_REC_ARCHIVING,        MASK_NO_REC,
                                    MASK_POS_NORMAL,           MASK_POS_ABNORMAL,
                                    MASK_NO_CAM_AVAILABLE,     MASK_SPEAKER_NORMAL,
                                    MASK_SPEAKER_DISABLED,     MASK_SPEAKER_ABNORMAL,
                                    MASK_SPEAKER_GROUP,        MASK_PENDING_SCHEDULE,
                                    MASK_REC_TOO_SHORT,        MASK_CONN_UNKNOWN,
                                    MASK_UNDECODABLE_STREAM};
    int index = 0;
    for (MASK_HINT_TYPE hint : hints) {
        auto *cell = new QWidget();
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        // Created without a parent; adding it to the cell's layout below makes the cell its owner,
        // so it is freed with the page.
        BorvBaseView *view = BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr);
        view->setFixedSize(size);
        view->GetPlayer()->SetBgColor(bgColor);
        view->GetPlayer()->ShowMask(hint);
        cellLayout->addWidget(view);
        // Prints the numeric value of the hint, so a cell on screen can be matched to its
        // enumerator.
        cellLayout->addWidget(new QLabel(QStringLiteral("mask %1").arg(int(hint))));
        grid->addWidget(cell, index / columns, index % columns);
        ++index;
    }
    return box;
}

}  // namespace PlayerCellsPageFile

QWidget *MakePlayerCellsPage()
{
    using namespace PlayerCellsPageFile;
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(InfoBars());
    // Grey comes first, then black, each with the large cells before the small ones, which makes
    // four boxes and 100 masked views in all.
    for (int bg : {0, 1}) {
        layout->addWidget(Masks(bg, QSize(240, 160)));
        layout->addWidget(Masks(bg, QSize(160, 100)));
    }
    // Takes up spare height at the bottom, so the boxes aren't pulled apart in a tall window.
    layout->addStretch();
    return page;
}
