#include "GuardDialog.h"

#include "GuardParams.h"
#include "TSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

QString SeverityWord(TSeverity severity)
{
    return severity == TSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

QString FindingText(const TFinding& finding)
{
    QString word = SeverityWord(finding.severity);
    word[0] = word[0].toUpper();
    return word + QStringLiteral(": ") + finding.message;
}

QStringList ReportLines(const TGuardReport& report)
{
    QStringList lines;
    for (const TFinding& f : report.findings)
        lines << FindingText(f);
    if (!report.skipped.isEmpty())
        lines << report.skipped;
    return lines;
}

void ApplyGuardFix(QWidget* root, const TGuardFix& fix)
{
    for (const TFixStep& step : fix.steps) {
        QWidget* control = root->findChild<QWidget*>(step.control);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setPlainText(SetParamValue(memo->toPlainText(), step.option, step.value));
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(list->findText(step.value));
        else if (auto* spin = qobject_cast<TSpinEdit*>(control))
            spin->setValue(step.value.toInt());
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(step.value == QLatin1String("checked"));
    }
}

GuardDialog::GuardDialog(QWidget* parent, TGuardReport first, std::function<TGuardReport()> check,
                         std::function<void(const TGuardFix&)> apply)
    : QDialog(parent), check_(std::move(check)), apply_(std::move(apply)), report_(std::move(first))
{
    setObjectName(QStringLiteral("dlgGuard"));
    setWindowTitle(QStringLiteral("Stream check"));
    auto* v = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lbGuardSummary"));
    summary_->setWordWrap(true);
    v->addWidget(summary_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    list_ = new QWidget(scroll);
    rows_ = new QVBoxLayout(list_);
    scroll->setWidget(list_);
    v->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(this);
    encode_ = buttons->addButton(QStringLiteral("Encode anyway"), QDialogButtonBox::AcceptRole);
    encode_->setObjectName(QStringLiteral("btnGuardEncode"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnGuardCancel"));
    encode_->setAutoDefault(false);
    cancel->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    ShowReport();
    resize(640, 300);
}

void GuardDialog::ShowReport()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const TFinding& finding : report_.findings) {
        auto* row = new QWidget(list_);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(FindingText(finding), row);
        text->setObjectName(QStringLiteral("lbFinding_") + finding.id);
        text->setWordWrap(true);
        h->addWidget(text, 1);
        if (finding.fix) {
            auto* fix = new QPushButton(finding.fix->caption, row);
            fix->setObjectName(QStringLiteral("btnFix_") + finding.id);
            fix->setAutoDefault(false);
            const TGuardFix steps = *finding.fix;
            // Queued: the button goes with its row when the list is rebuilt.
            connect(fix, &QPushButton::clicked, this, [this, steps] {
                apply_(steps);
                report_ = check_();
                ShowReport();
            }, Qt::QueuedConnection);
            h->addWidget(fix, 0, Qt::AlignTop);
        }
        rows_->addWidget(row);
    }
    if (!report_.skipped.isEmpty()) {
        auto* skipped = new QLabel(report_.skipped, list_);
        skipped->setWordWrap(true);
        rows_->addWidget(skipped);
    }
    rows_->addStretch(1);
    const bool clear = report_.findings.isEmpty();
    summary_->setText(clear ? QStringLiteral("Nothing is left to put right.")
                            : QStringLiteral("These options will not give the stream you want:"));
    encode_->setText(clear ? QStringLiteral("Encode") : QStringLiteral("Encode anyway"));
}

bool ConfirmGuard(QWidget* parent, const std::function<TGuardReport()>& check,
                  const std::function<void(const TGuardFix&)>& apply)
{
    const TGuardReport first = check();
    if (first.findings.isEmpty())
        return true;
    GuardDialog dialog(parent, first, check, apply);
    return dialog.exec() == QDialog::Accepted;
}
