#pragma once
#include <QString>
#include <QStringList>

class QLineEdit;

// The job-script checks on a field of the window. A passed check hands over the
// field's path, decided once, for the command line; after a failed one the keyboard
// focus is on the field, so the user can put it right at once.
bool RequireField(QLineEdit* field, const QString& label, QString* path);
// `inputs`: the page's input paths, which the output may never be.
bool CheckOutputField(QLineEdit* field, QString* path, const QStringList& inputs,
                      const QString& notSpecified = QStringLiteral("Output file not specified."),
                      const QString& overwriteQuestion = QStringLiteral("Output file already exists. Overwrite?"));
