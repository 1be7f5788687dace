/*
 * Builds one group box with two rows of log panels, the upper row folded and the lower one
 * expanded, so that each status light can be compared in both widths. LogPanelSection walks a
 * single table of captions and flag values twice and hands each entry to Panel, which sets the
 * panel's state, puts a caption under it and returns the finished cell. The states are fixed at
 * construction, and the cells belong to the box through Qt's parent ownership.
 */
#include "LogPanelSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "widget/logpanel/BorvLogPanel.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

namespace LogPanelSectionFile {

// A panel with no door behind it: the gallery only shows its states.
class GalleryLogPanel : public BorvLogPanel
{
    Q_OBJECT
public:
    explicit GalleryLogPanel(QWidget *parent) : BorvLogPanel(parent, 0) { InitUi(); }
    void ResetPanel() override {}

public slots:
    // The three slots have empty bodies, so an operation that reaches them changes nothing in the
    // gallery.
    void SlotOperation() {}
    void SlotOpenLogWindow() {}
    void SlotPlayRec() {}
};

QWidget *Panel(QWidget *parent, bool expanded, int flags, OPERATION_TYPE checked, const QString &caption)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto *panel = new GalleryLogPanel(cell);
    panel->GetTitleBar()->SetTitle(QStringLiteral("Front door"), QString());
    panel->ExpandPanel(expanded);
    panel->SetBtnChecked(checked);
    panel->GetStatusLight()->UpdateStatus(flags);
    panel->ShowEmptyStyle(true);
    panel->setFixedHeight(260);
    column->addWidget(panel);
    auto *label = new QLabel(caption, cell);
    label->setWordWrap(true);
    // The caption gets a fixed width for each state, 250 or 76 pixels, so a longer text wraps
    // instead of widening the cell.
    label->setFixedWidth(expanded ? 250 : 76);
    column->addWidget(label);
    return cell;
}

}  // namespace LogPanelSectionFile

QWidget *LogPanelSection(QWidget *parent)
{
    using LogPanelSectionFile::Panel;
    auto *box = new QGroupBox(QStringLiteral("Side log panel: folded and expanded, each status light"), parent);
    auto *rows = new QVBoxLayout(box);
    const struct
    {
        const char *look;
        int flags;
    } looks[] = {{"Error", 0x8000}, {"Disabled", 0x10000}, {"Alarm", 0x1000}, {"Block", 0x200}, {"Normal", 0x1}};
    auto *folded = new QHBoxLayout();
    for (const auto &look : looks) {
        folded->addWidget(Panel(box, false, look.flags, OPERATION_NONE, QLatin1String(look.look)));
    }
    // This sixth folded panel stands outside the table because it differs in its checked button,
    // not only in its light.
    folded->addWidget(Panel(box, false, 0x8, OPERATION_LOCK, QStringLiteral("Lock checked")));
    folded->addStretch();
    rows->addLayout(folded);
    auto *expanded = new QHBoxLayout();
    for (const auto &look : looks) {
        // Only the entry with flag 0x1, Normal, gets a checked button here; the other four pass
        // OPERATION_NONE.
        expanded->addWidget(Panel(box, true, look.flags, look.flags == 0x1 ? OPERATION_ACCESS : OPERATION_NONE,
                                  QLatin1String(look.look)));
    }
    expanded->addStretch();
    rows->addLayout(expanded);
    return box;
}

#include "LogPanelSection.moc"
