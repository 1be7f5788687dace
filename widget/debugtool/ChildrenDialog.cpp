#include "widget/debugtool/ChildrenDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ChildrenDialog::ChildrenDialog(QWidget *parent) : QDialog(parent)
{
    setMinimumSize(200, 450);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 200);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_saveBtn = new QPushButton(QStringLiteral("Save"), this);
    m_diffBtn = new QPushButton(QStringLiteral("Diff"), this);
    m_clearBtn = new QPushButton(QStringLiteral("Clear diff"), this);
    row->addWidget(m_saveBtn);
    row->addWidget(m_diffBtn);
    row->addWidget(m_clearBtn);
    row->addStretch();
    grid->addLayout(row, 0, 0, 1, -1);
    for (QLabel **label : {&m_current, &m_saved, &m_diff}) {
        *label = new QLabel(this);
        (*label)->setWordWrap(true);
        (*label)->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    grid->addWidget(m_current, 1, 0);
    grid->addWidget(m_saved, 1, 1);
    grid->addWidget(m_diff, 1, 2);
    connect(m_saveBtn, &QPushButton::clicked, this, [this] {
        m_savedCounts = m_currentCounts;
        SetText(m_savedCounts, 1);
    });
    connect(m_diffBtn, &QPushButton::clicked, this, &ChildrenDialog::Diff);
    connect(m_clearBtn, &QPushButton::clicked, m_diff, &QLabel::clear);
}

QString ChildrenDialog::CountText(const QMap<QString, int> &counts)
{
    QString text;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        text += it.key() + QStringLiteral(" - ") + QString::number(it.value()) + QLatin1Char('\n');
    }
    return text;
}

void ChildrenDialog::SetText(const QMap<QString, int> &counts, int which)
{
    if (which == 0) {
        m_currentCounts = counts;
        m_current->setText(QStringLiteral("== Current ==\n\n") + CountText(counts));
    } else {
        m_saved->setText(QStringLiteral("== Saved ==\n\n") + CountText(counts));
    }
}

QString ChildrenDialog::DiffText(const QMap<QString, int> &current, const QMap<QString, int> &saved)
{
    QString missing = QStringLiteral("Missing:\n");
    QString diff = QStringLiteral("Diff:\n");
    QString add = QStringLiteral("Add:\n");
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        if (!saved.contains(it.key())) {
            missing += it.key() + QStringLiteral(" - ") + QString::number(it.value()) + QLatin1Char('\n');
        } else if (saved.value(it.key()) != it.value()) {
            diff += QStringLiteral("%1 - [%2 | %3]\n").arg(it.key()).arg(it.value()).arg(saved.value(it.key()));
        }
    }
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        if (!current.contains(it.key())) {
            add += it.key() + QStringLiteral(" - ") + QString::number(it.value()) + QLatin1Char('\n');
        }
    }
    return missing + QLatin1Char('\n') + diff + QLatin1Char('\n') + add;
}

void ChildrenDialog::Diff()
{
    m_diff->setText(DiffText(m_currentCounts, m_savedCounts));
}
