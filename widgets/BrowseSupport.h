#pragma once
#include <QString>

class QDropEvent;
class QFileDialog;
class QLineEdit;
class QMimeData;
class QToolButton;

// What a browse edit names: a file or a folder.
enum class BrowseTarget { File, Folder };

// Adds the "…" button inside the edit's right end.
QToolButton* AddBrowseButton(QLineEdit* edit);

// What a drop carries for an edit: the local path (native separators) of its first
// URL when that is an existing item of the target's kind; or, for a local name whose
// bytes are not UTF-8, why it is refused (decoding would mangle it); else neither.
struct DroppedItem {
    QString path;
    QString refusal;
};
DroppedItem DroppedPath(const QMimeData* mime, BrowseTarget target);

// Accepts a drag or drop event exactly when it carries such a path or refusal for an
// editable edit, and returns the path (empty when ignored). The drop itself shows a
// refusal through the message interface, and the edit keeps its text.
QString TakeDrop(QDropEvent* e, const QLineEdit* edit, BrowseTarget target);

// The existing folder a browse dialog starts in for the edit's text, or empty when
// the text names none.
QString StartFolder(const QString& text, BrowseTarget target);

// Runs the dialog; when accepted the edit takes the chosen path.
void RunBrowseDialog(QLineEdit* edit, QFileDialog& dialog);
