#pragma once
// Chooses the rules of a Qt style sheet that can select a widget of some classes and object
// names, so that one window can be styled before the whole sheet is needed (Qt parses an
// application sheet whole, on the GUI thread, when the first widget is polished: a few
// milliseconds per hundred rules).
//
// A rule is kept when one of its selectors holds only compound selectors (the styled widget's
// and those of the ancestors and siblings it names) whose type is none, "*" or one of the
// classes, whose class selectors (".Name": that class and not its subclasses) name classes among
// them and whose ids are among the names. So the classes and names are those of whole windows:
// a rule that names an ancestor no widget of them is can select none of them. Attributes,
// pseudo-states, sub-controls and the combinators are not looked at: a kept rule may still
// select none of those widgets, but a dropped one selects none of them. Kept rules keep their
// order and their text; the comments between rules go. A sheet this reading cannot follow (a
// block, string or comment that is not closed, a brace outside a rule, an at-rule, a block
// inside a block) comes back whole, as one rule, so that a rule is never lost.
// Threads: any (no state).

#include <QSet>
#include <QString>
#include <QStringList>

class StyleSheetRules
{
public:
    // `classes`: the class names of the widgets (a whole window's, so that their ancestors are
    // among them) and of all their base classes, as their meta-objects give them ("Ns::Name" is
    // written "Ns--Name" in a sheet and found either way); `names`: their object names.
    static QStringList Pick(const QString &sheet, const QSet<QString> &classes, const QSet<QString> &names);
};
