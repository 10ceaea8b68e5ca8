#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The job script as it would be written, read-only in the fixed-pitch font, with
// Copy and Close, under the stream guard's findings when there are any. It
// deletes itself when closed.
class JobPreviewDialog : public QDialog {
    Q_OBJECT
public:
    JobPreviewDialog(QWidget* parent, const QString& title, const QString& script, const QStringList& findings = {});

    QPlainTextEdit* mJobScript;
    QLabel* lbJobFindings;
};
