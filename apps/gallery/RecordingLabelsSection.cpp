// Gallery section "Recording labels": the label menus of both event types (ticked labels first),
// the label management window read-only and editable, the label edit window for a new and an
// existing label, and the comment window.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/recording/BorvLabelEditWindow.h"
#include "apps/recording/BorvLabelManagementWindow.h"
#include "apps/recording/CommentEditWindow.h"
#include "apps/recording/LabelChkButton.h"
#include "apps/recording/RecLabel.h"
#include "widget/analytics/VAUtils.h"
#include "widget/menu/BorvMenuSeparator.h"

namespace RecordingLabelsSectionFile {

// Sets the label menus, management windows, edit windows and comment window side by side on one
// page. RecordingLabels and AnalyticsLabels supply the two label sets, built through Label; Menu
// draws a set as a ticked list, while the real windows are made parentless and pass through Embed
// to become children of the page. A label is identified by category and type together, and types
// are single bits, so that one integer of flags can tell which labels are ticked.
RecLabel Label(int categ, int type, const QString &text, const char *colour, bool enabled = true)
{
    RecLabel label(categ, type);
    label.text = text;
    label.background = QColor(QString::fromLatin1(colour));
    label.enabled = enabled;
    return label;
}

// Types 1, 2 and 4 are taken in category 2. The last label is disabled: Menu leaves it out, but
// the management windows still receive it.
QList<RecLabel> RecordingLabels()
{
    return {Label(1, 1, QString(), "#E3D000"), Label(2, 1, QStringLiteral("Loading bay"), "#00C74A"),
            Label(2, 2, QStringLiteral("Night shift"), "#1DA2E3"),
            Label(2, 4, QStringLiteral("Archived"), "#91989F", false)};
}

QList<RecLabel> AnalyticsLabels()
{
    QList<RecLabel> labels;
    const char *colours[] = {"#E3D000", "#00C74A", "#9F6417", "#ED615F", "#A6C700"};
    for (int i = 0; i < 5; ++i) {
        labels << Label(1, 1 << i, VAUtils::Type2Str(VA_DEFAULT_LABEL_TYPE(1 << i)), colours[i]);
    }
    // Shares type 1 with the first label above; only the category tells them apart.
    labels << Label(2, 1, QStringLiteral("Delivery"), "#E358C8");
    return labels;
}

// The menu of a label button as it opens: the labels, ticked ones first, then the functions.
QWidget *Menu(QWidget *parent, const QString &title, const QList<RecLabel> &labels, int flags)
{
    auto *menu = new QWidget(parent);
    menu->setStyleSheet(QStringLiteral("background: white;"));
    auto *layout = new QVBoxLayout(menu);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(title), menu));
    // Two passes over the same list put the ticked labels first and keep the list's order within
    // each group.
    for (bool carried : {true, false}) {
        for (const RecLabel &label : labels) {
            // Category 1 uses the low eight bits of flags, other categories the bits above. With 3
            // | (1 << 8) the analytics types 1 and 2 and Delivery are ticked, and types 4, 8 and
            // 16 follow unticked.
            if (label.enabled && bool(flags & (label.categ == 1 ? label.type : label.type << 8)) == carried) {
                auto *check = new LabelChkButton(menu);
                check->Update(label);
                check->setChecked(carried);
                layout->addWidget(check);
            }
        }
    }
    layout->addWidget(new BorvMenuSeparator(menu));
    for (const char *entry : {"Create", "Manage Labels"}) {
        auto *button = new QPushButton(QString::fromLatin1(entry), menu);
        // A menu's entries span the menu.
        button->setProperty("vtryFillsWidth", true);
        layout->addWidget(button);
    }
    layout->addStretch();
    return menu;
}

// Turns a top-level window into a part of the page, which then owns it. Show comes last because
// both calls before it hide the window.
QWidget *Embed(QWidget *window, QWidget *page)
{
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *RecordingLabelsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);
    grid->addWidget(Menu(page, QStringLiteral("Label (recordings)"), RecordingLabels(), 1 | (1 << 8)), 0, 0);
    grid->addWidget(Menu(page, QStringLiteral("Mark (analytics history)"), AnalyticsLabels(), 3 | (1 << 8)), 0, 1);
    grid->addWidget(Embed(new BorvLabelManagementWindow(nullptr, RecordingLabels(), false), page), 0, 2);
    grid->addWidget(Embed(new BorvLabelManagementWindow(nullptr, AnalyticsLabels(), true), page), 1, 0);
    grid->addWidget(Embed(new BorvLabelManagementWindow(nullptr, {}, false), page), 1, 1);
    // Type 8 is the next free bit in category 2, so this stands for a label not yet in the list.
    grid->addWidget(Embed(new BorvLabelEditWindow(nullptr, RecLabel(2, 8), RecordingLabels()), page), 1, 2);
    // Index 2 is Night shift, an existing label of category 2.
    grid->addWidget(Embed(new BorvLabelEditWindow(nullptr, RecordingLabels()[2], RecordingLabels()), page), 2, 0);
    grid->addWidget(Embed(new BorvLabelEditWindow(nullptr, AnalyticsLabels()[0], AnalyticsLabels()), page), 2, 1);
    grid->addWidget(Embed(new CommentEditWindow(nullptr, QStringLiteral("Van at the gate")), page), 2, 2);
    return page;
}

}  // namespace RecordingLabelsSectionFile

static const GallerySection kRecordingLabels(QStringLiteral("Recording labels"),
                                             &RecordingLabelsSectionFile::RecordingLabelsPage);
