/*
 * Finds the field that makes a Save or a tab change fail, brings it into view and says why. Pages
 * are first asked whether they are locked, which also makes their fields publish "Legal"; only
 * then are the fields searched for one where it is false. Reveal opens the way to that field and
 * shows its reason, and ShowStatus puts the text of the refusal in a bottom bar. The state lives
 * on the widgets themselves, mostly as dynamic properties, so the methods are static. For item
 * views MarkChoice sets these properties, and a watch object has them cleared at the next choice.
 */
#include "widget/input/BorvInvalidField.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <utility>
#include <vector>

#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWordWrapLabel.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/panel/BorvPanel.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvLeftTabBase.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"

namespace BorvInvalidFieldFile {

// How far above the field a row label is looked for (the field, its row widget, a cell box).
constexpr int kLabelLevels = 3;

// A widget that never had the property gives an invalid QVariant and counts as fine; without that
// test toBool() would be false for it too, and every plain label or frame would pass for a refused
// field.
bool IsInvalid(const QWidget *widget)
{
    const QVariant legal = widget->property("Legal");
    return legal.isValid() && !legal.toBool();
}

// Turns a caption into a bare name. "&Host\nname ::" becomes "Host name ::" once the line break
// and the mnemonic mark are gone; the loop then chops one colon and trims at each pass, leaving
// "Host name".
QString Clean(QString text)
{
    if (Qt::mightBeRichText(text)) {
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    }
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A))) {
        text.chop(1);
        text = text.trimmed();
    }
    return text;
}

// An empty result means "no name here" and lets the callers look further. Null is accepted because
// spacers and nested layouts have no widget. Visibility is asked against the parent only, so a
// label on a tab that is not showing still counts, while one hidden on its own does not.
QString TextOf(const QWidget *widget)
{
    if (!widget || (widget->parentWidget() && !widget->isVisibleTo(widget->parentWidget()))) {
        return QString();
    }
    // An eliding label shows a cut text where its column is narrow: the name is its whole text.
    if (auto *elide = qobject_cast<const BorvElideLabel *>(widget)) {
        return Clean(elide->GetCompleteText());
    }
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        return Clean(label->text());
    }
    // A label that wraps its words draws them itself; a check box of that kind holds one.
    if (auto *wrap = qobject_cast<const BorvWordWrapLabel *>(widget)) {
        return Clean(wrap->Text());
    }
    if (qobject_cast<const BorvWordWrapCheckBox *>(widget)) {
        const auto *wrap =
            widget->findChild<const BorvWordWrapLabel *>(QString(), Qt::FindDirectChildrenOnly);
        return wrap ? Clean(wrap->Text()) : QString();
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        return Clean(button->text());
    }
    return QString();
}

// The layout (item's owner) and index of widget within layout or a layout nested in it.
std::pair<QLayout *, int> Locate(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget) {
            return {layout, i};
        }
        if (QLayout *inner = item->layout()) {
            const auto found = Locate(inner, widget);
            if (found.first) {
                return found;
            }
        }
    }
    return {nullptr, -1};
}

// The label at the start of widget's row in its parent's layout.
QString RowLabel(const QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    if (!parent || !parent->layout()) {
        return QString();
    }
    const auto where = Locate(parent->layout(), widget);
    if (!where.first) {
        return QString();
    }
    if (auto *form = qobject_cast<QFormLayout *>(where.first)) {
        // labelForField takes a non-const pointer; the cast only serves the lookup. A row without
        // a label gives null, which TextOf turns into an empty name.
        return TextOf(form->labelForField(const_cast<QWidget *>(widget)));
    }
    if (auto *grid = qobject_cast<QGridLayout *>(where.first)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(where.second, &row, &column, &rowSpan, &columnSpan);
        // Goes left from the field, so the nearest text wins: for a field in column 2, column 1 is
        // tried before column 0. Empty cells, spacers and hidden labels give no text and are
        // stepped over.
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem *item = grid->itemAtPosition(row, c);
            const QString text = item ? TextOf(item->widget()) : QString();
            if (!text.isEmpty()) {
                return text;
            }
        }
        return QString();
    }
    if (auto *box = qobject_cast<QBoxLayout *>(where.first)) {
        // Only a horizontal box is a row. In a vertical one the item before the field belongs to
        // the line above and would give a wrong name.
        if (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft) {
            return QString();
        }
        for (int i = where.second - 1; i >= 0; --i) {
            const QString text = TextOf(box->itemAt(i)->widget());
            if (!text.isEmpty()) {
                return text;
            }
        }
    }
    return QString();
}

// Must accept the same kinds that PagesOf can list: for a kind known only here PagesOf returns
// nothing, and its locked pages would go unnoticed.
bool IsContainer(const QWidget *widget)
{
    return qobject_cast<const QTabWidget *>(widget) || qobject_cast<const BorvLeftTabBase *>(widget);
}

// The pages of a container in tab order that the user can reach (current one alone with
// currentOnly); a lazy tab answers with its built page.
std::vector<QWidget *> PagesOf(QWidget *container, bool currentOnly)
{
    std::vector<QWidget *> pages;
    auto add = [&pages](QWidget *page) {
        auto *lazy = qobject_cast<BorvLazyTabPage *>(page);
        if (lazy) {
            page = lazy->GetBuiltPage();
        }
        // Drops a lazy tab not built yet as well as the null current page of an empty container,
        // so callers never meet a null entry.
        if (page) {
            pages.push_back(page);
        }
    };
    if (auto *tabs = qobject_cast<QTabWidget *>(container)) {
        if (currentOnly) {
            add(tabs->currentWidget());
            return pages;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)) {
                add(tabs->widget(i));
            }
        }
    } else if (auto *left = qobject_cast<BorvLeftTabBase *>(container)) {
        if (currentOnly) {
            add(left->GetCurrentPage());
            return pages;
        }
        auto *plain = qobject_cast<BorvLeftTabWidget *>(left);
        const QList<QWidget *> list = left->GetPageList();
        for (int i = 0; i < list.size(); ++i) {
            // For containers other than BorvLeftTabWidget the button's id in the group is taken to
            // be the index of its page, so ids and page list must keep the same order.
            QAbstractButton *button = left->GetButtonGroup()->button(i);
            if (plain) {
                button = plain->GetTabBtn(list[i]);
            }
            // A page without a button counts as reachable. Visibility is asked against the
            // container, so the answer holds even while the container itself is on a tab that does
            // not show.
            if (!button || (button->isVisibleTo(left) && button->isEnabled())) {
                add(list[i]);
            }
        }
    }
    return pages;
}

// Lets ShowStatus pass over bars that are shown but empty.
bool HasShownButton(const BorvBottomBar *bar)
{
    for (const BorvBaseButton *button : bar->findChildren<BorvBaseButton *>()) {
        if (button->isVisibleTo(bar)) {
            return true;
        }
    }
    return false;
}

// The roles that change how a row looks, not what is chosen: an icon or colour a push updates
// leaves a refused choice as it was.
bool OnlyLooks(const QVector<int> &roles)
{
    static const QVector<int> looks = {Qt::DecorationRole,    Qt::ToolTipRole,    Qt::StatusTipRole,
                                       Qt::WhatsThisRole,     Qt::SizeHintRole,   Qt::FontRole,
                                       Qt::TextAlignmentRole, Qt::BackgroundRole, Qt::ForegroundRole};
    // An empty list in dataChanged means that any role may have changed, so it must not count as
    // looks only. {DecorationRole} gives true and keeps the mark; {DecorationRole, CheckStateRole}
    // gives false and clears it.
    return !roles.isEmpty() &&
           std::all_of(roles.cbegin(), roles.cend(), [](int role) { return looks.contains(role); });
}

// Follows a view whose choice was refused and clears the mark at the user's next change of
// choice. A child of the view, one at most.
constexpr char kChoiceWatchName[] = "BorvInvalidChoiceWatch";

void WatchChoice(QAbstractItemView *view)
{
    // Marking a view again while it is marked keeps the watch it has, so connections do not pile
    // up.
    if (view->findChild<QObject *>(QLatin1String(kChoiceWatchName), Qt::FindDirectChildrenOnly)) {
        return;
    }
    // The watch is the context object of all the connections below: deleting it ends them
    // together, and as a child of the view it goes when the view goes.
    auto *watch = new QObject(view);
    watch->setObjectName(QLatin1String(kChoiceWatchName));
    const auto clear = [view] { BorvInvalidField::ClearChoice(view); };
    // Null until the view has a model. The connections are made to the selection model and model
    // the view has at this moment.
    if (QItemSelectionModel *selection = view->selectionModel()) {
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, watch, clear);
        // A view taking the focus without a current row makes its first row current: no choice.
        QObject::connect(selection, &QItemSelectionModel::currentChanged, watch,
                         [clear](const QModelIndex &, const QModelIndex &previous) {
                             if (previous.isValid()) {
                                 clear();
                             }
                         });
    }
    // Ticking a row changes neither selection nor current row for certain, so the data is followed
    // as well.
    if (QAbstractItemModel *model = view->model()) {
        QObject::connect(model, &QAbstractItemModel::dataChanged, watch,
                         [clear](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                             if (!OnlyLooks(roles)) {
                                 clear();
                             }
                         });
    }
}

}  // namespace BorvInvalidFieldFile

// Searches the descendants, not page itself. With a hidden invalid A ahead of a shown invalid B
// the answer is B; with only hidden or disabled ones it is the first of them. Visibility is
// relative to page, so this also works for a page that is not the current tab.
QWidget *BorvInvalidField::FirstField(QWidget *page)
{
    using namespace BorvInvalidFieldFile;
    if (!page) {
        return nullptr;
    }
    QWidget *hidden = nullptr;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!IsInvalid(widget)) {
            continue;
        }
        if (widget->isEnabled() && widget->isVisibleTo(page)) {
            return widget;
        }
        if (!hidden) {
            hidden = widget;
        }
    }
    return hidden;
}

QString BorvInvalidField::NameOf(const QWidget *field)
{
    using namespace BorvInvalidFieldFile;
    if (!field) {
        return QString();
    }
    if (!field->accessibleName().isEmpty()) {
        return Clean(field->accessibleName());
    }
    // A buddy label may sit anywhere in the window, so all its labels are searched. One that is
    // hidden or has no text does not end the search.
    if (QWidget *window = field->window()) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() == field) {
                const QString text = TextOf(label);
                if (!text.isEmpty()) {
                    return text;
                }
            }
        }
    }
    const QWidget *level = field;
    // Tries the field, then its parent, then its grandparent. A line edit alone in a small row
    // widget finds nothing at the first level; at the second, the label beside that row widget is
    // found.
    for (int i = 0; level && i < kLabelLevels; ++i, level = level->parentWidget()) {
        const QString text = RowLabel(level);
        if (!text.isEmpty()) {
            return text;
        }
    }
    return QString();
}

QString BorvInvalidField::Message(const QWidget *field)
{
    for (const QWidget *level = field; level; level = level->parentWidget()) {
        const QString own = level->property("RefusalText").toString();
        if (!own.isEmpty()) {
            return own;
        }
        // Tested after the window's own property was read, so a dialog can give the text for its
        // fields but does not take one from the window that is its parent.
        if (level->isWindow()) {
            break;
        }
    }
    return StrTable::LoadStr(StrTable::vtry_common_forminvalid);
}

QString BorvInvalidField::ReasonOf(const QWidget *field)
{
    using namespace BorvInvalidFieldFile;
    if (!field) {
        return QString();
    }
    // The form's own text wins over the tooltip and is returned unchanged, whether or not the
    // field is marked invalid.
    const QString own = field->property("InvalidText").toString();
    if (!own.isEmpty()) {
        return own;
    }
    // The kit's fields put the reason of their last refusal in their tooltip while invalid; a
    // combo box keeps it as its error text.
    if (!IsInvalid(field)) {
        return QString();
    }
    auto *combo = qobject_cast<const BorvComboBox *>(field);
    QString tip = combo ? combo->GetErrorText() : field->toolTip();
    // An editable combo box refuses through its line edit, whose check says why.
    auto *editor = combo ? qobject_cast<const BorvLineEdit *>(combo->lineEdit()) : nullptr;
    // The editor's tooltip replaces the combo box's error text only while the editor is itself
    // refused and has something to say; otherwise the error text stays.
    if (editor && !editor->IsLegal() && !editor->toolTip().isEmpty()) {
        tip = editor->toolTip();
    }
    if (Qt::mightBeRichText(tip)) {
        tip = QTextDocumentFragment::fromHtml(tip).toPlainText();
    }
    return tip.simplified();
}

void BorvInvalidField::Reveal(QWidget *widget)
{
    if (!widget) {
        return;
    }
    // Collected from the field up, applied from the window down: an owner that follows an outer
    // change (choosing a first inner tab) does so before the inner tab is set.
    std::vector<std::pair<QWidget *, QWidget *>> steps;
    std::vector<QScrollArea *> scrolls;
    // child is always the direct child of parent on the way up. When parent is a stack, child is
    // therefore the page as the stack holds it, which is what the index lookups below need.
    for (QWidget *child = widget, *parent = widget->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        if (auto *panel = qobject_cast<BorvPanel *>(parent)) {
            if (panel->IsCollapsed()) {
                panel->SetCollapse(false, false);
            }
        }
        if (auto *scroll = qobject_cast<QScrollArea *>(parent)) {
            scrolls.push_back(scroll);
        }
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        // The tab containers keep their pages in a stack that is their direct child. A stack with
        // any other owner is left as it is.
        QWidget *owner = stack ? stack->parentWidget() : nullptr;
        if (owner && (qobject_cast<QTabWidget *>(owner) || qobject_cast<BorvLeftTabBase *>(owner))) {
            steps.emplace_back(owner, child);
        }
    }
    // For a field in inner tabs on a page of outer tabs, steps holds (inner, page) and then
    // (outer, page); going backwards switches the outer tabs first.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (auto *tabs = qobject_cast<QTabWidget *>(step->first)) {
            const int index = tabs->indexOf(step->second);
            if (index >= 0 && index != tabs->currentIndex()) {
                tabs->setCurrentIndex(index);
            }
        } else if (auto *left = qobject_cast<BorvLeftTabBase *>(step->first)) {
            const int index = left->GetPageList().indexOf(step->second);
            if (index >= 0 && index != left->GetCurrentPageIndex()) {
                left->SetTabChecked(index);
            }
        }
    }
    // Done after the tab changes, since a scroll area on a page that was not current may not have
    // had its final size before.
    for (QScrollArea *scroll : scrolls) {
        scroll->ensureWidgetVisible(widget);
    }
    // A list or table takes it even where clicking its rows does not give it: the choice is made there.
    if (widget->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractItemView *>(widget)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
    // Last, when the field is at its place. A page revealed for want of an invalid field normally
    // has no "Legal" of its own and gets no note.
    if (BorvInvalidFieldFile::IsInvalid(widget)) {
        BorvFieldReason::Show(widget, ReasonOf(widget));
    }
}

// A depth-first search that stops at the first locked page. Asking IsLocked is more than a query:
// it runs the checks of the page's fields, so call this before FirstField reads their marks.
QWidget *BorvInvalidField::FirstLockedPage(QWidget *root, bool currentOnly)
{
    using namespace BorvInvalidFieldFile;
    if (!root) {
        return nullptr;
    }
    if (auto *lazy = qobject_cast<BorvLazyTabPage *>(root)) {
        // A page not built yet comes back as null and ends at the test above: nothing was entered
        // there, so nothing is locked.
        return FirstLockedPage(lazy->GetBuiltPage(), currentOnly);
    }
    if (IsContainer(root)) {
        for (QWidget *page : PagesOf(root, currentOnly)) {
            if (QWidget *locked = FirstLockedPage(page, currentOnly)) {
                return locked;
            }
        }
        return nullptr;
    }
    auto *lockable = dynamic_cast<BorvLockable *>(root);
    if (lockable) {
        // A lockable page answers for everything in it; when it is not locked, containers inside
        // it are not searched.
        return lockable->IsLocked() ? root : nullptr;
    }
    // A page that holds tabs of its own (made in it when first needed) answers with theirs.
    for (QWidget *child : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (IsContainer(child)) {
            return FirstLockedPage(child, currentOnly);
        }
    }
    return nullptr;
}

QString BorvInvalidField::GoTo(QWidget *root, bool currentOnly)
{
    // Comes before FirstField because asking the pages refreshes the marks it looks for. With no
    // locked page the search covers all of root.
    QWidget *page = FirstLockedPage(root, currentOnly);
    if (!page) {
        page = root;
    }
    QWidget *field = FirstField(page);
    // Both pointers are null for a null root; Reveal then does nothing and Message gives the
    // general text.
    Reveal(field ? field : page);
    return Message(field);
}

// In a refused Save the pages are asked twice, here and again in GoTo, so IsLocked has to give the
// same answer when repeated.
bool BorvInvalidField::RefuseSave(QWidget *root)
{
    if (!FirstLockedPage(root)) {
        return false;
    }
    // GoTo runs before ShowStatus, as its argument: the tabs have already changed when a visible
    // bar is looked for, so the bar of the revealed page can be the one found.
    ShowStatus(root, GoTo(root));
    return true;
}

void BorvInvalidField::ShowStatus(QWidget *from, const QString &text)
{
    using namespace BorvInvalidFieldFile;
    // Climbs from the parent and looks at direct children only, so the nearest bar is met first
    // and bars deep in neighbouring pages are not taken. A null from skips both loops.
    for (QWidget *level = from ? from->parentWidget() : nullptr; level; level = level->parentWidget()) {
        for (BorvBottomBar *bar :
             level->findChildren<BorvBottomBar *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (bar->isVisibleTo(level) && HasShownButton(bar)) {
                bar->SlotShowWarning(text, BorvStatusWidget::kStatusShowMs);
                return;
            }
        }
    }
    // A window whose pages carry their own bars (a settings tab with its Save): the bar of the
    // page that shows.
    for (BorvBottomBar *bar : from ? from->findChildren<BorvBottomBar *>() : QList<BorvBottomBar *>()) {
        // Bars on tabs that are not current are hidden by their stack and fail this test: of three
        // pages with a bar each, only the current one's is used.
        if (bar->isVisibleTo(from) && HasShownButton(bar)) {
            bar->SlotShowWarning(text, BorvStatusWidget::kStatusShowMs);
            return;
        }
    }
}

void BorvInvalidField::Refuse(BorvLineEdit *field, const QString &reason)
{
    // The mark must come first, as Reveal shows a note only for an invalid field and takes its
    // text from what the field carries by then. field must not be null.
    field->SetStatus(false, reason, false);
    Reveal(field);
    ShowStatus(field, Message(field));
}

// ReasonOf reads "InvalidText" for the note and Message reads "RefusalText" for the status line,
// so the same reason is stored under both names. The watch is attached last.
void BorvInvalidField::MarkChoice(QAbstractItemView *view, const QString &reason)
{
    if (!view) {
        return;
    }
    view->setProperty("Legal", false);
    view->setProperty("InvalidText", reason);
    view->setProperty("RefusalText", reason);
    BorvInvalidFieldFile::WatchChoice(view);
}

void BorvInvalidField::ClearChoice(QAbstractItemView *view)
{
    if (!view) {
        return;
    }
    // Ends the watch's connections before the properties change; deleting null is harmless when
    // the view was not marked.
    delete view->findChild<QObject *>(QLatin1String(BorvInvalidFieldFile::kChoiceWatchName),
                                      Qt::FindDirectChildrenOnly);
    // A view that was never marked does not get a "Legal" property from this call.
    if (BorvInvalidFieldFile::IsInvalid(view)) {
        view->setProperty("Legal", true);
    }
    // Setting an invalid QVariant removes a dynamic property, so ReasonOf and Message go back to
    // their other sources.
    view->setProperty("InvalidText", QVariant());
    view->setProperty("RefusalText", QVariant());
}

void BorvInvalidField::RefuseChoice(QAbstractItemView *view, const QString &reason, const QModelIndex &row)
{
    if (!view) {
        return;
    }
    // Made current before the mark follows the view: the kit's own move is no choice.
    if (row.isValid() && row.model() == view->model()) {
        view->setCurrentIndex(row);
        view->scrollTo(row, QAbstractItemView::PositionAtCenter);
    }
    // If the view was still marked from an earlier refusal, the move above may have cleared that
    // mark; this sets it again with the new reason.
    MarkChoice(view, reason);
    Reveal(view);
    ShowStatus(view, Message(view));
}

QString BorvInvalidField::GoToCurrent(QWidget *page)
{
    using namespace BorvInvalidFieldFile;
    QWidget *leaf = page;
    // Goes down through lazy tabs and containers to the page that shows. It ends with null if a
    // container is empty or a lazy page is not built. IsLocked is never called on the way.
    while (leaf) {
        if (auto *lazy = qobject_cast<BorvLazyTabPage *>(leaf)) {
            leaf = lazy->GetBuiltPage();
            continue;
        }
        if (!IsContainer(leaf)) {
            break;
        }
        const std::vector<QWidget *> current = PagesOf(leaf, true);
        leaf = current.empty() ? nullptr : current.front();
    }
    QWidget *field = FirstField(leaf);
    // When the showing page has no invalid field, or there is no such page, the search widens to
    // everything under page, including tabs that are not current.
    if (!field) {
        field = FirstField(page);
    }
    Reveal(field ? field : page);
    return Message(field);
}
