#pragma once
// Test helper for widget tests: sets up what the client's application object sets up before
// any widget exists (UiEnvironment: string table with the English texts, pixel-ratio
// information, the default skin, the application style sheet) and pins the font, so that text
// widths are those of "DejaVu Sans" at the kit's 12 pixels. Call it from initTestCase() of a
// QApplication test.
// Header-only: the test links the widget library, which brings the string table and skin.

#include <QApplication>
#include <QFont>
#include <QPointer>
#include <QTextDocument>

#include "skin/UiEnvironment.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvMsgWidget.h"

inline bool InitKitTestEnv(bool withStyleSheet = true)
{
    if (!UiEnvironment::Init(withStyleSheet)) {
        return false;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    return true;
}

// For its lifetime makes the application font a family that is not installed, with a
// substitute of other widths, as the client's language fonts are on a machine without them: a
// font measured on its own then takes the substitute, while text drawn on a widget whose style
// sheet names a family takes that family. Restores the font and the substitutions at its end.
class AbsentAppFontFamily
{
public:
    AbsentAppFontFamily() : m_kept(QApplication::font())
    {
        QFont::insertSubstitution(Family(), QStringLiteral("DejaVu Sans Mono"));
        QApplication::setFont(Font());
    }
    ~AbsentAppFontFamily()
    {
        QApplication::setFont(m_kept);
        QFont::removeSubstitutions(Family());
    }
    AbsentAppFontFamily(const AbsentAppFontFamily &) = delete;
    AbsentAppFontFamily &operator=(const AbsentAppFontFamily &) = delete;

    static QString Family() { return QStringLiteral("Vantory Absent Family"); }
    // The application font it sets: the absent family at the kit's 12 pixels.
    static QFont Font()
    {
        QFont font(Family());
        font.setPixelSize(12);
        return font;
    }

private:
    QFont m_kept;
};

// The children of a widget of one class that are shown now (message boxes, windows).
template <class T>
QList<T *> VisibleChildren(const QWidget *parent)
{
    QList<T *> shown;
    for (T *child : parent->findChildren<T *>()) {
        if (child->isVisible()) {
            shown.append(child);
        }
    }
    return shown;
}

// The widgets of one class anywhere in the application that are shown now (message boxes and
// dialogs without a parent among them), in no particular order.
template <class T>
QList<T *> VisibleWidgets()
{
    QList<T *> shown;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *typed = qobject_cast<T *>(widget);
        if (typed && typed->isVisible()) {
            shown.append(typed);
        }
    }
    return shown;
}

// Every message box, shown or not (one opened over a hidden window stays hidden), among
// parent's children, or among every widget of the application when parent is null.
inline QList<BorvMsgWidget *> MsgBoxes(QWidget *parent = nullptr)
{
    const QList<QWidget *> widgets = parent ? parent->findChildren<QWidget *>() : QApplication::allWidgets();
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : widgets) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes.append(box);
        }
    }
    return boxes;
}

// The first message box of MsgBoxes(parent) that is shown now; null when none is.
inline BorvMsgWidget *ShownMsgBox(QWidget *parent = nullptr)
{
    const QList<BorvMsgWidget *> shown =
        parent ? VisibleChildren<BorvMsgWidget>(parent) : VisibleWidgets<BorvMsgWidget>();
    return shown.isEmpty() ? nullptr : shown.first();
}

// Deletes every message box of MsgBoxes(parent), so that the next case finds only the boxes it
// opened.
inline void DropMsgBoxes(QWidget *parent = nullptr)
{
    QList<QPointer<BorvMsgWidget>> boxes;
    for (BorvMsgWidget *box : MsgBoxes(parent)) {
        boxes.append(box);
    }
    // A box may own another: the guard skips what an earlier delete took along.
    for (const QPointer<BorvMsgWidget> &box : boxes) {
        delete box.data();
    }
}

// The text a tooltip shows: QToolTip renders what Qt takes for rich text as HTML and anything
// else literally.
inline QString ShownToolTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The text a rich-text label (a message box's message) shows: markup rendered, entities decoded.
inline QString ShownRichText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// The buttons of a message box's current set, in button-id order (the positive one first).
// Replaced sets leave hidden buttons behind until deleted, so children are not counted.
inline QList<BorvBaseButton *> BoxButtons(const BorvMsgWidget *box)
{
    QList<BorvBaseButton *> shown;
    for (int id = 0; id < MSG_BTN_COUNT; ++id) {
        if (BorvBaseButton *button = box->GetButton(static_cast<MSG_BUTTON_ID>(id))) {
            shown.append(button);
        }
    }
    return shown;
}
