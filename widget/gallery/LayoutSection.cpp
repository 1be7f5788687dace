/*
 * Builds a page of framed samples stacked in a column: wrapping chips, a scroll area, collapsible
 * panels and message boxes. Each sample has its own function, which takes the page as parent,
 * makes its frame with Box and returns it for LayoutSection to add. Their states are set while
 * building, except for the scroll position, which has to wait for the layout.
 */
#include "LayoutSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "widget/input/BorvFieldSet.h"
#include "widget/panel/BorvFlowLayout.h"
#include "widget/panel/BorvPanel.h"
#include "widget/panel/BorvPanelGroup.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvDialogMsgBox.h"

namespace LayoutSectionFile {

QGroupBox *Box(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    // The top margin of 14 pixels makes room for the title, which subcontrol-origin places in the
    // margin, above the border.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    return box;
}

QLabel *Chip(const QString &text, QWidget *parent)
{
    auto *chip = new QLabel(text, parent);
    chip->setStyleSheet(
        QStringLiteral("background: #E5F1FA; color: #0079BC; border-radius: 3px; padding: 4px 8px;"));
    return chip;
}

QWidget *Flow(QWidget *parent)
{
    QGroupBox *box = Box(QStringLiteral("Flow layout (the third chip moved first)"), parent);
    auto *flow = new BorvFlowLayout(box, 6, 6, true);
    const QStringList names{QStringLiteral("Lobby entrance"), QStringLiteral("Parking level 2"),
                            QStringLiteral("Loading dock"),   QStringLiteral("Server room"),
                            QStringLiteral("North gate"),     QStringLiteral("Warehouse aisle 14"),
                            QStringLiteral("Reception"),      QStringLiteral("Roof"),
                            QStringLiteral("Staff canteen"),  QStringLiteral("Back yard")};
    for (const QString &name : names) {
        flow->addWidget(Chip(name, box));
    }
    // Positions count from 0, and the chips have to be in the layout first. Loading dock moves to
    // the front, ahead of Lobby entrance and Parking level 2.
    flow->MoveItem(2, 0);
    // Narrow, so that the chips wrap.
    box->setMaximumWidth(520);
    return box;
}

QWidget *Scrolled(QWidget *parent)
{
    QGroupBox *box =
        Box(QStringLiteral("Field sets in a scroll area with floating bar and fade masks"), parent);
    auto *layout = new QVBoxLayout(box);
    auto *area = new BorvScrollArea(box, true);
    area->setFixedHeight(200);
    auto *content = new QWidget;
    auto *sets = new QVBoxLayout(content);
    const QStringList titles{QStringLiteral("Recording"), QStringLiteral("Storage"),
                             QStringLiteral("Notifications")};
    for (const QString &title : titles) {
        auto *fieldSet = new BorvFieldSet(content);
        fieldSet->SetTitle(title);
        QList<QWidget *> rows;
        for (int i = 1; i <= 3; ++i) {
            rows.append(new QLabel(QStringLiteral("%1 setting %2: keep the last 30 days").arg(title).arg(i)));
        }
        fieldSet->SetWidets(rows);
        sets->addWidget(fieldSet);
    }
    // Takes up spare height, so the field sets stay together at the top.
    sets->addStretch();
    area->setWidget(content);
    layout->addWidget(area);
    // Before the content has been laid out the bar's maximum is not yet known, so half of it would
    // be 0; the delay gives the layout time to run. Passing area as the context drops the call if
    // the area is destroyed first, so the captured pointer is not used after that.
    QTimer::singleShot(
        100, area, [area] { area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2); });
    return box;
}

QWidget *Accordion(QWidget *parent)
{
    QGroupBox *box =
        Box(QStringLiteral("Panel group (one expanded), a title status and an info icon"), parent);
    auto *layout = new QVBoxLayout(box);
    auto *group = new BorvPanelGroup(box);
    const QStringList titles{QStringLiteral("Live view"), QStringLiteral("Event detection"),
                             QStringLiteral("Privacy mask")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *panel = new BorvPanel(box);
        panel->EnableAutoWidth(true);
        auto *text = new QLabel(QStringLiteral("Settings of %1").arg(titles.at(i).toLower()));
        text->setContentsMargins(32, 6, 0, 6);
        panel->SetContentWidget(text);
        panel->SetTitle(titles.at(i));
        if (i == 0) {
            panel->SetTitleStatus(QStringLiteral("<span style=\"color:#1CA600\">- 4 streams</span>"));
        } else {
            // The second and third panels are closed before they join the group, which leaves the
            // first one open.
            panel->SetCollapse(true, false);
        }
        if (i == 1) {
            panel->EnableHintIcon(true);
            panel->SetHintIconTooltip(QStringLiteral("Motion and tampering"));
        }
        // Both calls are needed: the first makes the panel a member of the group, the second gives
        // it a place in the box. The group itself is not in the layout.
        group->AddPanel(panel);
        layout->addWidget(panel);
    }
    return box;
}

QWidget *DialogBoxes(QWidget *parent)
{
    QGroupBox *box =
        Box(QStringLiteral("Dialog message boxes (OK, Yes/No, Proceed/Cancel, OK/Cancel)"), parent);
    auto *grid = new QHBoxLayout(box);
    struct Variant
    {
        BORV_BOTTOM_BTN_TYPE buttons;
        BORV_ICON_TYPE icon;
        const char *text;
    };
    const Variant variants[] = {
        {MSG_BTNS_OK, ICON_TYPE_NONE, "The client is up to date."},
        {MSG_BTNS_YES_NO, ICON_TYPE_QUESTION, "Cancel the running downloads and exit?"},
        {MSG_BTNS_CONTINUE_CANCEL, ICON_TYPE_EXCLAMATION, "The server certificate is not trusted."},
        {MSG_BTNS_OK_CANCEL, ICON_TYPE_QUESTION, "Switch to the selected server?"},
    };
    auto *column = new QVBoxLayout;
    for (const Variant &variant : variants) {
        // The boxes are placed like ordinary widgets and none is run with exec(), so building the
        // page does not wait for an answer.
        auto *dialog =
            new BorvDialogMsgBox(box, QString::fromLatin1(variant.text), variant.buttons, variant.icon);
        // Drawn in place on the page instead of as a window of its own.
        dialog->setWindowFlags(Qt::Widget);
        // Naming the class keeps the border on the box itself; a rule without a selector would
        // also apply to the widgets inside it.
        dialog->setStyleSheet(QStringLiteral("BorvDialogMsgBox { border: 1px solid #D4D8DB; }"));
        // Left alignment lets each box keep its own width instead of being stretched to the
        // widest.
        column->addWidget(dialog, 0, Qt::AlignLeft);
    }
    grid->addLayout(column);
    grid->addStretch();
    return box;
}

}  // namespace LayoutSectionFile

QWidget *LayoutSection(QWidget *parent)
{
    using namespace LayoutSectionFile;
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    // The page adds no margin of its own, so the 8 pixel spacing is the only gap this layout puts
    // between the samples.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(Flow(page));
    column->addWidget(Scrolled(page));
    column->addWidget(Accordion(page));
    column->addWidget(DialogBoxes(page));
    return page;
}
