// The apps gallery's cardholder import: the dialog with an uploaded file's rows under the default
// columns (a header row's PIN invalid, a name pair twice and a card number the server has in
// conflict, a blank row), the same rows with the first name chosen twice (the combos marked), and
// the choice OK offers over conflicts.

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "GallerySection.h"
#include "apps/door/CardholderTab/DoorCardholderImportDialog.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvRadioOptionWindow.h"

namespace DoorImportSectionFile {

QVector<QStringList> Rows()
{
    return {{"First", "Last", "PIN", "Card"}, {"Nina", "Olsen", "1234", ""}, {"Omar", "Haddad", "", "990012"},
            {"Nina", "Olsen", "55", ""},      {"Paul", "Quinn", "12a", ""},  {"", "", "", ""}};
}

DoorCardholderImportDialog *Filled()
{
    auto *dialog = new DoorCardholderImportDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    DoorCardholderImportRules::Existing existing;
    existing.cards.insert(QStringLiteral("990012"));
    dialog->SetExisting(existing);
    dialog->SetRows(Rows());
    return dialog;
}

QWidget *Cell(QWidget *parent, const QString &title, QWidget *window)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("color: #8A939A;"));
    column->addWidget(caption);
    const QSize size = window->size();
    window->setParent(cell, Qt::Widget);
    window->setFixedSize(size);
    window->show();
    column->addWidget(window);
    column->addStretch(1);
    return cell;
}

QWidget *ImportPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(Cell(page, QStringLiteral("Import Cardholder: the file's rows checked"), Filled()));

    DoorCardholderImportDialog *twice = Filled();
    twice->GetCombos().at(1)->setCurrentIndex(1);
    column->addWidget(Cell(page, QStringLiteral("The first name chosen twice: the mapping refused"), twice));

    // OK over conflicts only (the invalid rows gone) asks how to go on.
    DoorCardholderImportDialog *conflicts = Filled();
    conflicts->SetRows(
        {{"Nina", "Olsen", "1234", ""}, {"Omar", "Haddad", "", "990012"}, {"Nina", "Olsen", "55", ""}});
    conflicts->setParent(page, Qt::Widget);
    conflicts->hide();
    conflicts->SlotOk();
    if (BorvRadioOptionWindow *options = conflicts->GetOptionWindow()) {
        column->addWidget(Cell(page, QStringLiteral("OK over conflicts: replace or ignore"), options));
    }
    column->addStretch(1);
    return page;
}

}  // namespace DoorImportSectionFile

static const GallerySection kDoorImport(QStringLiteral("Cardholder import"),
                                        &DoorImportSectionFile::ImportPage);
