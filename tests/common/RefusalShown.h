#pragma once
// What a refused Save, Next or tab click showed the user, for the tests of editors and wizards:
// the status line carries the refusal's own words (the general text unless the form gives its
// own), and the field it went to shows its reason beside it (BorvFieldReason). These read the
// note of a widget's window: which field it stands beside and what it says.
// Header-only: the test links the widget library.

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "strings/StrTable.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWizard.h"

// The note that shows in inWindow's window (or would show: a window a test never shows keeps its
// note hidden with it), or null. A note past the edge of the page it lives in shows nowhere.
inline BorvFieldReason *ShownReasonNote(const QWidget *inWindow)
{
    BorvFieldReason *note = inWindow ? BorvFieldReason::Of(inWindow) : nullptr;
    // A note that let go of its field is on its way out (deleted once the events run).
    if (!note || !note->GetField() || (!note->isVisible() && inWindow->isVisible())) {
        return nullptr;
    }
    if (inWindow->isVisible() && !note->parentWidget()->rect().contains(note->geometry())) {
        return nullptr;
    }
    return note;
}

// The size the note's text takes laid out in the room the note paints it in (within its
// frame, border and padding): taller than the note, the text's last lines are cut.
inline QSize NoteTextSize(const QLabel *note)
{
    const QRect room = note->contentsRect();
    const QRect text = note->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                        Qt::TextWordWrap | Qt::AlignLeft, note->text());
    return QSize(text.width() + note->width() - room.width(), text.height() + note->height() - room.height());
}

// The reason beside the refused field; empty when no note shows.
inline QString ShownReason(const QWidget *inWindow)
{
    BorvFieldReason *note = ShownReasonNote(inWindow);
    return note ? note->text() : QString();
}

// The field the note stands beside, or null.
inline QWidget *ShownReasonField(const QWidget *inWindow)
{
    BorvFieldReason *note = ShownReasonNote(inWindow);
    return note ? note->GetField() : nullptr;
}

// "<field name>: <reason>" as the refusal showed them (the name as the user reads it beside the
// field); empty when no note shows.
inline QString RefusalShown(const QWidget *inWindow)
{
    BorvFieldReason *note = ShownReasonNote(inWindow);
    if (!note) {
        return QString();
    }
    return BorvInvalidField::NameOf(note->GetField()) + QStringLiteral(": ") + note->text();
}

// What the status line of wizard's bottom bar says; empty while it is hidden.
inline QString WizardStatus(const BorvWizard *wizard)
{
    const BorvStatusWidget *status = wizard->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

// The status text of a refusal whose form gives no words of its own.
inline QString GeneralRefusal()
{
    return StrTable::LoadStr(StrTable::vtry_common_forminvalid);
}

// "<field name>: <reason>" of a refused field as the rule reads them (NameOf, ReasonOf), for
// forms tested without a window.
inline QString NamedReason(const QWidget *field)
{
    return BorvInvalidField::NameOf(field) + QStringLiteral(": ") + BorvInvalidField::ReasonOf(field);
}

// Whether the note stands beside the field named name and gives a reason of its own (the range,
// the rule, the duplicate), not the bare "Field value is invalid.".
inline bool RefusalNamed(const QWidget *inWindow, const QString &name)
{
    const QString reason = ShownReason(inWindow);
    return RefusalShown(inWindow).startsWith(name + QStringLiteral(": ")) && !reason.isEmpty() &&
           reason != StrTable::LoadStr(StrTable::vtry_common_error_bad_field);
}

// With VANTORY_SCREENSHOT_DIR set, the window of inWindow as the refusal left it is saved there
// as refusal-<name>.png (the note and the status line in sight), to look at by eye.
inline void SaveRefusalShot(const QWidget *inWindow, const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty() && inWindow) {
        // Laid out and painted as the user sees it, once the events the refusal posted have run.
        QCoreApplication::processEvents();
        inWindow->window()->grab().save(folder + QStringLiteral("/refusal-") + name + QStringLiteral(".png"));
    }
}
