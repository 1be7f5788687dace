// The apps gallery's door-access app: cardholder rows of each status (normal, expired, blocked),
// one expanded with its photo and masked PIN, one with the default picture and no PIN; the search
// panel's condition chips; the progress box of a job; the access-rule table with a normal and a
// red status, and the empty list's hint with its link and without the right to add.

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/door/AccessRuleTab/DoorAccessRuleListTab.h"
#include "apps/door/CardholderTab/DoorCardholderFilter.h"
#include "apps/door/CardholderTab/DoorCardholderListDelegateBuilder.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvProgressWidget.h"

namespace DoorAccessSectionFile {

// Draws the door-access widgets from canned JSON, stacked in a two-column grid of captions and
// samples that share this row width. Cardholder records become model items, and RowPreview paints
// each through the real list delegate, with no visible list view involved. GalleryCardholderRows
// supplies the pictures, so no photo is fetched. The order matters: the delegate is built and the
// first row expanded before the previews are created, because each preview measures its height
// once.
constexpr int kRowWidth = 860;

// The order is that of the captions in DoorAccessPage, which are matched by position. Records 3
// and 4 leave out keys such as the department and the rule names, and record 4 the PIN too, so the
// rows also show how absent values are drawn.
const char kCardholders[] = R"([
  {"id": 1, "name": "Ann Lee", "description": "Night shift", "enable_valid_until": true, "valid_until": 1798761599,
   "last_access": 1767100000, "employ_no": "E-001", "department": "Security", "title": "Guard", "extension": "204",
   "email": "ann.lee@example.com", "pin": "4321", "card_num": "990011", "card_raw": "0A0B0C0D",
   "acsrule_name_list": "Staff hours", "status": 0, "blocked": false, "photo_name": "ann.png", "photo_tmstmp": 1},
  {"id": 2, "name": "Bruno Costa", "description": "Contractor", "enable_valid_until": true, "valid_until": 1735689599,
   "last_access": 1735600000, "card_num": "990012", "acsrule_name_list": "Contractors", "status": 1, "blocked": false,
   "photo_name": "", "photo_tmstmp": 0},
  {"id": 3, "name": "Chen Wei", "description": "", "enable_valid_until": false, "valid_until": 0, "last_access": 0,
   "pin": "8800", "status": 2, "blocked": true, "photo_name": "chen.png", "photo_tmstmp": 3},
  {"id": 4, "name": "Hugo Ito", "description": "", "enable_valid_until": false, "last_access": 1766000000,
   "card_num": "990018", "status": 0, "blocked": false, "photo_name": "", "photo_tmstmp": 0}
])";

// One rule for each look of the status column: "normal", "expired", and "pending" as a status that
// is neither, which the table shows red and empty. The first rule has 0 for both dates, the others
// a start and an end.
const char kRules[] = R"({"data": [
  {"id": 4, "name": "Staff hours", "start_date": 0, "expired_date": 0, "status": "normal",
   "description": "Weekdays 08:00 to 18:00", "door_ids": "1,2"},
  {"id": 5, "name": "Contractors", "start_date": 1735689600, "expired_date": 1751328000, "status": "expired",
   "description": "", "door_ids": "1"},
  {"id": 7, "name": "Holiday cover", "start_date": 1767225600, "expired_date": 1769904000, "status": "pending",
   "description": "", "door_ids": "2"}]})";

// A row whose record names a photo shows a drawn face instead of a download.
class GalleryCardholderRows : public DoorCardholderListRowSource
{
public:
    explicit GalleryCardholderRows(BorvListView *view) : DoorCardholderListRowSource(view) {}

    // Decides by the photo name alone: an empty one goes to the base class for the default
    // picture, as for records 2 and 4, and any other gets the same drawn face, whatever the file
    // is called.
    QPixmap Icon(const QModelIndex &index) const override
    {
        if (index.data(DoorCardholder::PHOTO_NAME).toString().isEmpty()) {
            return DoorCardholderListRowSource::Icon(index);
        }
        QPixmap photo(120, 90);
        photo.fill(QColor(0x6A, 0x8F, 0x5E));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xF2, 0xD6, 0xB8));
        painter.setPen(Qt::NoPen);
        // The head: centred at (60, 38) with radii 20 and 22, it reaches from y 16 to y 60.
        painter.drawEllipse(QPoint(60, 38), 20, 22);
        // The shoulders: the ellipse runs from y 62 to y 112, but the picture ends at 90, so only
        // its upper part is seen. Its middle, 26 + 34 = 60, lines up with the head.
        painter.drawEllipse(QRect(26, 62, 68, 50));
        return photo;
    }
};

// Stands in for a list view with a single row: it asks the delegate for the height and lets it
// paint, so the sample looks as the delegate draws it. It handles no mouse input, so a row's
// expanded state has to be set beforehand.
class RowPreview : public QWidget
{
public:
    RowPreview(StandardListViewDelegate *delegate, const QModelIndex &index, QWidget *parent)
        : QWidget(parent), m_delegate(delegate), m_index(index)
    {
        // Measured once, here. A row expanded after this point would be painted into the height of
        // the collapsed one.
        setFixedSize(kRowWidth, m_delegate->GetViewElement()->HeightForWidth(m_index, kRowWidth));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Only the rectangle and the enabled state are filled in, so the row appears neither
        // selected nor hovered. The font is not taken from here but from the one given to the
        // builder.
        QStyleOptionViewItem option;
        option.rect = rect();
        option.state = QStyle::State_Enabled;
        m_delegate->paint(&painter, option, m_index);
    }

private:
    // Not owned; it must outlive this widget's painting. DoorAccessPage makes the delegate a child
    // of the same page.
    StandardListViewDelegate *m_delegate;
    // Persistent, because a plain QModelIndex must not be kept across events: the model may change
    // between two paints.
    QPersistentModelIndex m_index;
};

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A;"));
    return label;
}

QWidget *Hint(const QString &text, QWidget *parent)
{
    auto *hint = new BorvHintPanel(parent);
    hint->SetIcon(ICON_TYPE_EXCLAMATION);
    hint->SetText(text);
    hint->setFixedSize(kRowWidth, 140);
    return hint;
}

QWidget *DoorAccessPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(16);
    // The next free grid row. A caption uses row and the sample beside it row++, so the caption
    // must be added first or the two end up on different rows.
    int row = 0;

    auto *model = new QStandardItemModel(page);
    Json::Value records;
    VTRYJson::Parse(kCardholders, records);
    for (const Json::Value &record : records) {
        model->appendRow(DoorCardholder::JsonToItem(record));
    }
    // Never shown. It exists because the row source and the delegate builder each need a list
    // view, and it has the width of the samples so that both work with the same measure.
    auto *hidden = new BorvListView(page);
    hidden->hide();
    hidden->setModel(model);
    hidden->setFixedWidth(kRowWidth);
    // A copy of the view's font with the skin's normal size, handed to the builder; the view
    // itself is left as it was.
    QFont font = hidden->font();
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    DoorCardholderListDelegateBuilder builder(font);
    // Has to be set before BuildDelegate, so that the delegate is built with the drawn photos.
    builder.SetRowSource(QSharedPointer<GalleryCardholderRows>::create(hidden));
    StandardListViewDelegate *delegate = builder.BuildDelegate(hidden);
    // Moved from the view to the page, as the previews hold a bare pointer to it.
    delegate->setParent(page);
    // The expand button is found by type among the children of the view element; without one, the
    // rows stay collapsed. Clicking row 0 by hand opens Ann's record, and this must happen before
    // the loop below measures it.
    if (auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>()) {
        expand->SetModel(model);
        expand->ButtonClicked(model->index(0, 0));
    }
    // One caption per record of kCardholders, in the same order. The loop counts captions, so an
    // extra one would ask the model for a row it does not have.
    const QStringList captions{QStringLiteral("normal, photo, expanded (PIN masked)"),
                               QStringLiteral("expired, default picture"), QStringLiteral("blocked, photo"),
                               QStringLiteral("normal, no PIN, no description")};
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(Caption(captions[i], page), row, 0, Qt::AlignTop);
        grid->addWidget(new RowPreview(delegate, model->index(i, 0), page), row++, 1);
    }

    // The search panel's chips, as the tab shows them after a search.
    auto *chips = new QWidget(page);
    chips->setFixedWidth(kRowWidth);
    auto *chipsLayout = new QVBoxLayout(chips);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    // The filter panel is built on a button, but only its chips are wanted here, so the button
    // stays hidden.
    auto *button = new BorvFilterButton(chips);
    button->hide();
    auto *filter = new DoorCardholderFilter(button);
    // Ticking the box is what switches a condition on; the text alone is not enough. The end time
    // is ticked further down without a value being set, so it keeps the one the field starts with.
    filter->GetFilterCheckbox(filter->GetKeywordField())->setChecked(true);
    filter->GetKeywordField()->setText(QStringLiteral("Security"));
    filter->GetFilterCheckbox(filter->GetToField())->setChecked(true);
    // As "OK" does: the panel's fields committed, then its parameters.
    filter->CommitChange();
    filter->SlotUpdateCommittedParams();
    auto *bar = new BorvConditionBar(chips);
    // Laid out at its width first: the bar keeps the chips that fit it.
    bar->setFixedWidth(kRowWidth);
    bar->resize(kRowWidth, bar->sizeHint().height());
    // A sample figure for the bar; no search is run over kCardholders.
    bar->SetResultNumber(2);
    // The chips are made from the committed parameters, so this follows the commit, and also the
    // sizing of the bar.
    filter->SetConditionButtons(bar);
    bar->show();
    chipsLayout->addWidget(bar);
    grid->addWidget(Caption(QStringLiteral("search chips: keyword and end time"), page), row, 0, Qt::AlignTop);
    grid->addWidget(chips, row++, 1);

    // The progress box of a job, over a frame of its own.
    auto *frame = new QWidget(page);
    // Sized before the progress box is created over it, so that the box has an area to lie in.
    frame->setFixedSize(kRowWidth, 180);
    frame->setStyleSheet(QStringLiteral("background: #F4F6F8;"));
    BorvProgressWidget *progress =
        BorvProgressWidget::Create(frame, StrTable::LoadStr(StrTable::vtry_common_msg_waiting),
                                   BorvProgressWidget::MANUAL_UPDATE);
    progress->SlotUpdateProgress(60);
    progress->show();
    grid->addWidget(Caption(QStringLiteral("retrieval followed: 60 %"), page), row, 0, Qt::AlignTop);
    grid->addWidget(frame, row++, 1);

    // The access-rule table as a reply fills it.
    auto *rules = new DoorAccessRuleListTab(page);
    Json::Value reply;
    VTRYJson::Parse(kRules, reply);
    // Feeds the reply handler directly, true meaning success, so the table fills by the same path
    // as after a real request.
    rules->LoadCallback(true, reply, Json::Value(), {});
    rules->setFixedSize(kRowWidth, 230);
    grid->addWidget(Caption(QStringLiteral("access rules: normal, expired (red), other (red, empty)"), page), row, 0,
                    Qt::AlignTop);
    grid->addWidget(rules, row++, 1);
    grid->addWidget(Caption(QStringLiteral("no access rule, with the right to add"), page), row, 0, Qt::AlignTop);
    grid->addWidget(Hint(DoorRules::RuleEmptyHint(true), page), row++, 1);
    grid->addWidget(Caption(QStringLiteral("no access rule, without it"), page), row, 0, Qt::AlignTop);
    grid->addWidget(Hint(DoorRules::RuleEmptyHint(false), page), row++, 1);
    // After nine samples row is 9, the first unused row; it takes the spare height and keeps the
    // samples together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

}  // namespace DoorAccessSectionFile

// Built at static initialisation, so it holds just the title and the function that makes the page
// later on.
static const GallerySection kDoorAccess(QStringLiteral("Door access"), &DoorAccessSectionFile::DoorAccessPage);
