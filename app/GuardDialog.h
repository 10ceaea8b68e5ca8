#pragma once
#include "GuardRules.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A finding as one line of text: "Error: ..." or "Warning: ...".
QString FindingText(const TFinding& finding);
// "error" or "warning", as the shell mode prefixes it.
QString SeverityWord(TSeverity severity);
// The report's findings, one a line, then the skipped note when there is one.
QStringList ReportLines(const TGuardReport& report);

// Sets the controls a fix names, found under root by objectName: a list's item by
// its text, a spin edit's number, a check box's state, or one option rewritten in a
// parameter text.
void ApplyGuardFix(QWidget* root, const TGuardFix& fix);

// The guard's findings at Encode, errors first, each with its fix button; a fix is
// applied and the options checked again. Accepted: encode as they are.
class GuardDialog : public QDialog {
    Q_OBJECT
public:
    GuardDialog(QWidget* parent, TGuardReport first, std::function<TGuardReport()> check,
                std::function<void(const TGuardFix&)> apply);
    // The report shown, after the last fix.
    const TGuardReport& Report() const { return report_; }

private:
    void ShowReport();

    std::function<TGuardReport()> check_;
    std::function<void(const TGuardFix&)> apply_;
    TGuardReport report_;
    QWidget* list_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* encode_ = nullptr;
};

// Checks the page's options; true when nothing fires or the user encodes anyway.
bool ConfirmGuard(QWidget* parent, const std::function<TGuardReport()>& check,
                  const std::function<void(const TGuardFix&)>& apply);
