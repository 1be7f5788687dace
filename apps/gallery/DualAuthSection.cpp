// The apps gallery's dual-authentication app: rule rows in every state, with and without a
// photo, a supervisor count of 0 and one row expanded with its schedule; the list's two hints
// (no rules, and a keyword that matches nothing); the editor's general and supervisor tabs over
// a small store; the supervisor tab in preview mode and with no account to offer.

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/dualauth/DualAuthApp.h"
#include "apps/dualauth/DualAuthGeneralTab.h"
#include "apps/dualauth/DualAuthRowSource.h"
#include "apps/dualauth/DualAuthListViewDelegateBuilder.h"
#include "apps/dualauth/DualAuthRules.h"
#include "apps/dualauth/DualAuthStore.h"
#include "apps/dualauth/DualAuthSupervisorTab.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace DualAuthSectionFile {

// Builds one grid page from hand-made data, captions in the left column and widgets in the right.
// DualAuthPage first fills a model through AddRule and has the builder make the real list delegate
// for a hidden list; RulePreview widgets then paint single rows through that delegate, so they
// depend on the model and delegate staying alive. The editor tabs below share one store parsed
// from kStore and one rule that refers to its ids. Expansion has to be set before the previews are
// created, because each fixes its height once.
constexpr int kRowWidth = 780;

// The uid and id values become the keys of the store's maps, so they have to agree with the rule
// built in DualAuthPage: 1026 is its user, 1024 and 1030 are its supervisors, and 5 is its
// profile.
const char kStore[] = R"({
  "users": [
    {"uid": 1024, "name": "admin", "isAdmin": true, "privProfileId": 1, "status": 1},
    {"uid": 1026, "name": "operator", "isAdmin": false, "privProfileId": 3, "status": 4, "expiredDate": "2027/06/30"},
    {"uid": 1028, "name": "viewer", "isAdmin": false, "privProfileId": 2, "status": 1},
    {"uid": 1030, "name": "night <guard>", "isAdmin": false, "privProfileId": 2, "status": 3},
    {"uid": 1032, "name": "temp", "isAdmin": false, "privProfileId": 2, "status": 2}
  ],
  "profiles": [{"id": 1, "name": "All-Object Manager"}, {"id": 2, "name": "All-Object Spectator"},
               {"id": 3, "name": "Operators"}, {"id": 5, "name": "Night Watch"}]
})";

// The photo of a row whose record names one: a drawn face instead of a download.
class GalleryRuleRows : public DualAuthRowSource
{
public:
    GalleryRuleRows() : DualAuthRowSource(nullptr) {}

    QPixmap Icon(const QModelIndex &index) const override
    {
        // Only the presence of a photo name matters here: the name itself is never loaded. A row
        // without one gets the base class's icon, so both paths can be seen in the same list.
        if (index.data(ROLE_PHOTO_NAME).toString().isEmpty()) {
            return DualAuthRowSource::Icon(index);
        }
        QPixmap photo(120, 90);
        photo.fill(QColor(0x4E, 0x9C, 0xC7));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xF2, 0xD6, 0xB8));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(60, 38), 20, 22);
        // The shoulders' ellipse runs from y 62 to 112 while the pixmap is 90 high, so its lower
        // part is clipped and only the rounded top shows.
        painter.drawEllipse(QRect(26, 62, 68, 50));
        return photo;
    }
};

// Appends one row holding everything as item data under the row source's roles; the model takes
// ownership of the item. Rows are later found by position, so the order of the calls matters.
void AddRule(QStandardItemModel *model, uint id, const QString &user, int state, const QString &profile, int count,
             bool photo, const QString &schedule)
{
    auto *item = new QStandardItem;
    item->setData(id, DualAuthRowSource::ROLE_ID);
    item->setData(photo ? QStringLiteral("%1.png").arg(user) : QString(), DualAuthRowSource::ROLE_PHOTO_NAME);
    item->setData(user, DualAuthRowSource::ROLE_USER);
    item->setData(state, DualAuthRowSource::ROLE_STATUS);
    item->setData(profile, DualAuthRowSource::ROLE_PROFILE_NAME);
    item->setData(count, DualAuthRowSource::ROLE_SUPERVISOR_COUNT);
    item->setData(schedule, DualAuthRowSource::ROLE_SCHEDULE);
    // Enabled is derived from the state, and only state 1 turns it off: states 0, 2, 3 and even
    // the unknown 7 all give true.
    item->setData(state != 1, DualAuthRowSource::ROLE_ENABLED);
    model->appendRow(item);
}

// One row painted as the list paints it.
class RulePreview : public QWidget
{
public:
    RulePreview(StandardListViewDelegate *delegate, const QModelIndex &index, QWidget *parent)
        : QWidget(parent), m_delegate(delegate), m_index(index)
    {
        // The height is asked for once, at the same width the row is painted with. A row expanded
        // after this point would be cut off, since nothing here computes the size again.
        setFixedSize(kRowWidth, m_delegate->GetViewElement()->HeightForWidth(m_index, kRowWidth));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionViewItem option;
        option.rect = rect();
        option.state = QStyle::State_Enabled;
        m_delegate->paint(&painter, option, m_index);
    }

private:
    // Not owned: the page is made the delegate's parent, and the previews are children of the same
    // page.
    StandardListViewDelegate *m_delegate;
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

QWidget *DualAuthPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(16);
    int row = 0;

    auto *model = new QStandardItemModel(page);
    // One character per half hour, 48 to a day. For day 1 the loop overwrites positions 48 to 61
    // with zeros, 14 half hours or 00:00 to 07:00, and leaves the rest of that day at 1. Replacing
    // 14 characters by 14 keeps the length, so later days do not shift.
    QString week(DualAuth::kScheduleLength, QLatin1Char('1'));
    for (int day = 0; day < 7; ++day) {
        week.replace(day * 48, 14, QString(14, QLatin1Char('0')));  // off until seven in the morning
    }
    AddRule(model, 1, QStringLiteral("operator"), 0, QStringLiteral("Night Watch"), 2, true, week);
    AddRule(model, 2, QStringLiteral("viewer"), 1, QStringLiteral("Operators"), 1, false, week);
    AddRule(model, 3, QStringLiteral("corp\\alice"), 2, QString(), 0, false, week);
    AddRule(model, 4, QStringLiteral("night <guard>"), 3, QStringLiteral("All-Object Spectator"), 3, true, week);
    AddRule(model, 5, QStringLiteral("temp"), 7, QStringLiteral("Night Watch"), 1, false, week);
    // The list is never shown. It gives the builder a view with the model and row width to build
    // the delegate for; the delegate is then moved to the page, whose previews use it.
    auto *hidden = new BorvListView(page);
    hidden->hide();
    hidden->setModel(model);
    hidden->setFixedWidth(kRowWidth);
    DualAuthListViewDelegateBuilder builder;
    builder.SetRowSource(QSharedPointer<GalleryRuleRows>::create());
    StandardListViewDelegate *delegate = builder.BuildDelegate(hidden);
    delegate->setParent(page);
    // Expands the first row through the button's own click handling. The button needs the model
    // first, and the click has to precede the RulePreview loop below for the extra height to be
    // counted.
    if (auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>()) {
        expand->SetModel(model);
        expand->ButtonClicked(model->index(0, 0));
    }
    // Caption i belongs to model row i, so this list must keep the order and number of the AddRule
    // calls above.
    const QStringList captions{QStringLiteral("normal, photo, expanded"), QStringLiteral("disabled"),
                               QStringLiteral("profile gone, no link, count 0"),
                               QStringLiteral("conflicts with the default profile, photo"),
                               QStringLiteral("unknown state")};
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(Caption(captions[i], page), row, 0, Qt::AlignTop);
        // The caption and its widget share a row, so the counter moves on only with the second
        // widget. The five previews take rows 0 to 4 and the hints start at row 5.
        grid->addWidget(new RulePreview(delegate, model->index(i, 0), page), row++, 1);
    }
    grid->addWidget(Caption(QStringLiteral("no rules"), page), row, 0, Qt::AlignTop);
    grid->addWidget(Hint(GetAddHint(), page), row++, 1);
    grid->addWidget(Caption(QStringLiteral("keyword without a match"), page), row, 0, Qt::AlignTop);
    grid->addWidget(Hint(StrTable::LoadStr(StrTable::vtry_client_history_empty), page), row++, 1);

    auto *store = new DualAuthStore(page);
    Json::Value data;
    VTRYJson::Parse(kStore, data);
    ParseJsonToMap(store->users, data, "uid", "users");
    ParseJsonToMap(store->profiles, data, "id", "profiles");
    DualAuth::RuleInfo rule;
    rule.uid = 1026;
    rule.user = QStringLiteral("operator");
    rule.dualAuthPrivProfileId = 5;
    rule.dualAuthPrivProfileName = QStringLiteral("Night Watch");
    rule.dualAuthSched = week;
    rule.dualAuthSupervisorUids = {1024, 1030};

    auto *general = new DualAuthGeneralTab(page, store, true);
    general->FromData(rule);
    general->setFixedSize(660, 330);
    grid->addWidget(Caption(QStringLiteral("editor: general tab"), page), row, 0, Qt::AlignTop);
    grid->addWidget(general, row++, 1);
    auto *supervisors = new DualAuthSupervisorTab(page, store);
    supervisors->FromData(rule);
    supervisors->setFixedSize(660, 300);
    grid->addWidget(Caption(QStringLiteral("editor: supervisor tab"), page), row, 0, Qt::AlignTop);
    grid->addWidget(supervisors, row++, 1);
    auto *preview = new DualAuthSupervisorTab(page, store);
    preview->FromData(rule);
    // Edit mode is switched off after FromData, so the tab already holds the rule's two
    // supervisors when it changes to preview.
    preview->SlotToggleEdit(false);
    preview->setFixedSize(660, 220);
    grid->addWidget(Caption(QStringLiteral("supervisor tab, preview mode"), page), row, 0, Qt::AlignTop);
    grid->addWidget(preview, row++, 1);
    // This store holds just user 1026, the account the rule is for, so there is nobody else to
    // pick as supervisor. The rule still names 1024 and 1030, which this store does not know.
    auto *lonely = new DualAuthStore(page);
    lonely->users.insert(1026, store->users.value(1026));
    auto *empty = new DualAuthSupervisorTab(page, lonely);
    empty->FromData(rule);
    empty->setFixedSize(660, 220);
    grid->addWidget(Caption(QStringLiteral("supervisor tab, no account to offer"), page), row, 0, Qt::AlignTop);
    grid->addWidget(empty, row++, 1);
    // By now row is one past the last widget; stretching that empty row takes the spare height and
    // keeps the cells at the top.
    grid->setRowStretch(row, 1);
    return page;
}

}  // namespace DualAuthSectionFile

// Constructed during static initialization, so its arguments must not need a running application.
// It is given the address of DualAuthPage, not a built widget.
static const GallerySection kDualAuth(QStringLiteral("Dual authorization"), &DualAuthSectionFile::DualAuthPage);
